#pragma once

// The service contacts of the period as the scheduling rules take them, read once per run for every scheduling rule
// of the same dealerships, whatever date each chooses: the contacts whose attendance was scheduled, that were opened
// or whose orders closed in the period, and over the ranges of those contacts' numbers the contacts themselves,
// their attendances and all their work orders, and over the ranges of the orders' numbers every line of parts and
// labour, cancelled ones too. The small tables of codes and names are read whole.

#include "commissions/calculation/period_notes.h"
#include "commissions/calculation/work_order_documents.h"

#include <set>

struct TOrdemAgendada
{
    int empresa = 0;
    int revenda = 0;
    int numero = 0;
    std::optional<int> contato;
    std::optional<int> categoria;
    std::optional<int> situacao;
    Value encerramento;
    bool encerradaNoPeriodo = false;
    /// The first of DTA_FIM_EXTERNO, DTA_FIM_REVISAO, DTA_FIM_GARANTIA and DTA_FIM_INTERNO that is not null.
    Value fimDoServico;
    /// Some kind of its services ended in the period.
    bool terminadaNoPeriodo = false;
    /// Price times quantity of all its lines of parts and labour, exactly as the database multiplies and sums them:
    /// in units of the eighth decimal. None when a product or the sum goes past what those exact numbers hold, which
    /// fails a rule that takes the order's value, as the database fails the statement.
    std::optional<qint64> valor = 0;
    /// The same of the lines of each kind of service that ended in the period, each kind's parts and its labour cast
    /// to numeric(12, 2) as the database rounds them, half away from zero: in cents.
    std::optional<qint64> centavosTerminados = 0;
};

struct TContatoAgendado
{
    std::optional<int> cliente;
    std::optional<int> tipoContato;
    std::optional<int> tipoRevisao;
    std::optional<int> usuarioAbriu;
    Value ativoPassivo;
    Value dtaContato;
};

struct TAtendimentoAgendado
{
    Value departamento;
    Value status;
    Value dtaAgendamento;
};

struct TAgendamentosDoPeriodo
{
    /// The contacts whose attendance was scheduled (DTA_AGENDAMENTO), and those of `contatos` that were opened
    /// (DTA_CONTATO), in the period's hours.
    std::set<TNumeroNaRevenda> agendados;
    std::set<TNumeroNaRevenda> contatados;
    /// Only those of origin O or R.
    std::map<TNumeroNaRevenda, TContatoAgendado> contatos;
    std::map<TNumeroNaRevenda, TAtendimentoAgendado> atendimentos;
    /// As the database gives them over the ranges of the contacts' numbers, which is the order in which the statement
    /// met them.
    std::vector<TOrdemAgendada> ordens;
    /// By company, dealership and contact: the places of its orders in `ordens`.
    std::map<TNumeroNaRevenda, std::vector<size_t>> ordensDoContato;
};

const TAgendamentosDoPeriodo& AgendamentosDoPeriodo(const TSelecao& selecao, const TRegra& regra);

/// The small tables that the scheduling rules join, each read whole once per run.
struct TCadastrosDosAgendamentos
{
    /// By company and contact kind: its description.
    QHash<TChave, Value> desTiposContato;
    /// By company, dealership and kind of service: the kind's letter, without trailing blanks.
    QHash<TChave, QString> tiposServico;
};

const TCadastrosDosAgendamentos& CadastrosDosAgendamentos(const TSelecao& selecao);

/// By revision kind, its description: read only for the rules that name revision kinds.
const QHash<TChave, Value>& RevisoesDeServico(const TSelecao& selecao);
