#pragma once
#include "form_data.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Reads request fields and collects per-field errors in the envelope's "errors" shape.
class FieldValidator
{
public:
    explicit FieldValidator(const FormData& form) : m_form(form) {}

    QString requiredText(const QString& name, int maxLength);
    QString email(const QString& name);
    QString phone(const QString& name);
    // Length 6–25; an empty value passes when allowEmpty (profile update keeps the old one).
    QString password(const QString& name, bool allowEmpty = false);
    std::optional<qint64> requiredId(const QString& name);
    // Absent or empty gives -1, the client's "none chosen".
    std::optional<qint64> optionalId(const QString& name);

    void add(const QString& name, const QString& message);
    bool failed() const { return !m_errors.isEmpty(); }
    const QJsonObject& errors() const { return m_errors; }

private:
    std::optional<qint64> parseId(const QString& name, const QString& text);

    const FormData& m_form;
    QJsonObject m_errors;
};
