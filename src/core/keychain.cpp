/*
 * Records the first final answer of a call before emitting finished, so slots read settled values.
 */
#include "core/keychain.h"

namespace velarin {

void KeychainCall::answer(Result result, const QString& text, const QString& errorString)
{
    if (isAnswered() || result == Result::Waiting)
        return;
    m_result = result;
    m_text = text;
    m_errorString = errorString;
    Q_EMIT finished();
}

} // namespace velarin
