// Zorvane: start-up, the message loop and shutdown.

#include "app/data_folder_guard.h"
#include "app/settings.h"
#include "app/translations.h"
#include "engine/version.h"
#include "ui/main/main_window.h"
#include "ui/program_icon.h"
#include "ui/skin/skin_engine.h"

#include <QApplication>
#include <QFileInfo>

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

constexpr const char* kHelp =
    "Usage: zorvane [--help] [--version]\n"
    "\n"
    "Zorvane filters two- to five-star lottery numbers by a list of conditions\n"
    "(banker digits, positional bankers, repeats, runs, big/small, odd/even,\n"
    "sums, sum tails, spans, shapes), each kept or excluded, and shows every\n"
    "number that survives them, ready to copy or export. Schemes are saved and\n"
    "loaded from the 方案 menu; the list on screen is kept in the data folder\n"
    "and comes back at the next start. zorvane-cli runs the same engine from\n"
    "the command line.\n"
    "\n"
    "  --help     print this help\n"
    "  --version  print the version\n";

bool hasArgument(int argc, char** argv, std::string_view wanted) {
    return std::any_of(argv + 1, argv + argc, [&](std::string_view a) { return a == wanted; });
}

} // namespace

int main(int argc, char** argv) {
    // Answered before QApplication exists, so that they need no display.
    if (hasArgument(argc, argv, "--help") || hasArgument(argc, argv, "--version")) {
        const bool help = hasArgument(argc, argv, "--help");
        if (help ? !(std::cout << kHelp << std::flush)
                 : !(std::cout << "zorvane " << zorvane::kVersion << std::endl)) {
            std::cerr << "zorvane: cannot write to standard output\n";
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

    // One window keeps a data folder's state: a second program on it brings the first forward
    // and ends, or, when the first does not answer, opens read-only and says so.
    const QString stateFile = zorvane::ui::MainWindow::stateFileLocation();
    zorvane::app::DataFolderGuard guard(QFileInfo(stateFile).absolutePath());
    const zorvane::app::DataFolderGuard::Role role = guard.claim();
    if (role == zorvane::app::DataFolderGuard::Role::Forwarded) {
        std::cerr << "zorvane: 这个数据文件夹已有一个 Zorvane 窗口在用，已把它带到前面\n";
        return 0;
    }

    int status = 0;
    {
        // The file dialogs start in the user's documents folder.
        zorvane::ui::MainWindow window(QString(),
                                       zorvane::ui::mainWindowUsesFlatDrawing(skinIndex));
        // The list of the last session comes back; every change is kept from now on.
        window.keepStateIn(stateFile, role == zorvane::app::DataFolderGuard::Role::ReadOnly
                                          ? zorvane::ui::StateAccess::ReadOnly
                                          : zorvane::ui::StateAccess::Kept);
        QObject::connect(&guard, &zorvane::app::DataFolderGuard::comeForwardAsked, &window,
                         [&window] {
                             window.showNormal();
                             window.raise();
                             window.activateWindow();
                         });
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
