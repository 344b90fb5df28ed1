#include "services/functions/parts/selecao_pecas.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "services/functions/parts/pecas_os.h"
#include "services/functions/parts/precos_pecas.h"
#include "services/functions/parts/revenda_precos.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/geral_server.h"
#include "utils/rounding.h"

#include <cmath>

namespace {

constexpr auto& Centavos = QELUtils::ArredondaCentavosSimetrico;

/// The windows whose availability is the workshop's, and those that never price a part at its average cost.
bool MenuDaOficina(int menu)
{
    return menu == 70200 || menu == 70730 || menu == 70780;
}

bool MenuSemCustoMedio(int menu)
{
    return menu == 83100 || menu == 81000;
}

/// What is available of a part in the stock, alternatives and kit look-ups; the selection shows it with two decimals.
constexpr auto FormatoDisponivel = "###,###,##0.000";

} // namespace

double AplicaPoliticaPreco(double preco, const TPoliticaPreco& p)
{
    const bool politicaValida = p.PoliticaAtual >= 1 && p.PoliticaAtual <= 4;
    if (p.Valorizacao == u"G") {
        if (p.PctPoliticaOrigem > -1)
            return preco + Centavos(preco * p.PctPoliticaOrigem / 100);
        if (p.UtilizaPoliticaItem && p.PctDepartamento)
            return preco + Centavos(preco * *p.PctDepartamento / 100);
        if (politicaValida && p.PctPoliticaGar[p.PoliticaAtual - 1] != 0)
            return preco + Centavos(preco * p.PctPoliticaGar[p.PoliticaAtual - 1] / 100);
        return preco;
    }
    if (p.PctPoliticaOrigem > -1)
        return preco + p.PctPoliticaOrigem / 100 * preco;
    if (p.UtilizaPoliticaItem && p.PctDepartamento)
        return preco + *p.PctDepartamento / 100 * preco;
    if (politicaValida)
        return preco + p.FatorPolitica[p.PoliticaAtual - 1] * preco;
    return preco;
}

TSelecaoPecas::TSelecaoPecas(TdmGeralServer& geral, const TPrecosPecas& precos, const TPecasOS& pecasOS,
                             const TPoliticaOrigem* politicaOrigem)
    : m_geral(geral), m_conexao(geral.Conexao()), m_precos(precos), m_pecasOS(pecasOS), m_politicaOrigem(politicaOrigem)
{}

double TSelecaoPecas::Disponivel(int item) const
{
    const TAplicacao& app = m_conexao.Contexto();
    return m_pecasOS.MovimentaItem(m_conexao.Banco(), app.Empresa, app.Revenda, item, "DISPONIVEL",
                                   MenuDaOficina(app.Execucao.UltimoMenuChamado) ? "OFICINA" : "BALCAO", 0, true);
}

TSelPeca TSelecaoPecas::AtualizaSelPeca(int itemEstoque, int itemEstoqueSubstituto, double valPreco,
                                        const std::vector<int>& promocoes, const TContextoSelPeca& contexto,
                                        double pctPoliticaOrigem) const
{
    const TAplicacao& app = m_conexao.Contexto();
    TSelPeca r;
    QString classeABC;
    if (itemEstoque > 0) {
        Cursor c = m_conexao.Consulta(
            "select CLASS_ABC, CLASS_XYZ from PEC_ITEM_REVENDA"
            " where EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ?",
            {app.Empresa, app.Revenda, itemEstoqueSubstituto > 0 ? itemEstoqueSubstituto : itemEstoque});
        if (c.Next()) {
            classeABC = c["CLASS_ABC"].AsString();
            const QString classeXYZ = c["CLASS_XYZ"].AsString();
            r.ClABC123 = classeABC + classeXYZ;
            Cursor m = m_conexao.Consulta("select GIRO_IDEAL, PRAZO_ENTREGA from PEC_MODELO_REPOSICAO"
                                          " where EMPRESA = ? and CLASS_ABC = ? and CLASS_XYZ = ?",
                                          {app.Empresa, classeABC, classeXYZ});
            if (m.Next()) {
                r.GiroIdeal = m["GIRO_IDEAL"].AsFloat();
                r.PrazoEntrega = m["PRAZO_ENTREGA"].AsInteger();
            }
        }
    }

    double preco = Centavos(valPreco);
    const TPoliticasPreco& politicas = app.Parametros.Politicas;
    const bool politicaDepartamento =
        m_conexao
            .Escalar("select UTILIZA_POLT_DEPTO_ABC from PEC_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                     {app.Empresa, app.Revenda})
            .AsString()
        == u"S";
    if (politicas.Usa_Politica_Preco || politicaDepartamento) {
        TPoliticaPreco politica{.Valorizacao = contexto.Valorizacao,
                                .PctPoliticaOrigem = pctPoliticaOrigem,
                                .UtilizaPoliticaItem = contexto.UtilizaPoliticaItem,
                                .PoliticaAtual = politicas.Politica_Atual,
                                .PctPoliticaGar = contexto.PctPoliticaGar};
        for (size_t i = 0; i < politica.FatorPolitica.size(); ++i)
            politica.FatorPolitica[i] = politicas.Politica[i].Fator;
        if (!classeABC.isEmpty()) {
            try {
                const double d =
                    m_conexao
                        .Escalar("select POLITICA from PEC_POLT_DEPTO_ABC where EMPRESA = ? and REVENDA = ?"
                                 " and DEPTO = ? and CURVA = ? and VALORIZACAO = ?",
                                 {app.Empresa, app.Revenda, contexto.Departamento, classeABC, contexto.Valorizacao})
                        .AsFloat();
                if (d != 0)
                    politica.PctDepartamento = d;
            } catch (const Error&) {
                // A department without a policy table prices as if it had none.
            }
        }
        preco = AplicaPoliticaPreco(preco, politica);
    }

    for (const int promocao : promocoes) {
        Cursor c = m_conexao.Consulta("select PRECO_PROMOCAO from PEC_ITEM_PROMOCAO"
                                      " where EMPRESA = ? and REVENDA = ? and PROMOCAO = ? and ITEM_ESTOQUE = ?",
                                      {app.Empresa, app.Revenda, promocao, itemEstoque});
        if (c.Next()) {
            preco = c["PRECO_PROMOCAO"].AsFloat();
            r.TemPromocao = "S";
            break;
        }
    }

    if (preco < 0.001 && !MenuSemCustoMedio(app.Execucao.UltimoMenuChamado)) {
        Cursor c = m_conexao.Consulta("select VAL_ESTOQUE, QTD_CONTABIL from PEC_ITEM_REVENDA"
                                      " where EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ?",
                                      {app.Empresa, app.Revenda, itemEstoque});
        if (c.Next() && c["QTD_CONTABIL"].AsInteger() > 0)
            preco = c["VAL_ESTOQUE"].AsFloat() / c["QTD_CONTABIL"].AsFloat();
    }
    r.PrecoReal = preco;
    r.Disponivel = Disponivel(itemEstoque);
    r.PrecoCusto = m_precos.CalculaPrecoCusto(app.Empresa, app.Revenda, itemEstoque, {}, 0);
    return r;
}

void TSelecaoPecas::RetornaPercAcrePartilha(int cfop, const QString& ufCliente, double& percentual) const
{
    const TAplicacao& app = m_conexao.Contexto();
    Cursor c = m_conexao.Consulta(
        "select FCU.UF, FCU.ALIQ_ICMS_UF_DESTINO, FCU.ALIQ_ICMS_UF_ENVOLVI, FCU.PER_ACRESCIMO_PARTILHA"
        " from FAT_CFOP_UF FCU"
        " join FAT_CODFISCAL_OPERACAO FCO on FCO.EMPRESA = FCU.EMPRESA and FCO.REVENDA = FCU.REVENDA"
        " and FCO.CODFISCAL_OPERACAO = FCU.CODFISCAL_OPERACAO"
        " join GER_REVENDA GR on GR.EMPRESA = FCU.EMPRESA and GR.REVENDA = FCU.REVENDA"
        " where FCU.EMPRESA = ? and FCU.REVENDA = ? and FCU.CODFISCAL_OPERACAO = ?"
        " and FCU.ALIQ_ICMS_UF_DESTINO <> FCU.ALIQ_ICMS_UF_ENVOLVI and GR.USAR_PER_ACRESCIMO_PARTILHA = 'S'"
        " order by FCU.UF",
        {app.Empresa, app.Revenda, cfop});
    while (c.Next()) {
        if (c["UF"].AsString() == ufCliente && c["ALIQ_ICMS_UF_DESTINO"].AsFloat() > 0
            && c["ALIQ_ICMS_UF_ENVOLVI"].AsFloat() > 0) {
            percentual = c["PER_ACRESCIMO_PARTILHA"].AsFloat();
            return;
        }
    }
}

std::unique_ptr<Dataset> TSelecaoPecas::AbreSelPeca(const TFiltroSelPeca& filtro,
                                                    const TContextoSelPeca& contexto) const
{
    const TAplicacao& app = m_conexao.Contexto();
    QString sql =
        "select PIE.ITEM_ESTOQUE, PIE.ITEM_ESTOQUE_PUB, PIE.DES_ITEM_ESTOQUE, PIE.UNIDADE_MEDIDA,"
        " PIE.PRECO_PUBLICO_ATUAL PRECO, PIE.PRECO_GARANTIA, PIE.PRECO_A_VISTA, PIE.PRECO_ALTERNATIVO,"
        " PIE.ITEM_ESTOQUE_SUBSTITUTO, PIE.CODIGO_TRIBUTACAO_S, PIE.ORIGEM_PECA, PIE.MARCA, PIE.GRUPO,"
        " PIE.GRUPO_DESCONTO, PGD.PCT_DESCONTO, PGD.PCT_DESCONTO_VENDA, PIE.PCT_PIS_IMPORTA,"
        " PIR.QTD_PERTENCE_TERCEIROS, PIR.PCT_MARGEM_LUCRO MVA, PIR.NRO_DIAS, PIR.QTD_CLIENTE_CWS,"
        " PIR.QTD_ESTOQUE_PADRAO, PIE.SUBSTITUIDO_VNR_FIAT, PIE.SUBSTITUIDO_CITROEN_PEUGEOT, NIS.QT_PEDIDO_MINIMO,"
        " PIR.CODIGO_ITEM_PELGANO, PIE.DRT_MBB,"
        " (select ALT.ITEM_ESTOQUE_PUB from PEC_ITEM_ESTOQUE ALT where ALT.EMPRESA = PIE.EMPRESA"
        " and ALT.ITEM_ESTOQUE = (select min(PIA.ITEM_ESTOQUE_REFERENCIADO) from PEC_ITEM_ALTERNATIVO PIA"
        " where PIA.EMPRESA = PIE.EMPRESA and PIA.ITEM_ESTOQUE = PIE.ITEM_ESTOQUE)) ITEM_PUB_REFERENCIADO,"
        " cast('N' as varchar(1)) TEM_PROMOCAO, cast(0 as double precision) DISPONIVEL,"
        " cast(0 as double precision) PRECO_ACRESCIMO_PARTILHA, cast(0 as double precision) PRECO_REAL,"
        " cast(0 as double precision) PRC_CUSTO, cast(0 as double precision) GIRO_IDEAL,"
        " cast(0 as integer) PRAZO_ENTREGA, cast('' as varchar(2)) CL_ABC123"
        " from PEC_ITEM_ESTOQUE PIE"
        " left join PEC_GRUPO_DESCONTO PGD on PGD.EMPRESA = PIE.EMPRESA and PGD.GRUPO_DESCONTO = PIE.GRUPO_DESCONTO"
        " left join PEC_ITEM_REVENDA PIR on PIR.EMPRESA = PIE.EMPRESA and PIR.REVENDA = ?"
        " and PIR.ITEM_ESTOQUE = PIE.ITEM_ESTOQUE"
        " left join NIS_ITEM_ESTOQUE NIS on NIS.EMPRESA = PIE.EMPRESA and NIS.ITEM_ESTOQUE = PIE.ITEM_ESTOQUE"
        " where PIE.EMPRESA = ?";
    Parameters parametros{app.Revenda, app.Empresa};
    if (!filtro.ItemEstoquePub.isEmpty()) {
        sql += " and PIE.ITEM_ESTOQUE_PUB like ?";
        parametros.Add(filtro.ItemEstoquePub + "%");
    }
    if (!filtro.Descricao.isEmpty()) {
        sql += " and upper(PIE.DES_ITEM_ESTOQUE) like ?";
        parametros.Add("%" + filtro.Descricao.toUpper() + "%");
    }
    if (!filtro.Marca.isEmpty()) {
        sql += " and PIE.MARCA = ?";
        parametros.Add(filtro.Marca);
    }
    sql += " order by PIE.ITEM_ESTOQUE_PUB, PIE.ITEM_ESTOQUE";
    std::unique_ptr<Dataset> pecas = AbreComPrecos(m_conexao, sql, parametros);

    const std::vector<int> promocoes = m_precos
                                           .PromocoesVigentes(app.Empresa, app.Revenda, app.DataProcessamento,
                                                              contexto.DeptoPromo, TSemDepartamento::NenhumaPromocao)
                                           .Promocoes;
    const bool outroEstado = contexto.UFCliente != app.DadosRevenda.UFRevenda;
    const bool remota =
        contexto.IndicadorPresenca == 2 || contexto.IndicadorPresenca == 3 || contexto.IndicadorPresenca == 9;
    for (pecas->First(); !pecas->Eof(); pecas->Next()) {
        Dataset& p = *pecas;
        p.Edit();
        double preco = p["PRECO"].AsFloat();
        if (outroEstado && remota) {
            const int cfop =
                m_geral.Tributos().Tributacao().RetornaCFO({.Empresa = app.Empresa,
                                                            .Revenda = app.Revenda,
                                                            .UF = contexto.UFCliente,
                                                            .TipoTransacao = contexto.TipoTransacao,
                                                            .Cliente = app.Execucao.Codigo_do_Cliente,
                                                            .Tributacao = p["CODIGO_TRIBUTACAO_S"].AsInteger(),
                                                            .TipoItem = "P"});
            const QString destino = cfop == -1
                                        ? QString()
                                        : m_conexao
                                              .Escalar("select IDENT_DESTINO from FAT_CODFISCAL_OPERACAO"
                                                       " where EMPRESA = ? and REVENDA = ? and CODFISCAL_OPERACAO = ?",
                                                       {app.Empresa, app.Revenda, cfop})
                                              .AsString();
            if (cfop != -1 && (destino == u"2" || destino == u"3")) {
                double percentual = 0;
                RetornaPercAcrePartilha(cfop, contexto.UFCliente, percentual);
                if (percentual > 0) {
                    preco += percentual / 100 * preco;
                    p["PRECO_ACRESCIMO_PARTILHA"].Set(preco);
                }
            }
        }
        double origem = -1;
        if (m_politicaOrigem
            && !m_politicaOrigem->BuscaPoliticaOrigem(app.Empresa, app.Revenda, origem, p["ORIGEM_PECA"].AsString()))
            origem = -1;
        const TSelPeca r = AtualizaSelPeca(p["ITEM_ESTOQUE"].AsInteger(), p["ITEM_ESTOQUE_SUBSTITUTO"].AsInteger(),
                                           preco, promocoes, contexto, origem);
        p["GIRO_IDEAL"].Set(r.GiroIdeal);
        p["PRAZO_ENTREGA"].Set(r.PrazoEntrega);
        p["CL_ABC123"].Set(r.ClABC123);
        p["PRECO_REAL"].Set(r.PrecoReal);
        p["TEM_PROMOCAO"].Set(r.TemPromocao);
        p["DISPONIVEL"].Set(r.Disponivel);
        p["PRC_CUSTO"].Set(r.PrecoCusto);
        p.Post();
    }
    pecas->MergeChangeLog();
    pecas->First();
    static const struct
    {
        const char* campo;
        const char* rotulo;
        int largura;
        const char* formato;
    } vistas[] = {
        {"ITEM_ESTOQUE_PUB", "Item Estoque", 22, ""},
        {"DES_ITEM_ESTOQUE", "Descrição", 40, ""},
        {"UNIDADE_MEDIDA", "UM", 3, ""},
        {"PRECO", "Preço", 15, "###,###,##0.00"},
        {"PRECO_REAL", "Preço", 15, "###,###,##0.00"},
        {"PRC_CUSTO", "Preço Custo", 0, "###,###,##0.00"},
        {"DISPONIVEL", "Disponível", 0, "###,###,##0.00"},
        {"GIRO_IDEAL", "Giro", 0, "###,##0.00"},
        {"PRAZO_ENTREGA", "Prazo", 0, "#####0"},
        {"CL_ABC123", "CL", 2, ""},
        {"ITEM_ESTOQUE_SUBSTITUTO", "Substituto", 10, ""},
        {"ITEM_PUB_REFERENCIADO", "Item Alternativo", 22, ""},
        {"PRECO_GARANTIA", nullptr, 0, "###,###,##0.00"},
        {"PRECO_A_VISTA", nullptr, 0, "###,###,##0.00"},
        {"PCT_DESCONTO", nullptr, 0, "###,##0.00"},
        {"PCT_DESCONTO_VENDA", nullptr, 0, "###,##0.00"},
        {"PRECO_ALTERNATIVO", nullptr, 0, "###,##0.00"},
        {"MVA", nullptr, 0, "###,##0.00"},
        {"PRECO_ACRESCIMO_PARTILHA", nullptr, 0, "###,##0.00"},
    };
    for (const auto& v : vistas) {
        Field& campo = pecas->FieldByName(v.campo);
        if (v.rotulo)
            campo.SetLabel(v.rotulo);
        if (v.largura > 0)
            campo.SetWidth(v.largura);
        campo.SetDisplayFormat(v.formato);
    }
    // A cost that is not above zero is shown as none.
    pecas->FieldByName("PRC_CUSTO").SetFormatter([](const Value& custo) {
        return FormatFloat(u"###,###,##0.00", custo.AsFloat() > 0 ? custo.AsFloat() : 0);
    });
    pecas->FieldByName("DRT_MBB").SetFormatter(
        [](const Value& marca) { return marca.AsString() == u"S" ? QString("Sim") : QString("Não"); });
    return pecas;
}

void TSelecaoPecas::PoeDisponivel(Dataset& linhas, const char* empresa, const char* revenda, const char* item) const
{
    linhas.FieldByName("DISPONIVEL").SetDisplayFormat(FormatoDisponivel);
    const int revendaAtual = m_conexao.Contexto().Revenda;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const double disponivel = m_pecasOS.MovimentaItem(m_conexao.Banco(), linhas[empresa].AsInteger(),
                                                          revenda ? linhas[revenda].AsInteger() : revendaAtual,
                                                          linhas[item].AsInteger(), "DISPONIVEL", "BALCAO", 0, true);
        linhas.Edit();
        linhas["DISPONIVEL"].Set(std::max(disponivel, 0.0));
        linhas.Post();
    }
    linhas.MergeChangeLog();
    linhas.First();
}

std::unique_ptr<Dataset> TSelecaoPecas::AbreRevenda(int empresa, int itemEstoque) const
{
    std::unique_ptr<Dataset> revendas =
        m_conexao.AbreDataset("select EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, QTD_PEDIDA, DEMANDA_MEDIA,"
                              " cast(0 as double precision) DISPONIVEL from PEC_ITEM_REVENDA"
                              " where EMPRESA = ? and ITEM_ESTOQUE = ? order by REVENDA",
                              {empresa, itemEstoque});
    PoeDisponivel(*revendas, "EMPRESA", "REVENDA", "ITEM_ESTOQUE");
    return revendas;
}

std::unique_ptr<Dataset> TSelecaoPecas::AbreDetPeca(int empresa, int revenda, int itemEstoque) const
{
    std::unique_ptr<Dataset> linha =
        m_conexao.AbreDataset("select * from PEC_ITEM_REVENDA where EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ?",
                              {empresa, revenda, itemEstoque});
    for (const char* quantidade : {"QTD_PERTENCE_TERCEIROS", "QTD_ENTREGA_FUTURA", "QTD_VENDA_FUTURA"})
        linha->FieldByName(quantidade).SetDisplayFormat("###,###,##0.00");
    return linha;
}

std::unique_ptr<Dataset> TSelecaoPecas::AbreAlternativa(int empresa, int itemEstoque) const
{
    std::unique_ptr<Dataset> alternativas = AbreComPrecos(
        m_conexao,
        "select PIA.EMPRESA, PIA.ITEM_ESTOQUE, PIA.ITEM_ESTOQUE_REFERENCIADO, PIA.COD_REFERENCIA_MBB,"
        " PIE.ITEM_ESTOQUE_PUB, PIE.PRECO_PUBLICO_ATUAL PRECO, PIR.ITEM_ESTOQUE, PIR.REVENDA, PIE.PRECO_ALTERNATIVO,"
        " cast(0 as double precision) DISPONIVEL"
        " from PEC_ITEM_ALTERNATIVO PIA"
        " join PEC_ITEM_ESTOQUE PIE on PIE.EMPRESA = PIA.EMPRESA and PIE.ITEM_ESTOQUE = PIA.ITEM_ESTOQUE_REFERENCIADO"
        " join PEC_ITEM_REVENDA PIR on PIR.EMPRESA = PIA.EMPRESA and PIR.ITEM_ESTOQUE = PIA.ITEM_ESTOQUE_REFERENCIADO"
        " where PIA.EMPRESA = ? and PIA.ITEM_ESTOQUE = ? order by PIE.ITEM_ESTOQUE_PUB, PIR.REVENDA",
        {empresa, itemEstoque});
    PoeDisponivel(*alternativas, "EMPRESA", "REVENDA", "ITEM_ESTOQUE_REFERENCIADO");
    alternativas->FieldByName("DISPONIVEL").SetLabel("Disponível");
    return alternativas;
}

std::unique_ptr<Dataset> TSelecaoPecas::AbreKitCon(int empresa, int kit) const
{
    std::unique_ptr<Dataset> itens = AbreComPrecos(
        m_conexao,
        "select TBR.EMPRESA, TBR.ITEM_PUBLICO, PK.KIT PK_KIT, PK.EMPRESA PK_EMPRESA, PK.ITEM_ESTOQUE PK_ITEM_ESTOQUE,"
        " PK.QUANTIDADE, IE.ITEM_ESTOQUE IE_ITEM_ESTOQUE, IE.ITEM_ESTOQUE_PUB, IE.PRECO_PUBLICO_ATUAL PRECO,"
        " cast(0 as double precision) DISPONIVEL"
        " from PEC_ITEM_RELACAO TBR, PEC_PECAS_KIT PK, PEC_ITEM_ESTOQUE IE"
        " where PK.EMPRESA = TBR.EMPRESA and PK.ITEM_ESTOQUE = TBR.ITEM_PUBLICO and TBR.EMPRESA = IE.EMPRESA"
        " and TBR.ITEM_ESTOQUE = IE.ITEM_ESTOQUE and PK.EMPRESA = ? and PK.KIT = ? order by IE.ITEM_ESTOQUE_PUB",
        {empresa, kit});
    PoeDisponivel(*itens, "PK_EMPRESA", nullptr, "IE_ITEM_ESTOQUE");
    return itens;
}
