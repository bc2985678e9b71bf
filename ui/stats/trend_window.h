#pragma once
// 走势: the figures players choose their conditions by, over a window of the draw book's draws,
// each beside what chance alone gives. Three tabs: the 走势图 (one row per draw, the hit marked,
// the omission elsewhere, footer rows), the 定位 table per position and digit with its
// chi-square test, and the category tables (和值, 跨度, 形态, 大小比, 奇偶比, 质合比, 012路比,
// 和尾). Cells chosen in any tab become one condition row, kept or dropped, through the main
// window's editing core. The grid exports as PNG and CSV.

#include "draws/draw_book.h"
#include "editing/editor.h"
#include "stats/draw_figures.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace zorvane::ui {

class TrendModel;

class TrendWindow : public QWidget {
    Q_OBJECT
public:
    TrendWindow(QWidget* parent, const QString& bookPath, int stars);

    // Follows the main window's star count.
    void setStars(int stars);
    // Reads the book again and counts afresh.
    void refresh();
    // What the selected cells of the tab on show stand for; none, with `problem` set, when they
    // make no one row.
    std::optional<editing::AddFigureRow> pick(QString& problem) const;
    int stars() const { return stars_; }
    bool exportPng(const QString& fileName);
    bool exportCsv(const QString& fileName);

signals:
    // Cells chosen to become a row of the main list, kept or dropped as the action says.
    void rowAsked(const zorvane::editing::AddFigureRow& row);

private:
    void recount();
    void showFigures();
    void showCategory();
    void ask(bool retain);
    int firstDigit() const;

    draws::BookFile file_;
    draws::Book book_;
    std::optional<stats::Figures> figures_;
    int stars_ = 5;

    QComboBox* windowBox_ = nullptr;
    QLineEdit* fromEdit_ = nullptr;
    QLineEdit* toEdit_ = nullptr;
    QComboBox* starsBox_ = nullptr;
    QComboBox* positionsBox_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableView* grid_ = nullptr;
    TrendModel* gridModel_ = nullptr;
    QTableWidget* digitTable_ = nullptr;
    QComboBox* categoryBox_ = nullptr;
    QTableWidget* categoryTable_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* notes_ = nullptr;
};

} // namespace zorvane::ui
