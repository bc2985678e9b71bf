#pragma once
// The charts of 历史回测, one tab each: hits over the history against what the coverage alone
// would give, the hit rate over a rolling window against the chance line, each row's pass rate, and
// a statistic's distribution over the draws against all numbers of the star count (the statistic
// picked in a box above it); 保存图表 saves the chart in view as PNG.

#include "backtest/backtest.h"

#include <QWidget>

#include <vector>

class QChartView;
class QComboBox;
class QTabWidget;

namespace zorvane::ui {

class BacktestCharts : public QWidget {
    Q_OBJECT
public:
    explicit BacktestCharts(QWidget* parent = nullptr);

    // Draws every chart for `result`, a backtest at `stars` stars.
    void draw(const BacktestResult& result, int stars);
    // Saves chart `index` (0 hits, 1 pass rates, 2 statistic, 3 rolling hit rate) as PNG, adding
    // ".png" to a name without an extension; false when it cannot.
    bool save(int index, const QString& path);
    static QString withPngExtension(const QString& path);

signals:
    // 保存图表 could not write; the text says so.
    void saveFailed(const QString& message);

private:
    void drawHits(const BacktestResult& result);
    void drawPassRates(const BacktestResult& result);
    void drawRollingRate(const BacktestResult& result);
    void drawStatistic();
    void saveCurrent();

    QTabWidget* tabs_ = nullptr;
    QChartView* hitsChart_ = nullptr;
    QChartView* passChart_ = nullptr;
    QChartView* statisticChart_ = nullptr;
    QChartView* rollingChart_ = nullptr;
    QComboBox* statisticBox_ = nullptr;
    // The drawn numbers of the last backtest, for the statistic chosen later.
    std::vector<int> numbers_;
    int stars_ = 0;
};

} // namespace zorvane::ui
