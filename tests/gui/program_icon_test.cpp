// The program's icon as the windows get it from the built-in resource.

#include "ui/merge/merge_window.h"
#include "ui/program_icon.h"
#include "ui/widgets/export_dialog.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using namespace zorvane::ui;

class ProgramIconTest : public QObject {
    Q_OBJECT
private slots:
    void everySizeIsBuiltIn();
    void mergeWindowShowsTheIcon();
};

// Each size comes from its own picture, opaque in the middle and transparent in the corners
// (a missing resource would give an empty icon, a wrong file a picture of another size).
void ProgramIconTest::everySizeIsBuiltIn() {
    const QIcon icon = programIcon();
    QVERIFY(!icon.isNull());
    for (const int size : {48, 128, 256}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                 qPrintable(QString::number(size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
}

// The merge window carries the icon itself, not only through the application's default.
void ProgramIconTest::mergeWindowShowsTheIcon() {
    QVERIFY(QApplication::windowIcon().isNull());
    ExportDialog exporter{QString()};
    MergeWindow window(nullptr, exporter);
    QCOMPARE(window.windowIcon().availableSizes(), programIcon().availableSizes());
}

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
