#pragma once
#include <QStackedWidget>

namespace velarin {

class Page;

// The page stack of the main window. The navigator owns its pages: a page taken off the
// stack is deleted. Back (Esc, Alt+Left, the bar's arrow) asks the top page first
// (Page::handleBack), then pops; the root page is never popped by Back.
// The main window holds the root one and hands it to its screens.
class Navigator : public QStackedWidget
{
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);

    void push(Page* page);
    bool pop();                  // false when only the root page is left
    void replaceAll(Page* page); // the whole stack becomes this one page
    void replaceTop(Page* page); // the top page is swapped for this one
    // Takes this page out wherever it stands (never the root); false when it is not here.
    bool remove(Page* page);

    Page* top() const;
    Page* pageAt(int index) const; // 0 is the root
    int depth() const { return count(); }

public Q_SLOTS:
    bool back();

Q_SIGNALS:
    void topChanged(Page* page);

private:
    void show(Page* page);
    void discard(Page* page);
};

} // namespace velarin
