#pragma once

// The small operations of the parts stock that the invoice movement and other modules call: the FCI stock of
// imported parts, the look-ups of the movement (the engine maker's order process, the contacts of work orders), the
// origin-price policy, the stamp on the engine maker's order integration and the trace of a failed movement.

#include <QDateTime>
#include <QString>

#include "platform/value.h"

#include <vector>

class Database;

/// One invoice line's FCI codes and what it moves under each.
struct TMovimentoFCI
{
    int empresa = 0;
    int revenda = 0;
    int item = 0;
    /// "N", "C" or "E".
    QString operacao;
    /// The invoice's type and subtype letters.
    QChar tipo;
    QChar subtipo;
    /// The entry's moment, which tells one entry of the item from another.
    QDateTime entrada;
    /// Codes separated by ",", quantities and import prices by ";", numbers in pt-BR ("1.234,5").
    QString codigos;
    QString quantidades;
    QString precos;
};

/// Writes `PEC_ITEM_REVENDA_FCI` for each code of the line. Throws `ConversionError` for a quantity or price that
/// is not a number.
void AtualizaEstoqueFCI(Database& banco, const TMovimentoFCI& movimento);

/// True when an invoice of that company, dealership and number belongs to the engine maker's order process.
bool NotaProcessoCummins(Database& banco, int empresa, int revenda, qint64 numeroNota);

/// The contacts and work orders related to a contact: those of its own work orders, or, when work orders name the
/// contact as the one of their revision invoice, those work orders' contacts instead.
struct TContatosOrdemServico
{
    std::vector<int> contatos;
    std::vector<int> ordens;
};
TContatosOrdemServico BuscaContatosOrdemServico(Database& banco, int empresa, int revenda, int contato);

/// The origin-price policy of the parts parameters: whether it is in use, and the percentage of that origin ("I"
/// imported, anything else national); 0 when not in use.
struct TPercentualPoliticaOrigem
{
    bool usa = false;
    double percentual = 0;
};
TPercentualPoliticaOrigem BuscaPoliticaOrigem(Database& banco, int empresa, int revenda, const QString& origem);

/// Stamps the engine maker's order with the moment the dealership's system took it.
void AtualizaPedidoDravel(Database& banco, int empresa, int revenda, const QString& pedido, const QDateTime& momento);

/// Saves `texto` as "integrapecas.txt" in `pasta`, replacing it. False when it could not be written.
[[nodiscard]] bool GravaRastroIntegraPecas(const QString& pasta, const QString& texto);

/// A part issued to a work order for a request line: launch type 1, situation 'A', numbered after the work order's
/// last part line.
struct TPecaOs
{
    int empresa = 0;
    int revenda = 0;
    int nroOs = 0;
    int contato = 0;
    int solicitacao = 0;
    int lancamentoSolicitacao = 0;
    int item = 0;
    Value vendedor;
    /// The request's kind of service: the dealership's code in `OFI_TIPO_SERVICO`, a text, which the workshop and
    /// the commissions' work-order documents join the part line on.
    Value tipoServico;
    double quantidade = 0;
    Value valDesconto;
    Value perDesconto;
    Value valUnitario;
    Value tipoDesconto;
    Value indtot;
};
void InserePecaOs(Database& banco, const TPecaOs& peca);

/// "1, 2, 3".
QString ListaNumeros(const std::vector<int>& numeros);
