#include "shell/correio/opcoes_correio_form.h"

#include "components/forms/widgets.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/prompts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TfrmOpcoesCorreio::TfrmOpcoesCorreio(QWidget* parent)
    : QDialog(parent), edtIntervaloMsg(Named<QSpinBox>("edtIntervaloMsg")), btnOk(Named<QPushButton>("btnOk", "OK"))
{
    setObjectName("frmOpcoesCorreio");
    setWindowTitle("Opções de Correio Eletrônico");
    edtIntervaloMsg->setRange(1, 99);
    const Value intervalo =
        dmConexao->Escalar("select INTERVALO_MSG from GER_USUARIO where USUARIO = ?", {Aplicacao->Usuario});
    edtIntervaloMsg->setValue(intervalo.IsNull() ? 1 : intervalo.AsInteger());
    btnOk->setEnabled(false);
    Highlight(*btnOk);
    auto* btnCancelar = Named<QPushButton>("btnCancelar", "Cancelar");

    auto* linha = new QHBoxLayout;
    auto* antes = new QLabel("Verificar novas mensagens a cada");
    antes->setBuddy(edtIntervaloMsg);
    linha->addWidget(antes);
    linha->addWidget(edtIntervaloMsg);
    linha->addWidget(new QLabel("minutos."));
    linha->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(linha);
    coluna->addSpacing(8);
    coluna->addLayout(botoes);
    coluna->setSizeConstraint(QLayout::SetFixedSize);

    connect(edtIntervaloMsg, &QSpinBox::valueChanged, btnOk, [this] { btnOk->setEnabled(true); });
    connect(btnOk, &QPushButton::clicked, this, [this] { Guarded([this] { btnOkClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmOpcoesCorreio::btnOkClick()
{
    if (!dmConexao->ExecutaDML("update GER_USUARIO set INTERVALO_MSG = ? where USUARIO = ?",
                               {edtIntervaloMsg->value(), Aplicacao->Usuario}))
        throw Error(dmConexao->GetMensagemErro());
    ShowInformation("A aplicação precisa ser reinicializada para que as novas configurações sejam aplicadas.");
    accept();
}
