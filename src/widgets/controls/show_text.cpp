#include "widgets/controls/show_text.h"

namespace velarin {

ShowText::ShowText(const QString& label, const QString& text, const TextStyle& style,
                   QWidget* parent, int maxLines)
    : ElidedLabel(label + u' ' + text, maxLines, parent)
{
    TextStyles::apply(this, style);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Setting it hidden explicitly keeps a later show() of the parent from showing it.
    if (text.isEmpty())
        hide();
}

} // namespace velarin
