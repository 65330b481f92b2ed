// Decoding a 10,000-entry catalogue reply into CatalogueEntry records, measured against the bare
// QJsonDocument parse of the same bytes in the same run: time (median of repeated runs) and
// peak memory (each phase in a forked child, peak resident size above its start).
// Usage: bench_decode [ENTRIES] [REPEATS]
#include "models/courses/catalogue_entry.h"
#include "models/json_decode.h"
#include "models/main_api_model.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace velarin;

namespace {

// A reply shaped like the service's: the envelope, then entries that fill the keys the
// different catalogue lists use, Arabic captions, whole and fractional prices.
QByteArray catalogueReply(int entries)
{
    QByteArray out = R"({"status":"success","message":"","data":[)";
    // One up-front allocation sized by an estimate of 420 bytes per entry; a longer entry would
    // only cost a regrowth.
    out.reserve(entries * 420);
    // Each field cycles through its own modulus, so the output depends only on the count and
    // repeated runs see identical bytes. For i = 5 the entry has id 6, type "local" (5 % 3 is 2),
    // country_id 1, course_id 2 and price 5.
    for (int i = 0; i < entries; ++i) {
        if (i)
            out += ',';
        out += R"({"id":)" + QByteArray::number(i + 1);
        out += R"(,"course":"مقرر )" + QByteArray::number(i % 97) + '"';
        out += R"(,"name":"علم التشريح - المستوى )" + QByteArray::number(i % 7) + '"';
        out += R"(,"type":")" + QByteArray(i % 3 ? "local" : "global") + '"';
        out += R"(,"country_id":)" + QByteArray::number(i % 5 + 1);
        out += R"(,"university_id":)" + QByteArray::number(i % 40 + 1);
        out += R"(,"level_id":)" + QByteArray::number(i % 6 + 1);
        out += R"(,"category_id":)" + QByteArray::number(i % 4 + 1);
        out += R"(,"course_id":)" + (i % 2 ? QByteArray::number(i / 2) : QByteArray("null"));
        out += R"(,"price":)" + (i % 4 ? QByteArray::number(i % 500) : QByteArray("12.5"));
        out += R"(,"duration":)" + QByteArray::number(i % 90);
        out += R"(,"video_code":"vid)" + QByteArray::number(100000 + i) + '"';
        out += R"(,"color":"#0E4690","img":"images/courses/)" + QByteArray::number(i) + ".png\"";
        out += R"(,"status":"active","end_days":)" + QByteArray::number(i % 365);
        out += R"(,"created_at":"2024-05-01T10:00:00.000000Z"})";
    }
    out += "]}";
    return out;
}

// Aborts on malformed input, so a failed, and therefore short, parse can never be counted as a
// measurement.
QJsonDocument parse(const QByteArray& bytes)
{
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("benchmark reply does not parse: %s", qPrintable(error.errorString()));
    return doc;
}

// Includes the parse, so its figures compare directly with those of parse() alone on the same
// bytes.
QList<CatalogueEntry> decode(const QByteArray& bytes)
{
    const MainApiModel envelope = MainApiModel::fromReply(parse(bytes).object());
    return decodeList<CatalogueEntry>(envelope.data);
}

// Needs repeats of at least 1, which main() ensures, since the median is indexed without an empty
// check. An even count takes the upper middle: 4 runs give index 2, the third smallest.
double medianMs(int repeats, const std::function<qsizetype()>& run)
{
    std::vector<double> times;
    qsizetype sink = 0;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        sink += run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Sizes are not negative, so this does not print; reading sink keeps the results of the runs
    // in use, so the work cannot be optimised away.
    if (sink < 0)
        std::puts("");
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The field name must include its colon, as the number is whatever follows it: "VmRSS:   1234 kB"
// yields 1234. Returns -1 if the file does not open or has no such line.
long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    return -1;
}

// Peak resident growth in KiB of running `phase` in a fresh child, with what it built alive.
long peakKb(const std::function<void()>& phase)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    // The child starts with the parent's memory, reply bytes included, so those count in its
    // baseline and not in the growth.
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // Hands free heap pages back to the kernel first; otherwise the phase could reuse pages
        // that are already resident and its growth would look too small.
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5"); // resets the peak to the current size
        clear.close();
        const long before = statusKb("VmRSS:");
        phase();
        // The phase's objects are already destroyed here, but the high-water mark still holds the
        // peak they caused.
        const long grown = statusKb("VmHWM:") - before;
        [[maybe_unused]] auto written = write(fds[1], &grown, sizeof grown);
        _exit(0);
    }
    // The parent must drop its own write end, or read() would block forever if the child died
    // without writing.
    close(fds[1]);
    long grown = -1;
    if (read(fds[0], &grown, sizeof grown) != sizeof grown)
        grown = -1;
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return grown;
}

// A failed run counts as -1 and sorts first, so with 5 runs up to two failures still leave a real
// measurement at index 2.
long medianPeakKb(int repeats, const std::function<void()>& phase)
{
    std::vector<long> peaks;
    for (int i = 0; i < repeats; ++i)
        peaks.push_back(peakKb(phase));
    std::sort(peaks.begin(), peaks.end());
    return peaks[peaks.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number becomes 0 in atoi and is then raised to 1.
    const int entries = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int repeats = argc > 2 ? std::max(1, atoi(argv[2])) : 15;
    const QByteArray bytes = catalogueReply(entries);
    if (decode(bytes).size() != entries)
        qFatal("benchmark reply decoded to the wrong number of records");

    const double parseMs = medianMs(repeats, [&] { return parse(bytes).object().size(); });
    const double fullMs = medianMs(repeats, [&] { return decode(bytes).size(); });
    // Parsed once outside the timed lambda, so the next figure covers only the envelope and record
    // decoding.
    const QJsonDocument parsed = parse(bytes);
    const double decodeOnlyMs = medianMs(repeats, [&] {
        return decodeList<CatalogueEntry>(MainApiModel::fromReply(parsed.object()).data).size();
    });

    // Each phase keeps what it built until its peak is read, as a caller holding it would.
    const long parseKb = medianPeakKb(5, [&] {
        const QJsonDocument doc = parse(bytes);
        (void)statusKb("VmHWM:");
    });
    const long fullKb = medianPeakKb(5, [&] {
        const QList<CatalogueEntry> records = decode(bytes);
        (void)statusKb("VmHWM:");
    });

    std::printf("catalogue reply: %d entries, %.2f MB of JSON, %d runs each\n", entries,
                double(bytes.size()) / 1e6, repeats);
    std::printf("time   parse %8.2f ms | parse+decode %8.2f ms  ratio %.2fx (decode step alone "
                "%.2f ms, %.2fx of the parse)\n",
                parseMs, fullMs, fullMs / parseMs, decodeOnlyMs, decodeOnlyMs / parseMs);
    std::printf("memory parse %8.2f MB | parse+decode %8.2f MB  ratio %.2fx (peak resident growth; "
                "reply bytes held by both)\n",
                double(parseKb) / 1024.0, double(fullKb) / 1024.0,
                double(fullKb) / double(parseKb));
    // The goal is only printed: the exit status is 0 whatever the ratios are.
    std::printf("goal: ratio <= 1.50x\n");
    return 0;
}
