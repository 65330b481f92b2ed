/*
 * A build and link check: translate() must give back "x" unchanged.
 */
#include "core/translation.h"
#include <QtTest>

class TstSmoke : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void builds() { QCOMPARE(translate(QStringLiteral("x")), QStringLiteral("x")); }
};

QTEST_MAIN(TstSmoke)
#include "tst_smoke.moc"
