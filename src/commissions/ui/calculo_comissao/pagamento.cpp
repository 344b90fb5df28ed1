#include "commissions/ui/calculo_comissao.h"

#include "commissions/payroll/payroll_rows.h"
#include "commissions/periods/paid_period.h"
#include "commissions/ui/calculo_comissao/comum.h"
#include "components/forms/widgets.h"
#include "core/aplicacao.h"
#include "platform/prompts.h"

#include <QScopeGuard>

using namespace CalculoComissao;

namespace {

constexpr auto perguntaPagar =
    "Ao executar este processo, todas as comissões calculadas serão marcadas como \"Comissão Paga\".\n"
    "Não será mais possível efetuar ajustes nestes registros. \n"
    "Serão processadas apenas as fórmulas marcadas e com o Tipo de Cálculo igual a \"Calcular Período\". \n"
    "Confirma a execução ?";
constexpr auto perguntaReabrir =
    "Ao executar este processo, todas as fórmulas marcadas serão reabertas.\n"
    "Serão processadas apenas as fórmulas marcadas e com o Tipo de Cálculo igual a \"Comissão Paga\". \n"
    "Confirma a execução ?";
constexpr auto encerrada = "Execução encerrada com sucesso!";
constexpr auto nadaAPagar =
    "Nenhuma das fórmulas marcadas foi calculada com o Tipo de Cálculo igual a \"Calcular Período\".";
constexpr auto nadaAReabrir = "Nenhuma das fórmulas marcadas possui o Tipo de Cálculo igual a \"Comissão Paga\".";

} // namespace

void TfrmCalculoComissao::PagaComissao()
{
    const std::vector<TChaveFormula> marcadas = m_estado.FormulasMarcadas();
    const auto aPagar = [&](const TResultadoFormula& resultado) {
        return !resultado.formula.paga && Contem(marcadas, resultado.formula.chave);
    };
    // Success after paying nothing would let the user believe that the period is paid.
    if (m_estado.resultados.empty()) {
        ShowWarning(CalculoNaoExecutado);
        return;
    }
    if (std::ranges::none_of(m_estado.resultados, aPagar)) {
        ShowWarning(nadaAPagar);
        return;
    }
    if (!Confirm(perguntaPagar))
        return;
    const QDate dataPagamento = Aplicacao->DataHora(false, true).date();
    {
        // The list is rebuilt, a failure too, before the cursor comes back and the user reads the outcome.
        const WaitCursor espera;
        const auto recarrega = qScopeGuard([this] { RecarregaFormulas(); });
        for (TResultadoFormula& resultado : m_estado.resultados) {
            if (!aPagar(resultado))
                continue;
            TPeriodoPago(m_estado.banco).Paga(resultado, dataPagamento);
            resultado.formula.paga = true;
        }
    }
    ShowInformation(encerrada);
}

void TfrmCalculoComissao::ReabreComissao()
{
    const std::vector<TChaveFormula> marcadas = m_estado.FormulasMarcadas();
    const auto aReabrir = [&](const TFormula& formula) { return formula.paga && Contem(marcadas, formula.chave); };
    if (std::ranges::none_of(m_estado.lista.formulas, aReabrir)) {
        ShowWarning(nadaAReabrir);
        return;
    }
    if (!Confirm(perguntaReabrir))
        return;
    {
        const WaitCursor espera;
        const auto recarrega = qScopeGuard([this] { RecarregaFormulas(); });
        for (const TFormula& formula : m_estado.lista.formulas) {
            if (aReabrir(formula))
                TPeriodoPago(m_estado.banco).ReabreComissaoPaga(m_estado.lista.periodo.codigo, formula.chave);
        }
    }
    ShowInformation(encerrada);
}
