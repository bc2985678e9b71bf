#include "ui/backtest/backtest_window.h"

#include <QAbstractTableModel>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace zorvane::ui {

// The draws of the last backtest: line, label, draw, the number it stands for, the hit mark.
class BacktestTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void show(std::vector<HistoryDraw> draws, std::vector<DrawOutcome> outcomes, int stars) {
        beginResetModel();
        draws_ = std::move(draws);
        outcomes_ = std::move(outcomes);
        stars_ = stars;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(draws_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 5;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ForegroundRole)) {
            return {};
        }
        const auto r = static_cast<std::size_t>(index.row());
        const bool hit = outcomes_[r].hit;
        if (role == Qt::ForegroundRole) {
            return index.column() == 4 ? QVariant(QColor(hit ? 0x007000 : 0xb00000)) : QVariant();
        }
        switch (index.column()) {
        case 0:
            return QString::number(draws_[r].line);
        case 1:
            return QString::fromStdString(draws_[r].label);
        case 2:
            return QString::fromStdString(draws_[r].digits);
        case 3:
            return QString::number(outcomes_[r].number).rightJustified(stars_, '0');
        default:
            return hit ? QString("✓ 命中") : QString("✗ 未中");
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
            return {};
        }
        static const char* kHeaders[] = {"行", "期号", "开奖号码", "号码", "结果"};
        return QString(kHeaders[section]);
    }

private:
    std::vector<HistoryDraw> draws_;
    std::vector<DrawOutcome> outcomes_;
    int stars_ = 2;
};

namespace {

QChartView* chartView(const char* name) {
    auto* view = new QChartView(new QChart);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->chart()->legend()->setAlignment(Qt::AlignBottom);
    return view;
}

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` steps up to `top`.
double niceStep(double top, int ticks) {
    const double rough = top / ticks;
    double step = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double times : {1.0, 2.0, 5.0, 10.0}) {
        if (step * times >= rough * (1 - 1e-9)) {
            return step * times;
        }
    }
    return step * 10;
}

// The axis from 0 to a whole step at or past `top`, ticks at each step from 0. Counts get whole
// steps only, so no tick falls between two counts and reads as one of them.
void fitAxis(QValueAxis* axis, double top, bool counts) {
    top = std::max(top, counts ? 1.0 : 0.1);
    const double step = counts ? std::max(1.0, niceStep(top, 5)) : niceStep(top, 5);
    axis->setRange(0, std::ceil(top / step - 1e-9) * step);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    axis->setLabelFormat(decimals == 0 ? "%d" : QString("%.%1f").arg(decimals));
    axis->setTruncateLabels(false);
}

void clearChart(QChart* chart, const QString& title) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    chart->setTitle(title);
}

} // namespace

BacktestWindow::BacktestWindow(QWidget* parent, SchemeSource scheme, const ConditionReader& kinds)
    : QWidget(parent, Qt::Window), scheme_(std::move(scheme)), kinds_(kinds) {
    setObjectName("历史回测窗口");
    setWindowTitle("历史回测");
    resize(900, 640);

    pasteBox_ = new QPlainTextEdit;
    pasteBox_->setObjectName("编辑框_历史");
    pasteBox_->setPlaceholderText("粘贴开奖历史，每行一期，例如：2026001 12345");
    loadButton_ = new QPushButton("载入文件…");
    loadButton_->setObjectName("按钮_载入历史");
    readButton_ = new QPushButton("读入粘贴");
    readButton_->setObjectName("按钮_读入历史");
    positionsBox_ = new QComboBox;
    positionsBox_->setObjectName("组合框_回测位置");
    positionsBox_->addItems({"前", "中", "后"});
    positionsBox_->setCurrentIndex(2);
    positionsBox_->setToolTip("五位开奖号码对应少于五星时取前、中（仅三星）或后几位");
    runButton_ = new QPushButton("回测");
    runButton_->setObjectName("按钮_回测");
    progress_ = new QProgressBar;
    progress_->setObjectName("进度条_读入");
    progress_->setRange(0, 100);
    progress_->setValue(0);
    readCaption_ = new QLabel("尚未读入开奖历史");
    readCaption_->setObjectName("标签_读入结果");
    badLines_ = new QPlainTextEdit;
    badLines_->setObjectName("编辑框_错误行");
    badLines_->setReadOnly(true);
    badLines_->setMaximumHeight(70);
    badLines_->hide();
    summary_ = new QLabel;
    summary_->setObjectName("标签_回测摘要");
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    model_ = new BacktestTableModel(this);
    table_ = new QTableView;
    table_->setObjectName("表格_开奖");
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);

    hitsChart_ = chartView("图表_命中");
    passChart_ = chartView("图表_通过率");
    statisticChart_ = chartView("图表_统计分布");
    statisticBox_ = new QComboBox;
    statisticBox_->setObjectName("组合框_统计");
    for (DrawStatistic s : allStatistics()) {
        statisticBox_->addItem(QString::fromStdString(statisticName(s)), static_cast<int>(s));
    }
    auto* statisticPage = new QWidget;
    auto* statisticLayout = new QVBoxLayout(statisticPage);
    statisticLayout->addWidget(statisticBox_, 0, Qt::AlignLeft);
    statisticLayout->addWidget(statisticChart_);
    charts_ = new QTabWidget;
    charts_->setObjectName("选项卡_图表");
    charts_->addTab(hitsChart_, "命中走势");
    charts_->addTab(passChart_, "条件通过率");
    charts_->addTab(statisticPage, "统计分布");
    auto* saveButton = new QPushButton("保存图表…");
    saveButton->setObjectName("按钮_保存图表");

    auto* commands = new QHBoxLayout;
    commands->addWidget(loadButton_);
    commands->addWidget(readButton_);
    commands->addWidget(new QLabel("位置"));
    commands->addWidget(positionsBox_);
    commands->addWidget(runButton_);
    commands->addWidget(progress_, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(pasteBox_, 1);
    left->addLayout(commands);
    left->addWidget(readCaption_);
    left->addWidget(badLines_);
    left->addWidget(summary_);
    left->addWidget(table_, 2);
    auto* right = new QVBoxLayout;
    right->addWidget(charts_, 1);
    right->addWidget(saveButton, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    connect(loadButton_, &QPushButton::clicked, this, &BacktestWindow::chooseFile);
    connect(readButton_, &QPushButton::clicked, this, &BacktestWindow::readPasted);
    connect(runButton_, &QPushButton::clicked, this, &BacktestWindow::runBacktest);
    connect(saveButton, &QPushButton::clicked, this, &BacktestWindow::saveCurrentChart);
    connect(statisticBox_, &QComboBox::currentIndexChanged, this,
            &BacktestWindow::drawStatisticChart);
    connect(&reading_, &QFutureWatcher<ReadOutcome>::finished, this,
            &BacktestWindow::finishReading);
    connect(&reading_, &QFutureWatcher<ReadOutcome>::progressValueChanged, progress_,
            &QProgressBar::setValue);
    connect(&running_, &QFutureWatcher<RunOutcome>::finished, this,
            &BacktestWindow::finishBacktest);
}

BacktestWindow::~BacktestWindow() {
    reading_.waitForFinished();
    running_.waitForFinished();
}

bool BacktestWindow::busy() const {
    return reading_.isRunning() || running_.isRunning();
}

void BacktestWindow::setBusy(bool isBusy) {
    loadButton_->setEnabled(!isBusy);
    readButton_->setEnabled(!isBusy);
    runButton_->setEnabled(!isBusy);
}

void BacktestWindow::chooseFile() {
    const QString path = QFileDialog::getOpenFileName(this, "载入开奖历史", QString(),
                                                      "文本文件 (*.txt *.csv);;所有文件 (*)");
    if (!path.isEmpty()) {
        loadFile(path);
    }
}

void BacktestWindow::loadFile(const QString& path) {
    if (busy()) {
        return;
    }
    const QFileInfo info(path);
    if (info.size() > kMaxHistoryBytes) {
        readCaption_->setText(
            QString::fromStdString(historyTooLarge(info.fileName().toStdString(), info.size())));
        return;
    }
    const int stars = scheme_().options.stars;
    startReading([path, stars](QPromise<ReadOutcome>& promise) -> ReadOutcome {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return {std::nullopt, {}, QString("无法读取文件：%1").arg(path)};
        }
        if (file.size() > kMaxHistoryBytes) {
            // It grew after the first look.
            return {std::nullopt,
                    {},
                    QString::fromStdString(
                        historyTooLarge(QFileInfo(path).fileName().toStdString(), file.size()))};
        }
        const QByteArray bytes = file.readAll();
        return readText(
            promise, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), stars);
    });
}

void BacktestWindow::readPasted() {
    if (busy()) {
        return;
    }
    const int stars = scheme_().options.stars;
    startReading([text = pasteBox_->toPlainText().toStdString(),
                  stars](QPromise<ReadOutcome>& promise) mutable -> ReadOutcome {
        return readText(promise, std::move(text), stars);
    });
}

BacktestWindow::ReadOutcome BacktestWindow::readText(QPromise<ReadOutcome>& promise,
                                                     std::string text, int stars) {
    History history = readHistory(text, stars, [&promise, &text](std::size_t done) {
        promise.setProgressValue(text.empty() ? 100
                                              : static_cast<int>(100.0 * static_cast<double>(done) /
                                                                 static_cast<double>(text.size())));
    });
    return {std::move(history), std::move(text), {}};
}

void BacktestWindow::startReading(std::function<ReadOutcome(QPromise<ReadOutcome>&)> job) {
    historyStars_ = scheme_().options.stars;
    progress_->setValue(0);
    readCaption_->setText("读入中…");
    setBusy(true);
    reading_.setFuture(QtConcurrent::run([job = std::move(job)](QPromise<ReadOutcome>& promise) {
        promise.setProgressRange(0, 100);
        promise.addResult(job(promise));
    }));
}

void BacktestWindow::finishReading() {
    setBusy(false);
    progress_->setValue(100);
    const ReadOutcome outcome = reading_.result();
    if (!outcome.history) {
        readCaption_->setText(outcome.failure);
        return;
    }
    history_ = outcome.history;
    historyText_ = outcome.text;
    QString caption =
        QString("读入 %1 期，跳过 %2 行").arg(history_->draws.size()).arg(history_->skippedLines);
    if (!history_->bad.empty()) {
        caption += QString("，%1 行无法读入（见下，须改正后才能回测）").arg(history_->bad.size());
        badLines_->setPlainText(QString::fromStdString(describeBadLines(*history_, 200)));
        badLines_->show();
    } else {
        badLines_->clear();
        badLines_->hide();
    }
    readCaption_->setText(caption);
    emit historyRead();
}

void BacktestWindow::runBacktest() {
    if (busy()) {
        return;
    }
    if (!history_) {
        summary_->setText("请先载入或粘贴开奖历史");
        return;
    }
    const SchemeRequest request = scheme_();
    const DrawPositions positions =
        positionsFromWord(positionsBox_->currentText().toStdString()).value_or(DrawPositions::Back);
    // A history read for another star count is read again: which field is the draw depends on it.
    std::optional<std::string> reread;
    if (historyStars_ != request.options.stars) {
        reread = historyText_;
    }
    std::optional<History> history = history_;
    setBusy(true);
    summary_->setText("回测中…");
    running_.setFuture(QtConcurrent::run(
        [request, positions, reread, history, &kinds = kinds_]() mutable -> RunOutcome {
            RunOutcome outcome;
            outcome.stars = request.options.stars;
            outcome.rows = request.rows.size();
            if (reread) {
                history = readHistory(*reread, request.options.stars);
            }
            if (!history->bad.empty()) {
                outcome.failure = QString("开奖历史有 %1 行无法读入：\n%2")
                                      .arg(history->bad.size())
                                      .arg(QString::fromStdString(describeBadLines(*history, 5)));
                return outcome;
            }
            if (history->draws.empty()) {
                outcome.failure = "开奖历史中没有开奖号码";
                return outcome;
            }
            try {
                outcome.result = zorvane::runBacktest(request.rows, request.options, kinds,
                                                      history->draws, positions);
                outcome.draws = std::move(history->draws);
            } catch (const std::exception& e) {
                outcome.failure = QString::fromStdString(e.what());
            }
            return outcome;
        }));
}

void BacktestWindow::finishBacktest() {
    setBusy(false);
    RunOutcome outcome = running_.result();
    if (!outcome.result) {
        summary_->setText(outcome.failure);
        emit backtestFinished();
        return;
    }
    const BacktestResult& r = *outcome.result;
    summary_->setText(QString::fromStdString(r.summary()));
    model_->show(outcome.draws, r.draws, outcome.stars);
    // Widths from the rows in view and a bounded sample of the rest, so a long history costs no
    // more.
    table_->resizeColumnsToContents();
    if (!outcome.draws.empty()) { // the sample may stop short of the last, widest line number
        const int lineWidth =
            table_->fontMetrics().horizontalAdvance(QString::number(outcome.draws.back().line)) +
            2 * table_->style()->pixelMetric(QStyle::PM_HeaderMargin);
        table_->setColumnWidth(0, std::max(table_->columnWidth(0), lineWidth));
    }

    // Hits over the history against what the coverage alone would give.
    QChart* hits = hitsChart_->chart();
    clearChart(hits, "累计命中期数与按覆盖率应中期数");
    auto* actual = new QLineSeries;
    actual->setName("累计命中");
    auto* chance = new QLineSeries;
    chance->setName("按覆盖率应中");
    const double rate = static_cast<double>(r.coverage) / static_cast<double>(r.universe);
    std::size_t sum = 0;
    actual->append(0, 0);
    chance->append(0, 0);
    const std::size_t step = std::max<std::size_t>(1, r.draws.size() / 2000);
    for (std::size_t d = 0; d < r.draws.size(); ++d) {
        sum += r.draws[d].hit ? 1 : 0;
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
    fitAxis(hitAxis, std::max(static_cast<double>(sum), rate * static_cast<double>(r.draws.size())),
            true);
    hits->addAxis(drawAxis, Qt::AlignBottom);
    hits->addAxis(hitAxis, Qt::AlignLeft);
    for (QAbstractSeries* s : hits->series()) {
        s->attachAxis(drawAxis);
        s->attachAxis(hitAxis);
    }

    // Each row's pass rate.
    QChart* pass = passChart_->chart();
    clearChart(pass, "各条件通过率（%）");
    auto* passSet = new QBarSet("通过率");
    QStringList rowNames;
    for (std::size_t row = 0; row < r.rowPasses.size(); ++row) {
        passSet->append(100.0 * static_cast<double>(r.rowPasses[row]) /
                        static_cast<double>(r.draws.size()));
        rowNames << QString("第%1行").arg(row + 1);
    }
    auto* passSeries = new QBarSeries;
    passSeries->append(passSet);
    passSeries->setLabelsVisible(true);
    passSeries->setLabelsFormat("@value%");
    passSeries->setLabelsPrecision(4);
    pass->addSeries(passSeries);
    auto* rowAxis = new QBarCategoryAxis;
    rowAxis->append(rowNames);
    if (rowNames.size() > 12) {
        rowAxis->setLabelsAngle(-90);
        rowAxis->setTruncateLabels(false);
    }
    auto* rateAxis = new QValueAxis;
    fitAxis(rateAxis, 100, true);
    pass->addAxis(rowAxis, Qt::AlignBottom);
    pass->addAxis(rateAxis, Qt::AlignLeft);
    passSeries->attachAxis(rowAxis);
    passSeries->attachAxis(rateAxis);
    pass->legend()->hide();

    last_ = std::move(outcome);
    drawStatisticChart();
    emit backtestFinished();
}

void BacktestWindow::drawStatisticChart() {
    if (!last_ || !last_->result) {
        return;
    }
    const auto statistic = static_cast<DrawStatistic>(statisticBox_->currentData().toInt());
    std::vector<int> numbers;
    numbers.reserve(last_->result->draws.size());
    for (const DrawOutcome& d : last_->result->draws) {
        numbers.push_back(d.number);
    }
    const std::vector<StatisticBin> bins = statisticDistribution(statistic, last_->stars, numbers);
    const auto name = QString::fromStdString(statisticName(statistic));
    QChart* chart = statisticChart_->chart();
    clearChart(chart, QString("%1分布：历史与全部号码（%）").arg(name));
    auto* history = new QBarSet("历史开奖");
    auto* all = new QBarSet(QString("全部%1星号码").arg(last_->stars));
    QStringList labels;
    std::size_t universe = 0;
    for (const StatisticBin& b : bins) {
        universe += b.all;
    }
    double top = 0;
    for (const StatisticBin& b : bins) {
        const double h =
            100.0 * static_cast<double>(b.history) / static_cast<double>(numbers.size());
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
    for (qsizetype i = 0; valued && i < labels.size(); ++i) {
        valued = labels[i] == QString::number(i);
    }
    QAbstractAxis* binAxis = nullptr;
    if (valued) {
        auto* axis = new QValueAxis;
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

bool BacktestWindow::saveChart(int index, const QString& path) {
    QChartView* views[] = {hitsChart_, passChart_, statisticChart_};
    if (index < 0 || index > 2) {
        return false;
    }
    QChartView* view = views[index];
    if (view->size().width() < 200) {
        view->resize(640, 420);
    }
    return view->grab().save(path, "PNG");
}

void BacktestWindow::saveCurrentChart() {
    const QString path =
        QFileDialog::getSaveFileName(this, "保存图表", "图表.png", "PNG 图片 (*.png)");
    if (path.isEmpty()) {
        return;
    }
    if (!saveChart(charts_->currentIndex(), path)) {
        summary_->setText(QString("无法保存图表：%1").arg(path));
    }
}

} // namespace zorvane::ui
