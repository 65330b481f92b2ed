#pragma once
#include <QString>

namespace httplib {
class Server;
}

class CatalogueService;
class Database;
class PictureStore;

// Everything outside /api/: pictures, thumbnails, the desktop video page, the how-to
// embed page, lecture media (with Range support) and the small link pages.
class SiteRoutes
{
public:
    SiteRoutes(Database& db, PictureStore& pictures, QString mediaDir, QString root);
    void install(httplib::Server& server);
    // Set once, after binding and before serving.
    void setRoot(const QString& root) { m_root = root; }

private:
    // The media file a video code plays, or empty for an unknown code.
    QString mediaFileFor(const QString& code);

    Database& m_db;
    PictureStore& m_pictures;
    QString m_mediaDir;
    QString m_root;
};
