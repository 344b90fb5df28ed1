#include "billing/stock/cancela_nota_pecas.h"

#include "billing/stock/balcao.h"
#include "platform/error.h"
#include "platform/sql/database.h"

#include <vector>

namespace {

/// A write statement that failed: the whole call is undone and answers false, with this text when the statement
/// has one for the user (only a request release does).
struct TFalhaEscrita
{
    QString mensagem;
};

const QString TextoLiberacao = "Nota fiscal de atendimento de campo que foi feito a devolução de item na O.S.";

struct TLinhaNotaPecas
{
    int item = 0;
    double quantidade = 0;
};

/// One call: the note's keys and what the statements share.
class TCancelamento
{
public:
    TCancelamento(Database& banco, const TContextoEstoque& contexto, const TChaveNota& nota, const QString& tipo)
        : banco(banco), contexto(contexto), nota(nota), tipo(tipo)
    {}

    void Executa(int contatoInformado, const QDateTime& dataHora, const QString& opcao);

private:
    bool Desfaz() const { return tipo == "C" || tipo == "E"; }
    bool Numera() const { return tipo == "D" || tipo == "S"; }

    Parameters Chave() const
    {
        Parameters parametros;
        nota.Chaves(parametros);
        return parametros;
    }

    /// Runs a write statement; a failure ends the call, telling the user `mensagem` when there is one.
    void Escreve(const QString& sql, const Parameters& parametros, const QString& mensagem = {}) const
    {
        try {
            banco.Execute(sql, parametros);
        } catch (const Error&) {
            throw TFalhaEscrita{mensagem};
        }
    }

    void LeNota();
    std::vector<TLinhaNotaPecas> MovimentaItens();
    void LiberaPecasOs(const QDateTime& dataHora);
    void MarcaDevolvidas(int contatoInformado);

    Database& banco;
    const TContextoEstoque& contexto;
    const TChaveNota& nota;
    const QString& tipo;

    int contatoNota = 0;
    int atendimentoExterno = 0;
    double totalCusto = 0;
    double totalCustoSemIcmsRetido = 0;
};

void TCancelamento::LeNota()
{
    contatoNota = banco
                      .Scalar("select FMC.CONTATO from FAT_MOVIMENTO_CAPA FMC join FAT_TIPO_TRANSACAO FTT on"
                              " FTT.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO where "
                                  + TChaveNota::Filtro("FMC."),
                              Chave())
                      .AsInteger();
    atendimentoExterno =
        banco
            .Scalar("select max(NRO_ATENDIMENTO_EXTERNO) from OFI_ATENDIMENTO where"
                    " EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO",
                    Parameters::Named({{"EMPRESA", nota.empresa}, {"REVENDA", nota.revenda}, {"CONTATO", contatoNota}}))
            .AsInteger();
}

std::vector<TLinhaNotaPecas> TCancelamento::MovimentaItens()
{
    std::vector<TLinhaNotaPecas> linhas;
    {
        Cursor cursor = banco.Query("select ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO, VAL_CUSTO_MEDIO_SEM_ICMSRET"
                                    " from FAT_MOVIMENTO_ITEM where "
                                        + TChaveNota::Filtro() + " order by ORDEM",
                                    Chave());
        while (cursor.Next()) {
            linhas.push_back({cursor["ITEM_ESTOQUE"].AsInteger(), cursor["QUANTIDADE"].AsFloat()});
            totalCusto += cursor["VAL_CUSTO_MEDIO"].AsFloat();
            totalCustoSemIcmsRetido += cursor["VAL_CUSTO_MEDIO_SEM_ICMSRET"].AsFloat();
        }
    }
    for (const TLinhaNotaPecas& linha : linhas) {
        const Parameters item = ParametrosItem({nota.empresa, nota.revenda, linha.item});
        if (Desfaz() || tipo == "D") {
            // Undoing gives the parts back to the third party; a return takes them from it and allocates them.
            const TSinal terceiros = Desfaz() ? TSinal::Mais() : TSinal::Menos();
            TAtribuicoes atribuicoes;
            atribuicoes.Move("QTD_TERCEIROS", terceiros, linha.quantidade);
            atribuicoes.Move("QTD_ALOCADA", terceiros.Oposto(), linha.quantidade);
            Parameters movimento = item;
            for (const auto& [marcador, valor] : atribuicoes.Valores())
                movimento.Set(marcador, valor);
            Escreve("update PEC_ITEM_REVENDA set " + atribuicoes.Texto() + ChaveItemSql, movimento);
        }
        if (Numera()) {
            Escreve("update PEC_ITEM_REVENDA set ORDEM_TRANSACAO = coalesce(ORDEM_TRANSACAO, 0) + 1" + ChaveItemSql,
                    item);
            const Value ordem = banco.Scalar("select ORDEM_TRANSACAO from PEC_ITEM_REVENDA" + ChaveItemSql, item);
            Escreve("update FAT_MOVIMENTO_ITEM set ORDEM_TRANSACAO = :ORDEM where " + TChaveNota::Filtro()
                        + " and ITEM_ESTOQUE = :ITEM",
                    Parameters(Chave()).Set("ORDEM", ordem).Set("ITEM", linha.item));
        }
    }
    return linhas;
}

void TCancelamento::LiberaPecasOs(const QDateTime& dataHora)
{
    const Parameters chave = Chave();
    const QString filtro = " where " + TChaveNota::Filtro();
    if (tipo == "C") {
        Escreve("update FAT_MOVIMENTO_CAPA set STATUS = 'C', DTA_CANCELAMENTO_NOTA = :DATA,"
                " USUARIO_CANCELAMENTO = :USUARIO"
                    + filtro,
                Parameters(chave).Set("DATA", dataHora.date()).Set("USUARIO", contexto.usuario));
    } else {
        Escreve("delete from FAT_MOVIMENTO_ITEM" + filtro, chave);
        Escreve("delete from FAT_MOVIMENTO_CAPA" + filtro, chave);
    }
    struct TSolicitacao
    {
        Value empresa, revenda, contato, solicitacao, lancamento;
    };
    std::vector<TSolicitacao> solicitacoes;
    {
        Cursor pecas = banco.Query(
            "select EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO_SOL from"
            " OFI_PECA_OS where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
            " CONTATO_NF_RETORNO = :CONTATO",
            Parameters::Named({{"EMPRESA", nota.empresa}, {"REVENDA", nota.revenda}, {"CONTATO", contatoNota}}));
        while (pecas.Next())
            solicitacoes.push_back({pecas["EMPRESA"], pecas["REVENDA"], pecas["CONTATO"], pecas["NRO_SOLICITACAO"],
                                    pecas["NRO_LANCAMENTO_SOL"]});
    }
    for (const TSolicitacao& s : solicitacoes)
        Escreve("update OFI_PECA_SOLICITADA set SITUACAO = 5 where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                " CONTATO = :CONTATO and NRO_SOLICITACAO = :SOLICITACAO and NRO_LANCAMENTO = :LANCAMENTO",
                Parameters::Named({{"EMPRESA", s.empresa},
                                   {"REVENDA", s.revenda},
                                   {"CONTATO", s.contato},
                                   {"SOLICITACAO", s.solicitacao},
                                   {"LANCAMENTO", s.lancamento}}),
                TextoLiberacao);
    Escreve(
        "update OFI_PECA_OS set CONTATO_NF_RETORNO = null, SITUACAO = 'T' where EMPRESA = :EMPRESA and"
        " REVENDA = :REVENDA and CONTATO_NF_RETORNO = :CONTATO",
        Parameters::Named({{"EMPRESA", contexto.empresa}, {"REVENDA", contexto.revenda}, {"CONTATO", contatoNota}}));
}

void TCancelamento::MarcaDevolvidas(int contatoInformado)
{
    Parameters chave = Chave();
    chave.Set("ATENDIMENTO", atendimentoExterno);
    const int nroOs = banco
                          .Scalar("select max(NRO_OS) from OFI_ORDEM_SERVICO where EMPRESA = :EMPRESA and"
                                  " REVENDA = :REVENDA and CONTATO = :ATENDIMENTO",
                                  chave)
                          .AsInteger();
    // With a work order the parts sent out under the attendance are its lines still with the third party; without
    // one, the lines that the attendance's shipment note sent out.
    const QString remessa = nroOs != 0 ? " and %1CONTATO = :ATENDIMENTO and %1CONTATO_NF_REMESSA is not null"
                                       : " and %1CONTATO_NF_REMESSA = :ATENDIMENTO";
    Escreve("update OFI_PECA_OS set CONTATO_NF_RETORNO = :RETORNO, SITUACAO = 'R' where EMPRESA = :EMPRESA and"
            " REVENDA = :REVENDA and TIPO_LANCAMENTO = 1 and ITEM_ESTOQUE in (select FMI.ITEM_ESTOQUE from"
            " FAT_MOVIMENTO_ITEM FMI where "
                + TChaveNota::Filtro("FMI.") + ")" + remessa.arg("") + (nroOs != 0 ? " and SITUACAO = 'T'" : ""),
            Parameters(chave).Set("RETORNO", contatoInformado));
    Escreve("update OFI_PECA_SOLICITADA PS set SITUACAO = 9 where exists (select 1 from OFI_PECA_OS PO where"
            " PO.EMPRESA = :EMPRESA and PO.REVENDA = :REVENDA and PO.SITUACAO = 'R' and PO.TIPO_LANCAMENTO = 1 and"
            " PO.NRO_LANCAMENTO_SOL is not null and PO.EMPRESA = PS.EMPRESA and PO.REVENDA = PS.REVENDA and"
            " PO.CONTATO = PS.CONTATO and PO.NRO_SOLICITACAO = PS.NRO_SOLICITACAO and"
            " PO.NRO_LANCAMENTO_SOL = PS.NRO_LANCAMENTO"
                + remessa.arg("PO.") + (nroOs != 0 ? " and PO.CONTATO_NF_RETORNO is not null" : "") + ")",
            chave);
}

void TCancelamento::Executa(int contatoInformado, const QDateTime& dataHora, const QString& opcao)
{
    LeNota();
    (void)MovimentaItens();
    if (Desfaz()) {
        LiberaPecasOs(dataHora);
        return;
    }
    if (tipo == "D")
        MarcaDevolvidas(contatoInformado);
    const Parameters chave = Chave();
    const QString filtro = " where " + TChaveNota::Filtro();
    Escreve("update FAT_MOVIMENTO_ITEM set CALCULADO = 'F'" + filtro, chave);
    if (Numera())
        Escreve("update FAT_MOVIMENTO_CAPA set TOT_CUSTO_MEDIO = :CUSTO, TOT_CUSTO_MEDIO_SEM_ICMSRET = :CUSTO_SEM"
                    + filtro,
                Parameters(chave).Set("CUSTO", totalCusto).Set("CUSTO_SEM", totalCustoSemIcmsRetido));
    if (opcao.isEmpty() || opcao == "ST")
        Escreve("delete from PEC_PECA_BALCAO where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                " ATENDE_BALCAO = :CONTATO",
                Parameters::Named({{"EMPRESA", nota.empresa}, {"REVENDA", nota.revenda}, {"CONTATO", contatoNota}}));
    const QString origem = tipo == "D" ? "E" : tipo == "S" ? "P" : "";
    // The contact is closed, and its provision dated, on the operation's day, without its time; its reads are not
    // writes, and their errors reach the caller.
    FechaContatoVendaExecutada(banco, nota.empresa, nota.revenda, contatoNota, origem, dataHora.date().startOfDay(),
                               [this](const QString& sql, const Parameters& parametros) { Escreve(sql, parametros); });
}

} // namespace

bool TdmCancelaNotaPecasServer::CancelaNotaFiscalPecas(Database& conexao, int empresa, int revenda, int contato,
                                                       double numeroNota, int contador, const QString& serie,
                                                       const QString& tipoTransacao, const QString& tipo,
                                                       const QDateTime& dataHora, QString& mensagem,
                                                       const QString& opcao)
{
    const TChaveNota nota{empresa, revenda, numeroNota, serie, tipoTransacao, contador};
    Transaction transacao(conexao);
    try {
        TCancelamento(conexao, m_contexto, nota, tipo).Executa(contato, dataHora, opcao);
    } catch (const TFalhaEscrita& falha) {
        // The transaction's scope undoes whatever the call had written.
        if (!falha.mensagem.isEmpty())
            mensagem = falha.mensagem;
        return false;
    }
    try {
        transacao.Commit();
    } catch (const DatabaseError&) {
        return false;
    }
    return true;
}
