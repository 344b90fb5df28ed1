#include "services/general/log_lgpd.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "services/general/requisicoes_web.h"

#include <QUrl>

void TLogLgpd::CriaLogLgpd(int chave)
{
    if (!m_logs)
        m_logs.emplace();
    m_logs->try_emplace(chave);
}

void TLogLgpd::AdicionaLogLgpd(int chave, const TRegistroLgpd& registro)
{
    if (!m_logs)
        return;
    TGerLogLgpd log{.Capa = {.Empresa = registro.empresa,
                             .Revenda = registro.revenda,
                             .Usuario = registro.usuario,
                             .DataEnvio = Clock::Now().toString("yyyy-MM-dd HH:mm:ss"),
                             .Cliente = registro.cliente,
                             .Processo = registro.processo},
                    .Item = {.Instituicao = registro.instituicao,
                             .Cnpj = registro.cnpj,
                             .TipoDeInformacao = registro.tipoDeInformacao}};
    TGerLogLgpdDadosEnviadosModel dados;
    if (!registro.jsonDadosEnviados.isEmpty() && FromJson(dados, registro.jsonDadosEnviados))
        log.Item.AdicionaDadosEnviados(std::move(dados));
    (*m_logs)[chave].AdicionaLog(std::move(log));
}

bool TLogLgpd::EnviaLogLgpd(int chave)
{
    if (!m_logs)
        return false;
    const auto log = m_logs->find(chave);
    if (log == m_logs->end())
        return false;
    const TGerLogLgpdContainer registros = std::move(log->second);
    m_logs->erase(log);
    if (m_logs->empty())
        m_logs.reset();
    if (registros.Filtro.empty())
        return false;
    try {
        m_web.RequisicaoJSON({.url = m_conexao.Contexto().APIZavorGVX() + "/GerLogLgpd/Gravar",
                              .tipo = "POST",
                              .corpo = ToJson(registros).AsJSon(),
                              .autenticaZavorGVX = true});
        return true;
    } catch (const Error&) {
        return false;
    }
}

QString TLogLgpd::MontaDadosEnviadosLgpd(const TGerLogLgpdDadosEnviadosModel& dados)
{
    return ToJson(dados).AsJSon();
}

int TLogLgpd::BuscaCodCliente(const QString& cpf)
{
    try {
        const QString resposta =
            m_web.RequisicaoJSON({.url = m_conexao.Contexto().APIZavorGVX() + "/GerLogLgpd/BuscaCodCliente/"
                                         + QString::fromLatin1(QUrl::toPercentEncoding(cpf)),
                                  .autenticaZavorGVX = true});
        bool numero = false;
        const int cliente = resposta.trimmed().toInt(&numero);
        return numero ? cliente : 0;
    } catch (const Error&) {
        return 0;
    }
}

const TGerLogLgpdContainer* TLogLgpd::Log(int chave) const
{
    if (!m_logs)
        return nullptr;
    const auto log = m_logs->find(chave);
    return log == m_logs->end() ? nullptr : &log->second;
}
