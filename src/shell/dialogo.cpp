#include "shell/dialogo.h"

#include "components/edits/date_picker.h"
#include "platform/error.h"
#include "platform/prompts.h"

#include <QBoxLayout>
#include <QPushButton>

TDialogo::TDialogo(const QString& nome, const QString& titulo, QWidget* parent) : QDialog(parent)
{
    setObjectName(nome);
    setWindowTitle(titulo);
}

void TDialogo::accept()
{
    Guarded([this] {
        if (Confirma())
            QDialog::accept();
    });
}

QLayout* TDialogo::CriaBotoes()
{
    btnOk = Novo<QPushButton>("btnOk", "OK");
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    auto* btnCancelar = Novo<QPushButton>("btnCancelar", "Cancelar");
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(0, 8, 0, 0);
    linha->setSpacing(6);
    linha->addStretch();
    linha->addWidget(btnOk);
    linha->addWidget(btnCancelar);
    return linha;
}

QDate TDialogo::DataProcessamentoInformada(TDatePicker& dtpData)
{
    if (dtpData.Date().isValid())
        return dtpData.Date();
    dtpData.setFocus();
    throw Error("Informe a Data de Processamento.");
}
