// The connection banner, driven through the Reachability seam.
#include <QSignalSpy>
#include <QTest>

#include "api/reachability.h"
#include "app/app_context.h"
#include "core/session.h"
#include "widgets/frame/connection_banner.h"

using namespace velarin;

// Drives ConnectionBanner through a ManualReachability whose state the tests flip by hand, so
// losing and regaining the connection needs no real network. A test sets the language in the
// shared m_session where it compares words, builds the seam and then the banner on top of both,
// flips the state, and reads back shown(), text() and visibility. The seam has to be built before
// the banner and outlive it. init() replaces the session and the context before each test row, so
// a language set by one does not reach the next.
class TestWidgetsBanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_session = Session{};
        m_context = std::make_unique<AppContext>();
    }
    void cleanup() { m_context.reset(); }

    void quietAtStartWhileOnline()
    {
        ManualReachability net(true);
        ConnectionBanner banner(net, m_session);
        QCOMPARE(banner.shown(), ConnectionBanner::Shown::Nothing);
        // Being told "online" again is no change of state, so no Restored notice may appear.
        net.setOnline(true);
        QCOMPARE(banner.shown(), ConnectionBanner::Shown::Nothing);
        QVERIFY(banner.isHidden());
    }

    void lostThenRestored_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lost");
        QTest::addColumn<QString>("restored");
        QTest::newRow("ar") << "ar" << QStringLiteral("لا يوجد اتصال بالانترنت")
                            << QStringLiteral("تم استعادة الاتصال");
        QTest::newRow("en") << "en" << QStringLiteral("There is no internet")
                            << QStringLiteral("Connection Restored");
    }
    void lostThenRestored()
    {
        QFETCH(QString, language);
        QFETCH(QString, lost);
        QFETCH(QString, restored);
        m_session.language = language;
        ManualReachability net(true);
        // The window is declared after net and owns the banner, so the banner is destroyed while
        // the seam still exists.
        QWidget window;
        auto* banner = new ConnectionBanner(net, m_session, &window);
        banner->setRestoredFor(kRestoredFor);
        window.show();

        net.setOnline(false);
        QCOMPARE(banner->shown(), ConnectionBanner::Shown::Lost);
        QCOMPARE(banner->text(), lost);
        QVERIFY(banner->isVisible());
        // No event marks "still lost": outlast the restored notice's time to show the loss stays.
        QTest::qWait(3 * kRestoredFor.count());
        QCOMPARE(banner->shown(), ConnectionBanner::Shown::Lost);

        QElapsedTimer clock;
        // The clock starts before the switch, so the time measured covers the whole notice.
        clock.start();
        net.setOnline(true);
        QCOMPARE(banner->shown(), ConnectionBanner::Shown::Restored);
        QCOMPARE(banner->text(), restored);
        QTRY_COMPARE_WITH_TIMEOUT(banner->shown(), ConnectionBanner::Shown::Nothing, 4000);
        // Qt's timers may fire a little early, so 90 ms is accepted for a notice of 100 ms.
        QVERIFY(clock.elapsed() >= kRestoredFor.count() - 10);
        QVERIFY(!banner->isVisible());
    }

    void startsOfflineShowsTheLoss()
    {
        m_session.language = QStringLiteral("en");
        ManualReachability net(false);
        ConnectionBanner banner(net, m_session);
        QCOMPARE(banner.shown(), ConnectionBanner::Shown::Lost);
    }

    // The loss may show for hours: a language switch meanwhile relabels it.
    void followsALanguageSwitch()
    {
        m_session.language = QStringLiteral("ar");
        ManualReachability net(false);
        ConnectionBanner banner(net, m_session);
        QCOMPARE(banner.text(), QStringLiteral("لا يوجد اتصال بالانترنت"));
        m_session.language = QStringLiteral("en");
        // sendEvent() delivers at once and leaves ownership with the caller, so the event can live
        // on the stack and the text can be compared on the next line.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&banner, &change);
        QCOMPARE(banner.text(), QStringLiteral("There is no internet"));
        QCOMPARE(banner.shown(), ConnectionBanner::Shown::Lost);
    }

    void lossDuringRestoredNoticeWins()
    {
        ManualReachability net(true);
        ConnectionBanner banner(net, m_session);
        banner.setRestoredFor(kRestoredFor);
        net.setOnline(false);
        net.setOnline(true);
        net.setOnline(false);
        // The restored notice's timer must not hide the new loss once it would have run out.
        QTest::qWait(3 * kRestoredFor.count());
        QCOMPARE(banner.shown(), ConnectionBanner::Shown::Lost);
    }

    void contextUsesTheSeam()
    {
        m_context->setReachability(std::make_unique<ManualReachability>(false));
        QVERIFY(!m_context->reachability().isOnline());
    }

private:
    // Short, to keep the tests quick: the waits of three times this length take 300 ms.
    static constexpr std::chrono::milliseconds kRestoredFor{100};
    Session m_session; // the banner reads its language
    std::unique_ptr<AppContext> m_context;
};

QTEST_MAIN(TestWidgetsBanner)
#include "tst_widgets_banner.moc"
