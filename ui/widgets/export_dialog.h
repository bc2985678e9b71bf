#pragma once
// The save dialog shared by the main window's and the merge tool's 导出: it starts in the
// given folder, or in the export folder (file_folders.h) when none is given, offers text files
// first, adds the extension "txt" to a bare name,
// remembers the last file name written, and writes the text's exact bytes. A run's numbers are
// written straight from their set, as the number list they stand for, without making its text.

#include "engine/star_set.h"
#include "files/file_io.h"

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace zorvane::ui {

class ExportDialog {
public:
    explicit ExportDialog(QString startDirectory);
    virtual ~ExportDialog() = default;

    // Asks for a file and writes `text` to it (UTF-8, no BOM, nothing added). Returns true when
    // written, false when cancelled or failed; a failure has been shown in a warning box and
    // leaves no file of that name behind (nor any partial one).
    bool exportText(QWidget* parent, const QString& text);
    // The same for the number list of `numbers`: the same bytes as exportText() of its text.
    bool exportNumbers(QWidget* parent, const StarSet& numbers);

    QString lastFileName() const { return lastFileName_; }

    // The save dialog as it opens, offering `suggested` (when not empty).
    std::unique_ptr<QFileDialog> makeDialog(QWidget* parent, const QString& suggested) const;

protected:
    // The file the user chose, or an empty text when cancelled (tests replace this).
    virtual QString chooseFile(QWidget* parent, const QString& suggested);

private:
    // Asks for a file and writes what `produce` hands over to it; the one way both exports go.
    bool exportContents(QWidget* parent, const files::ContentsProducer& produce);

    QString startDirectory_;
    QString lastFileName_;
};

} // namespace zorvane::ui
