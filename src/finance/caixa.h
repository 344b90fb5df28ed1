#pragma once

// The cash title: a condition paid in cash becomes one FIN_TITULO row of kind "CX", born paid, tied to the
// condition's cash box; cancelling a note writes the reversing one. The cash box must be active and its balance day
// open, unless the day is closed on a non-operational box and the user holds function 270, in which case the
// balances of the following days are corrected.

#include <QChar>
#include <QDate>
#include <QString>

class Database;
class TArmazemTitulos;
class TErroExecucao;
class TLinha;
struct TContadoresCondicao;
struct TContextoFinanceiro;
struct TNotaEmEscrita;

struct TTituloCaixa
{
    int empresa = 0;
    int revenda = 0;
    int fatOperacao = 0;
    /// 'N' or 'D' from the dispatch, 'C' from the cancellation.
    QChar tipoIntegracao = 'N';
    /// Take a cross reference and post the title to accounting.
    bool integraContabil = false;
    /// "N" switches off the cash-open test, and dates the title on the processing date.
    QString testaCaixaAberto;
    /// The title being reversed, for 'C'.
    const TLinha* tituloRevertido = nullptr;
};

/// For the run's current note and condition; the title's withholding base is kept in `contadores`. Failures set
/// `Erro`.
void GravaTituloCaixa(const TNotaEmEscrita& nota, Database& banco, TArmazemTitulos& titulos,
                      TContadoresCondicao& contadores, TErroExecucao& erro, const TTituloCaixa& pedido);

/// Whether the cash box of `condicao` is switched off.
bool VerificaCaixaInativo(Database& banco, const TLinha& condicao, int empresa, int revenda);

struct TCaixaAberto
{
    bool aceita = false;
    /// A closed day accepted on a non-operational cash box: its later balances must move.
    bool naoOperacional = false;
    QDate dataSaldo;
};

/// For the current condition's cash box, on the note's date (the processing date for 'C').
TCaixaAberto VerificaCaixaAberto(Database& banco, const TNotaEmEscrita& nota, int empresa, int revenda,
                                 QChar tipoIntegracao);
/// A closed day is accepted only when the session's user holds function 270.
TCaixaAberto VerificaSaldoCaixa(Database& banco, const TContextoFinanceiro& contexto, int empresa, int revenda,
                                int caixa, QDate data);

/// A new financial operation; a failed insert sets `Erro`, and the number is answered all the same.
int GravaOperacaoFinanceira(TArmazemTitulos& titulos, TErroExecucao& erro, int empresa, int revenda, int usuario,
                            QDate data);
