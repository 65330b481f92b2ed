/*
 * Holds the code and signals real changes only, storing the text first so that a listener setting
 * it again ends there.
 */
#include "screens/courses/code_controller.h"

namespace velarin {

void CodeController::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged(m_text);
}

} // namespace velarin
