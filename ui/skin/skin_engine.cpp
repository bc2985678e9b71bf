/*
 * Builds the ten built-in skins into palettes and style sheets and lets SkinEngine apply them to
 * the whole application. skinColours picks a row of hex colours, adjustedColours turns each colour
 * by hue and saturation, and restyle hands the result to skinPalette and skinStyleSheet before
 * setting both on the QApplication. The first accepted attach records the application's style name
 * and palette, which detach puts back; an attachedSkin of 0 means no skin. applySkin,
 * usePlainDrawing and useFlatDrawing are start-up and per-window helpers.
 */
#include "ui/skin/skin_engine.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <array>

namespace zorvane::ui {

namespace {

// One skin as hex colour strings in the field order of SkinColours; skinColours parses them with
// QColor.
struct SkinDefinition {
    const char* window;
    const char* panel;
    const char* base;
    const char* text;
    const char* button;
    const char* buttonLight;
    const char* border;
    const char* accent;
};

// Ten light skins: each keeps dark captions on a light ground, so the fixed colours of the
// selector labels and the grey/black of the union box stay readable on all of them.
constexpr std::array<SkinDefinition, kSkinCount> kSkins = {{
    {"#e8f0fa", "#d4e3f5", "#ffffff", "#1b2a3a", "#c9dcf2", "#f4f8fd", "#7f9cc0", "#3874c2"},
    {"#e6f2ea", "#cfe6d6", "#fbfefc", "#17301f", "#bfe0c9", "#f3fbf5", "#6f9e7e", "#2c814a"},
    {"#f7efe0", "#efdcb8", "#fffdf8", "#3a2a10", "#ecd3a4", "#fdf7ea", "#b08a4a", "#a1610a"},
    {"#f8e8ec", "#f0d2da", "#fffafb", "#3a1822", "#eac4cf", "#fdf3f6", "#b07a8a", "#b83c62"},
    {"#eeeaf6", "#ddd5ee", "#fdfcff", "#251d3a", "#d4c9ec", "#f7f4fd", "#8a7db0", "#6a4fb8"},
    {"#e4e5e7", "#d0d2d5", "#fafafa", "#1e2124", "#c6c9cd", "#f2f3f4", "#7c8187", "#4a5560"},
    {"#e2f2f3", "#c8e6e8", "#fbffff", "#12302f", "#b6dfe1", "#f0fafa", "#5f9ea0", "#15797e"},
    {"#f3eee4", "#e6dcc8", "#fffdf9", "#2e2a22", "#ddd0b6", "#faf6ee", "#a39473", "#8a6d3b"},
    {"#eaf7f1", "#d2eee2", "#fcfffd", "#163126", "#c2e8d7", "#f4fcf8", "#74ab93", "#1f815a"},
    {"#ecedf2", "#d9dde8", "#ffffff", "#1a1f2e", "#d6dbe6", "#f7f8fb", "#8790a8", "#4060a8"},
}};

// Rotates the hue and wraps it into 0...359, then scales saturation by percent and clamps it to
// 0...255. Hue 350 turned by 20 gives (370 % 360 + 360) % 360 = 10; turned by -360 gives (-10 +
// 360) % 360 = 350. Saturation 200 with +50 gives 300, clamped to 255.
QColor turned(const QColor& colour, int hue, int saturation) {
    int h = 0;
    int s = 0;
    int v = 0;
    int a = 0;
    colour.getHsv(&h, &s, &v, &a);
    if (h >= 0) { // achromatic colours have no hue to turn
        h = ((h + hue) % 360 + 360) % 360;
    }
    s = std::clamp(s * (100 + saturation) / 100, 0, 255);
    // An achromatic colour starts with saturation 0 and keeps it after scaling, so passing hue 0
    // instead of -1 leaves it grey.
    return QColor::fromHsv(std::max(h, 0), s, v, a);
}

QString name(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

// `share` (0 ... 1) of `over` laid on `ground`.
QColor blend(const QColor& ground, const QColor& over, double share) {
    // Rounds to nearest: ground 0, over 255 and share 0.15 give 0 + 38.25 + 0.5, truncated to 38.
    auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return QColor(mix(ground.red(), over.red()), mix(ground.green(), over.green()),
                  mix(ground.blue(), over.blue()));
}

} // namespace

SkinColours skinColours(int skin) {
    // Skins are numbered from 1; 0, negative numbers and numbers above kSkinCount all take the
    // first row. accentText is white for every skin.
    const SkinDefinition& d =
        kSkins[static_cast<std::size_t>(skin >= 1 && skin <= kSkinCount ? skin - 1 : 0)];
    return SkinColours{QColor(d.window), QColor(d.panel),  QColor(d.base),
                       QColor(d.text),   QColor(d.button), QColor(d.buttonLight),
                       QColor(d.border), QColor(d.accent), QColor(Qt::white)};
}

SkinColours adjustedColours(const SkinColours& c, int hue, int saturation) {
    if (hue == 0 && saturation == 0) {
        return c;
    }
    auto t = [&](const QColor& colour) { return turned(colour, hue, saturation); };
    return SkinColours{t(c.window),      t(c.panel),  t(c.base),   t(c.text),      t(c.button),
                       t(c.buttonLight), t(c.border), t(c.accent), t(c.accentText)};
}

// Fills a template whose @names stand for colours. The chain replaces @accentText before @accent,
// since replacing @accent first would leave "Text" stuck to the accent's hex code. @focus is the
// base colour with 15% of the accent laid over it.
QString skinStyleSheet(const SkinColours& c) {
    // Check boxes keep the flat style's own indicator: a tick on the skin's text ground, which
    // stays clear of a selected row's highlight.
    QString sheet = QStringLiteral(R"(
QToolTip { color: @text; background: @base; border: 1px solid @border; }
QPushButton { color: @text; border: 1px solid @border; border-radius: 3px; padding: 1px 2px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @light, stop:1 @button); }
QPushButton:hover { border-color: @accent; }
QPushButton:pressed { background: @button; padding-top: 2px; }
QPushButton:disabled { color: #8c8c8c; }
QPushButton:default { border-color: @accent; }
QComboBox { color: @text; background: @base; border: 1px solid @border; border-radius: 3px;
    padding: 1px 4px; }
QComboBox:hover { border-color: @accent; }
QComboBox:focus { border: 1px solid @accent; background: @focus; }
QComboBox:disabled { color: #8c8c8c; }
QComboBox QAbstractItemView { color: @text; background: @base; border: 1px solid @border;
    selection-background-color: @accent; selection-color: @accentText; }
QCheckBox { color: @text; spacing: 3px; }
QCheckBox:disabled { color: #808080; }
QTreeView, QListView, QPlainTextEdit, QTextEdit, QLineEdit { color: @text; background: @base;
    border: 1px solid @border; selection-background-color: @accent;
    selection-color: @accentText; }
QTreeView::item:selected, QListView::item:selected { background: @accent; color: @accentText; }
QWidget#高级选择夹2, QWidget#高级选择夹4 { background: @panel; }
QMessageBox, QDialog { background: @window; }
)");
    // A combo box reached by Tab says so: the sheet's border replaces the style's focus frame.
    sheet.replace("@accentText", name(c.accentText))
        .replace("@focus", name(blend(c.base, c.accent, 0.15)))
        .replace("@text", name(c.text))
        .replace("@base", name(c.base))
        .replace("@border", name(c.border))
        .replace("@light", name(c.buttonLight))
        .replace("@button", name(c.button))
        .replace("@accent", name(c.accent))
        .replace("@panel", name(c.panel));
    return sheet;
}

// Disabled and placeholder text get fixed greys, not skin colours, so they look the same on every
// skin; AlternateBase reuses the window ground.
QPalette skinPalette(const SkinColours& c) {
    QPalette p;
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.window);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.text);
    p.setColor(QPalette::Highlight, c.accent);
    p.setColor(QPalette::HighlightedText, c.accentText);
    p.setColor(QPalette::ToolTipBase, c.base);
    p.setColor(QPalette::ToolTipText, c.text);
    p.setColor(QPalette::PlaceholderText, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 140, 140));
    return p;
}

SkinEngine::SkinEngine(QApplication& app) : app_(app) {}

// Out-of-range indexes return before calls_ counts them. Only the first accepted attach records
// the style and palette, so attaching a second skin over the first keeps what detach restores.
void SkinEngine::attach(int skin) {
    if (skin < 1 || skin > kSkinCount) {
        return;
    }
    ++calls_;
    if (!loaded_) {
        loaded_ = true;
        plainStyleName_ = app_.style()->name();
        plainPalette_ = app_.palette();
    }
    attached_ = skin;
    restyle();
}

// The clamped shifts are stored even with no skin attached and take effect at the next restyle,
// that is, the next attach.
void SkinEngine::adjustColours(int hue, int saturation) {
    ++calls_;
    hue_ = std::clamp(hue, -kMaxHueShift, kMaxHueShift);
    saturation_ = std::clamp(saturation, -kMaxSaturationShift, kMaxSaturationShift);
    if (attached_ != 0) {
        restyle();
    }
}

// Counts the call even when no skin is attached; otherwise clears the sheet and puts back the
// style and palette recorded by the first attach.
void SkinEngine::detach() {
    ++calls_;
    if (attached_ == 0) {
        return;
    }
    attached_ = 0;
    app_.setStyleSheet(QString());
    app_.setStyle(QStyleFactory::create(plainStyleName_));
    app_.setPalette(plainPalette_);
}

void SkinEngine::restyle() {
    // Colours are rebuilt from the table on every call, so hue and saturation shifts never build
    // on each other.
    const SkinColours colours = adjustedColours(skinColours(attached_), hue_, saturation_);
    // The skins draw on the flat style: it follows the palette everywhere.
    if (app_.style()->name().compare("fusion", Qt::CaseInsensitive) != 0) {
        // Created only when another style is active, so a restyle that is already on Fusion keeps
        // its style object.
        app_.setStyle(QStyleFactory::create("Fusion"));
    }
    app_.setPalette(skinPalette(colours));
    app_.setStyleSheet(skinStyleSheet(colours));
}

// attach followed by adjustColours(0, 0) drops any earlier shift, which restyles twice and adds
// two to engineCalls.
void applySkin(SkinEngine& engine, int index) {
    if (index >= 1 && index <= kSkinCount) {
        engine.attach(index);
        engine.adjustColours(0, 0);
    } else if (engine.loaded()) {
        engine.detach();
    }
}

void usePlainDrawing(QApplication& app) {
    // QStyleFactory gives null for a style the platform lacks; the application then keeps its
    // current style.
    if (QStyle* classic = QStyleFactory::create("Windows")) {
        app.setStyle(classic);
    }
}

// The flat style is created on the first call only and shared by every window; each existing child
// is set one by one.
void useFlatDrawing(QWidget* window) {
    // One flat style for the whole process, released with the application.
    static QStyle* flat = [] {
        QStyle* style = QStyleFactory::create("Fusion");
        // Parenting to the application hands the style to it, so it is deleted along with the
        // application.
        style->setParent(qApp);
        return style;
    }();
    window->setStyle(flat);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        child->setStyle(flat);
    }
}

} // namespace zorvane::ui
