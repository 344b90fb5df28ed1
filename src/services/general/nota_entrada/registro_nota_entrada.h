#pragma once

// Recording a consolidated inbound note moves the parts stock and integrates the note into the financial titles.
// Both live in layers above the general module, so the general module asks them through this interface, which
// start-up puts in place (the financial module's implementation: finance/registro_nota_entrada.h). Without it every
// step answers that it is not available, and the recording fails.
//
// Each step runs on the caller's connection and inside the caller's transaction; a step that fails leaves nothing of
// its own, and the caller rolls the whole recording back.

#include "platform/seam.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class Database;
class TMessageCallback;

/// The note being recorded, as its header row holds it.
struct TNotaEntradaRegistro
{
    int empresa = 0;
    int revenda = 0;
    QString tipoTransacao;
    double numeroNota = 0;
    QString serie;
    int contador = 0;
    int contato = 0;
    /// The note's billing operation (`FATOPERACAO`), which the financial titles carry.
    int fatOperacao = 0;
    /// The database's date and time, which the stock movement carries.
    QDateTime dataHora;
    /// The processing date of the financial titles.
    QDate dataProcessamento;
};

class TRegistroNotaEntrada : public Seam<TRegistroNotaEntrada>
{
public:
    /// Answers every step with "not available".
    static TRegistroNotaEntrada& Default();

    /// Brings the note's parts into stock; for a return attendance (`devolucaoAtendimento`) books the parts-note
    /// return instead. False when refused, with the stock routine's text in `erro` when it has one.
    virtual bool MovimentaEstoque(Database& banco, const TNotaEntradaRegistro& nota, bool devolucaoAtendimento,
                                  QString& erro);
    /// Turns the note's billing operation into financial titles; what went wrong goes through `mensagens`.
    virtual bool IntegraFinanceiro(Database& banco, const TNotaEntradaRegistro& nota,
                                   const TMessageCallback& mensagens);
};

/// Marks the note consolidated (`STATUS` "F"), moves its stock and, unless `existeTituloFaturaFabricaAberto` answers
/// true for its company, dealership and operation (`operacao`), integrates it financially, all in one transaction
/// (the caller's when one is open). True when committed. A refusal is sent through `mensagens` ("[Erro 2113]" for the
/// stock, "[Erro 2114]" for the integration) and leaves nothing of the recording, the status included. A note is
/// recorded once: one already consolidated or cancelled, or being recorded by another workstation, is refused
/// before any step runs.
[[nodiscard]] bool TransacionaNotaEntrada(
    Database& banco, const TNotaEntradaRegistro& nota, int operacao,
    const std::function<bool(int empresa, int revenda, int operacao)>& existeTituloFaturaFabricaAberto,
    const TMessageCallback& mensagens);
