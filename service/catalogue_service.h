#pragma once
#include "api_reply.h"
#include "form_data.h"

#include <QJsonArray>
#include <optional>

class Database;

// The public catalogue and site content. Texts that hold "{root}" get the service's own
// address, so absolute links work whatever port the service was given.
class CatalogueService
{
public:
    CatalogueService(Database& db, QString root);

    ApiReply categories();
    ApiReply countries(const FormData& form);
    ApiReply universities(const FormData& form);
    ApiReply levels(const FormData& form);
    ApiReply courses(const FormData& form);
    ApiReply materials(const FormData& form);
    ApiReply home();
    ApiReply news();
    ApiReply quizzes();
    QJsonArray lectures(qint64 materialId);

    // A catalogue record by kind ("course" or "material") and id, in the list shape.
    std::optional<QJsonObject> entry(const QString& kind, qint64 id);
    // The course a subject belongs to, or nullopt for an unknown subject.
    std::optional<qint64> courseOfMaterial(qint64 materialId);

    const QString& root() const { return m_root; }
    // Set once, after binding and before serving.
    void setRoot(const QString& root) { m_root = root; }

private:
    QString withRoot(QString text) const;

    Database& m_db;
    QString m_root;
};
