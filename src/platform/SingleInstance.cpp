#include "platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace platform {

namespace {

constexpr int WaitMilliseconds = 500;
const QByteArray ActivateRequest = QByteArrayLiteral("activate");
// Followed by the files, each as its UTF-8 bytes in base64 (a name may hold any character).
const QByteArray OpenRequest = QByteArrayLiteral("open");

QString UserName() { return qEnvironmentVariable("USER", QDir::home().dirName()); }

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , serverName_(key + QLatin1Char('-') + UserName())
{
}

QString SingleInstance::ServerName() const { return serverName_; }

bool SingleInstance::TryBecomePrimary(const QStringList& files)
{
    if (AskPrimaryToActivate(files))
        return false;
    Listen();
    return true;
}

bool SingleInstance::AskPrimaryToActivate(const QStringList& files) const
{
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(WaitMilliseconds))
        return false;
    QByteArray request = ActivateRequest + '\n';
    if (!files.isEmpty()) {
        request += OpenRequest;
        for (const QString& file : files)
            request += ' ' + file.toUtf8().toBase64();
        request += '\n';
    }
    socket.write(request);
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
        const QList<QByteArray> words = socket->readLine().trimmed().split(' ');
        if (words.first() == ActivateRequest) {
            emit ActivationRequested();
        } else if (words.first() == OpenRequest && words.size() > 1) {
            QStringList files;
            for (qsizetype i = 1; i < words.size(); ++i)
                files.append(QString::fromUtf8(QByteArray::fromBase64(words[i])));
            emit OpenRequested(files);
        }
    }
}

} // namespace platform
