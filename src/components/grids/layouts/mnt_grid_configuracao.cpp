#include "components/grids/layouts/mnt_grid_configuracao.h"

#include "components/edits/edit_numero.h"
#include "components/edits/field_binding.h"
#include "components/edits/navigator.h"
#include "components/forms/icons.h"
#include "components/forms/modal.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "components/grids/layouts/layout_settings_dialog.h"
#include "platform/prompts.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr Bilingual CampoNecessario{"Necessário informar o campo [%1]!", "¡Necesario informar el campo [%1]!"};
constexpr Bilingual NaoAplicou{"Não foi possível aplicar a configuração à grade!",
                               "¡No fue posible aplicar la configuración a la grada!"};
constexpr auto RotuloCodigo = "Código";
constexpr auto RotuloDescricao = "Descrição";

} // namespace

TfrmMntcxDBGridConfiguracao::TfrmMntcxDBGridConfiguracao(TcxDBGridQEL& grade)
    : QDialog(&grade), m_grade(grade), m_layouts(grade.LayoutsGravados()), m_cdsConfiguracao(m_layouts.Rows())
{
    setObjectName("frmMntcxDBGridConfiguracao");
    setWindowTitle("Configurações da Grade");
    AbreConfiguracoes();

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(14);
    layout->addWidget(CriaLista(), 0, 0, 2, 1);
    layout->addLayout(CriaCampos(), 0, 1);
    layout->addLayout(CriaBotoes(), 1, 1);
    layout->addWidget(CriaNavegador(), 2, 0, 1, 2, Qt::AlignLeft);
    layout->setRowStretch(0, 1);
    resize(700, 420);

    connect(&m_cdsConfiguracao, &Dataset::CurrentChanged, this, [this] { MostraRegistro(); });
    connect(&m_cdsConfiguracao, &Dataset::StateChanged, this, [this] { MostraRegistro(); });
    MostraRegistro();
}

void TfrmMntcxDBGridConfiguracao::AbreConfiguracoes()
{
    m_cdsConfiguracao.setObjectName("cdsConfiguracao");
    m_cdsConfiguracao.SetWriteThrough(true);
    m_cdsConfiguracao.OnReconcileError(ReconcileError::HandleReconcileError);
    m_cdsConfiguracao.On(DatasetEvent::NewRecord, [this] { PreencheChave(); });
    m_cdsConfiguracao.On(DatasetEvent::BeforePost, [this] { AntesDeGravar(); });
    m_cdsConfiguracao.Open();
    m_cdsConfiguracao.SetIndexFieldNames("CONTADOR");
    m_cdsConfiguracao.Locate("CONTADOR", {m_grade.Contador});
}

QWidget* TfrmMntcxDBGridConfiguracao::CriaLista()
{
    auto* lista = new GridWidget;
    lista->setObjectName("grdGeral");
    lista->setMinimumWidth(300);
    lista
        ->AddView({.columns = {{.field = "CONTADOR", .caption = "Cód."},
                               {.field = "DES_CONFIGURACAO", .caption = RotuloDescricao}},
                   .options = {.cellSelection = false, .stretchLastColumn = true}})
        .SetDataset(&m_cdsConfiguracao);
    connect(lista, &GridWidget::RowDoubleClicked, this, [this] { Guarded([this] { AplicaNaGrade(); }); });
    return lista;
}

QLayout* TfrmMntcxDBGridConfiguracao::CriaCampos()
{
    auto* codigo = new TDBEditNumero;
    codigo->SetMascaraEdicao("##0");
    codigo->setMaxLength(3);
    codigo->setMaximumWidth(64);
    m_edtCodigo = codigo;
    m_edtDescricao = new QLineEdit;
    auto* observacao = new QPlainTextEdit;
    observacao->setTabChangesFocus(true);
    m_aviso = new QLabel("Os campos de descrição e código da configuração padrão não podem ser modificados.");
    m_aviso->setObjectName("memAviso");
    m_aviso->setWordWrap(true);
    m_aviso->setForegroundRole(QPalette::Link);

    auto* campos = new QFormLayout;
    const auto acrescenta = [&](QWidget* edit, const char* nome, const char* rotulo, const char* campo) {
        edit->setObjectName(nome);
        campos->addRow(rotulo, edit);
        Bind(edit, m_cdsConfiguracao, campo);
    };
    acrescenta(m_edtCodigo, "edtCodigo", RotuloCodigo, "CONTADOR");
    acrescenta(m_edtDescricao, "edtDescricao", RotuloDescricao, "DES_CONFIGURACAO");
    acrescenta(observacao, "memObservacao", "Observações", "OBSERVACAO");
    campos->addRow(m_aviso);
    return campos;
}

QLayout* TfrmMntcxDBGridConfiguracao::CriaBotoes()
{
    auto* botoes = new QVBoxLayout;
    const auto acrescenta = [&](const char* nome, const char* texto, const char* icone, std::function<void()> acao) {
        auto* botao = new QPushButton(Icon(icone), texto);
        botao->setObjectName(nome);
        botao->setAutoDefault(false);
        connect(botao, &QPushButton::clicked, this, [acao] { Guarded(acao); });
        botoes->addWidget(botao);
        return botao;
    };
    acrescenta("btnImpGrid", "Importar configuração atual da grade", "down", [this] { ImportaDaGrade(); });
    acrescenta("btnAbrirConfiguracao", "Aplicar a configuração à grade", "ok", [this] { AplicaNaGrade(); });
    acrescenta("btnLimparConfiguracao", "Limpar configuração", "clear", [this] {
        m_grade.LimpaConfiguracao();
    })->setToolTip("Restaura a configuração da grade original do programa");
    m_btnOutrasConfiguracoes =
        acrescenta("btnOutrasConfiguracoes", "Outras Configurações", "layout", [this] { OutrasConfiguracoes(); });
    return botoes;
}

QWidget* TfrmMntcxDBGridConfiguracao::CriaNavegador()
{
    auto* navegador = new TDBNavigator;
    navegador->setObjectName("navGeral");
    navegador->SetDataset(&m_cdsConfiguracao);
    navegador->OnClick(this, [this](TDBNavigator::Action acao) {
        if (acao == TDBNavigator::nbInsert)
            m_edtCodigo->setFocus();
    });
    return navegador;
}

void TfrmMntcxDBGridConfiguracao::MostraRegistro()
{
    const bool padrao = EstaNoLayout(DefaultLayout);
    m_edtCodigo->setEnabled(!padrao);
    m_edtDescricao->setEnabled(!padrao);
    m_aviso->setVisible(padrao);
    m_btnOutrasConfiguracoes->setEnabled(EstaNoLayout(m_grade.Contador));
}

void TfrmMntcxDBGridConfiguracao::PreencheChave()
{
    m_cdsConfiguracao["USUARIO"].Set(m_layouts.User());
    m_cdsConfiguracao["NOME_UNIT"].Set(m_layouts.Form());
    m_cdsConfiguracao["NOME_GRID"].Set(m_layouts.View());
}

void TfrmMntcxDBGridConfiguracao::AntesDeGravar()
{
    if (m_cdsConfiguracao["CONFIGURACAO"].AsBytes().isEmpty())
        m_cdsConfiguracao["CONFIGURACAO"].Set(m_grade.LayoutAtual());
    if (EstaNoLayout(DefaultLayout))
        m_cdsConfiguracao["DES_CONFIGURACAO"].Set(DefaultLayoutDescription.In(m_grade.Idioma));
    ExigeCampo("CONTADOR", RotuloCodigo, *m_edtCodigo);
    ExigeCampo("DES_CONFIGURACAO", RotuloDescricao, *m_edtDescricao);
}

void TfrmMntcxDBGridConfiguracao::ExigeCampo(const QString& campo, const QString& rotulo, QWidget& edit)
{
    if (!m_cdsConfiguracao[campo].AsString().trimmed().isEmpty())
        return;
    edit.setFocus();
    throw Error(CampoNecessario.In(m_grade.Idioma).arg(rotulo));
}

bool TfrmMntcxDBGridConfiguracao::EstaNoLayout(int contador) const
{
    return m_cdsConfiguracao["CONTADOR"].Get() == Value(contador);
}

void TfrmMntcxDBGridConfiguracao::ImportaDaGrade()
{
    if (!m_cdsConfiguracao.IsEditing())
        m_cdsConfiguracao.Edit();
    m_cdsConfiguracao["CONFIGURACAO"].Set(m_grade.LayoutAtual() + m_grade.StringConfigAuxiliar().toLatin1());
}

/// What the database holds is applied, not the row's unsaved changes.
void TfrmMntcxDBGridConfiguracao::AplicaNaGrade()
{
    if (m_cdsConfiguracao["CONTADOR"].IsNull())
        return;
    m_grade.Contador = m_cdsConfiguracao["CONTADOR"].AsInteger();
    if (!m_grade.RestauraPadraoGrid())
        throw Error(NaoAplicou.In(m_grade.Idioma));
    MostraRegistro();
}

void TfrmMntcxDBGridConfiguracao::OutrasConfiguracoes()
{
    if (m_cdsConfiguracao["CONFIGURACAO"].AsBytes().isEmpty())
        ImportaDaGrade();
    LayoutSettings config = LayoutSettings::Read(m_cdsConfiguracao["CONFIGURACAO"].AsBytes());
    config.valueCaption = m_grade.ConfigAuxiliar().valueCaption;
    GridView* tabela = m_grade.GraficoAtivo() ? nullptr : &m_grade.ActiveView();

    LayoutSettingsDialog dialogo(config, tabela ? std::optional(tabela->Options().groupFooters) : std::nullopt, this);
    if (RunModal(dialogo) != QDialog::Accepted) {
        AplicaNaGrade();
        m_cdsConfiguracao.Cancel();
        return;
    }
    m_grade.AplicaConfigAuxiliar(dialogo.Settings());
    if (tabela)
        tabela->Change([&](ViewDefinition& it) { it.options.groupFooters = dialogo.GroupFooterMode(); });
    ImportaDaGrade();
}
