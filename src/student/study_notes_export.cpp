/*
 * Builds the Markdown or HTML text of one subject's notes and writes it to a file. save() picks
 * the builder by format, encodes the result as UTF-8 and commits it through a temporary file. Both
 * builders walk the notes through forEachLecture(), which starts a new section whenever the
 * lecture id changes, so the notes of a lecture must be adjacent in the list given. Without notes
 * the document still has its title.
 */
#include "student/study_notes_export.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace velarin {

namespace StudyNotesExport {

namespace {

constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kPopIsolate = 0x2069;

// The notes of one lecture, in order.
template <class Each> void forEachLecture(const QList<StudyNote>& notes, Each each)
{
    qsizetype from = 0;
    while (from < notes.size()) {
        // Starting one past from makes a run at least one note long, so the loop advances. Lecture
        // ids 4, 4, 9 give the runs 0 to 1 and 2 to 2.
        qsizetype to = from + 1;
        while (to < notes.size() && notes.at(to).lecture.id == notes.at(from).lecture.id)
            ++to;
        each(notes.at(from).lecture, notes.mid(from, to - from));
        from = to;
    }
}

QStringList linesOf(const QString& text)
{
    // Splitting keeps empty lines and gives at least one entry even for an empty text, so
    // markdown() can call first() on the result.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Text with "\r\n" breaks is left with a carriage return at each line's end, which is cut
        // here.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

// An HTML element holding escaped text, in the text's direction.
QString element(const char* tag, const QString& text, const char* cssClass = nullptr)
{
    const QString open =
        cssClass
            ? QStringLiteral("<%1 class=\"%2\"").arg(QLatin1String(tag), QLatin1String(cssClass))
            : QStringLiteral("<%1").arg(QLatin1String(tag));
    // All values go in through one arg() call, so a "%1" typed in a note is not taken for a
    // placeholder.
    return QStringLiteral("%1 dir=\"%2\">%3</%4>\n")
        .arg(open, text.isRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr"),
             text.toHtmlEscaped(), QLatin1String(tag));
}

} // namespace

QString markdown(const SubjectRef& subject, const QList<StudyNote>& notes)
{
    QString out = QStringLiteral("# %1\n").arg(subject.name);
    forEachLecture(notes, [&out](const LectureRef& lecture, const QList<StudyNote>& ofLecture) {
        out += QStringLiteral("\n## %1\n\n").arg(lecture.name);
        for (const StudyNote& note : ofLecture) {
            const QStringList lines = linesOf(note.text);
            out += QStringLiteral("- **%1%2%3** %4\n")
                       .arg(QChar(kLeftToRightIsolate), momentText(note.moment), QChar(kPopIsolate),
                            lines.first());
            // Later lines stay inside the item.
            for (qsizetype i = 1; i < lines.size(); ++i)
                out += lines.at(i).isEmpty() ? QStringLiteral("\n")
                                             : QStringLiteral("  %1\n").arg(lines.at(i));
        }
    });
    return out;
}

QString html(const SubjectRef& subject, const QList<StudyNote>& notes)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                                 "<title>%1</title>\n</head>\n<body>\n")
                      .arg(subject.name.toHtmlEscaped());
    // element() escapes the name itself; only the title above needs it done by hand.
    out += element("h1", subject.name);
    forEachLecture(notes, [&out](const LectureRef& lecture, const QList<StudyNote>& ofLecture) {
        out += QStringLiteral("<section>\n");
        out += element("h2", lecture.name);
        for (const StudyNote& note : ofLecture) {
            out += QStringLiteral("<div class=\"note\">\n");
            out += element("p", momentText(note.moment), "moment");
            const QStringList lines = linesOf(note.text);
            for (const QString& line : lines) {
                // Each line is a paragraph already, so a blank one would only add an empty
                // paragraph.
                if (!line.trimmed().isEmpty())
                    out += element("p", line);
            }
            out += QStringLiteral("</div>\n");
        }
        out += QStringLiteral("</section>\n");
    });
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

Format formatOf(const QString& fileName, Format chosen)
{
    // suffix() is what follows the last dot, so "week.1.MD" gives "md".
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"md" || suffix == u"markdown")
        return Format::Markdown;
    if (suffix == u"html" || suffix == u"htm")
        return Format::Html;
    return chosen;
}

QString save(const QString& path, Format format, const SubjectRef& subject,
             const QList<StudyNote>& notes)
{
    const QByteArray document =
        (format == Format::Html ? html(subject, notes) : markdown(subject, notes)).toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The sizes compared are UTF-8 bytes. A short write counts as a failure, and after the cancel
    // nothing replaces the file at path.
    if (file.write(document) != document.size()) {
        QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // The temporary file takes the place of path only here, so a failure at this step is reported
    // like the earlier ones.
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace StudyNotesExport

} // namespace velarin
