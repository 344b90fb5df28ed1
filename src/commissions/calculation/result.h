#pragma once

// What a calculation yields for one formula, in three levels: a summary per seller, a row per seller and rule, and
// under that row the documents credited to it. Every row carries its whole key, and members are named as the columns
// that show and store them (columns.h). Rows with nothing to pay are kept; hiding them is up to whoever shows them.

#include "commissions/rules/formula.h"
#include "commissions/rules/rule_type.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

struct TLinhaResultado
{
    int codPeriodo = 0;
    int empresa = 0;
    int revenda = 0;
    int codComissao = 0;
    /// The credited seller's user number.
    int vendedor = 0;
};

/// What the documents of all business lines have in common.
struct TAnalitico : TLinhaResultado
{
    int codRegra = 0;
    /// Numbers the documents of one rule from 1, across its sellers.
    int ordem = 0;
    /// The document's own seller, who under a team rule is not the credited one.
    int vendedorVenda = 0;
    QString nomeVendedor;
    QString tipoVenda;
    QString desTipoVenda;
    QString desFormula;
    QString desRegra;
    QDateTime dtaVenda;
    QString cliente;
    std::optional<int> departamento;
    QString nomeDepartamento;
    double valVenda = 0;
};

/// A document that stems from a billing operation and can show a commission of its own.
struct TAnaliticoFaturado : TAnalitico
{
    int empresaFatoperacao = 0;
    int revendaFatoperacao = 0;
    std::optional<int> fatoperacao;
    QString nota;
    QString tipoTransacao;
    double valLucro = 0;
    std::optional<double> perLucro;
    double valComissao = 0;
    double perComissao = 0;
};

struct TAnaliticoVeiculo : TAnaliticoFaturado
{
    QString veiculo;
    QString codModelo;
    QString desModelo;
    QString novoUsado;
    QString proposta;
    std::optional<int> anoFabricacao;
    std::optional<int> anoModelo;
    double valComissaoCusteio = 0;
    double perDescontos = 0;
    double totNotaFiscal = 0;
    /// These four are set only by rules on paid value.
    std::optional<qint64> titulo;
    QString duplicata;
    QDateTime dtaPagamento;
    std::optional<double> valPagamento;
};

struct TAnaliticoPecas : TAnaliticoFaturado
{
    std::optional<int> codGrupo;
    QString desGrupo;
    std::optional<int> codCategoria;
    QString desCategoria;
    QString contato;
    int proposta = 0;
    /// Set only on the sales of a per-item rule.
    QString itemEstoque;
    double valCusto = 0;
    double valImpostos = 0;
    double valDescontos = 0;
    double percDesc = 0;
    double valBruto = 0;
    double quantidade = 0;
};

/// A document that stems from a work order.
struct TAnaliticoOS : TAnalitico
{
    int empresaOs = 0;
    int revendaOs = 0;
    QString nroOs;
    /// The category of the labour or of the parts.
    QString desCategoriaServico;
    QString desCategoriaOs;
    QString tipoServico;
    QString nota;
    std::optional<double> valFranquia;
    double valLiquido = 0;
};

struct TAnaliticoOficina : TAnaliticoOS
{
    double valImpostos = 0;
};

struct TAnaliticoBoqueta : TAnaliticoOS
{
    double valDesconto = 0;
};

struct TAnaliticoAgendamento : TAnalitico
{
    int empresaContato = 0;
    int revendaContato = 0;
    QString contato;
    QString desCategoriaOs;
    QString desTipoContato;
    QString status;
    QString iniciativa;
    QString nroOs;
};

/// The documents of one seller and rule: all of the rule's business line.
using TAnaliticos =
    std::variant<std::vector<TAnaliticoVeiculo>, std::vector<TAnaliticoPecas>, std::vector<TAnaliticoOficina>,
                 std::vector<TAnaliticoBoqueta>, std::vector<TAnaliticoAgendamento>>;

/// What the seller and the seller-and-rule levels have in common.
struct TTotaisVendedor : TLinhaResultado
{
    QString codFuncional;
    /// Masked in a summary; as the user table holds it in a rule row, which is what payroll reads.
    QString cpf;
    QString nome;
    double totalVendas = 0;
    double totalPagamento = 0;
    double totalComissao = 0;
    double totalExtra = 0;
    double totalDsr = 0;
    /// The total to pay.
    double totalSalario = 0;

    // A rule row adds up the documents' values in these; a summary, the commission earned on them.
    double totalPecas = 0;
    double totalServicos = 0;
    double totalVendaNormal = 0;
    double totalVendaDireta = 0;
    double totalCompraUsados = 0;
};

/// One seller under one rule. It exists only when some document was credited to him.
struct TRegraComissao : TTotaisVendedor
{
    int codRegra = 0;
    QString desRegra;
    /// The letter of a `TTipoRegra`.
    QString tipoRegra;
    QString desTipoRegra;
    QString verba;

    int totalQtde = 0;
    double totalLucro = 0;
    double perLucro = 0;
    double totalDescontos = 0;
    double perDescontos = 0;
    double totalFranquia = 0;
    double totalLucroNormal = 0;
    double totalLucroDireta = 0;
    double totalVendaUsados = 0;
    double totalLucroUsados = 0;
    double totalComissaoDireta = 0;
    double totalComissaoCusteio = 0;
    double totalQtdeContatos = 0;
    double quantidade = 0;

    /// The percentage, the value per unit and the value per contact that the rule applied.
    double perComissao = 0;
    double valComissao = 0;
    double valPorContato = 0;

    TAnaliticos analiticos;
    /// Document columns that mean nothing under this rule, such as `DES_GRUPO` when it does not select by group.
    QStringList colunasOcultas;
};

/// One seller of the formula. The totals per business line hold the commission earned in that line.
struct TResumo : TTotaisVendedor
{
    QString desComissao;
    /// The seller's default dealership.
    int empresaUsuario = 0;
    int revendaUsuario = 0;

    double totalNovos = 0;
    double totalUsados = 0;
    double totalPecasOficina = 0;
    double totalCusteio = 0;
    double totalBoqueta = 0;
    double totalAgendamento = 0;
};

struct TResultadoFormula
{
    /// The period that these amounts belong to: the only one that they may be paid or exported for.
    TPeriodo periodo;
    /// `formula.paga` tells reloaded results from calculated ones, which alone can be paid.
    TFormula formula;
    /// By seller. Empty when the formula has no rules.
    std::vector<TResumo> resumos;
    /// By seller and rule. A team rule can credit a mechanic's franchise to a user who has no summary.
    std::vector<TRegraComissao> regras;
};

/// Puts the three levels in their order; documents go by `DES_TIPO_VENDA`, `DTA_VENDA` and `ORDEM`.
void Ordena(TResultadoFormula& resultado);
