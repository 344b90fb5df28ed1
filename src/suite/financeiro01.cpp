#include "suite/financeiro01.h"

#include "platform/decimal.h"
#include "platform/sql/database.h"
#include "utils/text.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

/// An advance to write: its client, value, date and history, and the columns that its source gives.
struct TAdiantamento
{
    int empresa = 0;
    int revenda = 0;
    int cliente = 0;
    double valor = 0;
    QDate data;
    QString historico;
    std::vector<std::pair<QString, Value>> colunas;
};

Value PositivoOuNulo(int valor)
{
    return valor > 0 ? Value(valor) : Value();
}

/// Writes the advance: open, authorised, due on its date, without forecast. A negative value is an advance the
/// dealership owes the client (side "P", charge "P"); any other the client's money held ("R", "C").
TAdiantamentoCriado GravaAdiantamento(Database& banco, const TAdiantamento& adiantamento)
{
    TAdiantamentoCriado criado;
    if (adiantamento.cliente <= 0) {
        criado.mensagem = "O adiantamento não tem cliente.";
        return criado;
    }
    if (std::abs(adiantamento.valor) < 0.005) {
        criado.mensagem = "O adiantamento não tem valor.";
        return criado;
    }
    try {
        const qint64 titulo = banco
                                  .Scalar("select coalesce(max(TITULO), 0) + 1 from FIN_TITULO where EMPRESA = ?"
                                          " and REVENDA = ? and CLIENTE = ? and TIPO = 'AD'",
                                          {adiantamento.empresa, adiantamento.revenda, adiantamento.cliente})
                                  .AsLargeInt();
        const bool devido = adiantamento.valor < 0;
        std::vector<std::pair<QString, Value>> colunas{
            {"EMPRESA", adiantamento.empresa},
            {"REVENDA", adiantamento.revenda},
            {"TIPO", "AD"},
            {"TIPO_COBRANCA", devido ? "P" : "C"},
            {"AUTORIZACAO", "S"},
            {"STATUS", "EM"},
            {"TITULO", titulo},
            {"DUPLICATA", "00"},
            {"CLIENTE", adiantamento.cliente},
            {"DTA_EMISSAO", adiantamento.data},
            {"DTA_CONTABIL", adiantamento.data},
            {"DTA_VENCIMENTO", adiantamento.data},
            {"PAGAR_RECEBER", devido ? "P" : "R"},
            {"HISTORICO", adiantamento.historico.isEmpty() ? Value() : Value(adiantamento.historico)},
            {"VAL_TITULO", RoundDecimal(std::abs(adiantamento.valor), 2)},
            {"PREVISAO", "N"},
            {"DTA_ULTIMA_ALTERACAO", adiantamento.data}};
        colunas.insert(colunas.end(), adiantamento.colunas.begin(), adiantamento.colunas.end());
        QStringList nomes;
        Parameters valores;
        for (const auto& [nome, valor] : colunas) {
            nomes << nome;
            valores.Add(valor);
        }
        banco.Execute(QString("insert into FIN_TITULO (%1) values (%2)")
                          .arg(nomes.join(", "), QELUtils::Marcadores(nomes.size())),
                      valores);
        criado.sucesso = true;
        criado.titulo = titulo;
        criado.duplicata = "00";
    } catch (const DatabaseError& erro) {
        criado.mensagem = erro.Message();
    }
    return criado;
}

} // namespace

ZGFinanceiro01& ZGFinanceiro01::Default()
{
    static ZGFinanceiro01 biblioteca;
    return biblioteca;
}

TRespostaFinanceiro ZGFinanceiro01::DLL_LancaCaixaBancos(Database& banco, const TLancamentoCaixaBancos& lancamento)
{
    if (lancamento.titulo <= 0 || lancamento.tipo.isEmpty())
        return {.mensagem = "O lançamento de caixa e bancos não indica o título do pagamento."};
    try {
        banco.Execute("insert into FIN_LANCAMENTO_CAIXA_BANCOS (EMPRESA, REVENDA, REVENDA_TITULO, OPERACAO,"
                      " OPERACAO_PAGAMENTO, NRO_PAGAMENTO, TIPO_INTEGRACAO, DTA_LANCAMENTO, USUARIO, TITULO, DUPLICATA,"
                      " TIPO, SITUACAO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'P')",
                      {lancamento.empresa, lancamento.revenda, lancamento.revendaTitulo, lancamento.operacao,
                       lancamento.operacaoPagamento, lancamento.nroPagamento,
                       lancamento.tipoIntegracao.isEmpty() ? Value() : Value(lancamento.tipoIntegracao),
                       lancamento.dataLancamento, lancamento.usuario, lancamento.titulo,
                       lancamento.duplicata.isEmpty() ? Value() : Value(lancamento.duplicata), lancamento.tipo});
        return {.sucesso = true};
    } catch (const DatabaseError& erro) {
        return {.mensagem = erro.Message()};
    }
}

TAdiantamentoCriado ZGFinanceiro01::DLL_CriaAdiantamentoTEF(Database& banco, const TAdiantamentoTEF& adiantamento)
{
    return GravaAdiantamento(
        banco,
        {.empresa = adiantamento.empresa,
         .revenda = adiantamento.revenda,
         .cliente = adiantamento.cliente,
         .valor = adiantamento.valor,
         .data = adiantamento.dataOperacao,
         .historico = adiantamento.historico,
         .colunas = {
             {"OPERACAO", PositivoOuNulo(adiantamento.operacao)},
             {"DEPARTAMENTO", PositivoOuNulo(adiantamento.departamento)},
             {"USUARIO", PositivoOuNulo(adiantamento.usuario)},
             {"BANCO", PositivoOuNulo(adiantamento.banco)},
             {"ORIGEM", PositivoOuNulo(adiantamento.origem)},
             {"CONDICAO_PAGAMENTO", PositivoOuNulo(adiantamento.condPag)},
             {"GRUPO", PositivoOuNulo(adiantamento.grupo)},
             {"TRANSACAO", adiantamento.transacao > 0 ? Value(QString::number(adiantamento.transacao)) : Value()},
             {"NUMERO_LOTE_CARTAO", adiantamento.nroLote.isEmpty() ? Value() : Value(adiantamento.nroLote)},
             {"TAXA_ADMINISTRADORA", adiantamento.taxaAdmin}}});
}

TAdiantamentoCriado ZGFinanceiro01::DLL_CriaAdiantamentoTitulo(Database& banco, const TAdiantamentoTitulo& adiantamento)
{
    Cursor pagamento =
        banco.Query("select P.CLIENTE, P.VAL_PAGAMENTO, P.DTA_PAGAMENTO, P.USUARIO, T.DEPARTAMENTO, T.ORIGEM"
                    " from FIN_TITULO_PAGAMENTO P join FIN_TITULO T on T.EMPRESA = P.EMPRESA"
                    " and T.REVENDA = P.REVENDA and T.TITULO = P.TITULO and T.DUPLICATA = P.DUPLICATA"
                    " and T.CLIENTE = P.CLIENTE and T.TIPO = P.TIPO where P.EMPRESA = ? and P.REVENDA = ?"
                    " and P.OPERACAO = ? and P.NRO_PAGAMENTO = ? and P.TIPO = ? order by P.TITULO, P.DUPLICATA",
                    {adiantamento.empresa, adiantamento.revenda, adiantamento.operacaoPagamento,
                     adiantamento.nroPagamento, adiantamento.tipo});
    if (!pagamento.Next()) {
        TAdiantamentoCriado recusa;
        recusa.mensagem = QString("O pagamento %1 da operação %2 não foi encontrado.")
                              .arg(adiantamento.nroPagamento)
                              .arg(adiantamento.operacaoPagamento);
        return recusa;
    }
    return GravaAdiantamento(banco, {.empresa = adiantamento.empresa,
                                     .revenda = adiantamento.revenda,
                                     .cliente = pagamento["CLIENTE"].AsInteger(),
                                     .valor = pagamento["VAL_PAGAMENTO"].AsFloat(),
                                     .data = pagamento["DTA_PAGAMENTO"].AsDate(),
                                     .historico = adiantamento.historico,
                                     .colunas = {{"OPERACAO", adiantamento.operacaoPagamento},
                                                 {"USUARIO", pagamento["USUARIO"]},
                                                 {"DEPARTAMENTO", pagamento["DEPARTAMENTO"]},
                                                 {"ORIGEM", pagamento["ORIGEM"]}}});
}
