#pragma once

// The service contacts of the period as the scheduling rules take them, read once per run for every scheduling rule
// of the same dealerships, whatever date each chooses: the contacts whose attendance was scheduled, that were opened
// or whose orders closed in the period, and over the ranges of those contacts' numbers the contacts themselves,
// their attendances and all their work orders, and over the ranges of the orders' numbers every line of parts and
// labour, cancelled ones too. The small tables of codes and names are read whole.

#include "commissions/calculation/period_notes.h"
#include "commissions/calculation/work_order_documents.h"

#include <set>

/// Exact amounts as the database multiplies them: a price and a quantity of four decimals each make a product of
/// eight, and so does their sum.
using TUnidades8 = std::optional<qint64>;

/// The sums of an order's lines, price times quantity: of all of them, and of those of each kind of service.
struct TSomasAgendamento
{
    TUnidades8 pecas;
    TUnidades8 servicos;
    /// By the kinds of `tiposDeServico`.
    std::array<TUnidades8, tiposDeServico.size()> pecasDoTipo;
    std::array<TUnidades8, tiposDeServico.size()> servicosDoTipo;
};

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
    /// By the kinds of `tiposDeServico`: DTA_FIM_..., and whether it lies in the period.
    std::array<Value, tiposDeServico.size()> fins;
    std::array<bool, tiposDeServico.size()> fimNoPeriodo{};
    TSomasAgendamento somas;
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
    /// In the order in which the table keeps them, which is the order in which the database visits them.
    std::vector<TOrdemAgendada> ordens;
    /// By company, dealership and contact: the places of its orders in `ordens`.
    std::map<TNumeroNaRevenda, std::vector<size_t>> ordensDoContato;
};

const TAgendamentosDoPeriodo& AgendamentosDoPeriodo(const TSelecao& selecao, const TRegra& regra);

/// The small tables that the scheduling rules join, each read whole once per run.
struct TCadastrosDosAgendamentos
{
    /// By company and contact kind, by company, dealership and order category: their descriptions.
    QHash<TChave, Value> desTiposContato;
    QHash<TChave, Value> desCategoriasOS;
    /// By company, dealership and kind of service: the kind's letter, without trailing blanks.
    QHash<TChave, QString> tiposServico;
};

const TCadastrosDosAgendamentos& CadastrosDosAgendamentos(const TSelecao& selecao);

/// By revision kind, its description: read only for the rules that name revision kinds.
const QHash<TChave, Value>& RevisoesDeServico(const TSelecao& selecao);

/// Two such amounts added as the database adds them: past what it holds, it fails.
qint64 SomaExata(qint64 a, qint64 b);

/// A sum of eight decimals cast to numeric(12, 2), as the database rounds it: half away from zero.
qint64 EmCentavos(qint64 unidades8);
