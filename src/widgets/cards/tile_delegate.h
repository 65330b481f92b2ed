#pragma once
#include <QCache>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <QCoroTask>

class ImageCache;

// Paints a TileModel row in one of two looks.
//
// The catalogue card: a rounded card in the row's
// colour with a soft shadow, the picture (through the picture cache; the card repaints when it
// arrives, the logo when it fails), a white divider, the caption in white on at most two
// lines, elided, and — when the row has a buy label — the white buy button with the wallet
// on the card's right edge (physical, also right to left). A click on the buy button asks
// for the buy (buyClicked) instead of opening the tile.
//
// The lecture card: brand blue, the thumbnail with a white play mark on the leading two fifths,
// the caption (two lines at most), the description (one line) and, on a watched row, a check
// and "Watched", in white on the rest.
//
// The own-purchase card: the courses picture scaled to cover, under the row's colour (given
// with its opacity), its lines of white icon and text centred from the top, and — when the
// row has progress — a thin white bar with "done / total" under them.
class TileDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Look { Catalogue, Lecture, Purchase };

    explicit TileDelegate(ImageCache& pictures, QObject* parent = nullptr);

    void setLook(Look look) { m_look = look; }
    Look look() const { return m_look; }
    // The height every tile of this look takes at that width, given the captions shown.
    int cellHeight(int width, const QStringList& captions) const;

    // Every tile takes one cell of this size (the view sets it from its columns).
    void setCellSize(QSize size) { m_cell = size; }
    QSize cellSize() const { return m_cell; }
    // The height of a tile of that width whose caption takes `lines` lines (1 or 2).
    static int heightFor(int width, int lines);
    // The captions that decide the height: measuring shapes the text (slow for thousands of
    // Arabic names), so only the longest few, by characters, are kept and measured.
    static QStringList longestCaptions(const QStringList& captions);
    // How many caption lines (1 or 2) the longest of these captions needs at that tile width.
    static int captionLines(const QStringList& captions, int width);
    // Where the buy button lies in a tile's cell (empty without a buy label).
    static QRect buyRect(const QRect& cell, const QString& buyLabel);
    // The progress row's text, "done / total" in the app's digits.
    static QString progressText(int done, int total);
    // Whether the picture of that address has arrived (decoded or failed for good).
    bool pictureSettled(const QString& url) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

Q_SIGNALS:
    // A picture arrived: the tiles showing it paint again.
    void pictureArrived(const QString& url);
    void buyClicked(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    struct Picture
    {
        bool settled = false;
        QPixmap pixmap; // null when it failed
    };
    void paintCatalogue(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index,
                        const QRectF& card) const;
    void paintLecture(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const QRectF& card) const;
    void paintPurchase(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index,
                       const QRectF& card) const;
    // A white icon of that name and size, drawn once.
    QPixmap iconFor(const QString& name, int size, qreal dpr) const;
    // The picture scaled to cover `size`, asking the cache for it on first use.
    QPixmap pictureFor(const QString& url, QSize size, qreal dpr) const;
    QCoro::Task<> load(QString url);
    // The text's lines (at most `lines`, the last elided) at that width.
    const QList<QStaticText>& captionFor(const QString& caption, const QFont& font, int width,
                                         int lines = 2) const;

    ImageCache& m_pictures;
    Look m_look = Look::Catalogue;
    QSize m_cell;
    mutable QHash<QString, Picture> m_loaded;   // by address
    mutable QCache<QString, QPixmap> m_scaled;  // by address and size; cost in KiB
    mutable QPersistentModelIndex m_pressedBuy; // the buy button held down
    mutable QPixmap m_wallet;                   // the buy button's icon, drawn once
    mutable QPixmap m_play;                     // the lecture thumbnail's play mark
    mutable QPixmap m_check;                    // the watched mark's icon
    mutable QHash<QString, QPixmap> m_icons;    // white icons by name, size and scale
    // By width, font and caption.
    mutable QCache<QString, QList<QStaticText>> m_captions{4000};
};
