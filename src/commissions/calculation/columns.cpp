#include "commissions/calculation/columns.h"

namespace {

template <typename Linha>
using TColunas = std::vector<TColuna<Linha>>;

template <typename Linha>
TColunas<Linha> Define();

/// The columns that every document level begins with, followed by its own.
template <typename L>
TColunas<L> DeAnalitico(const TColunas<L>& proprias)
{
    TColunas<L> colunas = {
        {"COD_PERIODO", &L::codPeriodo},
        {"EMPRESA", &L::empresa},
        {"REVENDA", &L::revenda},
        {"COD_COMISSAO", &L::codComissao},
        {"VENDEDOR", &L::vendedor},
        {"COD_REGRA", &L::codRegra},
        {"ORDEM", &L::ordem},
        {"TIPO_VENDA", &L::tipoVenda, 3},
        {"DES_TIPO_VENDA", &L::desTipoVenda, 40},
        {"DES_FORMULA", &L::desFormula, 40},
        {"DES_REGRA", &L::desRegra, 100},
        {"VENDEDOR_VENDA", &L::vendedorVenda},
        {"NOME_VENDEDOR", &L::nomeVendedor, 40},
        {"DTA_VENDA", &L::dtaVenda},
    };
    colunas.insert(colunas.end(), proprias.begin(), proprias.end());
    return colunas;
}

template <typename L>
TColunas<L> DeAnaliticoOS(const TColunas<L>& proprias)
{
    TColunas<L> colunas = DeAnalitico<L>({
        {"CLIENTE", &L::cliente, 70},
        {"EMPRESA_OS", &L::empresaOs},
        {"REVENDA_OS", &L::revendaOs},
        {"NRO_OS", &L::nroOs, 20},
        {"DES_CATEGORIA_SERVICO", &L::desCategoriaServico, 70},
        {"DES_CATEGORIA_OS", &L::desCategoriaOs, 70},
        {"TIPO_SERVICO", &L::tipoServico, 1},
        {"NOTA", &L::nota, 20},
        {"VAL_VENDA", &L::valVenda},
    });
    colunas.insert(colunas.end(), proprias.begin(), proprias.end());
    return colunas;
}

template <>
TColunas<TResumo> Define()
{
    using L = TResumo;
    return {
        {"COD_PERIODO", &L::codPeriodo},
        {"EMPRESA", &L::empresa},
        {"REVENDA", &L::revenda},
        {"COD_COMISSAO", &L::codComissao},
        {"DES_COMISSAO", &L::desComissao, 40},
        {"EMPRESA_USUARIO", &L::empresaUsuario},
        {"REVENDA_USUARIO", &L::revendaUsuario},
        {"VENDEDOR", &L::vendedor},
        {"COD_FUNCIONAL", &L::codFuncional, 10},
        {"CPF", &L::cpf, 20},
        {"NOME", &L::nome, 70},
        {"TOTAL_VENDAS", &L::totalVendas},
        {"TOTAL_COMISSAO", &L::totalComissao},
        {"TOTAL_EXTRA", &L::totalExtra},
        {"TOTAL_SALARIO", &L::totalSalario},
        {"TOTAL_PECAS", &L::totalPecas},
        {"TOTAL_SERVICOS", &L::totalServicos},
        {"TOTAL_NOVOS", &L::totalNovos},
        {"TOTAL_USADOS", &L::totalUsados},
        {"TOTAL_VENDA_NORMAL", &L::totalVendaNormal},
        {"TOTAL_VENDA_DIRETA", &L::totalVendaDireta},
        {"TOTAL_PECAS_OFICINA", &L::totalPecasOficina},
        {"TOTAL_COMPRA_USADOS", &L::totalCompraUsados},
        {"TOTAL_CUSTEIO", &L::totalCusteio},
        {"TOTAL_BOQUETA", &L::totalBoqueta},
        {"TOTAL_AGENDAMENTO", &L::totalAgendamento},
        {"TOTAL_DSR", &L::totalDsr},
        {"TOTAL_PAGAMENTO", &L::totalPagamento},
    };
}

template <>
TColunas<TRegraComissao> Define()
{
    using L = TRegraComissao;
    return {
        {"COD_PERIODO", &L::codPeriodo},
        {"EMPRESA", &L::empresa},
        {"REVENDA", &L::revenda},
        {"COD_COMISSAO", &L::codComissao},
        {"COD_REGRA", &L::codRegra},
        {"DES_REGRA", &L::desRegra, 200},
        {"TIPO_REGRA", &L::tipoRegra, 20},
        {"DES_TIPO_REGRA", &L::desTipoRegra, 40},
        {"VERBA", &L::verba, 5},
        {"VENDEDOR", &L::vendedor},
        {"COD_FUNCIONAL", &L::codFuncional, 10},
        {"CPF", &L::cpf, 20},
        {"NOME", &L::nome, 70},
        {"TOTAL_VENDAS", &L::totalVendas},
        {"TOTAL_LUCRO", &L::totalLucro},
        {"PER_LUCRO", &L::perLucro},
        {"TOTAL_QTDE", &L::totalQtde},
        {"PER_COMISSAO", &L::perComissao},
        {"TOTAL_COMISSAO", &L::totalComissao},
        {"VAL_COMISSAO", &L::valComissao},
        {"TOTAL_EXTRA", &L::totalExtra},
        {"TOTAL_SALARIO", &L::totalSalario},
        {"TOTAL_PECAS", &L::totalPecas},
        {"TOTAL_SERVICOS", &L::totalServicos},
        {"TOTAL_FRANQUIA", &L::totalFranquia},
        {"TOTAL_LUCRO_NORMAL", &L::totalLucroNormal},
        {"TOTAL_LUCRO_DIRETA", &L::totalLucroDireta},
        {"TOTAL_VENDA_NORMAL", &L::totalVendaNormal},
        {"TOTAL_VENDA_DIRETA", &L::totalVendaDireta},
        {"TOTAL_COMPRA_USADOS", &L::totalCompraUsados},
        {"TOTAL_VENDA_USADOS", &L::totalVendaUsados},
        {"TOTAL_LUCRO_USADOS", &L::totalLucroUsados},
        {"TOTAL_COMISSAO_DIRETA", &L::totalComissaoDireta},
        {"TOTAL_COMISSAO_CUSTEIO", &L::totalComissaoCusteio},
        {"TOTAL_QTDE_CONTATOS", &L::totalQtdeContatos},
        {"VAL_POR_CONTATO", &L::valPorContato},
        {"TOTAL_DSR", &L::totalDsr},
        {"TOTAL_DESCONTOS", &L::totalDescontos},
        {"PER_DESCONTOS", &L::perDescontos},
        {"QUANTIDADE", &L::quantidade},
        {"TOTAL_PAGAMENTO", &L::totalPagamento},
    };
}

template <>
TColunas<TAnaliticoVeiculo> Define()
{
    using L = TAnaliticoVeiculo;
    return DeAnalitico<L>({
        {"VEICULO", &L::veiculo, 20},
        {"CLIENTE", &L::cliente, 70},
        {"EMPRESA_FATOPERACAO", &L::empresaFatoperacao},
        {"REVENDA_FATOPERACAO", &L::revendaFatoperacao},
        {"FATOPERACAO", &L::fatoperacao},
        {"NOTA", &L::nota, 20},
        {"COD_MODELO", &L::codModelo, 20},
        {"DES_MODELO", &L::desModelo, 40},
        {"NOVO_USADO", &L::novoUsado, 1},
        {"PROPOSTA", &L::proposta, 20},
        {"VAL_VENDA", &L::valVenda},
        {"VAL_LUCRO", &L::valLucro},
        {"PER_LUCRO", &L::perLucro},
        {"VAL_COMISSAO", &L::valComissao},
        {"PER_COMISSAO", &L::perComissao},
        {"TIPO_TRANSACAO", &L::tipoTransacao, 3},
        {"DEPARTAMENTO", &L::departamento},
        {"NOME_DEPARTAMENTO", &L::nomeDepartamento, 40},
        {"VAL_COMISSAO_CUSTEIO", &L::valComissaoCusteio},
        {"ANO_FABRICACAO", &L::anoFabricacao},
        {"ANO_MODELO", &L::anoModelo},
        {"PER_DESCONTOS", &L::perDescontos},
        {"TOT_NOTA_FISCAL", &L::totNotaFiscal},
        {"TITULO", &L::titulo},
        {"DUPLICATA", &L::duplicata, 2},
        {"DTA_PAGAMENTO", &L::dtaPagamento},
        {"VAL_PAGAMENTO", &L::valPagamento},
    });
}

template <>
TColunas<TAnaliticoPecas> Define()
{
    using L = TAnaliticoPecas;
    return DeAnalitico<L>({
        {"CLIENTE", &L::cliente, 70},
        {"EMPRESA_FATOPERACAO", &L::empresaFatoperacao},
        {"REVENDA_FATOPERACAO", &L::revendaFatoperacao},
        {"FATOPERACAO", &L::fatoperacao},
        {"NOTA", &L::nota, 20},
        {"COD_GRUPO", &L::codGrupo},
        {"DES_GRUPO", &L::desGrupo, 40},
        {"CONTATO", &L::contato, 20},
        {"VAL_VENDA", &L::valVenda},
        {"VAL_LUCRO", &L::valLucro},
        {"PER_LUCRO", &L::perLucro},
        {"VAL_COMISSAO", &L::valComissao},
        {"PER_COMISSAO", &L::perComissao},
        {"TIPO_TRANSACAO", &L::tipoTransacao, 3},
        {"DEPARTAMENTO", &L::departamento},
        {"NOME_DEPARTAMENTO", &L::nomeDepartamento, 40},
        {"COD_CATEGORIA", &L::codCategoria},
        {"DES_CATEGORIA", &L::desCategoria, 40},
        {"VAL_CUSTO", &L::valCusto},
        {"VAL_IMPOSTOS", &L::valImpostos},
        {"VAL_DESCONTOS", &L::valDescontos},
        {"PROPOSTA", &L::proposta},
        {"ITEM_ESTOQUE", &L::itemEstoque, 40},
        {"PERC_DESC", &L::percDesc},
        {"VAL_BRUTO", &L::valBruto},
        {"QUANTIDADE", &L::quantidade},
    });
}

template <>
TColunas<TAnaliticoOficina> Define()
{
    using L = TAnaliticoOficina;
    return DeAnaliticoOS<L>({
        {"VAL_FRANQUIA", &L::valFranquia},
        {"VAL_LIQUIDO", &L::valLiquido},
        {"DEPARTAMENTO", &L::departamento},
        {"NOME_DEPARTAMENTO", &L::nomeDepartamento, 40},
        {"VAL_IMPOSTOS", &L::valImpostos},
    });
}

template <>
TColunas<TAnaliticoBoqueta> Define()
{
    using L = TAnaliticoBoqueta;
    return DeAnaliticoOS<L>({
        {"VAL_DESCONTO", &L::valDesconto},
        {"VAL_LIQUIDO", &L::valLiquido},
        {"DEPARTAMENTO", &L::departamento},
        {"NOME_DEPARTAMENTO", &L::nomeDepartamento, 40},
        {"VAL_FRANQUIA", &L::valFranquia},
    });
}

template <>
TColunas<TAnaliticoAgendamento> Define()
{
    using L = TAnaliticoAgendamento;
    return DeAnalitico<L>({
        {"CLIENTE", &L::cliente, 70},
        {"EMPRESA_CONTATO", &L::empresaContato},
        {"REVENDA_CONTATO", &L::revendaContato},
        {"CONTATO", &L::contato, 20},
        {"DES_CATEGORIA_OS", &L::desCategoriaOs, 70},
        {"DES_TIPO_CONTATO", &L::desTipoContato, 40},
        {"VAL_VENDA", &L::valVenda},
        {"DEPARTAMENTO", &L::departamento},
        {"NOME_DEPARTAMENTO", &L::nomeDepartamento, 40},
        {"STATUS", &L::status, 40},
        {"INICIATIVA", &L::iniciativa, 40},
        {"NRO_OS", &L::nroOs, 20},
    });
}

void Atribui(int& membro, const Value& valor)
{
    membro = valor.AsInteger();
}

void Atribui(qint64& membro, const Value& valor)
{
    membro = valor.AsLargeInt();
}

void Atribui(double& membro, const Value& valor)
{
    membro = valor.AsFloat();
}

void Atribui(QString& membro, const Value& valor)
{
    membro = valor.AsString();
}

void Atribui(QDateTime& membro, const Value& valor)
{
    membro = valor.AsDateTime();
}

template <typename T>
void Atribui(std::optional<T>& membro, const Value& valor)
{
    if (valor.IsNull())
        membro.reset();
    else
        Atribui(membro.emplace(), valor);
}

} // namespace

template <typename Linha>
ValueType TColuna<Linha>::Tipo() const
{
    using enum ValueType;
    constexpr std::array<ValueType, std::variant_size_v<TMembro>> tipos{Integer, Float,   Text, DateTime,
                                                                        Integer, Integer, Float};
    return tipos[membro.index()];
}

template <typename Linha>
Value TColuna<Linha>::Le(const Linha& linha) const
{
    if (const auto* texto = std::get_if<QString Linha::*>(&membro))
        return (linha.**texto).isEmpty() ? Value() : Value((linha.**texto).left(tamanho));
    return std::visit([&](auto campo) { return Value(linha.*campo); }, membro);
}

template <typename Linha>
void TColuna<Linha>::Escreve(Linha& linha, const Value& valor) const
{
    std::visit([&](auto campo) { Atribui(linha.*campo, valor); }, membro);
}

template <typename Linha>
const std::vector<TColuna<Linha>>& Colunas()
{
    static const TColunas<Linha> colunas = Define<Linha>();
    return colunas;
}

template <typename Linha>
const TColuna<Linha>* BuscaColuna(const QString& nome)
{
    const auto& colunas = Colunas<Linha>();
    const auto coluna = std::ranges::find(colunas, nome.toUpper(), &TColuna<Linha>::nome);
    return coluna == colunas.end() ? nullptr : &*coluna;
}

#define INSTANCIA_COLUNAS(Linha)                                                                                       \
    template struct TColuna<Linha>;                                                                                    \
    template const std::vector<TColuna<Linha>>& Colunas<Linha>();                                                      \
    template const TColuna<Linha>* BuscaColuna<Linha>(const QString&)

INSTANCIA_COLUNAS(TResumo);
INSTANCIA_COLUNAS(TRegraComissao);
INSTANCIA_COLUNAS(TAnaliticoVeiculo);
INSTANCIA_COLUNAS(TAnaliticoPecas);
INSTANCIA_COLUNAS(TAnaliticoOficina);
INSTANCIA_COLUNAS(TAnaliticoBoqueta);
INSTANCIA_COLUNAS(TAnaliticoAgendamento);
