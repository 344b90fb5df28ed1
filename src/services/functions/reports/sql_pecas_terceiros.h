#pragma once

// The statements of the parts reports about goods in someone else's custody: parts of outside parties that came into
// the dealership (optionally only those still to be returned), and the dealership's own parts with outside parties
// (work-order parts sent out and not back, exits of transaction types that do not move stock, transfers to outside
// parties, and outside customers' goods in the warehouse). Lists are parsed into numbers or quoted codes; one that is
// neither is refused with `ConversionError`.

#include "platform/sql/dialect.h"

#include <QDate>
#include <QString>

class TdmConexao;

struct TFiltroPecasTerceiros
{
    int empresa = 0;
    /// Dealerships, separated by ",".
    QString revendas;
    /// Below 1: every item.
    int itemEstoque = 0;
    /// Both or none; one alone is as none, except that the final date still bounds the exits.
    QDate dataInicial;
    QDate dataFinal;
    /// Numbers and brand codes, separated by ",".
    QString grupos;
    QString marcas;
    /// The first and last item; 0 leaves that end open.
    int primeiroItem = 0;
    int ultimoItem = 0;
    /// A monthly item table with the alias PIR, such as "PEC_ITEM_REVENDA_MES PIR"; empty for the dealership's.
    QString tabela;
    /// The caller's own condition that picks the month in `tabela`.
    QString anoeMesTabela;
    /// Items, separated by ",".
    QString pecas;
};

/// Parts of outside parties. With `somentePendentes` only those not yet returned, by the quantity still here.
/// With `balcao` the counter notes' free-description lines too.
QString MontaSQLQtdPecasPertenceTerceiros(DatabaseKind banco, const TFiltroPecasTerceiros& filtro,
                                          bool somentePendentes, bool balcao);

/// The quoted transaction types that do not move stock, of the dealership the user is working in.
QString ObtemTransacoesNaoConsiderar(const TdmConexao& conexao);

/// The dealership's own parts with outside parties. Keeps the types that do not move stock for as long as the
/// company and dealerships stay the same.
class TSQLPecasTerceiros
{
public:
    explicit TSQLPecasTerceiros(const TdmConexao& conexao) : m_conexao(conexao) {}

    QString MontaSQLQtdPecasTerceiros(const TFiltroPecasTerceiros& filtro, int ano, int mes,
                                      bool consideraTransfTerceiros);

private:
    const TdmConexao& m_conexao;
    int m_empresaA = -1;
    QString m_revendaA;
    QString m_transacoesFora;
};
