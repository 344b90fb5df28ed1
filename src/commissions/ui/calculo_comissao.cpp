#include "commissions/ui/calculo_comissao.h"

#include "commissions/calculation/run.h"
#include "commissions/payroll/metadados.h"
#include "commissions/payroll/rorever.h"
#include "commissions/periods/paid_period.h"
#include "commissions/ui/dialogos_folha.h"
#include "commissions/ui/grade_resultado.h"
#include "commissions/ui/mnt_regra.h"
#include "commissions/ui/seletores.h"
#include "components/edits/date_picker.h"
#include "components/forms/icons.h"
#include "components/forms/janela_principal.h"
#include "components/forms/widgets.h"
#include "components/grids/bar/cx_db_grid_panel_qel.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"
#include "platform/prompts.h"
#include "services/functions/funcoes_gerais.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace {

const QColor verdePago(0, 128, 0);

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

/// How often the progress panel is painted while a run keeps the event loop waiting.
constexpr int intervaloProgresso = 100;

QPushButton* Botao(const QString& nome, const QString& titulo, const char* icone, const QString& dica = {})
{
    auto* botao = Named<QPushButton>(nome, titulo);
    botao->setIcon(Icon(icone));
    botao->setToolTip(dica);
    botao->setAutoDefault(false);
    return botao;
}

QString TextoPeriodo(const TPeriodo& periodo)
{
    return FormatDateTime(u"dd/mm/yyyy", periodo.inicio) + " a " + FormatDateTime(u"dd/mm/yyyy", periodo.fim);
}

bool Contem(const std::vector<TChaveFormula>& chaves, const TChaveFormula& chave)
{
    return std::ranges::find(chaves, chave) != chaves.end();
}

} // namespace

TfrmCalculoComissao::TfrmCalculoComissao(QWidget* parent)
    : QWidget(parent),
      m_banco(dmConexao->Banco()),
      cdsFormula({{"EMPRESA", FieldType::Integer},
                  {"REVENDA", FieldType::Integer},
                  {"FORMULA", FieldType::Integer},
                  {"DESCRICAO", FieldType::Text, 40},
                  {"EXECUTA", FieldType::Text, 1},
                  {"TIPO_CALCULO", FieldType::Text, 1},
                  {"DES_TIPO_CALCULO", FieldType::Text, 20}})
{
    setObjectName("frmCalculoComissao");
    setWindowTitle("Cálculo de Comissões");

    pgeConsulta = Named<QTabWidget>("pgeConsulta");
    // Without a mnemonic: Alt+C is "&Calcular"'s, which a second owner of the key would only give the focus.
    pgeConsulta->addTab(tabFiltro = CriaAbaCalculo(), "Cálculo");
    pgeConsulta->addTab(tabResultado = CriaAbaResultado(), "&Resultado");
    pgeConsulta->setTabVisible(1, false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgeConsulta, 1);
    layout->addLayout(CriaBotoes());
    pnlProgressao = CriaProgresso();

    for (TcxDBGridQEL* grade : {grdFormulas, grdComissao}) {
        grade->Usuario = Aplicacao->Usuario;
        grade->SQLConnection = &m_banco;
    }
    CarregaFormulas(true);
    AtualizaBotoes();
    resize(1015, 560);
}

TfrmCalculoComissao::~TfrmCalculoComissao() = default;

QWidget* TfrmCalculoComissao::CriaAbaCalculo()
{
    auto* aba = Named<QWidget>("tabFiltro");

    grdFormulas = Named<TcxDBGridQEL>("grdFormulas");
    GridView& formulas = grdFormulas->AddView({
        .name = "vwFormulas",
        .columns = {{.field = "EXECUTA", .caption = "Sel.", .checkBox = true},
                    {.field = "EMPRESA", .caption = "Emp.", .readOnly = true},
                    {.field = "REVENDA", .caption = "Rev.", .readOnly = true},
                    {.field = "FORMULA", .caption = "Fórmula", .readOnly = true},
                    {.field = "DESCRICAO", .caption = "Descrição", .readOnly = true},
                    {.field = "DES_TIPO_CALCULO", .caption = "Tipo de Cálculo", .readOnly = true},
                    {.field = "TIPO_CALCULO", .visible = false, .readOnly = true}},
        .options = {.indicator = true, .editable = true, .stretchLastColumn = true},
    });
    formulas.SetDataset(&cdsFormula);
    formulas.SetRowTextColor(
        [](const GridRow& linha) { return linha["TIPO_CALCULO"] == Value("R") ? verdePago : QColor(); });
    formulas.SetCellIcon("DES_TIPO_CALCULO", [](const GridRow& linha) {
        return Icon(linha["TIPO_CALCULO"] == Value("R") ? "lock" : "calculator");
    });

    auto* btnTodos = Botao("btnTodos", "&Todos", "ok", "Marca Todos os Itens");
    auto* btnDesmarca = Botao("btnDesmarca", "&Nenhum", "clear", "Desmarca Todos os Itens");
    connect(btnTodos, &QPushButton::clicked, this, [this] { MarcaTodas(true); });
    connect(btnDesmarca, &QPushButton::clicked, this, [this] { MarcaTodas(false); });
    auto* legenda = Named<QLabel>("lblLegenda", "Fórmula marcada como paga no período informado.");
    SetTextColor(*legenda, verdePago);
    auto* marcadores = new QHBoxLayout;
    marcadores->addWidget(btnTodos);
    marcadores->addWidget(btnDesmarca);
    marcadores->addStretch();
    marcadores->addWidget(legenda);

    auto* periodo = Named<QGroupBox>("grbPeriodo", "Período Cálculo");
    edtPeriodo = Named<QLineEdit>("edtPeriodo");
    edtPeriodo->setMaxLength(6);
    edtPeriodo->setMaximumWidth(edtPeriodo->fontMetrics().horizontalAdvance(u'0') * 10);
    btnSelPeriodo = Botao("btnSelPeriodo", {}, "search", "Selecionar o período (F2)");
    btnSelPeriodo->setShortcut(Qt::Key_F2);
    edtDataIni = Named<TDatePicker>("edtDataIni");
    edtDataFim = Named<TDatePicker>("edtDataFim");
    edtDataIni->SetDate({});
    edtDataFim->SetDate({});
    connect(btnSelPeriodo, &QPushButton::clicked, this, [this] { Guarded([this] { SelecionaPeriodo(); }); });
    connect(edtPeriodo, &QLineEdit::editingFinished, this, [this] { Guarded([this] { PeriodoDigitado(); }); });
    auto* linhaPeriodo = new QHBoxLayout(periodo);
    auto* rotuloPeriodo = new QLabel("Cód.:");
    rotuloPeriodo->setBuddy(edtPeriodo);
    linhaPeriodo->addWidget(rotuloPeriodo);
    linhaPeriodo->addWidget(edtPeriodo);
    linhaPeriodo->addWidget(btnSelPeriodo);
    linhaPeriodo->addSpacing(12);
    linhaPeriodo->addWidget(new QLabel("Comissão"));
    linhaPeriodo->addWidget(edtDataIni);
    linhaPeriodo->addWidget(new QLabel("a"));
    linhaPeriodo->addWidget(edtDataFim);
    linhaPeriodo->addStretch();

    auto* rodape = Named<QGroupBox>("grbTxtRodape", "Texto de rodapé padrão");
    grbTxtRodape = rodape;
    memTxtRodape = Named<QPlainTextEdit>("memTxtRodape");
    memTxtRodape->setTabChangesFocus(true);
    memTxtRodape->setMaximumHeight(memTxtRodape->fontMetrics().lineSpacing() * 4);
    (new QVBoxLayout(rodape))->addWidget(memTxtRodape);

    auto* opcoes = Named<QGroupBox>("gbxOpcoesCalculo", "Opções");
    gbxOpcoesCalculo = opcoes;
    opcoes->setAutoFillBackground(true);
    chkMostrarZerados = Named<QCheckBox>("chkMostrarZerados", "Mostrar Vendedores com Comissão Zerada");
    chkSoAtivas = Named<QCheckBox>("chkSoAtivas", "Considerar apenas Regras Ativas");
    chkMostrarRegrasZeradas = Named<QCheckBox>("chkMostrarRegrasZeradas", "Mostrar Regras com Comissão Zerada");
    chkConsiderarOSsemFormaPagamento =
        Named<QCheckBox>("chkConsiderarOSsemFormaPagamento", "Considerar Ordens Serviços sem Forma de Pagamento");
    auto* colunasOpcoes = new QGridLayout(opcoes);
    colunasOpcoes->addWidget(chkMostrarZerados, 0, 0);
    colunasOpcoes->addWidget(chkMostrarRegrasZeradas, 1, 0);
    colunasOpcoes->addWidget(chkSoAtivas, 0, 1);
    colunasOpcoes->addWidget(chkConsiderarOSsemFormaPagamento, 1, 1);

    auto* layout = new QVBoxLayout(aba);
    layout->addWidget(grdFormulas, 1);
    layout->addLayout(marcadores);
    layout->addWidget(periodo);
    layout->addWidget(rodape);
    layout->addWidget(opcoes);
    return aba;
}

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

QWidget* TfrmCalculoComissao::CriaProgresso()
{
    auto* painel = Named<QFrame>("pnlProgressao", this);
    painel->setStyleSheet("#pnlProgressao { border: 1px solid palette(dark); background: palette(window); }");
    auto* aguarde = new QLabel("Aguarde ..");
    QFont negrito = aguarde->font();
    negrito.setBold(true);
    aguarde->setFont(negrito);
    Label3 = Named<QLabel>("Label3");
    Label19 = Named<QLabel>("Label19");
    lblFase = Named<QLabel>("lblTipoComissao");
    pbProgressao = Named<QProgressBar>("pbProgressao");
    auto* layout = new QVBoxLayout(painel);
    layout->addWidget(aguarde, 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel("Processando"));
    layout->addWidget(Label3);
    layout->addWidget(Label19);
    layout->addWidget(new QLabel("Processando"));
    layout->addWidget(lblFase);
    layout->addWidget(pbProgressao);
    painel->setMinimumWidth(painel->fontMetrics().horizontalAdvance(u'M') * 34);
    painel->hide();
    return painel;
}

QLayout* TfrmCalculoComissao::CriaBotoes()
{
    btnExecutar = Botao("btnExecutar", "&Calcular", "calculator", "Calcular as fórmulas marcadas");
    btnLimpar = Botao("btnLimpar", "&Limpar", "clear", "Limpa os campos");
    btnGravar = Botao("btnGravar", "Pagar Comissão", "pay", "Marcar as fórmulas calculadas como pagas");
    btnReabrir = Botao("btnReabrir", "Reabrir Comissão", "reopen", "Reabrir as fórmulas pagas marcadas");
    btnExportarTodos = Botao("btnExportarTodos", "Exportar", "payroll", "Exportar para a folha de pagamento");
    btnFechar = Botao("btnFechar", "&Fechar", "exit", "Fechar");
    Highlight(*btnExecutar);
    btnExecutar->setIcon(Icon("calculator", Qt::white));
    connect(btnExecutar, &QPushButton::clicked, this, [this] { Ocupado([this] { Calcula(); }); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { Ocupado([this] { LimpaCampos(); }); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { Ocupado([this] { PagaComissao(); }); });
    connect(btnReabrir, &QPushButton::clicked, this, [this] { Ocupado([this] { ReabreComissao(); }); });
    connect(btnExportarTodos, &QPushButton::clicked, this, [this] { Ocupado([this] { Exporta(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* botao : {btnExecutar, btnLimpar, btnGravar, btnReabrir, btnExportarTodos})
        botoes->addWidget(botao);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    return botoes;
}

void TfrmCalculoComissao::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_restaurado)
        return;
    m_restaurado = true;
    Guarded([this] {
        JanelaPrincipal::Current().RestauraDefault(*this, *grbTxtRodape);
        JanelaPrincipal::Current().RestauraDefault(*this, *gbxOpcoesCalculo);
    });
}

void TfrmCalculoComissao::closeEvent(QCloseEvent* event)
{
    if (m_ocupado) {
        event->ignore();
        return;
    }
    Guarded([this] {
        JanelaPrincipal::Current().GravaDefault(*this, *grbTxtRodape);
        JanelaPrincipal::Current().GravaDefault(*this, *gbxOpcoesCalculo);
    });
    event->accept();
}

void TfrmCalculoComissao::Ocupado(const std::function<void()>& acao)
{
    if (m_ocupado)
        return;
    {
        const QScopedValueRollback ocupado(m_ocupado, true);
        AtualizaBotoes();
        Guarded(acao);
    }
    AtualizaBotoes();
}

void TfrmCalculoComissao::AtualizaBotoes()
{
    for (QWidget* controle : std::initializer_list<QWidget*>{btnExecutar, btnLimpar, btnGravar, btnReabrir, btnFechar,
                                                             btnSelPeriodo, edtPeriodo})
        controle->setEnabled(!m_ocupado);
    btnExportarTodos->setEnabled(!m_ocupado && !m_resultados.empty());
}

// The list of formulas

void TfrmCalculoComissao::CarregaFormulas(bool limpa)
{
    m_lista = limpa ? TListaFormulas{} : ::CarregaFormulas(m_banco, m_lista.periodo, Aplicacao->Usuario);
    cdsFormula.EmptyDataSet();
    for (const TFormula& formula : m_lista.formulas) {
        cdsFormula.AppendRow({formula.chave.empresa, formula.chave.revenda, formula.chave.codComissao,
                              formula.descricao, "N", formula.TipoCalculo(), formula.DesTipoCalculo()});
    }
    if (!cdsFormula.IsEmpty())
        cdsFormula.First();
}

void TfrmCalculoComissao::RecarregaFormulas()
{
    // Also after a failure, which is shown first; a failure here must not end the program while that one unwinds.
    Guarded([this] { CarregaFormulas(!m_lista.periodo.codigo); });
}

void TfrmCalculoComissao::MarcaTodas(bool marca)
{
    for (int posicao = 0; posicao < cdsFormula.RowCount(); ++posicao) {
        cdsFormula.MoveTo(posicao);
        cdsFormula.Edit();
        cdsFormula["EXECUTA"].Set(marca ? "S" : "N");
        cdsFormula.Post();
    }
    if (!cdsFormula.IsEmpty())
        cdsFormula.First();
    grdFormulas->setFocus();
}

std::vector<TChaveFormula> TfrmCalculoComissao::FormulasMarcadas() const
{
    std::vector<TChaveFormula> marcadas;
    for (const Row linha : cdsFormula.Rows()) {
        if (linha["EXECUTA"].AsString() == "S")
            marcadas.push_back(
                {linha["EMPRESA"].AsInteger(), linha["REVENDA"].AsInteger(), linha["FORMULA"].AsInteger()});
    }
    return marcadas;
}

// The period

void TfrmCalculoComissao::SelecionaPeriodo()
{
    TSelRegistro periodo = Seletor::Periodo(Qt::DescendingOrder);
    periodo.Selecionados = edtPeriodo->text().trimmed();
    if (!periodo.Execute(this))
        return;
    edtPeriodo->setText(periodo.Selecionados);
    UsaPeriodo(BuscaDatasPeriodo(m_banco, ParseInteger(periodo.Selecionados)));
}

void TfrmCalculoComissao::PeriodoDigitado()
{
    const QString texto = edtPeriodo->text().trimmed();
    if (texto == (m_lista.periodo.codigo ? QString::number(m_lista.periodo.codigo) : QString()))
        return;
    const std::optional<int> codigo = TryParseInteger(texto);
    const std::optional<TPeriodo> periodo = codigo ? BuscaDatasPeriodo(m_banco, *codigo) : std::nullopt;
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
    m_lista.periodo = periodo.value_or(TPeriodo{});
    CarregaFormulas(!periodo);
}

void TfrmCalculoComissao::LimpaCampos()
{
    for (QCheckBox* opcao : gbxOpcoesCalculo->findChildren<QCheckBox*>())
        opcao->setChecked(false);
    UsaPeriodo(std::nullopt);
}

void TfrmCalculoComissao::DescartaResultados()
{
    m_resultados.clear();
    m_grade->Limpa();
    pgeConsulta->setTabVisible(1, false);
    AtualizaBotoes();
}

// Calculating

void TfrmCalculoComissao::Calcula()
{
    const std::vector<TChaveFormula> chaves = FormulasMarcadas();
    TListaFormulas marcadas{m_lista.periodo, {}};
    marcadas.periodo.inicio = m_lista.periodo.codigo ? edtDataIni->Date() : QDate();
    marcadas.periodo.fim = m_lista.periodo.codigo ? edtDataFim->Date() : QDate();
    for (const TFormula& formula : m_lista.formulas) {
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
        execucao = TCalculoComissao(m_banco, opcoes, progride).Executa(marcadas);
        pnlProgressao->hide();
    }
    m_resultados = std::move(execucao.resultados);
    AtualizaBotoes();
    if (!execucao.erro.isEmpty()) {
        ShowError(execucao.erro);
        return;
    }

    m_grade->Mostra(m_resultados, {.vendedoresZerados = chkMostrarZerados->isChecked(),
                                   .regrasZeradas = chkMostrarRegrasZeradas->isChecked()});
    // The print is titled after the last formula that has rules: one without them adds nothing to it.
    const TFormula* ultima = &marcadas.formulas.back();
    for (const TResultadoFormula& resultado : m_resultados) {
        if (!resultado.resumos.empty())
            ultima = &resultado.formula;
    }
    pnlComissao->DescEmpresa = Aplicacao->DadosRevenda.NomeFantasia;
    pnlComissao->DescRevenda = Aplicacao->DadosRevenda.RazaoSocial;
    pnlComissao->NomeUsuario = Aplicacao->DadosUsuario.NomeUsuario;
    pnlComissao->TituloRelatorio = ultima->descricao + " - " + TextoPeriodo(marcadas.periodo);
    pnlComissao->TextoFootNotes = memTxtRodape->toPlainText();
    grdComissao->ExpandGroups(true);
    // A new result starts at its sellers' names, wherever the last one had been scrolled to.
    for (QScrollBar* barra : grdComissao->findChildren<QScrollBar*>())
        barra->setValue(barra->minimum());
    pgeConsulta->setTabVisible(1, true);
    pgeConsulta->setCurrentWidget(tabResultado);
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->showMaximized();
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

// Paying and reopening

void TfrmCalculoComissao::PagaComissao()
{
    const std::vector<TChaveFormula> marcadas = FormulasMarcadas();
    const auto aPagar = [&](const TResultadoFormula& resultado) {
        return !resultado.formula.paga && Contem(marcadas, resultado.formula.chave);
    };
    // Success after paying nothing would let the user believe that the period is paid.
    if (m_resultados.empty()) {
        ShowWarning(CalculoNaoExecutado);
        return;
    }
    if (std::ranges::none_of(m_resultados, aPagar)) {
        ShowWarning(nadaAPagar);
        return;
    }
    if (!Confirm(perguntaPagar))
        return;
    const QDate dataPagamento = Aplicacao->DataHora(false, true).date();
    const auto recarrega = qScopeGuard([this] { RecarregaFormulas(); });
    const WaitCursor espera;
    for (TResultadoFormula& resultado : m_resultados) {
        if (!aPagar(resultado))
            continue;
        TPeriodoPago(m_banco).Paga(resultado, dataPagamento);
        resultado.formula.paga = true;
    }
    ShowInformation(encerrada);
}

void TfrmCalculoComissao::ReabreComissao()
{
    const std::vector<TChaveFormula> marcadas = FormulasMarcadas();
    const auto aReabrir = [&](const TFormula& formula) { return formula.paga && Contem(marcadas, formula.chave); };
    if (std::ranges::none_of(m_lista.formulas, aReabrir)) {
        ShowWarning(nadaAReabrir);
        return;
    }
    if (!Confirm(perguntaReabrir))
        return;
    const auto recarrega = qScopeGuard([this] { RecarregaFormulas(); });
    const WaitCursor espera;
    for (const TFormula& formula : m_lista.formulas) {
        if (aReabrir(formula))
            TPeriodoPago(m_banco).ReabreComissaoPaga(m_lista.periodo.codigo, formula.chave);
    }
    ShowInformation(encerrada);
}

// Exporting

void TfrmCalculoComissao::Exporta()
{
    const TTipoFolha tipo = EscolheTipoFolha(this);
    const std::vector<TChaveFormula> marcadas = FormulasMarcadas();
    if (tipo == TTipoFolha::Rorever) {
        ExportaRorever(marcadas);
        return;
    }
    const TLinhasFolha linhas = LinhasFolha(m_resultados, marcadas);
    if (linhas.empty()) {
        ShowWarning(CalculoNaoExecutado);
        return;
    }

    const TAplicacao& aplicacao = *Aplicacao;
    if (tipo == TTipoFolha::Metadados) {
        const std::optional<TDatasFolha> datas = PedeDatasFolha(this);
        if (!datas)
            return;
        {
            const WaitCursor espera;
            GravaMetadados(m_banco, linhas,
                           {datas->vencimento, datas->lancamento, aplicacao.DataProcessamento, aplicacao.DataHora()});
        }
        ShowInformation("Atualização Online Efetuada com Sucesso !");
        return;
    }

    const TFormatoFolha formato = tipo == TTipoFolha::Csv ? TFormatoFolha::Csv : TFormatoFolha::Texto;
    const QString dirExportacao = aplicacao.DadosRevenda.DirArquivosExportacao;
    const std::optional<QString> informado = PedeArquivoFolha(this, dirExportacao, formato);
    if (!informado)
        return;
    const QString arquivo = NomeArquivoFolha(*informado, dirExportacao, formato);
    {
        const WaitCursor espera;
        ExportaArquivoFolha(m_banco, linhas, formato, arquivo);
    }
    ShowInformation(QString("Arquivo Texto [%1] gerado.").arg(arquivo));
}

void TfrmCalculoComissao::ExportaRorever(const std::vector<TChaveFormula>& marcadas)
{
    // Formulas without rules leave results that hold no rule row, and those are what the export reads.
    if (std::ranges::all_of(m_resultados,
                            [](const TResultadoFormula& resultado) { return resultado.regras.empty(); })) {
        ShowWarning(CalculoNaoExecutado);
        return;
    }
    const QString codigo = SolicitaCodigo("Código da Folha de Pagto.", 4);
    if (codigo.isEmpty())
        return;

    TRetornoRorever retorno;
    {
        const WaitCursor espera;
        retorno = ::ExportaRorever(*dmFuncoesGerais, LinhasFolha(m_resultados, marcadas),
                                   {.codPagamento = codigo, .incluiZerados = chkMostrarZerados->isChecked()});
    }
    switch (retorno.situacao) {
    case TRetornoRorever::Situacao::NadaAIntegrar: ShowInformation("Não há informações para integrar."); break;
    case TRetornoRorever::Situacao::Concluida: ShowInformation("Integração concluída."); break;
    case TRetornoRorever::Situacao::ComProblemas:
        MostraMensagem(this, "Problemas encontrados na integração.", retorno.erros, 500, 220);
        break;
    }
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
