#include "services/general/relatos_erro.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "utils/message_callback.h"

using namespace std::chrono_literals;

namespace {

TRelatoErro LeRelato(const TJsonNameTable& membros)
{
    const auto numero = [&](const QString& nome) {
        return membros.Exists(nome) ? ParseInteger(membros.GetS(nome)) : 0;
    };
    return {.formulario = membros.GetS("PForm"),
            .mensagem = membros.GetS("PMens"),
            .sql = membros.GetS("PSQL"),
            .eMessage = membros.GetS("PEmesage"),
            .usuario = numero("PUsuario"),
            .empresa = numero("PEmpresa"),
            .revenda = numero("PRevenda")};
}

} // namespace

IJsonNode ObjetoRelatoErro(const TRelatoErro& relato)
{
    return TJsonNameTable({{"PForm", relato.formulario},
                           {"PMens", relato.mensagem},
                           {"PSQL", relato.sql},
                           {"PEmesage", relato.eMessage},
                           {"PUsuario", QString::number(relato.usuario)},
                           {"PEmpresa", QString::number(relato.empresa)},
                           {"PRevenda", QString::number(relato.revenda)}},
                          JsonOrder::Insertion);
}

void MensagemErro(const TRelatoErro& relato, const TMessageCallback& cbPfMensagem)
{
    cbPfMensagem.Execute(ObjetoRelatoErro(relato));
}

VisorDeErros& VisorDeErros::Default()
{
    static VisorDeErros visor;
    return visor;
}

void VisorDeErros::Mostra(const TRelatoErro& relato, const QDateTime&)
{
    ShowError(relato.mensagem);
}

TRelatosErro::TRelatosErro(TdmConexao& conexao) : m_conexao(conexao)
{
    m_tmrMensagemErro.setSingleShot(true);
    m_tmrMensagemErro.setInterval(1s);
    m_tmrMensagemErro.callOnTimeout([this] { MostraPendentes(); });
}

TRelatosErro::~TRelatosErro()
{
    for (const TRelatoErro& relato : m_pendentes)
        Grava(relato, Agora());
}

void TRelatosErro::MensagemErro(const TRelatoErro& relato, const QDateTime& momento)
{
    Grava(relato, momento);
    VisorDeErros::Current().Mostra(relato, momento);
}

void TRelatosErro::Grava(const TRelatoErro& relato, const QDateTime& momento) const
{
    // The error is still shown; only its row is lost, so the program's own log keeps both texts.
    if (!TLogErro(m_conexao).GravaRelato(relato, momento)) {
        qWarning("Erro não gravado no log (%s): %s", qUtf8Printable(m_conexao.GetMensagemErro()),
                 qUtf8Printable(relato.mensagem));
    }
}

void TRelatosErro::Enfileira(TRelatoErro relato)
{
    m_pendentes.push_back(std::move(relato));
    if (m_pendentes.size() == 1)
        m_tmrMensagemErro.start();
}

IJsonNode TRelatosErro::Recebe(const IJsonNode& argumento)
{
    if (argumento.IsType(TJsonType::stString))
        return MostraMensagemDoServidor(argumento.AsString());
    if (const TJsonNameTable* membros = argumento.AsObject())
        Enfileira(LeRelato(*membros));
    return false;
}

void TRelatosErro::MostraPendentes()
{
    // A rollback would take the log row with it, and the window would keep the transaction's locks waiting.
    if (m_conexao.EmTransacao())
        return m_tmrMensagemErro.start();
    for (; !m_pendentes.empty(); m_pendentes.pop_front())
        Guarded([this] { MensagemErro(m_pendentes.front(), Agora()); });
}

QDateTime TRelatosErro::Agora() const
{
    try {
        return m_conexao.Contexto().DataHora();
    } catch (const Error&) {
        // The error being reported may be the loss of the connection.
        return Clock::Now();
    }
}
