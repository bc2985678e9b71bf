/*
 * Assembles the main window from its parts (selector panel, condition list, top strip, command
 * bar, result area and draw-check strip) and routes each player action through act, which applies
 * it to the editor, starts any run or draw-check job the editor hands back, notes the change for
 * the scheme controller and redraws every part from a fresh snapshot. Runs and draw checks run as
 * background tasks; finishRun and finishDrawCheck turn their outcomes back into editor actions
 * carrying the job's ticket. The window also opens and keeps the merge, draw-book, trend and
 * backtest windows, lays its parts out again as it grows, shows a note under the client area when
 * its state is not being saved, and asks about unsaved conditions before closing.
 */
#include "ui/main/main_window.h"

#include "conditions/kind_table.h"
#include "draws/draw_book.h"
#include "engine/version.h"
#include "ui/draws/draw_book_window.h"
#include "ui/main/command_bar.h"
#include "ui/main/placed_controls.h"
#include "ui/main/result_area.h"
#include "ui/main/top_strip.h"
#include "ui/message_box.h"
#include "ui/skin/skin_engine.h"
#include "ui/stats/trend_window.h"
#include "ui/widgets/keyboard.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>

namespace zorvane::ui {

namespace {

// The client area a 666 × 444 outer window leaves inside its frame and caption: the window's
// default and smallest size, under the menu bar.
constexpr int kClientWidth = 660;
// The strip's 32 pixels are inside this height: its top is at 448 − 32 = 416.
constexpr int kClientHeight = 448; // the 开奖核对 strip takes the last 32
constexpr int kDrawCheckHeight = 32;
constexpr int kStateNoteHeight = 22; // at least one line
// x of -1 with width 662 puts the panel a pixel past each side of the 660-pixel client.
const QRect kUpperPlace{-1, 0, 662, 315};

QFont programFont() {
    QFont font;
    font.setFamilies({"Microsoft YaHei", "SimSun", "Noto Sans CJK SC", "WenQuanYi Micro Hei"});
    font.setPixelSize(12);
    return font;
}

} // namespace

namespace {

// The draw book is placed by draws::defaultBookPath from the folder holding the state file.
QString bookLocation() {
    return QString::fromStdString(draws::defaultBookPath(
        QFileInfo(SchemeController::stateFileLocation()).absolutePath().toStdString()));
}

} // namespace

MainWindow::MainWindow(const QString& dialogFolder, bool flatDrawing, const ConditionReader& kinds,
                       std::unique_ptr<ExportDialog> exporter)
    : kinds_(kinds),
      exporter_(exporter ? std::move(exporter) : std::make_unique<ExportDialog>(dialogFolder)),
      schemes_(
          this, kinds, [this] { return editor_.scheme(); },
          [this](const editing::Action& action) { return act(action); }) {
    setObjectName("主窗口");
    setFont(programFont());
    setWindowTitle(title());
    // The client size for now; placeMenuBarAbove later sets the real size with the bar's height
    // added.
    resize(kClientWidth, kClientHeight);
    move(50, 50);

    auto dispatch = [this](const editing::Action& action) { return act(action); };
    upper_ = placedPanel(this, "高级选择夹1", kUpperPlace);
    // The panel covers the upper part; every other control there comes after it, above it.
    panelView_ = new SelectorPanelView(editor_.panel(), dispatch, upper_);
    listView_ = new ConditionListView(upper_);
    topStrip_ = new TopStrip(upper_, dispatch);
    commandBar_ = new CommandBar(upper_, dispatch);
    // Their places before any widening are kept, so layoutParts shifts them from these by the
    // current extra width instead of adding to earlier moves.
    movedRight_ = {{topStrip_, topStrip_->pos()}, {commandBar_, commandBar_->pos()}};
    resultArea_ = new ResultArea(this, commandBar_, *exporter_);
    // Lowered beneath the window's other children, so it does not cover them where they overlap.
    resultArea_->lower();
    drawCheck_ = new DrawCheckBar(this, dispatch);
    // On the last 32 pixels of the 448-pixel client, at y = 416.
    drawCheck_->setGeometry(0, kClientHeight - kDrawCheckHeight, kClientWidth, kDrawCheckHeight);
    buildMenus(); // after every control: the menu bar moves them below itself
    connectParts();
    buildTabChain();
    // Return runs 组号 from anywhere a control does not take it for itself.
    pressFocusedButtonOnEnter(this, resultArea_->generateButton());

    // Every part is filled from the editor's first snapshot before the window is shown.
    render();
    if (flatDrawing) {
        useFlatDrawing(this);
    }
    panelView_->takeFocusAway();
}

QString MainWindow::title() {
    return QString("Qelvor系列-Zorvane v%1").arg(kVersion);
}

void MainWindow::buildTabChain() {
    // Reading order: the top strip, the list, the kind column and the panel, the command bar,
    // the result area, the 开奖核对 strip.
    QList<QWidget*> chain = topStrip_->tabChain();
    chain += {panelView_->starBox(), listView_->rows()};
    chain += panelView_->tabChain();
    chain += commandBar_->tabChain();
    for (const char* name :
         {"超级编辑框1", "按钮_算号", "按钮_复制", "按钮_出图", "编辑框_开奖号码",
          "组合框_开奖位置", "按钮_开奖核对", "按钮_历史回测"}) {
        // Controls are looked up by object name; a name with no control is skipped, so the chain
        // holds only what exists.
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
    editActions_ = addEditMenu(
        menuBar_, [this] { undo(); }, [this] { redo(); });
    addDrawsMenu(menuBar_,
                 {[this] { openDrawBook(); },
                  [this] {
                      // The import opens the draw book window and clicks its import button through
                      // a queued call, so the click runs from the event loop after this handler
                      // returns.
                      if (DrawBookWindow* book = openDrawBook()) {
                          QMetaObject::invokeMethod(book->findChild<QPushButton*>("按钮_导入开奖"),
                                                    "click", Qt::QueuedConnection);
                      }
                  },
                  [this] { openTrends(); }});
    // Called once every menu is added, since the bar's height is measured there.
    client_ = placeMenuBarAbove(this, menuBar_, kClientWidth, kClientHeight);
    setAcceptDrops(true);

    // Made after placeMenuBarAbove, so the note stays a direct child of the window, under the
    // client area, instead of moving into it.
    stateNote_ = new QLabel(this);
    stateNote_->setObjectName("标签_状态提示");
    stateNote_->setStyleSheet("QLabel { background: rgb(255, 236, 170); color: rgb(120, 40, 0); "
                              "padding-left: 4px; }");
    stateNote_->setWordWrap(true);
    // Starts just under the window's content and hidden, until showStateNote gives it text.
    stateNote_->setGeometry(0, height(), kClientWidth, kStateNoteHeight);
    stateNote_->hide();
}

void MainWindow::keepStateIn(const QString& file, StateAccess access) {
    readOnly_ = access == StateAccess::ReadOnly;
    // Only a read-only window gets this note at once; a writable one gets notes only from the
    // scheme controller's save reports.
    if (readOnly_) {
        showStateNote("只读：另一个 Zorvane 窗口正在使用同一个数据文件夹，这个窗口的修改不会保存"
                      "（可用 方案 → 保存方案… 另存为方案文件，关闭时也会提醒）");
    }
    schemes_.keepStateIn(file, access);
    render();
}

void MainWindow::showStateNote(const QString& text) {
    // The old height is read before the text changes, so the resize swaps it for the new one: a
    // window 500 high with a 22-pixel note that becomes 36 grows to 514.
    const int before = stateNoteHeight(width());
    // A path may break after its separators too, so that a long one wraps rather than run past
    // the window's edge.
    QString breakable = text;
    breakable.replace('/', QStringLiteral("/\u200b")).replace('\\', QStringLiteral("\\\u200b"));
    stateNote_->setText(breakable);
    stateNote_->setToolTip(text);
    // Empty text hides the note; stateNoteHeight then gives 0 and the window shrinks back by the
    // old height.
    stateNote_->setVisible(!text.isEmpty());
    // The client area keeps its size: the window grows or shrinks by the note, which is
    // tallest at the smallest width.
    setMinimumSize(kClientWidth,
                   menuBar_->height() + kClientHeight + stateNoteHeight(kClientWidth));
    resize(width(), height() - before + stateNoteHeight(width()));
    layoutParts();
}

int MainWindow::stateNoteHeight(int width) const {
    if (stateNote_->text().isEmpty()) {
        return 0;
    }
    // The note wraps rather than run past the window's edge; its padding is the sheet's.
    stateNote_->ensurePolished();
    // At least 22 pixels, even for a short line.
    return std::max(kStateNoteHeight, stateNote_->heightForWidth(width));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

void MainWindow::layoutParts() {
    if (client_ == nullptr) {
        return; // still being built
    }
    const int barHeight = menuBar_->height();
    const int noteHeight = stateNoteHeight(width());
    // The client never drops below 448: a window shorter than bar, note and 448 together gives no
    // extra height.
    const int clientHeight = std::max(kClientHeight, height() - barHeight - noteHeight);
    // Example: a 900 × 600 window with a 24-pixel bar and no note gives extra 240 × 128.
    const QSize extra(std::max(0, width() - kClientWidth), clientHeight - kClientHeight);
    menuBar_->resize(width(), barHeight);
    client_->setGeometry(0, barHeight, kClientWidth + extra.width(), clientHeight);
    upper_->resize(kUpperPlace.width() + extra.width(), kUpperPlace.height());
    panelView_->setExtraWidth(extra.width());
    listView_->setExtraWidth(extra.width());
    // The top strip and command bar keep their y and move right by the whole extra width.
    for (const auto& [part, place] : movedRight_) {
        part->move(place.x() + extra.width(), place.y());
    }
    resultArea_->setExtraRoom(extra);
    // The strip stays on the client's last 32 pixels whatever the client's height.
    drawCheck_->setGeometry(0, clientHeight - kDrawCheckHeight, client_->width(), kDrawCheckHeight);
    drawCheck_->setExtraWidth(extra.width());
    // The note sits under the client area and spans the window's full width.
    stateNote_->setGeometry(0, barHeight + clientHeight, width(), noteHeight);
}

void MainWindow::connectParts() {
    // Each request from the list becomes an editor action; the list is then redrawn from the
    // editor, not changed by the view.
    connect(listView_, &ConditionListView::rowRemovalAsked, this,
            [this](int row) { act(editing::DeleteRow{row}); });
    connect(listView_, &ConditionListView::retainToggled, this, [this](int row, bool retain) {
        act(editing::SetRetain{row, retain});
    });
    connect(listView_, &ConditionListView::rowMoveAsked, this, [this](int from, int to) {
        act(editing::MoveRow{from, to});
    });
    connect(topStrip_, &TopStrip::mergeToolAsked, this, &MainWindow::openMergeTool);
    connect(topStrip_, &TopStrip::toggled, panelView_, &SelectorPanelView::takeFocusAwayFrom);
    connect(commandBar_, &CommandBar::toggled, panelView_, &SelectorPanelView::takeFocusAwayFrom);
    connect(commandBar_, &CommandBar::addAsked, this, &MainWindow::addCondition);
    connect(resultArea_, &ResultArea::generateRequested, this, [this] {
        if (const editing::Reply reply = act(editing::StartRun{}); !reply.warning.empty()) {
            showWarning(this, "提示", QString::fromStdString(reply.warning));
        }
    });
    connect(resultArea_, &ResultArea::cancelRequested, this, [this] {
        generation_.drop(); // the run goes on to its end off this thread, unheard
        act(editing::CancelRun{});
        // Emitted for a cancel as for a finished run, so listeners hear one end either way.
        emit generationFinished();
    });
    connect(drawCheck_, &DrawCheckBar::backtestRequested, this, &MainWindow::openBacktest);
    drawCheck_->setBook(bookLocation());
    connect(&schemes_, &SchemeController::stateSaveChanged, this, [this](const QString& why) {
        // A read-only window keeps its read-only note; save reports do not replace it.
        if (!readOnly_) {
            // An empty reason clears the note, and the window shrinks back.
            showStateNote(why.isEmpty() ? QString() : "当前条件未保存：" + why);
        }
    });
}

editing::Reply MainWindow::act(const editing::Action& action) {
    editing::Reply reply = editor_.apply(action);
    // Jobs the action produced are taken and started here, so every path into the editor starts
    // its work the same way.
    if (std::optional<editing::RunJob> job = editor_.takeRunJob()) {
        startRun(*job);
    }
    if (std::optional<editing::DrawCheckJob> job = editor_.takeDrawCheckJob()) {
        startDrawCheck(*job);
    }
    // Every action, even one that changed nothing, is reported to the scheme controller and
    // followed by a full render.
    schemes_.noteChange();
    render();
    return reply;
}

void MainWindow::render() {
    const editing::Snapshot shown = editor_.snapshot();
    panelView_->refresh();
    panelView_->setStarChoiceEnabled(shown.editable);
    listView_->render(shown);
    topStrip_->render(shown);
    commandBar_->render(shown);
    resultArea_->render(shown, editor_.result());
    drawCheck_->render(shown);
    editActions_.undo->setEnabled(shown.canUndo);
    // The snapshot's undo text is appended: an undo text X reads "撤销 X"; with none the item reads
    // 撤销 alone.
    editActions_.undo->setText(shown.undoText.empty()
                                   ? QString("撤销")
                                   : "撤销 " + QString::fromStdString(shown.undoText));
    editActions_.redo->setEnabled(shown.canRedo);
    editActions_.redo->setText(shown.redoText.empty()
                                   ? QString("重做")
                                   : "重做 " + QString::fromStdString(shown.redoText));
    if (shown.result == editing::ResultState::Running) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
    // Only a change of star count reaches an open trend window.
    if (shown.stars != shownStars_) {
        shownStars_ = shown.stars;
        if (trendWindow_ != nullptr) {
            trendWindow_->setStars(shown.stars);
        }
    }
    // A backtest on show belongs to the conditions it ran over.
    if (shown.revision != seenRevision_) {
        // The revision is compared, not the rows, so each new revision since the last render marks
        // an open backtest outdated.
        seenRevision_ = shown.revision;
        if (backtestWindow_ != nullptr) {
            backtestWindow_->markOutdated();
        }
    }
}

void MainWindow::addCondition(bool retain) {
    if (const editing::Reply reply = act(editing::AddFromPanel{retain}); !reply.warning.empty()) {
        showWarning(this, "提示", QString::fromStdString(reply.warning));
    }
}

void MainWindow::startRun(const editing::RunJob& job) {
    // Kept so a failed run can still be reported against the job it came from.
    runTicket_ = job.ticket;
    // The job is the run's own copy of the rows: nothing done in the window meanwhile reaches it.
    generation_.start([job, &kinds = kinds_] { return editing::runJob(job, kinds); });
}

void MainWindow::finishRun(Outcome<editing::FinishRun> outcome) {
    const editing::FinishRun done =
        outcome.value ? std::move(*outcome.value)
                      : editing::FinishRun{runTicket_, nullptr, outcome.failure.toStdString()};
    if (const editing::Reply reply = act(done); !reply.warning.empty()) {
        showWarning(this, "提示", QString::fromStdString(reply.warning));
    }
    emit generationFinished();
}

void MainWindow::startDrawCheck(const editing::DrawCheckJob& job) {
    checkTicket_ = job.ticket;
    drawChecks_.start([job, &kinds = kinds_] { return editing::runJob(job, kinds); });
}

void MainWindow::finishDrawCheck(Outcome<editing::FinishDrawCheck> outcome) {
    const editing::FinishDrawCheck done =
        outcome.value
            ? std::move(*outcome.value)
            : editing::FinishDrawCheck{checkTicket_, std::nullopt, outcome.failure.toStdString()};
    // The failure goes on the strip before it is drawn again, in place of a verdict.
    const editing::Reply reply = editor_.apply(done);
    // Applied directly rather than through act: no job is taken, the scheme controller hears of no
    // change, and a warning goes on the strip instead of a message box.
    if (!reply.warning.empty()) {
        drawCheck_->showFailure(QString::fromStdString(reply.warning));
    }
    render();
}

void MainWindow::openMergeTool() {
    // Made once and shown again on later calls; it deletes itself when closed.
    if (mergeWindow_ == nullptr) {
        mergeWindow_ = new MergeWindow(this, *exporter_);
        mergeWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    mergeWindow_->show();
    mergeWindow_->raise();
    mergeWindow_->activateWindow();
}

DrawBookWindow* MainWindow::openDrawBook() {
    if (drawBookWindow_ == nullptr) {
        // The book and trend windows are connected by whichever of the two opens second, so
        // bookChanged refreshes the trend window in either order.
        drawBookWindow_ = new DrawBookWindow(this, bookLocation(), QString());
        if (trendWindow_ != nullptr) {
            connect(drawBookWindow_, &DrawBookWindow::bookChanged, trendWindow_,
                    &TrendWindow::refresh);
        }
    }
    drawBookWindow_->show();
    drawBookWindow_->raise();
    drawBookWindow_->activateWindow();
    return drawBookWindow_;
}

TrendWindow* MainWindow::openTrends() {
    if (trendWindow_ == nullptr) {
        // Opens on the editor's current star count; render passes on later changes.
        trendWindow_ = new TrendWindow(this, bookLocation(), editor_.snapshot().stars);
        connect(trendWindow_, &TrendWindow::rowAsked, this,
                [this](const editing::AddFigureRow& row) {
                    if (const editing::Reply reply = act(row); !reply.warning.empty()) {
                        showWarning(trendWindow_, "走势", QString::fromStdString(reply.warning));
                    }
                });
        if (drawBookWindow_ != nullptr) {
            connect(drawBookWindow_, &DrawBookWindow::bookChanged, trendWindow_,
                    &TrendWindow::refresh);
        }
    } else {
        // An existing window rereads its data each time it is opened again.
        trendWindow_->refresh();
    }
    trendWindow_->show();
    trendWindow_->raise();
    trendWindow_->activateWindow();
    return trendWindow_;
}

void MainWindow::openBacktest() {
    if (backtestWindow_ == nullptr) {
        // Kept when closed, with its history and last backtest, as long as the program runs.
        backtestWindow_ = new BacktestWindow(
            this, [this] { return editor_.scheme(); }, kinds_);
        backtestWindow_->setBook(bookLocation());
        // backtest_money.txt sits in the same folder as the state file.
        backtestWindow_->keepMoneyIn(QFileInfo(SchemeController::stateFileLocation())
                                         .absoluteDir()
                                         .filePath("backtest_money.txt"));
    }
    backtestWindow_->show();
    backtestWindow_->raise();
    backtestWindow_->activateWindow();
}

bool MainWindow::settleUnkeptChanges() {
    // Nothing to ask when the changes are kept or there are no conditions at all.
    if (schemes_.changesKept() || editor_.scheme().rows.empty()) {
        return true;
    }
    const QString why = readOnly_ ? "这个窗口是只读的，它的条件不会自动保存。"
                                  : "当前条件没能保存：" + schemes_.stateNotSaved() + "。";
    // Choice 0 closes only if the save succeeds, choice 1 closes without saving, and any other
    // answer keeps the window open.
    const int choice = askChoice(this, "关闭", why + "\n关闭前把当前条件另存为方案文件吗？",
                                 {"另存为方案…", "不保存", "取消"});
    if (choice == 0) {
        return schemes_.save();
    }
    return choice == 1;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!settleUnkeptChanges()) {
        event->ignore();
        return;
    }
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
    // Only a single local file is accepted, and none while a run is in progress.
    if (urls.size() == 1 && urls.constFirst().isLocalFile() && !editor_.running()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    // The dropped file is loaded as a scheme file through the scheme controller.
    schemes_.loadFile(urls.constFirst().toLocalFile());
}

} // namespace zorvane::ui
