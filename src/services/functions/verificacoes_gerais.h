#pragma once

// Small checks of the general functions: the dealership's certificate, whether billing reopens a work order, and
// the Quendra integration's switch.

#include <QObject>
#include <QString>

class TdmGeralServer;
class TdmConexao;

/// What `DeveReabrirOS` tells of the work order to reopen.
struct TReaberturaOS
{
    QString sPfTipoOS;
    QString sPfTipoNFOS;
    int iPfContatoOS = 0;
    /// Only where work orders close per request.
    QString sPfSolicitacoesOs;
};

class TVerificacoesGerais
{
public:
    explicit TVerificacoesGerais(TdmGeralServer& geral);

    /// Returns at once. The general-functions library checks the certificate from the event loop, on this thread
    /// and its connection, so that nothing else uses the connection meanwhile. A failure is passed over.
    void VerificaCertificados();
    /// Whether billing operation `iPfFatOperacaoOri` must reopen its work order: the latest service note of that
    /// contact and order type was cancelled, or there is none. `saida` is cleared first.
    bool DeveReabrirOS(int iPfFatOperacaoOri, TReaberturaOS& saida) const;
    /// Never throws.
    bool UsaIntegracaoQuendra(int iPfEmpresa, int iPfRevenda) const;
    /// The same switch of the field-service integration, under its other name.
    bool UsaIntegracaoTrelvo(int iPfEmpresa, int iPfRevenda) const
    {
        return UsaIntegracaoQuendra(iPfEmpresa, iPfRevenda);
    }

private:
    TdmGeralServer& m_geral;
    TdmConexao& m_conexao;
    /// Context of the pending check, which dies with the theme.
    QObject m_guarda;
};
