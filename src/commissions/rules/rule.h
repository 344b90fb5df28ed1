#pragma once

// The settings of a rule, parsed once from its detail row into plain values. An empty key list places no restriction.
// The enumerations hold the stored letter as it is, so they can also hold one that they do not name.

#include "commissions/rules/bands.h"
#include "commissions/rules/lists.h"
#include "commissions/rules/rule_type.h"

#include <optional>
#include <variant>

class Database;

template <typename Opcoes>
Opcoes OpcaoDaLetra(const QString& letra)
{
    return static_cast<Opcoes>(letra.isEmpty() ? '\0' : letra[0].toLatin1());
}

/// A rule's payroll code is digits only: a sign or a blank would reach the payroll files as part of the code.
bool VerbaValida(const QString& verba);

/// What every rule has, whatever its business line.
struct TRegra
{
    int codRegra = 0;
    QString desRegra;
    QString verba;

    /// The one exception: a rule that lists no dealership selects nothing.
    TChaves revendas;
    TChaves departamentos;
    /// A team rule credits each document in full to every seller of the formula.
    bool emEquipe = false;
    /// Whose documents a team rule takes.
    TChaves equipeVendedores;
    TFaixas faixas;
};

struct TAnos
{
    int inicio = 0;
    int fim = 0;
};

struct TRegraVeiculo : TRegra
{
    enum class Medida : char { Venda = 'V', Quantidade = 'Q', Lucro = 'L', PerLucro = 'P', PerDesconto = 'S' };
    enum class Base : char { Venda = 'V', Pagamento = 'P', Lucro = 'L' };
    enum class Lucro : char { Bruto = 'B', Gerencial = 'G', SobreCusto = 'P' };
    enum class ComissaoDireta : char { DoVeiculo = 'V', Percentual = 'P' };

    TChaves transacoesVenda;
    TChaves transacoesDevolucao;
    /// A rule that lists any pays on used-car purchases, and on nothing else.
    TChaves transacoesCompra;
    TChaves modelos;
    TChaves veiculos;
    TChaves novoUsado;
    TChaves tipoVendedor;
    std::optional<TAnos> anosFabricacao;
    std::optional<TAnos> anosModelo;
    bool vendasNormais = true;
    bool vendasDiretas = true;
    bool porDataEntrega = false;

    double perComissao = 0;
    double valComissao = 0;
    /// The bands measure each vehicle, not the seller's totals.
    bool porVeiculo = false;
    Medida tipoFaixa{};
    Base aplicarSobre{};
    Lucro lucroAplicarSobre{};
    ComissaoDireta comissaoVendaDireta{};
    bool temFormulaCusteio = false;

    bool PagaPorFaixas() const;
};

struct TImpostosPecas
{
    bool pis = false;
    bool cofins = false;
    bool icms = false;
    bool ipi = false;
    /// 0 unless other taxes are ticked.
    double perOutros = 0;
};

struct TRegraPecas : TRegra
{
    enum class Medida : char {
        Venda = 'V',
        Lucro = 'L',
        PerLucro = 'P',
        Desconto = 'D',
        Quantidade = 'Q',
        PerDesconto = 'E',
    };
    enum class Calculo : char { Total = 'T', Item = 'I' };
    enum class Promocao : char { Fora = 'N', Somente = 'P' };

    TChaves transacoesVenda;
    TChaves transacoesDevolucao;
    TChaves grupos;
    TChaves categorias;
    TChaves tipoVendedor;
    bool ignorarVendasInternas = false;
    Promocao tipoVenda{};

    TImpostosPecas impostosVenda;
    TImpostosPecas impostosRentabilidade;
    TChaves condicoesAVista;
    TChaves condicoesAPrazo;
    double perComissao = 0;
    bool sobreLucro = false;
    Calculo tipoCalculo{};
    Medida tipoFaixa{};
    /// A quantity band of a rule on totals is chosen by the total quantity alone, and its value is paid once.
    bool tratarTipoCalculoQtd = false;
};

/// What the workshop and the parts window share: both select the lines of work orders.
struct TRegraOS : TRegra
{
    /// The letters of the service kinds that count, out of "EIGR".
    QString tiposServico;
    TChaves categoriasPeca;
    TChaves categoriasOS;
    bool naoSubtrairFranquia = false;
    double perComissaoTotal = 0;
};

struct TImpostosServicos
{
    bool pis = false;
    bool cofins = false;
    bool issqn = false;
    bool csll = false;
    bool irrf = false;
    double perOutros = 0;
};

struct TRegraOficina : TRegraOS
{
    /// Any other letter is the contact's aggregated seller.
    enum class Creditado : char { Consultor = 'C', Mecanico = 'M' };
    enum class Valor : char { Total = 'T', Pecas = 'P', Servicos = 'S' };

    Creditado tipoComissao{};
    bool consideraPecas = false;
    bool consideraServicos = false;
    bool consideraFranquia = false;
    TChaves categoriasServico;
    /// When set, even with no tax ticked, the lines are matched with the notes that billed them.
    std::optional<TImpostosPecas> impostosPecas;
    std::optional<TImpostosServicos> impostosServicos;

    double perComissaoPeca = 0;
    double perComissaoServico = 0;
    Valor tipoFaixa{};
    Valor aplicarSobre{};
};

struct TRegraBoqueta : TRegraOS
{
    bool consideraDesconto = false;
};

struct TStatusAtendimento
{
    const char* codigo;
    const char* descricao;
};

/// In the order of a scheduling rule's check list.
inline constexpr std::array<TStatusAtendimento, 7> statusDeAtendimento{{
    {"AE", "Agendamento Efetivo"},
    {"AN", "Agendamento Não Efetivo"},
    {"P", "Passante"},
    {"NC", "Não Compareceu"},
    {"SO", "Serviço Sem O.S."},
    {"SN", "Serviço Não Executado"},
    {"ON", "Orçamento Não Autorizado"},
}};

struct TRegraAgendamento : TRegra
{
    enum class Data : char { Agendamento = 'A', Contato = 'C', Encerramento = 'O', FimDoServico = 'T' };

    TChaves categoriasOS;
    TChaves tiposRevisao;
    TChaves status;
    TChaves iniciativa;
    Data tipoDataSelecao{};

    double perComissao = 0;
    double valPorContato = 0;
    /// The bands measure the contacts' value, not their number.
    bool faixaPorValor = false;
};

using TRegraDetalhada = std::variant<TRegraVeiculo, TRegraPecas, TRegraOficina, TRegraBoqueta, TRegraAgendamento>;

/// Nothing for a rule that pays nothing: one without a detail row, or of a type that is not calculated.
/// Throws, naming the rule, when a list of it is malformed.
std::optional<TRegraDetalhada> CarregaRegra(Database& banco, int codRegra, TTipoRegra tipo);
