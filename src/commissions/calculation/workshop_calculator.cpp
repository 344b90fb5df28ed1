#include "commissions/amounts.h"
#include "commissions/calculation/calculators.h"

namespace {

using Valor = TRegraOficina::Valor;

double Impostos(const TDocumentoMaoDeObra& documento, const TImpostosServicos& escolhidos)
{
    return SemRuido((escolhidos.pis ? documento.pis : 0) + (escolhidos.cofins ? documento.cofins : 0)
                    + (escolhidos.issqn ? documento.issqn : 0) + (escolhidos.csll ? documento.csll : 0)
                    + (escolhidos.irrf ? documento.irrf : 0) + documento.valorVenda * escolhidos.perOutros / 100);
}

/// A rule on parts alone or on services alone takes that part of the franchise, less its share of the discount.
double ValorDaFranquia(const TRegraOficina& regra, const TDocumentoFranquia& franquia)
{
    if (regra.consideraPecas == regra.consideraServicos)
        return franquia.valorVenda;

    const double parte = regra.consideraPecas ? franquia.pecas : franquia.servicos;
    const double semDesconto = SemRuido(franquia.valorVenda + franquia.desconto);
    const bool rateia = franquia.desconto > 0 && franquia.pecas > 0 && franquia.servicos > 0 && semDesconto != 0;
    return rateia ? parte - Centavos(franquia.desconto * parte / semDesconto) : parte;
}

/// Gives the row its value after taxes, and answers the credit that adds it to the sales and to `total`.
TCredito Liquida(TAnaliticoOficina& analitico, double valor, double impostos, double TCredito::*total)
{
    analitico.valVenda = SemRuido(valor - impostos);
    analitico.valImpostos = impostos;
    TCredito credito{.venda = analitico.valVenda};
    credito.*total = analitico.valVenda;
    return credito;
}

void CreditaDocumentos(const TRegraOficina& regra, TDocumentosOficina& lidos, TApuracaoRegra& apuracao)
{
    const auto credita = [&](TAnaliticoOficina& analitico, double valor, double impostos, double TCredito::*total) {
        const TCredito credito = Liquida(analitico, valor, impostos, total);
        apuracao.Credita(std::move(analitico), credito);
    };
    for (TDocumentoMaoDeObra& servico : lidos.maoDeObra) {
        const double impostos = Impostos(servico, regra.impostosServicos.value_or(TImpostosServicos()));
        credita(servico.analitico, servico.valorVenda, impostos, &TCredito::servicos);
    }
    for (TDocumentoPecasOficina& pecas : lidos.pecas) {
        const double impostos = pecas.impostos.Soma(regra.impostosPecas.value_or(TImpostosPecas()), pecas.valorVenda);
        credita(pecas.analitico, pecas.valorVenda, impostos, &TCredito::pecas);
    }
    for (TDocumentoFranquia& franquia : lidos.franquias)
        credita(franquia.analitico, ValorDaFranquia(regra, franquia), 0, &TCredito::franquia);

    // A mechanic's franchise is his own, even under a team rule.
    for (TDocumentoFranquia& franquia : lidos.franquiasDeMecanicos) {
        if (franquia.valorVenda <= 0)
            continue;
        const TCredito credito = Liquida(franquia.analitico, franquia.valorVenda, 0, &TCredito::franquia);
        apuracao.CreditaAoVendedor(franquia.analitico.vendedorVenda, franquia.analitico, credito);
    }
}

/// The three percentages: the fixed ones when any is set, else those of the band, provided that the first band does
/// not start at 0.
TFaixa BuscaFaixaOficina(const TRegraOficina& regra, const TRegraComissao& linha)
{
    if (regra.perComissaoTotal != 0 || regra.perComissaoPeca != 0 || regra.perComissaoServico != 0) {
        return {.percentual = regra.perComissaoTotal,
                .perPeca = regra.perComissaoPeca,
                .perServico = regra.perComissaoServico};
    }
    if (regra.faixas.front().inicio == 0)
        return {};

    switch (regra.tipoFaixa) {
    case Valor::Pecas: return BuscaFaixa(regra.faixas, linha.totalPecas + linha.totalFranquia);
    case Valor::Servicos: return BuscaFaixa(regra.faixas, linha.totalServicos + linha.totalFranquia);
    case Valor::Total: return BuscaFaixa(regra.faixas, linha.totalVendas);
    }
    return {};
}

void CalculaComissao(const TRegraOficina& regra, TRegraComissao& linha, TResumo& resumo)
{
    const auto paga = [&](double base, double percentual, double& totalDoResumo) {
        const double comissao = Percentual(base, percentual);
        linha.perComissao = percentual;
        Acumula(linha.totalComissao, comissao);
        Acumula(totalDoResumo, comissao);
    };

    const TFaixa faixa = BuscaFaixaOficina(regra, linha);
    switch (regra.aplicarSobre) {
    case Valor::Total:
        // The franchise earns nothing here, although it counts towards the band.
        paga(linha.totalServicos, faixa.percentual, resumo.totalServicos);
        paga(linha.totalPecas, faixa.percentual, resumo.totalPecasOficina);
        break;
    case Valor::Servicos:
        paga(linha.totalServicos + linha.totalFranquia, faixa.perServico, resumo.totalServicos);
        break;
    case Valor::Pecas: paga(linha.totalPecas + linha.totalFranquia, faixa.perPeca, resumo.totalPecasOficina); break;
    }
}

QStringList ColunasOcultas(const TRegraOficina& regra)
{
    QStringList colunas;
    if (regra.categoriasServico.isEmpty() && regra.categoriasPeca.isEmpty())
        colunas.append("DES_CATEGORIA_SERVICO");
    if (regra.categoriasOS.isEmpty())
        colunas.append("DES_CATEGORIA_OS");
    return colunas;
}

} // namespace

void CalculaRegraOficina(const TRegraOficina& regra, TDocumentosOficina lidos, TApuracaoFormula& formula)
{
    TApuracaoRegra apuracao(formula, regra, TTipoRegra::Oficina, ColunasOcultas(regra));
    CreditaDocumentos(regra, lidos, apuracao);
    apuracao.Fecha([&](TRegraComissao& linha, TResumo& resumo) { CalculaComissao(regra, linha, resumo); });
}
