/*
 * Builds four chart views, each on its own tab, and redraws them from a backtest result: hits
 * against the coverage line, pass rate per row, a statistic's distribution, and the rolling hit
 * rate. draw() redraws three charts directly and keeps the drawn numbers and the star count, so
 * drawStatistic can redraw the fourth whenever the statistic box changes. Every redraw first
 * deletes the chart's old series and axes through clearChart, then fits new value axes with
 * niceStep and fitAxis. saveCurrent asks for a path and passes the current tab's index to save.
 * That works because the tab order matches the order of views in save.
 */
#include "ui/backtest/backtest_charts.h"

#include "backtest/draw_statistics.h"
#include "backtest/verdict.h"
#include "ui/widgets/file_folders.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace zorvane::ui {

namespace {

// The view takes ownership of the new chart. Antialiasing is on for smoother lines and bars, and
// the legend sits below the plot.
QChartView* chartView(const char* name) {
    auto* view = new QChartView(new QChart);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->chart()->legend()->setAlignment(Qt::AlignBottom);
    return view;
}

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` steps up to `top`.
double niceStep(double top, int ticks) {
    // The rough step splits top into ticks parts, and step is the power of ten at or below it.
    // With top 100 and 5 ticks, rough is 20 and step is 10. Times 1 gives 10, below 20; times 2
    // gives 20, which is accepted.
    const double rough = top / ticks;
    double step = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double times : {1.0, 2.0, 5.0, 10.0}) {
        // The tiny tolerance lets a rough value that lands exactly on 2 or 5 times the power take
        // that multiple despite rounding in the division.
        if (step * times >= rough * (1 - 1e-9)) {
            return step * times;
        }
    }
    return step * 10;
}

// The axis from 0 to a whole step at or past `top`, ticks at each step from 0. Counts get whole
// steps only, so no tick falls between two counts and reads as one of them.
void fitAxis(QValueAxis* axis, double top, bool counts) {
    // A floor on top keeps the step above zero for an empty or all-zero series: at least 1 for
    // counts, 0.1 for shares.
    top = std::max(top, counts ? 1.0 : 0.1);
    const double step = counts ? std::max(1.0, niceStep(top, 5)) : niceStep(top, 5);
    // The axis end rounds top up to a whole step. For a count top of 1234, rough is 246.8 and the
    // step is 500, so the range ends at ceil(2.468)·500 = 1500.
    axis->setRange(0, std::ceil(top / step - 1e-9) * step);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    // Decimals come from the step's size: 0.5 needs one and 0.02 needs two. The tolerance keeps a
    // step of 0.1 at one decimal rather than two.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    axis->setLabelFormat(decimals == 0 ? "%d" : QString("%.%1f").arg(decimals));
    axis->setTruncateLabels(false);
}

// The chart's old series are removed. Each axis is removed and then deleted here, because the
// chart stops owning an axis once it is removed.
void clearChart(QChart* chart, const QString& title) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    chart->setTitle(title);
}

} // namespace

BacktestCharts::BacktestCharts(QWidget* parent) : QWidget(parent) {
    hitsChart_ = chartView("图表_命中");
    passChart_ = chartView("图表_通过率");
    statisticChart_ = chartView("图表_统计分布");
    rollingChart_ = chartView("图表_滚动命中率");
    statisticBox_ = new QComboBox;
    statisticBox_->setObjectName("组合框_统计");
    // Each item carries its statistic as an int, which drawStatistic reads back with currentData.
    for (DrawStatistic s : allStatistics()) {
        statisticBox_->addItem(QString::fromStdString(statisticName(s)), static_cast<int>(s));
    }
    auto* statisticPage = new QWidget;
    auto* statisticLayout = new QVBoxLayout(statisticPage);
    statisticLayout->addWidget(statisticBox_, 0, Qt::AlignLeft);
    statisticLayout->addWidget(statisticChart_);
    tabs_ = new QTabWidget;
    tabs_->setObjectName("选项卡_图表");
    // The tabs must stay in the same order as the views array in save (hits, pass rates,
    // statistic, rolling), because saveCurrent passes the tab index straight to save.
    tabs_->addTab(hitsChart_, "命中走势");
    tabs_->addTab(passChart_, "条件通过率");
    tabs_->addTab(statisticPage, "统计分布");
    tabs_->addTab(rollingChart_, "命中率走势");
    auto* saveButton = new QPushButton("保存图表…");
    saveButton->setObjectName("按钮_保存图表");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_, 1);
    layout->addWidget(saveButton, 0, Qt::AlignRight);

    connect(saveButton, &QPushButton::clicked, this, &BacktestCharts::saveCurrent);
    // This fires before any backtest too; drawStatistic returns at once while stars_ is still 0.
    connect(statisticBox_, &QComboBox::currentIndexChanged, this, &BacktestCharts::drawStatistic);
}

void BacktestCharts::draw(const BacktestResult& result, int stars) {
    drawHits(result);
    drawPassRates(result);
    drawRollingRate(result);
    // numbers_ and stars_ are filled before drawStatistic, which reads both. They are kept so that
    // a later change of statistic can redraw without the result.
    numbers_.clear();
    numbers_.reserve(result.draws.size());
    for (const DrawOutcome& d : result.draws) {
        numbers_.push_back(d.number);
    }
    stars_ = stars;
    drawStatistic();
}

void BacktestCharts::drawHits(const BacktestResult& r) {
    QChart* hits = hitsChart_->chart();
    clearChart(hits, "累计命中期数与按覆盖率应中期数");
    auto* actual = new QLineSeries;
    actual->setName("累计命中");
    auto* chance = new QLineSeries;
    chance->setName("按覆盖率应中");
    // The coverage share is the expected hits per draw by chance alone; the chance line is this
    // rate times the number of draws.
    const double rate = static_cast<double>(r.coverage) / static_cast<double>(r.universe);
    std::size_t sum = 0;
    actual->append(0, 0);
    chance->append(0, 0);
    // Thins the lines: 5000 draws give a step of 2, so every second draw is plotted. Histories
    // under 2000 draws plot every draw, and no history plots more than about 4000 points.
    const std::size_t step = std::max<std::size_t>(1, r.draws.size() / 2000);
    for (std::size_t d = 0; d < r.draws.size(); ++d) {
        sum += r.draws[d].hit ? 1 : 0;
        // The last draw is always plotted, so both lines end at the full totals.
        if ((d + 1) % step == 0 || d + 1 == r.draws.size()) {
            actual->append(static_cast<double>(d + 1), static_cast<double>(sum));
            chance->append(static_cast<double>(d + 1), rate * static_cast<double>(d + 1));
        }
    }
    hits->addSeries(actual);
    hits->addSeries(chance);
    auto* drawAxis = new QValueAxis;
    drawAxis->setTitleText("期数");
    fitAxis(drawAxis, static_cast<double>(r.draws.size()), true);
    auto* hitAxis = new QValueAxis;
    // Both lines only rise, so each one's last value is its highest, and the axis fits the larger
    // of the two.
    fitAxis(hitAxis, std::max(static_cast<double>(sum), rate * static_cast<double>(r.draws.size())),
            true);
    hits->addAxis(drawAxis, Qt::AlignBottom);
    hits->addAxis(hitAxis, Qt::AlignLeft);
    for (QAbstractSeries* s : hits->series()) {
        s->attachAxis(drawAxis);
        s->attachAxis(hitAxis);
    }
}

void BacktestCharts::drawRollingRate(const BacktestResult& r) {
    QChart* chart = rollingChart_->chart();
    clearChart(chart, QString::fromStdString(rollingChartTitle(kRollingWindow)));
    const std::vector<RollingPoint> points = rollingHitRate(hitsOf(r), kRollingWindow, 2000);
    const SchemeVerdict verdict = judgeScheme(r);
    auto* rate = new QLineSeries;
    rate->setName(QString::fromStdString(rollingRateName(kRollingWindow)));
    auto* chance = new QLineSeries;
    chance->setName(QString::fromUtf8(kChanceRateName.data(), kChanceRateName.size()));
    // Starting top at the chance rate keeps the chance line inside the axis even when every
    // rolling rate is below it.
    double top = 100 * verdict.chance;
    for (const RollingPoint& p : points) {
        rate->append(static_cast<double>(p.draw), 100 * p.rate);
        top = std::max(top, 100 * p.rate);
    }
    // The chance line is a flat segment over the rolling points' span, and it is drawn only when
    // there are points.
    if (!points.empty()) {
        chance->append(static_cast<double>(points.front().draw), 100 * verdict.chance);
        chance->append(static_cast<double>(points.back().draw), 100 * verdict.chance);
    }
    chart->addSeries(rate);
    chart->addSeries(chance);
    auto* drawAxis = new QValueAxis;
    drawAxis->setTitleText("期数");
    fitAxis(drawAxis, static_cast<double>(r.draws.size()), true);
    auto* rateAxis = new QValueAxis;
    // The axis leaves 5% room above the highest rate but never goes beyond 100%.
    fitAxis(rateAxis, std::min(100.0, top * 1.05), false);
    chart->addAxis(drawAxis, Qt::AlignBottom);
    chart->addAxis(rateAxis, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(drawAxis);
        s->attachAxis(rateAxis);
    }
}

void BacktestCharts::drawPassRates(const BacktestResult& r) {
    QChart* pass = passChart_->chart();
    clearChart(pass, "各条件通过率（%）");
    auto* passSet = new QBarSet("通过率");
    QStringList rowNames;
    for (std::size_t row = 0; row < r.rowPasses.size(); ++row) {
        // Each row's share of the draws it passed, in percent.
        passSet->append(100.0 * static_cast<double>(r.rowPasses[row]) /
                        static_cast<double>(r.draws.size()));
        rowNames << QString("第%1行").arg(row + 1);
    }
    auto* passSeries = new QBarSeries;
    passSeries->append(passSet);
    // Each rate in dark text above its bar, where a label wider than the bar is still whole;
    // upright when the bars are many and narrow.
    passSeries->setLabelsVisible(true);
    passSeries->setLabelsFormat("@value%");
    passSeries->setLabelsPrecision(4);
    passSeries->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    passSet->setLabelColor(QColor(20, 20, 20));
    // With more than 8 bars, the value labels turn upright to fit the narrow bars.
    if (r.rowPasses.size() > 8) {
        passSeries->setLabelsAngle(-90);
    }
    pass->addSeries(passSeries);
    auto* rowAxis = new QBarCategoryAxis;
    rowAxis->append(rowNames);
    if (rowNames.size() > 12) {
        rowAxis->setLabelsAngle(-90);
        rowAxis->setTruncateLabels(false);
    }
    auto* rateAxis = new QValueAxis;
    // fitAxis with 100 sets ticks every 20. The range set just below raises the top without
    // changing those ticks, and 130 gives upright labels more room.
    fitAxis(rateAxis, 100, true);
    // Room above a full bar for its label.
    rateAxis->setRange(0, r.rowPasses.size() > 8 ? 130 : 112);
    pass->addAxis(rowAxis, Qt::AlignBottom);
    pass->addAxis(rateAxis, Qt::AlignLeft);
    passSeries->attachAxis(rowAxis);
    passSeries->attachAxis(rateAxis);
    pass->legend()->hide();
}

void BacktestCharts::drawStatistic() {
    if (stars_ == 0) {
        return; // no backtest yet
    }
    // Turns the box item's data back into the statistic it was added with.
    const auto statistic = static_cast<DrawStatistic>(statisticBox_->currentData().toInt());
    const std::vector<StatisticBin> bins = statisticDistribution(statistic, stars_, numbers_);
    const auto name = QString::fromStdString(statisticName(statistic));
    QChart* chart = statisticChart_->chart();
    clearChart(chart, QString("%1分布：历史与全部号码（%）").arg(name));
    auto* history = new QBarSet("历史开奖");
    auto* all = new QBarSet(QString("全部%1星号码").arg(stars_));
    QStringList labels;
    // The total over the all-number bins is the whole universe, so each all-number share is a
    // percent of every number of the star count.
    std::size_t universe = 0;
    for (const StatisticBin& b : bins) {
        universe += b.all;
    }
    double top = 0;
    for (const StatisticBin& b : bins) {
        const double h =
            100.0 * static_cast<double>(b.history) / static_cast<double>(numbers_.size());
        const double a = 100.0 * static_cast<double>(b.all) / static_cast<double>(universe);
        history->append(h);
        all->append(a);
        top = std::max({top, h, a});
        labels << QString::fromStdString(b.label);
    }
    auto* series = new QBarSeries;
    series->append(history);
    series->append(all);
    chart->addSeries(series);
    // Bins that are the values 0, 1, 2 ... (sums run to 46 of them, spans) go on a value axis with
    // ticks a whole step apart; a label under each of 46 bars would have to be cut.
    bool valued = labels.size() > 12;
    // Bins count as values only when there are more than 12 and their labels read exactly "0",
    // "1", "2" and so on in order. For example, 46 sum bins are labelled 0 to 45.
    for (qsizetype i = 0; valued && i < labels.size(); ++i) {
        valued = labels[i] == QString::number(i);
    }
    QAbstractAxis* binAxis = nullptr;
    if (valued) {
        auto* axis = new QValueAxis;
        // For 46 bins, niceStep(46, 8) gives a rough step of 5.75, which becomes 10. The range
        // from -0.5 to 45.5 centres bar i on the value i.
        const double step = std::max(1.0, niceStep(static_cast<double>(labels.size()), 8));
        axis->setRange(-0.5, static_cast<double>(labels.size()) - 0.5);
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        axis->setTickInterval(step);
        axis->setLabelFormat("%d");
        axis->setGridLineVisible(false);
        axis->setTitleText(name);
        binAxis = axis;
    } else {
        auto* axis = new QBarCategoryAxis;
        axis->append(labels);
        binAxis = axis;
    }
    auto* shareAxis = new QValueAxis;
    fitAxis(shareAxis, top * 1.05, false); // the tallest bar stays clear of the frame
    chart->addAxis(binAxis, Qt::AlignBottom);
    chart->addAxis(shareAxis, Qt::AlignLeft);
    series->attachAxis(binAxis);
    series->attachAxis(shareAxis);
}

QString BacktestCharts::withPngExtension(const QString& path) {
    // "chart" becomes "chart.png", while "chart.jpg" and "chart." are kept as typed.
    return QFileInfo(path).suffix().isEmpty() && !path.endsWith('.') ? path + ".png" : path;
}

bool BacktestCharts::save(int index, const QString& chosenPath) {
    const QString path = withPngExtension(chosenPath);
    QChartView* views[] = {hitsChart_, passChart_, statisticChart_, rollingChart_};
    if (index < 0 || index > 3) {
        return false;
    }
    QChartView* view = views[index];
    // A view narrower than 200 pixels is resized to 640 by 420 first, so the image is not a
    // sliver.
    if (view->size().width() < 200) {
        view->resize(640, 420);
    }
    // grab renders the view as it stands. save returns false when the file cannot be written as
    // PNG.
    return view->grab().save(path, "PNG");
}

void BacktestCharts::saveCurrent() {
    const QString path = QFileDialog::getSaveFileName(
        this, "保存图表", QDir(folderFor(FileKind::Chart)).filePath("图表.png"),
        "PNG 图片 (*.png)");
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    // The folder is remembered even if the save then fails.
    rememberFolderOf(FileKind::Chart, path);
    if (!save(tabs_->currentIndex(), path)) {
        emit saveFailed(QString("无法保存图表：%1").arg(withPngExtension(path)));
    }
}

} // namespace zorvane::ui
