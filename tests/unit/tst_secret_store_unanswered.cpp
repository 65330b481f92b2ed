// The token store over a keychain that answers late, never or with an error (one in memory):
// a write or erase it missed is sent again with the next write and when the store ends, a
// newer value waiting behind a lost write goes next, a later sign-in is stored, a token found
// after a logout of this install counts as gone, and the clear-text copy of an older install
// goes at any write or erase, whatever the keychain does.
#include <QCoroTask>
#include <QFile>
#include <QTest>
#include <chrono>
#include <memory>

#include "core/preferences.h"
#include "core/secret_store.h"
#include "fake_keychain.h"

using namespace velarin;

using namespace std::chrono_literals;

namespace {

// The call the keychain loses first.
enum class Lost { Read, Write, Erase };
// What sends the lost call's work again.
enum class Then { NextWrite, Close };

constexpr auto kDeadline = 100ms;
const QString kService = QStringLiteral("velarin-test-unanswered");

QByteArray settingsFile()
{
    Preferences::sync();
    QFile file(Preferences::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Lost)
Q_DECLARE_METATYPE(Then)
Q_DECLARE_METATYPE(FakeKeychain::Answers)

class TestSecretStoreUnanswered : public QObject
{
    Q_OBJECT

    std::shared_ptr<FakeKeychain> keychain;

    std::unique_ptr<SecretStore> makeStore() const
    {
        auto store = std::make_unique<SecretStore>(kService, kDeadline);
        store->setKeychain(keychain);
        return store;
    }

    // The keychain's entry; "" when there is none.
    QString entry() const { return keychain->entry(kService, SecretStore::kTokenKey).value_or(""); }

    void setEntry(const QString& token) const
    {
        if (!token.isEmpty())
            keychain->setEntry(kService, SecretStore::kTokenKey, token);
    }

    static bool settled(const SecretStore& store) { return store.pendingWrites() == 0; }

private Q_SLOTS:
    void init()
    {
        keychain = std::make_shared<FakeKeychain>();
        Preferences::close();
        QFile::remove(Preferences::filePath());
        Preferences::init();
    }

    void missedCallIsMadeGood_data()
    {
        QTest::addColumn<QString>("before"); // the keychain's entry ("" none)
        QTest::addColumn<Lost>("lost");
        QTest::addColumn<Then>("then");
        QTest::addColumn<QString>("next"); // the write that follows (NextWrite)
        QTest::addColumn<QString>("after");
        QTest::newRow("sign-in lost, sent again at close") << "" << Lost::Write << Then::Close << ""
                                                           << "tok-A";
        QTest::newRow("logout lost, sent again at close")
            << "tok-0" << Lost::Erase << Then::Close << ""
            << "";
        QTest::newRow("sign-in lost, the next sign-in is stored")
            << "" << Lost::Write << Then::NextWrite << "tok-B"
            << "tok-B";
        QTest::newRow("sign-in lost, the logout after it erases")
            << "tok-0" << Lost::Write << Then::NextWrite << ""
            << "";
        QTest::newRow("logout lost, the next sign-in is stored")
            << "tok-0" << Lost::Erase << Then::NextWrite << "tok-B"
            << "tok-B";
        QTest::newRow("start-up read lost, the sign-in is stored")
            << "" << Lost::Read << Then::NextWrite << "tok-B"
            << "tok-B";
    }

    void missedCallIsMadeGood()
    {
        QFETCH(QString, before);
        QFETCH(Lost, lost);
        QFETCH(Then, then);
        QFETCH(QString, next);
        QFETCH(QString, after);
        setEntry(before);
        auto store = makeStore();

        keychain->loseNext(1);
        switch (lost) {
        case Lost::Read:
            QCOMPARE(QCoro::waitFor(store->readToken()), QString());
            break;
        case Lost::Write:
            store->writeToken(QStringLiteral("tok-A"));
            break;
        case Lost::Erase:
            store->writeToken(QString());
            break;
        }
        QTRY_VERIFY(settled(*store)); // the deadline has passed
        QCOMPARE(entry(), before);
        QCOMPARE(store->hasUnsentWrite(), lost != Lost::Read);

        if (then == Then::NextWrite) {
            store->writeToken(next);
            QTRY_VERIFY(settled(*store));
            QCOMPARE(entry(), after);
            QVERIFY(!store->hasUnsentWrite());
        }
        QVERIFY(store->hasBackend()); // unknown, not absent
        store.reset();                // the app closes
        QCOMPARE(entry(), after);
        QCOMPARE(QCoro::waitFor(makeStore()->readToken()), after);
    }

    // A write the keychain never answered does not hold up a newer one made meanwhile: it goes
    // as soon as the lost one's deadline passes, not only with the next write or at close.
    void newerValueGoesNextAfterALostWrite_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("sign-in, then another") << "tok-A"
                                               << "tok-B";
        QTest::newRow("sign-in, then the logout") << "tok-A"
                                                  << "";
        QTest::newRow("logout, then a sign-in") << ""
                                                << "tok-B";
    }

    void newerValueGoesNextAfterALostWrite()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        setEntry(QStringLiteral("tok-0"));
        auto store = makeStore();
        keychain->loseNext(1);
        store->writeToken(first);
        store->writeToken(second); // waits behind the first
        QCOMPARE(keychain->calls().size(), 1);

        QTRY_COMPARE(entry(), second);
        QCOMPARE(keychain->calls().size(), 2);
        QVERIFY(settled(*store));
        QVERIFY(!store->hasUnsentWrite());
    }

    // The keychain missed the erase of a logout, and the try at close as well: the token it
    // still holds is gone for the next start, and is erased then.
    void tokenFoundAfterALogoutIsGone_data()
    {
        QTest::addColumn<FakeKeychain::Answers>("atLogout");
        QTest::newRow("the keychain hangs") << FakeKeychain::Answers::Never;
        QTest::newRow("the keychain is locked") << FakeKeychain::Answers::WithError;
    }

    void tokenFoundAfterALogoutIsGone()
    {
        QFETCH(FakeKeychain::Answers, atLogout);
        setEntry(QStringLiteral("tok-A"));
        {
            auto store = makeStore();
            QCOMPARE(QCoro::waitFor(store->readToken()), QStringLiteral("tok-A"));
            keychain->setAnswers(atLogout);
            store->writeToken(QString());
        }
        QCOMPARE(entry(), QStringLiteral("tok-A"));

        keychain->setAnswers(FakeKeychain::Answers::AtOnce);
        auto next = makeStore();
        QCOMPARE(QCoro::waitFor(next->readToken()), QString());
        QTRY_COMPARE(entry(), QString());

        // The next student's sign-in counts again.
        next->writeToken(QStringLiteral("tok-B"));
        next.reset();
        QCOMPARE(QCoro::waitFor(makeStore()->readToken()), QStringLiteral("tok-B"));
    }

    // The clear-text token of an older install is gone from the settings file at once when a
    // token is written or erased, whether the keychain answers, hangs or fails, and also after a
    // start whose keychain did not answer (which leaves the copy, as it could not be moved).
    void clearTextCopyGoesAtAnyWrite_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<FakeKeychain::Answers>("answers");
        QTest::addColumn<bool>("readFirst");
        const std::pair<const char*, FakeKeychain::Answers> keychains[] = {
            {"answers", FakeKeychain::Answers::AtOnce},
            {"answers late", FakeKeychain::Answers::Late},
            {"hangs", FakeKeychain::Answers::Never},
            {"fails", FakeKeychain::Answers::WithError}};
        for (const auto& [name, answers] : keychains) {
            QTest::addRow("sign-in, keychain %s", name) << "tok-B" << answers << false;
            QTest::addRow("logout, keychain %s", name) << "" << answers << false;
        }
        QTest::newRow("sign-in after a read that got no answer")
            << "tok-B" << FakeKeychain::Answers::Never << true;
        QTest::newRow("logout after a read that got no answer")
            << "" << FakeKeychain::Answers::Never << true;
    }

    void clearTextCopyGoesAtAnyWrite()
    {
        QFETCH(QString, token);
        QFETCH(FakeKeychain::Answers, answers);
        QFETCH(bool, readFirst);
        Preferences::save(SecretStore::kTokenKey, QStringLiteral("tok-old"));
        QVERIFY(settingsFile().contains("tok-old"));
        keychain->setAnswers(answers);
        auto store = makeStore();
        if (readFirst) {
            QCOMPARE(QCoro::waitFor(store->readToken()), QStringLiteral("tok-old"));
            QVERIFY(Preferences::contains(SecretStore::kTokenKey));
        }

        store->writeToken(token);
        QVERIFY(!Preferences::contains(SecretStore::kTokenKey));
        QVERIFY(!settingsFile().contains("tok-old"));
        store.reset();
        QVERIFY(!settingsFile().contains("tok-old"));
        QVERIFY(!settingsFile().contains("tok-B"));
    }
};

QTEST_GUILESS_MAIN(TestSecretStoreUnanswered)
#include "tst_secret_store_unanswered.moc"
