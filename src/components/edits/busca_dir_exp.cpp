#include "components/edits/busca_dir_exp.h"

#include "components/forms/icons.h"
#include "platform/prompts.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TBuscaDirExp::TBuscaDirExp(QWidget* parent)
    : QDialog(parent), m_grupo(new QGroupBox(this)), m_edtArquivo(new QLineEdit(m_grupo))
{
    m_edtArquivo->setObjectName("edtArquivo");
    m_edtArquivo->setToolTip("Arquivo texto");
    m_edtArquivo->setMinimumWidth(fontMetrics().averageCharWidth() * 64);

    auto* btnExplora = new QToolButton(m_grupo);
    btnExplora->setObjectName("btnExplora");
    btnExplora->setIcon(Icon("folder"));
    connect(btnExplora, &QToolButton::clicked, this, &TBuscaDirExp::Explora);

    auto* linha = new QHBoxLayout(m_grupo);
    linha->addWidget(m_edtArquivo);
    linha->addWidget(btnExplora);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_grupo);
    layout->addWidget(botoes);
}

QString TBuscaDirExp::Arquivo() const
{
    return m_edtArquivo->text();
}

void TBuscaDirExp::SetArquivo(const QString& arquivo)
{
    m_edtArquivo->setText(arquivo);
}

void TBuscaDirExp::showEvent(QShowEvent* event)
{
    const bool espanhol = iPbIdioma == 2;
    setWindowTitle(espanhol ? "Seleccionar el Directorio de exportación" : "Seleciona Diretório de exportação");
    m_grupo->setTitle(espanhol ? "Directorio/Nombre del Archivo " : "Diretório/Nome do Arquivo ");
    QDialog::showEvent(event);
}

void TBuscaDirExp::Explora()
{
    const auto arquivo = Prompts::Current().AskFile({.mode = FilePrompt::Save,
                                                     .caption = "Save",
                                                     .path = Arquivo(),
                                                     .filter = bPbForcarCSV ? "*.csv (*.csv);;*.* (*)" : "*.* (*)",
                                                     .defaultSuffix = bPbForcarCSV ? "csv" : ""});
    if (arquivo)
        SetArquivo(*arquivo);
}
