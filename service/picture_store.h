#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

class Database;

struct Picture
{
    QByteArray bytes;
    const char* contentType;
};

// Finds what a picture name stands for in the database, has it drawn (PicturePainter) on the
// first request and keeps the encoded bytes. Names are the file names under images/, e.g.
// "course-12.png" or "slide-1.jpg".
class PictureStore
{
public:
    explicit PictureStore(Database& db);

    // nullopt for a name that names nothing.
    std::optional<Picture> image(const QString& fileName);
    // The thumbnail of a lecture (or the how-to video) by its video code.
    std::optional<Picture> thumbnail(const QString& videoCode);

private:
    std::optional<Picture> lookUp(const QString& fileName);

    Database& m_db;
    std::mutex m_mutex;
    QHash<QString, Picture> m_cache;
};
