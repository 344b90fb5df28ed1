#include "services/functions/parts/precos_pecas.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/error.h"
#include "services/functions/parts/revenda_precos.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/campos_dataset.h"
#include "services/general/direitos.h"
#include "services/general/geral_server.h"
#include "utils/lists.h"
#include "utils/message_callback.h"
#include "utils/rounding.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr auto& Centavos = QELUtils::ArredondaCentavosSimetrico;

constexpr int FuncaoPrecoMarkup = 566;

} // namespace

double CustoFidelidade(const TDadosFidelidade& peca, double percLote)
{
    if (peca.Marca != u"FORD")
        return 0;
    double custo = peca.PrecoAVista;
    if (peca.BasePis == 0 && peca.BaseCofins == 0)
        custo *= 1 - peca.PctDescMonofasicas / 100;
    else
        custo *= 1 - peca.PctDesconto / 100;
    custo *= peca.OpcCalcRepos == u"B" ? peca.FatAjusteBA : peca.FatAjusteSP;
    custo *= 1 - peca.PercFidelidade / 100;
    custo *= 1 - percLote / 100;
    return custo / (1 + peca.AliquotaIPI / 100);
}

TPrecosPecas::TPrecosPecas(TdmGeralServer& geral) : m_geral(geral), m_conexao(geral.Conexao()) {}

double TPrecosPecas::CalculaCustoReposicao(int empresa, int revenda, int codigoInterno) const
{
    // Our rule: what the dealership last paid for one, else what one costs it on average.
    Cursor c = m_conexao.Consulta("select CUS_ULT_COMPRA, VAL_ESTOQUE, QTD_CONTABIL from PEC_ITEM_REVENDA"
                                  " where EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ?",
                                  {empresa, revenda, codigoInterno});
    if (!c.Next())
        return 0;
    if (const double ultimaCompra = c["CUS_ULT_COMPRA"].AsFloat(); ultimaCompra > 0)
        return ultimaCompra;
    const double quantidade = c["QTD_CONTABIL"].AsFloat();
    return quantidade > 0 ? c["VAL_ESTOQUE"].AsFloat() / quantidade : 0;
}

namespace {

std::optional<TDadosFidelidade> LeFidelidade(TdmConexao& conexao, int empresa, int revenda, int item)
{
    Cursor c = ConsultaComPrecos(
        conexao,
        "select PIE.MARCA, PIE.PRECO_A_VISTA, PIE.ALIQUOTA_IPI, PIE.BASE_PIS, PIE.BASE_COFINS, PGD.GRUPO_DESCONTO,"
        " PGD.PCT_DESCONTO, PGD.PCT_DESC_MONOFASICAS"
        " from PEC_ITEM_ESTOQUE PIE"
        " left join PEC_GRUPO_DESCONTO PGD on PGD.EMPRESA = PIE.EMPRESA and PGD.GRUPO_DESCONTO = PIE.GRUPO_DESCONTO"
        " where PIE.EMPRESA = ? and PIE.ITEM_ESTOQUE = ?",
        {empresa, item});
    if (!c.Next())
        return std::nullopt;
    TDadosFidelidade dados{.Marca = c["MARCA"].AsString(),
                           .PrecoAVista = c["PRECO_A_VISTA"].AsFloat(),
                           .AliquotaIPI = c["ALIQUOTA_IPI"].AsFloat(),
                           .BasePis = c["BASE_PIS"].AsFloat(),
                           .BaseCofins = c["BASE_COFINS"].AsFloat(),
                           .PctDesconto = c["PCT_DESCONTO"].AsFloat(),
                           .PctDescMonofasicas = c["PCT_DESC_MONOFASICAS"].AsFloat()};
    if (dados.Marca != u"FORD")
        return dados;
    Cursor f = conexao.Consulta("select PERC_FIDELIDADE, FAT_AJUSTE_BA, FAT_AJUSTE_SP, OPC_CALC_REPOS"
                                " from FOR_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                                {empresa, revenda});
    if (f.Next()) {
        dados.PercFidelidade = f["PERC_FIDELIDADE"].AsFloat();
        dados.FatAjusteBA = f["FAT_AJUSTE_BA"].AsFloat();
        dados.FatAjusteSP = f["FAT_AJUSTE_SP"].AsFloat();
        dados.OpcCalcRepos = f["OPC_CALC_REPOS"].AsString();
    }
    return dados;
}

} // namespace

double TPrecosPecas::CalculaCustoFidelidade(int empresa, int revenda, int codigoInterno, double percLote) const
{
    const std::optional<TDadosFidelidade> dados = LeFidelidade(m_conexao, empresa, revenda, codigoInterno);
    return dados ? CustoFidelidade(*dados, percLote) : 0;
}

void TPrecosPecas::CalculaCustoFidelidadeDataset(Dataset& pecas) const
{
    const TAplicacao& app = m_conexao.Contexto();
    static const std::pair<const char*, const char*> colunas[] = {{"CUSTO_MEDIO_CALC", "DESCONTO_1"},
                                                                  {"CUSTO_TOTAL", "DESCONTO_2"},
                                                                  {"PUBLICO", "DESCONTO_3"},
                                                                  {"CUSTO_REPOSICAO", "DESCONTO_4"},
                                                                  {"LUCRO", "DESCONTO_5"}};
    for (pecas.First(); !pecas.Eof(); pecas.Next()) {
        const std::optional<TDadosFidelidade> dados =
            LeFidelidade(m_conexao, app.Empresa, app.Revenda, pecas["ITEM_ESTOQUE"].AsInteger());
        const auto custo = [&](double lote) { return dados ? Centavos(CustoFidelidade(*dados, lote)) : 0.0; };
        pecas.Edit();
        if (app.DadosRevenda.Marca == u"FORD")
            pecas["VAL_UNITARIO"].Set(custo(0));
        for (const auto& [coluna, lote] : colunas)
            pecas[coluna].Set(custo(pecas[lote].AsFloat()));
        pecas.Post();
    }
}

double TPrecosPecas::CalculaPrecoAcrescimo(int /*PEmpresa*/, int /*PRevenda*/, int /*PItemEstoque*/,
                                           const QString& PTipoTransacao, double PValor) const
{
    if (PTipoTransacao.isEmpty())
        return PValor;
    Cursor c = m_conexao.Consulta(
        "select PCT_ACRESC_CUSTO_MED, USA_PCT_ACRESC_DESC_TRAN from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO = ?",
        {PTipoTransacao});
    if (c.Next() && c["USA_PCT_ACRESC_DESC_TRAN"].AsString() == u"S")
        return PValor * (1 + c["PCT_ACRESC_CUSTO_MED"].AsFloat() / 100);
    return PValor;
}

double TPrecosPecas::CalculaPrecoCusto(int empresa, int revenda, int itemEstoque, const QString& tipoTransacao,
                                       int cliente) const
{
    QString aplicaAcrescimo = "N";
    QString tributado = "S";
    QString aplicaPisCofins;
    QString tipo;
    double pctAcrescimo = 0;
    double pctPisCofins = 0;
    if (!tipoTransacao.isEmpty()) {
        Cursor cli =
            m_conexao.Consulta("select EH_ZONA_FRANCA_MANAUS, FISJUR from FAT_CLIENTE where CLIENTE = ?", {cliente});
        const bool temCliente = cli.Next();
        const bool zonaFranca = temCliente && cli["EH_ZONA_FRANCA_MANAUS"].AsString() == u"S";
        const QString fisjur = temCliente ? cli["FISJUR"].AsString() : QString();
        Cursor t = m_conexao.Consulta(
            "select PCT_ACRESC_CUSTO_MED, PCT_ACRE_CUSMED_PISCOF, TIPO, APLICA_PCT_ACRESC_CUSTOMED,"
            " ISENTO_CALCULA_PIS_COFINS_ZFM, CALCULA_PIS_COFINS, APLICA_ACRESC_CUSTMED_PISCOF, VALORIZACAO"
            " from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO = ?",
            {tipoTransacao});
        if (t.Next() && t["VALORIZACAO"].AsString() == u"M") {
            pctAcrescimo = t["PCT_ACRESC_CUSTO_MED"].AsFloat();
            pctPisCofins = t["PCT_ACRE_CUSMED_PISCOF"].AsFloat();
            tipo = t["TIPO"].AsString();
            aplicaAcrescimo =
                t["APLICA_PCT_ACRESC_CUSTOMED"].IsNull() ? "N" : t["APLICA_PCT_ACRESC_CUSTOMED"].AsString();
            const bool isentoZFM = t["ISENTO_CALCULA_PIS_COFINS_ZFM"].AsString() == u"S";
            QString calculaPisCofins = t["CALCULA_PIS_COFINS"].AsString();
            if (fisjur != u"J" && zonaFranca && isentoZFM)
                calculaPisCofins = "N";
            aplicaPisCofins =
                t["APLICA_ACRESC_CUSTMED_PISCOF"].AsString() == u"S" && calculaPisCofins == u"S" ? "S" : "N";
        }
    }
    const double medio = m_conexao
                             .Escalar("select VAL_ESTOQUE / QTD_CONTABIL from PEC_ITEM_REVENDA"
                                      " where EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ? and QTD_CONTABIL > 0",
                                      {empresa, revenda, itemEstoque})
                             .AsFloat();
    const double custoMedio = QELUtils::ArredondaDecimais(medio, -2);
    bool basesPositivas = false;
    if (aplicaAcrescimo == u"S" || aplicaPisCofins == u"S") {
        Cursor p = m_conexao.Consulta("select CODIGO_TRIBUTACAO_S, CODIGO_TRIBUTACAO_E, BASE_PIS, BASE_COFINS"
                                      " from PEC_ITEM_ESTOQUE where EMPRESA = ? and ITEM_ESTOQUE = ?",
                                      {empresa, itemEstoque});
        int codigo = 0;
        if (p.Next()) {
            codigo = (tipo == u"E" ? p["CODIGO_TRIBUTACAO_E"] : p["CODIGO_TRIBUTACAO_S"]).AsInteger();
            basesPositivas = p["BASE_PIS"].AsFloat() > 0 && p["BASE_COFINS"].AsFloat() > 0;
        }
        const int aplicado = m_geral.Tributos().Tributacao().RetornaCodTributacao(empresa, revenda, tipoTransacao,
                                                                                  codigo, cliente, {}, 0);
        if (aplicaAcrescimo == u"S")
            tributado = m_conexao.Escalar("select OPERACAO_FISCAL from GER_CODIGO_TRIBUTACAO"
                                          " where EMPRESA = ? and CODIGO_TRIBUTACAO = ?",
                                          {empresa, aplicado})
                                    .AsString()
                                == u"1"
                            ? "S"
                            : "N";
    }
    double custo = tributado != u"N" ? custoMedio * (1 + pctAcrescimo / 100) : custoMedio;
    if (aplicaPisCofins == u"S" && basesPositivas)
        custo += QELUtils::ArredondaABNT(pctPisCofins / 100 * custoMedio, 2);
    return QELUtils::ArredondaABNT(custo, 2);
}

bool TPrecosPecas::DefinirUtilizaPrecoMarkup(int departamento) const
{
    const TAplicacao& app = m_conexao.Contexto();
    Cursor c = m_conexao.Consulta("select USA_PRECO_MARKUP, DEPTOS_USAM_PRECO_MARCKUP from PEC_PARAMETRO"
                                  " where EMPRESA = ? and REVENDA = ?",
                                  {app.Empresa, app.Revenda});
    if (!c.Next() || c["USA_PRECO_MARKUP"].AsString() != u"S")
        return false;
    if (m_geral.Direitos().PermissaoFuncao(app.Usuario, FuncaoPrecoMarkup))
        return true;
    const QString lista = c["DEPTOS_USAM_PRECO_MARCKUP"].AsString();
    if (lista.trimmed().isEmpty())
        return true;
    return std::ranges::count(QELUtils::InteirosDaLista(lista), departamento) > 0
           && !m_conexao
                   .Escalar("select DEPARTAMENTO from GER_DEPARTAMENTO where EMPRESA = ? and DEPARTAMENTO = ?",
                            {app.Empresa, departamento})
                   .IsNull();
}

TResultadoDesconto TPrecosPecas::Desconto_Individual(const TDescontoIndividual& d) const
{
    const TAplicacao& app = m_conexao.Contexto();
    const double pct = d.Pct_Desconto;
    const bool modoLote = m_conexao
                              .Escalar("select CONSISTE_DESC_LOTE from PEC_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                                       {app.Empresa, app.Revenda})
                              .AsString()
                          == u"S";
    const bool usaMarkup = DefinirUtilizaPrecoMarkup(app.DadosUsuario.DepartamentoUsuario);
    if (d.Item_Estoque <= 0)
        return TResultadoDesconto::SemPecaOuAcrescimo;

    const QString peca = "select PIE.PRECO_PUBLICO_ATUAL, PIE.PRECO_MARKUP, PIE.ACRESCIMO_DESCONTO,";
    const QString grupo = " from PEC_ITEM_ESTOQUE PIE left join PEC_GRUPO_DESCONTO PGD"
                          " on PGD.EMPRESA = PIE.EMPRESA and PGD.GRUPO_DESCONTO = PIE.GRUPO_DESCONTO";
    Cursor c = ConsultaComPrecos(
        m_conexao,
        modoLote
            ? peca
                  + " PLE.DESCONTO_MAXIMO LIMITE, 0 VAL_ESTOQUE, 0 QTD_CONTABIL from PEC_ITEM_ESTOQUE PIE"
                    " join PEC_LOTE_ECONOMICO PLE on PLE.EMPRESA = PIE.EMPRESA and PLE.COD_LOTE = PIE.LOTE_ECONOMICO"
                    " where PIE.EMPRESA = ? and PIE.ITEM_ESTOQUE = ?"
            : peca + " PGD.PCT_DESCONTO_VENDA LIMITE, PIR.VAL_ESTOQUE, PIR.QTD_CONTABIL" + grupo
                  + " join PEC_ITEM_REVENDA PIR on PIR.EMPRESA = PIE.EMPRESA and PIR.ITEM_ESTOQUE = PIE.ITEM_ESTOQUE"
                    " and PIR.REVENDA = ? where PIE.EMPRESA = ? and PIE.ITEM_ESTOQUE = ?",
        modoLote ? Parameters{app.Empresa, d.Item_Estoque} : Parameters{app.Revenda, app.Empresa, d.Item_Estoque});
    bool achou = c.Next();
    if (!achou) {
        c = ConsultaComPrecos(m_conexao,
                              peca + " PGD.PCT_DESCONTO_VENDA LIMITE, 0 VAL_ESTOQUE, 0 QTD_CONTABIL" + grupo
                                  + " where PIE.EMPRESA = ? and PIE.ITEM_ESTOQUE = ?",
                              {app.Empresa, d.Item_Estoque});
        achou = c.Next();
    }
    const auto valor = [&](const char* coluna) { return achou ? c[coluna].AsFloat() : 0.0; };
    const double publico = valor("PRECO_PUBLICO_ATUAL");
    const double markup = valor("PRECO_MARKUP");
    const double limite = valor("LIMITE");
    const double valEstoque = valor("VAL_ESTOQUE");
    const double qtdContabil = valor("QTD_CONTABIL");
    const QString acrescimoDesconto = achou ? c["ACRESCIMO_DESCONTO"].AsString() : QString();

    const double base = d.Vlr_Peca > 0 ? d.Vlr_Peca : (usaMarkup && markup > 0 ? markup : publico);
    const double liquido = pct <= 100 ? base - base * pct / 100 : base * pct / 100;

    TResultadoDesconto codigo = TResultadoDesconto::SemPecaOuAcrescimo;
    if (pct <= 100) {
        if (limite >= pct || limite <= 0.009)
            codigo = pct - app.DadosUsuario.Pct_Usuario > 0.00001 ? TResultadoDesconto::AcimaDoUsuario
                                                                  : TResultadoDesconto::Aceito;
        else
            codigo = TResultadoDesconto::AcimaDoGrupoOuLote;
    }
    const double custoUnitario =
        valEstoque > 0 && qtdContabil > 0 ? QELUtils::ArredondaDecimais(valEstoque / qtdContabil, -2) : 0;
    if (custoUnitario - liquido > 0.001)
        codigo = TResultadoDesconto::AbaixoDoCusto;

    if (d.VerificarPermissaoItem) {
        if (!acrescimoDesconto.isEmpty()) {
            double referencia = d.Politica != 0 ? d.Vlr_Peca : publico;
            double promocao = 0;
            TPromocoesVigentes vigentes;
            if (ItemEmPromocao(app.Empresa, app.Revenda, d.Item_Estoque, promocao, app.DataProcessamento,
                               d.DepartamentoPromocao, vigentes)
                > 0)
                referencia = promocao;
            if (acrescimoDesconto == u"N")
                codigo = TResultadoDesconto::PecaSemDescontoNemAcrescimo;
            else if (acrescimoDesconto == u"D" && liquido > referencia)
                codigo = TResultadoDesconto::PecaSoDesconto;
            else if (acrescimoDesconto == u"A" && liquido < referencia)
                codigo = TResultadoDesconto::PecaSoAcrescimo;
            else if (codigo == TResultadoDesconto::SemPecaOuAcrescimo)
                codigo = TResultadoDesconto::Aceito;
        } else if (codigo == TResultadoDesconto::SemPecaOuAcrescimo) {
            codigo = TResultadoDesconto::Aceito;
        }
        if (d.Nro_cliente > 0 && pct <= 100) {
            const double doCliente =
                m_conexao.Escalar("select PCT_DESCONTO from FAT_CLIENTE where CLIENTE = ?", {d.Nro_cliente}).AsFloat();
            if (doCliente > 0 && doCliente < pct)
                codigo = TResultadoDesconto::AcimaDoCliente;
        }
    }
    if (d.Nro_cliente > 0 && pct <= 100 && d.OrigemContato == u"P" && codigo != TResultadoDesconto::AcimaDoCliente) {
        const double doSegmento = m_conexao
                                      .Escalar("select FS.PCTO_DESC_PERMITIDO from FAT_CLIENTE FC"
                                               " join FAT_SEGMENTO FS on FS.SEGMENTO = FC.SEGMENTO_PADRAO"
                                               " where FC.CLIENTE = ?",
                                               {d.Nro_cliente})
                                      .AsFloat();
        if (doSegmento > 0 && doSegmento < pct)
            codigo = TResultadoDesconto::AcimaDoSegmento;
    }
    return codigo;
}

TPromocoesVigentes TPrecosPecas::PromocoesVigentes(int empresa, int revenda, QDate data, const QString& departamento,
                                                   TSemDepartamento semDepartamento) const
{
    TPromocoesVigentes vigentes{.Empresa = empresa, .Revenda = revenda, .Data = data, .Departamento = departamento};
    if (departamento.isEmpty() && semDepartamento == TSemDepartamento::NenhumaPromocao)
        return vigentes;
    Cursor c = m_conexao.Consulta("select PROMOCAO, DEPARTAMENTOS_VALIDADE from PEC_PROMOCAO"
                                  " where EMPRESA = ? and REVENDA = ? and DTA_INICIO <= ? and DTA_FIM >= ?"
                                  " order by PROMOCAO",
                                  {empresa, revenda, data, data});
    while (c.Next())
        if (departamento.isEmpty() || EncontrouCampo(c["DEPARTAMENTOS_VALIDADE"].AsString(), departamento))
            vigentes.Promocoes.push_back(c["PROMOCAO"].AsInteger());
    return vigentes;
}

int TPrecosPecas::ItemEmPromocao(int empresa, int revenda, int codigoInterno, double& precoPromocao, QDate data,
                                 const QString& departamento, TPromocoesVigentes& vigentes) const
{
    if (vigentes.Empresa != empresa || vigentes.Revenda != revenda || vigentes.Data != data
        || vigentes.Departamento != departamento)
        vigentes = PromocoesVigentes(empresa, revenda, data, departamento, TSemDepartamento::TodasAsPromocoes);
    for (const int promocao : vigentes.Promocoes) {
        Cursor c = m_conexao.Consulta("select PRECO_PROMOCAO from PEC_ITEM_PROMOCAO"
                                      " where EMPRESA = ? and REVENDA = ? and PROMOCAO = ? and ITEM_ESTOQUE = ?",
                                      {empresa, revenda, promocao, codigoInterno});
        if (c.Next()) {
            precoPromocao = c["PRECO_PROMOCAO"].AsFloat();
            return promocao;
        }
    }
    return 0;
}

int TPrecosPecas::ItemSubstituido(int empresa, int codigoItem) const
{
    Cursor c = m_conexao.Consulta(
        "select ITEM_PUBLICO, ITEM_ESTOQUE from PEC_ITEM_RELACAO where EMPRESA = ? and ITEM_PUBLICO = ?",
        {empresa, codigoItem});
    if (!c.Next() || c["ITEM_ESTOQUE"].IsNull() || c["ITEM_PUBLICO"].AsInteger() == c["ITEM_ESTOQUE"].AsInteger())
        return 0;
    return c["ITEM_ESTOQUE"].AsInteger();
}

bool TPrecosPecas::GravaPrecoHistorico(int empresa, int itemEstoque, double preco, const TMessageCallback& callback,
                                       bool silencioso) const
{
    const QDate data = m_conexao.Contexto().DataProcessamento;
    try {
        Database& banco = m_conexao.Banco();
        Transaction transacao(banco);
        if (banco.Execute("update PEC_PRECO_HISTORICO set PRECO_PUBLICO = ?"
                          " where EMPRESA = ? and ITEM_ESTOQUE = ? and DTA_PRECO = ?",
                          {preco, empresa, itemEstoque, data})
            == 0)
            banco.Execute("insert into PEC_PRECO_HISTORICO (EMPRESA, ITEM_ESTOQUE, DTA_PRECO, PRECO_PUBLICO)"
                          " values (?, ?, ?, ?)",
                          {empresa, itemEstoque, data, preco});
        transacao.Commit();
        return true;
    } catch (const Error& erro) {
        if (!silencioso)
            callback.Envia(MessageKind::Error, erro.Message());
        return false;
    }
}

bool TPrecosPecas::GravaPrecoHistorico(int empresa, int itemEstoque, double preco, bool silencioso) const
{
    return GravaPrecoHistorico(empresa, itemEstoque, preco, m_geral.MessageCallback(), silencioso);
}

int TPrecosPecas::ItemEmPromocao(int empresa, int revenda, int codigoInterno, double& precoPromocao, QDate data) const
{
    TPromocoesVigentes vigentes;
    return ItemEmPromocao(empresa, revenda, codigoInterno, precoPromocao,
                          data.isValid() ? data : m_conexao.Contexto().DataProcessamento, {}, vigentes);
}

int TPrecosPecas::ItemEmPromocao(int empresa, int revenda, int codigoInterno) const
{
    double preco = 0;
    return ItemEmPromocao(empresa, revenda, codigoInterno, preco);
}
