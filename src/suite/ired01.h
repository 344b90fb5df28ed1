#pragma once

// The CRM library.

#include "platform/seam.h"
#include "suite/biblioteca.h"

class ZIRED01 : public TBibliotecaSuite, public Seam<ZIRED01>
{
public:
    static ZIRED01& Default();

    /// The user whom a customer won back by `usuario` is credited to.
    virtual int DLL_BuscaUsuarioResgateCRM01(int empresa, int revenda, int usuario);
};
