#pragma once

#include "platform/seam.h"
#include "suite/biblioteca.h"

#include <QDateTime>

/// The parts library, which the general module starts together with its own.
class ZGPecas01 : public TBibliotecaSuite, public Seam<ZGPecas01>
{
public:
    static ZGPecas01& Default()
    {
        static ZGPecas01 biblioteca;
        return biblioteca;
    }

    /// Posts the item's closing entry from `inicio` on. Not available in this installation: answers false.
    virtual bool DLL_LancaEncerramentoItem(int /*empresa*/, int /*revenda*/, int /*item*/, const QDateTime& /*inicio*/,
                                           int /*reservado*/, bool /*encerramento*/)
    {
        return false;
    }
};
