#include "ui/program_icon.h"

#include <QString>

// The resource lives in a static library, so it is registered by hand: nothing else would keep
// its object file in the program. Q_INIT_RESOURCE declares a function of the global namespace, so
// this stays outside every namespace.
static void registerIconResource() {
    Q_INIT_RESOURCE(program_icon);
}

namespace zorvane::ui {

QIcon programIcon() {
    static const bool registered = (registerIconResource(), true);
    Q_UNUSED(registered);
    QIcon icon;
    for (const int size : {48, 128, 256}) {
        icon.addFile(QString(":/zorvane/icons/zorvane-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace zorvane::ui
