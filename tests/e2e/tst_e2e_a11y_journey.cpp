// The whole journey over the accessibility bus (scripts/a11y-journey): the built client under
// Xvfb with AT-SPI, driven only by role and accessible name, in Arabic and then in English.
// Skipped where the bus tools are not installed.
#include <QTest>

#include "journey_script.h"

using namespace velarin;

class TestE2eA11yJourney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeJourneyOverTheBus()
    {
        const QString missing = JourneyScript::missing(
            {QStringLiteral("xvfb-run"), QStringLiteral("dbus-run-session")});
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        const JourneyScript journey = JourneyScript::run(QStringLiteral("a11y-journey"), 300000);
        if (const QString reason = journey.skipped(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        const QString failure = journey.failure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

QTEST_MAIN(TestE2eA11yJourney)
#include "tst_e2e_a11y_journey.moc"
