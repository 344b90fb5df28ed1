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

    // The SMS gateway's side: its protocol, providers and frequency belong to the suite's library, which keeps them
    // to itself. Not available, so nothing is ever marked as sent here.

    virtual int DLL_BuscaFrequenciaSMS(int /*empresa*/, int /*revenda*/)
    {
        FuncaoNaoDisponivel("ZGFuncoesGerais01.dll", "DLL_BuscaFrequenciaSMS");
    }
    virtual QString DLL_EnviaSMS(int /*empresa*/, int /*revenda*/, int /*contato*/, const QString& /*provedor*/)
    {
        FuncaoNaoDisponivel("ZGFuncoesGerais01.dll", "DLL_EnviaSMS");
    }
    virtual QString DLL_EnviaSMSProvidencia(int /*empresa*/, int /*revenda*/, int /*contato*/, int /*providencia*/,
                                            const QString& /*provedor*/)
    {
        FuncaoNaoDisponivel("ZGFuncoesGerais01.dll", "DLL_EnviaSMSProvidencia");
    }
};
