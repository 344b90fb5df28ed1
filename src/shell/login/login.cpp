#include "shell/login/login.h"

#include "core/aplicacao.h"
#include "core/carga_contexto.h"
#include "core/conexao.h"
#include "core/consultas_contexto.h"
#include "core/projetos.h"
#include "core/sessao_usuario.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "services/functions/funcoes_gerais.h"
#include "services/general/consultas_gerais.h"
#include "services/general/geral.h"
#include "services/general/menus_web.h"
#include "services/general/requisicoes_web.h"
#include "services/general/utilidades.h"
#include "shell/apuracao_estoque.h"
#include "shell/login/senha.h"
#include "utils/json/json.h"
#include "utils/logs.h"
#include "utils/messages.h"
#include "utils/passwords.h"
#include "utils/process.h"

#include <QFileInfo>
#include <QScopedValueRollback>

using enum TResultadoLogin;

namespace {

constexpr auto DataCompilacao = "28/03/2026 - 04:18";

/// A workstation with this address is never told that the user also works elsewhere.
constexpr auto EstacaoIndefinida = "999.999.999.999";

/// A running program renews its session long before it expires: one with less than this left has died.
constexpr int SegundosDeSessaoViva = 1440;

constexpr auto BaseDeTestes =
    "Esta base é proveniente de uma restauração de backup, o que caracteriza ser uma base de testes.\r\n"
    "Caso ela seja uma base de testes, não é necessário fazer nada!\r\n"
    "Porém, se você restaurou um backup para o ambiente de produção, é necessário ativar ela como produção em: \r\n"
    " Configuração > Cadastros > Empresas e Revendas \r\n"
    " Aba Parâmetros > Troca de Senha / Banco de dados \r\n"
    " Clicar no botão [Ativar base como produção]";

} // namespace

TLogin::TLogin(TdmGeral& geral, TdmFuncoesGerais& funcoes, std::function<void()> trocaSenha)
    : m_geral(geral),
      m_funcoes(funcoes),
      m_conexao(geral.Conexao()),
      m_aplicacao(m_conexao.Contexto()),
      m_trocaSenha(std::move(trocaSenha))
{}

TResultadoLogin TLogin::Tenta(const TPedidoLogin& pedido)
{
    if (!ConversorEmDia())
        return Encerrado;
    const int forcaSenha =
        m_conexao.Escalar("select CRITERIO_SEGURANCA_SENHA from GER_REVENDA where EMPRESA = 1 and REVENDA = 1")
            .AsInteger();

    const auto cdsUsuario = m_geral.Abre(ConsultasGerais::cdsUsuario, {pedido.usuario.toUpper()});
    if (cdsUsuario->IsEmpty())
        return RecusaIdentificacao(pedido, "Usuário inválido, verifique se login ZavorGVX(web) está ativo!");
    const Row usuario = cdsUsuario->Current();
    const int numero = usuario["USUARIO"].AsInteger();

    if (!EstoqueLivre(numero))
        return Encerrado;
    if (!m_aplicacao.DadosUsuario.LoginUsuario.isEmpty())
        LiberaEstacao(m_conexao);
    if (!UsuarioHabilitado(usuario))
        return SalvoMenusWeb(Encerrado);
    if (!SenhaConfere(pedido.senha, usuario["SENHA"].AsString(), forcaSenha) && !ValidaToken(pedido, numero))
        return RecusaIdentificacao(pedido, "Token inválido, verifique se login ZavorGVX(web) está ativo!");

    CopiaUsuario(*cdsUsuario, forcaSenha);
    m_aplicacao.DataProcessamento = pedido.dataProcessamento;
    return Admite(pedido, usuario);
}

bool TLogin::ConversorEmDia() const
{
    if (m_conexao.Escalar("select ATUALIZADO from GER_DBVERSAO").AsString() != "N")
        return true;
    ShowWarning("Para continuar, é necessário rodar o conversor de encerramento mensal.\r\n"
                "Execute o programa <ConversorEncerramento.exe>, para concluir o processo.");
    return false;
}

bool TLogin::EstoqueLivre(int usuario) const
{
    const auto [empresa, revenda] = RevendaPadrao(usuario).value_or(std::pair(1, 1));
    return ApuracaoEstoquePermite(m_conexao, {.usuario = usuario,
                                              .empresa = empresa,
                                              .revenda = revenda,
                                              .recusa = "Login cancelado.",
                                              .pergunta = "Fazer login?"});
}

bool TLogin::UsuarioHabilitado(const Row& usuario) const
{
    if (usuario["ATIVO"].AsString() == "N") {
        Avisa("Usuário inativo não permite Login.");
        return false;
    }
    if (usuario["BLOQUEADO"].AsBoolean()) {
        Avisa("Usuário bloqueado não permite Login.\r\n"
              "Favor entrar em contato com o Administrador do Sistema para desbloqueio.");
        return false;
    }
    return true;
}

bool TLogin::ValidaToken(const TPedidoLogin& pedido, int usuario)
{
    if (pedido.token.isEmpty())
        return false;
    try {
        // The address of the back end comes with the user's dealership.
        const QScopedValueRollback candidato(m_aplicacao.Usuario, usuario);
        if (!CarregaRevenda(pedido))
            return false;
        IJsonNode corpo(TJsonType::stObject);
        corpo.PutO("Token", pedido.token);
        return m_geral.Web().RequisicaoJSON(
                   {.url = m_aplicacao.APIZavorGVX() + "/Geral/Cadastros/Usuarios/ValidarToken",
                    .tipo = "POST",
                    .corpo = corpo.AsJSon()})
               == "true";
    } catch (const Error&) {
        return false;
    }
}

void TLogin::CopiaUsuario(const Dataset& cdsUsuario, int forcaSenha)
{
    const Row usuario = cdsUsuario.Current();
    const QString senha = usuario["SENHA"].AsString();
    m_aplicacao.Usuario = usuario["USUARIO"].AsInteger();
    m_aplicacao.DadosUsuario = {
        .LoginUsuario = usuario["LOGIN"].AsString(),
        .NomeUsuario = usuario["NOME"].AsString(),
        .StatusUsuario = usuario["STATUS"].AsString(),
        .GrupoUsu = usuario["GRUPO"].AsInteger(),
        .Gerente = usuario["GERENTE"].AsInteger(),
        .TempoMaximo = cdsUsuario.FindField("TEMPO_MAXIMO") ? usuario["TEMPO_MAXIMO"].AsInteger() : 0,
        .Pct_Usuario = usuario["PCTDESC_PERMITIDO"].AsFloat(),
        .Pct_Usuario_MO = usuario["PCTDESC_PERMITIDO_MO"].AsFloat(),
        .Limite_Credito_Usu = usuario["LIMITE_CREDITO"].AsFloat(),
        .sPbSenhaUsuario = senha.isEmpty() ? senha : SenhaComparavel(QELUtils::Descriptografa(senha), forcaSenha),
        .DtaUltTrocaSenha = usuario["DTA_ULT_TROCA_SENHA"].AsDate(),
    };
}

TResultadoLogin TLogin::Admite(const TPedidoLogin& pedido, const Row& usuario)
{
    if (!RevendaPadrao(m_aplicacao.Usuario)) {
        ShowError(TCargaContexto::SemRevenda);
        return Encerrado;
    }
    if (!CarregaRevenda(pedido))
        return SalvoMenusWeb(Encerrado);
    if (!SenhaEmDia(usuario))
        return Recusado;
    if (!EstacaoPermitida(usuario))
        return Encerrado;
    AbreSessao();
    // A session row left behind would refuse the user's next try as already logged in.
    try {
        const TResultadoLogin resultado = SalvoMenusWeb(VersaoLiberada() ? Aceito : Recusado);
        if (resultado != Aceito)
            m_conexao.Sessao().RemoveSessaoAtiva();
        return resultado;
    } catch (...) {
        m_conexao.Sessao().RemoveSessaoAtiva();
        throw;
    }
}

std::optional<std::pair<int, int>> TLogin::RevendaPadrao(int usuario) const
{
    Cursor vinculo = m_conexao.Consulta(
        "select EMPRESA, REVENDA from GER_USUARIO_REVENDA where USUARIO = ? and PADRAO = 'S'", {usuario});
    if (!vinculo.Next())
        return std::nullopt;
    return std::pair(vinculo["EMPRESA"].AsInteger(), vinculo["REVENDA"].AsInteger());
}

bool TLogin::CarregaRevenda(const TPedidoLogin& pedido)
{
    TCargaContexto& carga = m_aplicacao.Carga();
    return carga.BuscaRevendaPadraoUsuario(pedido.empresa, pedido.revenda) && carga.BuscaDadosRevenda();
}

/// A user who is taken to the password change logs in again afterwards.
bool TLogin::SenhaEmDia(const Row& usuario)
{
    TConsultasContexto& consultas = m_aplicacao.Consultas();
    const bool perguntou = m_aplicacao.Execucao.ProcessoLoginAutomatico.isEmpty() && consultas.VerificaTrocaSenha();
    const bool querTrocar = perguntou && m_aplicacao.DadosUsuario.UsuarioTrocaSenha;
    if (perguntou && !querTrocar && m_aplicacao.DadosUsuario.UsuarioSenhaExpirada)
        return false;

    const bool primeiroAcesso = usuario["ALTERA_SENHA_PRIMEIRO_ACESSO"].AsBoolean()
                                && consultas.ValorDaRevenda("TROCA_SENHA_USR_NOVO", "GER_REVENDA").AsBoolean();
    if (!querTrocar && !primeiroAcesso)
        return true;
    m_trocaSenha();
    return false;
}

/// True when the user may hold only one session of this program, and holds it already.
bool TLogin::VerificaSessaoUnica(const Row& usuario) const
{
    if (!usuario["UTILIZAR_SESSAO_UNICA"].AsBoolean())
        return false;
    const Value validade =
        m_conexao.Escalar("select max(DTA_VALIDADE) from GER_SESSAO_USUARIO where USUARIO = ? and NOME_APLICATIVO = ?",
                          {m_aplicacao.Usuario, QFileInfo(QELUtils::RetornaNomeModulo()).fileName()});
    return !validade.IsNull() && validade.AsDateTime().addSecs(-SegundosDeSessaoViva) >= m_conexao.Relogio();
}

bool TLogin::EstacaoPermitida(const Row& usuario) const
{
    const TExecucao& execucao = m_aplicacao.Execucao;
    const QString estacao = usuario["IP"].AsString();
    const QString jaLogado = QString("Usuário [%1] já está logado no sistema. Estação [%2].")
                                 .arg(m_aplicacao.DadosUsuario.LoginUsuario, estacao);
    if (execucao.MenuLoginAutomatico.isEmpty() && VerificaSessaoUnica(usuario)) {
        ShowWarning(jaLogado + " Não é permitido abrir nova sessão.");
        return false;
    }
    if (!estacao.isEmpty() && estacao != execucao.IP && execucao.IP != EstacaoIndefinida)
        Avisa(jaLogado);
    return true;
}

void TLogin::AbreSessao()
{
    m_geral.AtualizaVarLogin();
    if (const QDate hoje = m_geral.DataBD(); hoje != m_aplicacao.DataProcessamento) {
        Avisa(QString("Aviso\r\nData de Processamento [%1]\r\nData do Banco de Dados [%2].")
                  .arg(FormatDate(m_aplicacao.DataProcessamento), FormatDate(hoje)),
              MessageKind::Information);
    }
    m_funcoes.PovoaUsa4CasasDecimais();
    m_aplicacao.Consultas().VerificaUsaPPSoJSON();
    m_aplicacao.Projetos().ProjetoAtivo_StatusGerProjetos("P537");
    m_aplicacao.JaLogou = true;
    m_conexao.Sessao().IncluiSessaoUsuario(m_aplicacao.Usuario);
}

bool TLogin::VersaoLiberada()
{
    try {
        m_funcoes.VerificaVersao(DataCompilacao);
        if (!m_geral.Utilidades().EhBaseDeProducao() && m_aplicacao.DadosUsuario.StatusUsuario == "A"
            && m_aplicacao.Execucao.ProcessoLoginAutomatico.isEmpty())
            ShowWarning(BaseDeTestes);
        return true;
    } catch (const Error& erro) {
        ShowWarning(erro.Message().contains("Classe não registrada")
                        ? "Classe não Registrada, favor registrar as seguintes DLL's:\r\n"
                          "Capicom.dll, Msxml5.dll e Msxml6.dll"
                        : erro.Message());
        return false;
    }
}

TResultadoLogin TLogin::RecusaIdentificacao(const TPedidoLogin& pedido, const QString& motivoComToken)
{
    Avisa(pedido.token.isEmpty() ? "Usuário ou senha inválida." : motivoComToken);
    return SalvoMenusWeb(m_aplicacao.Execucao.ELoginAutomatico ? Encerrado : Recusado);
}

/// Where the dealership runs this system on the web, the browser takes this program's place.
TResultadoLogin TLogin::SalvoMenusWeb(TResultadoLogin resultado)
{
    return m_geral.MenusWeb().AbrirWebControleMenus() ? Encerrado : resultado;
}

void TLogin::Avisa(const QString& texto, MessageKind tipo) const
{
    if (m_aplicacao.Execucao.ELoginAutomatico)
        QELUtils::GravaLinhaArquivo(m_aplicacao.JuntoAoExecutavel("logkorvan.txt"), texto);
    else
        QELUtils::MensagemDlg(texto, tipo);
}

void LiberaEstacao(TdmConexao& conexao)
{
    const TAplicacao& aplicacao = conexao.Contexto();
    // Nothing to undo: the error log has the failure, and the next login sets the address again.
    if (!conexao.ExecutaDML("update GER_USUARIO set IP = null where USUARIO = ? and IP = ?",
                            {aplicacao.Usuario, aplicacao.Execucao.IP}))
        qWarning("Estação do usuário não liberada: %s", qUtf8Printable(conexao.GetMensagemErro()));
}
