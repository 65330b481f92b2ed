/*
 * Keeps the student's id, watermark and lecture positions in the preferences, and the first two in
 * the session as well. restore() decides by the session's token whether to read them back or erase
 * them, so the token must be set before the call. forget() clears the session's values and erases
 * the stored ones through the same removeStored().
 */
#include "student/student_store.h"

#include <algorithm>

#include "core/logging.h"
#include "core/preferences.h"
#include "core/session.h"

namespace velarin {

namespace {

const QString kWaterMarkKey = QStringLiteral("key_WaterMark");
const QString kStudentIdKey = QStringLiteral("key_StudentId");

// A lecture's position is stored under the lecture's id alone.
bool isPositionKey(const QString& key)
{
    // The loop below would let an empty key pass as a position.
    if (key.isEmpty())
        return false;
    // "42" is a position, "key_StudentId" is not. Any other preference named with digits alone
    // would be removed along with the positions.
    for (const QChar c : key)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Removes the stored id, watermark and every saved position; how many positions went, or -1
// when nothing was stored at all.
int removeStored()
{
    // Asked before the removal, which would destroy the answer.
    const bool hadWaterMark =
        Preferences::contains(kWaterMarkKey) || Preferences::contains(kStudentIdKey);
    Preferences::remove(kWaterMarkKey);
    Preferences::remove(kStudentIdKey);
    int removed = 0;
    // A list of its own, so removing keys in the loop does not disturb the iteration.
    const QStringList keys = Preferences::keys();
    for (const QString& key : keys) {
        if (isPositionKey(key)) {
            Preferences::remove(key);
            ++removed;
        }
    }
    // Three positions give 3, a watermark without positions gives 0, and nothing at all gives -1,
    // so restore() can tell whether there was anything to remove.
    return removed == 0 && !hadWaterMark ? -1 : removed;
}

} // namespace

namespace StudentStore {

void setStudent(Session& session, int studentId, const QString& waterMark)
{
    // A negative id is stored as 0, the value that stands for no known student.
    session.studentId = std::max(studentId, 0);
    session.waterMark = waterMark;
    Preferences::save(kStudentIdKey, QString::number(session.studentId));
    Preferences::save(kWaterMarkKey, waterMark);
}

void restore(Session& session)
{
    if (session.token.isEmpty()) {
        // Without a stored login whatever is kept is a previous student's.
        if (removeStored() >= 0) {
            Preferences::sync();
            qCInfo(lcCore) << "a previous student's watermark and positions are removed";
        }
        session.waterMark.clear();
        session.studentId = 0;
        return;
    }
    // The two values are read in separate try blocks, so an unreadable watermark does not cost the
    // id.
    try {
        session.waterMark = Preferences::getString(kWaterMarkKey);
    } catch (const PreferencesReadError& error) {
        qCWarning(lcCore).noquote()
            << "stored value" << kWaterMarkKey << "cannot be read:" << error.what();
        session.waterMark.clear();
    }
    try {
        bool ok = false;
        // Empty or non-numeric text leaves ok false, and the id becomes 0.
        const int id = Preferences::getString(kStudentIdKey).toInt(&ok);
        session.studentId = ok && id > 0 ? id : 0;
    } catch (const PreferencesReadError& error) {
        qCWarning(lcCore).noquote()
            << "stored value" << kStudentIdKey << "cannot be read:" << error.what();
        session.studentId = 0;
    }
}

std::optional<qint64> position(int lectureId)
{
    QString text;
    try {
        text = Preferences::getString(QString::number(lectureId));
    } catch (const PreferencesReadError& error) {
        qCWarning(lcCore).noquote() << "saved position cannot be read:" << error.what();
        return std::nullopt;
    }
    if (text.isEmpty() || text == u"null")
        return std::nullopt;
    bool ok = false;
    // "95" gives 95 seconds, while "9.5" and "-3" count as no saved position.
    const qint64 seconds = text.toLongLong(&ok);
    if (!ok || seconds < 0)
        return std::nullopt;
    return seconds;
}

void savePosition(int lectureId, qint64 seconds)
{
    // -1 means no lecture is tracked. A key with a minus sign would also escape isPositionKey()
    // and outlast a sign-out.
    if (lectureId < 0)
        return;
    Preferences::save(QString::number(lectureId), QString::number(seconds));
}

void forget(Session& session)
{
    session.waterMark.clear();
    session.studentId = 0;
    // With -1 here LecturePositions saves nothing more, so a player that closes late cannot bring
    // a position back.
    session.positionId = -1;
    session.position = std::chrono::milliseconds(0);
    // For the log line, -1 (nothing was stored) counts as 0 positions.
    const int positions = std::max(removeStored(), 0);
    Preferences::sync();
    qCInfo(lcCore) << "the signed-out student's id, watermark and" << positions
                   << "saved positions are cleared";
}

} // namespace StudentStore

} // namespace velarin
