#include "ui/widgets/result_box.h"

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
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!settingText_) {
            exactValid_ = false;
        }
    });
}

void ResultBox::setText(const QString& text) {
    settingText_ = true;
    splitIntoLines(text);
    settingText_ = false;
    exact_ = text;
    exactValid_ = true;
}

QString ResultBox::text() const {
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
