#include "ui/widgets/result_box.h"

#include "ui/widgets/number_list_view.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace zorvane::ui {

namespace {
// Marks a block that continues the previous one: the line break before it is only shown.
constexpr int kSoftBreak = 1;
} // namespace

ResultBox::ResultBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true); // Tab moves on; a list never needs a tab character
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!settingText_) {
            exactValid_ = false;
        }
    });
}

void ResultBox::setText(const QString& text) {
    leaveNumbers();
    settingText_ = true;
    splitIntoLines(text);
    settingText_ = false;
    exact_ = text;
    exactValid_ = true;
}

bool ResultBox::isEmpty() const {
    return showsNumbers() ? view_->isEmpty() : document()->isEmpty();
}

bool ResultBox::showsNumbers() const {
    return view_ != nullptr && !view_->isHidden();
}

void ResultBox::setNumbers(const StarSet& numbers) {
    if (numbers.empty()) {
        setText(QString()); // the box's own empty look, placeholder included
        return;
    }
    if (view_ == nullptr) {
        editorFocus_ = focusPolicy();
        view_ = new NumberListView(this);
        view_->hide();
        colourView();
        connect(view_, &NumberListView::editRequested, this, &ResultBox::startEditing);
        // The view stands in the box's place in the Tab chain, wherever the window put the box.
        setTabOrder(this, view_);
    }
    const bool hadFocus = hasFocus() || view_->hasFocus();
    if (!document()->isEmpty()) {
        settingText_ = true;
        setPlainText(QString());
        settingText_ = false;
    }
    exact_.clear();
    exactValid_ = true;
    view_->setGeometry(rect());
    view_->setNumbers(numbers);
    view_->show();
    view_->raise();
    // The view takes the keyboard in the box's place in the focus chain.
    setFocusProxy(view_);
    if (hadFocus) {
        view_->setFocus();
    }
}

void ResultBox::leaveNumbers() {
    if (!showsNumbers()) {
        return;
    }
    const bool hadFocus = view_->hasFocus();
    setFocusProxy(nullptr);
    setFocusPolicy(editorFocus_);
    if (hadFocus) {
        setFocus();
    }
    view_->hide();
    view_->setNumbers(StarSet());
}

ResultBox::Content ResultBox::content() const {
    if (showsNumbers()) {
        return {view_->numbers(), QString()};
    }
    return {StarSet(), text()};
}

void ResultBox::setContent(const Content& content) {
    if (content.numbers.stars() != 0) {
        setNumbers(content.numbers);
    } else {
        setText(content.text);
    }
}

void ResultBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (view_ != nullptr) {
        view_->setGeometry(rect());
    }
}

void ResultBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (view_ != nullptr &&
        (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)) {
        colourView(); // a skinned box colours the numbers as well
    }
}

void ResultBox::setGreyed(bool greyed) {
    greyed_ = greyed;
    setStyleSheet(greyed ? "QPlainTextEdit { color: rgb(130, 130, 130); "
                           "background: rgb(236, 236, 236); }"
                         : "");
    setAccessibleDescription(greyed ? "结果已过期" : "");
    colourView();
}

void ResultBox::colourView() {
    if (view_ == nullptr) {
        return;
    }
    // The view paints with its palette, which a sheet on the box does not reach.
    QPalette colours = palette();
    if (greyed_) {
        colours.setColor(QPalette::Text, QColor(130, 130, 130));
        colours.setColor(QPalette::Base, QColor(236, 236, 236));
        colours.setColor(QPalette::Window, QColor(236, 236, 236));
    }
    view_->setPalette(colours);
    view_->update();
}

bool ResultBox::focusNextPrevChild(bool next) {
    if (showsNumbers()) {
        return QAbstractScrollArea::focusNextPrevChild(next); // the view types no tab: Tab moves on
    }
    return QPlainTextEdit::focusNextPrevChild(next);
}

void ResultBox::startEditing(QEvent* event) {
    const qsizetype anchor = view_->anchorPosition();
    const qsizetype cursor = view_->cursorPosition();
    const qsizetype topOffset = static_cast<qsizetype>(view_->topLine()) * view_->numbersPerLine() *
                                (view_->numbers().stars() + 1);
    setText(view_->text());
    setFocus();
    QTextCursor selection = textCursor();
    selection.setPosition(documentPosition(anchor));
    selection.setPosition(documentPosition(cursor), QTextCursor::KeepAnchor);
    setTextCursor(selection);
    // The same numbers stay on top.
    verticalScrollBar()->setValue(document()->findBlock(documentPosition(topOffset)).blockNumber());
    if (event != nullptr) {
        QCoreApplication::sendEvent(this, event);
    } else {
        paste();
    }
}

int ResultBox::documentPosition(qsizetype offset) const {
    qsizetype blockStart = 0; // the offset in the exact text where the block begins
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin() && b.userState() != kSoftBreak) {
            ++blockStart; // a line break of the text itself
        }
        const qsizetype length = b.length() - 1;
        if (offset <= blockStart + length) {
            return b.position() + static_cast<int>(std::max<qsizetype>(0, offset - blockStart));
        }
        blockStart += length;
    }
    return document()->characterCount() - 1;
}

QString ResultBox::text() const {
    if (showsNumbers()) {
        return view_->text();
    }
    if (!exactValid_) {
        QString joined;
        joined.reserve(document()->characterCount());
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            if (b != document()->begin() && b.userState() != kSoftBreak) {
                joined += QChar('\n');
            }
            joined += b.text();
        }
        exact_ = joined;
        exactValid_ = true;
    }
    return exact_;
}

QMimeData* ResultBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QString selected;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() <= end;
         b = b.next()) {
        if (b.position() > start && b.userState() != kSoftBreak) {
            selected += QChar('\n'); // a line break of the text itself
        }
        const int from = std::max(start - b.position(), 0);
        const int to = std::min(end - b.position(), static_cast<int>(b.text().size()));
        if (to > from) {
            selected += b.text().mid(from, to - from);
        }
    }
    auto* mime = new QMimeData;
    mime->setText(selected);
    return mime;
}

int ResultBox::charactersPerLine(const QString& text) const {
    // Lines end after a space, holding as many whole numbers as the box is wide.
    const qsizetype firstSpace = text.indexOf(QChar(' '));
    const int numberWidth = firstSpace > 0 ? static_cast<int>(firstSpace) + 1 : 6;
    const int advance =
        std::max(1, fontMetrics().horizontalAdvance(QString(numberWidth, QChar('0'))));
    const int room = viewport()->width() - 2 * static_cast<int>(document()->documentMargin()) - 4;
    return std::max(1, room / advance) * numberWidth;
}

void ResultBox::splitIntoLines(const QString& text) {
    const int perLine = charactersPerLine(text);
    if (text.size() <= perLine || text.contains(QChar('\n'))) {
        setPlainText(text); // short, or already broken into lines by whoever wrote it
        return;
    }
    QString shown;
    shown.reserve(text.size() + text.size() / perLine + 1);
    QStringView view(text);
    qsizetype at = 0;
    while (at < text.size()) {
        // Break after the last space that fits, so that no number is cut in two.
        qsizetype end = std::min(at + perLine, text.size());
        if (end < text.size()) {
            const qsizetype space = text.lastIndexOf(QChar(' '), end - 1);
            if (space >= at) {
                end = space + 1;
            }
        }
        if (at > 0) {
            shown += QChar('\n');
        }
        shown += view.mid(at, end - at);
        at = end;
    }
    setPlainText(shown);
    bool first = true;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        b.setUserState(first ? -1 : kSoftBreak);
        first = false;
    }
}

} // namespace zorvane::ui
