#pragma once
#include <QPointer>
#include <QWidget>

#include "state/home_state.h"

class AlignedGrid;
class AnimatedDialog;
class RefreshArea;
class SliderArea;

// What a dashboard category card opens, by the record's "type" (compared exactly).
enum class CategoryKind { Contact, HowTo, News, Quiz, About, Catalogue };
CategoryKind categoryKind(const QString& type);

// The dashboard, the home shell's first tab: the slider and the grid of category cards, with
// pull-to-refresh, and the subscription warning shown once per dashboard. The shell makes a
// new one on every tab selection.
class MainScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MainScreen(QWidget* parent = nullptr);

    SliderArea* slider() const { return m_slider; }
    AlignedGrid* grid() const { return m_grid; }
    RefreshArea* refreshArea() const { return m_refresh; }
    // The subscription warning showing, if any.
    AnimatedDialog* warning() const { return m_warning; }

    // Acts as a tap on the card of this category.
    static void openCategory(const CoursesModel& category);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render(const HomeState& state);
    void listen(const HomeState& state);
    void refresh();

    SliderArea* m_slider;
    AlignedGrid* m_grid;
    RefreshArea* m_refresh;
    const void* m_shownCategories = nullptr;
    bool m_warningAllowed = true;
    QPointer<AnimatedDialog> m_warning;
};
