#include "commissions/ui/calculo_comissao.h"

#include "commissions/ui/calculo_comissao/comum.h"
#include "commissions/ui/grade_resultado.h"
#include "commissions/ui/mnt_regra.h"
#include "components/forms/janela_principal.h"
#include "components/forms/widgets.h"
#include "components/grids/bar/cx_db_grid_panel_qel.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "core/aplicacao.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>

using namespace CalculoComissao;

QWidget* TfrmCalculoComissao::CriaAbaResultado()
{
    auto* aba = Named<QWidget>("tabResultado");
    grdComissao = Named<TcxDBGridQEL>("grdComissao");
    m_grade = std::make_unique<TGradeResultado>(*grdComissao);
    pnlComissao = Named<TcxDBGridPanelQEL>("pnlComissao");
    pnlComissao->SetcxDBGridQEL(grdComissao);
    pnlComissao->TipoAgrupaExpande = teTodos;
    pnlComissao->ImprimirBandHeaders = false;
    pnlComissao->ImprimirCaption = false;
    pnlComissao->ImprimirFilterBar = false;
    connect(&m_grade->vwRegraComissao(), &GridView::RowDoubleClicked, this,
            [this](const GridRow& linha, const QString& campo) { AbreRegra(linha, campo); });

    chkQuebraPagina = Named<QCheckBox>("chkQuebraPagina", "Quebrar página por Vendedor");
    connect(chkQuebraPagina, &QCheckBox::toggled, this,
            [this](bool quebra) { pnlComissao->ImprimirUmGrupoPorPagina = quebra; });
    auto* fechar = Botao("BitBtn15", {}, "close", "Fechar");
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);

    auto* barra = new QHBoxLayout;
    barra->addWidget(pnlComissao, 1);
    barra->addWidget(chkQuebraPagina);
    barra->addWidget(fechar);
    auto* layout = new QVBoxLayout(aba);
    layout->addLayout(barra);
    layout->addWidget(grdComissao, 1);
    return aba;
}

void TfrmCalculoComissao::MostraResultado(const TListaFormulas& marcadas)
{
    const bool regrasZeradas = chkMostrarRegrasZeradas->isChecked();
    m_grade->Mostra(m_estado.resultados, {.vendedoresZerados = chkMostrarZerados->isChecked(),
                                          .regrasZeradas = regrasZeradas,
                                          .documentosZerados = regrasZeradas});
    // The print is titled after the last formula that has rules: one without them adds nothing to it.
    const TFormula* ultima = &marcadas.formulas.back();
    for (const TResultadoFormula& resultado : m_estado.resultados) {
        if (!resultado.resumos.empty())
            ultima = &resultado.formula;
    }
    pnlComissao->DescEmpresa = Aplicacao->DadosRevenda.NomeFantasia;
    pnlComissao->DescRevenda = Aplicacao->DadosRevenda.RazaoSocial;
    pnlComissao->NomeUsuario = Aplicacao->DadosUsuario.NomeUsuario;
    pnlComissao->TituloRelatorio = ultima->descricao + " - " + TextoPeriodo(marcadas.periodo);
    pnlComissao->TextoFootNotes = memTxtRodape->toPlainText();
    // A run prints without a page per seller; ticking the box again asks for one.
    chkQuebraPagina->setChecked(false);
    pnlComissao->ImprimirUmGrupoPorPagina = false;
    grdComissao->ExpandGroups(true);
    // A new result starts at its sellers' names, wherever the last one had been scrolled to.
    for (QScrollBar* barra : grdComissao->findChildren<QScrollBar*>())
        barra->setValue(barra->minimum());
    pgeConsulta->setTabVisible(1, true);
    pgeConsulta->setCurrentWidget(tabResultado);
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->showMaximized();
}

void TfrmCalculoComissao::FiltraRegrasExportadas()
{
    // Only the rule rows change; the sellers and the documents stay as the run showed them.
    TExibicaoResultado exibicao = m_grade->Exibicao();
    exibicao.regrasZeradas = chkMostrarZerados->isChecked();
    m_grade->Mostra(m_estado.resultados, exibicao);
    grdComissao->ExpandGroups(true);
}

void TfrmCalculoComissao::DescartaResultados()
{
    m_estado.resultados.clear();
    m_grade->Limpa();
    pgeConsulta->setTabVisible(1, false);
    AtualizaBotoes();
}

void TfrmCalculoComissao::AbreRegra(const GridRow& linha, const QString& campo)
{
    if (!campo.contains("COD_REGRA", Qt::CaseInsensitive))
        return;
    const int codRegra = ListSource<TRegraComissao>::ItemOf(linha).codRegra;
    Guarded([codRegra] {
        // A rule reached from a result is only shown, even in a rule window that the user had opened to edit:
        // what is typed there is offered for saving first.
        if (auto* regras = dynamic_cast<TfrmMntRegra*>(&JanelaPrincipal::Current().AbreJanela(TJanela::Regras)))
            regras->MostraRegra(codRegra, true);
    });
}
