#pragma once

// The small look-ups of the title writers: the client's special condition and financed billing, the collection fee,
// the texts appended to histories, the financial origins, the dealership's calendar, the balances of advances and
// the mark that ties a payable title to a vehicle-proposal payment. They read on the run's connection.

#include "finance/linha.h"

#include <QDate>
#include <QString>

#include <optional>

#include <vector>

class Database;
class TErroExecucao;
class TParametrosRevenda;
struct TContextoFinanceiro;

// Client and charges.

/// Whether the client is granted `condicao` and that condition is a special one.
bool VerificaSeClienteEspecial(Database& banco, int empresa, int cliente, int condicao);
/// Whom a CDC (or leasing) sale of the contact is billed to: the finance company when the dealership bills it ("F")
/// and `condicao` is the financing one, otherwise the buyer; 0 when the proposal has no such negotiation.
int BuscaClienteFaturamentoCDC(Database& banco, TParametrosRevenda& parametros, const TLinha& condicao, int empresa,
                               int revenda, int contato);
int BuscaClienteFaturamentoLeasing(Database& banco, TParametrosRevenda& parametros, const TLinha& condicao, int empresa,
                                   int revenda, int contato);
/// The bank's collection fee, when department and client are both charged one; 0 for bank 0, without reading.
double BuscaTaxaCobranca(Database& bd, int empresa, int revenda, int banco, int cliente, int departamento);
/// Puts the vehicle text of the loaded `notas` into `veiculo`; false when the note has no vehicle.
bool MontaHistoricoVeiculo(Database& banco, const std::vector<TLinha>& notas, int empresa, int revenda, int fatOperacao,
                           QString& veiculo);

// Financial origins.

/// The origin when the dealership has it; none for an empty or unknown one.
std::optional<int> VerificaOrigem(Database& banco, int empresa, int revenda, const QString& origem);
/// "N" unless stored otherwise.
QString BuscaTituloPrevisaoCliente(Database& banco, const QString& cliente);
QString BuscaGerarPrevisaoPagarOrigem(Database& banco, int empresa, int revenda, const QString& origem);

/// 2 when the dealership returns automatically as advances; 1 otherwise, and when unset.
int BuscaTipoDevolucaoAutomatica(Database& banco, int empresa, int revenda);

// The calendar.

/// The day's `TIPO_DA_DATA`; none when it has no row.
std::optional<QString> TipoDaData(Database& banco, int empresa, int revenda, QDate data);
bool EhDiaUtil(Database& banco, int empresa, int revenda, QDate data);
/// Of the session's company and dealership: the days to add to leave a holiday or a weekend.
int VerificaFeriadoFimDeSemana(Database& banco, const TContextoFinanceiro& contexto, QDate data);

// Advances and vehicle payments.

/// An advance title of a client; it lies in dealership `revendaOrigem` when that is above 0, else in `revenda`.
struct TAdiantamentoCliente
{
    int empresa = 0;
    int revenda = 0;
    int revendaOrigem = 0;
    qint64 titulo = 0;
    QString duplicata;
    int cliente = 0;
};

/// The advance's value less its payments and returns, cut to cents; minus what was paid when the title is missing.
double RetornaSaldoAd(Database& banco, const TAdiantamentoCliente& adiantamento);
/// Whether another advance of the same client and workshop contact has exactly `valor` open.
bool VerificaProxAdiantamento(Database& banco, const TAdiantamentoCliente& adiantamento, int contato, double valor);
/// Ties the note's payable title to the vehicle-proposal payment that it settles, unless that payment already is. A
/// refused update fails the run.
void MarcaPagamentoVeiculoUsadoCP(Database& banco, TErroExecucao& erro, const TLinha& nota, int empresa, int revenda);
