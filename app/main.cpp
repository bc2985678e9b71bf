// Zorvane: start-up, the message loop and shutdown.

#include "app/settings.h"
#include "app/version.h"
#include "app/translations.h"
#include "ui/main/main_window.h"
#include "ui/program_icon.h"
#include "ui/skin/skin_engine.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string_view>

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
    // Answered before QApplication exists, so that it needs no display.
    if (std::any_of(argv + 1, argv + argc, [](std::string_view a) { return a == "--version"; })) {
        if (!(std::cout << "zorvane " << zorvane::kVersion << std::endl)) {
            std::cerr << "zorvane: cannot write the version to standard output\n";
            return 1;
        }
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Zorvane");
    QApplication::setApplicationVersion(zorvane::kVersion);
    QApplication::setDesktopFileName(zorvane::kAppId);
    QApplication::setWindowIcon(zorvane::ui::programIcon());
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
        // The list of the last session comes back; every change is kept from now on.
        window.keepStateIn(zorvane::ui::MainWindow::stateFileLocation());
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
