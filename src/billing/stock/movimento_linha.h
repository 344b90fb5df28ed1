#pragma once

// The movement of one invoice line, whose stages share the line's values; its side quantities (goods of others,
// counter reservations, warehouse, transfers, buy-back conference) live in a file of their own.

#include "billing/stock/garantia.h"
#include "billing/stock/item_estoque.h"

/// The per-line values of one pass.
struct TValoresLinha
{
    TChaveItem chave;
    double q = 0;
    double custoEstoqueTotal = 0;
    double baseIcmsRetido = 0;
    double valorIcmsRetido = 0;
    double conferencia = 0;
    double pendencia = 0;
    double custo = 0;
    double custoSemIcmsRetido = 0;
    double custoUnitario = 0;
    double precoUnitario = 0;
    double custoUltimaAquisicao = 0;
    /// The line's order has customers' requests waiting for it.
    bool pedidoComPendencias = false;
    /// The request behind a warranty order line.
    TGarantiaRenault garantia;
};

class TMovimentoLinha
{
public:
    TMovimentoLinha(TExecucaoEstoque& execucao, const TLinhaNota& linha) : x(execucao), linha(linha) {}

    void Executa();

private:
    void ZeraDemandaDoMes();
    void CustoEstoqueTotal();
    void Valores();
    void Futuros();
    void ConfereDisponivel();
    void AtualizacaoPrincipal();
    void Transferencia();
    void Datas();
    void Disponivel();
    void Demanda();
    void LimpaValores();
    void Pendencias();
    bool PertenceTerceiros();
    void LiberaBalcao(bool alocada);
    void Armazem();
    void ConferenciaRecompra();
    void DesfazIntegracao();
    void Move(const QString& coluna, TSinal sinal, bool guarda, TLimpeza limpeza = TLimpeza::AbaixoDeUmCentavo)
    {
        x.MoveColuna(v.chave,
                     {.coluna = coluna, .sinal = sinal, .quantidade = v.q, .guarda = guarda, .limpeza = limpeza});
    }
    /// A future or order quantity: guarded and clamped, and not a transaction of the item of its own, which the
    /// main update counts.
    void MoveFuturo(const QString& coluna, TSinal sinal)
    {
        x.MoveColuna(v.chave,
                     {.coluna = coluna, .sinal = sinal, .quantidade = v.q, .guarda = true, .contaOrdem = false});
    }

    TExecucaoEstoque& x;
    const TLinhaNota& linha;
    TValoresLinha v;
};
