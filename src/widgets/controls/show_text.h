#pragma once
#include "widgets/controls/elided_label.h"
#include "widgets/style/text_styles.h"

namespace velarin {

// One centred paragraph, "label text", wrapping, cut with "…" when it overflows; hidden
// (taking no space) when the text is empty. Plain text: service texts are never markup.
class ShowText : public ElidedLabel
{
    Q_OBJECT
public:
    ShowText(const QString& label, const QString& text, const TextStyle& style,
             QWidget* parent = nullptr, int maxLines = 3);
};

} // namespace velarin
