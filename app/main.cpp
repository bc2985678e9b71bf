#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, "Zorvane", "zorvane-cli generate --stars N [ROW ...]");
    return 0;
}
