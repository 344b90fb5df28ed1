#include "commissions/amounts.h"
#include "commissions/calculation/calculators.h"
#include "platform/decimal.h"
#include "utils/rounding.h"

namespace {

using Medida = TRegraPecas::Medida;

/// The rule's tax choices do not apply to returns: their profit always bears these, and their value none.
constexpr TImpostosPecas impostosDeDevolucao{.pis = true, .cofins = true, .icms = true};

/// Of one document, or of a seller's totals.
struct TMedidas
{
    double venda = 0;
    double lucro = 0;
    double perLucro = 0;
    double desconto = 0;
    double perDesconto = 0;
    double quantidade = 0;
};

TFaixa BuscaFaixaPecas(const TRegraPecas& regra, const TMedidas& medidas)
{
    switch (regra.tipoFaixa) {
    case Medida::Venda: return BuscaFaixa(regra.faixas, medidas.venda);
    case Medida::Lucro: return BuscaFaixa(regra.faixas, medidas.lucro);
    case Medida::PerLucro: return BuscaFaixa(regra.faixas, medidas.perLucro);
    case Medida::Desconto: return BuscaFaixa(regra.faixas, medidas.desconto);
    case Medida::PerDesconto: return BuscaFaixa(regra.faixas, medidas.perDesconto);
    case Medida::Quantidade: return BuscaFaixa(regra.faixas, medidas.quantidade);
    }
    return {};
}

bool SoPelaQuantidadeTotal(const TRegraPecas& regra)
{
    return regra.tratarTipoCalculoQtd && regra.tipoFaixa == Medida::Quantidade
           && regra.tipoCalculo == TRegraPecas::Calculo::Total;
}

double PercentualCondicaoPagamento(const TFaixa& faixa, const TAnaliticoPecas& analitico, const TDocumentosPecas& lidos)
{
    const TNumeroNaRevenda operacao{analitico.empresaFatoperacao, analitico.revendaFatoperacao,
                                    analitico.fatoperacao.value_or(0)};
    if (faixa.perAVista != 0 && lidos.operacoesAVista.contains(operacao))
        return faixa.perAVista;
    if (faixa.perAPrazo != 0 && lidos.operacoesAPrazo.contains(operacao))
        return faixa.perAPrazo;
    return faixa.percentual;
}

/// Sets the commission of a document row that already has its value and profit.
void CalculaComissao(const TRegraPecas& regra, TDocumentoPecas& documento, const TDocumentosPecas& lidos,
                     bool comFaixas)
{
    TAnaliticoPecas& analitico = documento.analitico;
    const double base = regra.sobreLucro ? analitico.valLucro : analitico.valVenda;
    if (regra.perComissao != 0) {
        analitico.perComissao = regra.perComissao;
        analitico.valComissao = Percentual(base, regra.perComissao);
        return;
    }
    if (!comFaixas || regra.faixas.front().fim == 0)
        return;

    // The bands measure the value before taxes, although the percentage applies to it after them.
    const TMedidas medidas{
        .venda = documento.valorVenda,
        .lucro = analitico.valLucro,
        .perLucro = documento.valorVenda > 0 ? Centavos(Proporcao(analitico.valLucro, documento.valorVenda)) : 0,
        .desconto = documento.desconto,
        .perDesconto = Centavos(Proporcao(documento.desconto, documento.valorVenda + documento.desconto)),
        .quantidade = documento.quantidade,
    };
    const TFaixa faixa = BuscaFaixaPecas(regra, medidas);
    if (regra.tipoFaixa == Medida::PerDesconto)
        analitico.percDesc = medidas.perDesconto;
    analitico.perComissao = PercentualCondicaoPagamento(faixa, analitico, lidos);
    analitico.valComissao = analitico.perComissao != 0 ? Percentual(base, analitico.perComissao)
                                                       : SemRuido(documento.quantidade * faixa.valor);
}

double Lucro(const TDocumentoPecas& documento, double impostos)
{
    return SemRuido(documento.valorVenda - (documento.frete + documento.custo + impostos));
}

/// `sinal` is -1 for a return, whose discount nevertheless stays positive.
void Credita(const TRegraPecas& regra, TDocumentoPecas& documento, int sinal, TApuracaoRegra& apuracao)
{
    TAnaliticoPecas& analitico = documento.analitico;
    analitico.valCusto = documento.custo;
    for (double* valor : {&analitico.valVenda, &analitico.valLucro, &analitico.valCusto, &analitico.valImpostos,
                          &analitico.valComissao})
        *valor *= sinal;
    analitico.valDescontos = documento.desconto;
    analitico.valBruto = SemRuido(documento.desconto + analitico.valVenda);
    analitico.quantidade = analitico.valVenda < 0 ? -documento.quantidade : documento.quantidade;

    TCredito credito{.venda = analitico.valVenda, .lucro = analitico.valLucro, .desconto = documento.desconto};
    // A team earns on its totals alone: its documents show a commission, but add neither that nor their quantity.
    if (!regra.emEquipe) {
        credito.quantidade = sinal * int(RoundDecimal(documento.quantidade, 0, Rounding::HalfEven));
        credito.comissao = analitico.valComissao;
    }
    apuracao.Credita(std::move(analitico), credito);
}

/// Replaces the sum of the documents' commissions, unless the totals fall in no band that pays.
void CalculaSobreTotais(const TRegraPecas& regra, TRegraComissao& linha)
{
    TFaixa faixa{.percentual = regra.perComissao};
    if (regra.perComissao == 0 && regra.faixas.front().inicio != 0) {
        faixa = BuscaFaixaPecas(regra, {.venda = linha.totalVendas,
                                        .lucro = linha.totalLucro,
                                        .perLucro = linha.perLucro,
                                        .desconto = linha.totalDescontos,
                                        .perDesconto = linha.perDescontos,
                                        .quantidade = double(linha.totalQtde)});
    }

    if (faixa.percentual != 0) {
        linha.perComissao = faixa.percentual;
        linha.totalComissao = Percentual(regra.sobreLucro ? linha.totalLucro : linha.totalVendas, faixa.percentual);
    } else if (faixa.valor > 0) {
        linha.totalComissao = SoPelaQuantidadeTotal(regra) ? faixa.valor : faixa.valor * linha.totalQtde;
    }
}

QStringList ColunasOcultas(const TRegraPecas& regra)
{
    QStringList colunas;
    if (regra.grupos.isEmpty())
        colunas.append("DES_GRUPO");
    if (regra.categorias.isEmpty())
        colunas.append("DES_CATEGORIA");
    if (regra.tipoCalculo == TRegraPecas::Calculo::Total)
        colunas.append("ITEM_ESTOQUE");
    return colunas;
}

} // namespace

void CalculaRegraPecas(const TRegraPecas& regra, TDocumentosPecas lidos, TApuracaoFormula& formula)
{
    TApuracaoRegra apuracao(formula, regra, TTipoRegra::Pecas, ColunasOcultas(regra));
    for (TDocumentoPecas& venda : lidos.vendas) {
        venda.analitico.valImpostos = venda.impostos.Soma(regra.impostosVenda, venda.valorVenda);
        venda.analitico.valVenda = SemRuido(venda.valorVenda - venda.analitico.valImpostos);
        venda.analitico.valLucro = Lucro(venda, venda.impostos.Soma(regra.impostosRentabilidade, venda.valorVenda));
        CalculaComissao(regra, venda, lidos, !SoPelaQuantidadeTotal(regra));
        Credita(regra, venda, 1, apuracao);
    }
    for (TDocumentoPecas& devolucao : lidos.devolucoes) {
        devolucao.analitico.valImpostos = devolucao.impostos.Soma(impostosDeDevolucao, devolucao.valorVenda);
        devolucao.analitico.valVenda = devolucao.valorVenda;
        devolucao.analitico.valLucro = Lucro(devolucao, devolucao.analitico.valImpostos);
        CalculaComissao(regra, devolucao, lidos, true);
        Credita(regra, devolucao, -1, apuracao);
    }

    apuracao.Fecha([&](TRegraComissao& linha, TResumo& resumo) {
        if (linha.totalVendas != 0) {
            linha.perLucro = QELUtils::ArredondaDecimais(Proporcao(linha.totalLucro, linha.totalVendas), -2);
            linha.perDescontos = Proporcao(linha.totalDescontos, linha.totalVendas);
        }
        if (regra.tipoCalculo == TRegraPecas::Calculo::Total)
            CalculaSobreTotais(regra, linha);
        Acumula(resumo.totalPecas, linha.totalComissao);
    });
}
