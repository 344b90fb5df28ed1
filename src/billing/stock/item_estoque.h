#pragma once

// Each line of an invoice moves its item's row of `PEC_ITEM_REVENDA`: quantities, values, dates and demand
// counters, and the side quantities (future delivery and sale, transit, goods at or held for others, litigation).
// A reversal that the stock cannot bear is refused before anything of that line is written.

#include "billing/stock/execucao_estoque.h"
#include "platform/error.h"

#include <vector>

/// One line of the invoice, as the run reads it.
struct TLinhaNota
{
    int ordem = 0;
    int item = 0;
    int itemRecebTransf = 0;
    int pedido = 0;
    int revendaPedido = 0;
    double quantidade = 0;
    QString atualizaDemanda;
    QString atualizaDemandaTransf;
    double baseIcmsRetidoUnitarioAux = 0;
    double valIcmsRetidoUnitarioAux = 0;
    QString conferencia;
    double valBaseIcmRetido = 0;
    double valIcmsRetido = 0;
    double valCustoMedio = 0;
    double valCustoMedioSemIcmsRet = 0;
    double valDesconto = 0;
    double valTotalNotaItem = 0;
    int clienteArmazem = 0;
    QString codigoFci;
    QString qtdeCadaFci;
    QString prcImportacaoCi;
    double valIpi = 0;
    double valorIcmsRetARecolher = 0;
    double valFretePf = 0;
    int codFiscalOperacao = 0;
};

/// A refusal of the movement: result 1 (the stock does not allow the reversal) or 2 (a negative quantity).
class TRecusaEstoque : public Error
{
public:
    TRecusaEstoque(int resultado, const QString& mensagem) : Error(mensagem), m_resultado(resultado) {}
    int Resultado() const { return m_resultado; }

private:
    int m_resultado;
};

/// The lines of the invoice, ordered by item and order.
std::vector<TLinhaNota> LeLinhasNota(TExecucaoEstoque& execucao);

/// The stock item that stands for a public item: the one that `PEC_ITEM_RELACAO` relates to it, else itself.
int ItemSubstituto(const TExecucaoEstoque& execucao, int item);

/// The dealership of the line's order: its own, or the invoice's when it names none.
int RevendaPedido(const TExecucaoEstoque& execucao, const TLinhaNota& linha);

/// Moves the stock of every line, in order; throws `TRecusaEstoque` on a refusal.
void MovimentaItens(TExecucaoEstoque& execucao, const std::vector<TLinhaNota>& linhas);

/// True when any reserved or special quantity of the item is below 0 (the accounting quantity is not one).
bool ItemComQuantidadeNegativa(Database& banco, const TChaveItem& item);

/// The statement that reads the invoice's lines, for the trace of a failed movement.
QString SqlLinhasNota(const TExecucaoEstoque& execucao);

/// Brand "ZUDI": cancelling a sale takes its lines off the item's demand of the sale's week.
void EstornaDemandaSemanal(TExecucaoEstoque& execucao, const std::vector<TLinhaNota>& linhas);

/// Unit price of a line: its net value per unit, in cents rounded half away from zero; the net value when there
/// is no quantity.
double PrecoUnitario(double valorLiquido, double quantidade);
