#include "suite/ired01.h"

ZIRED01& ZIRED01::Default()
{
    static ZIRED01 biblioteca;
    return biblioteca;
}

int ZIRED01::DLL_BuscaUsuarioResgateCRM01(int /*empresa*/, int /*revenda*/, int /*usuario*/)
{
    FuncaoNaoDisponivel("ZIRED01.dll", "DLL_BuscaUsuarioResgateCRM01");
}
