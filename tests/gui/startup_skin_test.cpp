// Start-up settings and skins: the config.ini reading, which skin the index attaches, and
// which drawing the main window gets.

#include "app/settings.h"
#include "ui/main/main_window.h"
#include "ui/skin/skin_engine.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <sys/stat.h>
#include <utility>

using namespace zorvane;
using namespace zorvane::ui;

namespace {

// Relative luminance of an sRGB colour: each channel is scaled to 0..1 and linearised, divided by
// 12.92 up to 0.03928 and raised through the 2.4 curve above it, then weighted most toward green.
// White gives 1.0 and black 0.
double luminance(const QColor& c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Lighter luminance over darker, each plus 0.05, so the ratio runs from 1 for equal luminance to
// 21 for black on white (1.05 / 0.05); argument order does not matter.
double contrast(const QColor& a, const QColor& b) {
    const double x = luminance(a);
    const double y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

} // namespace

class StartupSkinTest : public QObject {
    Q_OBJECT
private slots:
    void skinIndexFromConfig_data();
    void skinIndexFromConfig();
    void missingConfigGivesSkinTen();
    void irregularOrHugeConfigNeverHoldsUpStartUp();
    void installedCopyReadsTheUsersConfig_data();
    void installedCopyReadsTheUsersConfig();
    void applySkinAttachesOnlyNumberedSkins();
    void adjustClampsAndZeroKeepsColours();
    void everySkinKeepsTextReadable();
    void mainWindowDrawingFollowsTheIndex();
    void checkedBoxesShowATickInEverySkin();
    void aFocusedComboBoxShowsItInEverySkin();
};

// Each row pairs a config.ini body with the index readSkinIndex must return. A missing section or
// key gives 10, while a present key that does not parse gives 0. Leading digits count with their
// sign ("-4x7" gives -4), quotes and a plus sign are accepted, names match without case, only the
// first [pz] counts, and a value past int clamps to INT_MAX.
void StartupSkinTest::skinIndexFromConfig_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("index");
    QTest::newRow("pf=3") << QByteArray("[pz]\npf=3\n") << 3;
    QTest::newRow("pf=0") << QByteArray("[pz]\npf=0\n") << 0;
    QTest::newRow("pf=abc") << QByteArray("[pz]\npf=abc\n") << 0;
    QTest::newRow("pf empty") << QByteArray("[pz]\npf=\n") << 0;
    QTest::newRow("pf=12") << QByteArray("[pz]\npf=12\n") << 12;
    QTest::newRow("leading number") << QByteArray("[pz]\r\npf = -4x7\r\n") << -4;
    QTest::newRow("plus sign, quotes") << QByteArray("[pz]\npf=\"+7\"\n") << 7;
    QTest::newRow("names without case") << QByteArray("[PZ]\nPF=5\n") << 5;
    QTest::newRow("key elsewhere only") << QByteArray("[other]\npf=3\n[pz]\nx=1\n") << 10;
    QTest::newRow("no section") << QByteArray("pf=3\n") << 10;
    QTest::newRow("first section counts") << QByteArray("[pz]\npf=2\n[pz]\npf=9\n") << 2;
    QTest::newRow("huge") << QByteArray("[pz]\npf=99999999999\n") << INT_MAX;
}

// After reading, the file is reopened and compared byte for byte with what was written, so the
// reader must leave config.ini unchanged.
void StartupSkinTest::skinIndexFromConfig() {
    QFETCH(QByteArray, ini);
    QFETCH(int, index);
    QTemporaryDir dir;
    QFile file(dir.filePath("config.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    QCOMPARE(app::readSkinIndex(dir.path()), index);
    // Read, never written.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), ini);
}

void StartupSkinTest::missingConfigGivesSkinTen() {
    QTemporaryDir dir;
    // With no config.ini at all the result is 10, the same as a file that lacks the key.
    QCOMPARE(app::readSkinIndex(dir.path()), 10);
}

void StartupSkinTest::irregularOrHugeConfigNeverHoldsUpStartUp() {
    // A FIFO nobody writes to, a device without end, a directory: the default, at once.
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("fifo.ini"));
    // A FIFO with no writer would block an ordinary read, so this check passes only if the reader
    // returns without waiting on it.
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    // A symbolic link to /dev/zero gives an endless stream of zero bytes under an ini name.
    QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.ini")));
    // A directory carrying the ini name must also give the default, not an error.
    QVERIFY(QDir(dir.path()).mkdir("directory.ini"));
    for (const char* name : {"fifo.ini", "zero.ini", "directory.ini"}) {
        QCOMPARE(app::readSkinIndexFile(dir.filePath(name)), 10);
    }

    // 300 MB (sparse): only the first 64 KB are read, so a key beyond them is not seen.
    QFile huge(dir.filePath("huge.ini"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write("[pz]\npf=3\n");
    // resize pads with zero bytes after the ten bytes written, so the key still lies well inside
    // the read window and 3 is expected.
    QVERIFY(huge.resize(300LL * 1024 * 1024));
    huge.close();
    QCOMPARE(app::readSkinIndexFile(huge.fileName()), 3);
    QFile late(dir.filePath("late.ini"));
    QVERIFY(late.open(QIODevice::WriteOnly));
    // The section header plus kConfigReadLimit filler bytes already fill the window, so "pf=3"
    // starts past it; the reader sees [pz] without the key and falls back to 10.
    late.write("[pz]\n" + QByteArray(app::kConfigReadLimit, ';') + "\npf=3\n");
    late.close();
    QCOMPARE(app::readSkinIndexFile(late.fileName()), 10);

    // A leading byte order mark is no part of the first section's name.
    QFile marked(dir.filePath("marked.ini"));
    QVERIFY(marked.open(QIODevice::WriteOnly));
    marked.write("\xEF\xBB\xBF[pz]\npf=4\n");
    marked.close();
    QCOMPARE(app::readSkinIndexFile(marked.fileName()), 4);
}

void StartupSkinTest::installedCopyReadsTheUsersConfig_data() {
    // writable is whether the program's own folder can be written; besideProgram and
    // userFolderKnown set up the two candidates.
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("besideProgram"); // what lies beside the program: "", file, fifo
    QTest::addColumn<bool>("userFolderKnown");
    QTest::addColumn<QString>("chosen"); // "program" or "user"
    // In these rows a writable program folder keeps the config beside the program. A read-only one
    // moves to the user folder only when nothing lies beside the program and a user folder is
    // known; any entry beside it, even a FIFO, keeps the program's path.
    QTest::newRow("portable copy without config") << true << "" << true << "program";
    QTest::newRow("portable copy with config") << true << "file" << true << "program";
    QTest::newRow("installed without config") << false << "" << true << "user";
    QTest::newRow("installed with config beside") << false << "file" << true << "program";
    QTest::newRow("installed with a FIFO beside") << false << "fifo" << true << "program";
    QTest::newRow("installed, no user folder") << false << "" << false << "program";
}

void StartupSkinTest::installedCopyReadsTheUsersConfig() {
    QFETCH(bool, writable);
    QFETCH(QString, besideProgram);
    QFETCH(bool, userFolderKnown);
    QFETCH(QString, chosen);
    QTemporaryDir program;
    QTemporaryDir user;
    const QString beside = QDir(program.path()).filePath("config.ini");
    if (besideProgram == "file") {
        QFile file(beside);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (besideProgram == "fifo") {
        // The FIFO is only created, never opened, and its row still expects the program's path.
        QCOMPARE(::mkfifo(QFile::encodeName(beside).constData(), 0600), 0);
    }
    const QString path =
        app::configFilePath(program.path(), writable, userFolderKnown ? user.path() : QString());
    QCOMPARE(path, chosen == "program" ? beside : QDir(user.path()).filePath("config.ini"));
}

void StartupSkinTest::applySkinAttachesOnlyNumberedSkins() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    for (int index : {0, 11, -3}) {
        SkinEngine engine(*application);
        // Indices 0, 11 and -3 are not numbered skins, so each fresh engine must stay untouched:
        // nothing loaded, no engine calls and no application style sheet.
        applySkin(engine, index);
        QVERIFY(!engine.loaded());
        QCOMPARE(engine.engineCalls(), 0);
        QVERIFY(application->styleSheet().isEmpty());
    }
    SkinEngine engine(*application);
    applySkin(engine, 3);
    // Attaching skin 3 starts with hue and saturation at 0, and the application sheet is exactly
    // the one built from skin 3's colours.
    QCOMPARE(engine.attachedSkin(), 3);
    QCOMPARE(engine.hue(), 0);
    QCOMPARE(engine.saturation(), 0);
    QCOMPARE(application->styleSheet(), skinStyleSheet(skinColours(3)));
    // Detaching clears the application's sheet and returns attachedSkin to 0.
    engine.detach();
    QVERIFY(application->styleSheet().isEmpty());
    QCOMPARE(engine.attachedSkin(), 0);
}

void StartupSkinTest::adjustClampsAndZeroKeepsColours() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    SkinEngine engine(*application);
    engine.attach(1);
    // Out-of-range values clamp: hue 500 becomes 180 and saturation -300 becomes -100, which turns
    // the accent fully grey (HSV saturation 0).
    engine.adjustColours(500, -300);
    QCOMPARE(engine.hue(), 180);
    QCOMPARE(engine.saturation(), -100);
    const SkinColours turned = adjustedColours(skinColours(1), 180, -100);
    QCOMPARE(turned.accent.hsvSaturation(), 0);
    QCOMPARE(application->styleSheet(), skinStyleSheet(turned));
    // Zero for both restores skin 1's unadjusted sheet exactly, so the earlier adjustment is not
    // carried over.
    engine.adjustColours(0, 0);
    QCOMPARE(application->styleSheet(), skinStyleSheet(skinColours(1)));
    engine.detach();
}

void StartupSkinTest::everySkinKeepsTextReadable() {
    for (int skin = 1; skin <= kSkinCount; ++skin) {
        const SkinColours c = skinColours(skin);
        for (const QColor& ground : {c.window, c.panel, c.base, c.button, c.buttonLight}) {
            // Body text must reach 7:1 against each of the five grounds it can sit on in every
            // skin.
            QVERIFY2(contrast(c.text, ground) >= 7.0, qPrintable(QString::number(skin)));
        }
        // The union box's grey caption, on the window ground, stays legible too.
        QVERIFY2(contrast(QColor(128, 128, 128), c.window) >= 3.0,
                 qPrintable(QString::number(skin)));
        // Text on the accent colour needs at least 4.5:1.
        QVERIFY2(contrast(c.accentText, c.accent) >= 4.5, qPrintable(QString::number(skin)));
        // Each skin looks different from every other.
        for (int other = 1; other < skin; ++other) {
            // Each skin's accent is compared with every lower-numbered skin's, so every pair is
            // checked once.
            QVERIFY(skinColours(other).accent != c.accent);
        }
    }
}

void StartupSkinTest::mainWindowDrawingFollowsTheIndex() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The style set here is recorded as the expected one for positive indices.
    usePlainDrawing(*application);
    const QString plain = application->style()->name();
    for (int index : {0, -1, 1, 11}) {
        // Indices 0 and below must give the window fusion, while 1 and 11 keep the plain style;
        // the check on the child "按钮_算号" shows the choice reaches descendants too.
        MainWindow window(QDir::tempPath(), mainWindowUsesFlatDrawing(index));
        const QString expected = index <= 0 ? QString("fusion") : plain;
        QCOMPARE(window.style()->name(), expected);
        QCOMPARE(window.findChild<QWidget*>("按钮_算号")->style()->name(), expected);
    }
}

void StartupSkinTest::checkedBoxesShowATickInEverySkin() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    SkinEngine engine(*application);
    for (int skin = 1; skin <= kSkinCount; ++skin) {
        // The same engine is reattached for each skin, so every skin is drawn from a freshly
        // applied sheet.
        engine.attach(skin);
        const SkinColours colours = skinColours(skin);
        const QString which = QString("skin %1").arg(skin);

        // A ticked box holds a dark mark on a light ground, not one solid colour.
        QCheckBox box("组选");
        box.setChecked(true);
        box.resize(60, 20);
        const QImage picture = box.grab().toImage();
        QStyleOptionButton option;
        option.initFrom(&box);
        const QRect indicator =
            box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
        bool dark = false;
        bool light = false;
        // The indicator is scanned inset by two pixels on each side to skip its border. A pixel at
        // 3:1 or more against the base colour counts as the dark mark, one under 1.2:1 as the
        // light ground; both must occur somewhere.
        for (int y = indicator.top() + 2; y < indicator.bottom() - 1; ++y) {
            for (int x = indicator.left() + 2; x < indicator.right() - 1; ++x) {
                const QColor c = picture.pixelColor(x, y);
                dark = dark || contrast(c, colours.base) >= 3.0;
                light = light || contrast(c, colours.base) < 1.2;
            }
        }
        QVERIFY2(dark && light, qPrintable(which));

        // In a selected row the box stands apart from the highlight.
        QTreeWidget list;
        list.setHeaderHidden(true);
        list.resize(200, 60);
        // The item is created with the list as its parent and goes away with it.
        auto* row = new QTreeWidgetItem(&list, {"大=2"});
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Checked);
        row->setSelected(true);
        const QImage rows = list.viewport()->grab().toImage();
        const QRect rowPlace = list.visualItemRect(row);
        bool apart = false;
        for (int y = rowPlace.top(); y <= rowPlace.bottom(); ++y) {
            // Only the leftmost 24 pixels of the row are searched; some pixel there must reach
            // 2.5:1 against the accent, or the box would vanish into the highlight.
            for (int x = rowPlace.left(); x < rowPlace.left() + 24; ++x) {
                apart = apart || contrast(rows.pixelColor(x, y), colours.accent) >= 2.5;
            }
        }
        QVERIFY2(apart, qPrintable(which));
    }
    engine.detach();
}

void StartupSkinTest::aFocusedComboBoxShowsItInEverySkin() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    SkinEngine engine(*application);
    QWidget window;
    auto* box = new QComboBox(&window);
    box->addItems({"二星", "三星"});
    box->setGeometry(10, 10, 100, 27);
    auto* other = new QCheckBox("组选", &window);
    other->setGeometry(10, 50, 60, 20);
    window.resize(120, 80);
    // The window is shown and waited on until active, so that setFocus below really moves focus
    // between the two widgets.
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (int skin = 1; skin <= kSkinCount; ++skin) {
        engine.attach(skin);
        const QColor accent = skinColours(skin).accent;
        // The middle of the top edge, and of the box's inside.
        const auto edgeAndInside = [&] {
            // A new grab is taken after each focus change, so it shows the current focus state.
            const QImage picture = box->grab().toImage();
            // For the 100 by 27 box this samples (50, 0) on the top edge and (33, 13) inside.
            return std::pair{picture.pixelColor(box->width() / 2, 0),
                             picture.pixelColor(box->width() / 3, box->height() / 2)};
        };
        other->setFocus(Qt::TabFocusReason);
        const auto [edge, inside] = edgeAndInside();
        // The unfocused edge must differ from the accent, so an accent edge after focusing shows a
        // real change.
        QVERIFY2(edge != accent, qPrintable(QString::number(skin)));
        box->setFocus(Qt::TabFocusReason);
        const auto [focusedEdge, focusedInside] = edgeAndInside();
        // The focused top edge must be exactly the accent, and the inside must look different from
        // the unfocused one.
        QVERIFY2(focusedEdge == accent, qPrintable(QString::number(skin)));
        QVERIFY2(focusedInside != inside, qPrintable(QString::number(skin)));
    }
    // Detaching at the end leaves the application without a skin sheet for any later test.
    engine.detach();
}

QTEST_MAIN(StartupSkinTest)
#include "startup_skin_test.moc"
