#pragma once

// What all calculators do alike: credit documents to sellers, add them up in a row per seller and rule, and close
// each row into the seller's summary with the paid weekly rest (DSR). Nothing here reads the database.

#include "commissions/calculation/result.h"
#include "commissions/rules/rule.h"

#include <QHash>

#include <array>
#include <functional>
#include <map>
#include <optional>

struct TUsuario
{
    QString nome;
    QString codFuncional;
    QString cpf;
    /// The default dealership; 0 and 0 without one.
    int empresa = 0;
    int revenda = 0;
};

using TUsuarios = QHash<int, TUsuario>;

/// A period's calendar at one dealership. A half-shift day is a fraction of a working day.
struct TDiasUteis
{
    double uteis = 0;
    double descanso = 0;
};

/// Which totals of the rule row a document feeds besides the general ones.
enum class TCodigoTipoVenda { Outro, NormalNovo, NormalUsado, Direta, CompraUsado, Agendamento };

/// What one document adds to a seller's rule row.
struct TCredito
{
    TCodigoTipoVenda tipo = TCodigoTipoVenda::Outro;
    double venda = 0;
    double lucro = 0;
    double desconto = 0;
    double pago = 0;
    int quantidade = 0;
    double servicos = 0;
    double pecas = 0;
    double franquia = 0;
    double comissaoDireta = 0;
    double comissao = 0;
};

/// The result of one formula while its rules are being calculated.
class TApuracaoFormula
{
public:
    /// `dias` matters only to a formula with paid weekly rest.
    TApuracaoFormula(const TPeriodo& periodo, const TFormula& formula, TUsuarios usuarios, TDiasUteis dias);

    /// Gives a summary to each listed seller that is a user. Throws when the list is malformed or names no user.
    void CarregaVendedoresFormula(const QString& vendedores);
    /// Those with a summary, each once, in the order the formula lists them: a team rule credits them in that order.
    const QList<int>& Vendedores() const { return m_vendedores; }

    TResultadoFormula Conclui() &&;

private:
    friend class TApuracaoRegra;

    /// Gives a row the key of this formula and the seller.
    void Identifica(TLinhaResultado& linha, int vendedor) const;
    double CalculaDSR(double valor) const;
    void FechaRegraComissao(TRegraComissao linha, TResumo& resumo);

    TResultadoFormula m_resultado;
    TUsuarios m_usuarios;
    TDiasUteis m_dias;
    std::map<int, TResumo> m_resumos;
    QList<int> m_vendedores;
};

/// One rule of a formula: first its documents are credited, then it is closed.
class TApuracaoRegra
{
public:
    TApuracaoRegra(TApuracaoFormula& formula, const TRegra& regra, TTipoRegra tipo, QStringList colunasOcultas = {});

    /// To the document's own seller; under a team rule, in full to each seller of the formula instead.
    template <typename Analitico>
    void Credita(Analitico analitico, const TCredito& credito)
    {
        if (!m_emEquipe)
            return CreditaAoVendedor(analitico.vendedorVenda, std::move(analitico), credito);
        for (const int vendedor : std::as_const(m_equipe))
            CreditaAoVendedor(vendedor, analitico, credito);
    }

    template <typename Analitico>
    void CreditaAoVendedor(int vendedor, Analitico&& analitico, const TCredito& credito)
    {
        using TLista = std::vector<std::remove_cvref_t<Analitico>>;
        TAnaliticos& analiticos = AcumulaRegraComissao(vendedor, credito).analiticos;
        if (!std::holds_alternative<TLista>(analiticos))
            analiticos.emplace<TLista>();
        Numera(std::get<TLista>(analiticos).emplace_back(std::forward<Analitico>(analitico)), vendedor);
    }

    /// Has `calculaComissao` set each credited seller's commission, and add it to the summary's total of its business
    /// line; then takes the row into the formula's result.
    void Fecha(const std::function<void(TRegraComissao& linha, TResumo& resumo)>& calculaComissao);

private:
    /// A seller's row while documents are credited to it.
    struct TLinhaEmApuracao
    {
        TRegraComissao linha;
        /// The totals after the last document that left the sales other than zero: those of the row's percentages.
        std::optional<std::array<double, 3>> lucroVendasDescontos;
    };

    TRegraComissao& AcumulaRegraComissao(int vendedor, const TCredito& credito);
    TLinhaEmApuracao& LinhaDoVendedor(int vendedor);
    void Numera(TAnalitico& analitico, int vendedor);

    TApuracaoFormula& m_formula;
    bool m_emEquipe;
    QList<int> m_equipe;
    /// What the rows of all sellers start from.
    TRegraComissao m_modelo;
    std::map<int, TLinhaEmApuracao> m_linhas;
    int m_ultimaOrdem = 0;
};
