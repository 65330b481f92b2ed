/*
 * Keeps a queue of time marks for each key, one per counted attempt. attempt() adds a mark under
 * every key before the guess is checked, and the returned Attempt takes them back in its
 * destructor unless failed() was called. One mutex guards the map, so threads can share a
 * Throttle, which must outlive its Attempts.
 */
#include "throttle.h"

#include <algorithm>
#include <utility>

Throttle::Throttle(int limit, std::chrono::seconds window)
    : m_limit(std::max(1, limit)), m_window(std::max(std::chrono::seconds(1), window))
{}

Throttle::Attempt::Attempt(Throttle* owner, QStringList keys, Clock::time_point at,
                           std::chrono::seconds retryAfter)
    : m_owner(owner), m_keys(std::move(keys)), m_at(at), m_retryAfter(retryAfter)
{}

// Clearing the source's owner leaves one object to give the marks back.
Throttle::Attempt::Attempt(Attempt&& other) noexcept
    : m_owner(std::exchange(other.m_owner, nullptr)), m_keys(std::move(other.m_keys)),
      m_at(other.m_at), m_retryAfter(other.m_retryAfter), m_kept(other.m_kept)
{}

Throttle::Attempt::~Attempt()
{
    if (m_owner && m_retryAfter.count() == 0 && !m_kept)
        m_owner->giveBack(m_keys, m_at);
}

void Throttle::dropExpired(std::deque<Clock::time_point>& marks, Clock::time_point now) const
{
    while (!marks.empty() && marks.front() + m_window <= now)
        marks.pop_front();
}

void Throttle::sweep(Clock::time_point now)
{
    // Keys nobody has failed on lately go, so guesses at ever new e-mail addresses do not
    // pile up; the threshold grows with what is left.
    if (m_marks.size() <= m_sweepAbove)
        return;
    for (auto it = m_marks.begin(); it != m_marks.end();) {
        dropExpired(it.value(), now);
        it = it.value().empty() ? m_marks.erase(it) : std::next(it);
    }
    m_sweepAbove = std::max<qsizetype>(1024, m_marks.size() * 2);
}

Throttle::Attempt Throttle::attempt(const QStringList& keys)
{
    const std::lock_guard guard(m_mutex);
    // Read under the lock, so marks are added in time order, which dropExpired relies on.
    const Clock::time_point now = Clock::now();
    sweep(now);
    std::chrono::seconds wait{0};
    for (const QString& key : keys) {
        const auto found = m_marks.find(key);
        if (found == m_marks.end())
            continue;
        std::deque<Clock::time_point>& marks = found.value();
        dropExpired(marks, now);
        if (qsizetype(marks.size()) < m_limit)
            continue;
        // Free again once enough of its failures have left the window to be under the limit.
        const Clock::time_point freeAt = marks[marks.size() - size_t(m_limit)] + m_window;
        // Rounded up so that a caller who waits this long is not early. With limit 10, window 900
        // s and the oldest of 10 marks 880.5 s old, 19.5 s become 20.
        const auto left = std::chrono::ceil<std::chrono::seconds>(freeAt - now);
        wait = std::max({wait, left, std::chrono::seconds(1)});
    }
    // Marks are added only after all keys pass, so a refused attempt does not lengthen the wait.
    if (wait.count() == 0)
        for (const QString& key : keys)
            m_marks[key].push_back(now);
    return Attempt(this, keys, now, wait);
}

void Throttle::giveBack(const QStringList& keys, Clock::time_point at)
{
    const std::lock_guard guard(m_mutex);
    for (const QString& key : keys) {
        const auto found = m_marks.find(key);
        if (found == m_marks.end())
            continue;
        std::deque<Clock::time_point>& marks = found.value();
        // The mark may be gone already, through clear() or expiry; then nothing is erased.
        const auto mark = std::find(marks.rbegin(), marks.rend(), at);
        if (mark != marks.rend())
            marks.erase(std::next(mark).base());
        if (marks.empty())
            m_marks.erase(found);
    }
}

void Throttle::clear(const QString& key)
{
    const std::lock_guard guard(m_mutex);
    m_marks.remove(key);
}
