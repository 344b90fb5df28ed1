#include "services/general/requisicoes_web.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/functions/log_erro.h"
#include "services/functions/segredos.h"
#include "services/general/usuarios.h"
#include "utils/json/json.h"
#include "utils/rest/rest.h"

QELUtils::AcessoREST AcessoDoUsuario(TdmConexao& conexao)
{
    TAplicacao& aplicacao = conexao.Contexto();
    QString& senha = aplicacao.DadosUsuario.sPbSenhaUsuario;
    if (senha.isEmpty())
        senha = TUsuarios(conexao).Senha(aplicacao.Usuario);
    return {.base = aplicacao.APIZavorGVX(),
            .login = aplicacao.DadosUsuario.LoginUsuario,
            .senha = senha,
            .usuario = aplicacao.Usuario};
}

namespace {

void RegistraMonitor(TdmConexao& conexao, const QString& rotulo, const QString& texto)
{
    if (conexao.MonitorAtivo() && !texto.isEmpty())
        conexao.RegistraNoMonitor(rotulo + MascaraSegredos(texto));
}

QELUtils::RespostaREST Envia(TdmConexao& conexao, const TRequisicaoJSON& requisicao)
{
    RegistraMonitor(conexao, requisicao.tipo + " - ", requisicao.url);
    RegistraMonitor(conexao, "Request: ", requisicao.corpo);
    const QELUtils::PedidoREST pedido{.url = requisicao.url,
                                      .metodo = requisicao.tipo,
                                      .corpo = requisicao.corpo,
                                      .utf8 = requisicao.ajustaCodificacao || requisicao.autenticaZavorGVX};
    return requisicao.autenticaZavorGVX ? QELUtils::RequisicaoRESTAutenticada(AcessoDoUsuario(conexao), pedido)
                                        : QELUtils::RequisicaoREST(pedido);
}

/// The build's name begins with its date.
QDate DataDoBuild(const QString& infoAplicacao)
{
    const QString build = JsonParse(infoAplicacao).GetS("versaoBuildAplicacao");
    const QDate data = QDate::fromString(build.left(8), "yyyyMMdd");
    if (!data.isValid())
        throw ConversionError(QString("\"%1\" não é uma versão válida.").arg(build));
    return data;
}

} // namespace

QString TRequisicoesWeb::RequisicaoJSON(const TRequisicaoJSON& requisicao)
{
    const QString resposta = Envia(m_conexao, requisicao).texto;
    RegistraMonitor(m_conexao, "Response: ", resposta);
    return resposta;
}

QByteArray TRequisicoesWeb::RequisicaoArquivo(const TRequisicaoJSON& requisicao)
{
    return Envia(m_conexao, requisicao).bytes;
}

QString TRequisicoesWeb::TrataRetornoZavorGVX(QString retorno)
{
    if (retorno.startsWith(u'"') && retorno.endsWith(u'"'))
        retorno = retorno.mid(1, retorno.size() - 2);
    return retorno.replace("\\r\\n", "\r\n");
}

bool TRequisicoesWeb::ZavorGVXWebDesatualizado()
{
    constexpr int DiasDeValidade = 10;
    const TAplicacao& aplicacao = m_conexao.Contexto();
    try {
        const QString info =
            RequisicaoJSON({.url = aplicacao.APIZavorGVX() + "/Geral/InfoAplicacao/Obter", .autenticaZavorGVX = true});
        return DataDoBuild(info).addDays(DiasDeValidade) < aplicacao.DataProcessamento;
    } catch (const Error& erro) {
        constexpr auto Aviso = "Não foi possível verificar a versão do Zavor GVX Web na abertura do programa.";
        if (!TLogErro(m_conexao).GravaLogErro({.formulario = "udmGeral",
                                               .mensagem = Aviso,
                                               .eMessage = erro.Message(),
                                               .usuario = aplicacao.Usuario,
                                               .empresa = aplicacao.Empresa,
                                               .revenda = aplicacao.Revenda}))
            qWarning("%s %s", Aviso, qUtf8Printable(erro.Message()));
        return false;
    }
}

void TRequisicoesWeb::GravaKalbetAsync(const TRequestKalbet& registro, int severidade)
{
    const IJsonNode corpo = TJsonNameTable{{"Empresa", registro.Empresa},   {"Revenda", registro.Revenda},
                                           {"Usuario", registro.Usuario},   {"Processo", registro.Processo},
                                           {"Operacao", registro.Operacao}, {"Descricao", registro.Descricao}};
    RequisicaoJSON(
        {.url = m_conexao.Contexto().APIZavorGVX() + "/Kalbet/GravarLogAplicacaoAsync/" + QString::number(severidade),
         .tipo = "POST",
         .corpo = corpo.AsJSon(),
         .autenticaZavorGVX = true});
}
