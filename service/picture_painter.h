#pragma once
#include <QImage>
#include <QString>

// The service's artwork, drawn with QPainter: a gradient ground in the row's colour, a white
// line motif and, on slides, a caption. Knows nothing of picture names or the database.
namespace PicturePainter {

// What a picture shows.
enum class Subject {
    Placeholder,
    Logo,
    Icon,
    Category,
    Country,
    University,
    Course,
    Material,
    News,
    NewsInline,
    Slide,
    Thumbnail
};

// What is known of the row a picture stands for; each subject uses only some of it.
struct Facts
{
    qint64 id = 0;
    QString color; // a colour name or #RRGGBB; the academy's blue when it names none
    QString text;  // a category's type, a slide's caption
    QString seed;  // picks a stable colour for subjects whose row has none
};

QImage draw(Subject subject, const Facts& facts = {});

} // namespace PicturePainter
