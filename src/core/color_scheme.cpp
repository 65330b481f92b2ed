/*
 * Keeps the last reported preference and signals only when it differs.
 */
#include "core/color_scheme.h"

namespace velarin {

void ColorScheme::report(Preference preference)
{
    if (preference == m_preference)
        return;
    m_preference = preference;
    Q_EMIT preferenceChanged(preference);
}

} // namespace velarin
