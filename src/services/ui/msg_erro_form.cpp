#include "services/ui/msg_erro_form.h"

#include "components/forms/icons.h"
#include "components/forms/modal.h"
#include "components/forms/theme.h"
#include "platform/formats.h"
#include "services/ui/centro_da_tela.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QLabel* Rotulo(const char* nome, const QString& texto)
{
    auto* rotulo = new QLabel;
    rotulo->setObjectName(nome);
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setText(texto);
    return rotulo;
}

QLayout* Cabecalho(const TRelatoErro& relato, const QDateTime& momento)
{
    QLabel* icone = Rotulo("IconImage", {});
    icone->setPixmap(Icon("error").pixmap(37));

    QLabel* formulario = Rotulo("labFormulario", relato.formulario);
    formulario->setWordWrap(true);
    auto* origem = new QFormLayout;
    origem->setVerticalSpacing(2);
    origem->addRow("Form:", formulario);
    origem->addRow("Data:", Rotulo("labDataErro", FormatDateTime(momento)));

    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(12);
    cabecalho->addWidget(icone);
    cabecalho->addLayout(origem, 1);
    return cabecalho;
}

} // namespace

TfrmMsgErro::TfrmMsgErro(const TRelatoErro& relato, const QDateTime& momento, QWidget* parent) : QDialog(parent)
{
    setObjectName("frmMsgErro");
    setWindowTitle("Aviso de Erro");

    auto* memoLog = new QPlainTextEdit(relato.mensagem);
    memoLog->setObjectName("memoLog");
    memoLog->setReadOnly(true);
    memoLog->setTabChangesFocus(true);

    QLabel* dica = Rotulo("Panel1", "Consultar Configuração/Log de erros para maiores detalhes");
    dica->setFrameStyle(QFrame::Box | QFrame::Plain);
    dica->setMargin(3);
    QPalette cores = dica->palette();
    cores.setColor(QPalette::WindowText, Theme::MutedText);
    dica->setPalette(cores);

    auto* btnOk = new QPushButton("OK");
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btnOk);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->addLayout(Cabecalho(relato, momento));
    layout->addWidget(memoLog, 1);
    layout->addWidget(dica);
    layout->addLayout(rodape);
    btnOk->setFocus();
    // A fixed border without buttons of its own: the report is closed with OK alone.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(456, 263);
    CentraNaTela(*this);
}

void TfrmMsgErro::reject() {}

void VisorMsgErro::Mostra(const TRelatoErro& relato, const QDateTime& momento)
{
    TfrmMsgErro frmMsgErro(relato, momento, FrontWindow());
    RunModal(frmMsgErro);
}
