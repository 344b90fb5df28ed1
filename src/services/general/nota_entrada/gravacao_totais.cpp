// Steps 4 to 10 of the write-back: the average cost and import checks, the remaining differences on the first
// qualifying row, the header re-totalled from the stored items, and the ICMS rate difference.

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "platform/sql/database.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/customers/checagens_cliente.h"
#include "services/general/geral_server.h"
#include "services/general/nota_entrada/gravacao.h"
#include "services/general/notas/notas_fiscais.h"
#include "utils/message_callback.h"
#include "utils/rounding.h"

#include <cmath>

namespace NotaEntrada {

// --- Step 4: every item's cost is tested, and the first negative one is shown.
bool TGravacao::ConfereCustoMedio()
{
    if (m_primeiroCustoNegativo >= 0)
        return true;
    if (!r.geral.Clientes().BloqueiaCondicaoZerada(n.CONTATO)) {
        // The run goes on with such a cost counted as 0: a negative one is not stored.
        for (itens.First(); !itens.Eof(); itens.Next())
            for (const char* coluna : {"VAL_CUSTO_MEDIO", "VAL_CUSTO_MEDIO_SEM_ICMSRET"})
                if (Le(itens, coluna) < 0) {
                    itens.Edit();
                    Poe(itens, coluna, 0);
                    itens.Post();
                }
        return true;
    }
    return e.Bloqueia("mtError",
                      QString("A Nota Fiscal gerou custo médio negativo [%1].\r\nA operação não será "
                              "efetuada.")
                          .arg(FormatFloat(u"###,##0.00", RoundHalfEven(m_primeiroCustoNegativo / 100, -2))));
}

/// Step 6's import-declaration check: the PIS/COFINS informed per addition against the calculated ones. False
/// when refused; `conferidos` when accepted.
bool TGravacao::ConfereImportacao(bool& conferidos)
{
    if (e.valoresPorNCM.Linhas().empty() || o.poNCMsDaDI.empty() || !Impostos::InformouValoresPisCofins(o.poNCMsDaDI))
        return true;
    std::vector<Impostos::TItemImportado> importados;
    for (itens.First(); !itens.Eof(); itens.Next())
        importados.push_back({.ITEM_ESTOQUE = itens["ITEM_ESTOQUE"].AsInteger(),
                              .BASE_PIS = Le(itens, "BASE_PIS"),
                              .VAL_PIS = Le(itens, "VAL_PIS"),
                              .BASE_COFINS = Le(itens, "BASE_COFINS"),
                              .VAL_COFINS = Le(itens, "VAL_COFINS"),
                              .VAL_CUSTO_MEDIO = Le(itens, "VAL_CUSTO_MEDIO")});
    const TMessageCallback mensagens([&](const IJsonNode& mensagem) -> IJsonNode {
        return o.cbPfMensagem ? o.cbPfMensagem->Execute(mensagem) : IJsonNode(false);
    });
    const bool aceito =
        Impostos::ConfereValoresPisCofinsImportacao(e.valoresPorNCM, o.poNCMsDaDI, mensagens, n.Tolerancia, importados);
    int i = 0;
    for (itens.First(); !itens.Eof(); itens.Next(), ++i) {
        const Impostos::TItemImportado& item = importados[i];
        itens.Edit();
        Poe(itens, "BASE_PIS", item.BASE_PIS);
        Poe(itens, "VAL_PIS", item.VAL_PIS);
        Poe(itens, "BASE_COFINS", item.BASE_COFINS);
        Poe(itens, "VAL_COFINS", item.VAL_COFINS);
        Poe(itens, "VAL_CUSTO_MEDIO", item.VAL_CUSTO_MEDIO);
        itens.Post();
    }
    if (!aceito) {
        o.pNotaEntradaErro = true;
        e.erro = "Os valores de PIS/COFINS da declaração de importação não foram aceitos.";
        return false;
    }
    conferidos = true;
    return true;
}

// --- Steps 6 to 8.
void TGravacao::AplicaDiferencas(bool pisCofinsConferidos)
{
    const auto diferenca = [](double informado, double soma) {
        return soma > 0 ? QELUtils::ArredondaDecimais(informado - soma, -2) : 0.0;
    };
    // A PIS/COFINS total that the note does not declare is no total to reconcile to: the items keep their own.
    const auto declarada = [&](const char* coluna, const char* itens) {
        return nota[coluna].IsNull() ? 0.0 : diferenca(Le(nota, coluna), SomaItens(itens));
    };
    // An imported note that keeps its declared ICMS has shared it among the rows: what is left to reconcile is the
    // rounding of those shares, not the gap to the ICMS the items would have been charged.
    const bool icmsMantido = o.UsarEstesVlrsICMSNormal && importada;
    std::vector<TDiferenca> diferencas{
        {"VAL_CREDITO_ICMS_SIMPLES_NAC", diferenca(Le(nota, "VAL_CREDITO_ICMS_SIMPLES_NAC"), m_somas.creditoSimples), 1,
         -1},
        {"VAL_DESP_ADUANEIRA", diferenca(Le(nota, "VAL_DESP_ADUANEIRA"), m_somas.despesas), 0, +1, true},
        {"VAL_SERVICO_COMANDER", diferenca(Le(nota, "VAL_SERVICO_COMANDER"), m_somas.servico), 0, +1},
        {"VAL_AFRMM", diferenca(Le(nota, "VAL_AFRMM"), m_somas.afrmm), 0, +1},
        {"IMPOSTO_IMPORTACAO", diferenca(Le(nota, "IMPOSTO_IMPORTACAO"), m_somas.importacao)},
        {"VAL_SUFRAMA", diferenca(Le(nota, "TOT_SUFRAMA"), m_somas.suframa)},
        {"BASE_ICMS_AUX_OUTROS", diferenca(Le(nota, "BASE_ICMS_AUX_OUTROS"), s.BaseICMSAuxOutros), 2},
        {"VALOR_ICMS_AUX_OUTROS", diferenca(Le(nota, "VALOR_ICMS_AUX_OUTROS"), s.ValorICMSAuxOutros), 2},
        {"BASE_ICMS", diferenca(Le(nota, "VAL_BASE_ICMS"),
                                icmsMantido ? SomaItens("BASE_ICMS") : s.BaseICMS - m_somas.menosBaseICMS)},
        {"VAL_ICMS", diferenca(Le(nota, "VAL_ICMS"), icmsMantido ? SomaItens("VAL_ICMS") : s.ICMS - m_somas.menosICMS)},
        {"BASE_PIS", declarada("VAL_BASE_PIS", "BASE_PIS"), 1},
        {"VAL_PIS", declarada("VAL_PIS", "VAL_PIS"), 1, -1, true},
        {"BASE_COFINS", declarada("VAL_BASE_COFINS", "BASE_COFINS"), 1},
        {"VAL_COFINS", declarada("VAL_COFINS", "VAL_COFINS"), 1, -1, true},
    };
    if (pisCofinsConferidos)
        for (TDiferenca& d : diferencas)
            if (QString(d.coluna).contains("PIS") || QString(d.coluna).contains("COFINS"))
                d.valor = 0;
    if (std::any_of(diferencas.begin(), diferencas.end(), [](const TDiferenca& d) { return d.valor != 0; }))
        for (itens.First(); !itens.Eof(); itens.Next())
            for (TDiferenca& d : diferencas) {
                if (d.valor == 0)
                    continue;
                const double coluna = Le(itens, d.coluna);
                if ((d.qualifica == 1 && coluna == 0) || (d.qualifica == 2 && coluna <= 0))
                    continue;
                itens.Edit();
                Poe(itens, d.coluna, coluna + d.valor);
                if (d.custo != 0 && !(d.custoSoNacional && importada))
                    Poe(itens, "VAL_CUSTO_MEDIO", Le(itens, "VAL_CUSTO_MEDIO") + d.custo * d.valor);
                itens.Post();
                d.valor = 0;
            }

    const double baseIPINota = n.VAL_BASE_IPI;
    const double difIPI = baseIPINota != 0 ? baseIPINota - m_somas.baseIPI : 0;
    if (difIPI != 0)
        for (itens.First(); !itens.Eof(); itens.Next())
            if (Le(itens, "VAL_IPI") != 0 && Le(itens, "VAL_BASE_IPI") > difIPI) {
                itens.Edit();
                Poe(itens, "VAL_BASE_IPI", Le(itens, "VAL_BASE_IPI") + difIPI);
                itens.Post();
                break;
            }
}

double TGravacao::SomaItens(const char* coluna)
{
    double soma = 0;
    for (itens.First(); !itens.Eof(); itens.Next())
        soma += Le(itens, coluna);
    return soma;
}

// --- Step 9.
void TGravacao::Totaliza()
{
    static const char* const somas[] = {"BASE_PIS",
                                        "VAL_PIS",
                                        "BASE_COFINS",
                                        "VAL_COFINS",
                                        "VAL_BASE_MAJORACAO_COFINS",
                                        "VAL_MAJORACAO_COFINS",
                                        "VAL_BC_FCP",
                                        "VAL_ICMS_COMB_POBREZA",
                                        "VAL_ICMS_PARTIL_UF_REM",
                                        "VAL_ICMS_PARTIL_UF_DEST",
                                        "VAL_BCICMS_UF_DEST",
                                        "VAL_BCFCP_ST",
                                        "VAL_FCP_ST",
                                        "BASE_ICMS_ANTECIPADO",
                                        "VAL_ICMS_ANTECIPADO",
                                        "VAL_BC_FCP_OUTROS",
                                        "VAL_FCP_OUTROS",
                                        "BASE_PIS_FPF",
                                        "VAL_PIS_FPF",
                                        "BASE_COFINS_FPF",
                                        "VAL_COFINS_FPF",
                                        "VAL_BCFCP_ST_ARECOLHER",
                                        "VAL_FCP_ST_ARECOLHER",
                                        "BASEST_NAO_DESTACADO",
                                        "VALORST_NAO_DESTACADO",
                                        "VAL_CUSTO_MEDIO",
                                        "VAL_CUSTO_MEDIO_SEM_ICMSRET",
                                        "VAL_BASE_ICM_RETIDO",
                                        "VAL_ICMS_RETIDO",
                                        "BASE_ICMSRET_ARECOLHER",
                                        "VALOR_ICMSRET_ARECOLHER",
                                        "BASE_ICMS",
                                        "VAL_ICMS",
                                        "VAL_OUTROS",
                                        "BASE_ICMS_AUX_OUTROS",
                                        "VALOR_ICMS_AUX_OUTROS",
                                        "VAL_BASE_IPI"};
    QStringList colunas;
    for (const char* coluna : somas)
        colunas << QString("coalesce(sum(%1), 0)").arg(coluna);
    const TChaveNotaFiscal& c = n.Chave;
    Cursor soma = banco.Query("select " + colunas.join(", ")
                                  + " from FAT_MOVIMENTO_ITEM where EMPRESA = ? and REVENDA = ? and"
                                    " TIPO_TRANSACAO = ? and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ?"
                                    " and CONTADOR = ?",
                              {nota["EMPRESA"].AsInteger(), nota["REVENDA"].AsInteger(), c.TipoTransacao, c.NumeroNota,
                               c.SerieNota, c.Contador});
    soma.Next();
    std::map<QString, double> t;
    for (int i = 0; i < int(std::size(somas)); ++i)
        t[somas[i]] = soma[i].AsFloat();

    nota.Edit();
    Poe(nota, "VAL_BASE_PIS", t["BASE_PIS"]);
    Poe(nota, "VAL_PIS", t["VAL_PIS"]);
    Poe(nota, "VAL_BASE_COFINS", t["BASE_COFINS"]);
    Poe(nota, "VAL_COFINS", t["VAL_COFINS"]);
    Poe(nota, "VAL_BASE_MAJORACAO_COFINS", t["VAL_BASE_MAJORACAO_COFINS"]);
    Poe(nota, "VAL_RETENCAO_PIS", m_retencaoPis);
    Poe(nota, "VAL_RETENCAO_COFINS", m_retencaoCofins);
    const bool naoGravado = s.ICMSNaoGravadoNaNota && !o.ImprimeNota && !o.UsarEstesVlrsICMSNormal;
    if (!naoGravado) {
        if (GravaICMSOperProp()) {
            Poe(nota, "BASE_ICMS_AUX_OUTROS", 0);
            Poe(nota, "VALOR_ICMS_AUX_OUTROS", 0);
            Poe(nota, "VAL_BASE_ICMS", t["BASE_ICMS"] + t["BASE_ICMS_AUX_OUTROS"]);
            Poe(nota, "VAL_ICMS", t["VAL_ICMS"] + t["VALOR_ICMS_AUX_OUTROS"]);
        } else if (m_creditoSimples || Le(nota, "VAL_CREDITO_ICMS_SIMPLES_NAC") > 0) {
            Poe(nota, "VAL_BASE_ICMS", t["BASE_ICMS"]);
            Poe(nota, "VAL_ICMS", t["VAL_ICMS"]);
            Poe(nota, "VAL_OUTROS_ICMS", t["VAL_OUTROS"]);
        }
    } else {
        Poe(nota, "BASE_ICMS_AUX_OUTROS", t["BASE_ICMS_AUX_OUTROS"]);
        Poe(nota, "VALOR_ICMS_AUX_OUTROS", t["VALOR_ICMS_AUX_OUTROS"]);
        Poe(nota, "VAL_BASE_ICMS", t["BASE_ICMS"]);
        Poe(nota, "VAL_ICMS", t["VAL_ICMS"]);
        Poe(nota, "VAL_OUTROS_ICMS", t["VAL_OUTROS"]);
    }
    static const std::pair<const char*, const char*> doQuery[] = {
        {"VAL_BC_FCP", "VAL_BC_FCP"},
        {"VAL_ICMS_COMB_POBREZA", "VAL_ICMS_COMB_POBREZA"},
        {"VAL_ICMS_PARTIL_UF_REM", "VAL_ICMS_PARTIL_UF_REM"},
        {"VAL_ICMS_PARTIL_UF_DEST", "VAL_ICMS_PARTIL_UF_DEST"},
        {"VAL_BCICMS_UF_DEST", "VAL_BCICMS_UF_DEST"},
        {"VAL_BCFCP_ST", "VAL_BCFCP_ST"},
        {"VAL_FCP_ST", "VAL_FCP_ST"},
        {"BASE_ICMS_ANTECIPADO", "BASE_ICMS_ANTECIPADO"},
        {"VAL_ICMS_ANTECIPADO", "VAL_ICMS_ANTECIPADO"},
        {"VAL_BC_FCP_OUTROS", "VAL_BC_FCP_OUTROS"},
        {"VAL_FCP_OUTROS", "VAL_FCP_OUTROS"},
        {"BASE_PIS_FPF", "BASE_PIS_FPF"},
        {"VAL_PIS_FPF", "VAL_PIS_FPF"},
        {"BASE_COFINS_FPF", "BASE_COFINS_FPF"},
        {"VAL_COFINS_FPF", "VAL_COFINS_FPF"},
        {"VAL_BCFCP_ST_ARECOLHER", "VAL_BCFCP_ST_ARECOLHER"},
        {"VAL_FCP_ST_ARECOLHER", "VAL_FCP_ST_ARECOLHER"},
        {"BASEST_NAO_DESTACADO", "BASEST_NAO_DESTACADO"},
        {"VALORST_NAO_DESTACADO", "VALORST_NAO_DESTACADO"},
        {"TOT_CUSTO_MEDIO", "VAL_CUSTO_MEDIO"},
        {"TOT_CUSTO_MEDIO_SEM_ICMSRET", "VAL_CUSTO_MEDIO_SEM_ICMSRET"},
        {"VAL_BASE_ICM_RETIDO", "VAL_BASE_ICM_RETIDO"},
        {"VAL_ICMS_RETIDO", "VAL_ICMS_RETIDO"},
        {"BASE_ICMSRET_ARECOLHER", "BASE_ICMSRET_ARECOLHER"},
        {"VALOR_ICMSRET_ARECOLHER", "VALOR_ICMSRET_ARECOLHER"},
    };
    for (const auto& [coluna, somaItens] : doQuery)
        Poe(nota, coluna, t[somaItens]);
    if (n.REGIME_ESPECIAL_ST)
        Poe(nota, "DESCONTO_ICMS_RETIDO", t["VAL_ICMS_RETIDO"]);

    double total = n.TOT_MERCADORIA + n.TOT_IPI + n.VAL_FRETE + n.VAL_SEGURO + n.VAL_EMBALAGEM
                   + n.VAL_ENCARGOS_FINANCEIROS - s.DescontoNota;
    if (n.SOMA_ICMS_RETIDO && !n.REGIME_ESPECIAL_ST)
        total += Le(nota, "VAL_ICMS_RETIDO");
    total += Le(nota, "VAL_FCP_ST");
    if (importada) {
        if (nota["SOMA_ICMS_NORMAL"].AsString() == "S")
            total += Le(nota, "VAL_ICMS") != 0 ? Le(nota, "VAL_ICMS") + Le(nota, "VAL_ICM_FRETE_SEGURO")
                                               : Le(nota, "VALOR_ICMS_AUX_OUTROS");
        total += Le(nota, "VAL_PIS") + Le(nota, "VAL_COFINS");
        for (const char* coluna : {"VAL_DESP_ADUANEIRA", "VAL_AFRMM", "VAL_TXSISCOMEX"})
            if (Le(nota, coluna) > 0)
                total += Le(nota, coluna);
        if (nota["SOMAR_II_TOTAL_NF"].AsString() == "S")
            total += Le(nota, "IMPOSTO_IMPORTACAO");
    }
    const double mva = Le(nota, "PCT_MVA_ICMSRET_PF");
    const double aliquotaPF = Le(nota, "PCT_ALIQICMS_ICMSRET_PF");
    if (mva > 0 && aliquotaPF > 0) {
        if (importada) {
            const double base = (1 + mva / 100) * total;
            Poe(nota, "BASE_ICMS_RETIDO_PF", base);
            Poe(nota, "VAL_ICMS_RETIDO_PF", base * aliquotaPF / 100);
        }
        r.datasets.RateioICMSRetidoPF(nota, itens, total);
    } else {
        Poe(nota, "BASE_ICMS_RETIDO_PF", 0);
        Poe(nota, "VAL_ICMS_RETIDO_PF", 0);
    }
    const bool somaPisCofins = nota["SOMA_PIS_COFINS"].AsString() == "S";
    if (somaPisCofins && Le(nota, "VAL_PIS_SUBST_TRIBUTARIA") + Le(nota, "VAL_COFINS_SUBST_TRIBUTA") > 0)
        r.datasets.RateioPisCofinsST(n.Chave.NumeroNota, n.Chave.SerieNota, n.Chave.TipoTransacao, n.Chave.Contador,
                                     n.TOT_MERCADORIA, Le(nota, "VAL_BASE_PIS_SUBTRIBUTA"),
                                     Le(nota, "VAL_PIS_SUBST_TRIBUTARIA"), Le(nota, "VAL_BASE_COFINS_SUBTRIBUTA"),
                                     Le(nota, "VAL_COFINS_SUBST_TRIBUTA"));
    double totalNota = total;
    if (Le(nota, "VAL_PESO_LIQUIDO") <= 0)
        totalNota += t["VAL_MAJORACAO_COFINS"];
    if (desoneradoNaNota)
        totalNota -= Le(nota, "VAL_ICMS_COMO_DESCONTO");
    if (somaPisCofins)
        totalNota += Le(nota, "VAL_PIS_SUBST_TRIBUTARIA") + Le(nota, "VAL_COFINS_SUBST_TRIBUTA");
    if (o.GravarDados) {
        totalNota += s.DescontoNota;
        if (desoneradoNaNota)
            totalNota += Le(nota, "VAL_ICMS_COMO_DESCONTO");
    }
    Poe(nota, "TOT_NOTA_FISCAL", Numero(totalNota));
    if (!(importada && n.VAL_BASE_IPI != 0))
        Poe(nota, "VAL_BASE_IPI", t["VAL_BASE_IPI"]);
    Poe(nota, "BASE_ICMSRET_ARESSARCIR", s.BaseICMSRetARessarcir);
    Poe(nota, "VALOR_ICMSRET_ARESSARCIR", s.ValorICMSRetARessarcir);
    nota.Post();
}

// --- Step 10.
void TGravacao::DiferencialICMS()
{
    if (nota["DIFERENCIAL_ICMS"].AsString() != "S")
        return;
    const double aliquota =
        TryParseFloat(tributos.Aliquotas().RetornaAliqICMSEstadual(n.UF_CLIENTE, importada ? 1 : 0)).value_or(0);
    double soma = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        itens.Edit();
        Poe(itens, "ALIQUOTA_DIFERENCA_ICMS", aliquota);
        const double diferenca = tributos.Aliquotas().CalculaDiferICMSReduzido(
            {.ValorItem = Le(itens, "VAL_TOTAL_NOTA_ITEM") - Le(itens, "VAL_DESCONTO"),
             .AliqICMSInterItem = aliquota,
             .AliqICMSDiferRev = o.AliqICMSDiferRev,
             .VlrFSEE = Le(itens, "VAL_FRETE") + Le(itens, "VAL_SEGURO") + Le(itens, "VAL_EMBALAGEM")
                        + Le(itens, "VAL_ENCARGOS_FINANCEIROS"),
             .ValICMSRetido = Le(itens, "VAL_ICMS_RETIDO"),
             .DiferMGSP = nota["TIPO_DIFER_ICMS_MG_SP"].AsString() == "S"});
        Poe(itens, "DIFERENCA_ICMS_REDUZIDO", diferenca);
        itens.Post();
        soma += diferenca;
    }
    if (std::abs(soma) > 0.00001) {
        nota.Edit();
        Poe(nota, "DIFERENCA_ICMS_REDUZIDO", soma);
        nota.Post();
    }
}

} // namespace NotaEntrada
