#include "commissions/calculation/parts_documents.h"

#include "commissions/calculation/parts_sales.h"

#include <QStringList>

#include <map>

namespace {

/// The keys (company, dealership, department, promotion) of the promotions in force during the period.
TChaves PromocoesPorDepartamento(const TSelecao& selecao, const TRegraPecas& regra)
{
    const QString sql = R"(
        select PPR.EMPRESA, PPR.REVENDA, PPR.PROMOCAO, PPR.DEPARTAMENTOS_VALIDADE
          from PEC_PROMOCAO PPR
         where PPR.DTA_INICIO <= :FIM and PPR.DTA_FIM >= :INICIO)";
    TChaves chaves;
    for (TRegistro promocao = selecao.Abre(sql + FiltroRevendas(regra, "PPR")); promocao.Proximo();) {
        for (const QString& item : ItensDaLista(promocao.Texto("DEPARTAMENTOS_VALIDADE"))) {
            bool ehDepartamento = false;
            const int departamento = item.toInt(&ehDepartamento);
            if (ehDepartamento)
                chaves.append({promocao["EMPRESA"], promocao["REVENDA"], departamento, promocao["PROMOCAO"]});
        }
    }
    return chaves;
}

std::vector<TDocumentoPecas> LeVendas(const TSelecao& selecao, const TRegraPecas& regra)
{
    // An item is on promotion when one covers it on the note's date and in the note's department. Only items on
    // promotion leave only the notes of the promotions' departments.
    const bool somente = regra.tipoVenda == TRegraPecas::Promocao::Somente;
    const bool porPromocao = somente || regra.tipoVenda == TRegraPecas::Promocao::Fora;
    const TVendasPecas consulta{
        .transacoes = CodigosDeVenda(selecao, regra.transacoesVenda, !regra.ignorarVendasInternas),
        .promocoes = porPromocao ? std::optional(PromocoesPorDepartamento(selecao, regra)) : std::nullopt,
        .somentePromocao = somente,
        .porItem = regra.tipoCalculo != TRegraPecas::Calculo::Total,
        .comCodigoDoItem = regra.tipoCalculo == TRegraPecas::Calculo::Item && !regra.emEquipe,
    };
    const QString fase = "Vendas Peças ...";
    selecao.aoProgredir(fase, 0, 0);
    auto vendas = JuntaVendasPecas(selecao, regra, consulta);
    selecao.aoProgredir(fase, int(vendas.size()), int(vendas.size()));
    OrdenaDocumentos(vendas, [](const TDocumentoPecas& venda) { return venda.numeroNota; });
    return vendas;
}

/// Always per note and whatever the promotions. They go to the sellers of the sale, unless that note carried services.
std::vector<TDocumentoPecas> LeDevolucoes(const TSelecao& selecao, const TRegraPecas& regra)
{
    const TVendasPecas consulta{
        .transacoes = CodigosDeDevolucao(selecao, regra.transacoesDevolucao),
        .promocoes = std::nullopt,
        .devolucoes = true,
    };
    const QString fase = "Devoluções de Peças ...";
    selecao.aoProgredir(fase, 0, 0);
    auto devolucoes = JuntaVendasPecas(selecao, regra, consulta);
    selecao.aoProgredir(fase, int(devolucoes.size()), int(devolucoes.size()));
    OrdenaDocumentos(devolucoes, [](const TDocumentoPecas& devolucao) { return devolucao.analitico.nota; });
    return devolucoes;
}

/// The billing operations of the period, by company and dealership, read once per run for the rules of the same
/// dealerships.
using TOperacoesDoPeriodo = std::map<std::pair<int, int>, std::set<int>>;

const TOperacoesDoPeriodo& OperacoesDoPeriodo(const TSelecao& selecao, const TRegraPecas& regra)
{
    const QString filtro = FiltroPeriodoComHora("FO.DTA_OPERACAO") + FiltroRevendas(regra, "FO");
    return selecao.leituras.Le<TOperacoesDoPeriodo>("operações" + filtro, [&] {
        TOperacoesDoPeriodo operacoes;
        for (TRegistro linha =
                 selecao.Abre("select FO.EMPRESA, FO.REVENDA, FO.OPERACAO" + De("FAT_OPERACAO FO", filtro));
             linha.Proximo();)
            operacoes[{linha.Inteiro("EMPRESA"), linha.Inteiro("REVENDA")}].insert(linha.Inteiro("OPERACAO"));
        return operacoes;
    });
}

void LeOperacoes(const TSelecao& selecao, const TRegraPecas& regra, TDocumentosPecas& lidos)
{
    const TChaves condicoes = regra.condicoesAVista + regra.condicoesAPrazo;
    const bool distingue = std::ranges::any_of(
        regra.faixas, [](const TFaixa& faixa) { return faixa.perAVista != 0 || faixa.perAPrazo != 0; });
    if (condicoes.isEmpty() || !distingue)
        return;

    // The operations' conditions are read as a scan of the ranges of the period's operations, not looked up one by
    // one, and only those of the period's operations count.
    const TOperacoesDoPeriodo& operacoes = OperacoesDoPeriodo(selecao, regra);
    QStringList faixas;
    for (const auto& [revenda, numeros] : operacoes) {
        faixas.append(QString("(FOC.EMPRESA = %1 and FOC.REVENDA = %2 and FOC.OPERACAO between %3 and %4)")
                          .arg(revenda.first)
                          .arg(revenda.second)
                          .arg(*numeros.begin())
                          .arg(*numeros.rbegin()));
    }
    if (faixas.isEmpty())
        return;
    const QString sql =
        "select FOC.EMPRESA, FOC.REVENDA, FOC.OPERACAO, FOC.CONDICAO"
        + De("FAT_OPERACAO_CONDICAO FOC",
             " and (" + faixas.join(" or ") + ")" + FiltroChaves({"FOC.EMPRESA", "FOC.CONDICAO"}, condicoes));
    const QSet<TChave> aVista(regra.condicoesAVista.begin(), regra.condicoesAVista.end());
    const QSet<TChave> aPrazo(regra.condicoesAPrazo.begin(), regra.condicoesAPrazo.end());
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        const Value empresa = linha.NaPosicao(0);
        const TNumeroNaRevenda operacao{empresa.AsInteger(), linha.NaPosicao(1).AsInteger(),
                                        linha.NaPosicao(2).AsInteger()};
        const auto daRevenda = operacoes.find({operacao.empresa, operacao.revenda});
        if (daRevenda == operacoes.end() || !daRevenda->second.contains(operacao.numero))
            continue;
        const TChave condicao{empresa, linha.NaPosicao(3)};
        if (aVista.contains(condicao))
            lidos.operacoesAVista.insert(operacao);
        if (aPrazo.contains(condicao))
            lidos.operacoesAPrazo.insert(operacao);
    }
}

} // namespace

TDocumentosPecas BuscaDocumentos(const TSelecao& selecao, const TRegraPecas& regra)
{
    TDocumentosPecas lidos;
    lidos.vendas = LeVendas(selecao, regra);
    lidos.devolucoes = LeDevolucoes(selecao, regra);
    LeOperacoes(selecao, regra, lidos);
    return lidos;
}
