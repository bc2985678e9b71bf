/*
 * Presents a draws::Book to a Qt view as a flat table of four columns: issue, number, date and
 * source. setBook swaps the whole book inside a model reset. Row lookups go through the book
 * helpers entryOnRow and rowOfIssue rather than indexing entries directly.
 */
#include "ui/draws/draw_book_model.h"

#include <optional>

namespace zorvane::ui {

void DrawBookModel::setBook(draws::Book book) {
    // The reset brackets the swap, so attached views drop every index and ask for rows again
    // instead of reading a book that is half replaced.
    beginResetModel();
    book_ = std::move(book);
    endResetModel();
}

const draws::DrawEntry* DrawBookModel::entryAt(int row) const {
    // Negative rows return null before the cast, because static_cast<std::size_t>(-1) would become
    // the largest possible index.
    return row < 0 ? nullptr : draws::entryOnRow(book_, static_cast<std::size_t>(row));
}

int DrawBookModel::rowOf(const std::string& issue) const {
    const std::optional<std::size_t> row = draws::rowOfIssue(book_, issue);
    return row ? static_cast<int>(*row) : -1;
}

int DrawBookModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has children in a flat table, so any valid parent reports zero rows.
    return parent.isValid() ? 0 : static_cast<int>(book_.entries.size());
}

int DrawBookModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant DrawBookModel::data(const QModelIndex& index, int role) const {
    const draws::DrawEntry* entry = entryAt(index.row());
    if (entry == nullptr) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return Qt::AlignCenter;
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
    case 0:
        return QString::fromStdString(entry->issue);
    case 1:
        return QString::fromStdString(entry->number);
    case 2:
        return QString::fromStdString(entry->date);
    default:
        return QString::fromUtf8(draws::sourceName(entry->source).data(),
                                 static_cast<qsizetype>(draws::sourceName(entry->source).size()));
    }
}

QVariant DrawBookModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    static const char* const kCaptions[] = {"期号", "号码", "日期", "来源"};
    // Sections outside 0 to 3 give an empty QVariant rather than reading past the end of
    // kCaptions.
    return section >= 0 && section < 4 ? QString::fromUtf8(kCaptions[section]) : QVariant();
}

} // namespace zorvane::ui
