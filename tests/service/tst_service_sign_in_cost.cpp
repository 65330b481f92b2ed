// A sign-in costs one password hash run of the service's cost, whether the e-mail is known or
// not, so its time does not tell which addresses have an account. The runs are counted through
// the hasher's key derivation, in this process: nothing is timed.
#include "account_service.h"
#include "database.h"
#include "form_data.h"
#include "password_hasher.h"
#include "schema.h"
#include "throttle.h"

#include <QUrl>
#include <QtTest>

namespace {

constexpr int kCost = 2;
const QString kEmail = QStringLiteral("known@velarin.test");
const QString kPassword = QStringLiteral("right-pass-1");

FormData signIn(const QString& email, const QString& password)
{
    const QByteArray body = "email=" + QUrl::toPercentEncoding(email) +
                            "&password=" + QUrl::toPercentEncoding(password) +
                            "&mobile_id=cost-test-device&noti_id=windows";
    return *FormData::parse(body.toStdString());
}

} // namespace

class TstServiceSignInCost : public QObject
{
    Q_OBJECT

    QList<int> runs; // the rounds of each key derivation, in order

private Q_SLOTS:
    void signInIsOneRunOfTheCost_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::newRow("known e-mail, right password") << kEmail << kPassword << 200;
        QTest::newRow("known e-mail, wrong password") << kEmail << "wrong-pass-1" << 401;
        QTest::newRow("unknown e-mail") << "nobody@velarin.test" << kPassword << 401;
        QTest::newRow("unknown e-mail, other password") << "someone@velarin.test"
                                                        << "wrong-pass-1" << 401;
    }

    void signInIsOneRunOfTheCost()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, status);
        Database db(QStringLiteral(":memory:"));
        createSchema(db);
        const PasswordHasher hasher(
            kCost, [this](const QByteArray& secret, const QByteArray& salt, int iterations) {
                runs << iterations;
                return PasswordHasher::pbkdf2(secret, salt, iterations);
            });
        Throttle throttle(Throttle::kDefaultLimit, Throttle::kDefaultWindow);
        AccountService accounts(db, hasher, throttle);
        accounts.upsertAccount(kEmail, kPassword, QStringLiteral("Known"),
                               QStringLiteral("0790000000"));

        runs.clear();
        const ApiReply reply = accounts.login(signIn(email, password), QStringLiteral("127.0.0.1"));
        QCOMPARE(reply.status, status);
        QCOMPARE(runs, QList<int>{kCost * 1000});
    }
};

QTEST_GUILESS_MAIN(TstServiceSignInCost)
#include "tst_service_sign_in_cost.moc"
