#include "commissions/ui/calculo_comissao.h"

#include "commissions/ui/calculo_comissao/comum.h"
#include "commissions/ui/seletores.h"
#include "components/edits/date_picker.h"
#include "components/forms/janela_principal.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "core/aplicacao.h"
#include "platform/formats.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace CalculoComissao;

// The list of formulas

void TfrmCalculoComissao::RecarregaFormulas()
{
    // Also after a failure, which is shown first; a failure here must not end the program while that one unwinds.
    Guarded([this] { m_estado.CarregaFormulas(!m_estado.lista.periodo.codigo); });
}

void TfrmCalculoComissao::MarcaTodas(bool marca)
{
    m_estado.MarcaTodas(marca);
    grdFormulas->setFocus();
}

// The period

void TfrmCalculoComissao::SelecionaPeriodo()
{
    TSelRegistro periodo = Seletor::Periodo(Qt::DescendingOrder);
    periodo.Selecionados = edtPeriodo->text().trimmed();
    if (!periodo.Execute(this))
        return;
    edtPeriodo->setText(periodo.Selecionados);
    UsaPeriodo(BuscaDatasPeriodo(m_estado.banco, ParseInteger(periodo.Selecionados)));
}

void TfrmCalculoComissao::PeriodoDigitado()
{
    const QString texto = edtPeriodo->text().trimmed();
    if (texto == (m_estado.lista.periodo.codigo ? QString::number(m_estado.lista.periodo.codigo) : QString()))
        return;
    const std::optional<int> codigo = TryParseInteger(texto);
    const std::optional<TPeriodo> periodo = codigo ? BuscaDatasPeriodo(m_estado.banco, *codigo) : std::nullopt;
    if (!texto.isEmpty() && !periodo)
        ShowWarning(QString("Período %1 não cadastrado.").arg(texto));
    UsaPeriodo(periodo);
}

void TfrmCalculoComissao::UsaPeriodo(const std::optional<TPeriodo>& periodo)
{
    DescartaResultados();
    edtPeriodo->setText(periodo ? QString::number(periodo->codigo) : QString());
    edtDataIni->SetDate(periodo ? periodo->inicio : QDate());
    edtDataFim->SetDate(periodo ? periodo->fim : QDate());
    JanelaPrincipal::Current().MostraPeriodo(periodo ? "Período Cálculo Comissão : " + TextoPeriodo(*periodo) : "");
    m_estado.lista.periodo = periodo.value_or(TPeriodo{});
    m_estado.CarregaFormulas(!periodo);
}

void TfrmCalculoComissao::LimpaCampos()
{
    for (QCheckBox* opcao : gbxOpcoesCalculo->findChildren<QCheckBox*>())
        opcao->setChecked(false);
    UsaPeriodo(std::nullopt);
}
