#pragma once
#include <QWidget>
#include <chrono>

class QLabel;
class QTimer;

namespace velarin {

class Reachability;
struct Session;

// The strip over the top of the window that tells the student the connection is gone
// ("لا يوجد اتصال بالانترنت" / "There is no internet", kept until it changes) or back
// ("تم استعادة الاتصال" / "Connection Restored", for 2 seconds, only after a loss).
// Nothing shows at start while online. The message is in the session's language, and follows
// a language switch while it shows. Follows the Reachability seam; it never probes the network
// itself.
class ConnectionBanner : public QWidget
{
    Q_OBJECT
public:
    enum class Shown { Nothing, Lost, Restored };
    Q_ENUM(Shown)

    ConnectionBanner(Reachability& reachability, const Session& session, QWidget* parent = nullptr);

    Shown shown() const { return m_shown; }
    QString text() const;

    static QString lostText(const QString& language);
    static QString restoredText(const QString& language);
    static constexpr std::chrono::milliseconds kRestoredFor{2000};
    static constexpr std::chrono::hours kLostAtMost{24};
    // How long "restored" stays up (kRestoredFor unless a test wants it short).
    void setRestoredFor(std::chrono::milliseconds duration) { m_restoredFor = duration; }

Q_SIGNALS:
    void shownChanged(ConnectionBanner::Shown shown);

protected:
    void changeEvent(QEvent* event) override;

private:
    QString textOf(Shown shown) const;
    void onlineChanged(bool online);
    void show(Shown shown);

    const Session& m_session;
    QLabel* m_label;
    QTimer* m_timer;
    std::chrono::milliseconds m_restoredFor = kRestoredFor;
    Shown m_shown = Shown::Nothing;
    bool m_wasLost = false;
};

} // namespace velarin
