#include "ui/main/main_window.h"

#include "conditions/kind_table.h"
#include "engine/version.h"
#include "ui/main/main_menu.h"
#include "ui/main/placed_controls.h"
#include "ui/main/result_area.h"
#include "ui/message_box.h"
#include "ui/skin/skin_engine.h"
#include "ui/widgets/keyboard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>

namespace zorvane::ui {

namespace {

// The client area a 666 × 444 outer window leaves inside its frame and caption.
constexpr int kClientWidth = 660;
constexpr int kClientHeight = 448; // the 开奖核对 strip takes the last 32
const QColor kDisabledCaptionColour{128, 128, 128};

QFont programFont() {
    QFont font;
    font.setFamilies({"Microsoft YaHei", "SimSun", "Noto Sans CJK SC", "WenQuanYi Micro Hei"});
    font.setPixelSize(12);
    return font;
}

QSpinBox* toleranceBox(QWidget* parent, const char* name, QRect place) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setRange(0, 0);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

} // namespace

MainWindow::MainWindow(const QString& dialogFolder, bool flatDrawing, const ConditionReader& kinds,
                       std::unique_ptr<ExportDialog> exporter)
    : panel_(kindPanels()), kinds_(kinds),
      exporter_(exporter ? std::move(exporter) : std::make_unique<ExportDialog>(dialogFolder)),
      schemes_(
          this, kinds, [this] { return currentScheme(); },
          [this](const Scheme& scheme, ResultFate fate) { showScheme(scheme, fate); }) {
    setObjectName("主窗口");
    setFont(programFont());
    setWindowTitle(title());
    setFixedSize(kClientWidth, kClientHeight);
    move(50, 50);

    upper_ = placedPanel(this, "高级选择夹1", {-1, 0, 662, 315});
    // The panel covers the upper part; every other control there comes after it, above it.
    panelView_ = new SelectorPanelView(panel_, upper_);
    listView_ = new ConditionListView(upper_);
    buildTopStrip();
    buildCommandBar();
    resultArea_ = new ResultArea(this, commandBar_, *exporter_);
    resultArea_->lower();
    drawCheck_ = new DrawCheckBar(
        this, [this] { return currentScheme(); }, kinds_);
    drawCheck_->setGeometry(0, 416, kClientWidth, 32);
    buildMenus(); // after every control: the menu bar moves them below itself
    connectParts();
    buildTabChain();
    pressFocusedButtonOnEnter(this);

    panelView_->refresh();
    refreshList();
    schemes_.recordCurrent();
    if (flatDrawing) {
        useFlatDrawing(this);
    }
    panelView_->takeFocusAway();
}

QString MainWindow::title() {
    return QString("Qelvor系列-Zorvane v%1").arg(kVersion);
}

void MainWindow::buildTopStrip() {
    auto* separator = new QFrame(upper_);
    separator->setObjectName("外形框1");
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Plain);
    separator->setStyleSheet("color: rgb(160, 160, 160);");
    separator->setGeometry(301, 1, 1, 31);

    mergeButton_ = placedButton(upper_, "按钮1", "合并工具", {306, 2, 63, 27});
    unionBox_ = placedCheckBox(upper_, "选择框_并集算号", "并集出号", {481, 8, 68, 16});
    placedCaption(upper_, "标签_容错", "容错", {373, 8, 26, 16});
    toleranceLow_ = toleranceBox(upper_, "数字框_容错下限", {400, 6, 30, 20});
    placedCaption(upper_, "标签_容错至", "至", {433, 8, 13, 16});
    toleranceHigh_ = toleranceBox(upper_, "数字框_容错上限", {447, 6, 30, 20});
    toleranceLow_->setToolTip("容错下限：保留不符合的条件数不少于此数的号码");
    toleranceHigh_->setToolTip("容错上限：保留不符合的条件数不多于此数的号码；0 为不容错");
    toleranceLow_->setAccessibleName("容错下限");
    toleranceHigh_->setAccessibleName("容错上限（至）");
}

void MainWindow::buildCommandBar() {
    commandBar_ = placedPanel(upper_, "高级选择夹8", {302, 279, 358, 37});
    clearButton_ = placedButton(commandBar_, "按钮_清空条件表", "清空", {5, 4, 45, 28});
    retainButton_ = placedButton(commandBar_, "按钮_添加保留条件", "保留", {53, 4, 45, 28});
    excludeButton_ = placedButton(commandBar_, "按钮_添加排除条件", "排除", {101, 4, 45, 28});
    groupBox_ = placedCheckBox(commandBar_, "选择框_组选", "组选", {159, 9, 44, 20});
    complementBox_ = placedCheckBox(commandBar_, "选择框_反集", "反集", {212, 9, 44, 20});
}

void MainWindow::buildTabChain() {
    // Reading order: the top strip, the list, the kind column and the panel, the command bar,
    // the result area, the 开奖核对 strip.
    QList<QWidget*> chain = {mergeButton_, toleranceLow_,         toleranceHigh_,
                             unionBox_,    panelView_->starBox(), listView_->rows()};
    chain += panelView_->tabChain();
    chain += {clearButton_, retainButton_, excludeButton_, groupBox_, complementBox_};
    for (const char* name :
         {"超级编辑框1", "按钮_算号", "按钮_复制", "按钮_出图", "编辑框_开奖号码",
          "组合框_开奖位置", "按钮_开奖核对", "按钮_历史回测"}) {
        if (auto* control = findChild<QWidget*>(name)) {
            chain.append(control);
        }
    }
    setTabChain(chain);
}

void MainWindow::buildMenus() {
    menuBar_ = addMenuBar(this);
    addSchemeMenu(menuBar_, {[this] { schemes_.save(); }, [this] { schemes_.load(); },
                             [this](const QString& file) { schemes_.loadFile(file); },
                             [this] { return schemes_.recentSchemes(); }});
    addEditMenu(menuBar_, &schemes_.undoStack());
    placeMenuBarAbove(this, menuBar_, width(), height());
    setAcceptDrops(true);

    stateNote_ = new QLabel(this);
    stateNote_->setObjectName("标签_状态提示");
    stateNote_->setStyleSheet("QLabel { background: rgb(255, 236, 170); color: rgb(120, 40, 0); "
                              "padding-left: 4px; }");
    stateNote_->setGeometry(0, height(), kClientWidth, 22);
    stateNote_->hide();
}

void MainWindow::keepStateIn(const QString& file, StateAccess access) {
    readOnly_ = access == StateAccess::ReadOnly;
    if (readOnly_) {
        showStateNote("只读：另一个 Zorvane 窗口正在使用同一个数据文件夹，这个窗口的修改不会保存"
                      "（可用 方案 → 保存方案… 另存为方案文件）");
    }
    schemes_.keepStateIn(file, access);
}

void MainWindow::showStateNote(const QString& text) {
    const int clientBottom = stateNote_->y();
    stateNote_->setText(text);
    stateNote_->setToolTip(text);
    stateNote_->setVisible(!text.isEmpty());
    setFixedSize(kClientWidth, clientBottom + (text.isEmpty() ? 0 : stateNote_->height()));
}

void MainWindow::connectParts() {
    auto noteSettingChange = [this] { schemes_.noteChange(QString()); };
    connect(panelView_, &SelectorPanelView::starsChanged, this, &MainWindow::changeStars);
    connect(listView_, &ConditionListView::rowRemovalAsked, this, &MainWindow::removeRow);
    connect(listView_, &ConditionListView::retainToggled, this, &MainWindow::setRetain);
    connect(unionBox_, &QCheckBox::clicked, this, [this](bool checked) {
        conditions_.setUnionChecked(checked);
        refreshList();
        schemes_.noteChange(QString());
        panelView_->takeFocusAwayFrom(unionBox_);
    });
    // The low end of 容错 never passes the high end: moving one pushes the other.
    connect(toleranceLow_, &QSpinBox::valueChanged, this, [this, noteSettingChange](int low) {
        if (toleranceHigh_->value() < low) {
            toleranceHigh_->setValue(low);
        }
        noteSettingChange();
    });
    connect(toleranceHigh_, &QSpinBox::valueChanged, this, [this, noteSettingChange](int high) {
        if (toleranceLow_->value() > high) {
            toleranceLow_->setValue(high);
        }
        noteSettingChange();
    });
    connect(groupBox_, &QCheckBox::toggled, this, noteSettingChange);
    connect(complementBox_, &QCheckBox::toggled, this, noteSettingChange);
    connect(clearButton_, &QPushButton::clicked, this, &MainWindow::clearConditions);
    connect(retainButton_, &QPushButton::clicked, this, [this] { addCondition(true); });
    connect(excludeButton_, &QPushButton::clicked, this, [this] { addCondition(false); });
    connect(mergeButton_, &QPushButton::clicked, this, &MainWindow::openMergeTool);
    connect(resultArea_, &ResultArea::generateRequested, this, &MainWindow::generateNumbers);
    connect(drawCheck_, &DrawCheckBar::marksChanged, listView_, &ConditionListView::showDrawMarks);
    connect(drawCheck_, &DrawCheckBar::backtestRequested, this, &MainWindow::openBacktest);
    connect(&schemes_, &SchemeController::listChanged, this, [this] {
        if (!rowFailures_.empty()) {
            rowFailures_.clear(); // the tooltips belong to the run, not to the new list
            refreshList();
        }
    });
    connect(&schemes_, &SchemeController::stateSaveChanged, this, [this](const QString& why) {
        if (!readOnly_) {
            showStateNote(why.isEmpty() ? QString() : "当前条件未保存：" + why);
        }
    });
    // A draw's marks and a result belong to the scheme they were made from.
    connect(&schemes_, &SchemeController::schemeChanged, drawCheck_, &DrawCheckBar::reset);
    connect(&schemes_, &SchemeController::schemeChanged, resultArea_, &ResultArea::markOutdated);
}

void MainWindow::refreshList() {
    listView_->render(conditions_, rowFailures_);
    const bool unionEnabled = conditions_.unionEnabled();
    {
        const QSignalBlocker quiet(unionBox_);
        unionBox_->setEnabled(unionEnabled && !generation_.running());
        unionBox_->setChecked(conditions_.unionChecked());
    }
    const QColor colour = unionEnabled ? QColor(0, 0, 0) : kDisabledCaptionColour;
    unionBox_->setStyleSheet(QString("QCheckBox { color: %1; }").arg(colour.name()));
    refreshTolerance();
}

void MainWindow::refreshTolerance() {
    const QSignalBlocker quietLow(toleranceLow_);
    const QSignalBlocker quietHigh(toleranceHigh_);
    const int rows = conditions_.size();
    toleranceHigh_->setMaximum(rows);
    toleranceLow_->setMaximum(rows);
    if (toleranceLow_->value() > toleranceHigh_->value()) {
        toleranceLow_->setValue(toleranceHigh_->value());
    }
    const bool enabled = !conditions_.unionChecked() && !generation_.running();
    toleranceLow_->setEnabled(enabled);
    toleranceHigh_->setEnabled(enabled);
}

ToleranceRange MainWindow::tolerance() const {
    if (conditions_.unionChecked()) {
        return {}; // 并集出号 switches 容错 off
    }
    return {toleranceLow_->value(), toleranceHigh_->value()};
}

Scheme MainWindow::currentScheme() const {
    Scheme scheme;
    scheme.options.stars = panel_.stars;
    scheme.options.unionOfRetained = conditions_.unionChecked();
    scheme.options.complement = complementBox_->isChecked();
    scheme.options.groupSelection = groupBox_->isChecked();
    scheme.options.tolerance = tolerance();
    scheme.rows = conditions_.rows();
    return scheme;
}

void MainWindow::showScheme(const Scheme& scheme, ResultFate fate) {
    if (scheme.options.stars != panel_.stars && panel_.setStars(scheme.options.stars)) {
        panelView_->refresh();
    }
    conditions_.clear();
    for (const ConditionRecord& row : scheme.rows) {
        conditions_.append(row);
    }
    conditions_.setUnionChecked(scheme.options.unionOfRetained);
    rowFailures_.clear();
    refreshList();
    complementBox_->setChecked(scheme.options.complement);
    groupBox_->setChecked(scheme.options.groupSelection);
    toleranceHigh_->setValue(scheme.options.tolerance.high);
    toleranceLow_->setValue(scheme.options.tolerance.low);
    refreshTolerance();
    drawCheck_->reset(panel_.stars);
    if (fate == ResultFate::Cleared) {
        resultArea_->clear(); // a result of another scheme never stands under this one
    } else {
        resultArea_->markOutdated();
    }
    if (backtestWindow_ != nullptr) {
        backtestWindow_->markOutdated();
    }
}

void MainWindow::appendCondition(const ConditionRecord& record) {
    conditions_.append(record);
    refreshList();
    schemes_.noteChange("添加条件");
}

void MainWindow::addCondition(bool retain) {
    const BuildResult result = conditions_.add(retain, panel_);
    panelView_->refresh(); // a builder may reset labels
    if (!result.added()) {
        if (!result.warning.empty()) {
            showWarning(this, "提示", QString::fromStdString(result.warning));
        }
        return;
    }
    refreshList();
    schemes_.noteChange("添加条件");
}

void MainWindow::clearConditions() {
    conditions_.clear();
    refreshList();
    resultArea_->clear();
    schemes_.noteChange("清空条件");
}

void MainWindow::changeStars(int stars) {
    conditions_.clear();
    refreshList();
    resultArea_->clear();
    schemes_.noteChange("改为" + SelectorPanelView::starCaption(stars), ResultFate::Cleared);
}

void MainWindow::removeRow(int row) {
    conditions_.remove(row);
    refreshList();
    schemes_.noteChange("删除条件");
}

void MainWindow::setRetain(int row, bool retain) {
    conditions_.setRetain(row, retain);
    schemes_.noteChange("切换保留/排除");
}

void MainWindow::generateNumbers() {
    if (generation_.running()) {
        return;
    }
    if (conditions_.size() < 1) {
        resultArea_->clear(); // the count always matches the emptied box
        return;
    }
    const GenerationOptions options = currentScheme().options;
    // The run gets its own copy of the rows: nothing done in the window meanwhile reaches it.
    generation_.start([rows = conditions_.rows(), options, &kinds = kinds_]() mutable {
        // Only the result and the row tips' counts are shown: no set per row is kept, so a
        // scheme of many rows needs a few sets of memory.
        return generate(std::move(rows), options, kinds, RowSets::Counted);
    });
    setRunning(true);
}

void MainWindow::finishGeneration(Outcome<GenerationResult> outcome) {
    setRunning(false);
    if (!outcome.value) {
        resultArea_->showRunFailed();
        showWarning(this, "提示", "组号失败：" + outcome.failure);
    } else {
        resultArea_->showResult(outcome.value->numbers,
                                QString::fromStdString(outcome.value->countCaption));
        rowFailures_ = std::move(outcome.value->rowFailures);
        refreshList();
    }
    emit generationFinished();
}

void MainWindow::setRunning(bool running) {
    schemes_.setLoadingRefused(running);
    listView_->setRowsEnabled(!running);
    panelView_->setStarChoiceEnabled(!running);
    for (QPushButton* button : {clearButton_, retainButton_, excludeButton_}) {
        button->setEnabled(!running);
    }
    unionBox_->setEnabled(!running && conditions_.unionEnabled());
    refreshTolerance();
    if (running) {
        resultArea_->showRunStarted();
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

void MainWindow::openMergeTool() {
    if (mergeWindow_ == nullptr) {
        mergeWindow_ = new MergeWindow(this, *exporter_);
        mergeWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    mergeWindow_->show();
    mergeWindow_->raise();
    mergeWindow_->activateWindow();
}

void MainWindow::openBacktest() {
    if (backtestWindow_ == nullptr) {
        // Kept when closed, with its history and last backtest, as long as the program runs.
        backtestWindow_ = new BacktestWindow(
            this, [this] { return currentScheme(); }, kinds_);
        connect(&schemes_, &SchemeController::schemeChanged, backtestWindow_,
                &BacktestWindow::markOutdated);
    }
    backtestWindow_->show();
    backtestWindow_->raise();
    backtestWindow_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The child windows close with the main window, so that the program ends.
    if (mergeWindow_ != nullptr) {
        mergeWindow_->close();
    }
    if (backtestWindow_ != nullptr) {
        backtestWindow_->close();
        backtestWindow_->deleteLater(); // kept only while the program runs
    }
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.constFirst().isLocalFile() && !generation_.running()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    schemes_.loadFile(urls.constFirst().toLocalFile());
}

} // namespace zorvane::ui
