/*
 * Shows a set of numbers as fixed-width text, each number as its digits with leading zeros kept
 * and then one space, built on demand straight from the set's bit words. setNumbers builds a
 * prefix count of ranks per word, so numberAt and appendNumbers can turn line and text offsets
 * into numbers without holding the whole text. layoutLines fits whole numbers to the viewport
 * width and sets the scroll bar in lines, and paintEvent draws only the lines on screen. Selection
 * is an anchor and a cursor in text offsets, moved by mouse, keys and moved(). Every editing key,
 * paste or input is handed on through editRequested and never changes the view.
 */
#include "ui/widgets/number_list_view.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <utility>

namespace zorvane::ui {

namespace {

// The space between the frame and the text, as in a text box.
constexpr int kMargin = 4;

// A caption of the text boxes' own context menu, in the language they speak.
QString editorCaption(const char* source, QKeySequence::StandardKey key) {
    // Uses the text box's own translation context, so the captions match the text box menus in the
    // running language.
    QString caption = QCoreApplication::translate("QWidgetTextControl", source);
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    // With no native shortcut for the key on this platform, the caption stays plain; otherwise the
    // text after the tab shows in the menu's shortcut column.
    if (!shortcut.isEmpty()) {
        caption += QChar('\t') + shortcut;
    }
    return caption;
}

// Tells whether a key would change text in an editor: the standard edit sequences, Backspace, or
// any printable character typed without Ctrl or Meta, which would make it a command instead.
bool startsEditing(const QKeyEvent& key) {
    static constexpr std::array kEdits{QKeySequence::Paste,
                                       QKeySequence::Cut,
                                       QKeySequence::Delete,
                                       QKeySequence::Backspace,
                                       QKeySequence::DeleteEndOfWord,
                                       QKeySequence::DeleteStartOfWord,
                                       QKeySequence::DeleteEndOfLine,
                                       QKeySequence::DeleteCompleteLine,
                                       QKeySequence::InsertParagraphSeparator,
                                       QKeySequence::InsertLineSeparator};
    for (QKeySequence::StandardKey edit : kEdits) {
        if (key.matches(edit)) {
            return true;
        }
    }
    if (key.key() == Qt::Key_Backspace) {
        return true;
    }
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) == 0;
}

} // namespace

NumberListView::NumberListView(QWidget* parent) : QAbstractScrollArea(parent) {
    // The bar stays on, so the viewport width, and with it the numbers per line, does not change
    // when the list grows past one screen. The horizontal bar is off because lines are wrapped to
    // the width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // Input method events are needed here only so they can be handed on through editRequested.
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void NumberListView::setNumbers(const StarSet& numbers) {
    numbers_ = numbers;
    count_ = static_cast<qsizetype>(numbers_.size());
    // Prefix counts: with words 0b101, 0, 0b1 the ranks before each word are 0, 2, 2.
    rankBefore_.assign(numbers_.words().size(), 0);
    qsizetype before = 0;
    for (std::size_t w = 0; w < rankBefore_.size(); ++w) {
        rankBefore_[w] = before;
        before += std::popcount(numbers_.words()[w]);
    }
    // The selection and scroll go back to the start before layoutLines, which keeps the old top
    // number on top.
    anchor_ = cursor_ = 0;
    verticalScrollBar()->setValue(0);
    layoutLines();
    viewport()->update();
}

// upper_bound minus one picks the last word whose prefix count is at most the rank, which skips
// empty words with equal counts. For example, with 64-bit words 0b1010 and 0b0110, the prefix
// counts are 0 and 2. Rank 3 picks word 1, clears one low bit to leave 0b0100, and returns 64 + 2
// = 66.
int NumberListView::numberAt(qsizetype rank) const {
    const auto word = std::upper_bound(rankBefore_.begin(), rankBefore_.end(), rank) - 1;
    const std::size_t w = static_cast<std::size_t>(word - rankBefore_.begin());
    StarSet::Word bits = numbers_.words()[w];
    // Each `bits &= bits - 1` clears the lowest set bit, skipping one number of the word.
    for (qsizetype skip = rank - *word; skip > 0; --skip) {
        bits &= bits - 1;
    }
    return static_cast<int>(w) * StarSet::kWordBits + std::countr_zero(bits);
}

// Appends the ranks firstRank to lastRank inclusive, each as `stars` digits and a space. lastRank
// must be below count_, or the word walk would run past the last word. Only the first number is
// found by rank; the rest follow by walking set bits.
void NumberListView::appendNumbers(QString& out, qsizetype firstRank, qsizetype lastRank) const {
    if (firstRank > lastRank) {
        return;
    }
    const int stars = numbers_.stars();
    const auto words = numbers_.words();
    int value = numberAt(firstRank);
    std::size_t w = static_cast<std::size_t>(value) / StarSet::kWordBits;
    // The bits of word w above the number just written.
    StarSet::Word rest = words[w] & (~StarSet::Word{0} << (value % StarSet::kWordBits));
    // The first pass takes the bit of the first number itself, because the mask keeps that bit.
    for (qsizetype rank = firstRank; rank <= lastRank; ++rank) {
        while (rest == 0) {
            rest = words[++w];
        }
        value = static_cast<int>(w) * StarSet::kWordBits + std::countr_zero(rest);
        rest &= rest - 1;
        QChar digits[6];
        // Fills the digits from the right, so a value with fewer digits keeps leading zeros. For
        // example, with 3 stars, 7 is written as "007 ".
        for (int i = stars - 1, v = value; i >= 0; --i, v /= 10) {
            digits[i] = QChar('0' + v % 10);
        }
        digits[stars] = QChar(' ');
        out.append(digits, stars + 1);
    }
}

QString NumberListView::text() const {
    if (count_ == 0) {
        return QString();
    }
    const std::string list = numberList(numbers_);
    return QString::fromLatin1(list.data(), static_cast<qsizetype>(list.size()));
}

QString NumberListView::textBetween(qsizetype from, qsizetype to) const {
    from = std::clamp<qsizetype>(from, 0, textLength());
    to = std::clamp<qsizetype>(to, 0, textLength());
    if (from >= to) {
        return QString();
    }
    // Turns the character range into a rank range. With unit 3, from 4 and to 8, ranks 1 to 2 are
    // written, which is 6 characters, and mid(1, 4) keeps characters 4 to 7.
    const qsizetype first = from / unit();
    const qsizetype last = (to - 1) / unit();
    QString numbers;
    numbers.reserve((last - first + 1) * unit());
    appendNumbers(numbers, first, last);
    return numbers.mid(from - first * unit(), to - from);
}

void NumberListView::setSelection(qsizetype anchor, qsizetype cursor) {
    anchor_ = std::clamp<qsizetype>(anchor, 0, textLength());
    cursor_ = std::clamp<qsizetype>(cursor, 0, textLength());
    viewport()->update();
}

QString NumberListView::selectedText() const {
    // A selection that covers everything takes the engine's list instead of building it number by
    // number.
    if (std::min(anchor_, cursor_) == 0 && std::max(anchor_, cursor_) == textLength()) {
        return text(); // the whole list, written by the engine in one pass
    }
    return textBetween(std::min(anchor_, cursor_), std::max(anchor_, cursor_));
}

void NumberListView::copy() const {
    // An empty selection leaves the clipboard as it was.
    if (anchor_ != cursor_) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

void NumberListView::copyToSelectionClipboard() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only platforms with a selection clipboard get the mouse selection.
    if (anchor_ != cursor_ && clipboard->supportsSelection()) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
}

int NumberListView::topLine() const {
    return verticalScrollBar()->value();
}

int NumberListView::lineCount() const {
    // Rounds up: 13 numbers at 6 to a line make 3 lines. perLine_ is never below 1.
    return static_cast<int>((count_ + perLine_ - 1) / perLine_);
}

int NumberListView::lineHeight() const {
    // At least 1, so that visibleLines never divides by zero.
    return std::max(1, fontMetrics().lineSpacing());
}

int NumberListView::visibleLines() const {
    return std::max(1, (viewport()->height() - 2 * kMargin) / lineHeight());
}

QString NumberListView::lineText(int line) const {
    const qsizetype first = static_cast<qsizetype>(line) * perLine_;
    const qsizetype last = std::min<qsizetype>(first + perLine_, count_) - 1;
    QString text;
    text.reserve((last - first + 1) * unit());
    appendNumbers(text, first, last);
    return text;
}

void NumberListView::layoutLines() {
    const qsizetype topNumber = static_cast<qsizetype>(topLine()) * perLine_;
    // A sample number of zeros and one space measures the advance of one unit in the current font.
    QString sample(unit(), QChar('0'));
    sample.back() = QChar(' ');
    const qreal advance = std::max<qreal>(1, QFontMetricsF(font()).horizontalAdvance(sample));
    // With width 208, two margins of 4 and an advance of 30, a line holds 6 numbers.
    perLine_ = std::max(1, static_cast<int>((viewport()->width() - 2 * kMargin) / advance));
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, lineCount() - visibleLines()));
    bar->setPageStep(visibleLines());
    bar->setSingleStep(1);
    // The range is set first, so the new top line is clamped to it.
    bar->setValue(static_cast<int>(topNumber / perLine_));
}

void NumberListView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& colours = palette();
    const QFontMetricsF metrics(font());
    const int height = lineHeight();
    const qsizetype lineChars = static_cast<qsizetype>(perLine_) * unit();
    const qsizetype selectionStart = std::min(anchor_, cursor_);
    const qsizetype selectionEnd = std::max(anchor_, cursor_);
    // The caret stands at the start of a line when it lies on a shown break, except at the end.
    const qsizetype caretLine =
        cursor_ == textLength() && cursor_ > 0 ? (cursor_ - 1) / lineChars : cursor_ / lineChars;
    // focusInEvent and focusOutEvent repaint so that the caret follows the focus.
    const bool caretShown = hasFocus() && isEnabled();
    // An empty list draws only the caret, at the first position.
    if (count_ == 0) {
        if (caretShown) {
            painter.fillRect(QRectF(kMargin, kMargin, 1, height), colours.color(QPalette::Text));
        }
        return;
    }
    for (int line = topLine(), y = kMargin; line < lineCount() && y < viewport()->height();
         ++line, y += height) {
        const QString text = lineText(line);
        const QPointF baseline(kMargin, y + metrics.ascent());
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(baseline, text);
        const qsizetype lineStart = line * lineChars;
        const qsizetype lineEnd = lineStart + text.size();
        // The selected part is painted over the plain text: highlight, then the same text again in
        // the highlighted colour, clipped to the marked box.
        if (selectionStart < selectionEnd && selectionStart < lineEnd && selectionEnd > lineStart) {
            const qsizetype from = std::max(selectionStart, lineStart) - lineStart;
            const qsizetype to = std::min(selectionEnd, lineEnd) - lineStart;
            const qreal left = kMargin + metrics.horizontalAdvance(text.left(from));
            const qreal right = kMargin + metrics.horizontalAdvance(text.left(to));
            const QRectF marked(left, y, right - left, height);
            painter.fillRect(marked, colours.brush(QPalette::Highlight));
            // save and restore keep the clip from reaching the lines below.
            painter.save();
            painter.setClipRect(marked);
            painter.setPen(colours.color(QPalette::HighlightedText));
            painter.drawText(baseline, text);
            painter.restore();
        }
        if (caretShown && line == caretLine) {
            const qreal x = kMargin + metrics.horizontalAdvance(text.left(cursor_ - lineStart));
            painter.fillRect(QRectF(x, y, 1, height), colours.color(QPalette::Text));
        }
    }
}

void NumberListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    layoutLines();
}

void NumberListView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layoutLines();
    }
}

// Maps a viewport point to the nearest text offset. A point above the top margin falls on the line
// before the top line, which lets a drag above the view select upward. If the top line is the
// first line, that point gives 0.
qsizetype NumberListView::offsetAt(const QPoint& point) const {
    if (count_ == 0) {
        return 0;
    }
    const int row = (point.y() - kMargin) >= 0 ? (point.y() - kMargin) / lineHeight() : -1;
    const int line = std::clamp(topLine() + row, 0, lineCount() - 1);
    const qsizetype lineStart = static_cast<qsizetype>(line) * perLine_ * unit();
    if (row < 0 && topLine() == 0) {
        return 0;
    }
    const QString text = lineText(line);
    const QFontMetricsF metrics(font());
    const qreal x = point.x() - kMargin;
    qreal before = 0;
    for (qsizetype column = 0; column < text.size(); ++column) {
        const qreal after = metrics.horizontalAdvance(text.left(column + 1));
        // Splits at the middle of each character, so a point goes to the nearer boundary.
        if (x < (before + after) / 2) {
            return lineStart + column;
        }
        before = after;
    }
    // A point past the text gives the line's end, which for a full line is the offset where the
    // next line begins.
    return lineStart + text.size();
}

qsizetype NumberListView::moved(qsizetype from, Motion motion) const {
    const qsizetype length = textLength();
    const qsizetype lineChars = static_cast<qsizetype>(perLine_) * unit();
    qsizetype line = from / lineChars;
    qsizetype column = from % lineChars;
    // At the very end of a text that fills its last line, the column counts as that line's end, so
    // Up and Down keep the right column.
    if (from == length && column == 0 && from > 0) {
        --line; // the end of the last full line
        column = lineChars;
    }
    // Moves to the same column on the target line, clamped to the text's end; a line above the
    // first gives 0.
    const auto toLine = [&](qsizetype target) {
        if (target < 0) {
            return qsizetype{0};
        }
        return std::min(length, target * lineChars + column);
    };
    switch (motion) {
    case Motion::Left:
        return std::max<qsizetype>(0, from - 1);
    case Motion::Right:
        return std::min(length, from + 1);
    case Motion::Up:
        return toLine(line - 1);
    case Motion::Down:
        return toLine(line + 1);
    case Motion::PageUp:
        return toLine(line - visibleLines());
    case Motion::PageDown:
        return toLine(line + visibleLines());
    case Motion::LineStart:
        return line * lineChars;
    case Motion::LineEnd:
        return std::min(length, (line + 1) * lineChars);
    case Motion::Start:
        return 0;
    case Motion::End:
        return length;
    case Motion::WordLeft:
        // Word motions step between number starts. With unit 3, WordLeft from 7 gives 6, from 6
        // gives 3, and WordRight from 6 gives 9.
        return from > 0 ? (from - 1) / unit() * unit() : 0;
    case Motion::WordRight:
        return std::min(length, (from / unit() + 1) * unit());
    }
    // Reached only for a value outside the listed motions.
    return from;
}

// The offset is not clamped here, since moved and offsetAt already give offsets within the text.
void NumberListView::moveCursor(qsizetype to, bool keepAnchor) {
    cursor_ = to;
    if (!keepAnchor) {
        anchor_ = to;
    }
    ensureCursorVisible();
    viewport()->update();
}

// Scrolls by the least amount that brings the caret's line on screen, using the same line rule as
// paintEvent.
void NumberListView::ensureCursorVisible() {
    const qsizetype lineChars = static_cast<qsizetype>(perLine_) * unit();
    const int line = static_cast<int>(
        cursor_ == textLength() && cursor_ > 0 ? (cursor_ - 1) / lineChars : cursor_ / lineChars);
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value()) {
        bar->setValue(line);
    } else if (line >= bar->value() + visibleLines()) {
        bar->setValue(line - visibleLines() + 1);
    }
}

bool NumberListView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Copying, selecting and typing belong to the view, before any shortcut of the window.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes the key arrive at keyPressEvent even when the window has a
        // shortcut on it.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll) ||
            startsEditing(*key)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void NumberListView::keyPressEvent(QKeyEvent* event) {
    struct Move {
        QKeySequence::StandardKey key;
        Motion motion;
        bool select;
    };
    static constexpr std::array kMoves{
        Move{QKeySequence::MoveToNextChar, Motion::Right, false},
        Move{QKeySequence::MoveToPreviousChar, Motion::Left, false},
        Move{QKeySequence::MoveToNextLine, Motion::Down, false},
        Move{QKeySequence::MoveToPreviousLine, Motion::Up, false},
        Move{QKeySequence::MoveToNextPage, Motion::PageDown, false},
        Move{QKeySequence::MoveToPreviousPage, Motion::PageUp, false},
        Move{QKeySequence::MoveToStartOfLine, Motion::LineStart, false},
        Move{QKeySequence::MoveToEndOfLine, Motion::LineEnd, false},
        Move{QKeySequence::MoveToStartOfDocument, Motion::Start, false},
        Move{QKeySequence::MoveToEndOfDocument, Motion::End, false},
        Move{QKeySequence::MoveToNextWord, Motion::WordRight, false},
        Move{QKeySequence::MoveToPreviousWord, Motion::WordLeft, false},
        Move{QKeySequence::SelectNextChar, Motion::Right, true},
        Move{QKeySequence::SelectPreviousChar, Motion::Left, true},
        Move{QKeySequence::SelectNextLine, Motion::Down, true},
        Move{QKeySequence::SelectPreviousLine, Motion::Up, true},
        Move{QKeySequence::SelectNextPage, Motion::PageDown, true},
        Move{QKeySequence::SelectPreviousPage, Motion::PageUp, true},
        Move{QKeySequence::SelectStartOfLine, Motion::LineStart, true},
        Move{QKeySequence::SelectEndOfLine, Motion::LineEnd, true},
        Move{QKeySequence::SelectStartOfDocument, Motion::Start, true},
        Move{QKeySequence::SelectEndOfDocument, Motion::End, true},
        Move{QKeySequence::SelectNextWord, Motion::WordRight, true},
        Move{QKeySequence::SelectPreviousWord, Motion::WordLeft, true},
    };
    // Copy and SelectAll are checked before the motions, since their key sequences could otherwise
    // be taken by a motion.
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    // Select All also fills the selection clipboard, as a mouse selection does.
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        copyToSelectionClipboard();
        return;
    }
    for (const Move& move : kMoves) {
        if (event->matches(move.key)) {
            // A selecting motion keeps the anchor, which extends the selection; a plain motion
            // collapses it.
            moveCursor(moved(cursor_, move.motion), move.select);
            return;
        }
    }
    // The event goes unchanged to the editor connected to editRequested. The view keeps its text.
    if (startsEditing(*event)) {
        emit editRequested(event);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void NumberListView::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() || !event->preeditString().isEmpty()) {
        emit editRequested(event);
        return;
    }
    // An event with nothing to commit or pre-edit is accepted without change.
    event->accept();
}

void NumberListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Ignoring lets other buttons reach the parent.
        event->ignore();
        return;
    }
    // selecting_ lets only a drag that began with a left press here extend the selection.
    selecting_ = true;
    moveCursor(offsetAt(event->position().toPoint()),
               (event->modifiers() & Qt::ShiftModifier) != 0);
}

void NumberListView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || (event->buttons() & Qt::LeftButton) == 0) {
        return;
    }
    const QPoint at = event->position().toPoint();
    QScrollBar* bar = verticalScrollBar();
    // Dragging past the top or bottom scrolls one line per move event.
    if (at.y() < 0) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (at.y() > viewport()->height()) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    // Only the cursor moves, so the anchor of the press stays and the view does not jump with
    // ensureCursorVisible.
    cursor_ = offsetAt(at);
    viewport()->update();
}

void NumberListView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && selecting_) {
        selecting_ = false;
        copyToSelectionClipboard();
    }
}

void NumberListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || count_ == 0) {
        return;
    }
    // The number under the pointer, without its space.
    const qsizetype at = std::min(offsetAt(event->position().toPoint()), textLength() - 1);
    // With unit 3, offset 7 gives start 6, and the selection is 6 to 8.
    const qsizetype start = at / unit() * unit();
    setSelection(start, start + numbers_.stars());
    copyToSelectionClipboard();
}

void NumberListView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction =
        menu.addAction(editorCaption("&Copy", QKeySequence::Copy), this, &NumberListView::copy);
    copyAction->setEnabled(anchor_ != cursor_);
    // Paste is handed on with a null event, and it is enabled only while the clipboard holds text.
    menu.addAction(editorCaption("&Paste", QKeySequence::Paste), this,
                   [this] { emit editRequested(nullptr); })
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu.addSeparator();
    menu.addAction(editorCaption("Select All", QKeySequence::SelectAll), this,
                   &NumberListView::selectAll)
        ->setEnabled(count_ > 0);
    // exec blocks until the menu closes, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

void NumberListView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void NumberListView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace zorvane::ui
