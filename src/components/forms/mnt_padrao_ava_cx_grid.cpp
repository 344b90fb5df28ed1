#include "components/forms/mnt_padrao_ava_cx_grid.h"

#include "components/edits/form_field.h"
#include "components/forms/icons.h"
#include "components/forms/janela_principal.h"
#include "components/forms/ponto_entrada.h"
#include "components/grids/bar/cx_db_grid_panel_qel.h"
#include "components/grids/grid_view.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "core/aplicacao.h"
#include "core/conexao.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int AbaConsulta = 0;

template <typename Widget>
Widget* Cria(const QString& nome, QWidget* pai)
{
    auto* widget = new Widget(pai);
    widget->setObjectName(nome);
    return widget;
}

QPushButton* CriaBotao(const QString& nome, const QString& texto, const QString& icone, QWidget* pai)
{
    auto* botao = Cria<QPushButton>(nome, pai);
    botao->setText(texto);
    botao->setIcon(Icon(icone));
    return botao;
}

/// In the tab order, for buttons that were made before the controls of the panel.
void PoeBotoesPorUltimo(const QWidget& painel, const QList<QPushButton*>& botoes)
{
    QWidget* ultimo = nullptr;
    for (QWidget* it = painel.nextInFocusChain(); it != &painel; it = it->nextInFocusChain())
        if (painel.isAncestorOf(it) && (it->focusPolicy() & Qt::TabFocus))
            ultimo = it;
    if (!ultimo)
        return;
    for (QPushButton* botao : botoes)
        QWidget::setTabOrder(std::exchange(ultimo, botao), botao);
}

} // namespace

TfrmMntPadraoAvaCxGrid::TfrmMntPadraoAvaCxGrid(QWidget* parent)
    : TFormManutencao("navManutencao", parent),
      pgePrincipal(Cria<QTabWidget>("pgePrincipal", this)),
      pgeConsulta(Cria<QTabWidget>("pgeConsulta", this)),
      tabFiltro(Cria<QWidget>("tabFiltro", this)),
      tabResultado(Cria<QWidget>("tabResultado", this)),
      tabManutencao(Cria<QWidget>("tabManutencao", this)),
      pnlFiltro(Cria<QWidget>("pnlFiltro", tabFiltro)),
      btnProcurar(CriaBotao("btnProcurar", "&Procurar", "search", tabFiltro)),
      grdResultado(Cria<TcxDBGridQEL>("grdResultado", tabResultado)),
      pnlResultado(Cria<TcxDBGridPanelQEL>("pnlResultado", tabResultado)),
      pmImprimir(Cria<QMenu>("pmImprimir", this)),
      m_pontoEntrada(new TPontoEntrada(*this))
{
    setWindowTitle("Form Manutenção Padrão Avançado");
    MontaFiltro();
    MontaResultado();
    MontaManutencao();

    auto* tabConsulta = Cria<QWidget>("tabConsulta", this);
    (new QVBoxLayout(tabConsulta))->addWidget(pgeConsulta);
    tabConsulta->layout()->setContentsMargins(6, 6, 6, 6);
    pgeConsulta->addTab(tabFiltro, " Filtr&o ");
    pgeConsulta->addTab(tabResultado, " &Resultado ");
    pgePrincipal->addTab(tabConsulta, " &Consulta ");
    pgePrincipal->addTab(tabManutencao, " &Manutenção ");
    connect(pgePrincipal, &QTabWidget::currentChanged, this, [this](int aba) {
        if (aba != AbaConsulta && !pgePrincipal->tabBar()->hasFocus())
            FocaCampoChave();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(0);
    layout->addWidget(pgePrincipal, 1);
    layout->addWidget(barMsg);
    resize(760, 500);
}

TfrmMntPadraoAvaCxGrid::~TfrmMntPadraoAvaCxGrid()
{
    // Its pages go after this part of the window does.
    pgePrincipal->disconnect(this);
    QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TfrmMntPadraoAvaCxGrid::MontaFiltro()
{
    QPushButton* btnLimpar = CriaBotao("btnLimpar", "&Limpar", "clear", tabFiltro);
    QPushButton* btnFecharCon = CriaBotao("btnFecharCon", "&Fechar", "exit", tabFiltro);
    btnLimpar->setToolTip("Limpa os campos");
    btnProcurar->setEnabled(false);
    connect(btnProcurar, &QPushButton::clicked, this, [this] { Guarded([this] { btnProcurarClick(); }); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { Guarded([this] { btnLimparClick(); }); });
    connect(btnFecharCon, &QPushButton::clicked, this, &QWidget::close);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnProcurar);
    botoes->addWidget(btnLimpar);
    botoes->addStretch();
    botoes->addWidget(btnFecharCon);
    auto* layout = new QVBoxLayout(tabFiltro);
    layout->addWidget(pnlFiltro);
    layout->addStretch();
    layout->addLayout(botoes);
}

void TfrmMntPadraoAvaCxGrid::MontaResultado()
{
    QAction* grade =
        pmImprimir->addAction("Resultado da Grade", this, [this] { Guarded([this] { ImprimeResultado(); }); });
    grade->setObjectName("ResultadodaGrade1");
    QAction* relatorio = pmImprimir->addAction("Relatório");
    relatorio->setObjectName("Relatrio1");
    relatorio->setEnabled(false);
    pnlResultado->SetPopUpImprimir(pmImprimir);

    const auto abre = [this] { Guarded([this] { grdResultadoDblClick(); }); };
    connect(grdResultado, &GridWidget::RowDoubleClicked, this, abre);
    connect(grdResultado, &GridWidget::EnterPressed, this, abre);

    // The status bar speaks of the record being edited, which the result is not. Only a move to another control of
    // this window leaves the result: a dialog or another window taking the focus does not.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        if (antes && agora && tabResultado->isAncestorOf(antes) && isAncestorOf(agora)
            && !tabResultado->isAncestorOf(agora))
            barMsg->clearMessage();
    });

    auto* layout = new QVBoxLayout(tabResultado);
    layout->addWidget(grdResultado, 1);
    layout->addWidget(pnlResultado);
}

void TfrmMntPadraoAvaCxGrid::MontaManutencao()
{
    btnFechar->setToolTip("Fecha janela - ESC");

    auto* btnPontoEntrada = Cria<QToolButton>("btnPontoEntrada", pnlNavigator);
    btnPontoEntrada->setIcon(Icon("rules"));
    btnPontoEntrada->setToolTip("Ponto de entrada");
    btnPontoEntrada->setMinimumSize(32, 28);
    btnPontoEntrada->setFocusPolicy(Qt::NoFocus);
    btnPontoEntrada->hide();
    connect(btnPontoEntrada, &QToolButton::clicked, m_pontoEntrada, &QDialog::exec);
    auto* botoes = static_cast<QBoxLayout*>(pnlNavigator->layout());
    botoes->insertWidget(botoes->indexOf(btnFechar), btnPontoEntrada);

    auto* layout = new QVBoxLayout(tabManutencao);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(pnlCentral, 1);
    layout->addWidget(pnlNavigator);
}

void TfrmMntPadraoAvaCxGrid::FormCreate(Dataset& cadastro, std::vector<GridColumn> colunas, Dataset* consulta)
{
    for (TcxDBGridQEL* grade : findChildren<TcxDBGridQEL*>()) {
        grade->Usuario = Aplicacao->Usuario;
        grade->SQLConnection = &dmConexao->Banco();
    }
    grdResultado
        ->AddView({.name = "vwResultado",
                   .columns = std::move(colunas),
                   .options = {.filterRow = true, .footer = true, .quickColumns = true, .stretchLastColumn = true}})
        .SetDataset(consulta ? consulta : &cadastro);
    pnlResultado->SetcxDBGridQEL(grdResultado);
    LigaCadastro(cadastro);
}

void TfrmMntPadraoAvaCxGrid::FormShow()
{
    TFormManutencao::FormShow();
    pnlResultado->DescEmpresa = Aplicacao->DadosRevenda.NomeEmpresa;
    pnlResultado->DescRevenda = Aplicacao->DadosRevenda.RazaoSocial;
    pnlResultado->NomeUsuario = Aplicacao->DadosUsuario.NomeUsuario;
    for (FormField* campo : FormField::Under(*pnlFiltro))
        campo->OnChange(this, [this] { EdtConsultaChange(); });
    PoeBotoesPorUltimo(*pnlFiltro, tabFiltro->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly));
    btnLimparClick();
    m_pontoEntrada->DLLPontoEntrada(*Aplicacao);
}

void TfrmMntPadraoAvaCxGrid::FormClose()
{
    JanelaPrincipal::Current().GravaDefault(*this, *tabFiltro, true);
}

void TfrmMntPadraoAvaCxGrid::dtsCadastroStateChange()
{
    const bool editando = Cadastro().IsEditing();
    if (editando)
        pgePrincipal->setCurrentWidget(tabManutencao);
    pgePrincipal->setTabEnabled(AbaConsulta, !editando);
    btnFechar->setEnabled(!editando);
    TFormManutencao::dtsCadastroStateChange();
}

void TfrmMntPadraoAvaCxGrid::btnLimparClick()
{
    QELUtils::LimpaCampos(*pnlFiltro);
    btnProcurar->setEnabled(!ExigeFiltro);
    if (PrimeiroCampoConsulta)
        PrimeiroCampoConsulta->setFocus();
}

void TfrmMntPadraoAvaCxGrid::EdtConsultaChange()
{
    btnProcurar->setEnabled(!ExigeFiltro || std::ranges::any_of(FormField::Under(*pnlFiltro), &FormField::HasValue));
}

void TfrmMntPadraoAvaCxGrid::grdResultadoDblClick()
{
    pgePrincipal->setCurrentWidget(tabManutencao);
}

void TfrmMntPadraoAvaCxGrid::spdAgrupaClick()
{
    grdResultado->ExpandGroups(false);
}

bool TfrmMntPadraoAvaCxGrid::MostraResultado()
{
    Dataset& resultado = *vwResultado().BoundDataset();
    if (resultado.IsEmpty()) {
        ShowWarning("Nenhum registro foi encontrado para as opções informadas.");
        return false;
    }
    resultado.First();
    pgeConsulta->setCurrentWidget(tabResultado);
    if (resultado.RowCount() == 1) {
        grdResultadoDblClick();
        FocaPrimeiroCampo();
    } else {
        VaiParaProcura();
    }
    return true;
}

void TfrmMntPadraoAvaCxGrid::VerificaGravacao()
{
    if (!EncerraEdicao("Esta transação ainda não foi salva.\r\nDeseja salvar?"))
        throw Aborted();
}

GridView& TfrmMntPadraoAvaCxGrid::vwResultado() const
{
    return grdResultado->RootView();
}

void TfrmMntPadraoAvaCxGrid::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || !tabFiltro->isVisible())
        return TFormManutencao::keyPressEvent(event);

    // Leaving a control checks it, and one that is refused takes the focus back.
    if (!qobject_cast<QPushButton*>(focusWidget()))
        btnProcurar->setFocus();
    if (auto* botao = qobject_cast<QPushButton*>(focusWidget()))
        botao->click();
}

void TfrmMntPadraoAvaCxGrid::FocaPrimeiroCampo()
{
    if (PrimeiroCampo)
        PrimeiroCampo->setFocus();
    else
        FocaCampoChave();
}

void TfrmMntPadraoAvaCxGrid::FocaCampoChave()
{
    QWidget* chave = PrimeiroControle("CHAVE");
    if (QWidget* controle = chave ? chave : PrimeiroControle())
        controle->setFocus();
}

void TfrmMntPadraoAvaCxGrid::VaiParaProcura()
{
    const bool temResultado = !vwResultado().BoundDataset()->IsEmpty();
    pgePrincipal->setCurrentIndex(AbaConsulta);
    pgeConsulta->setCurrentWidget(temResultado ? tabResultado : tabFiltro);
    if (temResultado)
        grdResultado->setFocus();
}

bool TfrmMntPadraoAvaCxGrid::RecebeDoContexto(const QString&) const
{
    return true;
}

void TfrmMntPadraoAvaCxGrid::ImprimeResultado()
{
    GridReport relatorio{.orientation = QPageLayout::Landscape,
                         .margins = {13, 13, 13, 13},
                         .autoWidth = true,
                         .expand = {true, true},
                         .filterBar = false};
    SetStandardPage(relatorio, {.title = sPbTituloRelatorio,
                                .user = Aplicacao->DadosUsuario.NomeUsuario,
                                .company = Aplicacao->DadosRevenda.NomeEmpresa,
                                .dealership = Aplicacao->DadosRevenda.RazaoSocial});
    PreviewGrid(*grdResultado, relatorio);
}
