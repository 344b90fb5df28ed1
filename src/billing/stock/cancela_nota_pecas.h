#pragma once

// One parts note of a field attendance applied to the stock and to the workshop. The parts go out to a third party
// on a shipment note and come back on a return note:
//   "D" books a return note: the parts leave the third party's hands and are allocated again, the work-order part
//       lines are marked returned and their requests served;
//   "C" cancels a note and "E" erases one: both undo the return booking and release the work-order part lines and
//       requests that pointed to the note;
//   "S" books a note without moving quantities.
// "D" and "S" number the items' movements and write the note's cost totals; every kind but "C" and "E" closes the
// note's CRM contact and its attendance and adds the "VENDA EXECUTADA" provision to the contact.
//
// Whole or nothing: the statements run inside the caller's transaction (opening one when there is none) behind a
// savepoint; an answer of false leaves everything as it was, and so does a failed read, which throws. (Kept whole
// on purpose: a step that fails does not leave the earlier steps' writes behind.)

#include "billing/stock/execucao_estoque.h"

#include <QDateTime>
#include <QString>

class Database;

class TdmCancelaNotaPecasServer
{
public:
    /// The context's company and dealership address the release of the work-order part lines; its user signs a
    /// cancellation.
    explicit TdmCancelaNotaPecasServer(TContextoEstoque contexto) : m_contexto(std::move(contexto)) {}

    /// `contato` is the note's contact as the caller knows it, written into the returned work-order part lines.
    /// `tipo` is "D", "C", "E" or "S". `opcao` empty or "ST" deletes the attendance's counter-sale rows; any other
    /// value keeps them. True when every statement succeeded; on false nothing is changed and `mensagem` says why
    /// when the release of a request failed (otherwise the error's text).
    [[nodiscard]] bool CancelaNotaFiscalPecas(Database& conexao, int empresa, int revenda, int contato,
                                              double numeroNota, int contador, const QString& serie,
                                              const QString& tipoTransacao, const QString& tipo,
                                              const QDateTime& dataHora, QString& mensagem, const QString& opcao = {});

private:
    TContextoEstoque m_contexto;
};
