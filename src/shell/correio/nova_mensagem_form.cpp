#include "shell/correio/nova_mensagem_form.h"

#include "components/edits/standard_fields.h"
#include "components/forms/icons.h"
#include "components/forms/widgets.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "platform/windows1252.h"
#include "shell/correio/correio.h"
#include "shell/sel_usuario_form.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString ArquivosTexto = "Texto (*.txt);;Todos os arquivos (*)";

} // namespace

TfrmNovaMensagem::TfrmNovaMensagem(TCorreio& correio, QWidget* parent)
    : QDialog(parent),
      m_correio(correio),
      edtPara(Named<QLineEdit>("edtPara")),
      edtAssunto(Named<QLineEdit>("edtAssunto")),
      mmoMensagem(Named<QPlainTextEdit>("mmoMensagem"))
{
    setObjectName("frmNovaMensagem");
    setWindowTitle("Nova Mensagem");
    ForceUpperCase(edtPara);
    edtAssunto->setMaxLength(TCorreio::TamanhoAssunto);
    connect(mmoMensagem, &QPlainTextEdit::textChanged, this, [this] {
        if (const QString texto = mmoMensagem->toPlainText(); texto.size() > TCorreio::TamanhoTexto) {
            mmoMensagem->setPlainText(texto.left(TCorreio::TamanhoTexto));
            mmoMensagem->moveCursor(QTextCursor::End);
        }
    });

    auto* btnPara = Named<QPushButton>("btnPara", "&Para");
    btnPara->setIcon(Icon("user"));
    auto* campos = new QFormLayout;
    campos->addRow(btnPara, edtPara);
    campos->addRow("Assunto", edtAssunto);

    auto* btnEnviar = Named<QPushButton>("btnEnviar", "&Enviar");
    btnEnviar->setIcon(Icon("mail"));
    Highlight(*btnEnviar);
    auto* btnCancelar = Named<QPushButton>("btnCancelar", "&Cancelar");
    auto* btnSalvar = Named<QToolButton>("btnSalvar");
    btnSalvar->setText("&Salvar");
    btnSalvar->setIcon(Icon("save"));
    btnSalvar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* btnAbrir = Named<QToolButton>("btnAbrir");
    btnAbrir->setText("&Abrir");
    btnAbrir->setIcon(Icon("folder"));
    btnAbrir->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnAbrir);
    botoes->addStretch();
    botoes->addWidget(btnEnviar);
    botoes->addWidget(btnCancelar);

    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(campos);
    coluna->addWidget(mmoMensagem, 1);
    coluna->addLayout(botoes);
    resize(fontMetrics().height() * QSize(36, 26));
    mmoMensagem->setTabChangesFocus(true);
    QWidget* anterior = edtPara;
    for (QWidget* proximo :
         std::initializer_list<QWidget*>{btnPara, edtAssunto, mmoMensagem, btnEnviar, btnCancelar, btnSalvar, btnAbrir})
        setTabOrder(std::exchange(anterior, proximo), proximo);

    const auto liga = [this](QAbstractButton* botao, void (TfrmNovaMensagem::*acao)()) {
        connect(botao, &QAbstractButton::clicked, this, [this, acao] { Guarded([this, acao] { (this->*acao)(); }); });
    };
    liga(btnPara, &TfrmNovaMensagem::btnParaClick);
    liga(btnEnviar, &TfrmNovaMensagem::btnEnviarClick);
    liga(btnSalvar, &TfrmNovaMensagem::btnSalvarClick);
    liga(btnAbrir, &TfrmNovaMensagem::btnAbrirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNovaMensagem::Preenche(const TMensagemNova& mensagem)
{
    edtPara->setText(mensagem.para);
    edtAssunto->setText(mensagem.assunto);
    mmoMensagem->setPlainText(mensagem.texto);
}

void TfrmNovaMensagem::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (edtPara->text().isEmpty()) {
        edtPara->setFocus();
    } else {
        mmoMensagem->setFocus();
        mmoMensagem->moveCursor(QTextCursor::Start);
    }
}

void TfrmNovaMensagem::btnParaClick()
{
    TfrmSelUsuario escolha(this);
    if (escolha.exec() != QDialog::Accepted)
        return;
    edtPara->setText(escolha.lstUsuarios().join(u','));
    edtAssunto->setFocus();
}

/// A refusal of the database is shown, and the message stays here to be sent again.
void TfrmNovaMensagem::btnEnviarClick()
{
    const std::optional<TMensagemIncompleta> falta =
        m_correio.Envia({.para = edtPara->text(), .assunto = edtAssunto->text(), .texto = mmoMensagem->toPlainText()});
    if (!falta) {
        accept();
        return;
    }
    ShowWarning(falta->aviso);
    if (falta->campo == "Para")
        edtPara->setFocus();
    else if (falta->campo == "Assunto")
        edtAssunto->setFocus();
    else
        mmoMensagem->setFocus();
}

void TfrmNovaMensagem::btnSalvarClick()
{
    if (const auto arquivo = Prompts::Current().AskFile(
            {.mode = FilePrompt::Save, .caption = "Salvar", .filter = ArquivosTexto, .defaultSuffix = "txt"}))
        SaveFile(*arquivo, mmoMensagem->toPlainText().toUtf8());
}

void TfrmNovaMensagem::btnAbrirClick()
{
    if (const auto arquivo = Prompts::Current().AskFile(
            {.mode = FilePrompt::Open, .caption = "Abrir", .filter = ArquivosTexto, .defaultSuffix = "txt"}))
        mmoMensagem->setPlainText(FromUtf8OrWindows1252(ReadFile(*arquivo)));
}
