#include "shell/login/senha_form.h"

#include "components/forms/theme.h"
#include "core/aplicacao.h"
#include "platform/prompts.h"
#include "services/general/geral.h"
#include "utils/passwords.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

struct TNivel
{
    const char* painel;
    const char* texto;
    QColor cor;
};

/// By strength.
constexpr std::array Niveis{TNivel{"pnlFraca", "Fraca", Theme::Danger}, TNivel{"pnlMedia", "Media", Theme::Accent},
                            TNivel{"pnlForte", "Forte", Theme::Success}};

} // namespace

TfrmMntSenha::TfrmMntSenha(QWidget* parent)
    : TDialogo("frmMntSenha", "Altera Senha", parent), m_dmSenhaFrm(*dmGeral), m_politica(m_dmSenhaFrm.PreparaSenha())
{
    if (!m_politica.MensagemErro.isEmpty())
        throw Error(m_politica.MensagemErro);

    auto* campos = new QFormLayout(this);
    campos->setSizeConstraint(QLayout::SetFixedSize);
    campos->addRow("Senha Atual", edtSenhaAtual = CriaSenha("edtSenhaAtual"));
    campos->addRow("Nova Senha", edtNovaSenha = CriaSenha("edtNovaSenha"));
    campos->addRow("Confirma Senha", edtConfirmacao = CriaSenha("edtConfirmacao"));
    campos->addRow(QString(), CriaMedidor());
    campos->addRow(CriaBotoes());

    connect(edtNovaSenha, &QLineEdit::textChanged, this, &TfrmMntSenha::MostraForca);
    MostraForca({});
}

QLineEdit* TfrmMntSenha::CriaSenha(const QString& nome)
{
    auto* senha = Novo<QLineEdit>(nome);
    senha->setEchoMode(QLineEdit::Password);
    senha->setMinimumWidth(fontMetrics().averageCharWidth() * 34);
    return senha;
}

QLayout* TfrmMntSenha::CriaMedidor()
{
    auto* medidor = new QHBoxLayout;
    medidor->setSpacing(3);
    for (size_t nivel = 0; nivel < Niveis.size(); ++nivel) {
        QLabel* painel = m_paineis[nivel] = Novo<QLabel>(Niveis[nivel].painel);
        QSizePolicy reservaOLugar(QSizePolicy::Ignored, QSizePolicy::Fixed);
        reservaOLugar.setRetainSizeWhenHidden(true);
        painel->setSizePolicy(reservaOLugar);
        painel->setFixedHeight(fontMetrics().height() + 4);
        painel->setAlignment(Qt::AlignCenter);
        medidor->addWidget(painel, 1);
    }
    return medidor;
}

void TfrmMntSenha::MostraForca(const QString& senha)
{
    const size_t forca = QELUtils::ForcaSenha(senha);
    const QString estilo = QString("color: white; border-radius: 3px; background: %1").arg(Niveis[forca].cor.name());
    for (size_t nivel = 0; nivel < Niveis.size(); ++nivel) {
        m_paineis[nivel]->setVisible(!senha.isEmpty() && nivel <= forca);
        m_paineis[nivel]->setText(nivel == forca ? Niveis[nivel].texto : "");
        m_paineis[nivel]->setStyleSheet(estilo);
    }
}

QString TfrmMntSenha::ErroDeDigitacao() const
{
    const QString nova = edtNovaSenha->text();
    if (nova.trimmed().isEmpty())
        return "Senha não pode estar em branco.";
    if (nova != edtConfirmacao->text())
        return R"("Senha" e "Confirma senha" devem ser iguais.)";
    if (nova.trimmed() == edtSenhaAtual->text().trimmed())
        return "Nova Senha não pode ser igual Senha Atual.";
    return {};
}

bool TfrmMntSenha::Confirma()
{
    TTrocaSenhaResposta resposta{{.MensagemErro = ErroDeDigitacao()}};
    if (resposta.MensagemErro.isEmpty()) {
        TTrocaSenha troca{m_politica, edtSenhaAtual->text(), edtNovaSenha->text()};
        // The suite's web requests sign in with it; it is taken before the database has its say.
        Aplicacao->DadosUsuario.sPbSenhaUsuario = troca.SenhaNova;
        resposta = m_dmSenhaFrm.TrocaSenha(troca);
    }
    ShowWarning(resposta.MensagemErro);
    edtNovaSenha->setFocus();
    return resposta.Ok;
}
