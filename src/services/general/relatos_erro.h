#pragma once

// Errors that the user must see and support must find in `GER_LOG_ERRO`. Code in the middle of a transaction sends its
// report through the message callback and goes on; a second later each report is logged and shown, in turn.

#include "platform/seam.h"
#include "services/functions/log_erro.h"

#include <QDateTime>
#include <QTimer>

#include <deque>

class IJsonNode;
class TMessageCallback;

/// What server code sends: "PForm", "PMens", "PSQL", "PEmesage", "PUsuario", "PEmpresa" and "PRevenda" in that
/// order, every one a string, the numbers as decimal text. The time is the receiver's.
IJsonNode ObjetoRelatoErro(const TRelatoErro& relato);
/// Hands the report to the callback once; its answer is not read.
void MensagemErro(const TRelatoErro& relato, const TMessageCallback& cbPfMensagem);

/// Programs with windows install `VisorMsgErro` (services/ui); the default is a plain error message.
class VisorDeErros : public Seam<VisorDeErros>
{
public:
    static VisorDeErros& Default();

    virtual void Mostra(const TRelatoErro& relato, const QDateTime& momento);
};

class TRelatosErro
{
public:
    explicit TRelatosErro(TdmConexao& conexao);
    /// Logs the reports that were still waiting.
    ~TRelatosErro();

    /// Logs and shows it now. It is shown even when it cannot be logged.
    void MensagemErro(const TRelatoErro& relato, const QDateTime& momento);
    /// Leaves it for the timer.
    void Enfileira(TRelatoErro relato);
    /// The handler of the general message callback: an object is a report, and a string a message to show.
    IJsonNode Recebe(const IJsonNode& argumento);

private:
    void Grava(const TRelatoErro& relato, const QDateTime& momento) const;
    void MostraPendentes();
    QDateTime Agora() const;

    TdmConexao& m_conexao;
    /// The first stays here for as long as it is on the screen.
    std::deque<TRelatoErro> m_pendentes;
    QTimer m_tmrMensagemErro;
};
