#pragma once
// The selector panel: the star count box, the kind column and the three stacked selector areas
// (positions, value rows with their hit counts, options). It draws the panel model and forwards
// every click to it; what a click means is the model's business.
//
// Selector labels carry object names by group and 1-based tag: kindLabel1 ... kindLabel10,
// rowLabel1 ... rowLabel6, clearButton1 ... clearButton6, invertButton1 ... invertButton6,
// valueLabel1 ... valueLabel50, hitCountLabel1 ... hitCountLabel6, optionLabel1 ... optionLabel22,
// positionLabel1 ... positionLabel5. Every other control carries its own Chinese name.

#include "conditions/kind_table.h"
#include "panel/panel_model.h"

#include <QColor>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;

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
    SelectorPanelView(PanelModel& panel, QWidget* parent);

    // Draws the model as it is now.
    void refresh();
    // What picking a star count in the box or clicking a kind label does.
    void chooseStars(int stars);
    void chooseKind(int index);
    // The star count cannot be changed while a run uses it.
    void setStarChoiceEnabled(bool enabled);
    // Moves the keyboard focus to a caption, so that no control shows a focus frame.
    void takeFocusAway();

signals:
    // The model took a new star count (its labels have been redrawn).
    void starsChanged(int stars);

private:
    void buildAreas();
    void buildLabels();
    void starItemChosen(int item);

    PanelModel& panel_;
    QComboBox* starBox_ = nullptr;
    QWidget* kindColumn_ = nullptr;
    QWidget* positionRow_ = nullptr;
    QLabel* positionCaption_ = nullptr;
    QWidget* valueArea_ = nullptr;
    QCheckBox* weightBox_ = nullptr;
    QFrame* hitFrame_ = nullptr;
    QWidget* optionArea_ = nullptr;
    QLabel* optionCaption_ = nullptr;

    std::array<SelectorLabelView*, kKindLabels> kindLabels_{};
    std::array<QLabel*, kRowLabels> rowLabels_{};
    std::array<PictureButton*, kRowLabels> clearRowButtons_{};
    std::array<PictureButton*, kRowLabels> invertRowButtons_{};
    std::array<SelectorLabelView*, kValueLabels> valueLabels_{};
    std::array<SelectorLabelView*, kHitCountLabels> hitCountLabels_{};
    std::array<SelectorLabelView*, kOptionLabels> optionLabels_{};
    std::array<SelectorLabelView*, kPositionLabels> positionLabels_{};
};

} // namespace zorvane::ui
