// One program per data folder: the folder's lock, and the local socket a later start asks through.
#include "programinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <unistd.h>

namespace {

constexpr const char* LockFileName = "tavrino.lock";
// The whole conversation: a later start asks, the running program answers once it has acted.
const QByteArray ShowRequest = "show\n";
const QByteArray ShownAnswer = "shown\n";
// A running program listens moments after it took the lock; a later start tries that long to reach it.
constexpr int ConnectWindowMs = 2000;

} // namespace

TProgramInstance::TProgramInstance(const QString& DataFolder, QObject* Parent)
    : QObject(Parent), FDataFolder(DataFolder), FLock(DataFolder + QLatin1String(LockFileName)) {
    // A lock is stale only when its program is gone, never because of its age: the program runs for days.
    FLock.setStaleLockTime(0);
}

TProgramInstance::~TProgramInstance() = default;

QString TProgramInstance::ServerName() const {
    // Named after the user and the folder, so that two users, or one user's two folders, never meet.
    // In the user's runtime folder when there is one (only the user may enter it), else in the
    // temporary folder, where the socket itself admits only its user.
    const QString folder = QFileInfo(FDataFolder).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash((folder.isEmpty() ? FDataFolder : folder).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    const QString name = QStringLiteral("tavrino-%1-%2").arg(::getuid()).arg(QLatin1String(hash));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? name : runtime + u'/' + name;
}

bool TProgramInstance::Claim() {
    if (!FLock.tryLock(0)) {
        if (FLock.error() == QLockFile::LockFailedError)
            return false;
        qWarning("Cannot make the lock file in %s; a second program on the folder will not be noticed.",
                 qPrintable(FDataFolder));
        return true;
    }
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, &TProgramInstance::Answer);
    // A socket left by a killed program would refuse the name; holding the lock, nobody else listens on it.
    QLocalServer::removeServer(ServerName());
    if (!FServer->listen(ServerName()))
        qWarning("Cannot listen for later starts as %s: %s", qPrintable(ServerName()),
                 qPrintable(FServer->errorString()));
    return true;
}

void TProgramInstance::Answer() {
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                // Anything longer than the request is no request.
                if (socket->bytesAvailable() > ShowRequest.size())
                    socket->disconnectFromServer();
                return;
            }
            if (socket->readLine() == ShowRequest) {
                emit ShowRequested();
                socket->write(ShownAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool TProgramInstance::AskRunningToShow(int TimeoutMs) {
    const QDeadlineTimer deadline(TimeoutMs);
    const QDeadlineTimer connectDeadline(std::min(TimeoutMs, ConnectWindowMs));
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(ServerName());
        if (socket.waitForConnected(int(connectDeadline.remainingTime())))
            break;
        if (connectDeadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write(ShowRequest);
    socket.flush();
    while (!socket.canReadLine())
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    return socket.readLine() == ShownAnswer;
}

QString AlreadyRunningText() {
    return QString::fromUtf8("Program jest już uruchomiony.");
}
