#pragma once

// Whether a user may go on with an operation, as the database tells: a discount or value request sent for approval
// and approved with the same values, an approval that covers the value now chosen, a warranty service that used
// enough of its standard time, and the days a customer has to return the cores of reconditioned parts.

#include <QString>

class TdmConexao;

class TAprovacoes
{
public:
    explicit TAprovacoes(TdmConexao& conexao) : m_conexao(conexao) {}

    /// True when the contact's latest request for the function is approved with the values asked now (those above
    /// 0, within 0.001). With `bPfVerificaTipoTela`, only for users of the request screen "L", and a request still
    /// pending is told and sets `bPfAguardandoAprovacao`.
    bool SolicitacaoAprovada(int iPfEmpresa, int iPfRevenda, int iPfContato, int iPfFuncao, int iPfUsuario,
                             bool& bPfAguardandoAprovacao, double dPfVlrSolicitado, double dPfVlrSolicitadoMO,
                             double dPfPerSolicitado, double dPfPerSolicitadoMO, bool bPfVerificaTipoTela);
    /// Tells when the approved value is below `pValor`. `pCondicao` is the approval's own.
    bool AutorizacaoLiberada(int pEmpresa, int pRevenda, int pAprovacao, int pCondicao, double pValor);
    /// Empty when the service may close; otherwise why not, shown first with `pPfMsg`. A warranty service without a
    /// standard time is not checked.
    QString VerificaTempoServicoGarantia(int iPfEmpresa, int iPfRevenda, int iPfNroOS, int iPfServico, double dPfTPR,
                                         double dPfTempoAtual, const QString& sPfTipoServ, bool pPfMsg,
                                         const QString& sPfModelo, const QString& sPfMo);
    /// 999 when the contact holds no reconditioned part. `tipo`: "P" and "C" the engine maker's orders, "B" a counter
    /// sale, "O" a work order; any other counts as holding them.
    int VerificaRecon(int Empresa, int Revenda, int Cliente, int Contato, const QString& tipo);

private:
    void Avisa(const QString& texto) const;

    TdmConexao& m_conexao;
};
