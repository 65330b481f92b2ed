// What a screen reader says over the client (scripts/orca-journey): Orca beside the built
// client under Xvfb, every focus change walked by keyboard must be spoken by the control's
// name, in Arabic and then in English. Skipped where Orca or the bus tools are not installed.
#include <QTest>

#include "journey_script.h"

using namespace velarin;

class TestE2eOrcaJourney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFocusChangeIsSpoken()
    {
        const QString missing =
            JourneyScript::missing({QStringLiteral("orca"), QStringLiteral("xvfb-run"),
                                    QStringLiteral("dbus-run-session"), QStringLiteral("xdotool")});
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        // The script ends itself after 5 minutes; this is the last resort.
        const JourneyScript journey = JourneyScript::run(QStringLiteral("orca-journey"), 330000);
        if (const QString reason = journey.skipped(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        const QString failure = journey.failure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

QTEST_MAIN(TestE2eOrcaJourney)
#include "tst_e2e_orca_journey.moc"
