/*
 * Shows the book's draw history as a trend grid and two statistics tables, and turns selected
 * cells into a keep or drop condition row sent out through rowAsked. The window choice, star count
 * and positions feed recount, which picks draws, extracts numbers, computes figures_ and gives the
 * TrendModel a new Trend; showFigures and showCategory then rebuild both tables from figures_.
 * refresh reloads the book file first. When recount fails, figures_ stays empty and the grid and
 * tables are cleared, and pick then reports that there is no data. The export buttons write the
 * model's CSV or a PNG drawn from the model's cell data.
 */
#include "ui/stats/trend_window.h"

#include "backtest/draw_check.h"
#include "engine/number_list.h"
#include "stats/trend.h"
#include "ui/message_box.h"
#include "ui/stats/trend_model.h"
#include "ui/user_files.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

namespace zorvane::ui {
namespace {

// Converts by length, so the view needs no terminating null.
QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A new item on each call; QTableWidget::setItem takes ownership of it.
QTableWidgetItem* cellOf(const QString& shown) {
    auto* item = new QTableWidgetItem(shown);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QString fixed(double value, int places) {
    return QString::number(value, 'f', places);
}

// The largest grid a PNG is drawn of: the last rows of a longer window.
constexpr int kPngRows = 200;

// A run that reaches the window's start reads "≥N".
QString omission(std::size_t run, bool open) {
    return QString::fromStdString(stats::omissionText(run, open));
}

} // namespace

// Every widget is built before the book is loaded, because setStars at the end runs recount, which
// reads the boxes. A book that fails to load leaves book_ empty, so the first recount shows the
// import hint. A stars value outside 2...5 is clamped.
TrendWindow::TrendWindow(QWidget* parent, const QString& bookPath, int stars)
    : QWidget(parent, Qt::Window), file_(localFileName(bookPath)), stars_(stars) {
    setObjectName("走势窗口");
    setWindowTitle("走势与统计");
    resize(980, 680);

    windowBox_ = new QComboBox(this);
    windowBox_->setObjectName("组合框_走势期数");
    windowBox_->addItems({"近30期", "近50期", "近100期", "全部", "期号范围"});
    // Index 1 is 近50期; indexes 0...3 match kLast in recount, and 4 is the 期号 range.
    windowBox_->setCurrentIndex(1);
    fromEdit_ = new QLineEdit(this);
    fromEdit_->setObjectName("编辑框_起始期号");
    fromEdit_->setPlaceholderText("起始期号");
    toEdit_ = new QLineEdit(this);
    toEdit_->setObjectName("编辑框_结束期号");
    toEdit_->setPlaceholderText("结束期号");
    starsBox_ = new QComboBox(this);
    starsBox_->setObjectName("组合框_走势星数");
    // Row i of this box stands for i + 2 stars in the index-changed handler and in setStars.
    for (int count = kMinStars; count <= kMaxStars; ++count) {
        const std::string_view name = starCountName(count);
        starsBox_->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    positionsBox_ = new QComboBox(this);
    positionsBox_->setObjectName("组合框_走势位置");
    auto* refreshButton = new QPushButton("刷新", this);
    refreshButton->setObjectName("按钮_刷新走势");

    gridModel_ = new TrendModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName("表格_走势图");
    grid_->setModel(gridModel_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setDefaultSectionSize(28);

    digitTable_ = new QTableWidget(this);
    digitTable_->setObjectName("表格_定位统计");
    digitTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    digitTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    digitTable_->verticalHeader()->hide();

    categoryBox_ = new QComboBox(this);
    categoryBox_->setObjectName("组合框_统计分类");
    for (const stats::Category category : stats::kCategories) {
        categoryBox_->addItem(text(stats::categoryName(category)));
    }
    categoryTable_ = new QTableWidget(this);
    categoryTable_->setObjectName("表格_分类统计");
    categoryTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    categoryTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    categoryTable_->verticalHeader()->hide();
    auto* categoryPage = new QWidget(this);
    auto* categoryLayout = new QVBoxLayout(categoryPage);
    categoryLayout->setContentsMargins(0, 0, 0, 0);
    categoryLayout->addWidget(categoryBox_);
    categoryLayout->addWidget(categoryTable_, 1);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("标签页_走势");
    tabs_->addTab(grid_, "走势图");
    tabs_->addTab(digitTable_, "定位");
    tabs_->addTab(categoryPage, "分类");

    status_ = new QLabel(this);
    status_->setObjectName("标签_走势状态");
    status_->setWordWrap(true);
    notes_ = new QLabel(this);
    notes_->setObjectName("标签_走势说明");
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* keep = new QPushButton("选中的加入保留", this);
    keep->setObjectName("按钮_走势保留");
    auto* drop = new QPushButton("选中的加入排除", this);
    drop->setObjectName("按钮_走势排除");
    auto* png = new QPushButton("导出图片…", this);
    png->setObjectName("按钮_导出走势图片");
    auto* csv = new QPushButton("导出CSV…", this);
    csv->setObjectName("按钮_导出走势CSV");

    auto* choices = new QHBoxLayout;
    for (QWidget* each : std::initializer_list<QWidget*>{windowBox_, fromEdit_, toEdit_, starsBox_,
                                                         positionsBox_, refreshButton}) {
        choices->addWidget(each);
    }
    choices->addStretch();
    auto* actions = new QHBoxLayout;
    for (QPushButton* each : {keep, drop, png, csv}) {
        actions->addWidget(each);
    }
    actions->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(status_);
    layout->addWidget(tabs_, 1);
    layout->addWidget(notes_);
    layout->addLayout(actions);

    // Choosing 期号范围 enables the two edits but waits for Return in either of them before
    // recounting; every other choice recounts at once.
    connect(windowBox_, &QComboBox::currentIndexChanged, this, [this] {
        const bool range = windowBox_->currentIndex() == 4;
        fromEdit_->setEnabled(range);
        toEdit_->setEnabled(range);
        if (!range) {
            recount();
        }
    });
    connect(fromEdit_, &QLineEdit::returnPressed, this, &TrendWindow::recount);
    connect(toEdit_, &QLineEdit::returnPressed, this, &TrendWindow::recount);
    // Row index plus 2 is the star count, the same mapping as the clamp to 2...5 below.
    connect(starsBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setStars(index + 2); });
    connect(positionsBox_, &QComboBox::currentIndexChanged, this, &TrendWindow::recount);
    connect(refreshButton, &QPushButton::clicked, this, &TrendWindow::refresh);
    connect(categoryBox_, &QComboBox::currentIndexChanged, this, &TrendWindow::showCategory);
    connect(keep, &QPushButton::clicked, this, [this] { ask(true); });
    connect(drop, &QPushButton::clicked, this, [this] { ask(false); });
    connect(png, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getSaveFileName(this, "导出走势图", "走势图.png", "PNG 图片 (*.png)");
        if (!file.isEmpty()) {
            exportPng(file);
        }
    });
    connect(csv, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getSaveFileName(this, "导出走势图", "走势图.csv", "CSV 文件 (*.csv)");
        if (!file.isEmpty()) {
            exportCsv(file);
        }
    });

    fromEdit_->setEnabled(false);
    toEdit_->setEnabled(false);
    files::Result<draws::Book> book = file_.load();
    if (book.ok()) {
        book_ = std::move(book).value();
    }
    // Blocked so that setting the index does not run setStars a second time through the handler.
    const QSignalBlocker quiet(starsBox_);
    starsBox_->setCurrentIndex(std::clamp(stars, 2, 5) - 2);
    setStars(std::clamp(stars, 2, 5));
}

// Keeps the stars box in step, refills the positions box with only the words valid for that count,
// reselects the earlier word if it is still listed, then recounts once. Both boxes are blocked so
// that neither change starts a recount of its own.
void TrendWindow::setStars(int stars) {
    stars_ = stars;
    {
        const QSignalBlocker quiet(starsBox_);
        starsBox_->setCurrentIndex(stars - 2);
    }
    const QSignalBlocker quiet(positionsBox_);
    const QString was = positionsBox_->currentText();
    positionsBox_->clear();
    if (stars == 5) {
        positionsBox_->addItem("全");
    } else {
        // Five stars offer only 全; fewer stars list each of 前, 中 and 后 that positionsProblem
        // accepts for the count.
        for (const char* word : {"前", "中", "后"}) {
            const auto positions = positionsFromWord(word);
            if (positions && !positionsProblem(stars, *positions)) {
                positionsBox_->addItem(word);
            }
        }
    }
    // As 历史回测 does, the last digits unless the player chose others.
    const int again = positionsBox_->findText(was.isEmpty() ? QString("后") : was);
    // When the earlier word is no longer listed, the last entry in the box is taken.
    positionsBox_->setCurrentIndex(again >= 0 ? again : positionsBox_->count() - 1);
    recount();
}

// The draw digit where the chosen positions start; five stars, or a word positionsFromWord cannot
// read, start at digit 0.
int TrendWindow::firstDigit() const {
    const auto positions = positionsFromWord(positionsBox_->currentText().toStdString());
    return stars_ == 5 || !positions ? 0 : firstDrawDigit(stars_, *positions);
}

// A failed reload keeps the earlier book and figures on show and only puts the reason in the
// status line.
void TrendWindow::refresh() {
    files::Result<draws::Book> book = file_.load();
    if (!book.ok()) {
        status_->setText(text(book.reason()));
        return;
    }
    book_ = std::move(book).value();
    recount();
}

// figures_ is reset first, so every early return leaves no figures: empty tables, an empty grid
// and a status line saying why.
void TrendWindow::recount() {
    figures_.reset();
    stats::WindowChoice choice;
    // 0 stands for 全部; index 4 never reaches this table because it takes the range branch.
    static constexpr std::size_t kLast[] = {30, 50, 100, 0};
    if (windowBox_->currentIndex() == 4) {
        choice.from = fromEdit_->text().trimmed().toStdString();
        choice.to = toEdit_->text().trimmed().toStdString();
    } else {
        choice.last = kLast[windowBox_->currentIndex()];
    }
    if (book_.entries.empty()) {
        status_->setText("开奖数据为空：请先在 开奖数据 → 导入… 读入历史文件");
        gridModel_->setTrend(nullptr, {});
        showFigures();
        return;
    }
    auto window = stats::chooseWindow(book_.entries, choice);
    if (!window.ok()) {
        status_->setText(text(window.reason()));
        gridModel_->setTrend(nullptr, {});
        showFigures();
        return;
    }
    auto numbers = stats::windowNumbers(*window, stars_, firstDigit());
    if (!numbers.ok()) {
        status_->setText(text(numbers.reason()));
        gridModel_->setTrend(nullptr, {});
        showFigures();
        return;
    }
    figures_ = stats::computeFigures(*numbers, stars_);
    // The first and last issue numbers come from the draws chosen and are shown in the status
    // line.
    figures_->first = window->front().issue;
    figures_->last = window->back().issue;
    std::vector<std::string> issues;
    issues.reserve(window->size());
    for (const draws::DrawEntry& entry : *window) {
        issues.push_back(entry.issue);
    }
    // issues are in window order, one per row of the Trend.
    gridModel_->setTrend(std::make_shared<const stats::Trend>(*numbers, stars_), std::move(issues));
    // Lead columns are widened for issue numbers and numbers, and scrollToBottom brings the latest
    // draws into view.
    grid_->setColumnWidth(0, 96);
    grid_->setColumnWidth(1, 56);
    grid_->scrollToBottom();
    status_->setText(QString("共 %1 期（第 %2 期至第 %3 期），%4 %5")
                         .arg(figures_->draws)
                         .arg(text(figures_->first), text(figures_->last), starsBox_->currentText(),
                              positionsBox_->currentText()));
    showFigures();
}

void TrendWindow::showFigures() {
    digitTable_->clear();
    // clear() also drops the header labels, so they are set again on every call.
    digitTable_->setColumnCount(9);
    digitTable_->setHorizontalHeaderLabels({"位置", "数字", "出现次数", "当前遗漏", "最大遗漏",
                                            "平均遗漏", "理论次数", "偏差", "遗漏至今的机会"});
    if (!figures_) {
        digitTable_->setRowCount(0);
        categoryTable_->setRowCount(0);
        notes_->setText(text(stats::kHonestyLine));
        return;
    }
    // Sized for ten digit rows per position; pick turns row r back into position r / 10 + 1 and
    // digit r % 10, so row 23 is position 3, digit 3.
    digitTable_->setRowCount(static_cast<int>(figures_->positions.size()) * 10);
    int row = 0;
    for (std::size_t position = 0; position < figures_->positions.size(); ++position) {
        const stats::PositionFigures& shown = figures_->positions[position];
        for (const stats::DigitFigure& digit : shown.digits) {
            const QString cells[] = {text(stats::positionName(position)),
                                     QString::number(digit.digit),
                                     QString::number(digit.omissions.hits),
                                     omission(digit.omissions.current, digit.omissions.currentOpen),
                                     omission(digit.omissions.longest, digit.omissions.longestOpen),
                                     fixed(digit.mean, 2),
                                     fixed(digit.expected, 1),
                                     fixed(digit.deviation, 1),
                                     QString("%1%").arg(fixed(digit.chanceOfCurrent * 100, 1))};
            for (int column = 0; column < 9; ++column) {
                digitTable_->setItem(row, column, cellOf(cells[column]));
            }
            ++row;
        }
    }
    digitTable_->resizeColumnsToContents();
    notes_->setText(text(stats::figuresNotes(*figures_)) + "\n" + text(stats::kHonestyLine));
    // Called here so both tables come from the same figures_.
    showCategory();
}

void TrendWindow::showCategory() {
    categoryTable_->clear();
    categoryTable_->setColumnCount(6);
    categoryTable_->setHorizontalHeaderLabels(
        {categoryBox_->currentText(), "出现次数", "当前遗漏", "最大遗漏", "占比", "理论次数"});
    if (!figures_) {
        categoryTable_->setRowCount(0);
        return;
    }
    // Indexed by the box's row, which follows kCategories order.
    const auto& values =
        figures_->categories[static_cast<std::size_t>(categoryBox_->currentIndex())].values;
    categoryTable_->setRowCount(static_cast<int>(values.size()));
    for (int row = 0; row < static_cast<int>(values.size()); ++row) {
        const stats::ValueFigure& value = values[static_cast<std::size_t>(row)];
        const QString cells[] = {text(value.value),
                                 QString::number(value.omissions.hits),
                                 omission(value.omissions.current, value.omissions.currentOpen),
                                 omission(value.omissions.longest, value.omissions.longestOpen),
                                 QString("%1%").arg(fixed(value.share * 100, 3)),
                                 fixed(value.expected, 2)};
        for (int column = 0; column < 6; ++column) {
            categoryTable_->setItem(row, column, cellOf(cells[column]));
        }
    }
    categoryTable_->resizeColumnsToContents();
}

// Builds the condition row from the selection on the current tab: digit rows on 定位, values of the
// shown category on 分类, or grid cells on 走势图. Sets problem and returns nothing when there are no
// figures, nothing is selected, or grid cells span groups.
std::optional<editing::AddFigureRow> TrendWindow::pick(QString& problem) const {
    if (!figures_) {
        problem = "没有可用的开奖数据";
        return std::nullopt;
    }
    editing::AddFigureRow row;
    row.stars = stars_;
    std::set<std::pair<int, int>> digits; // position from 1, digit
    std::set<std::string> values;
    if (tabs_->currentIndex() == 1) {
        for (const QModelIndex& chosen : digitTable_->selectionModel()->selectedRows()) {
            digits.insert({chosen.row() / 10 + 1, chosen.row() % 10});
        }
    } else if (tabs_->currentIndex() == 2) {
        const auto index = static_cast<std::size_t>(categoryBox_->currentIndex());
        row.category = stats::kCategories[index];
        const auto& shown = figures_->categories[index].values;
        for (const QModelIndex& chosen : categoryTable_->selectionModel()->selectedRows()) {
            values.insert(shown[static_cast<std::size_t>(chosen.row())].value);
        }
    } else {
        // The first group seen fixes the group; cells in footer rows or lead columns are skipped.
        std::optional<std::size_t> group;
        for (const QModelIndex& cell : grid_->selectionModel()->selectedIndexes()) {
            std::size_t cellGroup = 0;
            std::size_t value = 0;
            if (gridModel_->isFooter(cell.row()) ||
                !gridModel_->valueOf(cell.column(), cellGroup, value)) {
                continue;
            }
            if (group && *group != cellGroup) {
                problem = "请只在一组列里选格子（某一位、和值、跨度或形态）";
                return std::nullopt;
            }
            group = cellGroup;
            const auto positions = static_cast<std::size_t>(stars_);
            // Groups before index stars_ are the digit positions; the ones after map to sum, span
            // and pattern in that order, and the min sends any later group to pattern. With 3
            // stars, group 3 is the sum and group 5 the pattern.
            if (cellGroup < positions) {
                digits.insert({static_cast<int>(cellGroup) + 1, static_cast<int>(value)});
            } else {
                static constexpr stats::Category kGroupsAfterDigits[] = {
                    stats::Category::Sum, stats::Category::Span, stats::Category::Pattern};
                row.category = kGroupsAfterDigits[std::min<std::size_t>(cellGroup - positions, 2)];
                // Values are kept as the group's text labels; the set drops repeats from picking
                // one value in several rows.
                values.insert(gridModel_->trend()->groups()[cellGroup].values[value]);
            }
        }
    }
    if (values.empty() && digits.empty()) {
        problem = "请先选中要加入条件的格子";
        return std::nullopt;
    }
    // Both sets keep entries sorted and unique, so each value and each position and digit appears
    // once, in order.
    row.values.assign(values.begin(), values.end());
    for (const auto& [position, digit] : digits) {
        row.digits.push_back({position, digit});
    }
    return row;
}

void TrendWindow::ask(bool retain) {
    QString problem;
    // retain is set after pick, so one selection serves both buttons.
    if (std::optional<editing::AddFigureRow> row = pick(problem)) {
        row->retain = retain;
        emit rowAsked(*row);
        return;
    }
    showWarning(this, "走势", problem);
}

bool TrendWindow::exportCsv(const QString& fileName) {
    QString reason;
    // The CSV covers every draw of the current window plus the footers, not only the rows on
    // screen.
    if (!writeUserFile(fileName, QByteArray::fromStdString(gridModel_->csv()), reason)) {
        showWarning(this, "导出走势图", QString("无法保存 %1：%2").arg(fileName, reason));
        return false;
    }
    return true;
}

bool TrendWindow::exportPng(const QString& fileName) {
    const stats::Trend* trend = gridModel_->trend();
    if (trend == nullptr) {
        showWarning(this, "导出走势图", "没有可导出的走势图");
        return false;
    }
    // The last rows of the window, then the footer, drawn cell by cell as the grid shows them.
    const int draws = static_cast<int>(trend->rows());
    // Only the last kPngRows draws are drawn: 250 draws give rows 50...249, plus four footer rows
    // and a header row, 205 rows of 20 pixels.
    const int first = std::max(0, draws - kPngRows);
    const int rows = draws - first + TrendModel::kFooterRows + 1;
    const int columns = gridModel_->columnCount();
    const int cellWidth = 28;
    const int leadWidth = 96;
    const int cellHeight = 20;
    // Both lead columns are 96 pixels wide in the picture; 30 value columns give 192 + 30 × 28 =
    // 1032 pixels.
    const int width = leadWidth * 2 + (columns - TrendModel::kLeadColumns) * cellWidth;
    QImage image(width, rows * cellHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font());
    auto columnLeft = [&](int column) {
        return column < TrendModel::kLeadColumns
                   ? column * leadWidth
                   : leadWidth * 2 + (column - TrendModel::kLeadColumns) * cellWidth;
    };
    auto columnWidth = [&](int column) {
        return column < TrendModel::kLeadColumns ? leadWidth : cellWidth;
    };
    for (int column = 0; column < columns; ++column) {
        const QRect place(columnLeft(column), 0, columnWidth(column), cellHeight);
        painter.fillRect(place, QColor(235, 240, 250));
        // simplified() joins a header's two lines, group name and value, into one line for the
        // single header row.
        painter.drawText(place, Qt::AlignCenter,
                         gridModel_->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                             .toString()
                             .simplified());
    }
    // Each model row is drawn one row below its place counting from first, under the header: top =
    // (row − first + 1) × 20.
    for (int row = first; row < draws + TrendModel::kFooterRows; ++row) {
        const int top = (row - first + 1) * cellHeight;
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = gridModel_->index(row, column);
            const QRect place(columnLeft(column), top, columnWidth(column), cellHeight);
            const QVariant background = index.data(Qt::BackgroundRole);
            // Cells without a background brush, such as misses and lead cells, keep the white
            // fill.
            if (background.canConvert<QBrush>()) {
                painter.fillRect(place, background.value<QBrush>());
            }
            const QVariant foreground = index.data(Qt::ForegroundRole);
            // Lead cells and footer rows give no foreground brush and are drawn in black.
            painter.setPen(foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color()
                                                           : QColor(Qt::black));
            painter.drawText(place, Qt::AlignCenter, index.data().toString());
            // The grey pen serves only the outline; the next cell sets its text pen again.
            painter.setPen(QColor(220, 220, 220));
            painter.drawRect(place.adjusted(0, 0, -1, -1));
        }
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The text shown when image.save fails; a failed write reports the reason from writeUserFile.
    QString reason = "无法生成图片";
    if (!image.save(&buffer, "PNG") || !writeUserFile(fileName, bytes, reason)) {
        showWarning(this, "导出走势图", QString("无法保存 %1：%2").arg(fileName, reason));
        return false;
    }
    return true;
}

} // namespace zorvane::ui
