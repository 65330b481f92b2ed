/*
 * Keeps the student's watermark and lecture positions in step between the session and the
 * preferences. The token must already be in the session when restore() runs, since an empty one
 * makes it discard the watermark. forget() undoes all of it but leaves the token alone.
 */
#include "core/student_store.h"

#include "core/logging.h"
#include "core/preferences.h"
#include "core/session.h"

namespace {

const QString kWaterMarkKey = QStringLiteral("key_WaterMark");

// A lecture's position is stored under the lecture's id alone.
bool isPositionKey(const QString& key)
{
    // An empty key would pass the digit loop without a single digit.
    if (key.isEmpty())
        return false;
    for (const QChar c : key)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

namespace StudentStore {

void setWaterMark(Session& session, const QString& waterMark)
{
    session.waterMark = waterMark;
    Preferences::save(kWaterMarkKey, waterMark);
}

void restore(Session& session)
{
    try {
        session.waterMark = Preferences::getString(kWaterMarkKey);
    } catch (const PreferencesReadError& error) {
        qCWarning(lcCore).noquote()
            << "stored value" << kWaterMarkKey << "cannot be read:" << error.what();
        session.waterMark.clear();
    }
    // Asks whether the key exists, not what it holds, so an unreadable leftover is removed as
    // well.
    if (session.token.isEmpty() && Preferences::contains(kWaterMarkKey)) {
        qCInfo(lcCore) << "a stored watermark without a stored login is removed";
        session.waterMark.clear();
        Preferences::remove(kWaterMarkKey);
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
    // Nothing saved yet is normal and gives no log line.
    if (text.isEmpty() || text == u"null")
        return std::nullopt;
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    if (!ok || seconds < 0)
        return std::nullopt;
    return seconds;
}

void savePosition(int lectureId, qint64 seconds)
{
    // A key such as "-1" fails isPositionKey(), so forget() would leave it behind.
    if (lectureId < 0)
        return;
    Preferences::save(QString::number(lectureId), QString::number(seconds));
}

void forget(Session& session)
{
    session.waterMark.clear();
    session.positionId = -1;
    session.position = std::chrono::milliseconds(0);
    Preferences::remove(kWaterMarkKey);
    int positions = 0;
    // The keys are taken as a list first, so removing entries does not disturb the loop.
    const QStringList keys = Preferences::keys();
    for (const QString& key : keys) {
        if (isPositionKey(key)) {
            Preferences::remove(key);
            ++positions;
        }
    }
    Preferences::sync();
    qCInfo(lcCore) << "the signed-out student's watermark and" << positions
                   << "saved positions are cleared";
}

} // namespace StudentStore
