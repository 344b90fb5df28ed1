#include "commissions/amounts.h"
#include "commissions/calculation/calculators.h"

namespace {

/// The fixed percentage comes first, then the fixed value per contact, then the bands.
TFaixa BuscaFaixaAgendamento(const TRegraAgendamento& regra, const TRegraComissao& linha)
{
    if (regra.perComissao != 0)
        return {.percentual = regra.perComissao};
    if (regra.valPorContato != 0)
        return {.valor = regra.valPorContato};
    if (regra.faixas.front().fim == 0)
        return {};
    return BuscaFaixa(regra.faixas, regra.faixaPorValor ? linha.totalVendas : linha.totalQtdeContatos);
}

} // namespace

void CalculaRegraAgendamento(const TRegraAgendamento& regra, std::vector<TDocumentoAgendamento> documentos,
                             TApuracaoFormula& formula)
{
    const QStringList ocultas = regra.categoriasOS.isEmpty() ? QStringList{"DES_CATEGORIA_OS"} : QStringList();
    TApuracaoRegra apuracao(formula, regra, TTipoRegra::Agendamento, ocultas);
    for (TDocumentoAgendamento& documento : documentos) {
        const TCredito credito{
            .tipo = TCodigoTipoVenda::Agendamento, .venda = documento.analitico.valVenda, .quantidade = 1};
        apuracao.Credita(std::move(documento.analitico), credito);
    }

    apuracao.Fecha([&](TRegraComissao& linha, TResumo& resumo) {
        const TFaixa faixa = BuscaFaixaAgendamento(regra, linha);
        linha.perComissao = faixa.percentual;
        linha.valPorContato = faixa.valor;
        linha.totalComissao = faixa.percentual != 0 ? Percentual(linha.totalVendas, faixa.percentual)
                                                    : Centavos(linha.totalQtdeContatos * faixa.valor);
        Acumula(resumo.totalAgendamento, linha.totalComissao);
    });
}
