// Qt's own texts after start-up's translation wiring: message box buttons and the export dialog
// read Chinese, and the export dialog offers text files first.

#include "app/translations.h"
#include "ui/widgets/export_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using namespace zorvane;

class StartupLanguageTest : public QObject {
    Q_OBJECT
private slots:
    // Qt's own translations are installed once, before any test slot runs; if
    // installQtTranslations returns false the whole case stops here instead of failing each
    // caption comparison.
    void initTestCase() { QVERIFY(app::installQtTranslations(*QCoreApplication::instance())); }

    void messageBoxButtonsAreChinese() {
        QMessageBox box(QMessageBox::Warning, "导出", "结果框是空的。",
                        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QString("确定"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("取消"));
        // Save is compared with contains rather than equality, so its caption may hold more than
        // the bare word; on failure the actual caption is printed.
        QVERIFY2(box.button(QMessageBox::Save)->text().contains("保存"),
                 qPrintable(box.button(QMessageBox::Save)->text()));
    }

    void exportDialogOffersTextFilesInChinese() {
        QTemporaryDir dir;
        ui::ExportDialog exporter(dir.path());
        const auto dialog = exporter.makeDialog(nullptr, QString());
        // Qt's widget dialog is forced so that a QDialogButtonBox child exists and can be found
        // below.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        // The first name filter is the one selected when the dialog opens, so text files must come
        // ahead of any other; the default suffix is appended to names typed without one.
        QCOMPARE(dialog->nameFilters().constFirst(), QString("文本文件 (*.txt)"));
        QCOMPARE(dialog->defaultSuffix(), QString("txt"));
        dialog->show();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons != nullptr);
        QStringList captions;
        for (QAbstractButton* b : buttons->buttons()) {
            captions << b->text();
        }
        QVERIFY2(captions.join(' ').contains("保存"), qPrintable(captions.join(' ')));
        QVERIFY2(captions.join(' ').contains("取消"), qPrintable(captions.join(' ')));
    }
};

QTEST_MAIN(StartupLanguageTest)
#include "startup_language_test.moc"
