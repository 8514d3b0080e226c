#include "store/AppError.h"

#include <QFileInfo>
#include <QStorageInfo>

AppError::AppError(const QString& message)
    : std::runtime_error(message.toStdString())
    , message_(message)
{
}

AppError::AppError(const QString& message, const QString& detail)
    : std::runtime_error((detail.isEmpty() ? message : message + " (" + detail + ")").toStdString())
    , message_(message)
    , detail_(detail)
{
}

QString fileWriteCause(const QString& path, const QString& reported)
{
    // The directory that holds the file tells whether its disk is full; a few kilobytes left
    // are as good as none for a document.
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < 64 * 1024)
        return QStringLiteral("Diskte yer kalmadı.");
    return reported;
}
