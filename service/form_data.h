#pragma once
#include <QHash>
#include <QString>

#include <optional>
#include <string>

// The fields of an application/x-www-form-urlencoded body. Parsing is strict: a bad
// percent escape or text that is not UTF-8 makes the whole body malformed.
class FormData
{
public:
    static std::optional<FormData> parse(const std::string& body);

    bool has(const QString& name) const { return m_fields.contains(name); }
    QString value(const QString& name) const { return m_fields.value(name); }

private:
    QHash<QString, QString> m_fields;
};
