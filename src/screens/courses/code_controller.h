#pragma once
#include <QObject>
#include <QString>

// The text of a purchase-code field. The courses and the subjects purchase dialogs each have
// one, made on first use and kept (never cleared) as long as the app runs, so a dialog
// opened later starts with the last code typed into a dialog of the same kind.
class CodeController : public QObject
{
    Q_OBJECT
public:
    // Owned by the running AppContext: a new context starts with empty codes.
    static CodeController& forCourses();
    static CodeController& forSubjects();

    QString text() const { return m_text; }
    void setText(const QString& text);

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    explicit CodeController(QObject* parent) : QObject(parent) {}
    static CodeController& named(const QString& name);

    QString m_text;
};
