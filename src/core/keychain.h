#pragma once
#include <QObject>
#include <QString>
#include <memory>

namespace velarin {

// One call to a keychain. It answers once (finished) or never; whoever started it owns it and
// may drop it at any time, answered or not.
class KeychainCall : public QObject
{
    Q_OBJECT
public:
    enum class Result { Waiting, Done, NotFound, Failed };

    Result result() const { return m_result; }
    bool isAnswered() const { return m_result != Result::Waiting; }
    const QString& text() const { return m_text; } // what a read found
    const QString& errorString() const { return m_errorString; }

    // Called by the keychain with its answer; only the first one counts.
    void answer(Result result, const QString& text = {}, const QString& errorString = {});

Q_SIGNALS:
    void finished();

private:
    Result m_result = Result::Waiting;
    QString m_text;
    QString m_errorString;
};

// Where the secret store keeps its entries: the OS keychain (SystemKeychain), or in tests one
// that answers late or not at all. A call may answer before it is returned.
class Keychain
{
public:
    virtual ~Keychain() = default;
    virtual std::unique_ptr<KeychainCall> read(const QString& service, const QString& key) = 0;
    // Stores `value` under the key; an empty value erases the entry.
    virtual std::unique_ptr<KeychainCall> write(const QString& service, const QString& key,
                                                const QString& value) = 0;
};

} // namespace velarin
