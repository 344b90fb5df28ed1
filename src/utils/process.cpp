#include "utils/process.h"

#include <QCoreApplication>

#include <fstream>

#include <malloc.h>
#include <unistd.h>

namespace QELUtils {

int ExecutaEAguarda(const Command& comando)
{
    return Launcher::Current().Execute(comando, std::chrono::hours(1));
}

void LiberaMemoria()
{
    malloc_trim(0);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

int RetornaMemoriaUsada()
{
    qint64 paginas = 0;
    qint64 residentes = 0;
    std::ifstream("/proc/self/statm") >> paginas >> residentes;
    return int(residentes * sysconf(_SC_PAGESIZE) / 1024);
}

QString RetornaNomeModulo()
{
    return QCoreApplication::applicationFilePath();
}

} // namespace QELUtils
