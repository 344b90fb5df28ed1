#include "shell/login/login_form.h"

#include "components/edits/date_picker.h"
#include "components/forms/icons.h"
#include "components/forms/modal.h"
#include "components/forms/theme.h"
#include "core/aplicacao.h"
#include "core/carga_contexto.h"
#include "services/functions/funcoes_gerais.h"
#include "services/general/geral.h"
#include "shell/login/autenticacao_federada.h"
#include "shell/login/painel_marca.h"
#include "shell/login/senha_form.h"
#include "shell/visual.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int TamanhoDoLogin = 15;

void AbreTrocaDeSenha()
{
    TfrmMntSenha(FrontWindow()).exec();
}

void AdicionaCampo(QBoxLayout& coluna, const QString& rotulo, QLineEdit* campo)
{
    campo->setMinimumHeight(campo->fontMetrics().height() + 17);
    coluna.addSpacing(8);
    coluna.addWidget(Rotulo(rotulo, {.cor = Theme::MutedText}));
    coluna.addWidget(campo);
}

} // namespace

TfrmLogin::TfrmLogin(QStringList parametros, QWidget* parent)
    : TDialogo("frmLogin", "Identificação ", parent),
      m_parametros(std::move(parametros)),
      m_login(*dmGeral, *dmFuncoesGerais, AbreTrocaDeSenha)
{
    auto* linha = new QHBoxLayout(this);
    linha->setSizeConstraint(QLayout::SetFixedSize);
    linha->setContentsMargins({});
    linha->setSpacing(0);
    linha->addWidget(new TPainelMarca(Aplicacao->Exibicao, m_parametros));
    linha->addWidget(CriaFormulario());
}

QWidget* TfrmLogin::CriaFormulario()
{
    auto* formulario = new QWidget;
    formulario->setBackgroundRole(QPalette::Base);
    formulario->setAutoFillBackground(true);
    formulario->setMinimumWidth(fontMetrics().height() * 22);

    auto* coluna = new QVBoxLayout(formulario);
    coluna->setContentsMargins(36, 32, 36, 28);
    coluna->setSpacing(4);
    coluna->addWidget(Rotulo("Identificação", {.escala = 1.7, .peso = QFont::DemiBold}));
    coluna->addSpacing(6);
    coluna->addWidget(CriaDadosUsuario());
    AdicionaCampo(*coluna, "Data (247)", dtpData = Novo<TDatePicker>("dtpData"));
    dtpData->setSizePolicy(edtSenha->sizePolicy());
    dtpData->setTextMargins(5, 0, 0, 0);
    coluna->addSpacing(14);
    coluna->addStretch();
    coluna->addLayout(CriaBotoes());
    Destaca(*btnOk);
    return formulario;
}

QWidget* TfrmLogin::CriaDadosUsuario()
{
    edtUsuario = Novo<QLineEdit>("edtUsuario");
    edtUsuario->setMaxLength(TamanhoDoLogin);
    ForceUpperCase(edtUsuario);
    edtUsuario->addAction(Icon("user", Theme::MutedText), QLineEdit::LeadingPosition);
    edtSenha = Novo<QLineEdit>("edtSenha");
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->addAction(Icon("lock", Theme::MutedText), QLineEdit::LeadingPosition);

    pnlDadosUsuario = Novo<QWidget>("pnlDadosUsuario");
    auto* coluna = new QVBoxLayout(pnlDadosUsuario);
    coluna->setContentsMargins({});
    coluna->setSpacing(4);
    AdicionaCampo(*coluna, "Usuário", edtUsuario);
    AdicionaCampo(*coluna, "Senha", edtSenha);
    return pnlDadosUsuario;
}

bool TfrmLogin::LogaUsuario(TPedidoLogin automatico)
{
    m_pedido = std::move(automatico);
    if (m_pedido.dataProcessamento.isValid())
        Aplicacao->DataProcessamento = m_pedido.dataProcessamento;
    m_pedido.dataProcessamento = Aplicacao->DataProcessamento;
    if (!m_pedido.token.isEmpty())
        m_pedido.senha.clear();

    if (!m_pedido.usuario.isEmpty() && !(m_pedido.senha.isEmpty() && m_pedido.token.isEmpty()))
        return m_login.Tenta(m_pedido) == TResultadoLogin::Aceito;
    if (m_parametros.size() == 2 && Aplicacao->DadosUsuario.LoginUsuario.isEmpty()) {
        m_pedido.usuario = m_parametros[0];
        m_pedido.senha = m_parametros[1];
        return m_login.Tenta(m_pedido) == TResultadoLogin::Aceito;
    }

    const TInstalacao& instalacao = Aplicacao->Instalacao;
    if (m_pedido.usuario.isEmpty())
        m_pedido.usuario = instalacao.LoginPadrao;
    if (m_pedido.senha.isEmpty() && m_pedido.token.isEmpty())
        m_pedido.senha = instalacao.SenhaPadrao;
    if (Aplicacao->AutenticacaoFederada.UtilizaAutenticacaoFederada)
        return EntraPelaMicrosoft();
    return Exibe();
}

/// The account's e-mail names the user, who still passes every check of the login, with the stored password.
bool TfrmLogin::EntraPelaMicrosoft()
{
    const TAutenticacaoFederada& federada = Aplicacao->AutenticacaoFederada;
    TAzureFederatedAuth azure({.ClientId = federada.Application_id,
                               .RedirectUri = federada.Url_Callback_Desktop,
                               .Scope = federada.scopo,
                               .TenantName = federada.Tenand_id,
                               .Navegador = Aplicacao->Instalacao.NavegadorPadrao});
    if (!azure.RequestUserLogin()) {
        ShowError("Não foi possível abrir o navegador para a autenticação federada. Verifique o navegador configurado "
                  "e se a porta do endereço de retorno está livre.");
        return false;
    }
    const QString codigo = azure.WaitForAuthorizationCode();
    if (codigo.isEmpty())
        return false;
    try {
        azure.decodeJWTpart(azure.GetAccessToken(codigo));
        if (!Aplicacao->Carga().BuscaUsuarioAutenticacaoFederada(azure.Usuario.Login))
            return false;
    } catch (const Error& erro) {
        ShowError(erro.Message());
        return false;
    }
    m_pedido.usuario = Aplicacao->UsuarioAutenticacaoFederada.Login;
    m_pedido.senha = Aplicacao->UsuarioAutenticacaoFederada.Passwd;
    return Exibe();
}

bool TfrmLogin::Exibe()
{
    const bool federada = Aplicacao->AutenticacaoFederada.UtilizaAutenticacaoFederada;
    pnlDadosUsuario->setVisible(!federada);
    edtUsuario->setText(m_pedido.usuario);
    edtSenha->setText(m_pedido.senha);
    dtpData->SetDate(m_pedido.dataProcessamento);
    edtUsuario->selectAll();
    if (federada)
        btnOk->setFocus();
    else
        edtUsuario->setFocus();
    // After the browser, the window comes to the front.
    raise();
    activateWindow();
    return exec() == Accepted;
}

bool TfrmLogin::Confirma()
{
    m_pedido.usuario = edtUsuario->text();
    m_pedido.senha = edtSenha->text();
    m_pedido.dataProcessamento = DataProcessamentoInformada(*dtpData);

    const TResultadoLogin resultado = m_login.Tenta(m_pedido);
    if (resultado == TResultadoLogin::Encerrado)
        reject();
    edtSenha->selectAll();
    edtSenha->setFocus();
    return resultado == TResultadoLogin::Aceito;
}
