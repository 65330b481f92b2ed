#pragma once
#include <QString>

namespace velarin {

namespace Bidi {

// A name from the service (course, subject and lecture names are Arabic, the interface may be
// English) set apart inside a translated text: it keeps its own direction and never reorders
// the words around it, so "Buy  <name>" reads "Buy" first in English and "شراء" first in
// Arabic whatever the name holds (FIRST STRONG ISOLATE … POP DIRECTIONAL ISOLATE).
// A label takes its direction from the translated words, never from an isolated name.
inline QString isolate(const QString& name)
{
    return QChar(0x2068) + name + QChar(0x2069);
}

} // namespace Bidi

} // namespace velarin
