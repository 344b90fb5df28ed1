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
    /// Hands a used-vehicle evaluation to the vehicle portal. Not available: the suite's library keeps its rule to
    /// itself.
    virtual void DLL_AtualizaVMotors(int /*avaliacao*/, int /*idVMotors*/, const QString& /*json*/)
    {
        FuncaoNaoDisponivel("ZGFuncoesGerais01.dll", "DLL_AtualizaVMotors");
    }
};
