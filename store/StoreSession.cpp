#include "store/StoreSession.h"

#include "store/AppError.h"
#include "store/SqlBackend.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kWorkPrefix = QStringLiteral("dulvet-");

// Makes `dir` (its parent must exist) or takes the one there when it is a real directory of this
// user's; keeps it to the user alone (0700).
bool ensurePrivateDirectory(const QString& dir)
{
    const QByteArray path = QFile::encodeName(dir);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(path.constData(), 0700) == 0;
}

} // namespace

QString StoreSession::userPrivateRoot()
{
    // The session's runtime directory is the user's alone by definition; check it all the same.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st {};
    if (!runtime.isEmpty() && ::stat(QFile::encodeName(runtime).constData(), &st) == 0 &&
        S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0) {
        const QString dir = QDir(runtime).filePath(QStringLiteral("dulvet-klt"));
        if (ensurePrivateDirectory(dir)) return dir;
    }
    const QString temp = QDir::tempPath();
    const QString dir = QDir(temp).filePath(QStringLiteral("dulvet-klt-%1").arg(::getuid()));
    if (ensurePrivateDirectory(dir)) return dir;
    // Another user holds the name: a directory of this program's own that no one can guess.
    QByteArray pattern =
        QFile::encodeName(QDir(temp).filePath(QStringLiteral("dulvet-klt-XXXXXX")));
    if (::mkdtemp(pattern.data())) return QFile::decodeName(pattern);
    throw AppError(QStringLiteral("Geçici çalışma dizini oluşturulamadı: %1").arg(dir),
                   QString::fromLocal8Bit(std::strerror(errno)));
}

StoreSession::StoreSession(const QString& privateRoot)
{
    const QString root = privateRoot.isEmpty() ? userPrivateRoot() : privateRoot;
    if (!QDir().mkpath(root))
        throw AppError(QStringLiteral("Geçici çalışma dizini oluşturulamadı: %1").arg(root));
    cleanStaleWorkingDirectories(root);

    const QString name = kWorkPrefix + QString::number(QCoreApplication::applicationPid()) +
                         QLatin1Char('-') +
                         QString::number(QRandomGenerator::global()->generate(), 36);
    const QString directory = QDir(root).filePath(name);
    privateLock_ = std::make_unique<QLockFile>(directory + QStringLiteral(".lock"));
    privateLock_->setStaleLockTime(0);
    // The program's own subdirectory is its user's alone, wherever the root is.
    if (!privateLock_->tryLock(0) ||
        (::mkdir(QFile::encodeName(directory).constData(), 0700) != 0 && errno != EEXIST))
        throw AppError(QStringLiteral("Geçici çalışma dizini kullanılamıyor: %1").arg(directory));
    privateDirectory_ = directory;
}

StoreSession::~StoreSession()
{
    if (!privateDirectory_.isEmpty()) QDir(privateDirectory_).removeRecursively();
    if (privateLock_) privateLock_->unlock();
}

void StoreSession::cleanStaleWorkingDirectories(const QString& root)
{
    QDir dir(root);
    const QStringList entries =
        dir.entryList({kWorkPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QString lockPath = dir.filePath(entry + QStringLiteral(".lock"));
        QLockFile lock(lockPath);
        lock.setStaleLockTime(0);
        // A lock we can take belongs to nobody alive (QLockFile treats the lock of a dead
        // process as stale and takes it over).
        if (!lock.tryLock(0)) continue;
        QDir(dir.filePath(entry)).removeRecursively();
        lock.unlock();
    }
}

QString StoreSession::hashPassword(const QString& password, const QString& salt)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + QLatin1Char(':') + password).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex());
}

void StoreSession::addPassword(const QString& password)
{
    if (!passwords_.contains(password)) passwords_.append(password);
}

void StoreSession::removePasswords()
{
    passwords_.clear();
}

bool StoreSession::hasPassword(const QString& saltedHash) const
{
    const QString salt = saltedHash.section(QLatin1Char('$'), 0, 0);
    for (const QString& password : passwords_)
        if (salt + QLatin1Char('$') + hashPassword(password, salt) == saltedHash) return true;
    return false;
}

void StoreSession::setControlDirectory(const QString& directory)
{
    if (!directory.isEmpty() && !QFileInfo(directory).isDir())
        throw AppError(QStringLiteral("Veri dizini bulunamadı: %1").arg(directory));
    controlDirectory_ = directory;
}

void StoreSession::setServer(const std::optional<ServerSettings>& server,
                             const QString& dataDirectory)
{
    server_ = server;
    serverDataDirectory_ =
        dataDirectory.isEmpty() ? QString() : QDir::cleanPath(QDir(dataDirectory).absolutePath());
}

QString StoreSession::schemaFor(const QString& directory) const
{
    const QString clean = QDir::cleanPath(QDir(directory).absolutePath());
    if (!serverDataDirectory_.isEmpty() && clean == serverDataDirectory_) return kGlobalSchema;
    return QFileInfo(clean).fileName();
}
