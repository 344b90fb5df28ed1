#pragma once

// What a vehicle rule reads: its sales, returns, direct sales and used-car purchases, and the costing of their
// vehicles.

#include "commissions/calculation/selection.h"

#include <map>

enum class TFaseVeiculo { Venda, Devolucao, VendaDireta, Compra };

/// The values of a return are still positive here.
struct TDocumentoVeiculo
{
    TFaseVeiculo fase = TFaseVeiculo::Venda;
    /// Everything that describes the document; the calculator adds the amounts.
    TAnaliticoVeiculo analitico;
    int empresaVeiculo = 0;
    /// Of a return: the operation of the sale.
    int fatoperacaoOriginal = 0;
    double valorVenda = 0;
    double desconto = 0;
    double pagamento = 0;
    /// Registered on a directly sold vehicle.
    double comissaoVendedor = 0;
};

/// One line of a vehicle's costing formula.
struct TLinhaCusteio
{
    double valHistorico = 0;
    double valorFixo = 0;
    bool usaValorFixo = false;
    /// An inactive line or a subtotal counts in no sum.
    bool conta = false;
    /// +1, -1 or 0: how the line enters the cost behind each kind of profit.
    int lucroBruto = 0;
    int margemContribuicao = 0;
    int custoTotal = 0;
};

/// A costing line on which the rule pays, with one vehicle's value for it.
struct TLinhaFormulaCusteio
{
    /// The rule pays a percentage of the value, not the value itself.
    bool pagaPercentual = false;
    double valor = 0;
    double perComissao = 0;
};

/// What a sale was worth when it earned commission.
struct TComissaoAnalitico
{
    double valVenda = 0;
    double valLucro = 0;
    double perComissao = 0;
    double valComissao = 0;
};

struct TDocumentosVeiculos
{
    /// Phase after phase, each in the order of crediting.
    std::vector<TDocumentoVeiculo> documentos;
    /// By company and vehicle.
    QHash<std::pair<int, QString>, QList<TLinhaCusteio>> custeio;
    /// By vehicle alone.
    QHash<QString, QList<TLinhaFormulaCusteio>> formulaCusteio;
    /// By the operation of a returned sale.
    std::map<TNumeroNaRevenda, TComissaoAnalitico> vendasDevolvidas;
};

TDocumentosVeiculos BuscaDocumentos(const TSelecao& selecao, const TRegraVeiculo& regra);
