#pragma once

// One running program per user. The first instance listens on a local socket named after the
// key and the user; a later one finds it, asks it to come to the front, hands it the files it
// was given and exits. A socket left behind by a crashed instance is cleared, and no step waits
// longer than half a second, so a start never hangs on a dead instance.

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);

    // True when this process is now the primary instance (or could not listen, in which case it
    // runs on its own rather than not at all). False when a primary instance answered and was
    // asked to activate and to open `files` (absolute paths); the caller then exits.
    bool TryBecomePrimary(const QStringList& files = {});

    // The local socket's name: the key and the user name, so that users do not collide.
    QString ServerName() const;

signals:
    // Another instance was started; the primary window should come to the front.
    void ActivationRequested();
    // Another instance was started with these files (absolute paths, in their order).
    void OpenRequested(const QStringList& files);

private:
    bool AskPrimaryToActivate(const QStringList& files) const;
    void Listen();
    void AcceptConnections();
    void ReadRequests(QLocalSocket* socket);

    QString serverName_;
    QLocalServer* server_ = nullptr; // child of this object
};

} // namespace platform
