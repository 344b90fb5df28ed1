#include "services/functions/verificacoes_gerais.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/functions/parts/pecas_os.h"
#include "services/general/geral_server.h"
#include "suite/funcoes_gerais01.h"

#include <QTimer>

TVerificacoesGerais::TVerificacoesGerais(TdmGeralServer& geral) : m_geral(geral), m_conexao(geral.Conexao()) {}

void TVerificacoesGerais::VerificaCertificados()
{
    // From the event loop, not a worker of its own: the component uses the shared connection, which serves one
    // thread at a time.
    QTimer::singleShot(0, &m_guarda, [this] {
        try {
            ZGFuncoesGerais01& biblioteca = ZGFuncoesGerais01::Current();
            biblioteca.DLL_AtualizaTAplicacao(m_conexao);
            biblioteca.DLL_VerificaCertificados();
        } catch (const Error&) {
            // The check is advice; its failure stops nobody's work.
        }
    });
}

bool TVerificacoesGerais::DeveReabrirOS(int iPfFatOperacaoOri, TReaberturaOS& saida) const
{
    saida = {};
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const bool porSolicitacao = TPecasOS(m_geral).EncerrarOSPorSolicitacaoScania();
    Cursor capa = m_conexao.Consulta("select CONTATO, TIPO_OS, TIPO_NF_OS, SOLICITACOES_OS from FAT_MOVIMENTO_CAPA"
                                     " where EMPRESA = ? and REVENDA = ? and FATOPERACAO = ? and STATUS = 'F'",
                                     {aplicacao.Empresa, aplicacao.Revenda, iPfFatOperacaoOri});
    if (!capa.Next())
        return false;
    const int contato = capa[0].AsInteger();
    const QString tipoOS = capa[1].AsString().trimmed();
    if (tipoOS.isEmpty())
        return false;

    // The first letter that applies names the kind of work order.
    QString condicao;
    for (const auto& [letra, coluna] : {std::pair{u'E', "SERVICO_EXTERNO"}, std::pair{u'G', "SERVICO_GARANTIA"},
                                        std::pair{u'R', "SERVICO_REVISAO"}, std::pair{u'I', "SERVICO_INTERNO"}})
        if (condicao.isEmpty() && tipoOS.contains(letra))
            condicao = QString(" and %1 = 9").arg(coluna);
    if (condicao.isEmpty() && aplicacao.DadosRevenda.Marca == u"SCA" && tipoOS.contains(u'C'))
        condicao = " and SERVICO_PMS_SCANIA = 9";
    if (m_conexao
            .Escalar("select distinct CONTATO from OFI_ORDEM_SERVICO where EMPRESA = ? and REVENDA = ? and CONTATO = ?"
                         + condicao,
                     {aplicacao.Empresa, aplicacao.Revenda, contato})
            .IsNull())
        return false;

    // Whether the contact has a service note of the order type at all.
    const Parameters daOrdem{aplicacao.Empresa, aplicacao.Revenda, contato, tipoOS};
    const bool temNotaDeServico =
        m_conexao
            .Consulta(
                m_conexao.Sql().FirstRows(
                    "select 1 from FAT_MOVIMENTO_CAPA C where C.EMPRESA = ? and C.REVENDA = ? and C.CONTATO = ?"
                    " and C.TIPO_OS = ? and exists (select 1 from FAT_MOVIMENTO_SERVICO S"
                    " where S.EMPRESA = C.EMPRESA and S.REVENDA = C.REVENDA"
                    " and S.NUMERO_NOTA_FISCAL = C.NUMERO_NOTA_FISCAL and S.SERIE_NOTA_FISCAL = C.SERIE_NOTA_FISCAL"
                    " and S.TIPO_TRANSACAO = C.TIPO_TRANSACAO and S.CONTADOR = C.CONTADOR)",
                    1),
                daOrdem)
            .Next();
    const QString solicitacoes = porSolicitacao ? capa[3].AsString() : QString();
    if (!temNotaDeServico) {
        saida.sPfSolicitacoesOs = solicitacoes;
        return true;
    }
    // The service lines of the header processed last among those of the contact and order type decide: a latest
    // header without service lines is no cancelled service note.
    Cursor ultima = m_conexao.Consulta(
        m_conexao.Sql().FirstRows(
            "select C.STATUS from FAT_MOVIMENTO_SERVICO S join FAT_MOVIMENTO_CAPA C on C.EMPRESA = S.EMPRESA"
            " and C.REVENDA = S.REVENDA and C.NUMERO_NOTA_FISCAL = S.NUMERO_NOTA_FISCAL"
            " and C.SERIE_NOTA_FISCAL = S.SERIE_NOTA_FISCAL and C.TIPO_TRANSACAO = S.TIPO_TRANSACAO"
            " and C.CONTADOR = S.CONTADOR"
            " where C.EMPRESA = ? and C.REVENDA = ? and C.CONTATO = ? and C.TIPO_OS = ?"
            " and C.DTA_PROCESSAMENTO = (select max(U.DTA_PROCESSAMENTO) from FAT_MOVIMENTO_CAPA U"
            " where U.EMPRESA = C.EMPRESA and U.REVENDA = C.REVENDA and U.CONTATO = C.CONTATO and U.TIPO_OS = "
            "C.TIPO_OS)"
            " order by C.NUMERO_NOTA_FISCAL desc",
            1),
        daOrdem);
    if (!ultima.Next())
        return false;
    if (ultima[0].AsString().trimmed() != u"C")
        return false;
    saida = {.sPfTipoOS = tipoOS,
             .sPfTipoNFOS = capa[2].AsString().trimmed(),
             .iPfContatoOS = contato,
             .sPfSolicitacoesOs = solicitacoes};
    return true;
}

bool TVerificacoesGerais::UsaIntegracaoQuendra(int iPfEmpresa, int iPfRevenda) const
{
    try {
        return m_conexao
                   .Escalar("select USA_INTEGRACAO from QDR_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                            {iPfEmpresa, iPfRevenda})
                   .AsString()
                   .trimmed()
               == u"S";
    } catch (const Error&) {
        return false;
    }
}
