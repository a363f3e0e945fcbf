#include "platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace platform {

namespace {

constexpr int WaitMilliseconds = 500;
const QByteArray ActivateRequest = QByteArrayLiteral("activate");

QString UserName() { return qEnvironmentVariable("USER", QDir::home().dirName()); }

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , serverName_(key + QLatin1Char('-') + UserName())
{
}

QString SingleInstance::ServerName() const { return serverName_; }

bool SingleInstance::TryBecomePrimary()
{
    if (AskPrimaryToActivate())
        return false;
    Listen();
    return true;
}

bool SingleInstance::AskPrimaryToActivate() const
{
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(WaitMilliseconds))
        return false;
    socket.write(ActivateRequest + '\n');
    const bool sent = socket.waitForBytesWritten(WaitMilliseconds);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::Listen()
{
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
    }
    // Nobody answered, so a socket file of that name is left over from a crashed instance.
    QLocalServer::removeServer(serverName_);
    server_->listen(serverName_);
}

void SingleInstance::AcceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequests(socket); });
        // The client may hang up before its line has been read: read what is left, then close.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            ReadRequests(socket);
            socket->deleteLater();
        });
    }
}

void SingleInstance::ReadRequests(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        if (socket->readLine().trimmed() == ActivateRequest)
            emit ActivationRequested();
    }
}

} // namespace platform
