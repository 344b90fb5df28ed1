#pragma once

#include "platform/seam.h"
#include "suite/biblioteca.h"

/// The general-functions library.
class ZGFuncoesGerais01 : public TBibliotecaSuite, public Seam<ZGFuncoesGerais01>
{
public:
    static ZGFuncoesGerais01& Default()
    {
        static ZGFuncoesGerais01 biblioteca;
        return biblioteca;
    }

    /// Throws for a build that must not run. Ours bars none.
    virtual void DLL_VerificaVersao(const QString& /*programa*/, const QString& /*versao*/) {}
};
