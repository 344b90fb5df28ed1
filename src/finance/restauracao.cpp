#include "finance/restauracao.h"

#include "finance/caixa.h"
#include "finance/estornos.h"
#include "finance/execucao.h"
#include "finance/linha.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

namespace {

const QString MarcaNota = " nf: ";

/// The text before the note's reference.
QString SemNota(const QString& texto)
{
    const qsizetype posicao = texto.indexOf(MarcaNota);
    return posicao < 0 ? texto : texto.left(posicao);
}

} // namespace

void TRestauracaoAdiantamentos::VerificaADCR(int fatOperacao, int operacao)
{
    Database& banco = m_banco;
    const TArgumentosIntegracao& argumentos = m_nota.argumentos;
    const int empresa = argumentos.empresa;
    const int revenda = argumentos.revenda;
    Cursor linhas = banco.Query("select distinct CONDICAO, OPERACAO, VAL_OPERACAO_CONDICAO from FAT_OPERACAO_CONDICAO"
                                " where EMPRESA = ? and REVENDA = ? and OPERACAO = ?",
                                {empresa, revenda, fatOperacao});
    for (const TLinha& condicao : CarregaLinhas(linhas)) {
        if (m_erro.Erro())
            return;
        const QString tipo = banco
                                 .Scalar("select TIPO_PAGTO from FAT_CONDICAO_PAGAMENTO where EMPRESA = ?"
                                         " and CONDICAO = ?",
                                         {m_nota.contexto.empresa, condicao["CONDICAO"]})
                                 .AsString()
                                 .trimmed();
        if (tipo != u"B")
            continue;
        const double valor = RoundDecimal(condicao["VAL_OPERACAO_CONDICAO"].AsFloat(), 2);
        Cursor achado =
            banco.Query("select P.EMPRESA, P.REVENDA, P.TITULO, P.DUPLICATA, P.CLIENTE, P.TIPO, P.NRO_PAGAMENTO,"
                        " T.HISTORICO from FIN_TITULO_PAGAMENTO P join FIN_TITULO T on T.EMPRESA = P.EMPRESA"
                        " and T.REVENDA = P.REVENDA and T.TITULO = P.TITULO and T.DUPLICATA = P.DUPLICATA"
                        " and T.CLIENTE = P.CLIENTE and T.TIPO = P.TIPO where P.EMPRESA = ? and P.REVENDA = ?"
                        " and P.OPERACAO = ? and P.TIPO = 'AD' and P.VAL_PAGAMENTO = ? order by P.NRO_PAGAMENTO",
                        {empresa, revenda, operacao, valor});
        // A condition whose advance payment is not there has nothing to give back.
        if (!achado.Next())
            continue;
        const Value titulo = achado["TITULO"];
        const Parameters chave{achado["EMPRESA"],   achado["REVENDA"], titulo,
                               achado["DUPLICATA"], achado["CLIENTE"], achado["NRO_PAGAMENTO"]};
        QString historico = achado["HISTORICO"].AsString();
        if (historico.contains(MarcaNota) && historico.contains(" Nova Operacao: "))
            historico = SemNota(historico);
        const char* const filtro = " where EMPRESA = ? and REVENDA = ? and TITULO = ? and DUPLICATA = ?"
                                   " and CLIENTE = ? and TIPO = 'AD'";
        const int nova =
            GravaOperacaoFinanceira(m_titulos, m_erro, empresa, revenda, m_nota.contexto.usuario, m_nota.dataAtual);
        try {
            banco.Execute(QString("delete from FIN_RECIBO") + filtro + " and NRO_PAGAMENTO = ?", chave);
            banco.Execute(QString("delete from FIN_TITULO_PAGAMENTO") + filtro + " and NRO_PAGAMENTO = ?", chave);
            // Another operation's payment may still hold part of the advance.
            const QString status = StatusAdiantamentoRestante(
                banco, {achado["EMPRESA"], achado["REVENDA"], titulo, achado["DUPLICATA"], achado["CLIENTE"], "AD"});
            banco.Execute(QString("update FIN_TITULO set STATUS = ?, OPERACAO = ?, HISTORICO = ?,"
                                  " DTA_ULTIMA_ALTERACAO = ?")
                              + filtro,
                          {status, nova, historico, m_nota.dataAtual, achado["EMPRESA"], achado["REVENDA"], titulo,
                           achado["DUPLICATA"], achado["CLIENTE"]});
            const Parameters lancamento{achado["EMPRESA"], achado["REVENDA"], titulo, operacao, valor};
            const char* const doLancamento = " where EMPRESA = ? and REVENDA_OPERACAO = ? and DOCUMENTO = ?"
                                             " and ORIGEM = 'T' and OPERACAO = ? and VAL_LANCAMENTO = ?";
            const QString complemento =
                SemNota(banco
                            .Scalar(banco.Sql().FirstRows(
                                        QString("select HIS_COMPLEMENTAR from CTB_LANCAMENTO") + doLancamento, 1),
                                    lancamento)
                            .AsString());
            Parameters valores{nova, complemento};
            for (const Value& v : lancamento.Positional())
                valores.Add(v);
            banco.Execute(QString("update CTB_LANCAMENTO set OPERACAO = ?, HIS_COMPLEMENTAR = ?") + doLancamento,
                          valores);
        } catch (const DatabaseError& erro) {
            m_erro.Falha(erro);
        }
    }
}
