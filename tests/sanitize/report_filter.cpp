// Linked into every instrumented binary of the sanitizer build (cmake/sanitize.cmake).
//
// GCC's AddressSanitizer cannot suppress a report by the function it happens in: only a whole
// class of reports can be switched off. The sanitizer build therefore runs with
// halt_on_error=0 and this filter decides instead: a report whose kind and function are listed
// in the file named by VELARIN_ASAN_SUPPRESSIONS (lines "kind:function", '#' comments) is
// noted and the process goes on; any other report ends the process at once, as a
// halt_on_error=1 run would. Reports from instrumented memory accesses end the process
// anyway.
#include <sanitizer/asan_interface.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Suppression = std::pair<std::string, std::string>; // report kind, function

std::vector<Suppression>& suppressions()
{
    static std::vector<Suppression> list;
    return list;
}

std::string trimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

void readSuppressions()
{
    const char* path = std::getenv("VELARIN_ASAN_SUPPRESSIONS");
    if (!path || !*path)
        return;
    FILE* file = std::fopen(path, "r");
    if (!file) {
        std::fprintf(stderr, "velarin sanitizer filter: cannot read %s\n", path);
        return;
    }
    char line[1024];
    while (std::fgets(line, sizeof line, file)) {
        const std::string entry = trimmed(line);
        const auto colon = entry.find(':');
        if (entry.empty() || entry[0] == '#' || colon == std::string::npos)
            continue;
        suppressions().emplace_back(trimmed(entry.substr(0, colon)),
                                    trimmed(entry.substr(colon + 1)));
    }
    std::fclose(file);
}

// The report's kind ("new-delete-type-mismatch") from its "ERROR: AddressSanitizer: " line.
std::string kindOf(const std::string& report)
{
    static const std::string marker = "ERROR: AddressSanitizer: ";
    const auto at = report.find(marker);
    if (at == std::string::npos)
        return {};
    const auto begin = at + marker.size();
    return report.substr(begin, report.find_first_of(" \n", begin) - begin);
}

// The stack where the fault happened: the frames up to the first blank line (the stacks of
// the allocation and the free come after it).
std::string faultStack(const std::string& report)
{
    const auto first = report.find("    #0 ");
    if (first == std::string::npos)
        return {};
    const auto end = report.find("\n\n", first);
    return report.substr(first, end == std::string::npos ? std::string::npos : end - first);
}

// A frame " in <function>" followed by its parameter list, a blank or the line's end.
bool hasFrame(const std::string& stack, const std::string& function)
{
    const std::string needle = " in " + function;
    for (auto at = stack.find(needle); at != std::string::npos; at = stack.find(needle, at + 1)) {
        const auto next = at + needle.size();
        if (next == stack.size() || std::strchr("( \n", stack[next]))
            return true;
    }
    return false;
}

void onReport(const char* text)
{
    const std::string report(text);
    const std::string kind = kindOf(report);
    const std::string stack = faultStack(report);
    for (const auto& [suppressedKind, function] : suppressions()) {
        if (kind == suppressedKind && hasFrame(stack, function)) {
            std::fprintf(stderr, "velarin sanitizer filter: suppressed %s in %s (third party)\n",
                         kind.c_str(), function.c_str());
            return;
        }
    }
    std::fprintf(stderr, "velarin sanitizer filter: %s is not suppressed, ending the process\n",
                 kind.empty() ? "the report" : kind.c_str());
    _exit(1);
}

[[gnu::constructor]] void installFilter()
{
    readSuppressions();
    __asan_set_error_report_callback(onReport);
}

} // namespace
