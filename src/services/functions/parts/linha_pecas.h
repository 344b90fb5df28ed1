#pragma once

// A chosen part becomes one priced line of a selection dataset: codes, description, location, quantity, price and
// discount, what is available, IPI and, where the operation bears it, the ICMS withheld by tax substitution (ICMS-ST)
// with its poverty-fund share (FCP). The taxes are those of `taxes/`; this only gathers their arguments.

#include <QString>

class Dataset;
class TdmConexao;
class TdmFuncoesGeraisServer;
class TdmGeralServer;
class TPecasOS;

/// The item of a line, as chosen.
struct TItemSelecao
{
    int Ordem = 0;
    int ItemEstoque = 0;
    double Quantidade = 0;
    double Valor = 0;
    /// Below 0.001 the discount is `PctDesconto`'s, as its absolute value.
    double Desconto = 0;
    double PctDesconto = 0;
    double ValFrete = 0;
    QString OrdemCompraCliente;
    QString CodItemPedidoCompra;
};

/// How the operation is taxed.
struct TImpostosSelecao
{
    /// The ICMS-ST kind: "V" a margin on the value, "P" the public price, "B" the stock's unit base, "N" none.
    QString Para_ICMS_Retido;
    QString TipoTransacao;
    bool EnquadradoSimples = false;
    /// The dealership whose stock is shown.
    int CEmpresa = 0;
    int CRevenda = 0;
    QString Valorizacao;
    /// "D" a return, "T" IPI on the net value.
    QString SubTipoTransacao;
    QString IpiVendaTransacao;
    QString Categoria_Pecas_ST;
    QString CalculaICMRetVendaDE;
    QString UFCliente;
    /// The customer kind ("F" or "J") and, in its third character, the line's total flag (0 marks a bonus line).
    QString Fisjur;
    QString Suframa;
    QString SomaIPIICMSCalcST;
    bool UsaPrecoMarkUp = false;
    bool CalculaIPIValorizacao = false;
    double ICMS_InterEstadual = 0;
    double PctCargaTribMedia = 0;
    int IndicadorPresenca = 0;
    bool CalculaComDifal = false;
};

/// Which fields of the chosen parts hold what. An empty name is a value not given.
struct TCamposSelecionado
{
    QString Ordem;
    QString Codigo;
    QString Quantidade;
    QString Preco;
    /// The line's whole discount, which becomes a unit discount.
    QString Desconto;
    /// The price that the counter's window takes when the brand or the dealership prices with four decimals.
    QString Preco4Casas;
    QString PerDesconto;
};

class TLinhaPecas
{
public:
    TLinhaPecas(TdmGeralServer& geral, const TPecasOS& pecasOS);

    /// Appends and posts the line of `item` to `selecao`, which must hold the line's fields.
    void InsereItemSelecao(const TItemSelecao& item, Dataset& selecao, const TImpostosSelecao& impostos) const;
    /// A line of `selecao` per chosen part, in order. The optional fields `ORDEM_COMPRA_CLIENTE`,
    /// `COD_ITEM_PEDIDO_COMPRA` and `VAL_FRETE` of a chosen part go with it. Whether the dealership prices with four
    /// decimals is what `funcoes` read at login. Throws for a discount on no quantity.
    void InsereSelecao(const TdmFuncoesGeraisServer& funcoes, Dataset& selecao, const Dataset& selecionados,
                       const TCamposSelecionado& campos, const TImpostosSelecao& impostos) const;
    /// The margin of value added for ICMS-ST: the CFOP reference's for the customer's category and state, replaced
    /// by a positive margin of the NCM rule (for a part not made by the factory, by its parallel margin), or without
    /// a rule by the state's margin for the NCM. 0 without the customer.
    double BuscaPercMargemLucro(int empresa, int revenda, int cliente, int codTributacao, const QString& tipoTransacao,
                                const QString& uf, const QString& ncm, const QString& itemOriginal) const;
    /// The price column of the valuation: "G" warranty, "M" or "R" cost, otherwise the public price (or the mark-up
    /// price, when it is used and set). 0 for an unknown part.
    double RetornaPrecoPublico(const QString& valorizacao, bool usaPrecoMarkUp, int codItem) const;

private:
    TdmGeralServer& m_geral;
    TdmConexao& m_conexao;
    const TPecasOS& m_pecasOS;
};
