#pragma once

// What a stock movement needs of the session and of the program: the values of the session, and the services whose
// rules some of its steps follow. The services are references, so that no wiring can leave one out and thereby drop
// a step silently; `ContextoEstoque` builds the whole from what the program has, in one place.

#include <QDate>
#include <QDateTime>
#include <QString>

class TdmFuncoesGerais;
class TdmGeralServer;
class TMensagensSMS;
class TParametrosVenda;
class TPecasOS;
class TPrecosPecas;
class TRequisicoesWeb;

/// The services that steps of a movement call.
struct TServicosEstoque
{
    /// The maker's loyalty cost, against which a Ford purchase is checked.
    const TPrecosPecas& precos;
    /// The parts library's stock entries: the available quantity of a counter line.
    const TPecasOS& pecas;
    /// Whether the dealership sends SMS at all.
    const TParametrosVenda& parametrosVenda;
    /// The SMS contact that tells a customer that the part arrived.
    const TMensagensSMS& sms;
    /// The log service, which receives the trace of a pending-request allocation.
    TRequisicoesWeb& web;
};

/// What a movement needs of the session.
struct TContextoEstoque
{
    /// The session's company and dealership: the monthly demand reset addresses them.
    int empresa = 0;
    int revenda = 0;
    int usuario = 0;
    QString marca;
    /// The dealership's kind of brand ("Q" for a trucks dealer).
    QString tipoMarca;
    /// The customer that stands for the session's dealership, which receives its transfers.
    int clienteRevenda = 0;
    /// Warranty shipments of the maker's parts are goods held for others, not own stock.
    bool utilizaGarantiaRemessaPertencenteTerceiro = false;
    /// The session's processing date: requests, counter archives and boutique documents are stamped with it.
    QDate dataProcessamento;
    /// The session's date and time, which stamps the engine maker's orders.
    QDateTime dataHora;
    /// Where the trace of a failed movement goes.
    QString pastaRastro = ".";
    /// The suite's back end, whose log service receives the trace of an allocation; empty: nothing is sent.
    QString enderecoLog;
    TServicosEstoque servicos;
};

/// The context of the session that `geral` and `funcoes` work for, as it stands now.
TContextoEstoque ContextoEstoque(TdmGeralServer& geral, TdmFuncoesGerais& funcoes);
