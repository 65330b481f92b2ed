#include "core/search_text.h"

#include <QStringList>
#include <algorithm>

namespace velarin {

namespace SearchText {

namespace {

constexpr char16_t kTatweel = 0x0640;

char16_t folded(char16_t c)
{
    switch (c) {
    case 0x0622: // alef with madda above
    case 0x0623: // alef with hamza above
    case 0x0625: // alef with hamza below
    case 0x0671: // alef wasla
        return 0x0627;
    case 0x0629: // ta marbuta
        return 0x0647;
    case 0x0649: // alef maqsura
        return 0x064A;
    default:
        return c;
    }
}

} // namespace

QString normalized(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    bool pendingSpace = false;
    for (const QChar ch : decomposed) {
        // Decomposition has already split accents and hamzas into separate marks, so skipping the
        // marks is enough to drop them.
        if (ch.category() == QChar::Mark_NonSpacing || ch.unicode() == kTatweel)
            continue;
        if (ch.isSpace()) {
            // A space is only owed until a later letter arrives, which trims both ends and merges
            // runs.
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace) {
            out += u' ';
            pendingSpace = false;
        }
        const int digit = ch.digitValue();
        if (digit >= 0 && ch.category() == QChar::Number_DecimalDigit)
            out += QChar(u'0' + digit);
        else
            out += QChar(folded(ch.unicode()));
    }
    return out.toCaseFolded();
}

bool matches(QStringView text, QStringView query)
{
    const QString haystack = normalized(text);
    const QStringList words = normalized(query).split(u' ', Qt::SkipEmptyParts);
    // Parts of words count: "bio" finds "Microbiology". With no words all_of is true.
    return std::all_of(words.cbegin(), words.cend(),
                       [&haystack](const QString& word) { return haystack.contains(word); });
}

} // namespace SearchText

} // namespace velarin
