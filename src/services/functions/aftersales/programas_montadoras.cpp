#include "services/functions/aftersales/programas_montadoras.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "utils/text.h"

int TProgramasMontadoras::Frequencia(const char* tabela, const char* coluna) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    return m_conexao.Banco()
        .Scalar(QString("select %1 from %2 where EMPRESA = ? and REVENDA = ?").arg(coluna, tabela),
                {aplicacao.Empresa, aplicacao.Revenda})
        .AsInteger();
}

int TProgramasMontadoras::BuscaFrequenciaFordFacil(int, int) const
{
    return Frequencia("FOR_PARAMETRO", "FREQUENCIA_LEADS");
}

int TProgramasMontadoras::BuscaFrequenciaFordSEIS(int, int) const
{
    return Frequencia("FOR_PARAMETRO", "FREQUENCIA_SEIS");
}

int TProgramasMontadoras::BuscaFrequenciaAgendaFord(int, int) const
{
    const bool trol = m_conexao.Contexto().DadosRevenda.Marca == "TROL";
    return Frequencia(trol ? "TRO_PARAMETRO" : "FOR_PARAMETRO", "FREQUENCIA_AGENDA");
}

int TProgramasMontadoras::BuscaFrequenciaAgendaRemessa(int, int) const
{
    return Frequencia("FIN_PARAMETRO", "FREQUENCIA_AGENDA");
}

int TProgramasMontadoras::BuscaFrequenciaKirdane(int iPfTipo, int, int) const
{
    return Frequencia("CUM_PARAMETRO", iPfTipo != 0 ? "FREQUENCIA_ENV" : "FREQUENCIA_IMP");
}

QString TProgramasMontadoras::TipoRemessa(bool temProposta, const QString& situacaoProposta, bool temInteresse,
                                          const QString& descricao, const QString& origem)
{
    if (temProposta) {
        if (situacaoProposta == "2" || situacaoProposta == "5")
            return "AP";
        if (situacaoProposta == "7" || situacaoProposta == "9")
            return "NF";
        if (situacaoProposta == "8")
            return "CA";
        return {};
    }
    if (temInteresse)
        return "FL";
    if (descricao == "RECEBIMENTO VEICULO")
        return "RB";
    return origem != "E" ? "FL" : QString();
}

void TProgramasMontadoras::PesquisaContatosFordFacil() const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    Database& banco = m_conexao.Banco();
    const QDate desde = aplicacao.DataProcessamento.addDays(-1);
    Cursor contato = banco.Query(
        "select CC.CONTATO, CC.CONTATO_FORD, CI.INTERESSE, VP.PROPOSTA, VP.VEICULO, VP.PEDIDO_FORD, CP.PROVIDENCIA,"
        " VP.SITUACAO, CC.DES_CONTATO, CC.ORIGEM from CAC_CONTATO CC"
        " left join CAC_INTERESSE CI on CI.EMPRESA = CC.EMPRESA and CI.REVENDA = CC.REVENDA"
        " and CI.CONTATO = CC.CONTATO"
        " left join VEI_PROPOSTA VP on VP.EMPRESA = CC.EMPRESA and VP.REVENDA = CC.REVENDA"
        " and VP.CONTATO = CC.CONTATO"
        " left join CAC_PROVIDENCIA CP on CP.EMPRESA = CC.EMPRESA and CP.REVENDA = CC.REVENDA"
        " and CP.CONTATO = CC.CONTATO"
        " where CC.EMPRESA = ? and CC.REVENDA = ? and (CC.DTA_CONTATO >= ? or CP.DTA_PROVIDENCIA >= ?)"
        " and exists (select DP.DEPARTAMENTO from GER_DEPARTAMENTO DP where DP.EMPRESA = CC.EMPRESA"
        " and DP.REVENDA = CC.REVENDA and DP.DEPARTAMENTO = CC.DEPARTAMENTO and DP.IDENTIFICACAO = 'V')"
        " order by CC.CONTATO, CP.PROVIDENCIA, CI.INTERESSE, VP.PROPOSTA",
        {aplicacao.Empresa, aplicacao.Revenda, desde, desde});
    while (contato.Next()) {
        const QString tipo = TipoRemessa(!contato["PROPOSTA"].IsNull(), contato["SITUACAO"].AsString().trimmed(),
                                         !contato["INTERESSE"].IsNull(), contato["DES_CONTATO"].AsString().trimmed(),
                                         contato["ORIGEM"].AsString().trimmed());
        if (tipo.isEmpty())
            continue;
        if ((tipo == "NF" || tipo == "CA") && contato["PEDIDO_FORD"].AsString().trimmed().isEmpty())
            continue;
        const int providencia = contato["PROVIDENCIA"].AsInteger();
        const Parameters chave{aplicacao.Empresa, aplicacao.Revenda, contato["CONTATO"], providencia};
        if (banco
                .Query("select CONTATO from FOR_FORD_FACIL where EMPRESA = ? and REVENDA = ? and CONTATO = ?"
                       " and PROVIDENCIA = ?",
                       chave)
                .Next())
            continue;
        banco.Execute("insert into FOR_FORD_FACIL (EMPRESA, REVENDA, CONTATO, PROVIDENCIA, INTERESSE, PROPOSTA,"
                      " VEICULO, TIPO_REMESSA, SITUACAO) values (?, ?, ?, ?, ?, ?, ?, ?, 0)",
                      {aplicacao.Empresa, aplicacao.Revenda, contato["CONTATO"], providencia, contato["INTERESSE"],
                       contato["PROPOSTA"], contato["VEICULO"], tipo});
    }
}

bool TProgramasMontadoras::UtilizaSalesForceFord() const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    if (aplicacao.DadosRevenda.Marca != "FORD")
        return false;
    return m_conexao.ExecutaSQLString("select UTILIZA_SALES_FORCE from FOR_PARAMETRO where EMPRESA = ?"
                                      " and REVENDA = ?",
                                      {aplicacao.Empresa, aplicacao.Revenda})
           == "S";
}

bool TProgramasMontadoras::UtilizaAgendaOnlineFCA() const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const QString& marca = aplicacao.DadosRevenda.Marca;
    if (!QELUtils::EhMarcaLeapFiat(marca, true) && marca != "CHRY" && marca != "JEEP")
        return false;
    return m_conexao.ExecutaSQLString("select UTILIZA_AGENDAMENTO_ONLINE_FCA from FCA_PARAMETRO where EMPRESA = ?"
                                      " and REVENDA = ?",
                                      {aplicacao.Empresa, aplicacao.Revenda})
           == "S";
}
