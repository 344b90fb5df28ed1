#include "services/functions/taxes/desoneracao.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/functions/taxes/icms.h"
#include "services/functions/taxes/tributacao.h"
#include "utils/message_callback.h"
#include "utils/rounding.h"

namespace Impostos {
namespace {

constexpr auto SemOperacaoFiscal =
    "[Erro 2081] Não foram encontradas operações fiscais para esta situação. \r\n\r\nA referência deve ser "
    "cadastrada em [Faturamento - Cadastros - Referência Código Fiscal Operação] ou [Faturamento - Cadastros - Ref. "
    "NCM x Cód. Trib x CFOP].Não irá calcular o valor do ICMS!";

constexpr auto& Centavos = QELUtils::ArredondaCentavos;

} // namespace

/// What differs between a part, a vehicle and a free discount.
struct TDesoneracao::Linha
{
    const TLinhaDesonerada& dados;
    int codigoTributacao = 0;
    /// Shares of the value that form the PIS and COFINS bases; none for a free discount.
    std::optional<std::pair<double, double>> basesPisCofins;
    double pisMaisCofins = 0;
    /// "P" or "V"; empty when the CFOP is given.
    QString tipoItem;
    QString ncm;
    int cfopDado = -1;
    /// A vehicle's reduced base relieves its untaxed share.
    bool inverteBase = false;
};

double TDesoneracao::Calcula(const Linha& linha, const TMessageCallback& callback) const
{
    const TAplicacao& app = m_conexao.Contexto();
    const TLinhaDesonerada& d = linha.dados;
    const int empresa = d.Empresa == -1 ? app.Empresa : d.Empresa;
    const int revenda = d.Revenda == -1 ? app.Revenda : d.Revenda;
    const bool atual = empresa == app.Empresa && revenda == app.Revenda;

    Cursor rev = m_conexao.Consulta("select UF, PCT_PIS, PCT_COFINS, UTILIZA_SUFRAMA_NORDESTE,"
                                    " EXCL_PIS_COFINS_SUFRAMA_NORDT from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                                    {empresa, revenda});
    rev.Next();
    const QString ufRevenda = atual ? app.DadosRevenda.UFRevenda : rev["UF"].AsString();
    const bool suframaNordeste = rev["UTILIZA_SUFRAMA_NORDESTE"].AsString() == u"S";
    const bool excluiPisCofins = rev["EXCL_PIS_COFINS_SUFRAMA_NORDT"].AsString() == u"S";

    Cursor transacao = m_conexao.Consulta("select CALCULA_PIS_COFINS, ISENTO_CALCULA_PIS_COFINS_ZFM"
                                          " from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO = ?",
                                          {d.CodigoTransacao});
    transacao.Next();
    const int cliente = d.CodigoCliente == 0 ? app.Execucao.Codigo_do_Cliente : d.CodigoCliente;
    const bool zonaFranca =
        m_conexao.Escalar("select EH_ZONA_FRANCA_MANAUS from FAT_CLIENTE where CLIENTE = ?", {cliente}).AsString()
        == u"S";
    const QString formula = RetornaICMSDESONERADO_NOVAFORMULA(cliente);

    const int codigoOperacao =
        m_tributacao.CodigoDaOperacao(empresa, revenda, d.CodigoTransacao, linha.codigoTributacao, cliente, {}, 0);
    // The CFOP is looked up by the item's own code either way: without the new references the operation's code is it.
    const int codigoCFOP = linha.codigoTributacao;

    double pisCofins = linha.pisMaisCofins;
    if (linha.basesPisCofins) {
        pisCofins = 0;
        const auto [basePis, baseCofins] = *linha.basesPisCofins;
        const bool isento =
            d.ConsumidorFinal && zonaFranca && transacao["ISENTO_CALCULA_PIS_COFINS_ZFM"].AsString() == u"S";
        if (!isento && transacao["CALCULA_PIS_COFINS"].AsString() == u"S" && suframaNordeste && excluiPisCofins
            && basePis > 0 && baseCofins > 0) {
            const double pis = Centavos(Centavos(d.ValLiquido * basePis) / 100 * rev["PCT_PIS"].AsFloat() / 100);
            const double cofins =
                Centavos(Centavos(d.ValLiquido * baseCofins) / 100 * rev["PCT_COFINS"].AsFloat() / 100);
            pisCofins = pis + cofins;
        }
    }

    Cursor codigo = m_conexao.Consulta("select OPERACAO_FISCAL, BASE_ICM, PERC_RED_BASE_ICM, SUBSTITUICAO, CODIGO_CST"
                                       " from GER_CODIGO_TRIBUTACAO where EMPRESA = ? and CODIGO_TRIBUTACAO = ?",
                                       {empresa, codigoOperacao});
    codigo.Next();
    if ((codigo["OPERACAO_FISCAL"].AsString() != u"1" || codigo["SUBSTITUICAO"].AsString() == u"S") && !suframaNordeste)
        return 0;
    if (formula == u"N")
        return 0;

    int cfop = linha.cfopDado;
    if (!linha.tipoItem.isEmpty())
        cfop = m_tributacao.RetornaCFO({.Empresa = empresa,
                                        .Revenda = revenda,
                                        .UF = ufRevenda,
                                        .TipoTransacao = d.CodigoTransacao,
                                        .Cliente = cliente,
                                        .Tributacao = codigoCFOP,
                                        .TipoItem = linha.tipoItem,
                                        .NCM = linha.ncm,
                                        .IndicadorPresenca = d.IndicadorPresenca});
    if (cfop == -1) {
        callback.Envia(MessageKind::Warning, SemOperacaoFiscal);
        return 0;
    }

    const double fcp = ufRevenda == u"RJ" ? m_conexao
                                                .Escalar("select ALIQ_ICMS_COMB_POBRE from FAT_CFOP_UF"
                                                         " where EMPRESA = ? and REVENDA = ? and CODFISCAL_OPERACAO = ?"
                                                         " and UF = ?",
                                                         {app.Empresa, app.Revenda, cfop, ufRevenda})
                                                .AsFloat()
                                          : 0;

    Cursor operacao =
        m_conexao.Consulta("select ALIQUOTA_ICMS, ANTECIPACAO, ICMS_RETIDO_SUBST from FAT_CODFISCAL_OPERACAO"
                           " where EMPRESA = ? and REVENDA = ? and CODFISCAL_OPERACAO = ?",
                           {empresa, revenda, cfop});
    operacao.Next();
    const double aliquota = operacao["ALIQUOTA_ICMS"].AsFloat();
    const bool antecipa =
        operacao["ANTECIPACAO"].AsString() == u"S" || operacao["ICMS_RETIDO_SUBST"].AsString() == u"S";
    if (aliquota <= 0 || (antecipa && !suframaNordeste))
        return 0;

    double baseICM = codigo["BASE_ICM"].AsFloat();
    if (formula != u"D") {
        if (linha.inverteBase && baseICM > 0.000001 && baseICM < 100 - 0.000001)
            baseICM = 100 - baseICM;
        return ICMSDesoneradoPelaBase(d.ValLiquido, aliquota, baseICM) + (excluiPisCofins ? pisCofins : 0);
    }
    return ICMSDesoneradoPorCST(codigo["CODIGO_CST"].AsString(), d.ValLiquido, aliquota, fcp,
                                codigo["PERC_RED_BASE_ICM"].AsFloat(), baseICM);
}

double TDesoneracao::CalculaICMSItem(int codigoItem, const TLinhaDesonerada& linha,
                                     const TMessageCallback& callback) const
{
    const int empresa = linha.Empresa == -1 ? m_conexao.Contexto().Empresa : linha.Empresa;
    Cursor item = m_conexao.Consulta("select CODIGO_TRIBUTACAO_S, BASE_PIS, BASE_COFINS, POSICAO_FISCAL"
                                     " from PEC_ITEM_ESTOQUE where EMPRESA = ? and ITEM_ESTOQUE = ?",
                                     {empresa, codigoItem});
    item.Next();
    return Calcula({.dados = linha,
                    .codigoTributacao = item["CODIGO_TRIBUTACAO_S"].AsInteger(),
                    .basesPisCofins = std::pair(item["BASE_PIS"].AsFloat(), item["BASE_COFINS"].AsFloat()),
                    .tipoItem = "P",
                    .ncm = item["POSICAO_FISCAL"].AsString()},
                   callback);
}

double TDesoneracao::CalculaICMSDesoneradoVeiculo(const QString& veiculo, int codigoTributacaoVeiculo,
                                                  const TLinhaDesonerada& linha, const TMessageCallback& callback) const
{
    const int empresa = linha.Empresa == -1 ? m_conexao.Contexto().Empresa : linha.Empresa;
    Cursor v = m_conexao.Consulta("select TRIBUTA_VEICULO CODIGO_TRIBUTACAO_S, PCT_BASE_PIS, PCT_BASE_COFINS"
                                  " from VEI_VEICULO where EMPRESA = ? and VEICULO = ?",
                                  {empresa, veiculo});
    v.Next();
    return Calcula({.dados = linha,
                    .codigoTributacao =
                        codigoTributacaoVeiculo >= 1 ? codigoTributacaoVeiculo : v["CODIGO_TRIBUTACAO_S"].AsInteger(),
                    .basesPisCofins = std::pair(v["PCT_BASE_PIS"].AsFloat(), v["PCT_BASE_COFINS"].AsFloat()),
                    .tipoItem = "V",
                    .inverteBase = true},
                   callback);
}

double TDesoneracao::CalculaICMSDesoneradoDescLivre(int codigoTributacao, int codigoOperacao,
                                                    double valorPisMaisValorCofins, const TLinhaDesonerada& linha,
                                                    const TMessageCallback& callback) const
{
    return Calcula({.dados = linha,
                    .codigoTributacao = codigoTributacao,
                    .pisMaisCofins = valorPisMaisValorCofins,
                    .cfopDado = codigoOperacao},
                   callback);
}

QString TDesoneracao::RetornaICMSDESONERADO_NOVAFORMULA(int codigoCliente) const
{
    Cursor c = m_conexao.Consulta(
        "select case when ENDERECO_MALA = 1 then UF_ENTREGA else UF_COBRANCA end UF from FAT_CLIENTE where CLIENTE = ?",
        {codigoCliente});
    if (!c.Next())
        return {};
    QString uf = c["UF"].AsString();
    if (uf.isEmpty())
        uf = m_conexao.Contexto().DadosRevenda.UFRevenda;
    const Value formula = m_conexao.Escalar(
        "select coalesce(ICMSDESONERADO_NOVAFORMULA, 'S') ICMSDESONERADO_NOVAFORMULA from GER_ESTADO where UF = ?",
        {uf});
    return formula.IsNull() ? uf : formula.AsString();
}

QELUtils::ICMSRetido TDesoneracao::CalculaValorICMSRetido(QELUtils::ItemICMSRetido item) const
{
    item.UFRevenda = m_conexao.Contexto().DadosRevenda.UFRevenda;
    return QELUtils::CalculaICMSRetido(item);
}

QELUtils::ICMSRetido TDesoneracao::CalculaValorICMSRetidoOP(const QELUtils::ItemOperacaoPropria& item)
{
    return QELUtils::CalculaICMSRetidoOP(item);
}

} // namespace Impostos
