#pragma once

#include <QStringList>

/// How the program was started.
struct TInvocacao
{
    /// Its full path. The installation is read from its folder.
    QString executavel;
    QStringList parametros;
};
