#pragma once
// The draw book as a table, newest draw first: 期号, 号码, 日期, 来源. It holds the book as last
// read and answers rows on demand, so 50,000 draws scroll as smoothly as 50.

#include "draws/book_editor.h"

#include <QAbstractTableModel>

namespace zorvane::ui {

class DrawBookModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setBook(draws::Book book);
    const draws::Book& book() const { return book_; }
    // The entry on table row `row`; null past the end.
    const draws::DrawEntry* entryAt(int row) const;
    // The table row of `issue`; -1 when the book has none.
    int rowOf(const std::string& issue) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    draws::Book book_;
};

} // namespace zorvane::ui
