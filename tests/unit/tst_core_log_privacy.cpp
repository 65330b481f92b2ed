// How the log names an account: by a short hash of its e-mail that is the same however the
// e-mail was typed, differs between accounts and tells nothing of the address.
#include <QRegularExpression>
#include <QTest>

#include "core/log_privacy.h"

using namespace velarin;

class TestCoreLogPrivacy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accountTags_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("case and spaces") << "Noor.Student@Academy.example"
                                         << " noor.student@academy.example " << true;
        QTest::newRow("another account") << "noor.student@academy.example"
                                         << "noor.student2@academy.example" << false;
        QTest::newRow("another domain") << "noor@a.example"
                                        << "noor@b.example" << false;
    }

    void accountTags()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        const QString tag = LogPrivacy::account(first);
        QCOMPARE(tag == LogPrivacy::account(second), same);
        QVERIFY(tag.size() <= 20);
        for (const QString& part : first.trimmed().toLower().split(QRegularExpression("[@.]")))
            QVERIFY2(part.size() < 3 || !tag.contains(part, Qt::CaseInsensitive), qPrintable(tag));
    }
};

QTEST_MAIN(TestCoreLogPrivacy)
#include "tst_core_log_privacy.moc"
