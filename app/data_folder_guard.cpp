#include "app/data_folder_guard.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>

#include <unistd.h>

namespace zorvane::app {

namespace {

constexpr const char* kLockName = "zorvane.lock";
const QByteArray kComeForward = "come-forward\n";
const QByteArray kDone = "done\n";

// The listening name of a folder's keeper: one per user and folder, short enough for a socket
// path.
QString serverName(const QString& folder) {
    const QByteArray key = QFileInfo(folder).absoluteFilePath().toUtf8();
    return QString("zorvane-%1-%2")
        .arg(::getuid())
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16)));
}

// Asks the keeper to come forward; true once it said it did.
bool askKeeper(const QString& name, QDeadlineTimer deadline) {
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(
                static_cast<int>(std::min<qint64>(deadline.remainingTime(), 500)))) {
            socket.write(kComeForward);
            socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
            QByteArray reply;
            while (!reply.endsWith('\n') && !deadline.hasExpired() &&
                   socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
                reply += socket.readAll();
            }
            return reply == kDone;
        }
        QThread::msleep(100); // the keeper may be between taking the lock and listening
    }
    return false;
}

} // namespace

DataFolderGuard::DataFolderGuard(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder), lock_(QDir(folder).filePath(kLockName)) {
    // Held for the whole run; only a holder that no longer runs leaves a stale lock.
    lock_.setStaleLockTime(0);
    connect(&server_, &QLocalServer::newConnection, this, &DataFolderGuard::answer);
}

DataFolderGuard::~DataFolderGuard() {
    server_.close();
}

DataFolderGuard::Role DataFolderGuard::claim(std::chrono::milliseconds patience) {
    QDir().mkpath(folder_);
    if (!lock_.tryLock(0)) {
        if (lock_.error() != QLockFile::LockFailedError) {
            return Role::Keeper;
        }
        return askKeeper(serverName(folder_), QDeadlineTimer(patience)) ? Role::Forwarded
                                                                        : Role::ReadOnly;
    }
    const QString name = serverName(folder_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name)) {
        // Left by a keeper that ended without closing it: the lock says none runs now.
        QLocalServer::removeServer(name);
        server_.listen(name);
    }
    return Role::Keeper;
}

void DataFolderGuard::answer() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                return;
            }
            if (socket->readLine() == kComeForward) {
                emit comeForwardAsked();
                socket->write(kDone);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

} // namespace zorvane::app
