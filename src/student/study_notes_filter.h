#pragma once
#include <QSortFilterProxyModel>
#include <QString>

// Narrows a StudyNotesModel to the notes a find-as-you-type query finds (StudyNotesFind): every
// word in the note's text or its lecture's name, Arabic read the way students type it.
class StudyNotesFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setQuery(const QString& query);
    const QString& query() const { return m_query; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_query;
};
