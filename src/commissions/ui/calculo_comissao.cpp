#include "commissions/ui/calculo_comissao.h"

#include "commissions/ui/calculo_comissao/comum.h"
#include "commissions/ui/grade_resultado.h"
#include "components/edits/date_picker.h"
#include "components/forms/icons.h"
#include "components/forms/janela_principal.h"
#include "components/forms/widgets.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopedValueRollback>

using namespace CalculoComissao;

QPushButton* CalculoComissao::Botao(const QString& nome, const QString& titulo, const char* icone, const QString& dica)
{
    auto* botao = Named<QPushButton>(nome, titulo);
    botao->setIcon(Icon(icone));
    botao->setToolTip(dica);
    botao->setAutoDefault(false);
    return botao;
}

QString CalculoComissao::TextoPeriodo(const TPeriodo& periodo)
{
    return FormatDateTime(u"dd/mm/yyyy", periodo.inicio) + " a " + FormatDateTime(u"dd/mm/yyyy", periodo.fim);
}

bool CalculoComissao::Contem(const std::vector<TChaveFormula>& chaves, const TChaveFormula& chave)
{
    return std::ranges::find(chaves, chave) != chaves.end();
}

TfrmCalculoComissao::TfrmCalculoComissao(QWidget* parent) : QWidget(parent), m_estado(dmConexao->Banco())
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
        grade->SQLConnection = &m_estado.banco;
    }
    m_estado.CarregaFormulas(true);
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
    formulas.SetDataset(&m_estado.cdsFormula);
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
    if (m_estado.restaurado)
        return;
    m_estado.restaurado = true;
    Guarded([this] {
        JanelaPrincipal::Current().RestauraDefault(*this, *grbTxtRodape);
        JanelaPrincipal::Current().RestauraDefault(*this, *gbxOpcoesCalculo);
    });
}

void TfrmCalculoComissao::closeEvent(QCloseEvent* event)
{
    if (m_estado.ocupado) {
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
    if (m_estado.ocupado)
        return;
    {
        const QScopedValueRollback ocupado(m_estado.ocupado, true);
        AtualizaBotoes();
        Guarded(acao);
    }
    AtualizaBotoes();
}

void TfrmCalculoComissao::AtualizaBotoes()
{
    for (QWidget* controle : std::initializer_list<QWidget*>{btnExecutar, btnLimpar, btnGravar, btnReabrir, btnFechar,
                                                             btnSelPeriodo, edtPeriodo})
        controle->setEnabled(!m_estado.ocupado);
    btnExportarTodos->setEnabled(!m_estado.ocupado && !m_estado.resultados.empty());
}
