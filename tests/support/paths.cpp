#include "support/paths.h"

#include <QDir>

QString SourcePath(const QString& relative)
{
    return QDir(SOURCE_DIR).filePath(relative);
}

QString SharedPath(const QString& relative)
{
    return QFileInfo(SourcePath("../shared/" + relative)).canonicalFilePath();
}

QString BuildPath(const QString& relative)
{
    return QDir(BUILD_DIR).filePath(relative);
}
