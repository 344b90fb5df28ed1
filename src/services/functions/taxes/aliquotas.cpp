#include "services/functions/taxes/aliquotas.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"
#include "services/functions/fiscal/validadores.h"
#include "suite/geral01.h"

#include <QRegularExpression>

#include <vector>

namespace Impostos {

QString TAliquotas::RetornaAliqICMSEstadual(const QString& uf, int origem) const
{
    Cursor estado = m_conexao.Consulta(
        "select PCT_ICMS_ESTADUAL, PCT_ICMS_ITEM_NACIONAL, PCT_ICMS_ITEM_IMPORTADA from GER_ESTADO where UF = ?", {uf});
    if (!estado.Next())
        return "0,00";
    const Value estadual = estado["PCT_ICMS_ESTADUAL"];
    Value taxa = estadual;
    if (origem != 0)
        taxa = estado["PCT_ICMS_ITEM_IMPORTADA"];
    else if (uf != m_conexao.Contexto().DadosRevenda.UFRevenda)
        taxa = estado["PCT_ICMS_ITEM_NACIONAL"];
    return FormatFloat(u"###,###,##0.00", (taxa.IsNull() ? estadual : taxa).AsFloat());
}

double TAliquotas::BuscaAliquotaICMS(int cfop, int empresa, int revenda) const
{
    const TAplicacao& app = m_conexao.Contexto();
    return BuscaAliquotaICMSCFOP(cfop, empresa == -1 ? app.Empresa : empresa, revenda == -1 ? app.Revenda : revenda)
        .AliquotaICMS;
}

TAliquotaICMSCFOP TAliquotas::BuscaAliquotaICMSCFOP(int cfop, int empresa, int revenda) const
{
    Cursor c = m_conexao.Consulta("select ALIQUOTA_ICMS, CALC_ICMS_DIFER_NT201305, ALIQ_DIFERIMENTO_ICMS"
                                  " from FAT_CODFISCAL_OPERACAO"
                                  " where EMPRESA = ? and REVENDA = ? and CODFISCAL_OPERACAO = ?",
                                  {empresa, revenda, cfop});
    TAliquotaICMSCFOP aliquotas;
    if (c.Next()) {
        aliquotas.AliquotaICMS = c["ALIQUOTA_ICMS"].AsFloat();
        if (c["CALC_ICMS_DIFER_NT201305"].AsString() == u"S")
            aliquotas.AliquotaDiferimento = c["ALIQ_DIFERIMENTO_ICMS"].AsFloat();
    }
    return aliquotas;
}

double TAliquotas::BuscaAliquotaFCPSTARecolher(int empresa, int revenda, int cfop, const QString& ufFornecedor) const
{
    return m_conexao
        .Escalar("select ALIQ_FCP_ST from FAT_CFOP_UF"
                 " where EMPRESA = ? and REVENDA = ? and CODFISCAL_OPERACAO = ? and UF = ?",
                 {empresa, revenda, cfop, ufFornecedor})
        .AsFloat();
}

void TAliquotas::RetornaPctPisPctCofins(const TItemOperacao& item, TPisCofinsNCM& pisCofins) const
{
    const auto& [empresa, revenda, uf, tipoTransacao, cliente, tributacao, tipoItem, ufForaMunicipio, ncm, presenca,
                 endereco] = item;
    const std::optional<TClienteFiscal> fiscal = BuscaClienteFiscal(m_conexao, cliente);
    if (!fiscal)
        return;
    QString destino = fiscal->UFDestino(uf);
    const int categoria = fiscal->Categoria;
    if (!ufForaMunicipio.isEmpty())
        destino = ufForaMunicipio;
    if (destino.isEmpty() || ncm.isEmpty() || tipoItem == u"S")
        return;

    Cursor regra = m_conexao.Consulta(
        "select CODFISCAL_OPERACAO, PCT_PIS, PCT_COFINS, PCT_BASE_PIS, PCT_BASE_COFINS from FAT_REF_NCM_COD_TRIB"
        " where EMPRESA = ? and REVENDA = ? and ? between NCM_INICIAL and NCM_FINAL and TIPO_TRANSACAO = ?"
        " and UF = ? and CATEGORIA = ? and COD_TRIBUTACAO_ORI = ?",
        {empresa, revenda, NCMNumerico(ncm), tipoTransacao, destino, categoria, tributacao});
    if (!regra.Next()) {
        pisCofins = {};
        return;
    }
    pisCofins = {.PctPIS = regra["PCT_PIS"].AsFloat(),
                 .PctCOFINS = regra["PCT_COFINS"].AsFloat(),
                 .PctBasePIS = regra["PCT_BASE_PIS"].AsFloat(),
                 .PctBaseCOFINS = regra["PCT_BASE_COFINS"].AsFloat()};
}

TCreditoPresumido TAliquotas::CalculaValorCredPresumido(double baseICMS, double aliqICMS, double valICMS,
                                                        int codFiscal) const
{
    if (baseICMS <= 0 || aliqICMS <= 0 || valICMS <= 0)
        return {};
    const double efetiva =
        m_conexao.Escalar("select ALIQ_ICMS_EF from FAT_ALIQ_EFETIVA where CODFISCAL_OPERACAO = ?", {codFiscal})
            .AsFloat();
    return Impostos::CalculaValorCredPresumido(baseICMS, aliqICMS, valICMS, efetiva);
}

double TAliquotas::CalculaDiferICMSReduzido(TDiferICMSReduzido item) const
{
    item.UFRevenda = m_conexao.Contexto().DadosRevenda.UFRevenda;
    return Impostos::CalculaDiferICMSReduzido(item);
}

TICMSFSEE TAliquotas::CalculaICMSFSEE(const QString& arredonda, const QString& bcReduz, double valor,
                                      double aliquotaICMS, int codTributacao) const
{
    Cursor c = m_conexao.Consulta("select BASE_ICM, OPERACAO_FISCAL, CODIGO_TRIBUTACAO, SUBSTITUICAO, BCRED_ISEN_OUT"
                                  " from GER_CODIGO_TRIBUTACAO where EMPRESA = ? and CODIGO_TRIBUTACAO = ?",
                                  {m_conexao.Contexto().Empresa, codTributacao});
    if (!c.Next())
        return {};
    const TCodigoTributacaoICMS codigo{.BaseICM = c["BASE_ICM"].AsFloat(),
                                       .OperacaoFiscal = c["OPERACAO_FISCAL"].AsString(),
                                       .Substituicao = c["SUBSTITUICAO"].AsString() == u"S",
                                       .BCRedIsenOut = c["BCRED_ISEN_OUT"].AsString()};
    return Impostos::CalculaICMSFSEE(codigo, arredonda != u"N", bcReduz == u"S", valor, aliquotaICMS);
}

TRetencaoPisCofins TAliquotas::RetornaPctRetencaoPisCofins(const QString& classificacao) const
{
    // The class is text, stored with or without its leading zeros, and is found by the number its digits make: every
    // spelling of that number within the column's ten characters is asked for, the shortest filling the list's rest.
    constexpr int TamanhoClassificacao = 10;
    static const QRegularExpression Digitos("^[0-9]+$");
    if (!Digitos.match(classificacao).hasMatch())
        return {};
    const QString numero = TValidadores::RetiraZeros(classificacao);
    std::vector<Value> grafias;
    for (QString digitos = numero; digitos.size() <= TamanhoClassificacao; digitos.prepend(u'0'))
        grafias.push_back(digitos);
    if (grafias.empty())
        return {};
    grafias.resize(TamanhoClassificacao, grafias.front());
    Cursor c = m_conexao.Consulta("select PCT_RETENCAO_PIS, PCT_RETENCAO_COFINS from PEC_CLASS_FISCAL"
                                  " where CLASSIFICACAO in (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                  Parameters(std::move(grafias)));
    if (!c.Next())
        return {};
    return {.PctPIS = c[0].AsFloat(), .PctCOFINS = c[1].AsFloat()};
}

double TAliquotas::RetornaPctAcrescimoCargaTributaria(int empresa, int revenda, int cliente, int codTributacao,
                                                      const QString& tipoTransacao, const QString& uf) const
{
    const std::optional<TClienteFiscal> fiscal = BuscaClienteFiscal(m_conexao, cliente);
    if (!fiscal)
        return 0;
    const QString destino = fiscal->UFDestino(uf);
    // The dealership is part of the table's key: without it one company's dealerships would share their rates.
    return m_conexao
        .Escalar("select max(PCT_ACRES_CARGATRIB) PCT_ACRES_CARGATRIB from FAT_REF_CODIGO_FISCAL"
                 " where EMPRESA = ? and REVENDA = ? and CATEGORIA = ? and CODIGO_TRIBUTACAO = ?"
                 " and TIPO_TRANSACAO = ? and UF = ?",
                 {empresa, revenda, fiscal->Categoria, codTributacao, tipoTransacao, destino})
        .AsFloat();
}

} // namespace Impostos
