#pragma once
#include <QSortFilterProxyModel>
#include <QString>

namespace velarin {

// Narrows a list model to the rows a find-as-you-type query finds; a subclass says which rows
// match. A blank query shows every row; setting the same query again changes nothing.
class SearchFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setQuery(const QString& query);
    const QString& query() const { return m_query; }

protected:
    // Whether the source row matches query (never blank here).
    virtual bool matches(const QModelIndex& row, const QString& query) const = 0;

private:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const final;

    QString m_query;
};

} // namespace velarin
