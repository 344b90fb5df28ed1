#pragma once

// The three levels of a calculation in one grid: a seller, his rules, and under each rule the documents of its
// business line. The grid reads the results in place, so they must outlive it or the next `Mostra`.

#include "commissions/calculation/result.h"

class GridView;
class TcxDBGridQEL;

struct TExibicaoResultado
{
    /// "Mostrar Vendedores com Comissão Zerada".
    bool vendedoresZerados = false;
    /// Rule rows that pay nothing: "Mostrar Regras com Comissão Zerada" at a run, the sellers' box after an export.
    bool regrasZeradas = false;
    /// "Mostrar Regras com Comissão Zerada": the vehicle and parts documents that pay nothing.
    bool documentosZerados = false;
};

class TGradeResultado
{
public:
    explicit TGradeResultado(TcxDBGridQEL& grade);

    void Mostra(const std::vector<TResultadoFormula>& resultados, TExibicaoResultado exibicao);
    void Limpa();
    /// As the last `Mostra` was asked to show.
    const TExibicaoResultado& Exibicao() const { return m_exibicao; }

    GridView& vwResumo() const { return *m_resumo; }
    GridView& vwRegraComissao() const { return *m_regra; }

private:
    struct TChaveVendedor
    {
        int empresa, revenda, codComissao, vendedor;
        auto operator<=>(const TChaveVendedor&) const = default;
    };

    GridView* m_resumo;
    GridView* m_regra;
    GridView* m_veiculo;
    GridView* m_pecas;
    GridView* m_oficina;
    GridView* m_boqueta;
    GridView* m_agendamento;
    std::map<TChaveVendedor, std::vector<const TRegraComissao*>> m_regrasDoVendedor;
    TExibicaoResultado m_exibicao;
};
