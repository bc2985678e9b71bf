// Zorvane: start-up, the message loop and shutdown.

#include "app/settings.h"
#include "app/translations.h"
#include "ui/main/main_window.h"
#include "ui/skin/skin_engine.h"

#include <QApplication>

#include <cstdlib>

namespace {

// Screenshot mode (scripts/screenshot.sh): ZORVANE_SCREENSHOT_STARS and ZORVANE_SCREENSHOT_KIND
// pick a star count (2 ... 5) and a kind label (1 ... 10) once the window is up. Nothing else
// reads the environment.
int screenshotChoice(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? 0 : zorvane::app::leadingInteger(value);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zorvane");
    zorvane::app::installQtTranslations(app); // Qt's dialogs and buttons in Chinese

    const QString programDirectory = QCoreApplication::applicationDirPath();
    const int skinIndex = zorvane::app::readSkinIndex(programDirectory);

    // The skin comes before any window, so that every window is drawn with it from the start.
    zorvane::ui::usePlainDrawing(app);
    zorvane::ui::SkinEngine skins(app);
    zorvane::ui::applySkin(skins, skinIndex);

    int status = 0;
    {
        zorvane::ui::MainWindow window(programDirectory,
                                       zorvane::ui::mainWindowUsesFlatDrawing(skinIndex));
        if (const int stars = screenshotChoice("ZORVANE_SCREENSHOT_STARS"); stars != 0) {
            window.chooseStars(stars);
        }
        if (const int kind = screenshotChoice("ZORVANE_SCREENSHOT_KIND"); kind != 0) {
            window.chooseKind(kind);
        }
        window.show();
        status = QApplication::exec();
    } // the window waits for a generation still running before it goes
    return status;
}
