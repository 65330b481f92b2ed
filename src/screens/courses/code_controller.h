#pragma once
#include <QObject>
#include <QString>

namespace velarin {

// The text of a purchase-code field, shared by every purchase dialog of one kind, so a dialog
// opened later starts with the last code typed into a dialog of the same kind.
class CodeController : public QObject
{
    Q_OBJECT
public:
    explicit CodeController(QObject* parent = nullptr) : QObject(parent) {}

    QString text() const { return m_text; }
    void setText(const QString& text);

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    QString m_text;
};

// The two code fields: the courses' and the subjects'. Kept while their owner, the app shell,
// runs, and emptied when a purchase goes through or the student leaves, so a code never
// reaches the next student.
struct PurchaseCodes
{
    CodeController courses;
    CodeController subjects;

    void clear()
    {
        courses.setText(QString());
        subjects.setText(QString());
    }
};

} // namespace velarin
