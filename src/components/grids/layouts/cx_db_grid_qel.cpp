#include "components/grids/layouts/cx_db_grid_qel.h"

#include "components/grids/chart/grid_chart.h"
#include "components/grids/layouts/stored_layouts.h"
#include "components/grids/owner_form.h"
#include "components/grids/view_layout.h"
#include "platform/prompts.h"

#include <QLayout>
#include <QTabBar>

namespace {

constexpr QColor CorZebrado{215, 228, 242};
constexpr int NivelDoGrafico = 1;

constexpr Bilingual ErroAoRestaurar{"Erro ao restaurar as configurações da grade!",
                                    "¡Error al restaurar las configuraciones de la grada!"};
constexpr Bilingual ErroAoGravar{"Erro ao gravar as configurações da grade!",
                                 "¡Error al grabar las configuraciones de la grada!"};
constexpr Bilingual ErroAoPreparar{"Erro ao restaurar a configuração padrão da grade!",
                                   "¡Error al restaurar la configuración patrón de la grada!"};
constexpr Bilingual ErroAoLimpar{"Erro ao limpar as configurações da grade!",
                                 "¡Error al limpiar las configuraciones de la grada!"};
constexpr Bilingual SemConexao{"Conexão não associada à grade!", "¡Conxexión no asociada a la grada!"};

void ComMensagem(const QString& mensagem, const std::function<void()>& operacao)
{
    try {
        operacao();
    } catch (const Error& erro) {
        throw Error(mensagem + '\n' + erro.Message());
    }
}

} // namespace

TcxDBGridQEL::TcxDBGridQEL(QWidget* parent) : GridWidget(parent)
{
    connect(this, &GridWidget::ViewFirstShown, this,
            [this](GridView& view) { RestauraConfiguracaoPadrao(VistaDe(view)); });
}

bool TcxDBGridQEL::RestauraPadraoGrid()
{
    return Restaura(VistaAtiva(), Contador);
}

bool TcxDBGridQEL::GravaPadraoGrid(bool somenteUpdate)
{
    if (!SQLConnection)
        return false;
    ComMensagem(ErroAoGravar.In(Idioma), [&] {
        const StoredLayouts layouts = LayoutsGravados();
        const QByteArray layout = LayoutAtual() + StringConfigAuxiliar().toLatin1();
        const QString descricao = Contador == DefaultLayout ? DefaultLayoutDescription.In(Idioma) : layouts.View();
        if (somenteUpdate)
            layouts.Update(Contador, layout);
        else
            layouts.Write({Contador, descricao}, layout);
    });
    return true;
}

void TcxDBGridQEL::LimpaConfiguracao()
{
    ComMensagem(ErroAoLimpar.In(Idioma), [this] {
        const Vista vista = VistaAtiva();
        if (!m_layoutsDeProjeto.contains(vista.nome))
            return;
        vista.restaura(m_layoutsDeProjeto[vista.nome]);
        SetarVariaveisPadrao();
    });
}

StoredLayouts TcxDBGridQEL::LayoutsGravados()
{
    return LayoutsDe(VistaAtiva());
}

QByteArray TcxDBGridQEL::LayoutAtual()
{
    return VistaAtiva().armazena();
}

void TcxDBGridQEL::AplicaConfigAuxiliar(const LayoutSettings& config)
{
    m_configAuxiliar = config;
    AjustaPropriedadesDefault();
}

void TcxDBGridQEL::AjustaZebra(bool zebrar)
{
    GridColors cores = Colors();
    cores.zebra = zebrar ? CorZebrado : QColor();
    SetColors(cores);
}

void TcxDBGridQEL::MostraNivelDoGrafico(GridChart& grafico)
{
    if (!m_niveis) {
        m_niveis = new QTabBar(this);
        m_niveis->setObjectName("tabNiveis");
        m_niveis->setExpanding(false);
        m_niveis->addTab(RootView().Definition().caption.isEmpty() ? "Grade" : RootView().Definition().caption);
        m_niveis->addTab({});
        layout()->setMenuBar(m_niveis);
        m_niveis->show();
        connect(m_niveis, &QTabBar::currentChanged, this, &TcxDBGridQEL::MostraNivelAtivo);
    }
    if (m_grafico)
        m_grafico->hide();
    m_grafico = &grafico;
    grafico.setParent(this);
    m_niveis->setTabText(NivelDoGrafico, grafico.Definition().caption);
    m_niveis->setCurrentIndex(NivelDoGrafico);

    RestauraConfiguracaoPadrao(VistaDe(grafico));
    AjustaPropriedadesDefault();
    MostraNivelAtivo();
}

GridChart* TcxDBGridQEL::GraficoAtivo() const
{
    return m_niveis && m_niveis->currentIndex() == NivelDoGrafico ? m_grafico : nullptr;
}

void TcxDBGridQEL::SetarPadraoGraficoQEL(GridChart& grafico)
{
    grafico.ShowLegend(false);
    grafico.ShowToolBox(true);
}

void TcxDBGridQEL::resizeEvent(QResizeEvent* event)
{
    GridWidget::resizeEvent(event);
    PosicionaGrafico();
}

TcxDBGridQEL::Vista TcxDBGridQEL::VistaDe(GridView& view)
{
    return {.nome = view.Definition().name,
            .armazena = [&view] { return StoreLayout(view.Definition()); },
            .restaura =
                [&view](const QByteArray& layout) {
                    view.Change([&](ViewDefinition& definicao) { RestoreLayout(definicao, layout); });
                }};
}

TcxDBGridQEL::Vista TcxDBGridQEL::VistaDe(GridChart& grafico)
{
    return {.nome = grafico.Definition().name,
            .armazena = [&grafico] { return grafico.StoreLayout(); },
            .restaura = [&grafico](const QByteArray& layout) { grafico.RestoreLayout(layout); }};
}

TcxDBGridQEL::Vista TcxDBGridQEL::VistaAtiva() const
{
    return GraficoAtivo() ? VistaDe(*GraficoAtivo()) : VistaDe(ActiveView());
}

StoredLayouts TcxDBGridQEL::LayoutsDe(const Vista& vista)
{
    if (!SQLConnection)
        throw Error(SemConexao.In(Idioma));
    if (NomeFormPai.isEmpty())
        NomeFormPai = RetornaNomeFormPai(*this);
    return {*SQLConnection, Usuario, NomeFormPai, vista.nome};
}

bool TcxDBGridQEL::Restaura(const Vista& vista, int contador)
{
    if (SQLConnection)
        ComMensagem(ErroAoRestaurar.In(Idioma), [&] {
            if (const std::optional<QByteArray> layout = LayoutsDe(vista).Read(contador)) {
                AplicaConfigAuxiliar(LayoutSettings::Read(*layout));
                vista.restaura(*layout);
            }
        });
    emit AfterRestore();
    return SQLConnection != nullptr;
}

/// The view counts as prepared even when this fails, so that the user hears of it once.
void TcxDBGridQEL::RestauraConfiguracaoPadrao(const Vista& vista)
{
    if (!RestauraConfig || m_layoutsDeProjeto.contains(vista.nome))
        return;
    m_layoutsDeProjeto[vista.nome] = vista.armazena();
    Guarded([&] { ComMensagem(ErroAoPreparar.In(Idioma), [&] { Restaura(vista, DefaultLayout); }); });
}

void TcxDBGridQEL::AjustaPropriedadesDefault()
{
    const LayoutSettings& config = m_configAuxiliar;
    SetColors({config.header, config.group, config.row, config.footer, Colors().zebra});
    if (m_grafico)
        m_grafico->SetValueCaption(config.valueCaption);
}

void TcxDBGridQEL::MostraNivelAtivo()
{
    if (!m_grafico)
        return;
    PosicionaGrafico();
    m_grafico->setVisible(GraficoAtivo());
    m_grafico->raise();
    Viewport()->setEnabled(!GraficoAtivo());
    emit ActiveLevelChanged();
}

/// The chart covers the table, below the tabs.
void TcxDBGridQEL::PosicionaGrafico()
{
    if (m_grafico)
        m_grafico->setGeometry(contentsRect().adjusted(0, m_niveis->sizeHint().height(), 0, 0));
}
