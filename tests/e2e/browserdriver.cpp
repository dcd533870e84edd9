/*
 * Returns a log's last non-blank lines, all of a shorter log, or nothing if it cannot be opened.
 */
#include "browserdriver.h"

#include <QFile>

QString LogTail(const QString &log, int lines)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList all = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    return all.mid(qMax(0, all.size() - lines)).join('\n');
}
