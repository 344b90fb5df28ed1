#include "components/grids/bar/cx_db_grid_panel_qel.h"

#include "components/forms/icons.h"
#include "components/forms/modal.h"
#include "components/grids/bar/exportacao_da_barra.h"
#include "components/grids/bar/painel_de_progresso.h"
#include "components/grids/chart/grid_chart.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "components/grids/layouts/mnt_grid_configuracao.h"
#include "platform/prompts.h"

#include <QBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {

constexpr int FuncaoExportar = 339;
constexpr int FuncaoImprimir = 340;
constexpr size_t LinhasSemPerguntar = 51;

struct DescricaoDoBotao
{
    const char* nome;
    const char* icone;
    Bilingual dica;
    bool naBarraSimples = false;
};

/// In the order of `Botao`.
constexpr DescricaoDoBotao Botoes[] = {
    {"btnConfiguracao", "layout", {"Manutenção de Configurações", "Mantenimiento de Configuraciones"}, true},
    {"btnExcel", "excel", {"Exportar para planilha XLS", "Exportar para archivo XLS"}},
    {"btnHTML", "html", {"Exportar para planilha HTML", "Exportar para archivo HTML"}},
    {"btnImprimir", "print", {"Imprimir grade", "Imprimir grada"}},
    {"btnSalvarConf",
     "save",
     {"Gravar configuração padrão da grade", "Grabar configuración standard de la grada"},
     true},
    {"btnRestaurarConf",
     "refresh",
     {"Restaurar configuração padrão da grade", "Restaurar configuración standard de la grada"},
     true},
    {"btnAgrupa", "collapse", {"Agrupar Tudo", "Agrupar Todo"}},
    {"btnDesagrupa", "expand", {"Expandir Tudo", "Expandir Todo"}},
    {"btnGrafico", "chart", {"Exibir Gráfico", "Exhibir Gráfico"}, true}};

constexpr auto DicaDaLinhaUnica = "Na expotação em linha única não será exportado para o excel os seguintes itens: \n"
                                  " - Formatação \n - Cores \n - Icones \n - Totalizadores";
constexpr Bilingual SemGrade{"Grade não associada!", "¡Grada no asociada!"};
constexpr Bilingual SemGrafico{"Gráfico não associado!", "¡Gráfico no asociado!"};
constexpr Bilingual NaoGravou{"Não foi possível gravar a configuração!", "¡No fue posible grabar la configuración!"};
constexpr Bilingual NaoRestaurou{"Não foi possível restaurar a configuração!",
                                 "¡No fue posible restaurar la configuración!"};
constexpr Bilingual PodeDemorar{"Esta operação pode ser demorada!\nDeseja Prosseguir?",
                                "¡Esta operación puede ser demorada!\n¿Desea proseguir?"};
constexpr Bilingual Gravar{"Gravar", "Grabar"};

QToolButton* NovoBotao(const char* nome, const char* icone, QWidget& barra)
{
    auto* botao = new QToolButton;
    botao->setObjectName(nome);
    botao->setIcon(Icon(icone));
    botao->setIconSize({20, 20});
    botao->setAutoRaise(true);
    botao->setFocusPolicy(Qt::TabFocus);
    barra.layout()->addWidget(botao);
    return botao;
}

QAction* AcrescentaItem(QMenu& menu, QString texto, std::function<void()> acao)
{
    return menu.addAction(texto.replace('&', "&&"), [acao] { Guarded(acao); });
}

void AbreMenu(QMenu& menu, const QWidget& botao)
{
    if (!menu.isEmpty())
        menu.exec(botao.mapToGlobal(botao.rect().bottomLeft()));
}

QString TituloDe(const TcxDBGridQEL& grade)
{
    return grade.HelpKeyword.isEmpty() ? grade.objectName() : grade.HelpKeyword;
}

QList<StoredLayouts::Entry> LayoutsDe(TcxDBGridQEL& grade)
{
    return grade.SQLConnection ? grade.LayoutsGravados().List() : QList<StoredLayouts::Entry>();
}

} // namespace

TcxDBGridPanelQEL::TcxDBGridPanelQEL(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(2);
    CriaBotoes();
    layout->addStretch();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Atualiza();
}

TcxDBGridQEL* TcxDBGridPanelQEL::cxDBGridQEL() const
{
    return m_grade;
}

void TcxDBGridPanelQEL::SetcxDBGridQEL(TcxDBGridQEL* grade)
{
    if (m_grade)
        m_grade->disconnect(this);
    m_grade = grade;
    if (grade) {
        connect(grade, &TcxDBGridQEL::AfterRestore, this, &TcxDBGridPanelQEL::AjustaOpcoesAgrupamento);
        connect(grade, &TcxDBGridQEL::ActiveLevelChanged, this, &TcxDBGridPanelQEL::AjustaOpcoesAgrupamento);
    }
    Atualiza();
}

void TcxDBGridPanelQEL::SetComponentePaiGrid(QWidget* pai)
{
    m_componentePaiGrid = pai;
    SetcxDBGridQEL(m_grade ? cxDBGridQEL() : GradesOferecidas().value(0));
}

void TcxDBGridPanelQEL::SetPopUpImprimir(QMenu* menu)
{
    m_popUpImprimir = menu;
}

void TcxDBGridPanelQEL::SetPanelSimples(bool simples)
{
    m_panelSimples = simples;
    Atualiza();
}

void TcxDBGridPanelQEL::SetVisibleBtnGrafico(bool visivel)
{
    m_visibleBtnGrafico = visivel;
    Atualiza();
}

void TcxDBGridPanelQEL::SetExpExcelRegistroUnico(bool oferece)
{
    m_expExcelRegistroUnico = oferece;
    Atualiza();
}

void TcxDBGridPanelQEL::Imprimir()
{
    if (GridChart* grafico = Grade().GraficoAtivo())
        PreviewChart(*grafico, Relatorio());
    else
        PreviewGrid(Grade(), Relatorio());
}

GridReport TcxDBGridPanelQEL::Relatorio() const
{
    GridReport relatorio{.orientation = RelOrientacao == PSPaisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                         .logo = QImage::fromData(LogoTipo),
                         .footnote = TextoFootNotes,
                         .autoWidth = AjustarAPagina,
                         .shrinkToWidth = EncolherAPagina,
                         .groupPerPage = ImprimirUmGrupoPorPagina,
                         .bands = ImprimirBandHeaders,
                         .caption = ImprimirCaption,
                         .headers = ImprimirHeaders,
                         .footers = ImprimirFooters,
                         .groupFooters = ImprimirGroupFooters,
                         .filterBar = ImprimirFilterBar};
    SetStandardPage(relatorio, {.title = TituloRelatorio,
                                .user = NomeUsuario,
                                .company = DescEmpresa,
                                .dealership = DescRevenda,
                                .language = Idioma()});
    if (!relatorio.logo.isNull() && Idioma() != Spanish)
        relatorio.header.left.prepend(LogoMark);
    return relatorio;
}

void TcxDBGridPanelQEL::AjustaOpcoesAgrupamento()
{
    if (!HabilitarBotoesAgrupamentoAutomatico || !m_grade || m_grade->Views().empty())
        return;
    const ViewDefinition& vista = m_grade->RootView().Definition();
    const bool agrupa = m_grade->GraficoAtivo() || vista.options.groupByBox || !vista.grouping.empty();
    Button(Agrupa).setEnabled(agrupa);
    Button(Desagrupa).setEnabled(agrupa);
}

void TcxDBGridPanelQEL::ExpandeLinhas(bool expandir)
{
    TcxDBGridQEL& grade = Grade();
    if (grade.GraficoAtivo() || (grade.PassingRows().size() > LinhasSemPerguntar && !Confirm(PodeDemorar.In(Idioma()))))
        return;
    PainelDeProgresso painel(*this, Idioma());
    grade.ExpandDetails(expandir, [&](int feitas, int total) { return painel.Avanca(feitas, total); });
}

void TcxDBGridPanelQEL::MostraGrafico(gTipoGrafico tipo)
{
    static constexpr const char* ParteDoNome[] = {"_VLR", "_QTD", "_PER", ""};
    if (!Grafico)
        throw Error(SemGrafico.In(Idioma()));
    if (SetarGraficoPadrao)
        Grade().SetarPadraoGraficoQEL(*Grafico);
    Grade().MostraNivelDoGrafico(*Grafico);
    Grafico->ShowSeriesNamed(ParteDoNome[tipo]);
}

bool TcxDBGridPanelQEL::PossuiPermissao(int funcao) const
{
    return m_grade && m_grade->SQLConnection
           && !m_grade->SQLConnection
                   ->Scalar("select FUNCAO from GER_FUNCAO_USUARIO where USUARIO = ? and FUNCAO = ?",
                            {m_grade->Usuario, funcao})
                   .IsNull();
}

void TcxDBGridPanelQEL::showEvent(QShowEvent* event)
{
    Atualiza();
    QWidget::showEvent(event);
}

/// The window may have changed the grid's language or grouping since it was bound.
void TcxDBGridPanelQEL::enterEvent(QEnterEvent* event)
{
    Atualiza();
    QWidget::enterEvent(event);
    if (!m_grade)
        ShowError(SemGrade.In(Idioma()));
}

void TcxDBGridPanelQEL::CriaBotoes()
{
    m_seletor = NovoBotao("imgGrids", "down", *this);
    connect(m_seletor, &QToolButton::clicked, this, [this] {
        QMenu menu(this);
        MontaPopUpGrid(menu);
        AbreMenu(menu, *m_seletor);
    });

    for (const DescricaoDoBotao& descricao : Botoes) {
        const auto qual = Botao(m_botoes.size());
        QToolButton* botao = m_botoes.emplace_back(NovoBotao(descricao.nome, descricao.icone, *this));
        botao->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(botao, &QToolButton::clicked, this, [this, qual] { Guarded([&] { Executa(qual); }); });
        connect(botao, &QWidget::customContextMenuRequested, this,
                [this, qual] { Guarded([&] { AbreMenuDe(qual); }); });
    }
}

void TcxDBGridPanelQEL::Atualiza()
{
    for (int qual = 0; qual < m_botoes.size(); ++qual)
        m_botoes[qual]->setHidden((m_panelSimples && !Botoes[qual].naBarraSimples)
                                  || (qual == ExibeGrafico && !m_visibleBtnGrafico));
    m_seletor->setHidden(GradesOferecidas().size() < 2);
    m_seletor->setToolTip(m_grade ? TituloDe(*m_grade) : QString());
    setToolTip(m_grade ? m_grade->HelpKeyword : QString());
    AjustaIdioma();
    AjustaOpcoesAgrupamento();
}

void TcxDBGridPanelQEL::AjustaIdioma()
{
    for (int qual = 0; qual < m_botoes.size(); ++qual) {
        m_botoes[qual]->setToolTip(Botoes[qual].dica.In(Idioma()));
        m_botoes[qual]->setAccessibleName(m_botoes[qual]->toolTip());
    }
    if (m_expExcelRegistroUnico && Idioma() != Spanish)
        Button(Excel).setToolTip(DicaDaLinhaUnica);
}

int TcxDBGridPanelQEL::Idioma() const
{
    return m_grade ? m_grade->Idioma : Portuguese;
}

QList<TcxDBGridQEL*> TcxDBGridPanelQEL::GradesOferecidas() const
{
    return m_componentePaiGrid ? m_componentePaiGrid->findChildren<TcxDBGridQEL*>() : QList<TcxDBGridQEL*>();
}

TcxDBGridQEL& TcxDBGridPanelQEL::Grade() const
{
    if (!m_grade)
        throw Error(SemGrade.In(Idioma()));
    return *m_grade;
}

void TcxDBGridPanelQEL::ExigePermissao(int funcao) const
{
    if (!PossuiPermissao(funcao))
        throw Error(QString("Usuário não possui permissão (%1) para utilizar esta opção.").arg(funcao));
}

ExportacaoDaBarra TcxDBGridPanelQEL::Exportacao() const
{
    ExigePermissao(FuncaoExportar);
    return {*this, Grade()};
}

void TcxDBGridPanelQEL::Executa(Botao botao)
{
    if (!Grade().PostEditor())
        return;
    switch (botao) {
    case Configuracao: return AbreConfiguracoes();
    case Excel: return m_expExcelRegistroUnico ? AbreMenuDe(Excel) : Exportacao().Excel();
    case HTML: return Exportacao().Html();
    case Impressao:
        ExigePermissao(FuncaoImprimir);
        return m_popUpImprimir ? AbreMenu(*m_popUpImprimir, Button(Impressao)) : Imprimir();
    case SalvarConf: return GravaLayout(DefaultLayout, false);
    case RestaurarConf: return RestauraLayout(DefaultLayout);
    case Agrupa: return AgrupaOuExpande(false);
    case Desagrupa: return AgrupaOuExpande(true);
    case ExibeGrafico: return MostraGrafico(TipoGrafico);
    }
}

void TcxDBGridPanelQEL::AbreMenuDe(Botao botao)
{
    QMenu menu(this);
    if (botao == Excel && m_expExcelRegistroUnico)
        MontaPopUpExcel(menu);
    else if (botao == SalvarConf)
        MontaPopUpSalvarConf(menu);
    else if (botao == RestaurarConf)
        MontaPopUpAbrirConf(menu);
    AbreMenu(menu, Button(botao));
}

void TcxDBGridPanelQEL::MontaPopUpGrid(QMenu& menu)
{
    for (TcxDBGridQEL* grade : GradesOferecidas()) {
        QAction* item = AcrescentaItem(menu, TituloDe(*grade), [this, grade] { SetcxDBGridQEL(grade); });
        item->setToolTip(grade->objectName());
        item->setCheckable(true);
        item->setChecked(grade == m_grade);
    }
}

void TcxDBGridPanelQEL::MontaPopUpExcel(QMenu& menu)
{
    AcrescentaItem(menu, "Exportação padrão", [this] { Exportacao().Excel(); });
    AcrescentaItem(menu, "Exportação em linha única", [this] { Exportacao().ExcelEmLinhaUnica(); });
}

void TcxDBGridPanelQEL::MontaPopUpAbrirConf(QMenu& menu)
{
    for (const StoredLayouts::Entry& layout : LayoutsDe(Grade()))
        AcrescentaItem(menu, QString("Abrir \"%1\"").arg(layout.description),
                       [this, layout] { RestauraLayout(layout.number); });
}

void TcxDBGridPanelQEL::MontaPopUpSalvarConf(QMenu& menu)
{
    for (const StoredLayouts::Entry& layout : LayoutsDe(Grade()))
        AcrescentaItem(menu, QString("%1 \"%2\"").arg(Gravar.In(Idioma()), layout.description),
                       [this, layout] { GravaLayout(layout.number, true); });
}

void TcxDBGridPanelQEL::AbreConfiguracoes()
{
    if (Grade().LayoutsGravados().List().isEmpty())
        GravaLayout(DefaultLayout, false);
    TfrmMntcxDBGridConfiguracao janela(Grade());
    RunModal(janela);
    AjustaOpcoesAgrupamento();
}

void TcxDBGridPanelQEL::GravaLayout(int contador, bool somenteUpdate)
{
    Grade().Contador = contador;
    if (!Grade().GravaPadraoGrid(somenteUpdate))
        throw Error(NaoGravou.In(Idioma()));
}

void TcxDBGridPanelQEL::RestauraLayout(int contador)
{
    Grade().Contador = contador;
    if (!Grade().RestauraPadraoGrid())
        throw Error(NaoRestaurou.In(Idioma()));
}

void TcxDBGridPanelQEL::AgrupaOuExpande(bool expandir)
{
    if (TipoAgrupaExpande != teMasterDetail)
        Grade().ExpandGroups(expandir);
    if (TipoAgrupaExpande != teGrupo)
        ExpandeLinhas(expandir);
}
