/*
 * Translates one student's notes between memory and a JSON file. read() checks each entry, keeps
 * the good ones and remembers their encodings; write() reuses these, encodes only the notes that
 * differ and hands the finished entries to JsonFile. m_damaged links the two: read() sets it when
 * an existing file or one of its entries could not be used, and the next write() then copies the
 * file aside before replacing it.
 */
#include "student/study_notes_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <optional>
#include <variant>

#include "core/logging.h"

namespace velarin {

namespace {

constexpr int kFormat = 1;
// Far above 5,000 notes of a page each: a longer file is not read into memory.
constexpr qint64 kMaxBytes = qint64(64) * 1024 * 1024;

// write() passes the key as a Latin-1 view and read() looks it up as a QString; both come from
// this one literal, so they cannot drift apart.
constexpr QLatin1StringView kNotesList{"notes"};
const QString kNotes = kNotesList;
const QString kId = QStringLiteral("id");
const QString kSubjectId = QStringLiteral("subjectId");
const QString kSubjectName = QStringLiteral("subjectName");
const QString kLectureId = QStringLiteral("lectureId");
const QString kLectureName = QStringLiteral("lectureName");
const QString kMoment = QStringLiteral("moment");
const QString kText = QStringLiteral("text");
const QString kCreated = QStringLiteral("created");
const QString kEdited = QStringLiteral("edited");
const QString kPlaybackRate = QStringLiteral("playbackRate");

// JSON numbers are doubles, so range and wholeness are checked before the cast, which is undefined
// for a double too large for qint64. 90500 is accepted; 90500.5, -1 and 86400001 (a millisecond
// past a day) are not.
std::optional<std::chrono::milliseconds> momentOf(const QJsonValue& value)
{
    const double ms = value.toDouble(-1);
    if (!value.isDouble() || ms < 0 || ms > double(kLongestLecture.count()) || ms != std::floor(ms))
        return std::nullopt;
    return std::chrono::milliseconds(qint64(ms));
}

// A string that cannot be parsed gives an invalid time, which fromJson() then refuses.
QDateTime timeOf(const QJsonValue& value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// The note an entry holds, or why it holds none.
std::variant<StudyNote, const char*> fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return "not an object";
    const QJsonObject o = value.toObject();
    // The names have to be strings but may be empty; only the note's text is also checked for
    // being blank, further down.
    for (const QString& key : {kSubjectName, kLectureName, kText, kCreated, kEdited}) {
        if (!o.value(key).isString())
            return "a text field missing";
    }
    StudyNote note{.id = JsonFile::idOf(o.value(kId)),
                   .subject = {.id = JsonFile::idOf(o.value(kSubjectId)),
                               .name = o.value(kSubjectName).toString()},
                   .lecture = {.id = JsonFile::idOf(o.value(kLectureId)),
                               .name = o.value(kLectureName).toString()},
                   .text = o.value(kText).toString(),
                   .created = timeOf(o.value(kCreated)),
                   .edited = timeOf(o.value(kEdited))};
    // Zero means no id, as it does for StudyNotes::add().
    if (note.id == 0 || note.subject.id == 0 || note.lecture.id == 0)
        return "an id missing";
    // The note keeps its default moment of 0 until this check has passed, so a bad value is
    // refused rather than read as the lecture's start.
    const std::optional<std::chrono::milliseconds> moment = momentOf(o.value(kMoment));
    if (!moment)
        return "no moment of a lecture";
    note.moment = *moment;
    if (note.text.trimmed().isEmpty())
        return "no text";
    if (!note.created.isValid() || !note.edited.isValid())
        return "a time missing";
    // A time stored with an offset is turned into UTC, as StudyNote promises: 10:00+02:00 becomes
    // 08:00Z.
    note.created = note.created.toUTC();
    note.edited = note.edited.toUTC();
    return note;
}

// Keys and value types mirror what fromJson() demands; a field changed in one but not the other
// would make saved notes be skipped at the next read. The moment goes out as a double, which holds
// every whole millisecond of a day exactly.
QJsonObject toJson(const StudyNote& note)
{
    return QJsonObject{{kId, note.id},
                       {kSubjectId, note.subject.id},
                       {kSubjectName, note.subject.name},
                       {kLectureId, note.lecture.id},
                       {kLectureName, note.lecture.name},
                       {kMoment, double(note.moment.count())},
                       {kText, note.text},
                       {kCreated, note.created.toString(Qt::ISODateWithMs)},
                       {kEdited, note.edited.toString(Qt::ISODateWithMs)}};
}

} // namespace

StudyNotesFile::StudyNotesFile(QString path)
    : m_file(std::move(path), QStringLiteral("studyNotes"), kFormat, kMaxBytes,
             QStringLiteral("study notes"))
{}

QString StudyNotesFile::forStudent(const QString& folder, int studentId)
{
    // Salted so the name is not the bare hash of a number.
    const QByteArray salted = "velarin.study_notes:" + QByteArray::number(studentId);
    // The name depends only on the salt and the id, so the same student's file is found again at
    // each sign-in. Another salt would point every student at a new file.
    return folder + u'/' +
           QString::fromLatin1(
               QCryptographicHash::hash(salted, QCryptographicHash::Sha256).toHex()) +
           QStringLiteral(".json");
}

QList<StudyNote> StudyNotesFile::read()
{
    // Cleared before anything can fail, so the early returns below leave no rate or encodings of
    // an earlier read behind.
    m_damaged = false;
    m_encoded.clear();
    m_rate.reset();
    const std::optional<QJsonObject> root = m_file.read();
    // A file that exists but gave no object is damaged; an absent one is simply a student without
    // saved notes.
    if (!root) {
        m_damaged = QFile::exists(path()); // the read has logged why
        return {};
    }
    if (root->contains(kPlaybackRate)) {
        const QJsonValue rate = root->value(kPlaybackRate);
        if (isPlaybackRate(rate.toDouble(-1)) && rate.isDouble())
            m_rate = rate.toDouble();
        else
            qCWarning(lcCore) << "the study notes file's playback rate is not one; 1x is used";
    }
    const QJsonValue list = root->value(kNotes);
    if (!list.isArray()) {
        qCWarning(lcCore) << "the study notes file holds no list; ignored";
        m_damaged = true;
        return {};
    }
    QList<StudyNote> notes;
    QSet<int> ids;
    qsizetype skipped = 0;
    QString firstReason;
    const QJsonArray entries = list.toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Ids have to stay unique, since the encodings and the lookups go by id. Of two good
        // entries with id 5 the first is kept and the second is turned into a reason, then skipped
        // like any other bad entry.
        std::variant<StudyNote, const char*> entry = fromJson(entries.at(i));
        if (auto* note = std::get_if<StudyNote>(&entry); note && ids.contains(note->id))
            entry = "an id seen before";
        if (auto* why = std::get_if<const char*>(&entry)) {
            // Only the first reason is kept, so a badly damaged file gives one log line instead of
            // one per entry. Entries are counted from 0.
            if (skipped++ == 0)
                firstReason = QStringLiteral("entry %1: %2").arg(i).arg(QLatin1String(*why));
            continue;
        }
        StudyNote& note = std::get<StudyNote>(entry);
        ids.insert(note.id);
        // The entry as read encodes the note: the first save need not encode every note again.
        m_encoded.insert(
            note.id,
            {note, QJsonDocument(entries.at(i).toObject()).toJson(QJsonDocument::Compact)});
        // Moved only now, because the insertions above still use the note.
        notes.append(std::move(note));
    }
    if (skipped > 0) {
        qCWarning(lcCore).noquote() << "the study notes file had" << skipped
                                    << "damaged entries, skipped (first:" << firstReason << ')';
        m_damaged = true;
    }
    return notes;
}

bool StudyNotesFile::write(const QList<StudyNote>& notes, std::optional<double> playbackRate)
{
    // This has to come before writeList(), which replaces the very file to be kept.
    if (m_damaged)
        keepDamaged();
    // A new map is filled instead of updating the old one, so the encodings of removed notes drop
    // out.
    QHash<int, std::pair<StudyNote, QByteArray>> next;
    next.reserve(notes.size());
    QList<QByteArray> entries;
    entries.reserve(notes.size());
    for (const StudyNote& note : notes)
        entries.append(encoded(note, next));
    // Taken over even if the write below fails: an encoding belongs to its note, not to the state
    // of the file, so a later save can still use it.
    m_encoded = std::move(next);
    QJsonObject more;
    if (playbackRate)
        more.insert(kPlaybackRate, *playbackRate);
    if (!m_file.writeList(kNotesList, entries, more))
        return false;
    // Cleared only after a successful write; until then the damaged file is still in place and the
    // next save sets it aside again.
    m_damaged = false;
    return true;
}

QByteArray StudyNotesFile::encoded(const StudyNote& note,
                                   QHash<int, std::pair<StudyNote, QByteArray>>& next)
{
    const auto known = m_encoded.constFind(note.id);
    // The whole note is compared, not just its id, because an edit keeps the id. With 500 notes
    // encoded and one edited, 499 encodings are reused.
    QByteArray text = known != m_encoded.cend() && known->first == note
                          ? known->second
                          : QJsonDocument(toJson(note)).toJson(QJsonDocument::Compact);
    next.insert(note.id, {note, text});
    return text;
}

void StudyNotesFile::keepDamaged()
{
    const QString aside = path() + QStringLiteral(".damaged");
    // QFile::copy() does not overwrite, so an earlier copy is removed first and only the latest
    // damaged file stays. A failure here is logged and the save goes on.
    if (QFile::exists(path()) && (!QFile::exists(aside) || QFile::remove(aside)) &&
        QFile::copy(path(), aside))
        qCInfo(lcCore) << "the damaged study notes file is kept beside the new one";
    else
        qCWarning(lcCore) << "the damaged study notes file cannot be kept aside";
}

} // namespace velarin
