#pragma once
#include <QPixmap>
#include <optional>

#include "widgets/cards/tile.h"
#include "widgets/style/my_text.h"

class QLabel;
class QProgressBar;
class QVBoxLayout;

// A tile of the own-purchase tabs: the courses picture scaled to cover, under a card in the
// record's colour at 60 % opacity, darkened; rows of white icon and text laid on it.
class OwnPurchaseTile : public Tile
{
    Q_OBJECT
public:
    OwnPurchaseTile(const QString& name, const QString& colorText, QWidget* parent = nullptr);

    // One row: the icon, then "text" as a ShowText in the style (no row text, no text shown).
    void addRow(const QString& iconName, const QString& text, const TextStyle& style);
    // A thin bar and "watched / total" under the rows, the bar named and the tile described
    // "Watched 3 of 12"; hidden while the total is unknown.
    void setProgress(int watched, std::optional<int> total);
    QProgressBar* progressBar() const { return m_progressBar; }
    QLabel* progressText() const { return m_progressText; }

    // The card colour for "#RRGGBB": 60 % opacity, then darkened.
    static QColor overlayColor(const QString& colorText);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void nameProgress();

    QVBoxLayout* m_rows;
    QWidget* m_progress = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_progressText = nullptr;
    int m_watchedCount = 0;
    int m_lectureCount = 0;
    QColor m_overlay;
};
