#include "services/general/consultas_avulsas.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "utils/sql_filters.h"

QString TConsultasAvulsas::ObterDirFotoVei(int empresa)
{
    return m_conexao.Escalar("select DIR_FOTO_VEI from GER_EMPRESA where EMPRESA = ?", {empresa}).AsString();
}

bool TConsultasAvulsas::UtilizaServicoAutomatico(int empresa, int revenda, bool veiculoNovo)
{
    if (m_conexao.Contexto().DadosRevenda.Marca != "RENA" || !veiculoNovo)
        return false;
    return m_conexao
               .Escalar("select SN_UTILIZA_SERVICO_CONECTADO from VEI_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                        {empresa, revenda})
               .AsString()
           == "S";
}

bool TConsultasAvulsas::ValidaClienteBloqueadoParaDesconto(int cliente)
{
    return cliente > 0
           && m_conexao.Escalar("select BLOQUEADO_PARA_DESCONTO from FAT_CLIENTE where CLIENTE = ?", {cliente})
                      .AsString()
                  == "S";
}

bool TConsultasAvulsas::ValidaClienteBloqueadoParaDescontoAviso(int cliente)
{
    const bool bloqueado = ValidaClienteBloqueadoParaDesconto(cliente);
    // Through the application's dialog, which keeps the text for the web host.
    if (bloqueado)
        m_conexao.Contexto().MensagemDlg("Cliente Bloqueado Para Desconto!\rFaturamento > Manutenção de Clientes > "
                                         "Cadastro de Clientes, aba Crédito",
                                         MessageKind::Warning);
    return bloqueado;
}

bool TConsultasAvulsas::UsaListag()
{
    return m_conexao.Sql().Kind() == DatabaseKind::Oracle
           && !m_conexao
                   .ExecutaSQLString(
                       "select listagg(NOME_FANTASIA, ',') within group (order by NOME_FANTASIA) from GER_REVENDA")
                   .isEmpty();
}

QString TConsultasAvulsas::RetornaCNPJAPlicacao() const
{
    return m_conexao.Contexto().DadosRevenda.CNPJ;
}

QString TConsultasAvulsas::SQLEmpresaRevenda(const QString& listaEmpresas, const QString& campoEmpresa,
                                             const QString& campoRevenda, int opcao)
{
    return QELUtils::SQLEmpresaRevenda(listaEmpresas, campoEmpresa, campoRevenda, opcao);
}
