#pragma once

// What a parts invoice closes besides the stock: the boutique's stock document, the counter attendance with its CRM
// entry and archive, and, per line, the item's reserved quantities worked out afresh with its closing entry.

#include "billing/stock/execucao_estoque.h"

#include <QDateTime>

#include <functional>
#include <vector>

class Database;
class Parameters;
struct TLinhaNota;

/// The boutique document of the invoice: one header, a line per invoice line with the signed quantity.
void GravaBoutique(TExecucaoEstoque& execucao, const std::vector<TLinhaNota>& linhas);

/// Closes the invoice contact's counter attendance: archive, CRM closing and the "VENDA EXECUTADA" action.
void FechaAtendimentoBalcao(TExecucaoEstoque& execucao);

/// Runs one write statement of a caller that traps its writes apart from its reads.
using TEscrita = std::function<void(const QString& sql, const Parameters& parametros)>;

/// Closes the contact of origin `origem` in the CRM (situation 'F', result 'R', closed at `data`) with its counter
/// attendance, and adds the "VENDA EXECUTADA" action when the contact has an owner and a contact form. Its writes
/// go through `escreve` when given, on `banco` otherwise.
void FechaContatoVendaExecutada(Database& banco, int empresa, int revenda, int contato, const QString& origem,
                                const QDateTime& data, const TEscrita& escreve = {});

/// Copies the attendance's lines (of `item`, or all with -1) to the archive when the dealership keeps it, and
/// purges archived attendances of invoices older than 1440 days.
void ArquivaAtendimentoBalcao(TExecucaoEstoque& execucao, int empresa, int revenda, int contato, int item);

/// Works out each line item's budgeted, allocated and negotiated quantities from the requests and attendances
/// that hold it, and posts its closing entry (throws when the parts library refuses it); then has its stock
/// adjusted unless its goods are others' or an internal movement's.
void RecalculaReservas(TExecucaoEstoque& execucao, const std::vector<TLinhaNota>& linhas,
                       const std::function<void(int item)>& acertaEstoque);
