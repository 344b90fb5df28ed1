#include "commissions/calculation/parts_sales.h"

#include "commissions/amounts.h"

#include <QHash>

#include <array>
#include <cmath>
#include <map>

namespace {

/// The item amounts are numeric with four decimals, which the database sums exactly: so are they summed here, in
/// units of the fourth decimal. A null stays apart, as the database leaves it out of a sum.
using TUnidades = std::optional<qint64>;
constexpr double unidadesPorReal = 10'000;

TUnidades Unidades(const Value& valor)
{
    return valor.IsNull() ? std::nullopt : TUnidades(std::llround(valor.AsFloat() * unidadesPorReal));
}

void Soma(TUnidades& soma, TUnidades parcela)
{
    if (parcela)
        soma = soma.value_or(0) + *parcela;
}

/// As a sum reads from the database: a null as 0, and without noise.
double Valor(TUnidades soma)
{
    return SemRuido(soma ? double(*soma) / unidadesPorReal : 0);
}

/// A join matches only keys without nulls.
bool Casavel(const TChave& chave)
{
    return std::ranges::none_of(chave, &Value::IsNull);
}

template <typename Mapa>
const typename Mapa::mapped_type* Busca(const Mapa& mapa, const TChave& chave)
{
    if (!Casavel(chave))
        return nullptr;
    const auto achado = mapa.constFind(chave);
    return achado == mapa.cend() ? nullptr : &*achado;
}

/// The greater text, as `max` gives it: nulls left out.
void Maximo(std::optional<QString>& maximo, const Value& valor)
{
    if (!valor.IsNull() && (!maximo || *maximo < valor.AsString()))
        maximo = valor.AsString();
}

/// An item's amounts, or their sums over the items of a row.
struct TValoresItem
{
    TUnidades total;
    TUnidades desconto;
    TUnidades frete;
    TUnidades custo;
    TUnidades quantidade;
    TUnidades pis;
    TUnidades cofins;
    TUnidades icms;
    TUnidades ipi;
};

/// Where each amount comes from in the note items FMI.
constexpr std::array<std::pair<const char*, TUnidades TValoresItem::*>, 9> colunasDosValores{{
    {"VAL_TOTAL_REAL_ITEM", &TValoresItem::total},
    {"VAL_DESCONTO", &TValoresItem::desconto},
    {"VAL_FRETE", &TValoresItem::frete},
    {"VAL_CUSTO_MEDIO", &TValoresItem::custo},
    {"QUANTIDADE", &TValoresItem::quantidade},
    {"VAL_PIS", &TValoresItem::pis},
    {"VAL_COFINS", &TValoresItem::cofins},
    {"VAL_ICMS", &TValoresItem::icms},
    {"VAL_IPI", &TValoresItem::ipi},
}};

struct TItemNota
{
    int ordem = 0;
    Value itemEstoque;
    TValoresItem valores;
};

struct TVendedorNota
{
    Value vendedor;
    Value tipoVendedor;
};

/// A billed note of its own (no restated till coupon) of the period, with its sellers and items.
struct TNotaPecas
{
    TChave chave;
    int empresa = 0;
    int revenda = 0;
    int numero = 0;
    Value serie;
    Value tipoTransacao;
    Value data;
    Value departamento;
    Value fatoperacao;
    Value contato;
    Value cliente;
    std::vector<TVendedorNota> vendedores;
    std::vector<TItemNota> itens;
};

TChave ChaveNota(const TRegistro& registro)
{
    return {registro["EMPRESA"],           registro["REVENDA"],        registro["NUMERO_NOTA_FISCAL"],
            registro["SERIE_NOTA_FISCAL"], registro["TIPO_TRANSACAO"], registro["CONTADOR"]};
}

/// Read once per run for the rules of the same dealerships.
const std::vector<TNotaPecas>& NotasDoPeriodo(const TSelecao& selecao, const TRegraPecas& regra)
{
    const QString notas = FiltroPeriodo("FMC.DTA_ENTRADA_SAIDA") + FiltroRevendas(regra, "FMC")
                          + " and FMC.STATUS = 'F' and coalesce(FMC.NOTA_REFERENTE_CUPOM, 'N') <> 'S'";
    return selecao.leituras.Le<std::vector<TNotaPecas>>("notas de peças" + notas, [&] {
        std::vector<TNotaPecas> lidas;
        QHash<TChave, size_t> posicoes;
        const QString sqlNotas = "select FMC." + QString(chaveNota).replace(", ", ", FMC.") + R"(,
            FMC.DTA_ENTRADA_SAIDA, FMC.DEPARTAMENTO, FMC.FATOPERACAO, FMC.CONTATO, FMC.CLIENTE)"
                                 + De("FAT_MOVIMENTO_CAPA FMC", notas);
        for (TRegistro linha = selecao.Abre(sqlNotas); linha.Proximo();) {
            TNotaPecas nota{.chave = ChaveNota(linha),
                            .empresa = linha.Inteiro("EMPRESA"),
                            .revenda = linha.Inteiro("REVENDA"),
                            .numero = linha.Inteiro("NUMERO_NOTA_FISCAL"),
                            .serie = linha["SERIE_NOTA_FISCAL"],
                            .tipoTransacao = linha["TIPO_TRANSACAO"],
                            .data = linha["DTA_ENTRADA_SAIDA"],
                            .departamento = linha["DEPARTAMENTO"],
                            .fatoperacao = linha["FATOPERACAO"],
                            .contato = linha["CONTATO"],
                            .cliente = linha["CLIENTE"],
                            .vendedores = {},
                            .itens = {}};
            posicoes.insert(nota.chave, lidas.size());
            lidas.push_back(std::move(nota));
        }

        const QString sqlVendedores =
            "select FNV." + QString(chaveNota).replace(", ", ", FNV.") + ", FNV.VENDEDOR, FNV.TIPO_VENDEDOR"
            + De("FAT_MOVIMENTO_CAPA FMC", Junta("FAT_NOTAS_VENDEDOR FNV", "FMC", chaveNota) + notas);
        for (TRegistro linha = selecao.Abre(sqlVendedores); linha.Proximo();)
            lidas[posicoes.value(ChaveNota(linha))].vendedores.push_back({linha["VENDEDOR"], linha["TIPO_VENDEDOR"]});

        QString sqlItens = "select FMI." + QString(chaveNota).replace(", ", ", FMI.") + ", FMI.ORDEM, FMI.ITEM_ESTOQUE";
        for (const auto& [coluna, membro] : colunasDosValores)
            sqlItens += QString(", FMI.") + coluna;
        sqlItens += De("FAT_MOVIMENTO_CAPA FMC", Junta("FAT_MOVIMENTO_ITEM FMI", "FMC", chaveNota) + notas);
        for (TRegistro linha = selecao.Abre(sqlItens); linha.Proximo();) {
            TItemNota item{.ordem = linha.Inteiro("ORDEM"), .itemEstoque = linha["ITEM_ESTOQUE"], .valores = {}};
            for (const auto& [coluna, membro] : colunasDosValores)
                item.valores.*membro = Unidades(linha[coluna]);
            lidas[posicoes.value(ChaveNota(linha))].itens.push_back(std::move(item));
        }
        return lidas;
    });
}

struct TItemEstoque
{
    Value itemEdicao;
    Value marca;
    Value grupo;
    Value categoria;
};

/// The small tables of codes and names, each read whole.
struct TCadastrosPecas
{
    /// By company, dealership and seller: the seller's user.
    QHash<TChave, Value> usuariosDosVendedores;
    QHash<TChave, Value> nomesUsuarios;
    QHash<TChave, std::vector<std::pair<Value, Value>>> ferias;
    QHash<TChave, Value> nomesDepartamentos;
    QHash<TChave, TItemEstoque> itensEstoque;
    QHash<TChave, Value> desCategorias;
    /// By brand and group; several companies may describe one.
    QHash<TChave, Value> desGrupos;
    QHash<TChave, Value> nomesClientes;
};

template <typename Valor, typename Le>
void LeTabela(const TSelecao& selecao, const QString& sql, int colunasDaChave, QHash<TChave, Valor>& mapa, Le le)
{
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        TChave chave;
        for (int coluna = 0; coluna < colunasDaChave; ++coluna)
            chave.append(linha.NaPosicao(coluna));
        le(mapa[chave], linha);
    }
}

void LeNomes(const TSelecao& selecao, const QString& sql, int colunasDaChave, QHash<TChave, Value>& nomes)
{
    LeTabela(selecao, sql, colunasDaChave, nomes,
             [&](Value& nome, const TRegistro& linha) { nome = linha.NaPosicao(colunasDaChave); });
}

const TCadastrosPecas& CadastrosPecas(const TSelecao& selecao)
{
    return selecao.leituras.Le<TCadastrosPecas>("cadastros de peças", [&] {
        TCadastrosPecas lidos;
        LeNomes(selecao, "select VEN.EMPRESA, VEN.REVENDA, VEN.VENDEDOR, VEN.USUARIO from FAT_VENDEDOR VEN", 3,
                lidos.usuariosDosVendedores);
        LeNomes(selecao, "select USU.USUARIO, USU.NOME from GER_USUARIO USU", 1, lidos.nomesUsuarios);
        LeTabela(selecao, "select FER.USUARIO, FER.DTA_FERIAS_INI, FER.DTA_FERIAS_FIM from MCC_FERIAS FER", 1,
                 lidos.ferias, [](auto& ferias, const TRegistro& linha) {
                     ferias.emplace_back(linha["DTA_FERIAS_INI"], linha["DTA_FERIAS_FIM"]);
                 });
        LeNomes(selecao, "select DEP.EMPRESA, DEP.REVENDA, DEP.DEPARTAMENTO, DEP.NOME from GER_DEPARTAMENTO DEP", 3,
                lidos.nomesDepartamentos);
        LeTabela(selecao,
                 "select PIE.EMPRESA, PIE.ITEM_ESTOQUE, PIE.ITEM_EDICAO, PIE.MARCA, PIE.GRUPO, PIE.CATEGORIA"
                 " from PEC_ITEM_ESTOQUE PIE",
                 2, lidos.itensEstoque, [](TItemEstoque& item, const TRegistro& linha) {
                     item = {linha["ITEM_EDICAO"], linha["MARCA"], linha["GRUPO"], linha["CATEGORIA"]};
                 });
        LeNomes(selecao, "select CAT.EMPRESA, CAT.CATEGORIA, CAT.DES_CATEGORIA from PEC_CATEGORIA CAT", 2,
                lidos.desCategorias);
        LeNomes(selecao,
                "select GRU.MARCA, GRU.GRUPO, max(GRU.DES_GRUPO) DES_GRUPO from PEC_GRUPO GRU group by GRU.MARCA, "
                "GRU.GRUPO",
                2, lidos.desGrupos);
        LeNomes(selecao, "select CLI.CLIENTE, CLI.NOME from FAT_CLIENTE CLI", 1, lidos.nomesClientes);
        return lidos;
    });
}

struct TPromocao
{
    Value inicio;
    Value fim;
};

/// The promotions, and by company, dealership and item the promotions that cover it.
struct TPromocoes
{
    QHash<TChave, TPromocao> promocoes;
    QHash<TChave, QList<Value>> doItem;
};

const TPromocoes& Promocoes(const TSelecao& selecao)
{
    return selecao.leituras.Le<TPromocoes>("promoções", [&] {
        TPromocoes lidas;
        LeTabela(selecao,
                 "select PPR.EMPRESA, PPR.REVENDA, PPR.PROMOCAO, PPR.DTA_INICIO, PPR.DTA_FIM from PEC_PROMOCAO PPR", 3,
                 lidas.promocoes, [](TPromocao& promocao, const TRegistro& linha) {
                     promocao = {linha["DTA_INICIO"], linha["DTA_FIM"]};
                 });
        LeTabela(selecao, "select PIP.EMPRESA, PIP.REVENDA, PIP.ITEM_ESTOQUE, PIP.PROMOCAO from PEC_ITEM_PROMOCAO PIP",
                 3, lidas.doItem,
                 [](QList<Value>& promocoes, const TRegistro& linha) { promocoes.append(linha["PROMOCAO"]); });
        return lidas;
    });
}

bool Entre(const Value& valor, const Value& inicio, const Value& fim)
{
    return !valor.IsNull() && !inicio.IsNull() && !fim.IsNull() && inicio <= valor && valor <= fim;
}

bool EmFerias(const TCadastrosPecas& cadastros, const Value& usuario, const Value& data)
{
    const auto* ferias = Busca(cadastros.ferias, {usuario});
    return ferias && std::ranges::any_of(*ferias, [&](const auto& periodo) {
               return Entre(data, periodo.first, periodo.second);
           });
}

bool EmPromocao(const TPromocoes& promocoes, const TChaves& chaves, const TNotaPecas& nota, const TItemNota& item)
{
    const auto* doItem = Busca(promocoes.doItem, {nota.empresa, nota.revenda, item.itemEstoque});
    return doItem && std::ranges::any_of(*doItem, [&](const Value& codigo) {
               const TPromocao* promocao = Busca(promocoes.promocoes, {nota.empresa, nota.revenda, codigo});
               return promocao && Entre(nota.data, promocao->inicio, promocao->fim)
                      && chaves.contains(TChave{nota.empresa, nota.revenda, nota.departamento, codigo});
           });
}

/// Nulls first, as the database orders a grouping.
std::weak_ordering Compara(const Value& a, const Value& b)
{
    if (a.IsNull() || b.IsNull())
        return b.IsNull() <=> a.IsNull();
    return a <=> b;
}

/// What tells the rows of one note apart besides its seller: the item, the group, the category.
struct TDetalhe
{
    Value ordem;
    Value itemEdicao;
    Value grupo;
    Value categoria;
};

struct TChaveLinha
{
    Value usuario;
    size_t nota = 0;
    TDetalhe detalhe;
};

struct TSomasLinha
{
    TValoresItem valores;
    /// Sums of the freight and the discount with nulls as 0.
    qint64 freteOuZero = 0;
    qint64 descontoOuZero = 0;
    std::optional<QString> desGrupo;
    std::optional<QString> desCategoria;

    void Soma(const TItemNota& item)
    {
        for (const auto& [coluna, membro] : colunasDosValores)
            ::Soma(valores.*membro, item.valores.*membro);
        freteOuZero += item.valores.frete.value_or(0);
        descontoOuZero += item.valores.desconto.value_or(0);
    }
};

QString TextoDasChaves(const TChaves& chaves)
{
    QStringList textos;
    for (const TChave& chave : chaves) {
        QStringList partes;
        for (const Value& parte : chave)
            partes.append(parte.AsString());
        textos.append(partes.join(u'.'));
    }
    return textos.join(u',');
}

} // namespace

QString ChaveVendasPecas(const TRegraPecas& regra, const TVendasPecas& vendas)
{
    QStringList partes{TextoDasChaves(regra.revendas),           TextoDasChaves(regra.departamentos),
                       TextoDasChaves(regra.tipoVendedor),       TextoDasChaves(regra.grupos),
                       TextoDasChaves(regra.categorias),         TextoDasChaves(vendas.transacoes),
                       vendas.porItem ? "por item" : "por nota", vendas.comCodigoDoItem ? "com o código do item" : ""};
    if (vendas.promocoes)
        partes << (vendas.somentePromocao ? "somente" : "fora de") << TextoDasChaves(*vendas.promocoes);
    return partes.join(u'\n');
}

std::vector<TDocumentoPecas> JuntaVendasPecas(const TSelecao& selecao, const TRegraPecas& regra,
                                              const TVendasPecas& vendas)
{
    if (vendas.transacoes.isEmpty() || (vendas.somentePromocao && vendas.promocoes && vendas.promocoes->isEmpty()))
        return {};
    const std::vector<TNotaPecas>& notas = NotasDoPeriodo(selecao, regra);
    const TCadastrosPecas& cadastros = CadastrosPecas(selecao);
    const TPromocoes* promocoes = vendas.promocoes && !vendas.promocoes->isEmpty() ? &Promocoes(selecao) : nullptr;
    TChaves departamentosPromocao;
    if (promocoes && vendas.somentePromocao) {
        for (const TChave& promocao : *vendas.promocoes) {
            if (const TChave departamento = promocao.first(3); !departamentosPromocao.contains(departamento))
                departamentosPromocao.append(departamento);
        }
    }

    const auto ordem = [&](const TChaveLinha& a, const TChaveLinha& b) {
        if (const auto c = Compara(a.usuario, b.usuario); c != 0)
            return c < 0;
        const TNotaPecas& notaA = notas[a.nota];
        const TNotaPecas& notaB = notas[b.nota];
        if (const auto c = Compara(notaA.data, notaB.data); c != 0)
            return c < 0;
        for (qsizetype parte = 0; parte < notaA.chave.size(); ++parte) {
            if (const auto c = Compara(notaA.chave[parte], notaB.chave[parte]); c != 0)
                return c < 0;
        }
        for (const auto membro : {&TDetalhe::ordem, &TDetalhe::itemEdicao, &TDetalhe::grupo, &TDetalhe::categoria}) {
            if (const auto c = Compara(a.detalhe.*membro, b.detalhe.*membro); c != 0)
                return c < 0;
        }
        return false;
    };
    std::map<TChaveLinha, TSomasLinha, decltype(ordem)> linhas(ordem);

    for (size_t posicao = 0; posicao < notas.size(); ++posicao) {
        const TNotaPecas& nota = notas[posicao];
        const TChave departamento{nota.empresa, nota.revenda, nota.departamento};
        if (!vendas.transacoes.contains(TChave{nota.tipoTransacao})
            || (!departamentosPromocao.isEmpty() && !departamentosPromocao.contains(departamento))
            || (!regra.departamentos.isEmpty() && !regra.departamentos.contains(departamento))
            || !Busca(cadastros.nomesDepartamentos, departamento))
            continue;

        std::vector<Value> usuarios;
        for (const TVendedorNota& vendedor : nota.vendedores) {
            if (!regra.tipoVendedor.isEmpty()
                && (vendedor.tipoVendedor.IsNull() || !regra.tipoVendedor.contains(TChave{vendedor.tipoVendedor})))
                continue;
            const Value* usuario =
                Busca(cadastros.usuariosDosVendedores, {nota.empresa, nota.revenda, vendedor.vendedor});
            if (usuario && Busca(cadastros.nomesUsuarios, {*usuario}) && !EmFerias(cadastros, *usuario, nota.data))
                usuarios.push_back(*usuario);
        }
        if (usuarios.empty())
            continue;

        for (const TItemNota& item : nota.itens) {
            if (promocoes && EmPromocao(*promocoes, *vendas.promocoes, nota, item) != vendas.somentePromocao)
                continue;
            const TItemEstoque* estoque = Busca(cadastros.itensEstoque, {nota.empresa, item.itemEstoque});
            if (!estoque)
                continue;
            const Value* desCategoria = Busca(cadastros.desCategorias, {nota.empresa, estoque->categoria});
            if (!regra.categorias.isEmpty()
                && (!desCategoria || !regra.categorias.contains(TChave{nota.empresa, estoque->categoria})))
                continue;
            const Value* desGrupo = Busca(cadastros.desGrupos, {estoque->marca, estoque->grupo});
            if (!regra.grupos.isEmpty()
                && (!desGrupo || !regra.grupos.contains(TChave{estoque->marca, estoque->grupo})))
                continue;

            TDetalhe detalhe;
            if (vendas.porItem) {
                detalhe.ordem = item.ordem;
                detalhe.itemEdicao = estoque->itemEdicao;
            }
            if (!regra.grupos.isEmpty())
                detalhe.grupo = estoque->grupo;
            if (!regra.categorias.isEmpty())
                detalhe.categoria = estoque->categoria;
            for (const Value& usuario : usuarios) {
                TSomasLinha& somas = linhas[{usuario, posicao, detalhe}];
                somas.Soma(item);
                if (desGrupo)
                    Maximo(somas.desGrupo, *desGrupo);
                if (desCategoria)
                    Maximo(somas.desCategoria, *desCategoria);
            }
        }
    }

    QSet<QString> textos;
    const auto repetido = [&](const Value& valor) { return *textos.insert(valor.AsString()); };
    const auto nome = [&](const QHash<TChave, Value>& nomes, const TChave& chave) {
        const Value* achado = Busca(nomes, chave);
        return repetido(achado ? *achado : Value());
    };
    std::vector<TDocumentoPecas> documentos;
    documentos.reserve(linhas.size());
    for (const auto& [chave, somas] : linhas) {
        const TNotaPecas& nota = notas[chave.nota];
        const TValoresItem& valores = somas.valores;
        TDocumentoPecas documento{
            .analitico = {},
            .numeroNota = nota.numero,
            .valorVenda = Valor(valores.total ? TUnidades(*valores.total + somas.freteOuZero - somas.descontoOuZero)
                                              : std::nullopt),
            .desconto = Valor(valores.desconto),
            .custo = Valor(valores.custo),
            .frete = Valor(valores.frete),
            .quantidade = Valor(valores.quantidade),
            .impostos = {Valor(valores.pis), Valor(valores.cofins), Valor(valores.icms), Valor(valores.ipi)},
        };
        TAnaliticoPecas& analitico = documento.analitico;
        analitico.tipoVenda = QStringLiteral("VP");
        analitico.desTipoVenda = QStringLiteral("VENDAS PEÇAS");
        analitico.vendedorVenda = chave.usuario.AsInteger();
        analitico.nomeVendedor = nome(cadastros.nomesUsuarios, {chave.usuario});
        analitico.dtaVenda = nota.data.AsDateTime();
        analitico.cliente = nome(cadastros.nomesClientes, {nota.cliente});
        analitico.nomeDepartamento =
            nome(cadastros.nomesDepartamentos, {nota.empresa, nota.revenda, nota.departamento});
        analitico.departamento = nota.departamento.AsInteger();
        analitico.empresaFatoperacao = nota.empresa;
        analitico.revendaFatoperacao = nota.revenda;
        analitico.fatoperacao = nota.fatoperacao.AsInteger();
        analitico.tipoTransacao = repetido(nota.tipoTransacao);
        analitico.nota = QString::number(nota.numero) + u'-' + nota.serie.AsString();
        analitico.contato = nota.contato.AsString();
        analitico.desGrupo = repetido(somas.desGrupo.value_or(QString()));
        analitico.desCategoria = repetido(somas.desCategoria.value_or(QString()));
        if (vendas.comCodigoDoItem)
            analitico.itemEstoque = repetido(chave.detalhe.itemEdicao);
        documentos.push_back(std::move(documento));
    }
    return documentos;
}
