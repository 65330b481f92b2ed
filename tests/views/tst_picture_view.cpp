// How a picture fills its rectangle (cover, fill, contain), read back from what the widget
// paints, including after a resize and a new picture of the same size; the app's own pictures
// read without loading an image-format plugin.
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "pictures/picture_view.h"

using namespace velarin;

// Puts the nested enum into the meta-type system, through which addColumn and QFETCH store and
// read the table's cells.
Q_DECLARE_METATYPE(PictureView::Fit)

namespace {

// Left half red, right half blue.
QPixmap halves(const QSize& size, const QColor& left = Qt::red, const QColor& right = Qt::blue)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.fillRect(0, 0, size.width() / 2, size.height(), left);
    // The right half takes what integer division leaves over, so an odd width is still covered: 5
    // gives 2 red and 3 blue columns.
    p.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), right);
    return pixmap;
}

QColor at(QWidget& w, int x, int y)
{
    QImage shot(w.size(), QImage::Format_ARGB32);
    // Green stands for "nothing painted here": a probe that reads green has hit a spot the widget
    // left alone.
    shot.fill(Qt::green);
    w.render(&shot, QPoint(), QRegion(), QWidget::RenderFlags()); // no background
    return shot.pixelColor(x, y);
}

} // namespace

class TestPictureView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: nothing else in this process has read a picture file yet.
    void ownPicturesLoadNoImagePlugin()
    {
        const PictureView logo(QStringLiteral(":/assets/Images/logo.png"), PictureView::Fit::Cover);
        QVERIFY(logo.hasPicture());
        QCOMPARE(logo.pixmap().size(), QSize(256, 256));
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            QSKIP("no /proc/self/maps here");
        QVERIFY2(!maps.readAll().contains("/imageformats/"),
                 "an image-format plugin was loaded for a PNG");
    }

    void fits_data()
    {
        QTest::addColumn<PictureView::Fit>("fit");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QColor>("expected");
        using F = PictureView::Fit;
        // A 200×100 picture in a 100×100 widget.
        QTest::newRow("cover crops the centre: left")
            << F::Cover << QSize(100, 100) << QPoint(10, 90) << QColor(Qt::red);
        // Scaling by max(100/200, 100/100) = 1 keeps the picture 200 wide and cuts 50 from either
        // side, so the seam lies at x = 50.
        QTest::newRow("cover crops the centre: right")
            << F::Cover << QSize(100, 100) << QPoint(90, 10) << QColor(Qt::blue);
        // Contain scales by 0.5 to 100×50, which leaves 25 rows free above and below; y = 5 is in
        // the upper band.
        QTest::newRow("contain leaves bands")
            << F::Contain << QSize(100, 100) << QPoint(50, 5) << QColor(Qt::green);
        QTest::newRow("contain shows it whole")
            << F::Contain << QSize(100, 100) << QPoint(10, 50) << QColor(Qt::red);
        QTest::newRow("fill stretches")
            << F::Fill << QSize(100, 100) << QPoint(90, 95) << QColor(Qt::blue);
        // Doubled to 400×200, then cut to the middle 50 rows: the seam is at x = 200, just right
        // of the probe.
        QTest::newRow("cover, wide widget")
            << F::Cover << QSize(400, 50) << QPoint(190, 25) << QColor(Qt::red);
    }

    void fits()
    {
        QFETCH(PictureView::Fit, fit);
        QFETCH(QSize, size);
        QFETCH(QPoint, probe);
        QFETCH(QColor, expected);
        PictureView view(fit);
        view.setPixmap(halves({200, 100}));
        view.resize(size);
        QCOMPARE(at(view, probe.x(), probe.y()), expected);
    }

    void followsResizeAndNewPicture()
    {
        PictureView view(PictureView::Fit::Fill);
        view.setPixmap(halves({200, 100}));
        view.resize(100, 100);
        QCOMPARE(at(view, 60, 50), QColor(Qt::blue));
        // The seam moves from x = 50 to x = 100, so x = 90 turns red only if the picture is scaled
        // anew.
        view.resize(200, 100);
        QCOMPARE(at(view, 90, 50), QColor(Qt::red));
        QCOMPARE(at(view, 199, 99), QColor(Qt::blue));
        // Neither the picture's nor the widget's size changes here, so a scaled copy kept by size
        // alone would still show red.
        view.setPixmap(halves({200, 100}, Qt::yellow, Qt::black));
        QCOMPARE(at(view, 90, 50), QColor(Qt::yellow));
    }

    // A picture file is read on the thread pool when first shown (nothing is painted until
    // it arrives) and kept at its shown size only: a new size reads the file again, and a
    // file gone meanwhile (aged out of the cache) leaves the picture shown.
    void pictureFileFollowsResize()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("halves.jpg"));
        QVERIFY(halves({200, 100}).save(path, "JPG", 100));
        PictureView view(path, PictureView::Fit::Fill);
        QVERIFY(view.hasPicture());
        QVERIFY(!view.isReading());
        QCOMPARE(view.sizeHint(), QSize(200, 100));
        view.resize(100, 100);
        QCOMPARE(at(view, 20, 50), QColor(Qt::green)); // the first paint only asks for it
        QVERIFY(view.isReading());
        QTRY_VERIFY(at(view, 20, 50).red() > 200);
        QVERIFY(!view.isReading());
        view.resize(200, 50);
        QTRY_VERIFY(at(view, 190, 25).blue() > 200 && !view.isReading());
        QCOMPARE(view.pixmap().size(), QSize(200, 100)); // the whole picture, read again
        QVERIFY(QFile::remove(path));
        view.resize(300, 60);
        QTRY_VERIFY(at(view, 20, 30).red() > 200 && !view.isReading());
        QVERIFY(at(view, 290, 30).blue() > 200);
        QVERIFY(view.hasPicture());
    }
};

QTEST_MAIN(TestPictureView)
#include "tst_picture_view.moc"
