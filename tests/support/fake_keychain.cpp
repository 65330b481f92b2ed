/*
 * Simulates an asynchronous keychain with a hash of entries, a queue of pending answers and one
 * single-shot timer. read() and write() wrap their effect in a function and pass it to start(),
 * which logs the call and decides whether and when it is answered. answerDue() later runs the
 * effect and reports the outcome, so entries change when a call is answered and not when it is
 * made; setEntry() bypasses the queue.
 */
#include "fake_keychain.h"

#include <algorithm>

namespace velarin {

namespace {

QString entryName(const QString& service, const QString& key)
{
    // The separator keeps pairs apart: without it "ab" with "c" and "a" with "bc" would share one
    // entry.
    return service + u'\n' + key;
}

} // namespace

FakeKeychain::FakeKeychain()
{
    m_clock.start();
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { answerDue(); });
}

std::optional<QString> FakeKeychain::entry(const QString& service, const QString& key) const
{
    const auto found = m_entries.constFind(entryName(service, key));
    if (found == m_entries.cend())
        return std::nullopt;
    return *found;
}

void FakeKeychain::setEntry(const QString& service, const QString& key, const QString& value)
{
    m_entries.insert(entryName(service, key), value);
}

std::unique_ptr<KeychainCall> FakeKeychain::read(const QString& service, const QString& key)
{
    return start(QStringLiteral("read"), [this, name = entryName(service, key)] {
        // Looked up only when the answer is due, so a read queued behind a write sees the new
        // value.
        const auto found = m_entries.constFind(name);
        if (found == m_entries.cend())
            return Outcome{KeychainCall::Result::NotFound, {}, {}};
        return Outcome{KeychainCall::Result::Done, *found, {}};
    });
}

std::unique_ptr<KeychainCall> FakeKeychain::write(const QString& service, const QString& key,
                                                  const QString& value)
{
    const QString name = entryName(service, key);
    // An empty value removes the entry, and the outcome tells whether there was one.
    if (value.isEmpty())
        return start(QStringLiteral("erase"), [this, name] {
            return Outcome{m_entries.remove(name) ? KeychainCall::Result::Done
                                                  : KeychainCall::Result::NotFound,
                           {},
                           {}};
        });
    return start(QStringLiteral("write ") + value, [this, name, value] {
        m_entries.insert(name, value);
        return Outcome{KeychainCall::Result::Done, {}, {}};
    });
}

std::unique_ptr<KeychainCall> FakeKeychain::start(const QString& name, std::function<Outcome()> act)
{
    m_calls << name;
    auto call = std::make_unique<KeychainCall>();
    // Tested before it is lowered: after hangAfter(2) two calls find 2 and 1 and pass, and the
    // third finds 0 and switches the mode to Never. The counter then rests at -1, which means off,
    // so a later setAnswers() ends the hang.
    if (m_hangAfter == 0)
        m_answers = Answers::Never;
    if (m_hangAfter >= 0)
        --m_hangAfter;
    // A copy, so that a lost call leaves the mode for the following calls as it was.
    Answers answers = m_answers;
    if (m_lose > 0) {
        --m_lose;
        answers = Answers::Never;
    }
    if (answers == Answers::Never)
        return call;
    if (answers == Answers::WithError)
        act = [] {
            return Outcome{
                KeychainCall::Result::Failed, {}, QStringLiteral("the keychain is locked")};
        };
    qint64 due = m_clock.elapsed() + (answers == Answers::Late ? m_lateByMs : 0);
    // Keeps the order: a late call made at 100 ms with a delay of 500 is due at 600, and an
    // immediate one made at 200 then waits until 600 too.
    if (!m_queue.empty())
        due = std::max(due, m_queue.back().dueMs);
    m_queue.push_back({due, call.get(), std::move(act)});
    // A running timer is already right, because a new answer is never due before the front one.
    if (!m_timer.isActive())
        m_timer.start(int(std::max<qint64>(0, m_queue.front().dueMs - m_clock.elapsed())));
    return call;
}

void FakeKeychain::answerDue()
{
    while (!m_queue.empty() && m_queue.front().dueMs <= m_clock.elapsed()) {
        Answer next = std::move(m_queue.front());
        // Removed before it is answered, since the receiver may make a new call that appends to
        // the queue.
        m_queue.pop_front();
        const Outcome outcome = next.act();
        if (next.call)
            next.call->answer(outcome.result, outcome.text, outcome.errorString);
    }
    if (!m_queue.empty())
        m_timer.start(int(std::max<qint64>(0, m_queue.front().dueMs - m_clock.elapsed())));
}

} // namespace velarin
