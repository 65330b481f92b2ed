/*
 * Ties palette entries of a widget to theme roles. set() finds or makes the single Binding child
 * of the widget and records the entry there; apply() then writes the recorded entries into the
 * palette, both after a change and when the theme calls back. Since the Binding is a child object,
 * no separate table of widgets is needed.
 */
#include "widgets/style/role_palette.h"

#include <QList>
#include <QWidget>

#include "widgets/style/theme.h"

namespace velarin {

namespace {

const QString kBindingName = QStringLiteral("velarinRolePalette");

// Lives on the widget it styles; the theme calls it again after each switch.
class Binding : public QObject
{
public:
    explicit Binding(QWidget* widget) : QObject(widget), m_widget(widget)
    {
        setObjectName(kBindingName);
    }

    static Binding* of(const QWidget* widget)
    {
        // Only a Binding takes this name.
        return static_cast<Binding*>(
            widget->findChild<QObject*>(kBindingName, Qt::FindDirectChildrenOnly));
    }

    static Binding* obtain(QWidget* widget)
    {
        if (Binding* known = of(widget))
            return known;
        auto* binding = new Binding(widget);
        // The binding itself is what follows the theme, so one registration serves every entry
        // added later.
        Theme::follow(binding, [binding] { binding->apply(); });
        return binding;
    }

    void put(QPalette::ColorGroup group, QPalette::ColorRole entry, ColorRole role)
    {
        for (Entry& e : m_entries) {
            if (e.group == group && e.entry == entry) {
                // Replaced in place to keep its position: with an all-groups entry first and a
                // Disabled one second, giving the first a new role still leaves Disabled with its
                // own colour.
                e.role = role;
                apply();
                return;
            }
        }
        m_entries.append({group, entry, role});
        apply();
    }

    std::optional<ColorRole> roleOf(QPalette::ColorGroup group, QPalette::ColorRole entry) const
    {
        for (const Entry& e : m_entries)
            if (e.group == group && e.entry == entry)
                return e.role;
        return std::nullopt;
    }

    void apply()
    {
        // Starts from the widget's present palette, so colours without an entry here are kept.
        QPalette p = m_widget->palette();
        for (const Entry& e : m_entries)
            p.setColor(e.group, e.entry, Theme::color(e.role));
        m_widget->setPalette(p);
    }

private:
    struct Entry
    {
        QPalette::ColorGroup group;
        QPalette::ColorRole entry;
        ColorRole role;
    };

    QWidget* m_widget; // the parent: the binding goes with it
    QList<Entry> m_entries;
};

} // namespace

namespace RolePalette {

void set(QWidget* widget, QPalette::ColorRole entry, ColorRole role)
{
    set(widget, QPalette::All, entry, role);
}

void set(QWidget* widget, QPalette::ColorGroup group, QPalette::ColorRole entry, ColorRole role)
{
    Binding::obtain(widget)->put(group, entry, role);
}

std::optional<ColorRole> roleOf(const QWidget* widget, QPalette::ColorRole entry,
                                QPalette::ColorGroup group)
{
    const Binding* binding = Binding::of(widget);
    return binding ? binding->roleOf(group, entry) : std::nullopt;
}

} // namespace RolePalette

} // namespace velarin
