/*
 * Serves a stats::Trend to Qt views as a flat table: two lead columns, one column per value of
 * each group in group order, one row per draw, then four footer rows. setTrend rebuilds
 * groupOfColumn_, which maps each value column to its group so valueOf can find a group and value
 * index. Cells are taken from the trend kBlock rows at a time, and one block is cached; setTrend
 * clears the cache so no block from an earlier trend is read. csv walks the same blocks and footer
 * texts.
 */
#include "ui/stats/trend_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <cstdio>

namespace zorvane::ui {
namespace {

const char* const kFooterNames[TrendModel::kFooterRows] = {"出现次数", "平均遗漏", "最大遗漏",
                                                           "最大连出"};

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Writes the last `stars` digits of number, padded with leading zeros: 42 with 3 stars gives
// "042", and higher digits are dropped, so 12345 gives "345".
std::string numberText(int number, int stars) {
    std::string digits(static_cast<std::size_t>(stars), '0');
    for (int i = stars - 1; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    return digits;
}

} // namespace

void TrendModel::setTrend(std::shared_ptr<const stats::Trend> trend,
                          std::vector<std::string> issues) {
    beginResetModel();
    trend_ = std::move(trend);
    issues_ = std::move(issues);
    groupOfColumn_.clear();
    if (trend_) {
        // Columns are appended group by group: a group of 3 values after one of 10 fills indexes
        // 10...12 with group 1.
        for (std::size_t group = 0; group < trend_->groups().size(); ++group) {
            groupOfColumn_.insert(groupOfColumn_.end(), trend_->groups()[group].values.size(),
                                  group);
        }
    }
    cachedFirst_ = -1;
    cached_.clear();
    endResetModel();
}

bool TrendModel::valueOf(int column, std::size_t& group, std::size_t& value) const {
    const int index = column - kLeadColumns;
    if (!trend_ || index < 0 || index >= static_cast<int>(groupOfColumn_.size())) {
        return false;
    }
    group = groupOfColumn_[static_cast<std::size_t>(index)];
    // The value is its place inside the group: index 11 in a group whose firstColumn is 10 gives
    // value 1.
    value = static_cast<std::size_t>(index) - trend_->groups()[group].firstColumn;
    return true;
}

bool TrendModel::isFooter(int row) const {
    return trend_ && row >= static_cast<int>(trend_->rows());
}

int TrendModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !trend_ ? 0 : static_cast<int>(trend_->rows()) + kFooterRows;
}

int TrendModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !trend_ ? 0 : kLeadColumns + static_cast<int>(trend_->columns());
}

std::uint32_t TrendModel::cell(int row, int column) const {
    // Rounds down to the start of a block: row 600 with kBlock 256 loads rows 512...767 unless
    // that block is already cached. The cache is mutable because data() is const.
    const int first = row / kBlock * kBlock;
    if (first != cachedFirst_) {
        cached_ = trend_->cells(static_cast<std::size_t>(first), kBlock);
        cachedFirst_ = first;
    }
    return cached_[static_cast<std::size_t>(row - first) * trend_->columns() +
                   static_cast<std::size_t>(column)];
}

QString TrendModel::footerText(int footer, std::size_t column) const {
    const stats::TrendFooter& sums = trend_->footer();
    switch (footer) {
    case 0:
        return QString::number(sums.hits[column]);
    case 1:
        // One decimal while it fits the narrow column; whole draws from 10 up.
        return QString::number(sums.mean[column], 'f', sums.mean[column] < 9.95 ? 1 : 0);
    case 2:
        return QString::number(sums.longest[column]);
    default:
        return QString::number(sums.longestStreak[column]);
    }
}

QVariant TrendModel::data(const QModelIndex& index, int role) const {
    if (!trend_ || !index.isValid()) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    const bool footer = isFooter(row);
    if (role == Qt::TextAlignmentRole) {
        return Qt::AlignCenter;
    }
    if (footer) {
        // Ranges over 0...3, the index into kFooterNames and footerText's switch.
        const int which = row - static_cast<int>(trend_->rows());
        if (role == Qt::BackgroundRole) {
            return QBrush(QColor(235, 240, 250));
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        if (column == 0) {
            return QString::fromUtf8(kFooterNames[which]);
        }
        // Column 1 of a footer row stays empty; footer figures start at the first value column.
        if (column < kLeadColumns) {
            return {};
        }
        return footerText(which, static_cast<std::size_t>(column - kLeadColumns));
    }
    if (column == 0) {
        return role == Qt::DisplayRole ? text(issues_[static_cast<std::size_t>(row)]) : QVariant();
    }
    if (column == 1) {
        return role == Qt::DisplayRole
                   ? text(
                         numberText(trend_->number(static_cast<std::size_t>(row)), trend_->stars()))
                   : QVariant();
    }
    // 0 marks a hit; any other value is the omission count, shown in grey.
    const std::uint32_t omission = cell(row, column - kLeadColumns);
    const bool hit = omission == 0;
    switch (role) {
    case kHitRole:
        return hit;
    case Qt::DisplayRole: {
        if (!hit) {
            return QString::number(omission);
        }
        std::size_t group = 0;
        std::size_t value = 0;
        valueOf(column, group, value);
        return text(trend_->groups()[group].values[value]);
    }
    case Qt::BackgroundRole:
        return hit ? QBrush(QColor(200, 30, 30)) : QVariant();
    case Qt::ForegroundRole:
        return hit ? QBrush(Qt::white) : QBrush(QColor(150, 150, 150));
    default:
        return {};
    }
}

// Roles other than display, and an empty model, go to the base class; the vertical header shows
// nothing.
QVariant TrendModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !trend_) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Vertical) {
        return {};
    }
    if (section == 0) {
        return QString("期号");
    }
    if (section == 1) {
        return QString("号码");
    }
    std::size_t group = 0;
    std::size_t value = 0;
    if (!valueOf(section, group, value)) {
        return {};
    }
    const stats::TrendGroup& shown = trend_->groups()[group];
    // The group's name sits on the first line above its first value column only; the other columns
    // get an empty first line, so every value label stays on the second line.
    return value == 0 ? text(shown.name) + "\n" + text(shown.values[value])
                      : "\n" + text(shown.values[value]);
}

std::string TrendModel::csv() const {
    std::string out;
    if (!trend_) {
        return out;
    }
    out += "期号,号码";
    for (const stats::TrendGroup& group : trend_->groups()) {
        for (const std::string& value : group.values) {
            out += "," + group.name + ":" + value;
        }
    }
    out += "\n";
    const std::size_t columns = trend_->columns();
    // Reads through trend->cells directly and leaves the view's cache alone; the last block may
    // hold fewer than kBlock rows, so the row count comes from its size.
    for (std::size_t first = 0; first < trend_->rows(); first += kBlock) {
        const std::vector<std::uint32_t> block = trend_->cells(first, kBlock);
        // Avoids dividing by zero when the trend has no value columns.
        const std::size_t rows = block.size() / (columns == 0 ? 1 : columns);
        for (std::size_t row = 0; row < rows; ++row) {
            out += issues_[first + row] + "," +
                   numberText(trend_->number(first + row), trend_->stars());
            for (std::size_t column = 0; column < columns; ++column) {
                out += "," + std::to_string(block[row * columns + column]);
            }
            out += "\n";
        }
    }
    for (int footer = 0; footer < kFooterRows; ++footer) {
        // The footer name fills the 期号 field and the extra comma leaves 号码 empty, keeping footer
        // figures under their header columns.
        out += std::string(kFooterNames[footer]) + ",";
        for (std::size_t column = 0; column < columns; ++column) {
            out += "," + footerText(footer, column).toStdString();
        }
        out += "\n";
    }
    return out;
}

} // namespace zorvane::ui
