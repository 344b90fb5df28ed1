#include "finance/proposta.h"

#include "finance/escrita.h"
#include "finance/execucao.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

namespace {

/// The sizes of `FIN_TITULO.HISTORICO` and `CTB_LANCAMENTO.HIS_COMPLEMENTAR`.
constexpr qsizetype TamanhoHistorico = 2000;
constexpr qsizetype TamanhoComplemento = 250;

const char* const PagamentosFinais = " from VEI_PROPOSTA PR"
                                     " inner join VEI_PAGAMENTO PA on PA.EMPRESA = PR.EMPRESA"
                                     " and PA.REVENDA = PR.REVENDA and PA.PROPOSTA = PR.PROPOSTA"
                                     " and PA.NEGOCIACAO = PR.NEGOCIACAO_FINAL";

QString ColunasLancados(const QString& apelido)
{
    return QString("select %1.TIPO, %1.VAL_TITULO, %1.PAGAR_RECEBER, %1.STATUS, %1.TITULO, %1.DUPLICATA, %1.CLIENTE,"
                   " FC.NOME, %1.GRUPO, %1.TRANSACAO, %1.EMPRESA, %1.REVENDA, %1.OPERACAO, %1.TIPO_COBRANCA,"
                   " %1.CAIXA, %1.BANCO, %1.DEPARTAMENTO, %1.USUARIO, %1.ORIGEM, %1.DTA_VENCIMENTO, %1.HISTORICO,"
                   " '0' as NRO_CHEQUE, %1.NUMERO_CHEQUE, %1.ORIGEM_FORMULA_CUSTEIO, %1.EXCLUI_TITULO_NA_DEVOLUCAO, "
                   "coalesce(CP.DEVOLUCAO_AUTOMATICA, 'S') as DEVOLUCAO_AUTOMATICA, %1.PROPOSTA"
                   " from FIN_TITULO %1 inner join FAT_CLIENTE FC on FC.CLIENTE = %1.CLIENTE"
                   " left join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = %1.EMPRESA and CP.CONDICAO = %1.CONDICAO")
        .arg(apelido);
}

} // namespace

void TTitulosProposta::AtualizaTitulosProposta(const TLinha& condicao, QChar tipo, int numeroNota, int operacao,
                                               int contato)
{
    Database& banco = m_banco;
    const int empresa = m_argumentos.empresa;
    const int revenda = m_argumentos.revenda;
    Cursor linhas = banco.Query(
        "select PA.TITULO, PA.DUPLICATA, PA.TIPO, PA.CLIENTE, FT.OPERACAO, FT.HISTORICO, FT.STATUS"
            + QString(PagamentosFinais)
            + " inner join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = PA.EMPRESA and CP.CONDICAO = PA.CONDICAO"
              " inner join FIN_TITULO FT on FT.EMPRESA = PA.EMPRESA and FT.REVENDA = PA.REVENDA"
              " and FT.TITULO = PA.TITULO and FT.DUPLICATA = PA.DUPLICATA and FT.CLIENTE = PA.CLIENTE"
              " and FT.TIPO = PA.TIPO"
              " where PR.EMPRESA = ? and PR.REVENDA = ? and PR.CONTATO = ? and PA.NUMERO_PAGAMENTO = ?"
              " and PA.CONDICAO = ? and PA.VAL_PAGAMENTO = ? and PA.DES_PAGAMENTO = ? and CP.TIPO_PAGTO = ?"
              " order by PA.NUMERO_PAGAMENTO",
        {empresa, revenda, contato, Escrita::Inteiro(condicao["NUMERO_PAGAMENTO"]).value_or(-1), condicao["CONDICAO"],
         RoundDecimal(condicao["VAL_OPERACAO_CONDICAO"].AsFloat(), 2), condicao.Texto("DES_PAGAMENTO"), QString(tipo)});
    const QString marca = " nf: " + QString::number(numeroNota);
    for (const TLinha& titulo : CarregaLinhas(linhas)) {
        if (tipo == 'B' && titulo.Texto("TIPO") == u"AD" && titulo.Texto("STATUS") == u"PT")
            m_erro.Falha("[Erro 2605] A proposta possui adiantamento de contas a receber com pagamentos.\r\n"
                         "É preciso estornar os pagamentos antes de emitir a nota fiscal.");
        // The mark is what restores the advance when the note is cancelled: a history that cannot hold it whole
        // stops the run instead of losing it.
        const QString historico = titulo.Texto("HISTORICO") + marca + " Nova Operacao: " + QString::number(operacao);
        if (historico.size() > TamanhoHistorico)
            m_erro.Falha(QString("O histórico do título %1/%2 passaria de %3 caracteres ao levá-lo à operação %4.")
                             .arg(titulo.Texto("TITULO"), titulo.Texto("DUPLICATA"))
                             .arg(TamanhoHistorico)
                             .arg(operacao));
        else
            try {
                banco.Execute("update FIN_TITULO set OPERACAO = ?, HISTORICO = ? where EMPRESA = ? and REVENDA = ?"
                              " and TITULO = ? and CLIENTE = ? and DUPLICATA = ? and TIPO = ?",
                              {operacao, historico, empresa, revenda, titulo["TITULO"], titulo["CLIENTE"],
                               titulo["DUPLICATA"], titulo["TIPO"]});
            } catch (const DatabaseError& erro) {
                m_erro.Falha(erro);
            }
        Cursor lancamentos = banco.Query("select EMPRESA, REVENDA, ANO_MES, LANCAMENTO, HIS_COMPLEMENTAR"
                                         " from CTB_LANCAMENTO where EMPRESA = ? and REVENDA_OPERACAO = ?"
                                         " and OPERACAO = ?",
                                         {empresa, revenda, titulo["OPERACAO"]});
        for (const TLinha& lancamento : CarregaLinhas(lancamentos)) {
            const QString complemento = lancamento.Texto("HIS_COMPLEMENTAR");
            if (complemento.contains(marca.trimmed()))
                continue;
            if (complemento.size() + marca.size() > TamanhoComplemento) {
                m_erro.Falha(QString("O histórico complementar do lançamento contábil %1 passaria de %2 caracteres"
                                     " ao marcá-lo com a nota fiscal %3.")
                                 .arg(lancamento.Texto("LANCAMENTO"))
                                 .arg(TamanhoComplemento)
                                 .arg(numeroNota));
                continue;
            }
            try {
                banco.Execute("update CTB_LANCAMENTO set OPERACAO = ?, HIS_COMPLEMENTAR = ? where EMPRESA = ?"
                              " and REVENDA = ? and ANO_MES = ? and LANCAMENTO = ?",
                              {operacao, complemento + marca, lancamento["EMPRESA"], lancamento["REVENDA"],
                               lancamento["ANO_MES"], lancamento["LANCAMENTO"]});
            } catch (const DatabaseError& erro) {
                m_erro.Falha(erro);
            }
        }
    }
}

bool TTitulosProposta::BuscaPagamentoProposta(const TLinha& condicao, int tipo, int contato,
                                              std::vector<TLinha>& formaPagamento)
{
    const bool cheque = tipo == 1;
    Cursor linhas = m_banco.Query(
        "select PA.TITULO, PA.DUPLICATA, PA.CLIENTE" + QString(PagamentosFinais)
            + " inner join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = PA.EMPRESA and CP.CONDICAO = PA.CONDICAO"
              " inner join FIN_TITULO FT on FT.EMPRESA = PA.EMPRESA and FT.REVENDA = PA.REVENDA"
              " and FT.TITULO = PA.TITULO and FT.DUPLICATA = PA.DUPLICATA and FT.CLIENTE = PA.CLIENTE"
              " and FT.TIPO = ?"
              " where PR.EMPRESA = ? and PR.REVENDA = ? and PR.CONTATO = ? and CP.TIPO_PAGTO = ?"
              " and PA.VAL_PAGAMENTO = ? and "
            + Escrita::SaldoAberto("FT") + " >= PA.VAL_PAGAMENTO order by PA.NUMERO_PAGAMENTO",
        {cheque ? "CH" : "CT", m_argumentos.empresa, m_argumentos.revenda, contato, cheque ? "H" : "R",
         RoundDecimal(condicao["VAL_OPERACAO_CONDICAO"].AsFloat(), 2)});
    formaPagamento = CarregaLinhas(linhas);
    return !formaPagamento.empty();
}

std::vector<TLinha> TTitulosProposta::BuscaTitulosLancadosProposta(int contato)
{
    Database& banco = m_banco;
    const int empresa = m_argumentos.empresa;
    const int revenda = m_argumentos.revenda;
    Cursor primeiro =
        banco.Query("select PA.TITULO, PA.DUPLICATA, PA.CLIENTE, PA.TIPO, PA.REVENDA_TITULO" + QString(PagamentosFinais)
                        + " where PR.EMPRESA = ? and PR.REVENDA = ? and PR.CONTATO = ?"
                          " order by PA.NUMERO_PAGAMENTO",
                    {empresa, revenda, contato});
    if (!primeiro.Next() || primeiro["TIPO"].AsString().trimmed() != u"AD")
        return {};
    const Value revendaTitulo = primeiro["REVENDA_TITULO"];
    const Parameters adiantamento{empresa, revendaTitulo, primeiro["TITULO"], primeiro["DUPLICATA"],
                                  primeiro["CLIENTE"]};
    const int operacao = banco
                             .Scalar("select OPERACAO from FIN_TITULO where EMPRESA = ? and REVENDA = ? and TITULO = ?"
                                     " and DUPLICATA = ? and CLIENTE = ? and TIPO = 'AD'",
                                     adiantamento)
                             .AsInteger();
    if (operacao <= 0)
        return {};
    Cursor lancados = banco.Query(ColunasLancados("FT")
                                      + " where FT.EMPRESA = ? and FT.REVENDA = ? and FT.OPERACAO = ?"
                                        " and FT.TITULO = ? and FT.DUPLICATA = ? and FT.TIPO = 'AD' order by FT.TIPO",
                                  {empresa, revendaTitulo, operacao, primeiro["TITULO"], primeiro["DUPLICATA"]});
    std::vector<TLinha> titulos;
    for (TLinha& titulo : CarregaLinhas(lancados)) {
        // A paid advance gives way to the receivable of its own proposal, which need not be the contact's.
        if (titulo.Texto("TIPO") == u"AD" && titulo.Texto("STATUS") == u"PT") {
            Cursor receber =
                banco.Query(ColunasLancados("FT")
                                + " where FT.EMPRESA = ? and FT.REVENDA = ? and FT.PROPOSTA = ? and FT.TITULO = ?"
                                  " and FT.DUPLICATA = ? and FT.CLIENTE = ? and FT.TIPO = 'CR'",
                            {titulo["EMPRESA"], titulo["REVENDA"], titulo["PROPOSTA"], titulo["TITULO"],
                             titulo["DUPLICATA"], titulo["CLIENTE"]});
            std::vector<TLinha> substituto = CarregaLinhas(receber);
            if (!substituto.empty()) {
                titulos.push_back(std::move(substituto.front()));
                continue;
            }
        }
        titulos.push_back(std::move(titulo));
    }
    return titulos;
}
