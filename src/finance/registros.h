#pragma once

// What the integration writes or sums beside the titles: the gatehouse release of a paid workshop or vehicle sale,
// the forward correction of cash balances, the operation and posting of a cheque or card title on cancellation, the
// contact that served as withholding base, and two sums that the cancellation compares.

#include <QDate>
#include <QString>

class Database;
class TArmazemTitulos;
class TErroExecucao;

struct TPortaria
{
    int empresa = 0;
    int revenda = 0;
    qint64 titulo = 0;
    int operacao = 0;
    int cliente = 0;
    int departamento = 0;
    QString duplicata;
    /// Empty for none.
    QString nroAprovacao;
    QString tipo;
    QString situacao = "N";
    /// Written as its absolute value.
    double valor = 0;
    /// 0 for the dealership itself.
    int revendaTitulo = 0;
};

/// Only for workshop ("O") and vehicle ("V") departments; numbered within the operation.
void GravaPortaria(Database& banco, const TPortaria& portaria);
/// Moves the balances of the days after `data`, not that day's; false when the update failed.
bool AtualizaSaldoCaixa(Database& banco, int empresa, int revenda, int caixa, QDate data, double valor);
/// A new operation for the cheque or card title `titulo` (a row of FIN_TITULO), its history, and its posting.
/// Failures set `Erro` and the steps go on.
void LancaOperacaoCheque(Database& banco, TArmazemTitulos& titulos, TErroExecucao& erro, int empresa, int revenda,
                         int usuario, QDate data, const class TLinha& titulo);
/// `titulos` is "#"-separated pieces of "TITULO-DUPLICATA;..."; the first piece is not a title. A malformed piece is
/// skipped; a failed update sets `Erro`.
void AtualizaContatoBasePCC(Database& banco, TErroExecucao& erro, int empresa, int revenda, int contato, int cliente,
                            const QString& titulos);
double SomaTitulosOrigem(Database& banco, int empresa, int revenda, int fatOperacao, int operacao);
/// Of the note's titles that a return removes and whose condition is not returned automatically.
double SomaTitulosExcluidosDevolucao(Database& banco, int empresa, int revenda, int fatOperacao);
