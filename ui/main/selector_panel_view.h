#pragma once
// The selector panel: the star count box, the kind column and the three stacked selector areas
// (positions, value rows with their hit counts, options). It draws the panel model and forwards
// every click to the window's editor; what a click means is the model's business.
//
// Selector labels carry object names by group and 1-based tag: kindLabel1 ... kindLabel10,
// rowLabel1 ... rowLabel6, clearButton1 ... clearButton6, invertButton1 ... invertButton6,
// valueLabel1 ... valueLabel50, hitCountLabel1 ... hitCountLabel6, optionLabel1 ... optionLabel22,
// positionLabel1 ... positionLabel5. Every other control carries its own Chinese name.

#include "conditions/kind_table.h"
#include "panel/panel_model.h"
#include "ui/main/edit_dispatch.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QScrollArea;

namespace zorvane::ui {

class PictureButton;
class SelectorLabelView;

// Colours of the selector labels.
inline const QColor kChosenKindColour{253, 132, 243};
inline const QColor kOtherKindColour{164, 218, 221};
inline const QColor kSelectionColour{255, 200, 150};

class SelectorPanelView : public QWidget {
    Q_OBJECT
public:
    // Covers the whole of `parent`, so that its controls keep the parent's coordinates (the
    // model's area tops among them); it draws nothing between them. Controls that `parent`
    // holds over the panel's empty parts are made after it, so that they stay above it.
    // Every click goes to `dispatch`; the window then calls refresh().
    SelectorPanelView(const PanelModel& panel, EditDispatch dispatch, QWidget* parent);

    // The star box's item of `stars`: "二星" ... "五星".
    static QString starCaption(int stars);

    // Draws the model as it is now.
    void refresh();
    // What picking a star count in the box or clicking a kind label does.
    void chooseStars(int stars);
    void chooseKind(int index);
    // The star count cannot be changed while a run uses it.
    void setStarChoiceEnabled(bool enabled);
    // The star count can be picked again: the box shows the model's, and a pick that the window
    // refused is undone.

    // Moves the keyboard focus to a caption, so that no control shows a focus frame.
    void takeFocusAway();
    // After a click on `control`: the focus goes to the caption unless the keyboard is on the
    // control (a click with the mouse gives it no focus), where it stays.
    void takeFocusAwayFrom(QWidget* control);
    // A window grown wider by `extra` pixels: the panel covers its parent again, and the kind
    // column, the star box and the three areas move right by as much, leaving the room to the
    // condition list on their left.
    void setExtraWidth(int extra);
    // The star box, then the panel's controls in reading order, for the window's Tab chain.
    QWidget* starBox() const;
    QList<QWidget*> tabChain() const;

private:
    void buildAreas();
    void buildLabels();
    void starItemChosen(int item);

    const PanelModel& panel_;
    EditDispatch dispatch_;
    QComboBox* starBox_ = nullptr;
    QLabel* kindCaption_ = nullptr;
    int extraWidth_ = 0;
    QScrollArea* kindScroll_ = nullptr;
    QWidget* kindColumn_ = nullptr;
    QWidget* positionRow_ = nullptr;
    QLabel* positionCaption_ = nullptr;
    QWidget* valueArea_ = nullptr;
    QCheckBox* weightBox_ = nullptr;
    QFrame* hitFrame_ = nullptr;
    QWidget* optionArea_ = nullptr;
    QLabel* optionCaption_ = nullptr;
    QLabel* optionNote_ = nullptr;

    std::vector<SelectorLabelView*> kindLabels_;
    std::array<QLabel*, kRowLabels> rowLabels_{};
    std::array<PictureButton*, kRowLabels> clearRowButtons_{};
    std::array<PictureButton*, kRowLabels> invertRowButtons_{};
    std::array<SelectorLabelView*, kValueLabels> valueLabels_{};
    std::array<SelectorLabelView*, kHitCountLabels> hitCountLabels_{};
    std::array<SelectorLabelView*, kOptionLabels> optionLabels_{};
    std::array<SelectorLabelView*, kPositionLabels> positionLabels_{};
};

} // namespace zorvane::ui
