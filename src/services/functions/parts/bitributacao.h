#pragma once

// Parts stocked under two tax treatments: the suite's web back end keeps their ledger of entry notes and balances
// (`TBitributacaoMetodos`, under "/Pecas/PecPecaDuasTributacoes/"), and `TDuasTributacoes` registers billed notes and
// workshop parts against it: an exit line points at the entry line it consumes (oldest first), the entry's balance
// goes down, and the exit's tax and cost values are prorated to the quantity taken. Every step is traced in the
// two-taxation text log (`LogBitributacao`).

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <memory>

class Dataset;
class TdmConexao;
class TdmGeralServer;
class TPecasOS;

/// An exit note.
struct TNFRequest_bitributacao
{
    int Empresa = 0;
    int Revenda = 0;
    double NumeroNotaFiscal = 0;
    QString SerieNotaFiscal;
    QString TipoTransacao;
    int Contador = 0;
    QString TipoAtendimento;
    QString StatusBitributacao;
    /// A null moment is no date.
    QDateTime DataEmissaoInicio;
    QDateTime DataEmissaoFim;

    QString AsJSON() const;
};

/// A workshop posting: of a work order (`TipoAtendimento` "O") or of a budget.
struct TNFRequest_Bitrib_Oficina
{
    int Empresa = 0;
    int Revenda = 0;
    int Contato = 0;
    /// The work order or the budget.
    int NroDocumento = 0;
    int NroSolicitacao = 0;
    int NroLancamento = 0;
    QString TipoAtendimento;
    QString AtendimentoVemDaOS;
};

/// An entry or exit line of the back end's ledger.
struct TPecPecaDuasTributacoes
{
    int Empresa = 0;
    int Revenda = 0;
    int ItemEstoque = 0;
    QString ItemEstoquePublico;
    QDateTime DataHoraEntradaSaida;
    QString OperacaoEntradaSaida;
    QString TipoOperacao;
    QDateTime DataHoraDocumento;
    int NumeroNotaFiscal = 0;
    QString SerieNotaFiscal;
    QString TipoTransacao;
    int Contador = 0;
    int OrdemItemNf = 0;
    QString CodigoFci;
    QString NfeChaveAcesso;
    double AliquotaIcms = 0;
    double AliquotaIcmsRetido = 0;
    int CodigoTributacaoItem = 0;
    int CodigoFiscalOperacao = 0;
    double QuantidadeNota = 0;
    double QuantidadeSaldo = 0;
    QString Status;
};

/// A note that the back end has not registered yet.
struct TNotasPendentes
{
    int Empresa = 0;
    int Revenda = 0;
    int NumeroNotaFiscal = 0;
    QString SerieNotaFiscal;
    QString TipoTransacao;
    int Contador = 0;
    QDateTime DataEntradaSaida;
    QString TipoAtendimento;
    QString TipoNota;
    QString SubTipoTransacao;
    QString StatusBitributacao;
};

/// What the back end answers. `Codigo` 0 is a success; 1 until an answer is read.
struct TRetornoBitributacao
{
    int Codigo = 1;
    QString Mensagem;
    QList<TPecPecaDuasTributacoes> ItensNota;
    QList<TPecPecaDuasTributacoes> ItensNotaEntradaReferenciada;
    QList<TPecPecaDuasTributacoes> ItensComMovimentacao;
    bool PermiteCancelarExcluirNota = false;
    QList<TNotasPendentes> NotasPendentes;

    static TRetornoBitributacao FromJSON(const QString& texto);
};

/// The back end's description of a failure: the status and its message, and the translations that an answer of the
/// shape {"error": {"message", "languages": [{"tag", "description"}]}} carries.
struct TBitributacaoError
{
    QString code;
    QString message;
    QList<std::pair<QString, QString>> languages;

    /// The last "pt-br" description, when there is one; else the message.
    QString RetornaMensagemErro() const;
};

/// The filters of the web front end's movement screen: -1 or empty filters nothing, a null moment is no date.
struct TFiltrosConsultaMovimentoBiTributacao
{
    TFiltrosConsultaMovimentoBiTributacao(int empresa, int revenda) : Empresa(empresa), Revenda(revenda) {}

    int Empresa;
    int Revenda;
    int NumeroNotaFiscal = -1;
    QString SerieNotaFiscal;
    QString TipoTransacao;
    int Contador = -1;
    int ItemEstoque = -1;
    QString ItemEstoquePublico;
    QString ItemDescricao;
    QDateTime DataInicial;
    QDateTime DataFinal;

    QString AsJSON() const;
};

class TBitributacaoMetodos
{
public:
    explicit TBitributacaoMetodos(TdmConexao& conexao) : m_conexao(conexao) {}

    // Each posts its body and answers the back end's text. A failure never throws: the answer then begins with
    // "Código Erro:", the error file "BitributacaoErrors/Bitributacao-*.txt" beside the executable keeps what was
    // sent, and a transport failure is also shown.
    QString GravaNotaPecPecaDuasTributacoes(const QString& json);
    QString ExclusaoNotaEntrada(const QString& json);
    QString PermiteCancelarExcluirNotaPecPecaDuasTributacoes(const QString& json);
    QString CancelaNotaPecPecaDuasTributacoes(const QString& json);
    QString ReprocessaNotasPendentes(const QString& json);
    QString SelecionaNotaBiTributacoesPendetes(const QString& json);

    /// Answers an empty text: the back end registers a workshop posting by itself.
    QString ChamaGravaOSOfiPecaDuasTributacoes(const QString& json);

    /// Opens the front end's movement screen with `filtros`, logged in as the current user. The address carries the
    /// user's credentials: it goes to the browser as one argument and nowhere else. False when the front end's
    /// address is not a web address or the browser did not start.
    [[nodiscard]] bool
    AbreTelaExternaConsultaMovimentoBiTributacao(const TFiltrosConsultaMovimentoBiTributacao& filtros);

    const QString& Response() const { return m_response; }
    const TBitributacaoError& Error() const { return m_error; }

private:
    QString Requisicao(const QString& rota, const QString& corpo);

    TdmConexao& m_conexao;
    QString m_response;
    TBitributacaoError m_error;
};

/// The sixteen amounts of an exit's detail, prorated to the quantity taken from one entry.
struct TCamposDetalhe
{
    double ValorICMS_Outros = 0, AliqICMS_Outros = 0, BaseICMS_Outros = 0, Outros = 0, Isento = 0, ValorICMS = 0,
           AliqICMS = 0, BaseICMS = 0, ValorICMSRet = 0, BaseICMSRet = 0, BasePis = 0, ValorPis = 0, BaseCofins = 0,
           ValorCofins = 0, CustoComICMSret = 0, CustoSemICMSret = 0;
};

/// Each amount above 0 becomes |amount| / `quantidadeMovto` x `quantidade` in cents, any other 0; the two rates pass
/// unchanged. The texts are "##0.00" with a point. Throws for a movement of no quantity.
std::array<QString, 16> GeraCamposParaTabelaDetalhe(double quantidadeMovto, double quantidade,
                                                    const TCamposDetalhe& valores);

class TDuasTributacoes
{
public:
    TDuasTributacoes(TdmGeralServer& geral, TPecasOS& pecasOS);

    /// The item's billed entries with balance, oldest first, with `ITEM_ESTOQUE_PUB`.
    std::unique_ptr<Dataset> BuscaQtdDisponivel_PecPecaDuasTributacoes(int empresa, int revenda, int itemEstoque) const;
    /// Writes the reference of the exit line `ordem` to the entry it consumes (the first row of `comando`, or the
    /// oldest entry with balance, whose balance then caps the quantity) and, unless `opcao` is "E", lowers the
    /// entry's balance. Answers the quantity referenced, 100000 when there is no entry. A failed insert throws and
    /// leaves the balance.
    double GravaFatMovimentoItemReferencia(const TNFRequest_bitributacao& nota, int itemEstoque, int ordem,
                                           double quantidade, const QString& comando, const QString& opcao);
    bool VerificaSeJaTemLancamentoNoOrcamento(int orcamento, int nroLancamento, int itemEstoque,
                                              const TNFRequest_Bitrib_Oficina& posting) const;

    /// Registers a billed note with the back end; a refusal is shown as a warning.
    void ChamaGravaNotaPecPecaDuasTributacoes(int empresa, int revenda, double numeroNotaFiscal,
                                              const QString& serieNotaFiscal, const QString& tipoTransacao,
                                              int contador);
    /// Links the first part of the posting to the entry it consumes.
    void ChamaGravaOSPecPecaDuasTributacoes(TNFRequest_Bitrib_Oficina posting);
    /// Links a workshop part to the oldest entry it may consume and answers the quantity taken from it; 0 when the
    /// item has no entry with balance. A work order lowers that entry's balance; a budget does not.
    double GravaOficinaMaisTrib(TNFRequest_Bitrib_Oficina& posting, int itemEstoque, double quantidade);

private:
    void Log(const QString& texto) const;

    TdmGeralServer& m_geral;
    TdmConexao& m_conexao;
    TPecasOS& m_pecasOS;
};
