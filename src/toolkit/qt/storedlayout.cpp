#include "toolkit/backend.h"

#include <QFile>

// Stored layouts are the Qt resources :/forms/<class>.json.
std::optional<std::string> ReadStoredLayout(const std::string &className)
{
    QFile file(QStringLiteral(":/forms/%1.json").arg(QString::fromStdString(className)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}
