#include "ui/main/main_window.h"

#include "app/version.h"
#include "conditions/kind_table.h"
#include "ui/main/export_dialog.h"
#include "ui/main/picture_button.h"
#include "ui/main/result_box.h"
#include "ui/main/selector_label_view.h"
#include "ui/merge/merge_window.h"
#include "ui/message_box.h"
#include "ui/skin/skin_engine.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>

namespace zorvane::ui {

namespace {

// The client area a 666 × 444 outer window leaves inside its frame and caption.
constexpr int kClientWidth = 660;
constexpr int kClientHeight = 448; // the 开奖核对 strip takes the last 32
constexpr int kAreaLeft = 301;
constexpr int kAreaWidth = 359;
constexpr int kListRowHeight = 19;
// The list stops where the kind column begins, so that its scroll bar stays in sight.
constexpr int kListWidth = 221;

const char* const kStarItems[] = {"二星", "三星", "四星", "五星"};

QWidget* panelWidget(QWidget* parent, const char* name, QRect place) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(place);
    return panel;
}

QLabel* caption(QWidget* parent, const char* name, const char* text, QRect place,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(align);
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, QRect place) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* text, QRect place) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QString numbered(const char* group, int tag) {
    return QString("%1%2").arg(group).arg(tag);
}

// The mark in front of a row of 条件列表: 保 on green for a retained condition, 排 on red for an
// excluded one. The same picture is used for the selected row, so the mark survives selection.
constexpr int kDrawMarkWidth = 18; // the ✓/✗ column while a draw check is shown

QIcon rowMark(bool retain) {
    static const std::array<QIcon, 2> marks = [] {
        std::array<QIcon, 2> icons;
        for (bool keep : {false, true}) {
            QPixmap picture(14, 14);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(keep ? QColor(30, 150, 60) : QColor(205, 45, 45));
            painter.drawRoundedRect(QRectF(0, 0, 14, 14), 3, 3);
            QFont font;
            font.setFamilies({"Noto Sans CJK SC", "Microsoft YaHei", "WenQuanYi Micro Hei"});
            font.setPixelSize(11);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(QRectF(0, 0, 14, 14), Qt::AlignCenter, keep ? "保" : "排");
            painter.end();
            QIcon& icon = icons[keep ? 1 : 0];
            icon.addPixmap(picture, QIcon::Normal);
            icon.addPixmap(picture, QIcon::Selected);
        }
        return icons;
    }();
    return marks[retain ? 1 : 0];
}

QFont programFont() {
    QFont font;
    font.setFamilies({"Microsoft YaHei", "SimSun", "Noto Sans CJK SC", "WenQuanYi Micro Hei"});
    font.setPixelSize(12);
    return font;
}

} // namespace

MainWindow::MainWindow(const QString& programDirectory, bool flatDrawing,
                       const ConditionReader& kinds, std::unique_ptr<ExportDialog> exporter)
    : panel_(kindPanels()), kinds_(kinds),
      exporter_(exporter ? std::move(exporter) : std::make_unique<ExportDialog>(programDirectory)) {
    setObjectName("主窗口");
    setFont(programFont());
    setWindowTitle(title());
    setFixedSize(kClientWidth, kClientHeight);
    move(50, 50);

    buildUpperArea();
    buildSelectorLabels();
    buildResultArea();
    buildToleranceBoxes();
    connectCommands();
    drawCheck_ = new DrawCheckBar(
        this, [this] { return currentRequest(); }, kinds_);
    drawCheck_->setGeometry(0, 416, kClientWidth, 32);
    buildMenus(); // after every control: the menu bar moves them below itself
    connect(drawCheck_, &DrawCheckBar::marksChanged, this, &MainWindow::showDrawMarks);
    connect(drawCheck_, &DrawCheckBar::backtestRequested, this, &MainWindow::openBacktest);

    connect(&generation_, &QFutureWatcher<RunOutcome>::finished, this,
            &MainWindow::finishGeneration);

    refreshPanel();
    refreshConditionList();
    recorded_ = currentScheme();
    if (flatDrawing) {
        useFlatDrawing(this);
    }
    takeFocusAway();
}

MainWindow::~MainWindow() {
    generation_.waitForFinished(); // its workers read nothing of the window, but must end first
}

QString MainWindow::title() {
    return QString("Qelvor系列-Zorvane v%1").arg(kVersion);
}

void MainWindow::buildUpperArea() {
    upper_ = panelWidget(this, "高级选择夹1", {-1, 0, 662, 315});

    QWidget* listHeader = panelWidget(upper_, "高级选择夹2", {1, 1, 222, 31});
    caption(listHeader, "标签_条件列表", "条件列表", {51, 8, 112, 15}, Qt::AlignCenter);

    conditionList_ = new QTreeWidget(upper_);
    conditionList_->setObjectName("条件列表");
    // Column 1 holds a draw check's ✓/✗; column 0's icon stays the keep/exclude mark.
    conditionList_->setColumnCount(2);
    conditionList_->setHeaderHidden(true);
    conditionList_->header()->setStretchLastSection(false);
    conditionList_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    conditionList_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    conditionList_->header()->resizeSection(1, 0);
    conditionList_->setRootIsDecorated(false);
    conditionList_->setIndentation(0);
    conditionList_->setUniformRowHeights(true);
    conditionList_->setFrameShape(QFrame::NoFrame);
    conditionList_->setStyleSheet("QTreeWidget { border: none; }");
    conditionList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    conditionList_->setFocusPolicy(Qt::NoFocus);
    conditionList_->setGeometry(1, 31, kListWidth, 0);

    caption(upper_, "透明标签2", "类 型", {232, 8, 64, 16}, Qt::AlignCenter);
    kindColumn_ = panelWidget(upper_, "高级选择夹4", {222, 31, 80, kindColumnHeight(kKindLabels)});

    auto* separator = new QFrame(upper_);
    separator->setObjectName("外形框1");
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Plain);
    separator->setStyleSheet("color: rgb(160, 160, 160);");
    separator->setGeometry(301, 1, 1, 31);

    mergeButton_ = button(upper_, "按钮1", "合并工具", {306, 2, 63, 27});
    unionBox_ = checkBox(upper_, "选择框_并集算号", "并集出号", {481, 8, 68, 16});

    starBox_ = new QComboBox(upper_);
    starBox_->setObjectName("组合框_星");
    starBox_->setGeometry(561, 3, 100, 27);
    starBox_->setFocusPolicy(Qt::NoFocus);
    for (int stars = 2; stars <= 5; ++stars) {
        starBox_->addItem(kStarItems[stars - 2], stars);
    }
    starBox_->setCurrentIndex(0);

    positionRow_ = panelWidget(upper_, "高级选择夹5", {kAreaLeft, 31, kAreaWidth, 1});
    positionCaption_ = caption(positionRow_, "透明标签3", "位置", {5, 7, 35, 24});
    positionCaption_->setFocusPolicy(Qt::ClickFocus);

    valueArea_ = panelWidget(upper_, "高级选择夹6", {kAreaLeft, 31, kAreaWidth, 150});
    hitFrame_ = new QFrame(valueArea_);
    hitFrame_->setObjectName("外形框_出");
    hitFrame_->setFrameShape(QFrame::Box);
    hitFrame_->setFrameShadow(QFrame::Plain);
    hitFrame_->setStyleSheet("QFrame#外形框_出 { border: 1px solid rgb(150, 150, 150); }");
    hitFrame_->setGeometry(2, 37, 0, 28);
    caption(hitFrame_, "标签_中出位置数", "中出位置数", {2, 5, 81, 18}, Qt::AlignCenter);
    weightBox_ = checkBox(valueArea_, "选择框_计重", "计重", {255, 64, 48, 24});

    optionArea_ = panelWidget(upper_, "高级选择夹7", {kAreaLeft, 180, kAreaWidth, 99});
    optionCaption_ = caption(optionArea_, "标签3", "选项", {5, 6, 35, 24});

    commandBar_ = panelWidget(upper_, "高级选择夹8", {302, 279, 358, 37});
    clearButton_ = button(commandBar_, "按钮_清空条件表", "清空", {5, 4, 45, 28});
    retainButton_ = button(commandBar_, "按钮_添加保留条件", "保留", {53, 4, 45, 28});
    excludeButton_ = button(commandBar_, "按钮_添加排除条件", "排除", {101, 4, 45, 28});
    groupBox_ = checkBox(commandBar_, "选择框_组选", "组选", {159, 9, 44, 20});
    complementBox_ = checkBox(commandBar_, "选择框_反集", "反集", {212, 9, 44, 20});
    countLabel_ = caption(commandBar_, "标签_注数", "0注", {267, 9, 84, 18});
}

void MainWindow::buildSelectorLabels() {
    auto place = [](SelectorLabelView* label, const QString& name, QRect rect) {
        label->setObjectName(name);
        label->setGeometry(rect);
    };
    for (int i = 1; i <= kRowLabels; ++i) {
        const int y = 28 * (i - 1);
        QLabel* row = caption(valueArea_, "", "", {6, 6 + y, 35, 24}, Qt::AlignCenter);
        row->setObjectName(numbered("rowLabel", i));
        row->hide();
        rowLabels_[i - 1] = row;
        auto* clear = new PictureButton(PictureButton::Picture::Clear, i, valueArea_);
        clear->setObjectName(numbered("clearButton", i));
        clear->move(334, 8 + y);
        clearRowButtons_[i - 1] = clear;
        auto* invert = new PictureButton(PictureButton::Picture::Invert, i, valueArea_);
        invert->setObjectName(numbered("invertButton", i));
        invert->move(310, 8 + y);
        invertRowButtons_[i - 1] = invert;
        connect(clear, &QAbstractButton::clicked, this, [this, i] {
            panel_.clearRow(i);
            refreshPanel();
        });
        connect(invert, &QAbstractButton::clicked, this, [this, i] {
            panel_.invertRow(i);
            refreshPanel();
        });
    }
    for (int i = 1; i <= kValueLabels; ++i) {
        auto* label = new SelectorLabelView(i, valueArea_);
        place(label, numbered("valueLabel", i),
              {51 + 25 * ((i - 1) % 10), 5 + 28 * ((i - 1) / 10), 25, 25});
        valueLabels_[i - 1] = label;
        connect(label, &SelectorLabelView::clicked, this, [this](int tag) {
            panel_.clickValue(tag);
            refreshPanel();
        });
    }
    for (int i = 1; i <= kKindLabels; ++i) {
        auto* label = new SelectorLabelView(i, kindColumn_);
        place(label, numbered("kindLabel", i), {5, 3 + 28 * (i - 1), 70, 27});
        kindLabels_[i - 1] = label;
        connect(label, &SelectorLabelView::clicked, this, &MainWindow::chooseKind);
    }
    for (int i = 1; i <= kPositionLabels; ++i) {
        auto* label = new SelectorLabelView(i, positionRow_);
        place(label, numbered("positionLabel", i), {50 + 51 * (i - 1), 6, 45, 23});
        positionLabels_[i - 1] = label;
        connect(label, &SelectorLabelView::clicked, this, [this](int tag) {
            panel_.clickPosition(tag);
            refreshPanel();
        });
    }
    for (int i = 1; i <= kOptionLabels; ++i) {
        auto* label = new SelectorLabelView(i, optionArea_);
        place(label, numbered("optionLabel", i),
              {50 + 70 * ((i - 1) % 4), 6 + 27 * ((i - 1) / 4), 68, 25});
        optionLabels_[i - 1] = label;
        connect(label, &SelectorLabelView::clicked, this, [this](int tag) {
            panel_.clickOption(tag);
            refreshPanel();
        });
    }
    for (int i = 1; i <= kHitCountLabels; ++i) {
        auto* label = new SelectorLabelView(i, hitFrame_);
        place(label, numbered("hitCountLabel", i), {90 + 27 * (i - 1), 1, 25, 25});
        hitCountLabels_[i - 1] = label;
        connect(label, &SelectorLabelView::clicked, this, [this](int tag) {
            panel_.clickHitCount(tag);
            refreshPanel();
        });
    }
}

void MainWindow::buildResultArea() {
    resultBox_ = new ResultBox(this);
    resultBox_->setObjectName("超级编辑框1");
    resultBox_->setGeometry(0, 315, 588, 100);
    resultBox_->setPlaceholderText(QString());
    generateButton_ = button(this, "按钮_算号", "组号", {591, 315, 66, 35});
    copyButton_ = button(this, "按钮_复制", "复制", {591, 353, 66, 28});
    exportButton_ = button(this, "按钮_出图", "导出", {591, 384, 66, 28});
}

void MainWindow::connectCommands() {
    connect(starBox_, &QComboBox::currentIndexChanged, this, &MainWindow::starsChanged);
    connect(starBox_, &QComboBox::activated, this, [this] { takeFocusAway(); });
    connect(unionBox_, &QCheckBox::clicked, this, [this](bool checked) {
        conditions_.setUnionChecked(checked);
        refreshConditionList();
        noteChange(QString());
        takeFocusAway();
    });
    connect(weightBox_, &QCheckBox::clicked, this, [this](bool checked) {
        panel_.weightChecked = checked;
        takeFocusAway();
    });
    connect(clearButton_, &QPushButton::clicked, this, &MainWindow::clearConditions);
    connect(retainButton_, &QPushButton::clicked, this, [this] { addCondition(true); });
    connect(excludeButton_, &QPushButton::clicked, this, [this] { addCondition(false); });
    connect(conditionList_, &QTreeWidget::itemDoubleClicked, this, &MainWindow::deleteRow);
    connect(conditionList_, &QTreeWidget::itemChanged, this, &MainWindow::rowCheckChanged);
    connect(generateButton_, &QPushButton::clicked, this, &MainWindow::generateNumbers);
    connect(copyButton_, &QPushButton::clicked, this, &MainWindow::copyResult);
    connect(exportButton_, &QPushButton::clicked, this, &MainWindow::exportResult);
    connect(mergeButton_, &QPushButton::clicked, this, &MainWindow::openMergeTool);
}

void MainWindow::refreshPanel() {
    const PanelLayout& layout = panel_.layout;
    positionRow_->setGeometry(kAreaLeft, layout.positionTop, kAreaWidth, layout.positionHeight);
    valueArea_->setGeometry(kAreaLeft, layout.valueTop, kAreaWidth, layout.valueHeight);
    optionArea_->setGeometry(kAreaLeft, layout.optionTop, kAreaWidth, layout.optionHeight);
    valueArea_->setVisible(panel_.valueAreaShown);
    optionArea_->setVisible(panel_.optionAreaShown);
    optionCaption_->setVisible(panel_.optionCaptionShown);

    for (int i = 0; i < kKindLabels; ++i) {
        kindLabels_[i]->render(panel_.kindLabels[i], kChosenKindColour, kOtherKindColour);
    }
    for (int i = 0; i < kRowLabels; ++i) {
        rowLabels_[i]->setText(QString::fromStdString(panel_.rowLabels[i].caption));
        rowLabels_[i]->setVisible(panel_.rowLabels[i].shown);
        clearRowButtons_[i]->setVisible(panel_.rowButtons[i].shown);
        invertRowButtons_[i]->setVisible(panel_.rowButtons[i].shown);
    }
    for (int i = 0; i < kValueLabels; ++i) {
        valueLabels_[i]->render(panel_.valueLabels[i], kSelectionColour);
    }
    for (int i = 0; i < kPositionLabels; ++i) {
        positionLabels_[i]->render(panel_.positionLabels[i], kSelectionColour);
    }
    for (int i = 0; i < kOptionLabels; ++i) {
        optionLabels_[i]->render(panel_.optionLabels[i], kSelectionColour);
    }
    for (int i = 0; i < kHitCountLabels; ++i) {
        hitCountLabels_[i]->render(panel_.hitCountLabels[i], kSelectionColour);
    }
    hitFrame_->setGeometry(2, panel_.hitFrame.top, panel_.hitFrame.width, 28);
    hitFrame_->setVisible(panel_.hitFrame.shown && panel_.hitFrame.width > 0);
    weightBox_->setVisible(panel_.weightBoxShown);
    weightBox_->setChecked(panel_.weightChecked);
    if (starBox_->currentData().toInt() != panel_.stars) {
        const QSignalBlocker quiet(starBox_);
        starBox_->setCurrentIndex(starBox_->findData(panel_.stars));
    }
}

void MainWindow::refreshConditionList() {
    {
        const QSignalBlocker quiet(conditionList_);
        const auto& rows = conditions_.rows();
        while (conditionList_->topLevelItemCount() > static_cast<int>(rows.size())) {
            delete conditionList_->takeTopLevelItem(conditionList_->topLevelItemCount() - 1);
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            QTreeWidgetItem* item = conditionList_->topLevelItem(static_cast<int>(r));
            if (item == nullptr) {
                item = new QTreeWidgetItem(conditionList_);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setSizeHint(0, QSize(0, kListRowHeight));
            }
            item->setText(0, QString::fromStdString(rows[r].text));
            item->setData(0, Qt::UserRole, rows[r].kindCode);
            item->setToolTip(0, rowToolTip(r));
            item->setCheckState(0, rows[r].retain ? Qt::Checked : Qt::Unchecked);
            item->setIcon(0, rowMark(rows[r].retain));
        }
    }
    conditionList_->resize(kListWidth, conditions_.height());
    conditionList_->setVisible(conditions_.height() > 0);

    const bool unionEnabled = conditions_.unionEnabled();
    {
        const QSignalBlocker quiet(unionBox_);
        unionBox_->setEnabled(unionEnabled && !generationRunning());
        unionBox_->setChecked(conditions_.unionChecked());
    }
    const QColor colour = unionEnabled ? QColor(0, 0, 0) : kDisabledCaptionColour;
    unionBox_->setStyleSheet(QString("QCheckBox { color: %1; }").arg(colour.name()));
    refreshTolerance();
}

void MainWindow::takeFocusAway() {
    positionCaption_->setFocus();
}

void MainWindow::appendCondition(const ConditionRecord& record) {
    conditions_.append(record);
    refreshConditionList();
    noteChange("添加条件");
}

void MainWindow::chooseStars(int stars) {
    const int item = starBox_->findData(stars);
    if (item >= 0) {
        starBox_->setCurrentIndex(item);
    }
}

void MainWindow::chooseKind(int index) {
    panel_.clickKind(index);
    refreshPanel();
}

void MainWindow::starsChanged(int item) {
    if (!panel_.setStars(starBox_->itemData(item).toInt())) {
        return;
    }
    takeFocusAway();
    refreshPanel();
    clearConditions();
}

void MainWindow::addCondition(bool retain) {
    const BuildResult result = conditions_.add(retain, panel_);
    refreshPanel(); // a builder may reset labels
    if (!result.added()) {
        if (!result.warning.empty()) {
            showWarning(this, "提示", QString::fromStdString(result.warning));
        }
        return;
    }
    refreshConditionList();
    noteChange("添加条件");
}

void MainWindow::clearConditions() {
    conditions_.clear();
    refreshConditionList();
    resultBox_->setText(QString());
    countLabel_->setText("0注");
    noteChange("清空条件");
}

void MainWindow::deleteRow(QTreeWidgetItem* item) {
    const int row = conditionList_->indexOfTopLevelItem(item);
    if (row < 0) {
        return;
    }
    conditions_.remove(row);
    refreshConditionList();
    noteChange("删除条件");
}

void MainWindow::rowCheckChanged(QTreeWidgetItem* item) {
    const int row = conditionList_->indexOfTopLevelItem(item);
    const bool retain = item->checkState(0) == Qt::Checked;
    conditions_.setRetain(row, retain);
    const QSignalBlocker quiet(conditionList_);
    item->setIcon(0, rowMark(retain));
    noteChange("切换保留/排除");
}

void MainWindow::generateNumbers() {
    if (generationRunning()) {
        return;
    }
    resultBeforeRun_ = resultBox_->text();
    resultBox_->setText(QString());
    if (conditions_.size() < 1) {
        countLabel_->setText("0注"); // the count always matches the emptied box
        return;
    }
    const GenerationOptions options = currentScheme().options;
    // The run gets its own copy of the rows: nothing done in the window meanwhile reaches it.
    generation_.setFuture(QtConcurrent::run(
        [rows = conditions_.rows(), options, &kinds = kinds_]() mutable -> RunOutcome {
            try {
                return {generate(std::move(rows), options, kinds), {}};
            } catch (const std::exception& e) {
                return {std::nullopt, QString::fromStdString(e.what())};
            }
        }));
    setRunning(true);
}

void MainWindow::finishGeneration() {
    const RunOutcome outcome = generation_.result();
    setRunning(false);
    if (!outcome.result) {
        // The previous result and its count stay: a failed run is never an empty list.
        resultBox_->setText(resultBeforeRun_);
        showWarning(this, "提示", "组号失败：" + outcome.failure);
    } else {
        resultBox_->setText(QString::fromStdString(outcome.result->text()));
        countLabel_->setText(QString::fromStdString(outcome.result->countCaption));
        rowFailures_ = outcome.result->rowFailures;
        refreshConditionList();
    }
    emit generationFinished();
}

void MainWindow::setRunning(bool running) {
    running_ = running;
    for (QWidget* control :
         {static_cast<QWidget*>(conditionList_), static_cast<QWidget*>(starBox_),
          static_cast<QWidget*>(generateButton_), static_cast<QWidget*>(clearButton_),
          static_cast<QWidget*>(retainButton_), static_cast<QWidget*>(excludeButton_)}) {
        control->setEnabled(!running);
    }
    unionBox_->setEnabled(!running && conditions_.unionEnabled());
    refreshTolerance();
    resultBox_->setPlaceholderText(running ? "正在组号…" : QString());
    if (running) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

void MainWindow::copyResult() {
    if (resultBox_->isEmpty()) {
        showWarning(this, "复制", "结果框是空的，没有可复制的号码。");
        return;
    }
    QGuiApplication::clipboard()->setText(resultBox_->text());
}

void MainWindow::exportResult() {
    if (resultBox_->isEmpty()) {
        showWarning(this, "导出", "结果框是空的，没有可导出的号码。");
        return;
    }
    exporter_->exportText(this, resultBox_->text());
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

SchemeRequest MainWindow::currentRequest() const {
    const Scheme scheme = currentScheme();
    return {scheme.rows, scheme.options};
}

void MainWindow::showDrawMarks(const std::vector<bool>& rowPasses) {
    const QSignalBlocker quiet(conditionList_);
    conditionList_->header()->resizeSection(1, rowPasses.empty() ? 0 : kDrawMarkWidth);
    for (int r = 0; r < conditionList_->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = conditionList_->topLevelItem(r);
        const auto row = static_cast<std::size_t>(r);
        if (row >= rowPasses.size()) {
            item->setText(1, QString());
            item->setData(0, kDrawMarkRole, QVariant());
            continue;
        }
        const QString mark = rowPasses[row] ? "✓" : "✗";
        item->setText(1, mark);
        item->setForeground(1, rowPasses[row] ? QColor(0, 140, 0) : QColor(200, 0, 0));
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setData(0, kDrawMarkRole, mark);
    }
}

void MainWindow::openBacktest() {
    if (backtestWindow_ == nullptr) {
        backtestWindow_ = new BacktestWindow(
            this, [this] { return currentRequest(); }, kinds_);
        backtestWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    backtestWindow_->show();
    backtestWindow_->raise();
    backtestWindow_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The merge window closes with the main window, so that the program ends.
    if (mergeWindow_ != nullptr) {
        mergeWindow_->close();
    }
    if (backtestWindow_ != nullptr) {
        backtestWindow_->close();
    }
    event->accept();
}

} // namespace zorvane::ui
