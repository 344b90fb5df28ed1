#pragma once

// The work orders of the period as the workshop rules take them, read once per run for all of them: the orders that
// closed some kind of service in the period, their attendances, contacts and payment conditions, their live lines of
// labour or parts, and the live notes that billed those lines with the notes' services or items. The small tables of
// codes and names are read whole, those of users, sellers, departments and customers with the period's notes'; the
// large ones over the ranges of the numbers that the period's orders use.

#include "commissions/calculation/period_notes.h"
#include "commissions/calculation/work_order_documents.h"

#include <QHash>

#include <map>

/// A sum leaves nulls out, and a sum of nulls is null.
inline void Soma(TUnidades& soma, TUnidades valor)
{
    if (valor)
        soma = soma.value_or(0) + *valor;
}

struct TAtendimentoOS
{
    std::optional<int> departamento;
    std::optional<int> vendedor;
};

struct TContatoOS
{
    std::optional<int> cliente;
};

struct TOrdem
{
    int empresa = 0;
    int revenda = 0;
    int numero = 0;
    std::optional<int> contato;
    std::optional<int> categoria;
    /// By the kinds of `tiposDeServico`: the day on which the order closed that kind in the period, or null.
    std::array<Value, tiposDeServico.size()> fechamentos;
    /// A payment condition of the order counts for commission.
    bool pagamentoComissionado = false;
    /// Its contact's attendance and row, when it has them.
    std::optional<TAtendimentoOS> atendimento;
    std::optional<TContatoOS> doContato;
    /// The description of its category, when the category exists: in `DescricoesCategoriasOS`.
    const Value* desCategoriaOs = nullptr;
};

struct TOficinaDoPeriodo
{
    std::vector<TOrdem> ordens;
};

/// By company, dealership and order category: its description, read whole once per run.
const QHash<TChave, Value>& DescricoesCategoriasOS(const TSelecao& selecao);

const TOficinaDoPeriodo& OficinaDoPeriodo(const TSelecao& selecao);

/// For the rules that credit them: by company, dealership and mechanic, his user; by company, dealership and contact,
/// the sellers aggregated to it.
const QHash<TChave, Value>& UsuariosDosMecanicos(const TSelecao& selecao);
const QHash<TChave, QList<Value>>& VendedoresAgregados(const TSelecao& selecao);

enum class TLinhasOS { Servicos, Pecas };

/// A live line of an order: its service or stock item, and its unit price.
struct TLinhaOS
{
    std::optional<int> contato;
    std::optional<int> item;
    std::optional<int> mecanico;
    /// The dealership's code of the kind of service, a text.
    std::optional<QString> tipoServico;
    TUnidades quantidade;
    TUnidades valor;
    TUnidades desconto;
    TUnidades descontoFranquia;
    /// Of a part: the quantity handed back.
    TUnidades devolvida;
    /// The category of its stock item or service, when the item exists, and that category's description, when the
    /// category exists: in the tables of the lines.
    const Value* categoria = nullptr;
    const Value* desCategoria = nullptr;
};

struct TLinhasDaOficina
{
    /// By the place of their order in `ordens`.
    std::vector<std::vector<TLinhaOS>> daOrdem;
    /// By company and item: its category; by company and category: its description.
    QHash<TChave, Value> categoriasDosItens;
    QHash<TChave, Value> desCategorias;
};

const TLinhasDaOficina& LinhasDaOficina(const TSelecao& selecao, TLinhasOS tipo);

/// A requisition of an order's stock item at the parts window: who requested it, and whether the part went out or
/// was handed back to whoever also requested it; any other requisition credits nobody.
struct TRequisicaoOS
{
    enum class Tipo { Saida, Devolucao, Outra };

    int solicitante = 0;
    Tipo tipo = Tipo::Outra;
};

struct TRequisicoesDaOficina
{
    /// By the place of their order in `ordens` and stock item, in the order read.
    QHash<std::pair<size_t, int>, std::vector<TRequisicaoOS>> doItem;

    const std::vector<TRequisicaoOS>* DoItem(size_t ordem, std::optional<int> item) const;
};

/// The requisitions of the period's orders that have a requester.
const TRequisicoesDaOficina& RequisicoesDaOficina(const TSelecao& selecao);

/// A row of what a note billed: a service with its taxes, or an item with its price and taxes.
struct TLinhaDaNotaOS
{
    std::optional<int> item;
    TUnidades unitario;
    /// PIS, COFINS, ICMS, ISSQN, CSLL and IRRF of a service; PIS, COFINS, ICMS and IPI of an item.
    std::array<TUnidades, 6> valores;
};

/// A live note that billed an order's lines, with all its services or items.
struct TNotaOS
{
    /// The letter of the kind of service that it billed.
    char tipoOs = 0;
    std::optional<int> numero;
    bool comMercadorias = false;
    std::vector<TLinhaDaNotaOS> linhas;
    /// Of services: the sums of their values, nulls left out.
    std::array<TUnidades, 6> somas;
};

struct TNotasDaOficina
{
    /// By company, dealership and contact: the live notes that billed the contact's lines.
    std::map<TNumeroNaRevenda, std::vector<TNotaOS>> doContato;

    const std::vector<TNotaOS>* DoContato(int empresa, int revenda, std::optional<int> contato) const;
};

/// Those of the lines of `tipo`: for labour the notes that billed services, with those services.
const TNotasDaOficina& NotasDaOficina(const TSelecao& selecao, TLinhasOS tipo);
