/*
 * Lists A and B are turned into a merge result or a conversion result, shown in an editable result
 * box. Each box's text is read into its `list`, and `pending` is set while the list is older than
 * the text. Texts up to the limit are read at once; longer ones are read after a single-shot pause
 * by the box's `BackgroundTask` reader. Merging and converting first read every pending box they
 * use. `resultState_` is told of each edit, option change, shown result and clearing, so
 * `showResultStatus` can grey a stale result. A conversion runs on `conversion_`, and
 * `finishConversion` takes its outcome.
 */
#include "ui/merge/merge_window.h"

#include "ui/merge/count_window.h"
#include "ui/message_box.h"
#include "ui/skin/skin_engine.h"
#include "ui/widgets/result_box.h"

#include "engine/number_list.h"
#include "merge/star_conversion.h"
#include "ui/program_icon.h"
#include "ui/widgets/export_dialog.h"
#include "ui/widgets/keyboard.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleFactory>

namespace zorvane::ui {

namespace {

// Texts up to this many characters are read at once on every change; longer ones after a pause
// and off the window's thread.
constexpr int kReadAtOnceLimit = 64 * 1024;
// Serves both the boxes' pauses and the result recount; restarting a running timer postpones it,
// so reading waits until the text has been still this long.
constexpr int kReadingPauseMs = 120;
// How many invalid pieces a box's tooltip lists.
constexpr std::size_t kInvalidPiecesShown = 20;

// The length is passed explicitly, so a view that has no terminating null is read exactly to its
// end.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Copies the UTF-8 bytes by their length, so embedded null characters stay in the string.
std::string toUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The caption for `count` numbers, as shown beside the result.
QString countCaptionOf(int count) {
    return fromUtf8(countCaption(count));
}

// The smallest size of a list box, and of the window: every caption, button and option whole.
constexpr QSize kBoxMinimum{160, 90};
// The conversion page places its controls by fixed geometry; the fifth check box of a row ends at
// 8 + 70 × 4 + 70 = 358.
constexpr QSize kConversionPageMinimum{372, 190};

// `x` and `y` matter only for labels left unmanaged; a label later added to a layout gets its
// place from the layout, which is why laid-out callers pass 0, 0.
QLabel* makeLabel(QWidget* parent, const char* name, const char* caption, int x, int y) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromUtf8(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Fixed geometry, used only for the conversion page's small buttons, which sit in no layout.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                        int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, y, width, height);
    return button;
}

// A button of a laid-out row: at least its given size, wider when its caption needs it.
QPushButton* rowButton(QWidget* parent, const QString& name, const QString& caption, QSize size) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumSize(size);
    // With the Minimum horizontal policy the caption's size hint is a floor too, so the given size
    // only sets the least width.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return button;
}

// Every list and result box shares `kBoxMinimum`, so no box can be squeezed below it.
QPlainTextEdit* makeBox(QWidget* parent, const char* name, const char* accessibleName) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setAccessibleName(QString::fromUtf8(accessibleName));
    box->setMinimumSize(kBoxMinimum);
    box->setTabChangesFocus(true); // Tab moves on; a list never needs a tab character
    return box;
}

// Titles the warning with the parent's window title.
void warn(QWidget* parent, std::string_view message) {
    showWarning(parent, parent->windowTitle(), fromUtf8(message));
}

} // namespace

// The build order matters: the list area and result area append to the vertical layout in that
// order. `showOptions` touches the result widgets through `showResultStatus`, so it must come
// after `buildResultArea`.
MergeWindow::MergeWindow(QWidget* owner, ExportDialog& exporter)
    : QWidget(owner, Qt::Window), exporter_(exporter) {
    // `resultState_` is told which list was edited by this name.
    boxB_.name = merge::List::B;
    setObjectName("号码合并工具");
    setWindowTitle("号码合并工具");
    setWindowIcon(programIcon());
    // `buildListArea` and `buildResultArea` reach this layout through `layout()`, so it must exist
    // before they run.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    buildListArea();
    buildResultArea();
    showOptions();
    pressFocusedButtonOnEnter(this);
    useFlatDrawing(this); // whatever the skin, this window's controls are drawn flat
    resize(644, 410);     // the client area of a 650 × 430 window, or what the controls need
}

void MergeWindow::buildListArea() {
    auto* columnA = new QVBoxLayout;
    auto* headerA = new QHBoxLayout;
    boxA_.edit = makeBox(this, "编辑框_A", "A组");
    captionA_ = makeLabel(this, "标签1", "A组：", 0, 0);
    // Click focus lets the caption hold focus; `conversionSwitched` moves the focus here.
    captionA_->setFocusPolicy(Qt::ClickFocus);
    boxA_.countLabel = makeLabel(this, "标签6", "0注", 0, 0);
    headerA->addWidget(captionA_);
    headerA->addWidget(boxA_.countLabel);
    headerA->addStretch(1);
    // The button loop below appends the list buttons to this row, so it must be set first.
    boxA_.buttons = headerA;
    columnA->addLayout(headerA);
    columnA->addWidget(boxA_.edit, 1);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName("高级选择夹1");
    auto* mergePage = new QWidget(pages_);
    mergePage->setObjectName("页_合并");
    auto* conversionPage = new QWidget(pages_);
    conversionPage->setObjectName("页_转换");
    pages_->addWidget(mergePage);
    pages_->addWidget(conversionPage);
    // Page 0 is merging and page 1 conversion; `conversionSwitched` picks between them by these
    // indices.
    pages_->setCurrentIndex(0);
    // This sets `boxB_.edit` and `boxB_.buttons`, which the button loop and the reader loop below
    // both use.
    buildMergePage(mergePage);
    buildConversionPage(conversionPage);

    // The 复制 / 粘贴 / 清空 buttons of A (on the window) and of B (on the merge page), at the
    // right of their box's caption row.
    const std::array<QString, 3> actions = {"复制", "粘贴", "清空"};
    // For each action in turn, A and B each get a button, so each row ends up as 复制, 粘贴, 清空. The
    // lambdas hold pointers to member boxes, which live as long as the window.
    for (int i = 0; i < 3; ++i) {
        for (ListBox* box : {&boxA_, &boxB_}) {
            const bool isA = box == &boxA_;
            // B's buttons belong to the merge page, so they are hidden together with B whenever
            // the conversion page is shown.
            QWidget* parent = isA ? static_cast<QWidget*>(this) : mergePage;
            const QString name = QString("按钮_%1%2").arg(isA ? "A" : "B", actions[i]);
            QPushButton* button = rowButton(parent, name, actions[i], {38, 25});
            button->setAccessibleName(QString("%1组%2").arg(isA ? "A" : "B", actions[i]));
            box->buttons->addWidget(button);
            connect(button, &QPushButton::clicked, this,
                    [this, box, action = actions[i]] { listButtonClicked(*box, action); });
        }
    }
    auto* lists = new QHBoxLayout;
    lists->addLayout(columnA, 1);
    lists->addWidget(pages_, 1);
    static_cast<QBoxLayout*>(layout())->addLayout(lists, 1);
    // Each box gets its own reader. A finished reading is applied to that box; a failed one is
    // shown as a warning and leaves the list as it was.
    for (ListBox* box : {&boxA_, &boxB_}) {
        box->reader = std::make_unique<BackgroundTask<merge::ListReading>>(
            this, [this, box](Outcome<merge::ListReading> reading) {
                if (reading.value) {
                    applyReading(*box, std::move(*reading.value));
                } else {
                    showWarning(this, windowTitle(), reading.failure);
                }
            });
        // Single-shot, so one quiet spell gives a single background reading.
        box->pause.setSingleShot(true);
        box->pause.setInterval(kReadingPauseMs);
        connect(&box->pause, &QTimer::timeout, this, [this, box] { readInBackground(*box); });
        connect(box->edit, &QPlainTextEdit::textChanged, this, [this, box] { boxChanged(*box); });
    }
}

// Four operation buttons and the 计数 button are stacked in a frame beside box B.
void MergeWindow::buildMergePage(QWidget* page) {
    auto* frame = new QFrame(page);
    frame->setObjectName("外形框1");
    auto* operations = new QVBoxLayout(frame);
    operations->setContentsMargins(4, 0, 4, 0);
    using merge::MergeOperation;
    const std::array<MergeOperation, 4> ops = {MergeOperation::Intersection, MergeOperation::Union,
                                               MergeOperation::AMinusB, MergeOperation::BMinusA};
    // Each button's object name is 按钮_ followed by the operation's caption, and the button passes
    // its operation to `mergeClicked`.
    for (int i = 0; i < 4; ++i) {
        const QString caption = fromUtf8(merge::mergeCaption(ops[static_cast<std::size_t>(i)]));
        QPushButton* button = rowButton(frame, "按钮_" + caption, caption, {56, 32});
        operations->addWidget(button);
        connect(button, &QPushButton::clicked, this,
                [this, op = ops[static_cast<std::size_t>(i)]] { mergeClicked(op); });
    }
    // 计数: how many of several lists hold each number, in a window of its own.
    QPushButton* count = rowButton(frame, "按钮_计数", QString::fromUtf8("计数…"), {56, 32});
    count->setToolTip("出现次数：统计多个列表中每个号码出现的次数");
    operations->addWidget(count);
    connect(count, &QPushButton::clicked, this, &MergeWindow::openCount);
    operations->addStretch(1);
    boxB_.edit = makeBox(page, "编辑框_B", "B组");
    auto* headerB = new QHBoxLayout;
    headerB->addWidget(makeLabel(page, "标签2", "B组：", 0, 0));
    boxB_.countLabel = makeLabel(page, "标签7", "0注", 0, 0);
    headerB->addWidget(boxB_.countLabel);
    headerB->addStretch(1);
    boxB_.buttons = headerB;
    auto* columnB = new QVBoxLayout;
    columnB->addLayout(headerB);
    columnB->addWidget(boxB_.edit, 1);
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(frame, 0, Qt::AlignTop);
    pageLayout->addLayout(columnB, 1);
    // The 30-pixel top margin drops the buttons below B's caption row.
    frame->setContentsMargins(0, 30, 0, 0); // the buttons start level with the boxes
}

void MergeWindow::buildConversionPage(QWidget* page) {
    // The options keep their places; the page is never made smaller than they need.
    page->setMinimumSize(kConversionPageMinimum);
    conversionItems_ = new QComboBox(page);
    conversionItems_->setObjectName("组合框1");
    conversionItems_->move(260, 8);
    for (const merge::ConversionItem& item : merge::conversionItems()) {
        conversionItems_->addItem(fromUtf8(item.caption));
    }
    // A combo index is taken as a `Conversion` value both here and in the handler, so the order of
    // `conversionItems()` must follow the enum.
    conversionItems_->setCurrentIndex(static_cast<int>(merge::kDefaultConversion));
    // `activated` fires only on the user's choice, so setting the index in code above starts no
    // handler.
    connect(conversionItems_, &QComboBox::activated, this, [this](int index) {
        options_.selectConversion(static_cast<merge::Conversion>(index));
        groupCaption_->setFocus();
        showOptions();
    });

    groupCaption_ = makeLabel(page, "标签4", "出现在五星的位置：", 10, 30);
    groupCaption_->setFocusPolicy(Qt::ClickFocus);
    makeLabel(page, "标签5", "中出个数：", 10, 115);

    // The first `kGroupBoxes` boxes are positions and the rest are hit counts. Either kind lies
    // five to a row; for example, position box k = 7 sits at x = 8 + 70 × 2 = 148 and y = 55 + 23
    // × 1 = 78.
    for (int i = 0; i < merge::ConversionOptions::kBoxes; ++i) {
        const bool isGroup = i < merge::ConversionOptions::kGroupBoxes;
        const int k = isGroup ? i : i - merge::ConversionOptions::kGroupBoxes; // 0-based in row
        auto* box = new QCheckBox(page);
        box->setObjectName(QString(isGroup ? "选择框_位置%1" : "选择框_中出%1").arg(k + 1));
        box->setGeometry(8 + 70 * (k % 5), (isGroup ? 55 : 141) + 23 * (k / 5), 70, 22);
        connect(box, &QCheckBox::clicked, this, [this, i] { optionBoxClicked(i); });
        // Index `i` here matches `options_.box(i)` in `showOptions` and `options_.click(i)`.
        optionBoxes_[static_cast<std::size_t>(i)] = box;
    }

    struct Small {
        const char* name;
        const char* caption;
        int x;
        int y;
    };
    const std::array<Small, 4> smalls = {{{"按钮_位置全选", "全选", 135, 32},
                                          {"按钮_位置全清", "全清", 170, 32},
                                          {"按钮_中出全选", "全选", 85, 117},
                                          {"按钮_中出全清", "全清", 120, 117}}};
    // Tags 1 to 4 follow the order of `smalls`, and `smallButtonClicked` switches on the same
    // numbers.
    for (int tag = 1; tag <= 4; ++tag) {
        const Small& s = smalls[static_cast<std::size_t>(tag - 1)];
        QPushButton* button = makeButton(page, QString::fromUtf8(s.name),
                                         QString::fromUtf8(s.caption), s.x, s.y, 35, 20);
        connect(button, &QPushButton::clicked, this, [this, tag] { smallButtonClicked(tag); });
    }
}

void MergeWindow::buildResultArea() {
    auto* area = new QFrame(this);
    area->setObjectName("外形框2");
    auto* header = new QHBoxLayout;
    header->addWidget(makeLabel(area, "标签3", "组合结果：", 0, 0));
    resultCount_ = makeLabel(area, "标签8", "0注", 0, 0);
    header->addWidget(resultCount_);
    // Shown only while the status is Stale; `showResultStatus` sets its text.
    outdatedNote_ = makeLabel(area, "标签_结果过时", "", 0, 0);
    outdatedNote_->setStyleSheet("QLabel { color: rgb(160, 40, 0); }");
    outdatedNote_->hide();
    header->addWidget(outdatedNote_);
    // Shown only when `showUnread` has lines; word wrap keeps a long note inside the header.
    unreadNote_ = makeLabel(area, "标签_未读号码", "", 0, 0);
    unreadNote_->setStyleSheet("QLabel { color: rgb(160, 40, 0); }");
    unreadNote_->setWordWrap(true);
    unreadNote_->hide();
    header->addWidget(unreadNote_, 1);
    header->addStretch(1);
    conversionSwitch_ = new QCheckBox("号码转换", area);
    conversionSwitch_->setObjectName("选择框_号码转换");
    header->addWidget(conversionSwitch_);
    connect(conversionSwitch_, &QCheckBox::toggled, this, &MergeWindow::conversionSwitched);

    // The main window's result box: a long result is shown in lines of whole numbers, yet its
    // text stays the list itself, with the user's own edits.
    resultBox_ = new ResultBox(area);
    resultBox_->setObjectName("编辑框_结果");
    resultBox_->setAccessibleName("组合结果");
    resultBox_->setMinimumSize(kBoxMinimum);
    // `showResult` raises `showingResult_` while it sets the text, so only the user's edits start
    // a recount; each keystroke restarts the pause.
    connect(resultBox_, &QPlainTextEdit::textChanged, this, [this] {
        if (!showingResult_) {
            resultRecount_.start(); // the count follows the user's edits
        }
    });
    resultRecount_.setSingleShot(true);
    resultRecount_.setInterval(kReadingPauseMs);
    connect(&resultRecount_, &QTimer::timeout, this, &MergeWindow::recountResult);

    auto* buttons = new QVBoxLayout;
    const std::array<QString, 4> captions = {"转换", "复制", "导出", "清空"};
    // The button at index 0 is 转换, which `conversionSwitched` and the conversion steps enable and
    // disable.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        QPushButton* button = rowButton(area, "按钮_" + captions[i], captions[i], {56, 32});
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this,
                [this, action = captions[i]] { resultButtonClicked(action); });
        resultButtons_[i] = button;
    }
    buttons->addStretch(1);
    // The switch starts unchecked, so 转换 starts disabled.
    resultButtons_[0]->setEnabled(false);

    auto* body = new QHBoxLayout;
    body->addWidget(resultBox_, 1);
    body->addLayout(buttons);
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addLayout(header);
    areaLayout->addLayout(body, 1);
    static_cast<QBoxLayout*>(layout())->addWidget(area, 1);
}

// --- Boxes A and B ---------------------------------------------------------------------------

void MergeWindow::boxChanged(ListBox& box) {
    // The edit is recorded and the status redrawn before any reading. Any reading still on its way
    // is dropped, and the box is marked pending. The text is then read at once if it is small, or
    // once it has been still for the pause.
    resultState_.listEdited(box.name);
    showResultStatus();
    box.reader->drop(); // a reading on its way is of an older text
    box.pending = true;
    // For example, a box well under 64 K characters is read on every change; a larger paste waits
    // for the pause.
    if (box.edit->document()->characterCount() <= kReadAtOnceLimit) {
        box.pause.stop();
        readNow(box);
    } else {
        box.pause.start();
    }
}

void MergeWindow::readInBackground(ListBox& box) {
    // If `readNow` or a reading has brought the list up to date since the pause began, there is
    // nothing left to read.
    if (!box.pending) {
        return;
    }
    std::string text = toUtf8(box.edit->toPlainText());
    // The typed text is recorded now, before the reading ends.
    resultState_.listTyped(box.name, text);
    showResultStatus();
    // The closure owns its copy of the text, so later edits cannot touch it. `boxChanged` drops
    // this reading if the text changes again.
    box.reader->start([text = std::move(text)] { return merge::readList(text); });
}

void MergeWindow::readNow(ListBox& box) {
    // Stopping the pause and dropping the reader keeps a late timer or an older reading from
    // overwriting what is read here.
    box.pause.stop();
    box.reader->drop();
    std::string text = toUtf8(box.edit->toPlainText());
    applyReading(box, merge::readList(text));
    resultState_.listTyped(box.name, std::move(text));
    showResultStatus();
}

// The reading is always applied on the window's thread, whether it came from `readNow` or from the
// reader. It clears `pending`, so a pause that fires later skips the box.
void MergeWindow::applyReading(ListBox& box, merge::ListReading reading) {
    box.pending = false;
    box.list.apply(std::move(reading));
    box.countLabel->setText(fromUtf8(merge::boxCountCaption(box.list.count(), box.list.invalid())));
    // The tooltip stays empty unless some pieces were invalid; it lists at most
    // `kInvalidPiecesShown` of them.
    box.countLabel->setToolTip(
        box.list.invalid() == 0
            ? QString()
            : QString("不是 %1 位数字，不参与合并与转换：%2")
                  .arg(box.list.stars())
                  .arg(fromUtf8(merge::invalidPiecesText(box.list, kInvalidPiecesShown))));
}

// Paste and clear change the text, so `boxChanged` reads the new list; copy leaves the box as it
// is.
void MergeWindow::listButtonClicked(ListBox& box, const QString& action) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (action == "复制") {
        clipboard->setText(box.edit->toPlainText());
    } else if (action == "粘贴") {
        box.edit->setPlainText(clipboard->text());
    } else if (action == "清空") {
        box.edit->clear();
    }
}

// --- Merging and the result area -------------------------------------------------------------

void MergeWindow::mergeClicked(merge::MergeOperation op) {
    // Pending boxes are read first, so the merge uses the text on show and not an older list.
    for (ListBox* box : {&boxA_, &boxB_}) {
        if (box->pending) {
            readNow(*box);
        }
    }
    const std::optional<std::string> result = merge::mergeLists(op, boxA_.list, boxB_.list);
    // No result means the two lists' star counts differ.
    if (!result) {
        warn(this, merge::kStarCountMismatchMessage);
        return;
    }
    showUnread({&boxA_, &boxB_}, "合并");
    showResult(*result, resultState_.mergeSource());
}

CountWindow* MergeWindow::countWindow() const {
    return countWindow_;
}

// While `countWindow_` is set, opening only shows and raises it. A new window is seeded with A's
// and B's text as boxes 0 and 1.
void MergeWindow::openCount() {
    if (countWindow_ == nullptr) {
        countWindow_ = new CountWindow(this, exporter_);
        countWindow_->setAttribute(Qt::WA_DeleteOnClose);
        countWindow_->setListText(0, boxA_.edit->toPlainText());
        countWindow_->setListText(1, boxB_.edit->toPlainText());
    }
    countWindow_->show();
    countWindow_->raise();
    countWindow_->activateWindow();
}

// One line is written for each box that has pieces left unread by `action`, labelled A组 or B组.
void MergeWindow::showUnread(std::initializer_list<const ListBox*> boxes, std::string_view action) {
    QStringList lines;
    for (const ListBox* box : boxes) {
        const std::string where = box == &boxA_ ? "A组" : "B组";
        if (const std::string m = merge::unreadPiecesMessage(box->list, where, action);
            !m.empty()) {
            lines << fromUtf8(m);
        }
    }
    unreadNote_->setText(lines.join('\n'));
    unreadNote_->setVisible(!lines.isEmpty());
}

// Any recount still waiting is stopped, so it cannot overwrite the new count with a count of the
// old text.
void MergeWindow::showResult(const std::string& result, merge::MergeResultState::Source source) {
    resultRecount_.stop();
    showingResult_ = true;
    resultBox_->setText(fromUtf8(result));
    showingResult_ = false;
    // The shown count is the count from reading the result text.
    resultCount_->setText(countCaptionOf(merge::readList(result).count));
    resultState_.shown(std::move(source));
    showResultStatus();
    emit resultShown();
}

// For example, a box read as 10 pieces of which 2 are invalid shows 8注.
void MergeWindow::recountResult() {
    // What the box holds now, as the user left it: its valid numbers.
    merge::TypedList edited;
    edited.read(resultText());
    resultCount_->setText(countCaptionOf(edited.count() - edited.invalid()));
}

void MergeWindow::showResultStatus() {
    // A stale result greys its count and box, and the note appears; otherwise the styles are reset
    // to the skin's.
    const bool outdated = resultState_.status() == merge::ResultStatus::Stale;
    const QString note = fromUtf8(resultState_.note());
    outdatedNote_->setText(note);
    outdatedNote_->setVisible(outdated);
    const char* grey = "QLabel { color: rgb(130, 130, 130); }";
    resultCount_->setStyleSheet(outdated ? grey : "");
    resultCount_->setToolTip(note);
    resultBox_->setStyleSheet(
        outdated ? "QPlainTextEdit { color: rgb(130, 130, 130); background: rgb(236, 236, 236); }"
                 : "");
}

std::string MergeWindow::resultText() const {
    return toUtf8(resultBox_->text());
}

// 转换 needs no text in the result box. For the other actions, a box without allowed numbers gives a
// warning for 复制 and 导出. 清空 then returns quietly, leaving the box and state as they are.
void MergeWindow::resultButtonClicked(const QString& action) {
    if (action == "转换") {
        convertClicked();
        return;
    }
    const std::string text = resultText();
    if (!merge::resultActionsAllowed(text)) {
        if (action != "清空") {
            warn(this,
                 action == "复制" ? "结果框中没有可复制的号码。" : "结果框中没有可导出的号码。");
        }
        return;
    }
    if (action == "复制") {
        QGuiApplication::clipboard()->setText(fromUtf8(text));
    } else if (action == "导出") {
        exporter_.exportText(this, fromUtf8(text));
    } else if (action == "清空") {
        // Clearing the box and telling `resultState_` keeps the status in step with the empty box.
        resultBox_->clear();
        resultState_.cleared();
        showResultStatus();
    }
}

// 转换 is enabled only while the switch is on and no conversion is running; page 1 holds the options
// and page 0 holds B.
void MergeWindow::conversionSwitched(bool on) {
    resultButtons_[0]->setEnabled(on && !conversion_.running());
    pages_->setCurrentIndex(on ? 1 : 0);
    captionA_->setFocus();
}

// --- Conversion ------------------------------------------------------------------------------

void MergeWindow::convertClicked() {
    // A click during a running conversion is ignored; the button is disabled then anyway.
    if (conversion_.running()) {
        return;
    }
    // A conversion reads only list A, so only A is brought up to date.
    if (boxA_.pending) {
        readNow(boxA_);
    }
    const merge::Conversion conversion = options_.conversion();
    // A's star count must match the source stars of the chosen conversion item.
    if (boxA_.list.stars() != merge::conversionItem(conversion).sourceStars) {
        warn(this, merge::kConversionMismatchMessage);
        return;
    }
    // With no position or no count ticked the conversion could only give 0注.
    if (const std::string problem =
            merge::conversionChoiceProblem(options_.checkedGroups(), options_.checkedHits());
        !problem.empty()) {
        warn(this, problem);
        return;
    }
    showUnread({&boxA_}, "转换");
    // The button stays disabled until `finishConversion` sets it again from the switch.
    resultButtons_[0]->setEnabled(false);
    // The source is taken at the start, so the result is credited to the lists and options as they
    // were when it began.
    conversionSource_ = resultState_.conversionSource();
    // The closure holds its own copies of the numbers and settings, so the worker reads none of
    // the window's state.
    conversion_.start([conversion, listA = boxA_.list.numbers(), stars = boxA_.list.stars(),
                       groups = options_.checkedGroups(), hits = options_.checkedHits()] {
        // A conversion that gives no value yields an empty string, which is shown as an empty
        // result.
        return merge::convertList(conversion, listA, stars, groups, hits).value_or(std::string());
    });
}

// 转换 is enabled again only if the switch is still on; a failure warns and leaves the result box
// untouched.
void MergeWindow::finishConversion(Outcome<std::string> outcome) {
    resultButtons_[0]->setEnabled(conversionSwitch_->isChecked());
    if (!outcome.value) {
        showWarning(this, windowTitle(), outcome.failure);
        return;
    }
    showResult(*outcome.value, std::move(conversionSource_));
}

// Every check box is drawn from `options_`: its caption, tick and visibility.
void MergeWindow::showOptions() {
    for (int i = 0; i < merge::ConversionOptions::kBoxes; ++i) {
        const merge::ConversionOptions::Box& state = options_.box(i);
        QCheckBox* box = optionBoxes_[static_cast<std::size_t>(i)];
        box->setText(fromUtf8(state.caption));
        box->setChecked(state.checked);
        box->setVisible(state.shown);
    }
    // Every change of the settings ends here.
    resultState_.conversionChanged(options_);
    showResultStatus();
}

// The model decides what a click means; the boxes are then redrawn from it. Focus moves to the
// caption, off the check box.
void MergeWindow::optionBoxClicked(int index) {
    options_.click(index);
    groupCaption_->setFocus();
    showOptions();
}

// Tags 1 and 2 select or clear all positions, and tags 3 and 4 do the same for hit counts; any
// other tag only redraws.
void MergeWindow::smallButtonClicked(int tag) {
    switch (tag) {
    case 1:
        options_.selectAllGroups();
        break;
    case 2:
        options_.clearGroups();
        break;
    case 3:
        options_.selectAllHits();
        break;
    case 4:
        options_.clearHits();
        break;
    default:
        break;
    }
    showOptions();
}

} // namespace zorvane::ui
