#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <utility>

namespace zorvane::app {

namespace {

// Words of the file dialog that Qt's own Chinese translations leave in English: the types of a
// folder, a drive or a file without a known type.
class FileDialogWords : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) {
            return {};
        }
        static const std::pair<const char*, const char*> kWords[] = {
            {"Folder", "文件夹"},     {"File", "文件"},       {"Drive", "驱动器"},
            {"Shortcut", "快捷方式"}, {"%1 File", "%1 文件"},
        };
        for (const auto& [english, chinese] : kWords) {
            if (qstrcmp(source, english) == 0) {
                return QString::fromUtf8(chinese);
            }
        }
        return {};
    }
};

} // namespace

bool installQtTranslations(QCoreApplication& app) {
    // Installed first, asked last: Qt's own translations answer whatever they know.
    QCoreApplication::installTranslator(new FileDialogWords(&app));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace zorvane::app
