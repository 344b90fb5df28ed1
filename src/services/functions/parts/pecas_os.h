#pragma once

// The parts of a workshop service: a requested part issued to a work order with its stock step, its return and
// removal, the budget postings, and the balances of the entry-note lines of parts stocked under two tax treatments
// (`PEC_PECA_DUAS_TRIBUTACOES`), which a work-order part consumes and gives back. The balance rules run only when the
// dealership keeps two taxations (`TParametros::Bitributacao`); each balance update is traced in the text log
// "LogProcessoBitributacao.txt" beside the executable.

#include <QDateTime>
#include <QString>

class Database;
class TdmConexao;
class TdmGeralServer;

/// The entry-note line of a part under two taxations.
struct TLinhaEntradaPeca
{
    int Empresa = 0;
    int Revenda = 0;
    int NumeroNotaFiscal = 0;
    QString SerieNotaFiscal;
    QString TipoTransacao;
    int Contador = 0;
    int ItemEstoque = 0;
    int OrdemItemNf = 0;
};

/// A requested part of a work-order attendance.
struct TPecaSolicitada
{
    int Empresa = 0;
    int Revenda = 0;
    int Contato = 0;
    int NroSolicitacao = 0;
    int NroLancamento = 0;
};

/// The file of the two-taxation trail.
QString LogBitributacao(const TdmConexao& conexao);

class TPecasOS
{
public:
    explicit TPecasOS(TdmGeralServer& geral);

    /// The parts library's stock entry: see `ZGPecas01::DLL_MovimentaItemCon`.
    double MovimentaItem(Database& banco, int empresa, int revenda, int codigoInterno, const QString& campo,
                         const QString& opcao, double quantidade, bool usaTransacao) const;
    /// On the shared connection.
    double MovimentaItem(int empresa, int revenda, int codigoInterno, const QString& campo, const QString& opcao,
                         double quantidade, bool usaTransacao = true) const;
    bool LancaEncerramentoItem(int empresa, int revenda, int codigoInterno, const QDateTime& inicio,
                               bool encerramento) const;

    /// Issues the requested part to the work order: a new `OFI_PECA_OS` row and the part budgeted in the workshop's
    /// stock, both or neither (inside the transaction open, when there is one). False when the part was not
    /// requested, or the part has no stock at the dealership.
    [[nodiscard]] bool GravaPecaPendenteOS(const TPecaSolicitada& peca, int nroOS);
    /// The first entry line linked to the part gets `quantidade` back. False when the database fails.
    [[nodiscard]] bool DevolveItemOS(const TPecaSolicitada& peca, double quantidade);
    /// Every linked entry line gets back what the order still holds (issued less returned), and the links of the
    /// request (of its launch, when above 0) go.
    [[nodiscard]] bool ExclusaoItemOS(const TPecaSolicitada& peca);
    /// "S" takes the budgeted quantity from the budget's linked entry line; any other operation gives it back.
    [[nodiscard]] bool Orcamento_OperacoesNaPecPecaDuasTrib(const TPecaSolicitada& peca, int nroOrcamento,
                                                            int itemEstoque, const QString& tipoOperacao);
    void SomaQuantidadePecPecaDuasTributacoes(const TLinhaEntradaPeca& linha, double quantidadeDevolvida);
    void SubtraiQuantidadePecPecaDuasTributacoes(const TLinhaEntradaPeca& linha, double quantidadeUtilizada);

    /// The seller's open attendances of that origin whose validity ended before the processing date and that have no
    /// work order, appended to `contatos` as "1, 2". `cliente` above 0 keeps those billed to that customer.
    bool PossuiAtendimentoAberto(int empresa, int revenda, int vendedor, const QString& tipo, QString& contatos,
                                 int cliente) const;
    /// Work orders close per request (a setting of the workshop for one brand only).
    bool EncerrarOSPorSolicitacaoScania() const;
    /// Whether the transaction type is barred while the vehicle has an open internal work order; `mensagem` then
    /// lists them.
    bool VeiculoPossuiOSInternaAberta(const QString& tipoTransacao, const QString& chassi, QString& mensagem) const;

private:
    void MoveSaldo(const TLinhaEntradaPeca& linha, double quantidade, const char* rotina);

    TdmGeralServer& m_geral;
    TdmConexao& m_conexao;
};
