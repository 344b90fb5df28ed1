#include "finance/adiantamentos.h"

#include "finance/consultas.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/valores.h"
#include "platform/decimal.h"
#include "platform/error.h"
#include "platform/sql/database.h"

#include <cmath>

using Escrita::Inteiro;

namespace {

/// Keeps the rows found; true when there are any.
bool Encontrou(Cursor& linhas, std::vector<TLinha>& formaPagamento)
{
    formaPagamento = CarregaLinhas(linhas);
    return !formaPagamento.empty();
}

} // namespace

bool TAdiantamentos::BuscaAdiantamentoOS(const QString& tipoOS, int nroDias, int condicao, int contato,
                                         std::vector<TLinha>& formaPagamento)
{
    if (tipoOS.isEmpty())
        return false;
    QString sql = "select FO.TITULO, FO.DUPLICATA, FO.REVENDA_TITULO, FO.CLIENTE_TITULO as CLIENTE"
                  " from OFI_FORMA_PAGAMENTO_OS FO"
                  " inner join OFI_ORDEM_SERVICO OS on OS.EMPRESA = FO.EMPRESA and OS.REVENDA = FO.REVENDA"
                  " and OS.NRO_OS = FO.NRO_OS"
                  " inner join FIN_TITULO AD on AD.EMPRESA = FO.EMPRESA and AD.REVENDA = FO.REVENDA_TITULO"
                  " and AD.TITULO = FO.TITULO and AD.DUPLICATA = FO.DUPLICATA and AD.CLIENTE = FO.CLIENTE_TITULO"
                  " and AD.TIPO = 'AD' and AD.STATUS in ('EM', 'PP')";
    Parameters valores;
    if (tipoOS != u"F") {
        sql += " inner join OFI_ATENDIMENTO OA on OA.EMPRESA = OS.EMPRESA and OA.REVENDA = OS.REVENDA"
               " and OA.CONTATO = OS.CONTATO and OA.CONTATO = ?";
        valores.Add(contato);
    }
    sql += " where FO.EMPRESA = ? and FO.REVENDA = ? and FO.TIPO_SERVICO_OS = ? and FO.CONDICAO = ?"
           " and FO.NRO_DIAS = ? and FO.ORIGEM = 'G' and FO.VALOR = ? and FO.TITULO is not null";
    for (const Value& valor :
         {Value(m_nota.argumentos.empresa), Value(m_nota.argumentos.revenda), Value(tipoOS), Value(condicao),
          Value(nroDias), Value(RoundDecimal(m_nota.condicao["VAL_OPERACAO_CONDICAO"].AsFloat(), 2))})
        valores.Add(valor);
    if (tipoOS == u"F") {
        sql += " and FO.CLIENTE_TITULO = ?";
        valores.Add(m_nota.nota["CLIENTE"]);
    }
    Cursor linhas = m_banco.Query(sql, valores);
    return Encontrou(linhas, formaPagamento);
}

bool TAdiantamentos::BuscaAdiantamentoPagamento(int nroDias, int condicao, int contato,
                                                std::vector<TLinha>& formaPagamento)
{
    const int empresa = m_nota.argumentos.empresa;
    const int revenda = m_nota.argumentos.revenda;
    const TLinha& condicaoNota = m_nota.condicao;
    const Value valor = RoundDecimal(condicaoNota["VAL_OPERACAO_CONDICAO"].AsFloat(), 2);
    const QString tipoOS = m_nota.nota.Texto("TIPO_OS");

    if (BuscaAdiantamentoOS(tipoOS, nroDias, condicao, contato, formaPagamento))
        return true;

    Cursor servico = m_banco.Query(
        "select FP.TITULO, FP.DUPLICATA, FP.REVENDA_TITULO, case when FP.CLIENTE_TITULO > 0 then FP.CLIENTE_TITULO"
        " else coalesce(OA.CLIENTE_FATURAMENTO, CC.CLIENTE) end as CLIENTE from OFI_FORMA_PAGAMENTO FP"
        " inner join CAC_CONTATO CC on CC.EMPRESA = FP.EMPRESA and CC.REVENDA = FP.REVENDA and CC.CONTATO = FP.CONTATO"
        " left join OFI_ATENDIMENTO OA on OA.EMPRESA = FP.EMPRESA and OA.REVENDA = FP.REVENDA"
        " and OA.CONTATO = FP.CONTATO"
        " where FP.EMPRESA = ? and FP.REVENDA = ? and FP.CONTATO = ? and FP.CONDICAO = ? and FP.CONTADOR = 1"
        " and FP.NRO_DIAS = ?",
        {empresa, revenda, contato, condicao, nroDias});
    if (Encontrou(servico, formaPagamento))
        return true;

    // The proposal's payment, taken in payment order, whose advance still has its value open.
    const int numeroPagamento = Inteiro(condicaoNota["NUMERO_PAGAMENTO"]).value_or(-1);
    const QString proposta =
        "select PA.TITULO, PA.DUPLICATA, PA.REVENDA_TITULO, PA.CLIENTE from VEI_PROPOSTA PR"
        " inner join VEI_PAGAMENTO PA on PA.EMPRESA = PR.EMPRESA and PA.REVENDA = PR.REVENDA"
        " and PA.PROPOSTA = PR.PROPOSTA and PA.NEGOCIACAO = PR.NEGOCIACAO_FINAL"
        " inner join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = PA.EMPRESA and CP.CONDICAO = PA.CONDICAO"
        " inner join FIN_TITULO AD on AD.EMPRESA = PA.EMPRESA and AD.REVENDA = PA.REVENDA_TITULO"
        " and AD.TITULO = PA.TITULO and AD.DUPLICATA = PA.DUPLICATA and AD.CLIENTE = PA.CLIENTE and AD.TIPO = 'AD'"
        " where PR.EMPRESA = ? and PR.REVENDA = ? and PR.CONTATO = ? and CP.TIPO_PAGTO in ('A', 'B')"
        " and PA.NUMERO_PAGAMENTO = ? and PA.VAL_PAGAMENTO = ? and "
        + Escrita::SaldoAberto("AD") + " %1 PA.VAL_PAGAMENTO order by PA.NUMERO_PAGAMENTO";
    const Parameters daProposta{empresa, revenda, contato, numeroPagamento, valor};
    Cursor cobre = m_banco.Query(proposta.arg(">="), daProposta);
    const bool achou = Encontrou(cobre, formaPagamento);
    Cursor menor = m_banco.Query(proposta.arg("<"), daProposta);
    if (menor.Next())
        m_erro.Falha(SaldoMenorAdiantamento);
    if (achou)
        return true;

    if (BuscaAdiantamentoOS(tipoOS, nroDias, condicao, contato, formaPagamento))
        return true;
    Cursor ordem = m_banco.Query(
        "select FP.TITULO, FP.DUPLICATA, FP.REVENDA_TITULO, FO.CLIENTE_TITULO as CLIENTE from OFI_FORMA_PAGAMENTO FP"
        " inner join CAC_CONTATO CC on CC.EMPRESA = FP.EMPRESA and CC.REVENDA = FP.REVENDA and CC.CONTATO = FP.CONTATO"
        " inner join OFI_FORMA_PAGAMENTO_OS FO on FO.EMPRESA = FP.EMPRESA and FO.REVENDA = FP.REVENDA"
        " and FO.CONDICAO = FP.CONDICAO and FO.NRO_DIAS = FP.NRO_DIAS and FO.NRO_OS = CC.NRO_OS"
        " inner join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = FP.EMPRESA and CP.CONDICAO = FP.CONDICAO"
        " inner join FIN_TITULO AD on AD.EMPRESA = FO.EMPRESA and AD.REVENDA = FO.REVENDA_TITULO"
        " and AD.TITULO = FO.TITULO and AD.DUPLICATA = FO.DUPLICATA and AD.CLIENTE = FO.CLIENTE_TITULO"
        " and AD.TIPO = 'AD'"
        " where FP.EMPRESA = ? and FP.REVENDA = ? and FP.CONTATO = ? and FP.CONDICAO = ? and FP.NRO_DIAS = 1"
        " and FP.VALOR = ? and CP.TIPO_PAGTO in ('A', 'B') and "
            + Escrita::SaldoAberto("AD") + " >= FP.VALOR",
        {empresa, revenda, contato, condicao, valor});
    if (Encontrou(ordem, formaPagamento))
        return true;
    Cursor adiantamento = m_banco.Query(
        "select FP.TITULO, FP.DUPLICATA, FP.REVENDA_TITULO, coalesce(OA.CLIENTE_FATURAMENTO, CC.CLIENTE) as CLIENTE"
        " from OFI_FORMA_PAGAMENTO FP"
        " inner join CAC_CONTATO CC on CC.EMPRESA = FP.EMPRESA and CC.REVENDA = FP.REVENDA and CC.CONTATO = FP.CONTATO"
        " left join OFI_ATENDIMENTO OA on OA.EMPRESA = FP.EMPRESA and OA.REVENDA = FP.REVENDA"
        " and OA.CONTATO = FP.CONTATO"
        " inner join FIN_TITULO FT on FT.EMPRESA = FP.EMPRESA and FT.REVENDA = FP.REVENDA and FT.TITULO = FP.TITULO"
        " and FT.DUPLICATA = FP.DUPLICATA and FT.CLIENTE = CC.CLIENTE and FT.TIPO = 'AD'"
        " where FP.EMPRESA = ? and FP.REVENDA = ? and FP.CONTATO = ? and FP.CONDICAO = ? and FP.VALOR = ?",
        {empresa, revenda, contato, condicao, valor});
    return Encontrou(adiantamento, formaPagamento);
}

void TAdiantamentos::GravaPagamentoAD(const std::vector<TLinha>& formaPagamento, bool integraContabil, int condicao,
                                      int revendaTitulo, int operacao)
{
    const int empresa = m_nota.argumentos.empresa;
    const int revenda = m_nota.argumentos.revenda;
    if (formaPagamento.empty())
        throw Error("Não há adiantamento corrente.");
    const TLinha& forma = formaPagamento.front();
    const TLinha& nota = m_nota.nota;
    const TChaveTitulo chave{.empresa = empresa,
                             .revenda = revendaTitulo >= 1 ? revendaTitulo : revenda,
                             .titulo = forma["TITULO"].AsLargeInt(),
                             .duplicata = forma.Texto("DUPLICATA"),
                             .cliente = forma["CLIENTE"].AsInteger(),
                             .tipo = "AD"};
    const Parameters filtro{chave.empresa, chave.revenda, chave.titulo, chave.duplicata, chave.cliente};
    const QString doAdiantamento = " where EMPRESA = ? and REVENDA = ? and TITULO = ? and DUPLICATA = ?"
                                   " and CLIENTE = ? and TIPO = 'AD'";
    // Another workstation paying from this advance waits here, or fails, until this run ends.
    m_banco.Execute("update FIN_TITULO set STATUS = STATUS" + doAdiantamento, filtro);
    Cursor titulo = m_banco.Query("select VAL_TITULO, PAGAR_RECEBER from FIN_TITULO" + doAdiantamento, filtro);
    if (!titulo.Next()) {
        m_erro.Falha(QString("Adiantamento %1/%2 do cliente %3 não encontrado.")
                         .arg(chave.titulo)
                         .arg(chave.duplicata)
                         .arg(chave.cliente));
        return;
    }
    const double valorTitulo = titulo[0].AsFloat();
    const QString pagarReceber = titulo[1].AsString().trimmed();
    const double saldo = m_titulos.Saldo(chave);
    const double valor = m_nota.condicao["VAL_OPERACAO_CONDICAO"].AsFloat();
    // A payment above the open balance fails the run, which takes the payment away with the rest; the advance's
    // status and the posting wait for a run without error.
    if (valor - saldo > Financeiro::ToleranciaDevolucao)
        m_erro.Falha();

    TPagamentoTitulo pagamento =
        Escrita::PagamentoDaNota(nota, chave, valor, nota["DEPARTAMENTO"].AsInteger(), revenda);
    pagamento.operacao = operacao;
    if (integraContabil) {
        pagamento.refCruzada = Escrita::RefCruzada(m_banco, m_erro,
                                                   {.empresa = empresa,
                                                    .revenda = revenda,
                                                    .tipoTitulo = "AD",
                                                    .tipoMovimento = "PG",
                                                    .tipoCobranca = "P",
                                                    .pagarReceber = pagarReceber});
        if (!pagamento.refCruzada)
            return;
    }
    try {
        m_titulos.InserePagamento(pagamento);
    } catch (const DatabaseError& recusa) {
        m_erro.Falha(recusa);
        return;
    }
    if (m_erro.Erro())
        return;
    const QString status = Financeiro::StatusPorSaldo(valorTitulo, saldo - valor) == u"PT" ? "PT" : "PP";
    QString sql = "update FIN_TITULO set STATUS = ?, DTA_ULTIMA_ALTERACAO = ?";
    Parameters valores{status, m_nota.dataAtual};
    if (condicao != -1) {
        sql += ", CONDICAO_PAGAMENTO = ?";
        valores.Add(condicao);
    }
    for (const Value& valorFiltro : filtro.Positional())
        valores.Add(valorFiltro);
    try {
        m_banco.Execute(sql + doAdiantamento, valores);
    } catch (const DatabaseError& recusa) {
        m_erro.Falha(recusa);
        return;
    }
    if (integraContabil)
        Escrita::Lanca(m_banco, m_erro,
                       {.tipo = "P",
                        .empresa = empresa,
                        .revenda = chave.revenda,
                        .documento = operacao,
                        .operacao = nota["OPERACAO"].AsInteger(),
                        .usuario = nota["USUARIO"].AsInteger()});
}

TTituloGravado TAdiantamentos::GravaTituloAD(TParametrosRevenda& parametros, TContadoresCondicao& contadores,
                                             const QString& pagarReceber, bool integraContabil)
{
    const int empresa = m_nota.argumentos.empresa;
    const int revenda = m_nota.argumentos.revenda;
    const TLinha& nota = m_nota.nota;
    const TLinha& condicao = m_nota.condicao;
    const int cliente = Escrita::ClienteLeasingOuNota(m_banco, parametros, nota, condicao, empresa, revenda);
    const double valor = condicao["VAL_OPERACAO_CONDICAO"].AsFloat();
    const QDate entrada = nota["DTA_ENTRADA_SAIDA"].AsDate();

    QDate vencimento = entrada;
    if (valor < 0) {
        const QDate doPagamento =
            m_banco
                .Scalar("select min(PA.DTA_VENCIMENTO) from VEI_PROPOSTA PR"
                        " inner join VEI_PAGAMENTO PA on PA.EMPRESA = PR.EMPRESA and PA.REVENDA = PR.REVENDA"
                        " and PA.PROPOSTA = PR.PROPOSTA and PA.NEGOCIACAO = PR.NEGOCIACAO_FINAL"
                        " where PR.EMPRESA = ? and PR.REVENDA = ? and PR.CONTATO = ? and PA.VAL_PAGAMENTO = ?",
                        {empresa, revenda, nota["CONTATO"], RoundDecimal(valor, 2)})
                .AsDate();
        if (doPagamento.isValid() && doPagamento > entrada)
            vencimento = doPagamento;
    }
    const qint64 numero = Escrita::ProximoTitulo(m_banco, empresa, revenda, cliente, "AD");

    TTitulo titulo = Escrita::TituloDaNota(
        nota, m_nota.dataAtual,
        {.empresa = empresa, .revenda = revenda, .titulo = numero, .duplicata = "00", .cliente = cliente, .tipo = "AD"},
        pagarReceber);
    titulo.tipoCobranca = valor < 0 ? "P" : "C";
    titulo.origem = Inteiro(nota["ORIGEM"]);
    if (!titulo.origem)
        titulo.origem = VerificaOrigem(m_banco, empresa, revenda, condicao.Texto("ORIGEM"));
    titulo.dtaVencimento = vencimento;
    titulo.historico = Escrita::HistoricoNotas(m_banco, m_nota.notas, empresa, revenda, m_nota.argumentos.fatOperacao,
                                               contadores.veiculo);
    titulo.valTitulo = std::abs(valor);
    titulo.outrasColunas = {{"FATOPERACAO", m_nota.argumentos.fatOperacao},
                            {"REVENDA_COMPROMISSO", nota["REVENDA_COMPROMISSO"]},
                            {"PREVISAO", "N"},
                            {"CONDICAO_PAGAMENTO", condicao["CONDICAO"]}};
    if (integraContabil) {
        titulo.refCruzada = Escrita::RefCruzada(m_banco, m_erro,
                                                {.empresa = empresa,
                                                 .revenda = revenda,
                                                 .origem = titulo.origem.value_or(-1),
                                                 .tipoTitulo = "AD",
                                                 .tipoMovimento = "LC",
                                                 .tipoCobranca = "C",
                                                 .pagarReceber = pagarReceber});
        if (!titulo.refCruzada)
            return {};
    }
    // A refused title is still posted and still answered: the failed run is undone as a whole.
    Escrita::Insere(m_titulos, m_erro, titulo);
    if (integraContabil)
        Escrita::LancaTitulo(m_banco, m_erro, titulo);
    return {.titulo = numero, .duplicata = "00"};
}
