#include "finance/estornos.h"

#include "finance/execucao.h"
#include "finance/titulos.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

namespace {

const double Tolerancia = 0.004;

Parameters Chave(const TLinha& titulo)
{
    return {titulo["EMPRESA"],   titulo["REVENDA"], titulo["TITULO"],
            titulo["DUPLICATA"], titulo["CLIENTE"], titulo["TIPO"]};
}

} // namespace

QString StatusAdiantamentoRestante(Database& banco, const Parameters& adiantamento)
{
    // Unrounded: the tolerance, not the cents, decides whether an advance is still partly paid.
    const double restante =
        banco.Scalar(QString("select sum(VAL_PAGAMENTO) from FIN_TITULO_PAGAMENTO") + ChaveTitulo, adiantamento)
            .AsFloat();
    return restante > Tolerancia ? "PP" : "EM";
}

void TEstornos::Executa(const QString& sql, const Parameters& parametros)
{
    try {
        m_banco.Execute(sql, parametros);
    } catch (const DatabaseError& erro) {
        m_erro.Falha(erro);
    }
}

double TEstornos::Soma(const TLinha& titulo, const QString& sql)
{
    return RoundDecimal(m_banco.Scalar(sql + ChaveTitulo, Chave(titulo)).AsFloat(), 2);
}

void TEstornos::AtualizaStatus(const TLinha& titulo, const QString& status)
{
    Parameters valores{status, m_nota.dataAtual};
    const Parameters chave = Chave(titulo);
    for (const Value& v : chave.Positional())
        valores.Add(v);
    Executa(QString("update FIN_TITULO set STATUS = ?, DTA_ULTIMA_ALTERACAO = ?") + ChaveTitulo, valores);
}

void TEstornos::EstornaDevolucoesOperacao(int operacao)
{
    const TArgumentosIntegracao& argumentos = m_nota.argumentos;
    Cursor linhas = m_banco.Query("select EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO from FIN_DEVOLUCAO"
                                  " where EMPRESA = ? and REVENDA = ? and OPERACAO = ?",
                                  {argumentos.empresa, argumentos.revenda, operacao});
    for (const TLinha& devolucao : CarregaLinhas(linhas)) {
        const Value pago = m_banco.Scalar(QString("select sum(VAL_PAGAMENTO) from FIN_TITULO_PAGAMENTO") + ChaveTitulo,
                                          Chave(devolucao));
        AtualizaStatus(devolucao, pago.IsNull() || pago.AsFloat() <= 0 ? "EM" : "PP");
    }
    Executa("delete from FIN_DEVOLUCAO where EMPRESA = ? and REVENDA = ? and OPERACAO = ?",
            {argumentos.empresa, argumentos.revenda, operacao});
}

void TEstornos::EstornaAdiantamentosCondicao(int operacao)
{
    Database& banco = m_banco;
    const TArgumentosIntegracao& argumentos = m_nota.argumentos;
    const QDate data = m_nota.Nota()["DTA_ENTRADA_SAIDA"].AsDate();
    for (const TLinha& condicao : m_condicoes) {
        const QChar pagto = condicao.Letra("TIPO_PAGTO");
        if (pagto != 'A' && pagto != 'B')
            continue;
        const double valor = RoundDecimal(condicao["VAL_OPERACAO_CONDICAO"].AsFloat(), 2);
        Cursor achado = banco.Query("select TITULO, DUPLICATA, CLIENTE, REVENDA from FIN_TITULO_PAGAMENTO"
                                    " where EMPRESA = ? and REVENDA_PAGAMENTO = ? and OPERACAO = ? and TIPO = 'AD'"
                                    " and VAL_PAGAMENTO = ? and DTA_PAGAMENTO = ?",
                                    {argumentos.empresa, argumentos.revenda, operacao, valor, data});
        if (!achado.Next())
            continue;
        TLinha adiantamento;
        adiantamento.Define("EMPRESA", argumentos.empresa);
        adiantamento.Define("REVENDA", achado["REVENDA"]);
        adiantamento.Define("TITULO", achado["TITULO"]);
        adiantamento.Define("DUPLICATA", achado["DUPLICATA"]);
        adiantamento.Define("CLIENTE", achado["CLIENTE"]);
        adiantamento.Define("TIPO", "AD");
        Parameters pagamentos = Chave(adiantamento);
        pagamentos.Add(operacao);
        pagamentos.Add(valor);
        pagamentos.Add(data);
        // Exactly the receipts of the payments deleted below.
        Executa(QString("delete from FIN_RECIBO") + ChaveTitulo
                    + " and NRO_PAGAMENTO in (select P.NRO_PAGAMENTO from FIN_TITULO_PAGAMENTO P"
                      " where P.EMPRESA = ? and P.REVENDA = ? and P.TITULO = ? and P.DUPLICATA = ? and P.CLIENTE = ?"
                      " and P.TIPO = ? and P.OPERACAO = ? and P.VAL_PAGAMENTO = ? and P.DTA_PAGAMENTO = ?)",
                [&] {
                    Parameters valores = Chave(adiantamento);
                    for (const Value& v : pagamentos.Positional())
                        valores.Add(v);
                    return valores;
                }());
        Executa(QString("delete from FIN_TITULO_PAGAMENTO") + ChaveTitulo
                    + " and OPERACAO = ? and VAL_PAGAMENTO = ? and DTA_PAGAMENTO = ?",
                pagamentos);
        AtualizaStatus(adiantamento, StatusAdiantamentoRestante(banco, Chave(adiantamento)));
    }
}

void TEstornos::EstornaDevolucoesTitulo(const TLinha& titulo, double total, double& acumulado)
{
    Cursor linhas = m_banco.Query(QString("select VAL_DEVOLUCAO, NRO_DEVOLUCAO from FIN_DEVOLUCAO") + ChaveTitulo
                                      + " order by NRO_DEVOLUCAO",
                                  Chave(titulo));
    const std::vector<TLinha> devolucoes = CarregaLinhas(linhas);
    if (devolucoes.empty())
        return;
    for (const TLinha& devolucao : devolucoes) {
        if (m_erro.Erro() || acumulado >= total)
            break;
        const double resta = total - acumulado;
        const double valor = devolucao["VAL_DEVOLUCAO"].AsFloat();
        Parameters chave = Chave(titulo);
        chave.Add(devolucao["NRO_DEVOLUCAO"]);
        if (valor > resta) {
            Parameters valores{RoundDecimal(resta, 2)};
            for (const Value& v : chave.Positional())
                valores.Add(v);
            Executa(QString("update FIN_DEVOLUCAO set VAL_DEVOLUCAO = VAL_DEVOLUCAO - ?") + ChaveTitulo
                        + " and NRO_DEVOLUCAO = ?",
                    valores);
        } else
            Executa(QString("delete from FIN_DEVOLUCAO") + ChaveTitulo + " and NRO_DEVOLUCAO = ?", chave);
        acumulado += valor;
    }
    const double pago = Soma(titulo, "select sum(VAL_PAGAMENTO) from FIN_TITULO_PAGAMENTO");
    const double devolvido = Soma(titulo, "select sum(VAL_DEVOLUCAO) from FIN_DEVOLUCAO");
    // An advance to pay counts twice against what is left to restore.
    if (titulo.Texto("TIPO") == u"AD" && titulo.Texto("PAGAR_RECEBER") == u"P")
        acumulado -= 2 * titulo["VAL_TITULO"].AsFloat();
    const double valorTitulo = titulo["VAL_TITULO"].AsFloat();
    QString status = "PP";
    if (valorTitulo <= pago + devolvido + Tolerancia)
        status = "PT";
    else if (pago <= Tolerancia)
        status = "EM";
    AtualizaStatus(titulo, status);
}

void TEstornos::EstornaPagamentosPorConta(const TLinha& titulo, double total, double& acumulado)
{
    Cursor linhas = m_banco.Query(QString("select VAL_PAGAMENTO, NRO_PAGAMENTO from FIN_TITULO_PAGAMENTO") + ChaveTitulo
                                      + " and TIPO_COBRANCA = 'P' order by NRO_PAGAMENTO",
                                  Chave(titulo));
    for (const TLinha& pagamento : CarregaLinhas(linhas)) {
        if (m_erro.Erro())
            break;
        const double resta = total - acumulado;
        const double valor = pagamento["VAL_PAGAMENTO"].AsFloat();
        if (valor <= resta) {
            Parameters chave = Chave(titulo);
            chave.Add(pagamento["NRO_PAGAMENTO"]);
            Executa(QString("delete from FIN_TITULO_PAGAMENTO") + ChaveTitulo
                        + " and NRO_PAGAMENTO = ? and TIPO_COBRANCA = 'P'",
                    chave);
        }
        acumulado += valor;
        const double pago = Soma(titulo, "select sum(VAL_PAGAMENTO) from FIN_TITULO_PAGAMENTO");
        AtualizaStatus(titulo, pago > Tolerancia ? "PP" : "EM");
    }
}
