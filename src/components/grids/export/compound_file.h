#pragma once

#include <QByteArray>
#include <QString>

/// A compound file ([MS-CFB], version 3) that holds one stream: the container of an ".xls".
QByteArray CompoundFile(const QString& streamName, QByteArray stream);
