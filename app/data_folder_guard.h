#pragma once
// One window per data folder. The first program started on a folder holds the folder's lock for
// as long as it runs and listens for later ones; a later one asks it to bring its window forward
// and ends. When the first does not answer (it is still starting, or hangs), the later one opens
// read-only, so that two windows never overwrite each other's state.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>

namespace zorvane::app {

class DataFolderGuard : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Keeper,    // this program keeps the folder's state
        Forwarded, // another program keeps it and has brought its window forward: end now
        ReadOnly,  // another program keeps it and did not answer: open without keeping anything
    };

    explicit DataFolderGuard(const QString& folder, QObject* parent = nullptr);
    ~DataFolderGuard() override;

    // Takes the folder's lock, or asks its holder to come forward, waiting at most `patience`
    // for an answer. A folder whose lock cannot be made at all (not writable) is kept without
    // one: its saves fail and say so.
    Role claim(std::chrono::milliseconds patience = std::chrono::seconds(3));

signals:
    // Another program on the same folder asked for this one's window.
    void comeForwardAsked();

private:
    void answer();

    QString folder_;
    QLockFile lock_;
    QLocalServer server_;
};

} // namespace zorvane::app
