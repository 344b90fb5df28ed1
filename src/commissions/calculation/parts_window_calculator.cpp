#include "commissions/amounts.h"
#include "commissions/calculation/calculators.h"

namespace {

void Credita(const TRegraBoqueta& regra, TDocumentoBoqueta& documento, TApuracaoRegra& apuracao)
{
    // The opposite of the workshop: here the option keeps the franchise within the discount.
    const double desconto = SemRuido(documento.desconto - (regra.naoSubtrairFranquia ? 0 : documento.franquia));
    const int sinal = documento.devolucao ? -1 : 1;
    const double liquido = SemRuido(sinal * (documento.valorVenda - (regra.consideraDesconto ? desconto : 0)));

    TAnaliticoBoqueta& analitico = documento.analitico;
    analitico.valVenda = sinal * documento.valorVenda;
    analitico.valDesconto = sinal * desconto;
    analitico.valLiquido = liquido;
    analitico.valFranquia = documento.franquia;
    apuracao.Credita(std::move(analitico), {.venda = liquido, .pecas = liquido});
}

/// The bands apply only when the first of them pays something.
double PercentualDoVendedor(const TRegraBoqueta& regra, double totalVendas)
{
    if (regra.perComissaoTotal != 0)
        return regra.perComissaoTotal;
    return regra.faixas.front().percentual != 0 ? BuscaFaixa(regra.faixas, totalVendas).percentual : 0;
}

QStringList ColunasOcultas(const TRegraBoqueta& regra)
{
    QStringList colunas;
    if (regra.categoriasPeca.isEmpty())
        colunas.append("DES_CATEGORIA_SERVICO");
    if (regra.categoriasOS.isEmpty())
        colunas.append("DES_CATEGORIA_OS");
    return colunas;
}

} // namespace

void CalculaRegraBoqueta(const TRegraBoqueta& regra, std::vector<TDocumentoBoqueta> documentos,
                         TApuracaoFormula& formula)
{
    TApuracaoRegra apuracao(formula, regra, TTipoRegra::Boqueta, ColunasOcultas(regra));
    for (TDocumentoBoqueta& documento : documentos)
        Credita(regra, documento, apuracao);

    apuracao.Fecha([&](TRegraComissao& linha, TResumo& resumo) {
        linha.perComissao = PercentualDoVendedor(regra, linha.totalVendas);
        linha.totalComissao = Percentual(linha.totalPecas, linha.perComissao);
        Acumula(resumo.totalBoqueta, linha.totalComissao);
    });
}
