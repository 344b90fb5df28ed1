#include "billing/stock/pendencias.h"

#include "billing/stock/auxiliares_estoque.h"
#include "billing/stock/balcao.h"
#include "billing/stock/item_estoque.h"
#include "platform/sql/database.h"
#include "services/functions/parts/pecas_os.h"
#include "services/general/requisicoes_web.h"

#include <cmath>
#include <map>

bool OrdemFechada(const TExecucaoEstoque& x, const Parameters& chave)
{
    Cursor os = x.banco.Query(
        "select OS.SITUACAO_OS, OS.SERVICO_EXTERNO, OS.SERVICO_INTERNO, OS.SERVICO_REVISAO, OS.SERVICO_GARANTIA,"
        " OS.SERVICO_PMS_SCANIA, S.TIPO_SERVICO_OS from OFI_ORDEM_SERVICO OS left join OFI_SOLICITACAO S on"
        " S.EMPRESA = OS.EMPRESA and S.REVENDA = OS.REVENDA and S.CONTATO = OS.CONTATO and"
        " S.NRO_SOLICITACAO = :SOLICITACAO where OS.EMPRESA = :EMPRESA and OS.REVENDA = :REVENDA and"
        " OS.CONTATO = :CONTATO",
        chave);
    if (!os.Next())
        return false;
    if (os["SITUACAO_OS"].AsInteger() > 1)
        return true;
    const QString tipo = os["TIPO_SERVICO_OS"].AsString();
    const std::map<QString, QString> colunas = {
        {"E", "SERVICO_EXTERNO"}, {"I", "SERVICO_INTERNO"}, {"R", "SERVICO_REVISAO"}, {"G", "SERVICO_GARANTIA"}};
    if (const auto coluna = colunas.find(tipo); coluna != colunas.end())
        return os[coluna->second].AsInteger() > 1;
    return x.contexto.marca == "SCA" && tipo == "C" && os["SERVICO_PMS_SCANIA"].AsInteger() > 1;
}

double DisponivelBalcao(const TExecucaoEstoque& x, int empresa, int revenda, int item)
{
    return x.contexto.servicos.pecas.MovimentaItem(x.banco, empresa, revenda, item, "DISPONIVEL", "BALCAO", 0, false);
}

namespace {

/// The trace of one allocation, for whoever looks into it later.
class TRastro
{
public:
    void Linha(const QString& texto) { m_texto += texto + "\n"; }
    void Sql(const QString& descricao, const QString& sql)
    {
        Linha(QString(60, '='));
        Linha(descricao);
        Linha("SQL: " + sql.simplified());
        Linha(QString(60, '='));
    }
    const QString& Texto() const { return m_texto; }

private:
    QString m_texto;
};

struct TPendente
{
    int contato = 0;
    int nroOs = 0;
    int contador = 0;
    int solicitacao = 0;
    int lancamento = 0;
    double quantidade = 0;
    QString status;
};

class TAlocacao
{
public:
    TAlocacao(TExecucaoEstoque& x, int empresa, int revendaPedido, bool comprometimento, int pedido, int item)
        : x(x), empresa(empresa), revenda(revendaPedido), comprometimento(comprometimento), pedido(pedido), item(item)
    {}

    bool Executa(double quantidade);

private:
    void Oficina(const TPendente& p, bool contatoFechado, double uso, double restante);
    void Balcao(const TPendente& p, bool contatoFechado, double uso, double restante);
    void Conclui(const TPendente& p, const QString& status, std::optional<double> quantidade = {});
    /// Records what this entry gave the request, which is what excluding the entry takes back.
    void Registra(const TPendente& p, double uso, bool parcial);
    void Comprometida(double quantidade);
    void Integracao(const TPendente& p, double uso);
    Parameters Chave(const TPendente& p) const
    {
        return Parameters::Named({{"EMPRESA", empresa},
                                  {"REVENDA", revenda},
                                  {"CONTATO", p.contato},
                                  {"CONTADOR", p.contador},
                                  {"ITEM", item},
                                  {"SOLICITACAO", p.solicitacao},
                                  {"LANCAMENTO", p.lancamento},
                                  {"NRO_OS", p.nroOs},
                                  {"DATA", x.contexto.dataProcessamento}});
    }

    TExecucaoEstoque& x;
    int empresa, revenda;
    bool comprometimento;
    int pedido, item;
    TRastro rastro;
};

bool TAlocacao::Executa(double quantidade)
{
    rastro.Linha(QString("INICIO AtualizaItemPendente DO ITEM: [%1]").arg(item));
    rastro.Linha(QString(60, '='));
    const QString sql = "select CONTATO, NRO_OS, CONTADOR, NRO_SOLICITACAO, NRO_LANCAMENTO, QUANTIDADE,"
                        " STATUS_PROVIDENCIA from OFI_PECA_PENDENTE where EMPRESA = :EMPRESA and REVENDA = :REVENDA"
                        " and PEDIDO = :PEDIDO and ITEM_ESTOQUE = :ITEM and STATUS_PROVIDENCIA in ('5', '6')"
                        " order by DTA_INCLUSAO, CONTATO, CONTADOR";
    rastro.Sql("PENDÊNCIAS DO PEDIDO", sql);
    Cursor cursor = x.banco.Query(
        sql, Parameters::Named({{"EMPRESA", empresa}, {"REVENDA", revenda}, {"PEDIDO", pedido}, {"ITEM", item}}));
    std::vector<TPendente> pendentes;
    while (cursor.Next())
        pendentes.push_back({cursor["CONTATO"].AsInteger(), cursor["NRO_OS"].AsInteger(),
                             cursor["CONTADOR"].AsInteger(), cursor["NRO_SOLICITACAO"].AsInteger(),
                             cursor["NRO_LANCAMENTO"].AsInteger(), cursor["QUANTIDADE"].AsFloat(),
                             cursor["STATUS_PROVIDENCIA"].AsString()});
    if (pendentes.empty())
        return false;

    // What one request takes comes off what the others can take.
    double restante = quantidade;
    for (const TPendente& p : pendentes) {
        if (restante <= 0.001)
            break;
        const double uso = std::min(p.quantidade, restante);
        rastro.Linha(QString("CONTATO [%1] O.S [%2] QUANTIDADE [%3] STATUS [%4] PEDIDA MAIOR QUE A DA NOTA? [%5]"
                             " USA [%6]")
                         .arg(p.contato)
                         .arg(p.nroOs)
                         .arg(p.quantidade)
                         .arg(p.status, p.quantidade > restante ? "S" : "N")
                         .arg(uso));
        if (x.contexto.marca == "ZUDI" && p.nroOs == 0
            && x.banco.Scalar("select count(*) from OFI_ATENDIMENTO where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                              " CONTATO = :CONTATO and ORIGEM = 'O' and DTA_AGENDAMENTO > :INICIO",
                              Parameters::Named({{"EMPRESA", x.contexto.empresa},
                                                 {"REVENDA", x.contexto.revenda},
                                                 {"CONTATO", p.contato},
                                                 {"INICIO", QDateTime(QDate(1899, 12, 31), QTime(23, 59, 59))}}))
                       .AsInteger()
                   > 0)
            return false;
        Cursor contato = x.banco.Query("select SITUACAO, ORIGEM from CAC_CONTATO where EMPRESA = :EMPRESA and"
                                       " REVENDA = :REVENDA and CONTATO = :CONTATO",
                                       Chave(p));
        QString origem;
        bool fechado = false;
        if (contato.Next()) {
            fechado = contato["SITUACAO"].AsString() == "F";
            origem = contato["ORIGEM"].AsString();
        }
        if (origem == "O")
            Oficina(p, fechado, uso, restante);
        else if (origem == "P")
            Balcao(p, fechado, uso, restante);
        if (x.contexto.marca == "CUMI")
            Integracao(p, uso);
        restante -= uso;
    }
    rastro.Linha(QString("FIM AtualizaItemPendente DO ITEM: [%1]").arg(item));
    if (!x.contexto.enderecoLog.isEmpty())
        try {
            x.contexto.servicos.web.GravaKalbetAsync({.Empresa = empresa,
                                                      .Revenda = revenda,
                                                      .Usuario = x.contexto.usuario,
                                                      .Processo = 7,
                                                      .Operacao = 5,
                                                      .Descricao = rastro.Texto()},
                                                     6);
        } catch (const Error&) {
            // The trace is a diagnostic for the log service: the allocation stands without it.
        }
    return true;
}

/// The engine maker's order behind the request's attendance: what arrived comes off its back-order and goes to
/// selection; the attendance's counter lines of the item are archived and closed.
void TAlocacao::Integracao(const TPendente& p, double uso)
{
    Parameters chave = Chave(p);
    Cursor atendimento = x.banco.Query("select PEDIDO_PARTNET, PEDIDO_DRAVEL from OFI_ATENDIMENTO where"
                                       " EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO",
                                       chave);
    if (!atendimento.Next())
        return;
    QString tabela, pedidoIntegracao;
    if (!atendimento["PEDIDO_PARTNET"].AsString().isEmpty()) {
        tabela = "CUM_PARTNET";
        pedidoIntegracao = atendimento["PEDIDO_PARTNET"].AsString();
    }
    if (!atendimento["PEDIDO_DRAVEL"].AsString().isEmpty()) {
        tabela = "CUM_DRAVEL_PEDIDO_ITENS";
        pedidoIntegracao = atendimento["PEDIDO_DRAVEL"].AsString();
    }
    if (tabela.isEmpty())
        return;
    chave.Set("PEDIDO_INTEGRACAO", pedidoIntegracao).Set("USO", uso);
    const QString linha = " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and PEDIDO = :PEDIDO_INTEGRACAO and"
                          " ITEM_ESTOQUE_CUMMINS = :ITEM";
    Cursor integracao = x.banco.Query("select QUANTIDADE_BO from " + tabela + linha, chave);
    if (!integracao.Next())
        return;
    const double restanteBO = integracao["QUANTIDADE_BO"].AsFloat() - uso;
    const QString limpa = "NUMERO_NOTA_SAIDA = null, SERIE_NOTA_SAIDA = null, TIPO_TRANSACAO_SAIDA = null,"
                          " CONTADOR_SAIDA = null, ORDEM_NOTA_SAIDA = null, ROMANEIO_AUTO_GERADO = null,"
                          " CONTATO_ROMANEIO = null, ROMANEIO = null, ";
    QString sql = "update " + tabela + " set " + limpa;
    if (restanteBO <= 0)
        sql += "QTD_SELECAO = coalesce(QTD_SELECAO, 0) + coalesce(QUANTIDADE_BO, 0) - coalesce(QTD_ATENDIDA, 0),"
               " QUANTIDADE_BO = 0, SITUACAO_ITEM = 'S'";
    else
        sql += "QTD_SELECAO = coalesce(QTD_SELECAO, 0) + cast(:USO as numeric(18,4)) - coalesce(QTD_ATENDIDA, 0),"
               " QUANTIDADE_BO = cast(:RESTANTE as numeric(18,4)), SITUACAO_ITEM = 'B'";
    rastro.Sql("ATUALIZA O PEDIDO DA INTEGRAÇÃO", sql + linha);
    x.banco.Execute(sql + linha, Parameters(chave).Set("RESTANTE", restanteBO));
    x.banco.Execute("update " + tabela + " set QTD_SELECAO = 0" + linha + " and QTD_SELECAO < 0", chave);
    x.banco.Execute("update PEC_ITEM_REVENDA set QTD_NEGOCIACAO = QTD_NEGOCIACAO - cast(:USO as numeric(18,4))"
                        + ChaveItemSql + " and QTD_NEGOCIACAO > 0",
                    chave);
    x.banco.Execute("update PEC_ITEM_REVENDA set QTD_NEGOCIACAO = 0" + ChaveItemSql + " and QTD_NEGOCIACAO < 0", chave);
    x.banco.Execute("update PEC_ITEM_REVENDA set QTD_COMPROMETIDA = coalesce(QTD_COMPROMETIDA, 0) +"
                    " cast(:USO as numeric(18,4))"
                        + ChaveItemSql,
                    chave);
    x.banco.Execute("update PEC_ITEM_REVENDA set QTD_COMPROMETIDA = 0" + ChaveItemSql + " and QTD_COMPROMETIDA < 0",
                    chave);
    ArquivaAtendimentoBalcao(x, empresa, revenda, p.contato, item);
    x.banco.Execute("delete from PEC_PECA_BALCAO where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                    " ATENDE_BALCAO = :CONTATO and ITEM_ESTOQUE = :ITEM",
                    chave);
    if (x.banco
            .Scalar("select count(*) from OFI_PECA_PENDENTE where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                    " PEDIDO = :PEDIDO and ITEM_ESTOQUE = :ITEM and STATUS_PROVIDENCIA in ('0', '2', '3', '5')",
                    Parameters(chave).Set("PEDIDO", pedido))
            .AsInteger()
        == 0)
        x.banco.Execute("update OFI_ATENDIMENTO set SITUACAO = 9 where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                        " CONTATO = :CONTATO",
                        chave);
}

void TAlocacao::Comprometida(double quantidade)
{
    const QString sql =
        "update PEC_ITEM_REVENDA set QTD_COMPROMETIDA = QTD_COMPROMETIDA - cast(:Q as numeric(18,4))" + ChaveItemSql;
    rastro.Sql("LIBERA A QUANTIDADE COMPROMETIDA", sql);
    x.banco.Execute(sql,
                    Parameters::Named({{"EMPRESA", empresa}, {"REVENDA", revenda}, {"ITEM", item}, {"Q", quantidade}}));
}

void TAlocacao::Conclui(const TPendente& p, const QString& status, std::optional<double> quantidade)
{
    Parameters chave = Chave(p);
    chave.Set("STATUS", status);
    QString sql = "update OFI_PECA_PENDENTE set DTA_ULT_ALT = :DATA, DTA_CONCLUSAO = :DATA,"
                  " STATUS_PROVIDENCIA = :STATUS";
    if (quantidade) {
        sql += ", QUANTIDADE = :Q";
        chave.Set("Q", *quantidade);
    }
    sql += " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO and CONTADOR = :CONTADOR and"
           " ITEM_ESTOQUE = :ITEM and STATUS_PROVIDENCIA = '5'";
    rastro.Sql("CONCLUI A PENDÊNCIA [" + status + "]", sql);
    x.banco.Execute(sql, chave);
}

void TAlocacao::Registra(const TPendente& p, double uso, bool parcial)
{
    Parameters chave;
    x.ChavesNota(chave);
    chave.Set("REVENDA_PENDENTE", revenda)
        .Set("CONTATO", p.contato)
        .Set("CONTADOR_PENDENTE", p.contador)
        .Set("Q", uso)
        .Set("PARCIAL", parcial ? "S" : "N");
    const QString pendente = " where " + x.FiltroNota()
                             + " and REVENDA_PENDENTE = :REVENDA_PENDENTE and CONTATO = :CONTATO and"
                               " CONTADOR_PENDENTE = :CONTADOR_PENDENTE";
    // A billing of the same entry again (after a cancellation) adds to what it gave.
    if (x.banco.Execute("update OFI_PECA_PENDENTE_ALOCACAO set QUANTIDADE = QUANTIDADE + cast(:Q as numeric(18,4))"
                            + pendente,
                        chave)
        == 0)
        x.banco.Execute("insert into OFI_PECA_PENDENTE_ALOCACAO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL,"
                        " SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, REVENDA_PENDENTE, CONTATO, CONTADOR_PENDENTE,"
                        " QUANTIDADE, PARCIAL) values (:EMPRESA, :REVENDA, :NUMERO, :SERIE, :TIPO_TRANSACAO,"
                        " :CONTADOR, :REVENDA_PENDENTE, :CONTATO, :CONTADOR_PENDENTE, :Q, :PARCIAL)",
                        chave);
}

/// The rule of the committed quantity: the request's whole quantity is released once what it has (and this
/// arrival) covers it.
bool Cobre(double pedida, double alocada, double chegada, const QString& status)
{
    const double total = std::round((alocada + chegada) * 100) / 100;
    return std::abs(pedida - total) <= 0.002 || (total > pedida && status == "5");
}

void TAlocacao::Oficina(const TPendente& p, bool contatoFechado, double uso, double restante)
{
    Parameters chave = Chave(p);
    Cursor solicitada = x.banco.Query(
        "select PS.SEM_ESTOQUE, PS.VAL_DESCONTO, PS.PER_DESCONTO, PS.VAL_UNITARIO, PS.TIPO_DESCONTO, S.TIPO_SERVICO,"
        " A.VENDEDOR, PS.QUANTIDADE, coalesce(PS.QTD_ALOCADA, 0) as QTD_ALOCADA, coalesce(PS.INDTOT, 1) as INDTOT"
        " from OFI_PECA_SOLICITADA PS join OFI_SOLICITACAO S on S.EMPRESA = PS.EMPRESA and S.REVENDA = PS.REVENDA"
        " and S.CONTATO = PS.CONTATO and S.NRO_SOLICITACAO = PS.NRO_SOLICITACAO join OFI_ATENDIMENTO A on"
        " A.EMPRESA = PS.EMPRESA and A.REVENDA = PS.REVENDA and A.CONTATO = PS.CONTATO where PS.EMPRESA = :EMPRESA"
        " and PS.REVENDA = :REVENDA and PS.CONTATO = :CONTATO and PS.NRO_SOLICITACAO = :SOLICITACAO and"
        " PS.NRO_LANCAMENTO = :LANCAMENTO",
        chave);
    const bool temLinha = solicitada.Next();
    const bool fechada = contatoFechado || OrdemFechada(x, Chave(p));
    rastro.Linha(QString("O.S ESTÁ FECHADA? [%1] ").arg(fechada ? "S" : "N"));
    // Without its request line there is no price, seller or service kind for a part line on the work order, so the
    // request is closed as for a closed work order rather than allocated.
    if (fechada || !temLinha) {
        if (comprometimento)
            Comprometida(uso);
        Conclui(p, "8");
        Registra(p, uso, false);
        return;
    }
    const double pedida = solicitada["QUANTIDADE"].AsFloat();
    const double alocada = solicitada["QTD_ALOCADA"].AsFloat();
    const bool parcial = alocada > 0.002 && alocada < pedida;
    chave.Set("USO", uso);
    const QString usoSql = "cast(:USO as numeric(18,4))";
    if (parcial) {
        const QString sql = "update OFI_PECA_SOLICITADA set QTD_ALOCADA = coalesce(QTD_ALOCADA, 0) + " + usoSql
                            + " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO and"
                              " NRO_SOLICITACAO = :SOLICITACAO and NRO_LANCAMENTO = :LANCAMENTO and SITUACAO in (2, 9)";
        rastro.Sql("ATUALIZA O ITEM NA OFI_PECA_SOLICITADA DE FORMA PARCIAL ", sql);
        x.banco.Execute(sql, chave);
        if (p.nroOs != 0) {
            const QString linhaOs = " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO and"
                                    " ITEM_ESTOQUE = :ITEM and NRO_SOLICITACAO = :SOLICITACAO and"
                                    " NRO_LANCAMENTO_SOL = :LANCAMENTO";
            x.banco.Execute("update OFI_PECA_OS set QUANTIDADE = QUANTIDADE + " + usoSql + linhaOs, chave);
            const Value lancamento = x.banco.Scalar("select max(NRO_LANCAMENTO) from OFI_PECA_OS" + linhaOs, chave);
            if (!lancamento.IsNull())
                x.banco.Execute("update PEC_ROMANEIO set QUANTIDADE = coalesce(QUANTIDADE, 0) + " + usoSql
                                    + " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO and"
                                      " ITEM_ESTOQUE = :ITEM and NRO_LANCAMENTO = :OS_LANCAMENTO",
                                Parameters(chave).Set("OS_LANCAMENTO", lancamento));
        }
    } else {
        const QString sql = "update OFI_PECA_SOLICITADA set SITUACAO = 2, QTD_ALOCADA = coalesce(QTD_ALOCADA, 0) + "
                            + usoSql
                            + " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO and"
                              " NRO_SOLICITACAO = :SOLICITACAO and NRO_LANCAMENTO = :LANCAMENTO and SITUACAO = 4";
        rastro.Sql("ATUALIZA O ITEM NA OFI_PECA_SOLICITADA DE FORMA NORMAL ", sql);
        x.banco.Execute(sql, chave);
        if (p.nroOs != 0) {
            InserePecaOs(x.banco, {.empresa = empresa,
                                   .revenda = revenda,
                                   .nroOs = p.nroOs,
                                   .contato = p.contato,
                                   .solicitacao = p.solicitacao,
                                   .lancamentoSolicitacao = p.lancamento,
                                   .item = item,
                                   .vendedor = solicitada["VENDEDOR"],
                                   .tipoServico = solicitada["TIPO_SERVICO"],
                                   .quantidade = uso,
                                   .valDesconto = solicitada["VAL_DESCONTO"],
                                   .perDesconto = solicitada["PER_DESCONTO"],
                                   .valUnitario = solicitada["VAL_UNITARIO"],
                                   .tipoDesconto = solicitada["TIPO_DESCONTO"],
                                   .indtot = solicitada["INDTOT"]});
        }
    }
    TAtribuicoes set;
    if (comprometimento && Cobre(pedida, alocada, restante, p.status))
        set.Move("QTD_COMPROMETIDA", TSinal::Menos(), p.quantidade);
    set.Move(parcial ? "QTD_ALOCADA" : "QTD_ORCADA", TSinal::Mais(), uso);
    Parameters item_ = Parameters::Named({{"EMPRESA", empresa}, {"REVENDA", revenda}, {"ITEM", item}});
    for (const auto& [marcador, valor] : set.Valores())
        item_.Set(marcador, valor);
    x.banco.Execute("update PEC_ITEM_REVENDA set " + set.Texto() + ChaveItemSql, item_);
    Conclui(p, "7");
    Registra(p, uso, parcial);
}

void TAlocacao::Balcao(const TPendente& p, bool contatoFechado, double uso, double restante)
{
    if (contatoFechado) {
        if (comprometimento)
            Comprometida(uso);
        Conclui(p, "8", restante);
        Registra(p, uso, false);
        return;
    }
    Parameters chave = Chave(p);
    chave.Set("USO", uso);
    const QString linhaBalcao = " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and ATENDE_BALCAO = :CONTATO and"
                                " ORDEM = :LANCAMENTO and ITEM_ESTOQUE = :ITEM";
    Cursor balcao = x.banco.Query("select QUANTIDADE, coalesce(QTDE_COMPROMETIDA, 0) as QTDE_COMPROMETIDA from"
                                  " PEC_PECA_BALCAO"
                                      + linhaBalcao,
                                  chave);
    if (balcao.Next() && comprometimento
        && Cobre(balcao["QUANTIDADE"].AsFloat(), balcao["QTDE_COMPROMETIDA"].AsFloat(), restante, p.status))
        Comprometida(p.quantidade);
    x.banco.Execute("update PEC_PECA_BALCAO set COMPROMETIDO = 'S', QTDE_COMPROMETIDA = coalesce(QTDE_COMPROMETIDA, 0)"
                    " + cast(:USO as numeric(18,4))"
                        + linhaBalcao,
                    chave);
    const QString sql =
        "update PEC_PECA_BALCAO set QTDE_DISPONIVEL = :DISPONIVEL, VAL_TOTAL = VAL_UNITARIO * QUANTIDADE" + linhaBalcao;
    rastro.Sql("ATUALIZA QTDE_DISPONIVEL NA PEC_PECA_BALCAO", sql);
    x.banco.Execute(sql, Parameters(chave).Set("DISPONIVEL", DisponivelBalcao(x, empresa, revenda, item)));
    Conclui(p, "7");
    Registra(p, uso, false);
    x.banco.Execute("update PEC_ITEM_REVENDA set QTD_NEGOCIACAO = QTD_NEGOCIACAO + cast(:USO as numeric(18,4))"
                        + ChaveItemSql,
                    chave);
}

} // namespace

bool AtualizaItemPendente(TExecucaoEstoque& execucao, int empresa, int revendaPedido, bool comprometimento,
                          double quantidade, int pedido, int item)
{
    return TAlocacao(execucao, empresa, revendaPedido, comprometimento, pedido, item).Executa(quantidade);
}

void VinculaPedidoPendencias(TExecucaoEstoque& x, int item, int pedido, double quantidade)
{
    const Parameters chave = Parameters::Named(
        {{"EMPRESA", x.contexto.empresa}, {"REVENDA", x.contexto.revenda}, {"ITEM", item}, {"PEDIDO", pedido}});
    Cursor cursor = x.banco.Query(
        "select PP.CONTATO, PP.QUANTIDADE from OFI_PECA_PENDENTE PP where PP.EMPRESA = :EMPRESA and"
        " PP.REVENDA = :REVENDA and PP.ITEM_ESTOQUE = :ITEM and PP.PEDIDO is null and PP.STATUS_PROVIDENCIA in"
        " ('3', '6') and exists (select 1 from PEC_PECA_ORDEM_COMPRA OC where OC.EMPRESA = PP.EMPRESA and"
        " OC.REVENDA = PP.REVENDA and OC.CONTATO = PP.CONTATO and OC.ITEM_ESTOQUE = PP.ITEM_ESTOQUE)"
        " order by PP.DTA_INCLUSAO",
        chave);
    std::vector<std::pair<int, double>> pendentes;
    while (cursor.Next())
        pendentes.emplace_back(cursor["CONTATO"].AsInteger(), cursor["QUANTIDADE"].AsFloat());
    for (const auto& [contato, pedida] : pendentes) {
        if (quantidade <= 0)
            break;
        x.banco.Execute("update OFI_PECA_PENDENTE set PEDIDO = :PEDIDO, REVENDA_PEDIDO = :REVENDA where"
                        " EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO and ITEM_ESTOQUE = :ITEM",
                        Parameters(chave).Set("CONTATO", contato));
        quantidade -= pedida;
    }
}

std::vector<TRecebimentoPedido> RecebimentosDePedido(const TExecucaoEstoque& x, const std::vector<TLinhaNota>& linhas)
{
    std::vector<TRecebimentoPedido> recebimentos;
    for (const TLinhaNota& linha : linhas) {
        if (linha.revendaPedido == 0 || linha.pedido == 0 || linha.conferencia != "N")
            continue;
        const int item = ItemSubstituto(x, linha.item);
        const auto mesmo = std::ranges::find_if(recebimentos, [&](const TRecebimentoPedido& r) {
            return r.revendaPedido == linha.revendaPedido && r.pedido == linha.pedido && r.item == item;
        });
        if (mesmo != recebimentos.end())
            mesmo->quantidade += linha.quantidade;
        else
            recebimentos.push_back({linha.revendaPedido, linha.pedido, item, linha.quantidade});
    }
    return recebimentos;
}
