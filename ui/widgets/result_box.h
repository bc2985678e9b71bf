#pragma once
// The result box (超级编辑框1): an editable multi-line text box that shows a number list of any
// length at once. A long list is shown as lines of whole numbers (soft line breaks the text does
// not contain), so that only the visible lines are ever laid out; text() gives the exact text
// back, the user's own edits and line breaks included, and so does a selection the user copies
// or drags out of the box. Tab leaves the box, as it leaves any other control.
//
// A run's numbers go in as their set instead: a view drawn from the set covers the box, drawing
// only the lines on screen, and text is made only for copy, export or an edit. The user selects
// and copies in the view as in the box; the first change the user makes turns the box back into
// the text editor, holding the same numbers and selection, and the change goes on there.

#include "engine/star_set.h"

#include <QPlainTextEdit>

namespace zorvane::ui {

class NumberListView;

class ResultBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ResultBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    // The box's exact text: what copy and export take.
    QString text() const;
    bool isEmpty() const;

    // Shows a number list from its set, without making its text.
    void setNumbers(const StarSet& numbers);
    // Whether the set's view is on show (no edit since setNumbers).
    bool showsNumbers() const;
    // The view of the numbers; null before the first setNumbers.
    NumberListView* numberView() const { return view_; }

    // Greys the box and the numbers in it (a result the conditions on screen no longer give), in
    // a sheet of its own so that it wins over a skin.
    void setGreyed(bool greyed);
    bool greyed() const { return greyed_; }

    // What the box shows, kept to be shown again: a set while the view is on show, else the text.
    struct Content {
        StarSet numbers; // of no star count when the box holds text
        QString text;
    };
    Content content() const;
    void setContent(const Content& content);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

private:
    void leaveNumbers();
    void colourView();
    void startEditing(QEvent* event);
    // Where an offset of the exact text lies in the shown document.
    int documentPosition(qsizetype offset) const;
    void splitIntoLines(const QString& text);
    int charactersPerLine(const QString& text) const;
    bool greyed_ = false;
    mutable QString exact_;
    mutable bool exactValid_ = true;
    bool settingText_ = false;
    NumberListView* view_ = nullptr;
    Qt::FocusPolicy editorFocus_ = Qt::StrongFocus;
};

} // namespace zorvane::ui
