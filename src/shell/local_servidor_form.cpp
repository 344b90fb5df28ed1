#include "shell/local_servidor_form.h"

#include "core/arquivos_configuracao.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmLocalServidor::TfrmLocalServidor()
    : TDialogo("frmLocalServidor", "Local Servidor", nullptr), edtLocalServidor(Novo<QLineEdit>("edtLocalServidor"))
{
    edtLocalServidor->setMinimumWidth(fontMetrics().averageCharWidth() * 60);

    auto* coluna = new QVBoxLayout(this);
    coluna->setSizeConstraint(QLayout::SetFixedSize);
    coluna->addWidget(new QLabel("Informe o caminho do servidor"));
    coluna->addWidget(edtLocalServidor);
    coluna->addLayout(CriaBotoes());

    btnOk->setEnabled(false);
    connect(edtLocalServidor, &QLineEdit::textChanged, this,
            [this](const QString& texto) { btnOk->setEnabled(!texto.trimmed().isEmpty()); });
}

std::optional<QString> TfrmLocalServidor::Pergunta()
{
    TfrmLocalServidor dialogo;
    return dialogo.exec() == Accepted ? std::optional(dialogo.edtLocalServidor->text()) : std::nullopt;
}

bool TfrmLocalServidor::Confirma()
{
    return TArquivosConfiguracao::ValidaLocalServidor(edtLocalServidor->text());
}
