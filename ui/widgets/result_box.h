#pragma once
// The result box (超级编辑框1): an editable multi-line text box that shows a number list of any
// length at once. A long list is shown as lines of whole numbers (soft line breaks the text does
// not contain), so that only the visible lines are ever laid out; text() gives the exact text
// back, the user's own edits and line breaks included, and so does a selection the user copies
// or drags out of the box.

#include <QPlainTextEdit>

namespace zorvane::ui {

class ResultBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ResultBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    // The box's exact text: what copy and export take.
    QString text() const;
    bool isEmpty() const { return document()->isEmpty(); }

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    void splitIntoLines(const QString& text);
    int charactersPerLine(const QString& text) const;
    mutable QString exact_;
    mutable bool exactValid_ = true;
    bool settingText_ = false;
};

} // namespace zorvane::ui
