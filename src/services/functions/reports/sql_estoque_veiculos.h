#pragma once

// The statements of the vehicle stock reports: the vehicles in stock today, or at an inventory date in the past, with
// their book cost, entry CFOP, the payment situation of the entry note and the document that brought each one in
// (`DADOS`: a sortable text of date, movement type and note number); and the vehicles held by outside parties at a
// date. The texts are in Oracle's dialect, with the few expressions that differ chosen by the kind of database. Every
// list of values is parsed into numbers or quoted codes, and one that is neither is refused with `ConversionError`.

#include "platform/sql/dialect.h"

#include <QDate>
#include <QString>

struct TFiltroEstoqueVeiculos
{
    int empresa = 0;
    /// Dealerships, separated by ",".
    QString revendas;
    /// 0 to 3: the order of the rows; another value keeps that of the last statement.
    int selecao = 0;
    /// 0 new, 1 used, another value both.
    int tipoVeiculo = 2;
    bool situacaoPagar = false;
    bool identificacao = false;
    /// At `dataInventario` rather than today.
    bool datasPassadas = false;
    QDate dataInventario;
    /// The lists below are separated by ","; codes may come in apostrophes. Empty: no filter.
    QString tipoTransacao;
    QString situacoes;
    QString categoriaVeiculo;
    QString modelos;
    bool ordenar = false;
    /// Payments only up to the inventory date.
    bool situacaoPagarReferencia = false;
    bool consideraDespesas = false;
    QString categoriaVeiculoDesconsiderar;
    /// "N": only the dealership's own brand; another non-empty text: only the other brands.
    QString outrasMarcas;
    QString veiculos;
    bool revendaBiMarca = false;
    /// For a two-brand dealership: "CITR", "CITR_OUTROS", "PEUG" or "PEUG_OUTROS".
    QString marca;
    /// The movements and adjustments dated on the inventory date do not count; the entry notes that make up the book
    /// cost count up to that date inclusive all the same.
    bool cat42 = false;
    /// Less the internal services done on the vehicle since its entry.
    bool desconsideraServicos = false;
    QString combustiveis;
    QString familias;
};

struct TFiltroVeiculosTerceiros
{
    int empresa = 0;
    QString revendas;
    /// The transaction types that put a vehicle in outside custody.
    QString transacoesPoderTerceiros;
    QDate dataInventario;
    /// "1" orders the movements by their processing time.
    QString indicaPropriedade = "0";
    QString veiculos;
};

/// One report's statements. `MontaSQLQtdVeicTerceiros` follows `MontaSQL`, whose ordering and options it reuses.
class TSQLEstoqueVeiculos
{
public:
    explicit TSQLEstoqueVeiculos(DatabaseKind banco) : m_banco(banco) {}

    /// Adds the brand `VF.MARCA` to the columns.
    bool MostraMarca = false;

    QString MontaSQL(const TFiltroEstoqueVeiculos& filtro);
    QString MontaSQLQtdVeicTerceiros(const TFiltroVeiculosTerceiros& filtro);

private:
    /// Counts the normal entry notes up to and including `data`, whatever the date bound of the movements.
    QString CustoContabilNaData(const QString& data) const;

    DatabaseKind m_banco;
    bool m_consideraDespesas = false;
    bool m_desconsideraServicos = false;
    QString m_ordem;
    QString m_dados;
    QString m_tipo;
    QString m_tipo1;
    bool m_atual = false;
};

/// The internal services of the workshop visits of the vehicle whose columns are given, done since its entry, by their
/// work order's date; "0" when not `ativo`.
QString DesconsideraServicos(bool ativo, const QString& campoEmpresa, const QString& campoRevenda,
                             const QString& campoChassi);

/// Costing values of a vehicle, for aliases of the sales proposal and of the vehicle in the caller's statement: live
/// while the proposal has not frozen its costing, else as frozen.
QString MontaSQLValorCustoHistorico(const QString& proposta, const QString& veiculo);
QString MontaSQLValorCustoPresente(const QString& proposta, const QString& veiculo);
QString MontaSQLValorLucroBruto(const QString& proposta, const QString& veiculo);
QString MontaSQLValorLucroGerencial(const QString& proposta, const QString& veiculo);
QString MontaSQLValorPresenteVenda(const QString& proposta, const QString& veiculo);
