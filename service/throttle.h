#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <deque>
#include <mutex>

// Counts failed guesses (passwords, purchase codes) per key, such as an account or a client
// address, over a sliding window. An attempt is counted when it is let in, so requests that
// arrive together cannot slip past the limit; one that turns out not to be a failed guess is
// given back when its Attempt ends.
class Throttle
{
public:
    using Clock = std::chrono::steady_clock;

    Throttle(int limit, std::chrono::seconds window);

    class Attempt
    {
    public:
        Attempt(Attempt&& other) noexcept;
        Attempt(const Attempt&) = delete;
        Attempt& operator=(const Attempt&) = delete;
        Attempt& operator=(Attempt&&) = delete;
        ~Attempt();

        // Zero when the attempt may go on; otherwise how long until one of its keys may try
        // again (the attempt is not counted).
        std::chrono::seconds retryAfter() const { return m_retryAfter; }
        // The guess was wrong: the attempt stays counted.
        void failed() { m_kept = true; }

    private:
        friend class Throttle;
        Attempt(Throttle* owner, QStringList keys, Clock::time_point at,
                std::chrono::seconds retryAfter);

        Throttle* m_owner;
        QStringList m_keys;
        Clock::time_point m_at;
        std::chrono::seconds m_retryAfter;
        bool m_kept = false;
    };

    // Lets an attempt on behalf of every key in, unless one of them has used up its failures.
    Attempt attempt(const QStringList& keys);
    // Forgets the key's failures (a right guess on an account).
    void clear(const QString& key);

    static constexpr int kDefaultLimit = 10;
    static constexpr std::chrono::seconds kDefaultWindow{15 * 60};

private:
    void giveBack(const QStringList& keys, Clock::time_point at);
    void dropExpired(std::deque<Clock::time_point>& marks, Clock::time_point now) const;
    void sweep(Clock::time_point now);

    const int m_limit;
    const std::chrono::seconds m_window;
    std::mutex m_mutex;
    QHash<QString, std::deque<Clock::time_point>> m_marks;
    qsizetype m_sweepAbove = 1024;
};
