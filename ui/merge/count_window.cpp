/*
 * A separate window that hands the texts of several list boxes to tool_, has it count them between
 * a fewest and a most bound, and shows its result in three tabs. Each list is a Box owned by
 * boxes_. A box's text reaches tool_ through setList, at once for short texts and after a pause
 * for long ones. After each change, showState repaints every count label, bound, enable state and
 * stale mark from tool_. countClicked reads any pending text before counting; the result can then
 * be copied, exported, checked against one draw or played over a history file. Scheme loading and
 * the history backtest are started on scheme_ and backtest_, whose outcomes come back through the
 * callbacks built in the constructor.
 */
#include "ui/merge/count_window.h"

#include "backtest/list_bet.h"
#include "editing/scheme_list.h"
#include "ui/message_box.h"
#include "ui/program_icon.h"
#include "ui/skin/skin_engine.h"
#include "ui/widgets/export_dialog.h"
#include "ui/widgets/file_folders.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/result_box.h"

#include "merge/list_reading.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

#include <array>
#include <functional>

namespace zorvane::ui {

namespace {

// Texts up to this many characters are read at once on every change; longer ones after a pause.
constexpr int kReadAtOnceLimit = 64 * 1024;
constexpr int kReadingPauseMs = 120;
constexpr int kBoxColumns = 2;
const char* const kRed = "QLabel { color: rgb(160, 40, 0); }";

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QPushButton* smallButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumSize(38, 25);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return button;
}

// A bound's spin box: 0 shows "全部", the number of lists.
QSpinBox* boundBox(QWidget* parent, const char* name, const char* accessibleName) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setAccessibleName(QString::fromUtf8(accessibleName));
    box->setRange(0, merge::kMostCountedLists);
    box->setSpecialValueText("全部");
    return box;
}

} // namespace

CountWindow::CountWindow(QWidget* owner, ExportDialog& exporter)
    : QWidget(owner, Qt::Window), exporter_(exporter),
      scheme_(this,
              [this](Outcome<std::string> outcome) {
                  // schemeBox_ is cleared before anything else. If removeBox already nulled it,
                  // the loaded text has no box to go to and is dropped.
                  Box* box = schemeBox_;
                  schemeBox_ = nullptr;
                  if (!outcome.value) {
                      showWarning(this, windowTitle(), outcome.failure);
                      return;
                  }
                  if (box != nullptr) {
                      box->edit->setPlainText(fromUtf8(*outcome.value));
                  }
              }),
      backtest_(this, [this](Outcome<std::string> outcome) {
          // Success and failure alike replace the running notice that playHistory put in the
          // summary label.
          backtestSummary_->setText(outcome.value ? fromUtf8(*outcome.value) : outcome.failure);
      }) {
    setObjectName("出现次数");
    setWindowTitle("出现次数");
    setWindowIcon(programIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* lists = new QWidget;
    boxGrid_ = new QGridLayout(lists);
    boxGrid_->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("滚动框_列表");
    scroll->setWidgetResizable(true);
    scroll->setWidget(lists);
    // Stretch 3 against the result body's 2 gives the list boxes the larger share of spare height.
    layout->addWidget(scroll, 3);

    auto* controls = new QHBoxLayout;
    addButton_ = smallButton(this, "按钮_添加列表", "添加列表");
    connect(addButton_, &QPushButton::clicked, this, [this] {
        // The tool gains its list first, so showState finds a list for the new box's index.
        tool_.addList();
        addBox();
        showState();
    });
    controls->addWidget(addButton_);
    controls->addWidget(new QLabel("最少出现次数：", this));
    fewest_ = boundBox(this, "数字框_最少", "最少出现次数");
    controls->addWidget(fewest_);
    controls->addWidget(new QLabel("最多：", this));
    most_ = boundBox(this, "数字框_最多", "最多出现次数");
    controls->addWidget(most_);
    // Each bound goes to the tool on every change. showState writes back the tool's chosen values
    // under signal blockers, so this does not loop.
    connect(fewest_, &QSpinBox::valueChanged, this, [this](int v) {
        tool_.setFewest(v);
        showState();
    });
    connect(most_, &QSpinBox::valueChanged, this, [this](int v) {
        tool_.setMost(v);
        showState();
    });
    auto* count = smallButton(this, "按钮_计数", fromUtf8(merge::kCountCaption));
    count->setMinimumSize(56, 32);
    connect(count, &QPushButton::clicked, this, &CountWindow::countClicked);
    controls->addWidget(count);
    problem_ = new QLabel(this);
    problem_->setObjectName("标签_计数问题");
    problem_->setStyleSheet(kRed);
    problem_->setWordWrap(true);
    controls->addWidget(problem_, 1);
    layout->addLayout(controls);

    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel("计数结果：", this));
    resultCount_ = new QLabel("0注", this);
    resultCount_->setObjectName("标签_计数注数");
    header->addWidget(resultCount_);
    staleNote_ = new QLabel(this);
    staleNote_->setObjectName("标签_计数过时");
    staleNote_->setStyleSheet(kRed);
    header->addWidget(staleNote_);
    unreadNote_ = new QLabel(this);
    unreadNote_->setObjectName("标签_计数未读");
    unreadNote_->setStyleSheet(kRed);
    unreadNote_->setWordWrap(true);
    header->addWidget(unreadNote_, 1);
    layout->addLayout(header);

    views_ = new QTabWidget(this);
    views_->setObjectName("选择夹_计数");
    resultBox_ = new ResultBox(views_);
    resultBox_->setObjectName("编辑框_计数结果");
    resultBox_->setAccessibleName("计数结果");
    views_->addTab(resultBox_, "号码");
    countsView_ = new QPlainTextEdit(views_);
    countsView_->setObjectName("编辑框_出现次数");
    countsView_->setReadOnly(true);
    countsView_->setAccessibleName("每个号码的出现次数");
    views_->addTab(countsView_, "出现次数");
    histogram_ = new QPlainTextEdit(views_);
    histogram_->setObjectName("编辑框_次数分布");
    histogram_->setReadOnly(true);
    histogram_->setAccessibleName("次数分布");
    views_->addTab(histogram_, "次数分布");
    auto* body = new QHBoxLayout;
    body->addWidget(views_, 1);
    auto* buttons = new QVBoxLayout;
    // Each button passes its caption, which resultButtonClicked compares to choose the action.
    for (const QString& action : {QString("复制"), QString("导出"), QString("清空")}) {
        QPushButton* button = smallButton(this, "按钮_结果" + action, action);
        button->setMinimumSize(56, 32);
        connect(button, &QPushButton::clicked, this,
                [this, action] { resultButtonClicked(action); });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    body->addLayout(buttons);
    layout->addLayout(body, 2);

    // The result as a bet of its own: one draw checked, or a history played.
    auto* check = new QHBoxLayout;
    check->addWidget(new QLabel("开奖核对：", this));
    draw_ = new QLineEdit(this);
    draw_->setObjectName("输入框_计数开奖号");
    draw_->setAccessibleName("开奖号");
    draw_->setPlaceholderText("如 12345");
    check->addWidget(draw_);
    positions_ = new QComboBox(this);
    positions_->setObjectName("组合框_计数位置");
    positions_->addItems({"前", "中", "后"});
    // The third item is the default; chosenPositions reads the current text.
    positions_->setCurrentIndex(2);
    check->addWidget(positions_);
    QPushButton* checkButton = smallButton(this, "按钮_计数核对", "核对");
    connect(checkButton, &QPushButton::clicked, this, &CountWindow::checkDraw);
    connect(draw_, &QLineEdit::returnPressed, this, &CountWindow::checkDraw);
    check->addWidget(checkButton);
    verdict_ = new QLabel(this);
    verdict_->setObjectName("标签_计数核对");
    check->addWidget(verdict_, 1);
    QPushButton* backtestButton = smallButton(this, "按钮_计数回测", "历史回测…");
    connect(backtestButton, &QPushButton::clicked, this, &CountWindow::backtestHistory);
    check->addWidget(backtestButton);
    layout->addLayout(check);
    backtestSummary_ = new QLabel(this);
    backtestSummary_->setObjectName("标签_计数回测");
    backtestSummary_->setWordWrap(true);
    backtestSummary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(backtestSummary_);

    // One box is made for each list the tool starts with.
    for (int i = 0; i < tool_.lists(); ++i) {
        addBox();
    }
    showState();
    pressFocusedButtonOnEnter(this);
    useFlatDrawing(this);
    resize(700, 620);
}

void CountWindow::setListText(int index, const QString& text) {
    // An index outside the boxes is ignored.
    if (index >= 0 && index < static_cast<int>(boxes_.size())) {
        boxes_[static_cast<std::size_t>(index)]->edit->setPlainText(text);
    }
}

// --- The boxes -------------------------------------------------------------------------------

void CountWindow::addBox() {
    auto owned = std::make_unique<Box>();
    Box* box = owned.get();
    // The frame has no parent until placeBoxes adds it to the grid.
    box->frame = new QFrame;
    auto* column = new QVBoxLayout(box->frame);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    box->caption = new QLabel(box->frame);
    box->countLabel = new QLabel("0注", box->frame);
    header->addWidget(box->caption);
    header->addWidget(box->countLabel);
    header->addStretch(1);
    struct Action {
        const char* caption;
        std::function<void()> run;
    };
    // The lambdas hold the raw Box pointer, which stays valid while boxes_ owns the Box, that is,
    // until removeBox erases it.
    const std::array<Action, 4> actions = {{
        {"粘贴", [box] { box->edit->setPlainText(QGuiApplication::clipboard()->text()); }},
        {"清空", [box] { box->edit->clear(); }},
        {"方案…", [this, box] { loadScheme(box); }},
        {"删除", [this, box] { removeBox(box); }},
    }};
    for (const Action& a : actions) {
        QPushButton* button = smallButton(box->frame, QString(), QString::fromUtf8(a.caption));
        connect(button, &QPushButton::clicked, this, a.run);
        header->addWidget(button);
        // The remove button is kept by its caption, so showState can enable it by
        // tool_.canRemoveList().
        if (QString::fromUtf8(a.caption) == "删除") {
            box->remove = button;
        }
    }
    box->edit = new QPlainTextEdit(box->frame);
    box->edit->setMinimumSize(160, 70);
    // Tab moves the focus out of the box instead of typing a tab character.
    box->edit->setTabChangesFocus(true);
    column->addLayout(header);
    column->addWidget(box->edit, 1);
    // The single-shot timer is restarted by each long edit, so a long text is read 120 ms after
    // its last change.
    box->pause.setSingleShot(true);
    box->pause.setInterval(kReadingPauseMs);
    connect(&box->pause, &QTimer::timeout, this, [this, box] { readNow(box); });
    connect(box->edit, &QPlainTextEdit::textChanged, this, [this, box] { boxChanged(box); });
    boxes_.push_back(std::move(owned));
    placeBoxes();
}

void CountWindow::removeBox(Box* box) {
    const int index = indexOf(box);
    // An index of -1 means the box is no longer in boxes_.
    if (index < 0 || !tool_.canRemoveList()) {
        return;
    }
    tool_.removeList(index);
    if (schemeBox_ == box) {
        scheme_.drop();
        schemeBox_ = nullptr;
    }
    // The Box and its timer are destroyed now, but the frame and the edit live until deleteLater
    // runs. Disconnecting keeps a textChanged in between from reaching boxChanged with a freed
    // pointer.
    box->edit->disconnect(this); // its frame goes later; its box goes now
    box->frame->deleteLater();
    boxes_.erase(boxes_.begin() + index);
    // Later boxes shift down one index; placeBoxes renames them and places them in the grid again
    // to match.
    placeBoxes();
    showState();
}

void CountWindow::placeBoxes() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        Box& box = *boxes_[i];
        const int index = static_cast<int>(i);
        // Names come from the index, so they follow the current order after any removal.
        const QString name = fromUtf8(merge::CountingTool::listName(index));
        box.frame->setObjectName("列表_" + name);
        box.edit->setObjectName("编辑框_" + name);
        box.edit->setAccessibleName(name);
        box.caption->setText(name + "：");
        box.countLabel->setObjectName("标签_" + name + "注数");
        // There are two columns, so index 3 goes to row 1, column 1.
        boxGrid_->addWidget(box.frame, index / kBoxColumns, index % kBoxColumns);
    }
}

int CountWindow::indexOf(const Box* box) const {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i].get() == box) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CountWindow::boxChanged(Box* box) {
    box->pending = true;
    // The tool is told of the edit before the text is read, even when reading waits for the pause.
    tool_.listEdited();
    if (box->edit->document()->characterCount() <= kReadAtOnceLimit) {
        readNow(box);
    } else {
        box->pause.start();
        // The state is shown now because readNow, which would show it, is delayed.
        showState();
    }
}

void CountWindow::readNow(Box* box) {
    box->pause.stop();
    box->pending = false;
    // indexOf gives the box's current position, which may have shifted since its timer started.
    tool_.setList(indexOf(box), toUtf8(box->edit->toPlainText()));
    showState();
}

void CountWindow::loadScheme(Box* box) {
    const QString path = QFileDialog::getOpenFileName(
        this, "从方案生成列表", folderFor(FileKind::Scheme), "方案 (*.txt);;所有文件 (*)");
    if (path.isEmpty()) {
        return;
    }
    rememberFolderOf(FileKind::Scheme, path);
    // The callback fills whichever box schemeBox_ names when the outcome arrives.
    schemeBox_ = box;
    // The job gets the path as local 8-bit bytes and reads no widget; its list text or failure
    // reason comes back through the callback.
    scheme_.start([file = QFile::encodeName(path).toStdString()]() -> Outcome<std::string> {
        files::Result<std::string> list = editing::schemeListOfFile(file);
        if (!list) {
            return Outcome<std::string>::failed(fromUtf8(list.reason()));
        }
        return {std::move(*list), QString()};
    });
}

// --- Counting and the result -----------------------------------------------------------------

void CountWindow::countClicked() {
    // Pending long texts are read first, so the count uses what the boxes show.
    for (const auto& box : boxes_) {
        if (box->pending) {
            readNow(box.get());
        }
    }
    // On failure the tool's problem text is shown as a warning, and the previous result stays.
    if (!tool_.count()) {
        showWarning(this, windowTitle(), fromUtf8(tool_.problem()));
        return;
    }
    showResult();
    emit resultShown();
}

void CountWindow::showResult() {
    resultBox_->setText(fromUtf8(tool_.resultText()));
    resultCount_->setText(fromUtf8(tool_.resultCaption()));
    countsView_->setPlainText(fromUtf8(tool_.countsView()));
    QStringList bars;
    for (const merge::VoteBar& bar : tool_.histogram()) {
        bars << fromUtf8(bar.caption);
    }
    histogram_->setPlainText(bars.join('\n'));
    unreadNote_->setText(fromUtf8(tool_.unreadNote()));
    verdict_->clear(); // they were of the result before
    backtestSummary_->clear();
    showState();
}

void CountWindow::resultButtonClicked(const QString& action) {
    const std::string text = toUtf8(resultBox_->text());
    if (action == "清空") {
        // Clearing needs no numbers in the box, and it goes through showResult so every tab and
        // note empties too.
        tool_.clearResult();
        showResult();
        return;
    }
    // Copy and export both require the result text to pass resultActionsAllowed.
    if (!merge::resultActionsAllowed(text)) {
        showWarning(this, windowTitle(),
                    action == "复制" ? "结果框中没有可复制的号码。" : "结果框中没有可导出的号码。");
        return;
    }
    if (action == "复制") {
        QGuiApplication::clipboard()->setText(fromUtf8(text));
    } else {
        exporter_.exportText(this, fromUtf8(text));
    }
}

DrawPositions CountWindow::chosenPositions() const {
    // A word that positionsFromWord does not know falls back to Back, the default item.
    return positionsFromWord(toUtf8(positions_->currentText())).value_or(DrawPositions::Back);
}

void CountWindow::checkDraw() {
    const ListVerdict verdict = checkListDraw(ListBet(toUtf8(resultBox_->text())),
                                              toUtf8(draw_->text()), chosenPositions());
    verdict_->setText(fromUtf8(verdict.caption));
    // The verdict is green only when the check was valid and hit; a miss or an error shows red.
    verdict_->setStyleSheet(verdict.ok && verdict.hit ? "QLabel { color: rgb(0, 120, 0); }" : kRed);
}

void CountWindow::backtestHistory() {
    const QString path = QFileDialog::getOpenFileName(
        this, "载入开奖历史", folderFor(FileKind::History), "文本文件 (*.txt *.csv);;所有文件 (*)");
    if (path.isEmpty()) {
        return;
    }
    rememberFolderOf(FileKind::History, path);
    playHistory(path);
}

void CountWindow::playHistory(const QString& path) {
    backtestSummary_->setText("正在回测…");
    // The bet, positions, file path and display name are copied into the job, so it reads no
    // widget while it runs.
    backtest_.start([bet = ListBet(toUtf8(resultBox_->text())), positions = chosenPositions(),
                     file = QFile::encodeName(path).toStdString(),
                     name = QFileInfo(path).fileName()]() -> Outcome<std::string> {
        // An empty result gives the checker's caption without reading the history file.
        if (bet.empty()) {
            return {checkListDraw(bet, "", positions).caption, QString()};
        }
        // The history is read for the bet's star count.
        const files::Result<History> history = readHistoryFile(file, bet.stars());
        if (!history) {
            return Outcome<std::string>::failed(name + "：" + fromUtf8(history.reason()));
        }
        return {backtestList(bet, *history, positions).caption, QString()};
    });
}

void CountWindow::showState() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        Box& box = *boxes_[i];
        const int index = static_cast<int>(i);
        box.countLabel->setText(fromUtf8(tool_.countCaption(index)));
        box.remove->setEnabled(tool_.canRemoveList());
    }
    addButton_->setEnabled(tool_.canAddList());
    // The blockers stop setValue from re-entering the valueChanged handlers, which would call
    // setFewest, setMost and showState again.
    const QSignalBlocker blockFewest(fewest_);
    const QSignalBlocker blockMost(most_);
    fewest_->setValue(tool_.fewestChosen());
    most_->setValue(tool_.mostChosen());
    problem_->setText(fromUtf8(tool_.problem()));

    // While tool_ reports the result stale, it stays visible but greyed, with the stale note
    // beside its count.
    const bool stale = tool_.stale();
    staleNote_->setText(stale ? fromUtf8(merge::kStaleCountNote) : QString());
    resultBox_->setGreyed(stale);
    resultCount_->setStyleSheet(stale ? "QLabel { color: rgb(130, 130, 130); }" : "");
}

} // namespace zorvane::ui
