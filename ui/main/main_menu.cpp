/*
 * Builds the window's menu bar, which is not the platform's native bar, and its three menus, each
 * wired to callbacks the window supplies, and moves the window's controls under the bar into a new
 * client widget. placeMenuBarAbove moves only the direct children present when it runs, so it must
 * be called after every control has been created. The 方案 menu rebuilds its recent-file entries
 * each time it opens, from whatever the recentFiles callback returns at that moment.
 */
#include "ui/main/main_menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace zorvane::ui {

QMenuBar* addMenuBar(QWidget* window) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName("菜单栏");
    // Kept inside the window on every platform, so its height can be measured and the client area
    // placed under it.
    bar->setNativeMenuBar(false);
    return bar;
}

QWidget* placeMenuBarAbove(QWidget* window, QMenuBar* bar, int clientWidth, int clientHeight) {
    // Taken before the client widget is made, so the client never becomes its own child; the bar
    // is left out.
    QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    children.removeAll(bar);
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, clientWidth, barHeight);

    auto* client = new QWidget(window);
    client->setObjectName("客户区");
    client->setGeometry(0, barHeight, clientWidth, clientHeight);
    for (QWidget* child : children) {
        // Children that are windows of their own stay where they are.
        if (child->isWindow()) {
            continue;
        }
        const QRect place = child->geometry();
        // setParent hides a widget, so its place and visibility are saved first and put back after
        // the move.
        const bool hidden = child->isHidden();
        child->setParent(client);
        child->setGeometry(place);
        child->setVisible(!hidden);
    }
    // Example: a bar 24 high over a 660 × 448 client makes the window 660 × 472, which is also its
    // smallest size.
    window->setMinimumSize(clientWidth, clientHeight + barHeight);
    window->resize(clientWidth, clientHeight + barHeight);
    return client;
}

QMenu* addSchemeMenu(QMenuBar* bar, SchemeMenuActions actions) {
    QMenu* menu = bar->addMenu("方案");
    menu->setObjectName("菜单_方案");
    QAction* save = menu->addAction("保存方案…");
    save->setObjectName("菜单项_保存方案");
    save->setShortcut(QKeySequence::Save);
    QAction* load = menu->addAction("载入方案…");
    load->setObjectName("菜单项_载入方案");
    load->setShortcut(QKeySequence::Open);
    QObject::connect(save, &QAction::triggered, bar, [actions] { actions.save(); });
    QObject::connect(load, &QAction::triggered, bar, [actions] { actions.load(); });
    // The separator marks where the fixed entries end: every action after it is a recent file.
    QAction* recentStart = menu->addSeparator();
    // The recent files are listed afresh each time the menu opens.
    QObject::connect(menu, &QMenu::aboutToShow, bar, [menu, recentStart, actions] {
        const QList<QAction*> all = menu->actions();
        // Entries from the last opening are taken out and deleted once control returns to the
        // event loop.
        for (qsizetype i = all.indexOf(recentStart) + 1; i < all.size(); ++i) {
            menu->removeAction(all[i]);
            all[i]->deleteLater();
        }
        const QStringList files = actions.recentFiles();
        // With no recent files the separator is hidden, so the menu does not end in a line.
        recentStart->setVisible(!files.isEmpty());
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString file = files[i];
            // "&1", "&2" and so on make the digit the entry's access key; the entry shows only the
            // file's name, its tooltip the whole path.
            QAction* open = menu->addAction(QString("&%1 %2").arg(i + 1).arg(
                QDir::toNativeSeparators(QFileInfo(file).fileName())));
            open->setObjectName(QString("菜单项_最近方案%1").arg(i + 1));
            open->setToolTip(QDir::toNativeSeparators(file));
            // file is captured by value, so each entry loads its own path after the list is gone.
            QObject::connect(open, &QAction::triggered, menu,
                             [actions, file] { actions.loadFile(file); });
        }
    });
    return menu;
}

EditMenuActions addEditMenu(QMenuBar* bar, std::function<void()> undo, std::function<void()> redo) {
    QMenu* menu = bar->addMenu("编辑");
    menu->setObjectName("菜单_编辑");
    EditMenuActions actions;
    actions.undo = menu->addAction("撤销");
    actions.undo->setObjectName("菜单项_撤销");
    actions.undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    actions.redo = menu->addAction("重做");
    actions.redo->setObjectName("菜单项_重做");
    actions.redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QObject::connect(actions.undo, &QAction::triggered, bar, std::move(undo));
    QObject::connect(actions.redo, &QAction::triggered, bar, std::move(redo));
    // The bar's parent is the window it was made for, which holds the actions so their keys work
    // outside the menu.
    bar->parentWidget()->addActions({actions.undo, actions.redo});
    return actions;
}

QMenu* addDrawsMenu(QMenuBar* bar, DrawsMenuActions actions) {
    QMenu* menu = bar->addMenu("开奖数据");
    menu->setObjectName("菜单_开奖数据");
    QAction* book = menu->addAction("开奖数据…");
    book->setObjectName("菜单项_开奖数据");
    QAction* import = menu->addAction("导入…");
    import->setObjectName("菜单项_导入开奖");
    QAction* trends = menu->addAction("走势…");
    trends->setObjectName("菜单项_走势");
    QObject::connect(book, &QAction::triggered, bar, [actions] { actions.openBook(); });
    QObject::connect(import, &QAction::triggered, bar, [actions] { actions.importFile(); });
    QObject::connect(trends, &QAction::triggered, bar, [actions] { actions.openTrends(); });
    return menu;
}

} // namespace zorvane::ui
