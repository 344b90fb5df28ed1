#include "services/functions/taxes/tributacao.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"

namespace Impostos {

ZGGeral01& TTributacao::Biblioteca() const
{
    ZGGeral01& biblioteca = ZGGeral01::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_conexao);
    return biblioteca;
}

int TTributacao::RetornaCFO(const TItemOperacao& consulta) const
{
    return Biblioteca().DLL_RetornaCFO(consulta);
}

int TTributacao::RetornaCodTributacao(int empresa, int revenda, const QString& tipoTransacao, int codTributacao,
                                      int codCliente, const QString& ncm, int indicadorPresenca) const
{
    QString descartado;
    return RetornaCodTributacaoBenef(empresa, revenda, tipoTransacao, codTributacao, descartado, codCliente, ncm,
                                     indicadorPresenca);
}

int TTributacao::RetornaCodTributacaoBenef(int empresa, int revenda, const QString& tipoTransacao, int codTributacao,
                                           QString& codigoBeneficioFiscal, int codCliente, const QString& ncm,
                                           int indicadorPresenca) const
{
    return Biblioteca().DLL_RetornaCodTributacao(empresa, revenda, tipoTransacao, codTributacao, codigoBeneficioFiscal,
                                                 codCliente, ncm, indicadorPresenca);
}

int TTributacao::PegaCodTributacaoPeca(const QString& itemEstoque, const QString& entradaSaida, double& basePis,
                                       double& baseCofins) const
{
    bool ok = false;
    const int item = itemEstoque.trimmed().toInt(&ok);
    return ok ? Biblioteca().DLL_PegaCodTributacaoPeca(item, entradaSaida, basePis, baseCofins) : -1;
}

TValoresImpostoNFAjuste TTributacao::CalculaImpostoNFAjuste(const TImpostoNFAjuste& imposto) const
{
    return Biblioteca().DLL_CalculaImpostoNFAjuste(imposto);
}

QString TTributacao::RetornaCodigoCST(int empresa, int codTributacao) const
{
    return m_conexao
        .Escalar("select CODIGO_CST from GER_CODIGO_TRIBUTACAO where EMPRESA = ? and CODIGO_TRIBUTACAO = ?",
                 {empresa, codTributacao})
        .AsString();
}

QString TTributacao::RetornaSubstituicao(int empresa, int codTributacao) const
{
    return m_conexao
        .Escalar("select SUBSTITUICAO from GER_CODIGO_TRIBUTACAO where EMPRESA = ? and CODIGO_TRIBUTACAO = ?",
                 {empresa, codTributacao})
        .AsString();
}

bool TTributacao::ItemTributaIPI(int empresa, int codigoInterno) const
{
    return m_conexao
               .Escalar("select IPI_VENDA from PEC_ITEM_ESTOQUE where EMPRESA = ? and ITEM_ESTOQUE = ?",
                        {empresa, codigoInterno})
               .AsString()
           == u"S";
}

bool TTributacao::ExisteIndicadorPresenca(int empresa, int revenda, int contato) const
{
    // The contact's first row decides, its rows taken by origin.
    Cursor c = m_conexao.Consulta("select INDICADOR_PRESENCA from FAT_DADO_ADICIONAL"
                                  " where EMPRESA = ? and REVENDA = ? and CONTATO = ? order by ORIGEM",
                                  {empresa, revenda, contato});
    return c.Next() && !c[0].IsNull();
}

void TTributacao::RetornaIndPresEConsFinal(int empresa, int revenda, int contato, TIndPresConsFinal& d,
                                           const QString& ufRevenda) const
{
    if (contato <= 0)
        return;
    const TAplicacao& app = m_conexao.Contexto();
    d.UsarPctAcrescPartilha = m_conexao
                                  .Escalar("select USAR_PER_ACRESCIMO_PARTILHA from GER_REVENDA"
                                           " where EMPRESA = ? and REVENDA = ?",
                                           {app.Empresa, app.Revenda})
                                  .AsString()
                              == u"S";
    const bool usar = d.UsarPctAcrescPartilha;

    const QString identificacao = m_conexao
                                      .Escalar("select D.IDENTIFICACAO from GER_DEPARTAMENTO D"
                                               " join CAC_CONTATO C on C.EMPRESA = D.EMPRESA"
                                               "  and C.REVENDA = D.REVENDA and C.DEPARTAMENTO = D.DEPARTAMENTO"
                                               " where C.EMPRESA = ? and C.REVENDA = ? and C.CONTATO = ?",
                                               {app.Empresa, app.Revenda, contato})
                                      .AsString();
    // The table comes from this fixed choice, never from the data.
    const QString parametros = identificacao == u"V"   ? "VEI_PARAMETRO"
                               : identificacao == u"O" ? "OFI_PARAMETRO"
                                                       : "PEC_PARAMETRO";
    const QString padrao =
        m_conexao
            .Escalar("select CFC.INDICADOR_PRESENCA from CAC_FORMA_CONTATO CFC, " + parametros
                         + " PAR where PAR.EMPRESA = ? and PAR.REVENDA = ?"
                           " and CFC.EMPRESA = PAR.EMPRESA and CFC.FORMA_CONTATO = PAR.FORMA_CONTATO",
                     {app.Empresa, app.Revenda})
            .AsString();

    const auto indicador = [&](const Value& tabela, const QString& ufEntrega) {
        if (!tabela.IsNull())
            d.IndPres = tabela.AsInteger();
        else if (!padrao.isEmpty() && !usar)
            d.IndPres = padrao.toInt();
        else
            d.IndPres = ufEntrega != ufRevenda && usar ? 3 : 1;
    };

    Cursor adicional = m_conexao.Consulta(
        "select FDA.INDICADOR_PRESENCA, FDA.CONSUMIDOR_FINAL, CLI.EH_ZONA_FRANCA_MANAUS, CLI.UF_ENTREGA, CLI.FISJUR,"
        " CAT.CONSUMIDOR_FINAL CONSUMIDOR_FINAL_CAT"
        " from FAT_DADO_ADICIONAL FDA"
        " left join CAC_CONTATO CC on CC.EMPRESA = FDA.EMPRESA and CC.REVENDA = FDA.REVENDA"
        "  and CC.CONTATO = FDA.CONTATO"
        " left join FAT_CLIENTE CLI on CLI.CLIENTE = CC.CLIENTE"
        " join FAT_CATEGORIA_CLIENTE CAT on CAT.CATEGORIA = CLI.CATEGORIA"
        " where FDA.EMPRESA = ? and FDA.REVENDA = ? and FDA.CONTATO = ?",
        {empresa, revenda, contato});
    if (adicional.Next()) {
        d.EhZonaFrancaManaus = adicional["EH_ZONA_FRANCA_MANAUS"].AsString() == u"S";
        const QString declarado = adicional["CONSUMIDOR_FINAL"].AsString();
        const QString categoria = adicional["CONSUMIDOR_FINAL_CAT"].AsString();
        if (!declarado.isEmpty())
            d.ConsFinal = declarado;
        else if (!categoria.isEmpty())
            d.ConsFinal = categoria;
        if (d.ConsFinal == u"N" && adicional["FISJUR"].AsString() == u"F" && categoria == u"S")
            d.ConsFinal = "S";
        indicador(adicional["INDICADOR_PRESENCA"], adicional["UF_ENTREGA"].AsString());
        return;
    }

    Cursor proprio = m_conexao.Consulta(
        "select CFC.INDICADOR_PRESENCA, CAT.CONSUMIDOR_FINAL, CLI.EH_ZONA_FRANCA_MANAUS, CLI.UF_ENTREGA"
        " from CAC_CONTATO CC"
        " join CAC_FORMA_CONTATO CFC on CFC.EMPRESA = CC.EMPRESA and CFC.FORMA_CONTATO = CC.FORMA_CONTATO"
        " join FAT_CLIENTE CLI on CLI.CLIENTE = CC.CLIENTE"
        " join FAT_CATEGORIA_CLIENTE CAT on CAT.CATEGORIA = CLI.CATEGORIA"
        " where CC.EMPRESA = ? and CC.REVENDA = ? and CC.CONTATO = ?",
        {empresa, revenda, contato});
    if (proprio.Next()) {
        d.EhZonaFrancaManaus = proprio["EH_ZONA_FRANCA_MANAUS"].AsString() == u"S";
        const QString categoria = proprio["CONSUMIDOR_FINAL"].AsString();
        if (!categoria.isEmpty())
            d.ConsFinal = categoria;
        indicador(proprio["INDICADOR_PRESENCA"], proprio["UF_ENTREGA"].AsString());
    } else if (!padrao.isEmpty() && !usar) {
        d.IndPres = padrao.toInt();
    }
}

QString TTributacao::RetornaCodBenefFiscalRBC(const TConsultaBeneficio& consulta) const
{
    if (RetornaCodigoCST(consulta.Empresa, consulta.CodTributacao) != u"51")
        return {};
    const QString parametro =
        m_conexao.Contexto().Fiscal.NfeAmbiente == 1 ? "NT2019.001_PROD_CBENEFRBC" : "NT2019.001_HOM_CBENEFRBC";
    Cursor valor = m_conexao.Consulta("select VALOR from GER_PARAM_CORINGA where PARAMETRO = ?", {parametro});
    if (!valor.Next())
        return {};
    const QDateTime desde = valor[0].AsDateTime();
    if (desde.isValid() && Clock::Now() <= desde)
        return {};
    return Beneficio(consulta, "COD_BENEF_FISCAL_RBC");
}

QString TTributacao::RetornaCodBenefCredPresumido(const TConsultaBeneficio& consulta) const
{
    return Beneficio(consulta, "COD_BENEF_CREDPRESUMIDO");
}

QString TTributacao::Beneficio(const TConsultaBeneficio& c, const QString& coluna) const
{
    // Without the customer the category is 0 and the state empty, and only the NCM's range can give a code.
    const std::optional<TClienteFiscal> cliente = BuscaClienteFiscal(m_conexao, c.Cliente);
    const int categoria = cliente ? cliente->Categoria : 0;
    QString uf;
    if (cliente) {
        uf = c.UF;
        if (c.IndicadorPresenca != 0 && c.IndicadorPresenca != 1 && !cliente->UFEntrega.isEmpty())
            uf = cliente->UFEntrega;
        // The column is one of the two benefit columns named by this class.
        const Value referencia =
            m_conexao.Escalar("select " + coluna
                                  + " from FAT_REF_CODIGO_FISCAL where EMPRESA = ? and REVENDA = ? and CATEGORIA = ?"
                                    " and CODIGO_TRIBUTACAO = ? and TIPO_TRANSACAO = ? and UF = ?",
                              {c.Empresa, c.Revenda, categoria, c.CodTributacao, c.TipoTransacao, uf});
        if (!referencia.IsNull())
            return referencia.AsString();
    }
    if (c.NCM.isEmpty())
        return {};
    // An NCM that is not all digits finds no row.
    return m_conexao
        .Escalar("select " + coluna
                     + " from FAT_REF_NCM_COD_TRIB where EMPRESA = ? and REVENDA = ?"
                       " and ? between NCM_INICIAL and NCM_FINAL and TIPO_TRANSACAO = ? and UF = ?"
                       " and CATEGORIA = ? and COD_TRIBUTACAO_DEST = ?",
                 {c.Empresa, c.Revenda, NCMNumerico(c.NCM), c.TipoTransacao, uf, categoria, c.CodTributacao})
        .AsString();
}

} // namespace Impostos
