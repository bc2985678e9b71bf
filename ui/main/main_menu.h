#pragma once
// The main window's menu bar. The bar sits above the window's client area, which keeps every
// control where it was; each menu is added by a function of its own, so that a new menu is one
// more call.

#include <QStringList>

#include <functional>

class QMenu;
class QMenuBar;
class QAction;
class QWidget;

namespace zorvane::ui {

// A menu bar for `window`, not yet placed.
QMenuBar* addMenuBar(QWidget* window);

// Puts the bar, its menus added, above everything `window` holds: the window's other direct
// children move into a client area of `clientWidth` × `clientHeight` under the bar (keeping
// their places within it), which it returns. The window takes that size plus the bar's height
// as its size and its smallest; the window lays the client area out again when it grows.
QWidget* placeMenuBarAbove(QWidget* window, QMenuBar* bar, int clientWidth, int clientHeight);

// What the 方案 menu asks of the window.
struct SchemeMenuActions {
    std::function<void()> save;
    std::function<void()> load;
    std::function<void(const QString&)> loadFile;
    std::function<QStringList()> recentFiles; // newest first
};

// 方案: 保存方案, 载入方案 and the most recent scheme files (filled each time it opens).
QMenu* addSchemeMenu(QMenuBar* bar, SchemeMenuActions actions);

// 编辑: 撤销 (Ctrl+Z) and 重做 (Ctrl+Y). The window holds the two actions too, so that the keys
// work wherever the focus is; it enables and names them as its state allows.
struct EditMenuActions {
    QAction* undo = nullptr;
    QAction* redo = nullptr;
};
EditMenuActions addEditMenu(QMenuBar* bar, std::function<void()> undo, std::function<void()> redo);

// 开奖数据: the draw book's window, its import, and the 走势 window.
struct DrawsMenuActions {
    std::function<void()> openBook;
    std::function<void()> importFile;
    std::function<void()> openTrends;
};
QMenu* addDrawsMenu(QMenuBar* bar, DrawsMenuActions actions);

} // namespace zorvane::ui
