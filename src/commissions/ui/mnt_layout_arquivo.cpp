#include "commissions/ui/mnt_layout_arquivo.h"

#include "commissions/ui/comuns.h"
#include "components/forms/icons.h"
#include "components/grids/grid_view.h"
#include "components/grids/grid_widget.h"
#include "core/conexao.h"
#include "platform/prompts.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

TfrmMntLayoutArquivo::TfrmMntLayoutArquivo() : TfrmMntLayoutArquivo(dmConexao->Banco()) {}

TfrmMntLayoutArquivo::TfrmMntLayoutArquivo(Database& banco, QWidget* parent)
    : QWidget(parent),
      m_layout(banco),
      grdDisponiveis(Nomeado<GridWidget>("grdDisponiveis")),
      grdSelecionados(Nomeado<GridWidget>("grdSelecionados"))
{
    setObjectName("frmMntLayoutArquivo");
    setWindowTitle("Manutenção Layout de Arquivo Texto");

    grdDisponiveis
        ->AddView({.name = "vwDisponiveis",
                   .columns = {{.field = "DES_CAMPO", .caption = "Campo", .width = 170},
                               {.field = "TAMANHO", .caption = "Tamanho", .width = 84},
                               {.field = "DECIMAIS", .caption = "Decimal"}},
                   .options = {.stretchLastColumn = true}})
        .SetDataset(&m_layout.cdsDisponiveis);
    grdSelecionados
        ->AddView({.name = "vwSelecionados",
                   .columns = {{.field = "DES_CAMPO", .caption = "Campo", .width = 170, .readOnly = true},
                               {.field = "ORDEM", .caption = "Ordem", .width = 54, .format = "0"},
                               {.field = "TAMANHO", .caption = "Tamanho", .width = 84, .format = "00"},
                               {.field = "DECIMAIS", .caption = "Decimal", .format = "0"}},
                   .options = {.editable = true, .stretchLastColumn = true}})
        .SetDataset(&m_layout.cdsSelecionados);

    auto* btnSelecionar = Nomeado<QPushButton>("btnSelecionar", Icon("next"), " Selecionar");
    auto* btnRemover = Nomeado<QPushButton>("btnRemover", Icon("previous"), " Remover");
    auto* btnGravar = Nomeado<QPushButton>("btnGravar", Icon("save"), "&Gravar");
    auto* btnCancelar = Nomeado<QPushButton>("btnCancelar", Icon("exit"), "Cancelar");
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { Guarded([this] { btnSelecionarClick(); }); });
    connect(btnRemover, &QPushButton::clicked, this, [this] { Guarded([this] { btnRemoverClick(); }); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { Guarded([this] { btnGravarClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);

    const auto grupo = [](const QString& titulo, QWidget* grade) {
        auto* caixa = new QGroupBox(titulo);
        (new QVBoxLayout(caixa))->addWidget(grade);
        return caixa;
    };
    auto* meio = new QVBoxLayout;
    meio->addStretch();
    meio->addWidget(btnSelecionar);
    meio->addWidget(btnRemover);
    meio->addStretch();
    auto* grades = new QHBoxLayout;
    grades->addWidget(grupo("Campos Disponíveis", grdDisponiveis), 1);
    grades->addLayout(meio);
    grades->addWidget(grupo("Campos Selecionados", grdSelecionados), 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grades, 1);
    layout->addLayout(botoes);
    resize(980, 540);
}

void TfrmMntLayoutArquivo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_aberto, true))
        Guarded([this] { m_layout.Abre(); });
}

void TfrmMntLayoutArquivo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void TfrmMntLayoutArquivo::btnSelecionarClick()
{
    if (!m_layout.cdsDisponiveis.IsEmpty())
        m_layout.Seleciona(m_layout.cdsDisponiveis["COD_CAMPO"].AsInteger());
}

void TfrmMntLayoutArquivo::btnRemoverClick()
{
    if (!m_layout.cdsSelecionados.IsEmpty())
        m_layout.Remove(m_layout.cdsSelecionados["COD_CAMPO"].AsInteger());
}

void TfrmMntLayoutArquivo::btnGravarClick()
{
    m_layout.Grava();
    close();
}
