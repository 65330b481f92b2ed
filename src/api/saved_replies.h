#pragma once
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "models/courses/catalogue_entry.h"
#include "models/courses/material_model.h"
#include "models/home/home_model.h"

namespace velarin {

struct Session;

// What was saved for the signed-in student; each part is absent until a reply saved it.
struct SavedData
{
    std::optional<HomeModel> home;
    std::optional<QList<CatalogueEntry>> categories;
    std::optional<QList<CatalogueEntry>> myCourses;
    std::optional<QList<MaterialModel>> myMaterials;

    bool isEmpty() const { return !home && !categories && !myCourses && !myMaterials; }
};

// The service's last good replies for the signed-in student (home record, categories, own
// courses and subjects), one JSON file per student in a directory of the app's data
// location, so a start shows them at once, also without the service. The file is named
// after a hash of the login's token (never the token itself) and names that hash inside;
// it is written through a temporary file and a rename. A file that cannot be read, is of
// another version, or belongs to another login is ignored with a log line. Without a
// signed-in student nothing is read or written.
class SavedReplies
{
public:
    static constexpr int kVersion = 1;

    SavedReplies(const Session& session, QString directory = defaultDirectory());

    // AppDataLocation + "/saved_replies".
    static QString defaultDirectory();
    const QString& directory() const { return m_directory; }
    // The file of the student signed in now; empty without one.
    QString currentFile() const;

    SavedData load() const;

    void saveHome(const HomeModel& home);
    void saveCategories(const QList<CatalogueEntry>& categories);
    void saveMyCourses(const QList<CatalogueEntry>& courses);
    void saveMyMaterials(const QList<MaterialModel>& materials);

    // Removes every student's file (logout, sign-out reset, a start without a login).
    void clear();

private:
    QString studentKey() const;
    QString fileOf(const QString& key) const;
    // The current student's saved object, or an empty one.
    QJsonObject read(const QString& key) const;
    void save(const QString& part, const QJsonValue& value);

    const Session& m_session;
    QString m_directory;
};

} // namespace velarin
