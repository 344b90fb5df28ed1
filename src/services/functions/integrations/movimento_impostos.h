#pragma once

// The tax route of the suite's web back end, which computes the reform's CBS, IBS and IS for one item at a time.
// The request is written in the member order the back end reads; the answer is read by name. What is sent and every
// error go to the day's log file of the dealership, secrets masked; a file that cannot be written is passed over.

#include <QDateTime>
#include <QList>
#include <QString>

class IJsonNode;
class TdmConexao;
class TRequisicoesWeb;

struct TRequest_RetornaMovimentoImpostos
{
    int Empresa = 0;
    int Revenda = 0;
    QString OrigemDaTabelaImpostos;
    QString RealizaGravacao;
    int Contato = 0;
    /// Filled with today's date when the call is made.
    QDateTime DataMovimentacao;
    int CodigoCliente = 0;
    QString UFCliente;
    QString CodMunicipioCliente;
    int CategoriaCliente = 0;
    QString VeiculoServico;
    QString NCM;
    int ItemEstoque = 0;
    double BaseCalculo = 0;
    QString TipoTransacao;
    int PropostaVeiculo = 0;
    int NegociacaoVeiculo = 0;
    int OrdemItem = 0;
    int NroOs = 0;
    int NroLancamento = 0;
    int NroSolicitacao = 0;
    int NroLancamentoSol = 0;
    double NBSServico = 0;
    double Quantidade = 0;

    IJsonNode AsJSONObject() const;
    /// Dates in local time, without zone.
    QString AsJSON(bool ident = false) const;
};

/// What the back end answers for one item. Members missing from the answer stay zero, false or empty.
struct TResponse_GeraMovimentoImpostos
{
    int CstCbsIbs = 0, CodClassifIbsCbs = 0, CstIs = 0, CodClassTribIs = 0;
    double VItemRefTrib = 0, BaseCbsIbs = 0, AliquotaCbs = 0, AliquotaEfetivaCbs = 0, ValorCbs = 0, ValorCbsIsento = 0;
    double AliquotaIbsEstadual = 0, AliquotaEfetivaIbsEstadual = 0, ValorIbsEstadual = 0;
    double AliquotaIbsMunicipal = 0, AliquotaEfetivaIbsMunicipal = 0, ValorIbsMunicipal = 0, ValorIbsIsento = 0;
    double BaseIs = 0, AliquotaIs = 0, ValorIs = 0;
    double ReducaoAliquotaCbs = 0, ReducaoAliquotaIbsMun = 0, ReducaoAliquotaIbsEst = 0;
    double DiferimentoCbs = 0, DiferimentoIbsEstadual = 0, DiferimentoIbsMunicipal = 0;
    double ValorDiferimentoCbs = 0, ValorDiferimentoIbsEstadual = 0, ValorDiferimentoIbsMunicipal = 0;
    int CstReg = 0, ClassifTribReg = 0;
    double AliquotaIbsUfReg = 0, TribIbsUfReg = 0, AliquotaIbsMunReg = 0, TribIbsMunReg = 0, AliquotaCbsReg = 0,
           TribCbsReg = 0;
    double AliquotaIbsUfGov = 0, TribIbsUfGov = 0, AliquotaIbsMunGov = 0, TribIbsMunGov = 0, AliquotaCbsGov = 0,
           TribCbsGov = 0;
    bool EhSuframa = false, EhOrgaoPublico = false;
    int ServidorPublico = 0, TipoEnteGov = 0;
    double PercentualRedutorGov = 0;
    int TipoOperGov = 0;
    bool EhZonaFranca = false, EhPessoaJuridica = false, EhNullGrupoIs = false, EhNullGrupoRegular = false;
    int IdCstIs = 0, IdCstIbsCbs = 0, IdCstIbsCbsReg = 0;
    QString IdReferenciaCst;
    int CodClassifPresumido = 0;
    double PercentualCredPresIbs = 0, PercentualCredPresCbs = 0, BaseCalculoCredPresumido = 0, ValorCredPresIbs = 0,
           ValorCredPresCbs = 0, ValorEstCredIbs = 0, ValorEstCredCbs = 0;
    QString LogNFChave;

    /// Throws when the text is not a JSON object.
    void AssignFromJSON(const QString& texto);
    void AssignFromJSON(const IJsonNode& objeto);
};

struct TMovimentoImpostos
{
    QString tag;
    QString description;
};

struct TMovimentoImpostosErrorModel
{
    QString code;
    QString message;
    int type = 0;
    QList<TMovimentoImpostos> languages;
};

struct TMovimentoImpostosError
{
    TMovimentoImpostosErrorModel error;

    /// The Portuguese description when there is one, else the message.
    QString RetornaMensagemErro() const;
};

/// One exchange with the tax route. An error status leaves a readable text in the answer; no answer at all has been
/// shown to the user and throws `Aborted`.
class TMovimentoImpostosMetodos
{
public:
    TMovimentoImpostosMetodos(TdmConexao& conexao, TRequisicoesWeb& web) : m_conexao(conexao), m_web(web) {}

    QString BuscaMovimentoImpostos(const QString& jsonEnvio, const QString& fileLog);

    const QString& Response() const { return m_response; }
    const TMovimentoImpostosError& Error() const { return m_error; }

private:
    void Requisicao(const QString& rota, const QString& metodo, const QString& fileLog, const QString& corpo);

    TdmConexao& m_conexao;
    TRequisicoesWeb& m_web;
    QString m_response;
    TMovimentoImpostosError m_error;
};

/// Appends the two lines of an exchange to a log file: what was sent, then the error or the text logged.
void LogMovimentoImpostos(const QString& fileLog, const QString& envio, const QString& texto);

class TCalculoMovimentoImpostos
{
public:
    TCalculoMovimentoImpostos(TdmConexao& conexao, TRequisicoesWeb& web) : m_conexao(conexao), m_web(web) {}

    /// The day's log file of the tax route, in the current dealership's files folder.
    QString RetornaFileLogImpostos() const;

    /// The back end's answer for one item, or empty once the user has been told why.
    QString ChamaAPICalculoMovimentoImpostos(TRequest_RetornaMovimentoImpostos pedido);

private:
    TdmConexao& m_conexao;
    TRequisicoesWeb& m_web;
};
