#pragma once

#include "platform/seam.h"
#include "suite/biblioteca.h"

#include <QDateTime>

#include <optional>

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

    /// Our rule: the current dealership's NF-e certificate file is read with its password, and the user is warned
    /// when it cannot be read, has expired, or expires within `DiasAvisoCertificado` days. Nothing without a
    /// certificate file.
    virtual void DLL_VerificaCertificados();
    /// A customer of the data lake, by CPF. Our rule: answered from our own customer row, as a JSON object of its
    /// code, name, CPF (11 digits), e-mail and mobile; empty when no customer has that CPF. The user, the company's
    /// CNPJ and the web address ask the lake nothing here.
    virtual QString DLL_BuscaClienteDataLake(const QString& cpf, const QString& usuario, const QString& cgcEmpresa,
                                             const QString& enderecoWeb);

    static constexpr int DiasAvisoCertificado = 30;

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

/// Empty when the certificate is sound for longer than the warning; else what to tell the user.
QString AvisoCertificado(const QString& arquivo, std::optional<QDateTime> validade, const QDateTime& agora);
