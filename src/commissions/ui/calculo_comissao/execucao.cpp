#include "commissions/ui/calculo_comissao.h"

#include "commissions/calculation/run.h"
#include "commissions/ui/calculo_comissao/comum.h"
#include "components/edits/date_picker.h"
#include "components/forms/widgets.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>

using namespace CalculoComissao;

namespace {

/// How often the progress panel is painted while a run keeps the event loop waiting.
constexpr int intervaloProgresso = 100;

} // namespace

void TfrmCalculoComissao::Calcula()
{
    const std::vector<TChaveFormula> chaves = m_estado.FormulasMarcadas();
    TListaFormulas marcadas{m_estado.lista.periodo, {}};
    marcadas.periodo.inicio = m_estado.lista.periodo.codigo ? edtDataIni->Date() : QDate();
    marcadas.periodo.fim = m_estado.lista.periodo.codigo ? edtDataFim->Date() : QDate();
    for (const TFormula& formula : m_estado.lista.formulas) {
        if (Contem(chaves, formula.chave))
            marcadas.formulas.push_back(formula);
    }
    if (const QString aviso = ValidaExecucao(marcadas); !aviso.isEmpty()) {
        ShowWarning(aviso);
        return;
    }
    DescartaResultados();

    TExecucaoCalculo execucao;
    {
        const WaitCursor espera;
        pnlProgressao->adjustSize();
        pnlProgressao->move(rect().center() - pnlProgressao->rect().center());
        pnlProgressao->raise();
        pnlProgressao->show();
        Label19->clear();
        lblFase->clear();
        QElapsedTimer relogio;
        const auto progride = [&](const TProgresso& progresso) {
            if (relogio.isValid() && relogio.elapsed() < intervaloProgresso)
                return;
            relogio.start();
            MostraProgresso(progresso);
        };
        const TOpcoesCalculo opcoes{.soAtivas = chkSoAtivas->isChecked(),
                                    .considerarOSsemFormaPagamento = chkConsiderarOSsemFormaPagamento->isChecked()};
        execucao = TCalculoComissao(m_estado.banco, opcoes, progride).Executa(marcadas);
        pnlProgressao->hide();
    }
    m_estado.resultados = std::move(execucao.resultados);
    AtualizaBotoes();
    if (!execucao.erro.isEmpty()) {
        ShowError(execucao.erro);
        return;
    }

    MostraResultado(marcadas);
}

void TfrmCalculoComissao::MostraProgresso(const TProgresso& progresso)
{
    Label3->setText("Fórmula => " + progresso.formula);
    Label19->setText("Regra   => " + progresso.regra);
    lblFase->setText(progresso.fase);
    pbProgressao->setRange(0, progresso.total);
    pbProgressao->setValue(std::min(progresso.feitos, progresso.total));
    // Paints, and lets nothing that the user does in: no other action may start in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
