#pragma once
// The 走势图 as a table: one row per draw (期号, 号码, then a cell per column of each group: 0 and
// the value where the draw hits it, else the omission up to that draw), then the footer rows
// 出现次数, 平均遗漏, 最大遗漏 and 最大连出. Cells are asked of the trend a block of rows at a
// time, so 50,000 draws scroll with only the rows on screen made.

#include "stats/trend.h"

#include <QAbstractTableModel>

#include <memory>
#include <string>
#include <vector>

namespace zorvane::ui {

class TrendModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Role of a cell's state: true on a hit.
    static constexpr int kHitRole = Qt::UserRole + 1;
    static constexpr int kFooterRows = 4;
    static constexpr int kLeadColumns = 2; // 期号, 号码

    void setTrend(std::shared_ptr<const stats::Trend> trend, std::vector<std::string> issues);
    const stats::Trend* trend() const { return trend_.get(); }
    // The group and value index of table column `column`; false for 期号 and 号码.
    bool valueOf(int column, std::size_t& group, std::size_t& value) const;
    bool isFooter(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The whole grid as CSV: a header line, the draws, the footer rows.
    std::string csv() const;

private:
    std::uint32_t cell(int row, int column) const;
    QString footerText(int footer, std::size_t column) const;

    static constexpr int kBlock = 256;
    std::shared_ptr<const stats::Trend> trend_;
    std::vector<std::string> issues_;
    std::vector<std::size_t> groupOfColumn_;
    mutable int cachedFirst_ = -1;
    mutable std::vector<std::uint32_t> cached_;
};

} // namespace zorvane::ui
