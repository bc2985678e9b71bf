#pragma once
// A read-only view of a number list drawn straight from its set: each number as its digits and
// one space, as many whole numbers to a line as the view is wide. Only the lines on screen are
// ever drawn, and text exists only for what is copied, so a list of 100000 numbers shows at once.
//
// Positions are offsets into the list's exact text (the line breaks are only shown). The user
// selects with the mouse or the keyboard and copies the selection; a key, a paste or an input
// method that would change the text is handed on through editRequested, for an editor to take
// over, and the view itself never changes.

#include "engine/star_set.h"

#include <QAbstractScrollArea>
#include <QString>

#include <vector>

namespace zorvane::ui {

class NumberListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit NumberListView(QWidget* parent = nullptr);

    void setNumbers(const StarSet& numbers);
    const StarSet& numbers() const { return numbers_; }
    bool isEmpty() const { return count_ == 0; }

    // The length of the exact text, and the text between two of its offsets.
    qsizetype textLength() const { return count_ * unit(); }
    QString text() const;
    QString textBetween(qsizetype from, qsizetype to) const;

    // The selection runs from the anchor to the cursor (equal when nothing is selected).
    qsizetype cursorPosition() const { return cursor_; }
    qsizetype anchorPosition() const { return anchor_; }
    void setSelection(qsizetype anchor, qsizetype cursor);
    QString selectedText() const;
    void selectAll() { setSelection(0, textLength()); }
    void copy() const;

    // The first line on screen, and how many numbers a line holds.
    int topLine() const;
    int numbersPerLine() const { return perLine_; }

signals:
    // The user began to change the text with `event` (a key, input method or paste request:
    // nullptr), which the view has not handled.
    void editRequested(QEvent* event);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Motion {
        Left,
        Right,
        Up,
        Down,
        LineStart,
        LineEnd,
        Start,
        End,
        PageUp,
        PageDown,
        WordLeft,
        WordRight
    };

    qsizetype unit() const { return numbers_.stars() + 1; }
    int lineCount() const;
    int visibleLines() const;
    int lineHeight() const;
    QString lineText(int line) const;
    // The number of rank `rank` (0-based, ascending).
    int numberAt(qsizetype rank) const;
    void appendNumbers(QString& out, qsizetype firstRank, qsizetype lastRank) const;
    qsizetype offsetAt(const QPoint& point) const;
    qsizetype moved(qsizetype from, Motion motion) const;
    void moveCursor(qsizetype to, bool keepAnchor);
    void layoutLines();
    void ensureCursorVisible();
    void copyToSelectionClipboard() const;

    StarSet numbers_;
    qsizetype count_ = 0;
    // rankBefore_[w]: how many numbers lie in the words before word w (finds a rank's number).
    std::vector<qsizetype> rankBefore_;
    int perLine_ = 1;
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
    bool selecting_ = false;
};

} // namespace zorvane::ui
