#include "commissions/amounts.h"
#include "commissions/calculation/calculators.h"

namespace {

using Base = TRegraVeiculo::Base;
using ComissaoDireta = TRegraVeiculo::ComissaoDireta;
using Medida = TRegraVeiculo::Medida;

bool EhDevolucao(const TAnaliticoVeiculo& analitico)
{
    return analitico.tipoVenda == u"DV";
}

bool EhVendaDireta(const TAnaliticoVeiculo& analitico)
{
    return analitico.tipoVenda == u"VD";
}

double CalculaLucroVeiculo(const QList<TLinhaCusteio>& custeio, double valorVenda, TRegraVeiculo::Lucro tipo)
{
    int TLinhaCusteio::*sinal = nullptr;
    switch (tipo) {
    case TRegraVeiculo::Lucro::Bruto: sinal = &TLinhaCusteio::lucroBruto; break;
    case TRegraVeiculo::Lucro::Gerencial: sinal = &TLinhaCusteio::margemContribuicao; break;
    case TRegraVeiculo::Lucro::SobreCusto: sinal = &TLinhaCusteio::custoTotal; break;
    default: return 0;
    }

    double lucro = valorVenda;
    for (const TLinhaCusteio& linha : custeio) {
        if (linha.conta)
            Acumula(lucro, -(linha.*sinal) * (linha.usaValorFixo ? linha.valorFixo : linha.valHistorico));
    }
    return lucro;
}

double CalculaFormulaCusteio(const QList<TLinhaFormulaCusteio>& linhas)
{
    double comissao = 0;
    for (const TLinhaFormulaCusteio& linha : linhas)
        Acumula(comissao, linha.pagaPercentual ? Percentual(linha.valor, linha.perComissao) : linha.valor);
    return comissao;
}

TCodigoTipoVenda CodigoTipoVenda(const TDocumentoVeiculo& documento)
{
    if (documento.fase == TFaseVeiculo::VendaDireta)
        return TCodigoTipoVenda::Direta;
    if (documento.fase == TFaseVeiculo::Compra)
        return TCodigoTipoVenda::CompraUsado;
    if (documento.analitico.novoUsado == u"N")
        return TCodigoTipoVenda::NormalNovo;
    return documento.analitico.novoUsado == u"U" ? TCodigoTipoVenda::NormalUsado : TCodigoTipoVenda::Outro;
}

/// The values of a document, those of a return still positive. A return undoes what its sale was worth, when that
/// is on record.
TComissaoAnalitico Valores(const TRegraVeiculo& regra, const TDocumentoVeiculo& documento,
                           const TDocumentosVeiculos& lidos)
{
    const TAnaliticoVeiculo& analitico = documento.analitico;
    if (documento.fase == TFaseVeiculo::Compra)
        return {.valVenda = documento.valorVenda};
    if (documento.fase == TFaseVeiculo::Devolucao) {
        const auto venda = lidos.vendasDevolvidas.find(
            {analitico.empresaFatoperacao, analitico.revendaFatoperacao, documento.fatoperacaoOriginal});
        if (venda != lidos.vendasDevolvidas.end())
            return venda->second;
    }

    const QList<TLinhaCusteio> custeio = lidos.custeio.value({documento.empresaVeiculo, analitico.veiculo});
    return {
        .valVenda = documento.valorVenda,
        .valLucro = CalculaLucroVeiculo(custeio, documento.valorVenda, regra.lucroAplicarSobre),
        .valComissao = regra.comissaoVendaDireta == ComissaoDireta::DoVeiculo ? documento.comissaoVendedor : 0,
    };
}

void Credita(const TRegraVeiculo& regra, TDocumentoVeiculo documento, const TComissaoAnalitico& valores,
             TApuracaoRegra& apuracao)
{
    const int sinal = documento.fase == TFaseVeiculo::Devolucao ? -1 : 1;
    const TCredito credito{
        .tipo = CodigoTipoVenda(documento),
        .venda = sinal * valores.valVenda,
        .lucro = sinal * valores.valLucro,
        .desconto = sinal * documento.desconto,
        .pago = sinal * documento.pagamento,
        .quantidade = sinal,
        .comissaoDireta = valores.valComissao,
    };

    TAnaliticoVeiculo& analitico = documento.analitico;
    analitico.valVenda = credito.venda;
    analitico.valLucro = credito.lucro;
    if (credito.venda != 0) {
        const double semDesconto =
            analitico.tipoTransacao == u"VD" ? documento.desconto + credito.venda : analitico.totNotaFiscal;
        analitico.perLucro = Proporcao(credito.lucro, credito.venda);
        analitico.perDescontos = Centavos(Proporcao(documento.desconto, semDesconto));
    }
    if (regra.porVeiculo) {
        analitico.valComissao = sinal * valores.valComissao;
        analitico.perComissao = valores.perComissao;
    }
    if (analitico.dtaPagamento.isValid())
        analitico.valPagamento = credito.pago;
    apuracao.Credita(std::move(analitico), credito);
}

/// Works out the commission of one seller's row.
class TComissaoVendedor
{
public:
    TComissaoVendedor(const TRegraVeiculo& regra, const TDocumentosVeiculos& lidos, TRegraComissao& linha,
                      TResumo& resumo)
        : m_regra(regra), m_lidos(lidos), m_linha(linha), m_resumo(resumo)
    {}

    void Calcula()
    {
        if (m_linha.totalVendas != 0) {
            m_linha.perLucro = Proporcao(m_linha.totalLucro, m_linha.totalVendas);
            m_linha.perDescontos = Proporcao(m_linha.totalDescontos, m_linha.totalVendas + m_linha.totalDescontos);
        }

        if (m_regra.perComissao != 0)
            PagaPercentualFixo();
        else if (m_regra.valComissao != 0)
            PagaPorUnidade();
        else if (m_regra.PagaPorFaixas() && m_regra.porVeiculo)
            PagaFaixaDeCadaVeiculo();
        else if (m_regra.PagaPorFaixas())
            PagaFaixaDoTotal();
    }

private:
    std::vector<TAnaliticoVeiculo>& Analiticos()
    {
        return std::get<std::vector<TAnaliticoVeiculo>>(m_linha.analiticos);
    }

    /// Adds to the row's commission, and shows it under one column of the summary.
    void Paga(double comissao, double& totalDoResumo)
    {
        Acumula(m_linha.totalComissao, comissao);
        Acumula(totalDoResumo, comissao);
    }

    void PagaPercentualFixo()
    {
        m_linha.perComissao = m_regra.perComissao;
        if (m_regra.aplicarSobre == Base::Pagamento)
            Paga(Percentual(m_linha.totalPagamento, m_regra.perComissao), m_resumo.totalVendaNormal);
        else if (m_regra.aplicarSobre == Base::Venda || m_regra.aplicarSobre == Base::Lucro)
            PagaPercentual(m_regra.perComissao);
    }

    /// New, direct and used sales are each rounded by themselves.
    void PagaPercentual(double percentual)
    {
        const bool sobreLucro = m_regra.aplicarSobre == Base::Lucro;
        const auto sobre = [&](double vendas, double lucro) {
            return Percentual(sobreLucro ? lucro : vendas, percentual);
        };
        const double direta = m_regra.comissaoVendaDireta == ComissaoDireta::Percentual
                                  ? sobre(m_linha.totalVendaDireta, m_linha.totalLucroDireta)
                                  : m_linha.totalComissaoDireta;
        Paga(sobre(m_linha.totalVendaNormal, m_linha.totalLucroNormal), m_resumo.totalVendaNormal);
        Paga(direta, m_resumo.totalVendaDireta);
        Paga(sobre(m_linha.totalVendaUsados, m_linha.totalLucroUsados), m_resumo.totalUsados);
    }

    /// The summary shows it under purchases, whatever the rule selects.
    void PagaPorUnidade()
    {
        m_linha.valComissao = m_regra.valComissao;
        Paga(m_regra.valComissao * m_linha.totalQtde, m_resumo.totalCompraUsados);
    }

    /// The quantity is always the seller's total.
    TFaixa Faixa(double venda, double lucro, double perLucro, double perDescontos) const
    {
        switch (m_regra.tipoFaixa) {
        case Medida::Venda: return BuscaFaixa(m_regra.faixas, venda);
        case Medida::Lucro: return BuscaFaixa(m_regra.faixas, lucro);
        case Medida::PerLucro: return BuscaFaixa(m_regra.faixas, perLucro);
        case Medida::PerDesconto: return BuscaFaixa(m_regra.faixas, perDescontos);
        case Medida::Quantidade: return BuscaFaixa(m_regra.faixas, m_linha.totalQtde);
        }
        return {};
    }

    void PagaFaixaDoTotal()
    {
        const TFaixa faixa = Faixa(m_linha.totalVendas, m_linha.totalLucro, m_linha.perLucro, m_linha.perDescontos);
        if (faixa.percentual != 0) {
            m_linha.perComissao = faixa.percentual;
            PagaPercentual(faixa.percentual);
        } else if (m_regra.aplicarSobre == Base::Venda) {
            Paga(faixa.valor, m_resumo.totalVendaNormal);
            Paga(m_linha.totalComissaoDireta, m_resumo.totalVendaDireta);
            // Used cars earn the band's value a second time.
            if (m_linha.totalVendaUsados > 0)
                Paga(faixa.valor, m_resumo.totalUsados);
        }
        for (TAnaliticoVeiculo& analitico : Analiticos())
            PagaFormulaCusteio(analitico);
    }

    void PagaFaixaDeCadaVeiculo()
    {
        for (TAnaliticoVeiculo& analitico : Analiticos()) {
            const TFaixa faixa =
                Faixa(analitico.valVenda, analitico.valLucro, analitico.perLucro.value_or(0), analitico.perDescontos);
            const double base = m_regra.aplicarSobre == Base::Lucro ? analitico.valLucro : analitico.valVenda;
            const double valor = EhDevolucao(analitico) ? -faixa.valor : faixa.valor;
            const double comissao = faixa.percentual != 0 ? Percentual(base, faixa.percentual) : valor;

            const bool direta = m_regra.comissaoVendaDireta == ComissaoDireta::Percentual && EhVendaDireta(analitico);
            Paga(comissao, direta ? m_resumo.totalVendaDireta : m_resumo.totalVendaNormal);
            if (analitico.novoUsado == u"U")
                Acumula(m_resumo.totalUsados, comissao);
            AtualizaComissaoVeiculos(analitico, comissao, faixa.percentual);
            PagaFormulaCusteio(analitico);
        }
    }

    /// What the document row shows. On paid value, and for a value-only band on profit, it is not what was paid.
    void AtualizaComissaoVeiculos(TAnaliticoVeiculo& analitico, double comissao, double percentual) const
    {
        switch (m_regra.aplicarSobre) {
        case Base::Lucro: analitico.valComissao = Percentual(analitico.valLucro, percentual); break;
        case Base::Venda: analitico.valComissao = Centavos(comissao); break;
        case Base::Pagamento:
            analitico.valComissao =
                percentual > 0 ? Percentual(analitico.valPagamento.value_or(0), percentual) : Centavos(comissao);
            break;
        }
    }

    void PagaFormulaCusteio(TAnaliticoVeiculo& analitico)
    {
        const double valor = CalculaFormulaCusteio(m_lidos.formulaCusteio.value(analitico.veiculo));
        const double comissao = EhDevolucao(analitico) ? -valor : valor;
        analitico.valComissaoCusteio = comissao;
        if (analitico.novoUsado == u"N")
            Paga(comissao, EhVendaDireta(analitico) ? m_resumo.totalVendaDireta : m_resumo.totalVendaNormal);
        else if (analitico.novoUsado == u"U")
            Paga(comissao, m_resumo.totalUsados);
        else
            Acumula(m_linha.totalComissao, comissao);
    }

    const TRegraVeiculo& m_regra;
    const TDocumentosVeiculos& m_lidos;
    TRegraComissao& m_linha;
    TResumo& m_resumo;
};

} // namespace

void CalculaRegraVeiculo(const TRegraVeiculo& regra, TDocumentosVeiculos lidos, TApuracaoFormula& formula)
{
    TApuracaoRegra apuracao(formula, regra, TTipoRegra::Veiculos);
    for (TDocumentoVeiculo& documento : lidos.documentos) {
        const TComissaoAnalitico valores = Valores(regra, documento, lidos);
        Credita(regra, std::move(documento), valores, apuracao);
    }
    apuracao.Fecha(
        [&](TRegraComissao& linha, TResumo& resumo) { TComissaoVendedor(regra, lidos, linha, resumo).Calcula(); });
}
