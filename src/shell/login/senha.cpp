#include "shell/login/senha.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/sql/database.h"
#include "services/general/geral.h"
#include "services/general/senhas.h"
#include "utils/passwords.h"

namespace {

constexpr int ForcaMedia = 1;
constexpr int ForcaForte = 2;

TTrocaSenhaResposta Recusa(const QString& motivo)
{
    return {{.Acao = TAcaoResposta::arRetry, .MensagemErro = motivo}};
}

/// The database's own text is in English and speaks of constraints: the user learns what happened and what to do.
QString GravacaoRecusada(const Error& erro)
{
    const auto* banco = dynamic_cast<const DatabaseError*>(&erro);
    if (banco && banco->Why() == DatabaseError::Cause::LockConflict)
        return "A senha não foi alterada: o cadastro do usuário está sendo alterado em outra estação. "
               "Tente novamente.";
    return "A senha não foi alterada: o banco de dados recusou a gravação da nova senha ou do seu histórico. "
           "Informe outra senha ou procure o administrador do sistema.";
}

} // namespace

TPreparaSenhaResposta TdmSenhaFrm::PreparaSenha() const
{
    TPreparaSenhaResposta resposta;
    try {
        Cursor politica =
            m_geral.Conexao().Consulta("select CRITERIO_SEGURANCA_SENHA, USA_CONTROLE_SENHAS, NRO_SENHAS_UTILIZADAS,"
                                       " LIMITE_SENHAS_DIGITADAS from GER_REVENDA where EMPRESA = 1 and REVENDA = 1");
        if (politica.Next()) {
            resposta.ForcaSenha = politica["CRITERIO_SEGURANCA_SENHA"].AsInteger();
            resposta.UsaControleSenhas = politica["USA_CONTROLE_SENHAS"].AsString();
            resposta.NroSenhas = politica["NRO_SENHAS_UTILIZADAS"].AsInteger();
            resposta.LimiteSenhas = politica["LIMITE_SENHAS_DIGITADAS"].AsInteger();
        }
    } catch (const Error& erro) {
        resposta.MensagemErro = erro.Message();
    }
    return resposta;
}

TTrocaSenhaResposta TdmSenhaFrm::TrocaSenha(TTrocaSenha& troca)
{
    troca.SenhaAtual = SenhaComparavel(troca.SenhaAtual, troca.ForcaSenha);
    try {
        if (const QString motivo = MotivoDaRecusa(troca); !motivo.isEmpty())
            return Recusa(motivo);
    } catch (const Error& erro) {
        return Recusa(erro.Message());
    }
    try {
        Grava(troca.SenhaNova);
    } catch (const Error& erro) {
        return Recusa(GravacaoRecusada(erro));
    }
    return {{.MensagemErro = "Senha alterada com sucesso."}, true};
}

QString TdmSenhaFrm::MotivoDaRecusa(const TTrocaSenha& troca) const
{
    const int usuario = m_geral.Conexao().Contexto().Usuario;
    const Value armazenada = m_geral.Conexao().Escalar("select SENHA from GER_USUARIO where USUARIO = ?", {usuario});
    if (!SenhaConfere(troca.SenhaAtual, armazenada.AsString(), troca.ForcaSenha))
        return "Senha atual não é válida.";
    if (troca.SenhaNova.trimmed().isEmpty())
        return "Senha não pode estar em branco.";
    if (troca.ForcaSenha <= ForcaForte && QELUtils::ForcaSenha(troca.SenhaNova) < troca.ForcaSenha) {
        return QString("Nível mínimo de segurança da senha exigido deve ser igual ou superior a [%1]")
            .arg(troca.ForcaSenha == ForcaMedia ? "Média" : "Forte");
    }
    if (troca.UsaControleSenhas == u"S" && troca.NroSenhas > 0
        && !m_geral.Senhas().VerificaUltimasSenhas(usuario, troca.NroSenhas, QELUtils::Criptografa(troca.SenhaNova))) {
        return QString("A nova senha não pode ser igual a uma das últimas [%1] senhas já utilizadas.")
            .arg(troca.NroSenhas);
    }
    return {};
}

void TdmSenhaFrm::Grava(const QString& senha)
{
    TAplicacao& aplicacao = m_geral.Conexao().Contexto();
    const QString cifrada = QELUtils::Criptografa(senha);
    // Without its history row a password could be chosen again at once, so the two go in together.
    Transaction transacao(m_geral.Conexao().Banco());
    m_geral.Conexao().Banco().Execute("update GER_USUARIO set SENHA = ?, DTA_ULT_TROCA_SENHA = ?, "
                                      "ALTERA_SENHA_PRIMEIRO_ACESSO = 'N' where USUARIO = ?",
                                      {cifrada, m_geral.DataBD(), aplicacao.Usuario});
    if (!m_geral.Senhas().GravaHistoricoSenha(aplicacao.Usuario, cifrada))
        throw Error(m_geral.Conexao().GetMensagemErro());
    transacao.Commit();
}

QString SenhaComparavel(const QString& senha, int forcaSenha)
{
    return forcaSenha == 0 ? senha.toUpper() : senha;
}

bool SenhaConfere(const QString& digitada, const QString& armazenada, int forcaSenha)
{
    return !armazenada.isEmpty()
           && SenhaComparavel(digitada, forcaSenha)
                  == SenhaComparavel(QELUtils::Descriptografa(armazenada), forcaSenha);
}
