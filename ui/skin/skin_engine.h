#pragma once
// The window skin. Ten numbered skins are built into the program; attaching one restyles every
// window of the process, those created later included, until it is detached. Windows without a
// skin use the plain classic drawing, or the flat themed drawing where a window asks for it.

#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;
class QWidget;

namespace zorvane::ui {

constexpr int kSkinCount = 10;
constexpr int kMaxHueShift = 180;
constexpr int kMaxSaturationShift = 100;

// The colours one skin is made of.
struct SkinColours {
    QColor window;      // window and panel ground
    QColor panel;       // the kind column and the header strip
    QColor base;        // text boxes and the condition list
    QColor text;        // every caption (kept dark: the skins are light)
    QColor button;      // button face
    QColor buttonLight; // top of the button gradient
    QColor border;      // button and box outlines
    QColor accent;      // hover outline, focus, list selection
    QColor accentText;  // text on the accent colour
};

// The colours of skin 1 ... kSkinCount; out-of-range indexes give skin 1.
SkinColours skinColours(int skin);
// The colours turned by `hue` degrees and their saturation scaled by `saturation` percent.
// Zero and zero give the colours back unchanged.
SkinColours adjustedColours(const SkinColours& colours, int hue, int saturation);
QString skinStyleSheet(const SkinColours& colours);
QPalette skinPalette(const SkinColours& colours);

class SkinEngine {
public:
    explicit SkinEngine(QApplication& app);

    // Restyles the whole application with skin 1 ... kSkinCount; other indexes are ignored.
    void attach(int skin);
    // Clamps hue to ±180 and saturation to ±100, then recolours the attached skin.
    void adjustColours(int hue, int saturation);
    // Back to the drawing the application had before the first attach.
    void detach();

    bool loaded() const { return loaded_; }
    int attachedSkin() const { return attached_; } // 0 when none
    int hue() const { return hue_; }
    int saturation() const { return saturation_; }
    int engineCalls() const { return calls_; }

private:
    void restyle();
    QApplication& app_;
    bool loaded_ = false;
    int attached_ = 0;
    int hue_ = 0;
    int saturation_ = 0;
    int calls_ = 0;
    QString plainStyleName_;
    QPalette plainPalette_;
};

// At start-up, before any window exists: skin `index` when it is 1 ... kSkinCount, otherwise
// no skin (an attached one is detached; an engine never loaded is left alone).
void applySkin(SkinEngine& engine, int index);

// The main window uses the flat drawing only when the skin index is 0 or below.
inline bool mainWindowUsesFlatDrawing(int skinIndex) {
    return skinIndex <= 0;
}

// The classic drawing that windows without a skin get; set once on the application at start-up.
void usePlainDrawing(QApplication& app);
// Switches `window` and every widget it holds now to the flat themed drawing (Fusion).
void useFlatDrawing(QWidget* window);

} // namespace zorvane::ui
