#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

#include "core/keychain.h"

namespace velarin {

// A keychain in memory that answers as the test says: at once (on the next turn of the event
// loop), only after a delay (the change is made then, whether or not anyone still waits), never
// (the call is lost and changes nothing, as with a keychain daemon that hangs) or with an error.
// Like a keychain daemon it answers in the order it was called: no answer overtakes an earlier.
class FakeKeychain final : public Keychain
{
public:
    enum class Answers { AtOnce, Late, Never, WithError };

    FakeKeychain();

    // How the calls made from now on are answered.
    void setAnswers(Answers answers) { m_answers = answers; }
    // The next `count` calls are lost; the ones after them are answered as set.
    void loseNext(int count) { m_lose = count; }
    // The next `count` calls are answered as set; every one after them is lost.
    void hangAfter(int count) { m_hangAfter = count; }
    void setLateBy(int ms) { m_lateByMs = ms; }

    // The entry as the keychain holds it; none when there is no entry.
    std::optional<QString> entry(const QString& service, const QString& key) const;
    void setEntry(const QString& service, const QString& key, const QString& value);

    // Every call in the order it was made: "read", "write <value>", "erase".
    const QStringList& calls() const { return m_calls; }

    std::unique_ptr<KeychainCall> read(const QString& service, const QString& key) override;
    std::unique_ptr<KeychainCall> write(const QString& service, const QString& key,
                                        const QString& value) override;

private:
    struct Outcome
    {
        KeychainCall::Result result;
        QString text;
        QString errorString;
    };
    struct Answer
    {
        qint64 dueMs;
        QPointer<KeychainCall> call;
        std::function<Outcome()> act;
    };
    std::unique_ptr<KeychainCall> start(const QString& name, std::function<Outcome()> act);
    void answerDue();

    Answers m_answers = Answers::AtOnce;
    int m_lose = 0;
    int m_hangAfter = -1;
    int m_lateByMs = 500;
    QHash<QString, QString> m_entries; // by service and key
    QStringList m_calls;
    std::deque<Answer> m_queue; // oldest first
    QElapsedTimer m_clock;
    QTimer m_timer; // fires when the oldest answer is due; ends with the keychain
};

} // namespace velarin
