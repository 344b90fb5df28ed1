#include "commissions/calculation/parts_sales.h"

#include "commissions/amounts.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <bitset>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

namespace {

/// The item amounts are numeric with four decimals, which the database sums exactly: so are they summed here, in
/// units of the fourth decimal.
using TUnidades = std::optional<qint64>;
constexpr double unidadesPorReal = 10'000;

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

enum TValor { Total, Desconto, Frete, Custo, Quantidade, Pis, Cofins, Icms, Ipi, valoresDoItem };

/// Where each amount comes from in the note items FMI.
constexpr std::array<const char*, valoresDoItem> colunasDosValores{"VAL_TOTAL_REAL_ITEM", "VAL_DESCONTO", "VAL_FRETE",
                                                                   "VAL_CUSTO_MEDIO",     "QUANTIDADE",   "VAL_PIS",
                                                                   "VAL_COFINS",          "VAL_ICMS",     "VAL_IPI"};

/// An item's amounts, or their sums over the items of a row. A null is left out of a sum, and a sum of nulls is null.
class TValoresItem
{
public:
    void Le(const TRegistro& registro)
    {
        for (size_t valor = 0; valor < valoresDoItem; ++valor) {
            if (const Value lido = registro[colunasDosValores[valor]]; !lido.IsNull()) {
                m_unidades[valor] = std::llround(lido.AsFloat() * unidadesPorReal);
                m_presentes.set(valor);
            }
        }
    }

    void Soma(const TValoresItem& outros)
    {
        for (size_t valor = 0; valor < valoresDoItem; ++valor) {
            if (outros.m_presentes.test(valor)) {
                m_unidades[valor] += outros.m_unidades[valor];
                m_presentes.set(valor);
            }
        }
    }

    TUnidades operator[](TValor valor) const
    {
        return m_presentes.test(valor) ? TUnidades(m_unidades[valor]) : std::nullopt;
    }

private:
    std::array<qint64, valoresDoItem> m_unidades{};
    std::bitset<valoresDoItem> m_presentes;
};

struct TItemNota
{
    int ordem = 0;
    std::optional<int> itemEstoque;
    TValoresItem valores;
};

struct TVendedorNota
{
    std::optional<int> vendedor;
    Value tipoVendedor;
};

struct TChaveNota
{
    int empresa = 0;
    int revenda = 0;
    int numero = 0;
    QString serie;
    QString tipoTransacao;
    int contador = 0;

    bool operator==(const TChaveNota&) const = default;
};

size_t qHash(const TChaveNota& chave, size_t semente = 0)
{
    return qHashMulti(semente, chave.empresa, chave.revenda, chave.numero, chave.serie, chave.tipoTransacao,
                      chave.contador);
}

/// A billed note of its own (no restated till coupon) of the period, with its sellers and items.
struct TNotaPecas
{
    TChaveNota chave;
    Value data;
    std::optional<int> departamento;
    std::optional<int> fatoperacao;
    std::optional<int> contato;
    std::optional<int> cliente;
    /// Its place in the order of date and key, which is the order of a grouping by them.
    int ordem = 0;
    std::vector<TVendedorNota> vendedores;
    std::vector<TItemNota> itens;
};

/// The serial and the transaction repeat over the month, and share their characters.
TChaveNota ChaveNota(const TRegistro& registro)
{
    return {registro.Inteiro("EMPRESA"),
            registro.Inteiro("REVENDA"),
            registro.Inteiro("NUMERO_NOTA_FISCAL"),
            registro.TextoRepetido("SERIE_NOTA_FISCAL"),
            registro.TextoRepetido("TIPO_TRANSACAO"),
            registro.Inteiro("CONTADOR")};
}

void Ordena(std::vector<TNotaPecas>& notas)
{
    const auto chave = [](const TChaveNota& nota) {
        return std::tie(nota.empresa, nota.revenda, nota.numero, nota.serie, nota.tipoTransacao, nota.contador);
    };
    std::vector<size_t> ordem(notas.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::ranges::sort(ordem, [&](size_t a, size_t b) {
        if (const auto data = notas[a].data <=> notas[b].data; data != 0)
            return data < 0;
        return chave(notas[a].chave) < chave(notas[b].chave);
    });
    for (size_t lugar = 0; lugar < ordem.size(); ++lugar)
        notas[ordem[lugar]].ordem = int(lugar);
}

/// The database compares texts without their trailing blanks, and so does a join here.
TChaveNota ChaveDeJuncao(TChaveNota chave)
{
    for (QString* texto : {&chave.serie, &chave.tipoTransacao}) {
        qsizetype fim = texto->size();
        while (fim > 0 && texto->at(fim - 1) == u' ')
            --fim;
        texto->truncate(fim);
    }
    return chave;
}

/// The notes' numbers, from the least to the greatest of each company and dealership: the sellers and items are read
/// in those ranges of their key, a scan of the period's part of the table instead of a look-up for every note.
QString FaixasDasNotas(const std::vector<TNotaPecas>& notas, const QString& alias)
{
    std::map<std::pair<int, int>, std::pair<int, int>> faixas;
    for (const TNotaPecas& nota : notas) {
        const auto faixa =
            faixas.try_emplace({nota.chave.empresa, nota.chave.revenda}, nota.chave.numero, nota.chave.numero).first;
        faixa->second.first = std::min(faixa->second.first, nota.chave.numero);
        faixa->second.second = std::max(faixa->second.second, nota.chave.numero);
    }
    QStringList condicoes;
    for (const auto& [revenda, numeros] : faixas) {
        condicoes.append(QString("(%1.EMPRESA = %2 and %1.REVENDA = %3 and %1.NUMERO_NOTA_FISCAL between %4 and %5)")
                             .arg(alias)
                             .arg(revenda.first)
                             .arg(revenda.second)
                             .arg(numeros.first)
                             .arg(numeros.second));
    }
    return " and (" + condicoes.join(" or ") + ")";
}

/// Read once per run for the rules of the same dealerships.
const std::vector<TNotaPecas>& NotasDoPeriodo(const TSelecao& selecao, const TRegraPecas& regra)
{
    const QString notas = FiltroPeriodo("FMC.DTA_ENTRADA_SAIDA") + FiltroRevendas(regra, "FMC")
                          + " and FMC.STATUS = 'F' and coalesce(FMC.NOTA_REFERENTE_CUPOM, 'N') <> 'S'";
    return selecao.leituras.Le<std::vector<TNotaPecas>>("notas de peças" + notas, [&] {
        std::vector<TNotaPecas> lidas;
        const QString sqlNotas = "select FMC." + QString(chaveNota).replace(", ", ", FMC.") + R"(,
            FMC.DTA_ENTRADA_SAIDA, FMC.DEPARTAMENTO, FMC.FATOPERACAO, FMC.CONTATO, FMC.CLIENTE)"
                                 + De("FAT_MOVIMENTO_CAPA FMC", notas);
        for (TRegistro linha = selecao.Abre(sqlNotas); linha.Proximo();) {
            lidas.push_back({.chave = ChaveNota(linha),
                             .data = linha["DTA_ENTRADA_SAIDA"],
                             .departamento = linha.InteiroOuNulo("DEPARTAMENTO"),
                             .fatoperacao = linha.InteiroOuNulo("FATOPERACAO"),
                             .contato = linha.InteiroOuNulo("CONTATO"),
                             .cliente = linha.InteiroOuNulo("CLIENTE"),
                             .ordem = 0,
                             .vendedores = {},
                             .itens = {}});
        }
        if (lidas.empty())
            return lidas;
        Ordena(lidas);
        QHash<TChaveNota, size_t> posicoes;
        posicoes.reserve(qsizetype(lidas.size()));
        for (size_t posicao = 0; posicao < lidas.size(); ++posicao)
            posicoes.insert(ChaveDeJuncao(lidas[posicao].chave), posicao);
        // Other notes share the ranges: only the period's own take their rows.
        const auto nota = [&](const TRegistro& linha) -> TNotaPecas* {
            const auto achada = posicoes.constFind(ChaveDeJuncao(ChaveNota(linha)));
            return achada == posicoes.cend() ? nullptr : &lidas[*achada];
        };

        const QString sqlVendedores = "select FNV." + QString(chaveNota).replace(", ", ", FNV.")
                                      + ", FNV.VENDEDOR, FNV.TIPO_VENDEDOR"
                                      + De("FAT_NOTAS_VENDEDOR FNV", FaixasDasNotas(lidas, "FNV"));
        for (TRegistro linha = selecao.Abre(sqlVendedores); linha.Proximo();) {
            if (TNotaPecas* vendida = nota(linha))
                vendida->vendedores.push_back({linha.InteiroOuNulo("VENDEDOR"), linha["TIPO_VENDEDOR"]});
        }

        QString sqlItens = "select FMI." + QString(chaveNota).replace(", ", ", FMI.") + ", FMI.ORDEM, FMI.ITEM_ESTOQUE";
        for (const char* coluna : colunasDosValores)
            sqlItens += QString(", FMI.") + coluna;
        sqlItens += De("FAT_MOVIMENTO_ITEM FMI", FaixasDasNotas(lidas, "FMI"));
        for (TRegistro linha = selecao.Abre(sqlItens); linha.Proximo();) {
            TNotaPecas* vendida = nota(linha);
            if (!vendida)
                continue;
            TItemNota item{
                .ordem = linha.Inteiro("ORDEM"), .itemEstoque = linha.InteiroOuNulo("ITEM_ESTOQUE"), .valores = {}};
            item.valores.Le(linha);
            vendida->itens.push_back(item);
        }
        for (TNotaPecas& lida : lidas) {
            lida.vendedores.shrink_to_fit();
            lida.itens.shrink_to_fit();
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
    QHash<int, QString> nomesClientes;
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
        for (TRegistro linha = selecao.Abre("select CLI.CLIENTE, CLI.NOME from FAT_CLIENTE CLI"); linha.Proximo();)
            lidos.nomesClientes.insert(linha.Inteiro("CLIENTE"), linha.Texto("NOME"));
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
    const TChaveNota& chave = nota.chave;
    const auto* doItem = Busca(promocoes.doItem, {chave.empresa, chave.revenda, item.itemEstoque});
    return doItem && std::ranges::any_of(*doItem, [&](const Value& codigo) {
               const TPromocao* promocao = Busca(promocoes.promocoes, {chave.empresa, chave.revenda, codigo});
               return promocao && Entre(nota.data, promocao->inicio, promocao->fim)
                      && chaves.contains(TChave{chave.empresa, chave.revenda, nota.departamento, codigo});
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
    int usuario = 0;
    const TNotaPecas* nota = nullptr;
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
        valores.Soma(item.valores);
        freteOuZero += item.valores[Frete].value_or(0);
        descontoOuZero += item.valores[Desconto].value_or(0);
    }
};

} // namespace

std::vector<TDocumentoPecas> JuntaVendasPecas(const TSelecao& selecao, const TRegraPecas& regra,
                                              const TVendasPecas& vendas)
{
    const std::optional<QSet<int>> vendedores = selecao.VendedoresDaRegra(regra);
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
        if (a.usuario != b.usuario)
            return a.usuario < b.usuario;
        if (a.nota->ordem != b.nota->ordem)
            return a.nota->ordem < b.nota->ordem;
        for (const auto membro : {&TDetalhe::ordem, &TDetalhe::itemEdicao, &TDetalhe::grupo, &TDetalhe::categoria}) {
            if (const auto c = Compara(a.detalhe.*membro, b.detalhe.*membro); c != 0)
                return c < 0;
        }
        return false;
    };
    std::map<TChaveLinha, TSomasLinha, decltype(ordem)> linhas(ordem);

    for (const TNotaPecas& nota : notas) {
        const TChaveNota& chave = nota.chave;
        const TChave departamento{chave.empresa, chave.revenda, nota.departamento};
        if (!vendas.transacoes.contains(TChave{chave.tipoTransacao})
            || (!departamentosPromocao.isEmpty() && !departamentosPromocao.contains(departamento))
            || (!regra.departamentos.isEmpty() && !regra.departamentos.contains(departamento))
            || !Busca(cadastros.nomesDepartamentos, departamento))
            continue;

        std::vector<int> usuarios;
        for (const TVendedorNota& vendedor : nota.vendedores) {
            if (!regra.tipoVendedor.isEmpty()
                && (vendedor.tipoVendedor.IsNull() || !regra.tipoVendedor.contains(TChave{vendedor.tipoVendedor})))
                continue;
            const Value* usuario =
                Busca(cadastros.usuariosDosVendedores, {chave.empresa, chave.revenda, vendedor.vendedor});
            if (usuario && Busca(cadastros.nomesUsuarios, {*usuario}) && !EmFerias(cadastros, *usuario, nota.data)
                && (!vendedores || vendedores->contains(usuario->AsInteger())))
                usuarios.push_back(usuario->AsInteger());
        }
        if (usuarios.empty())
            continue;

        for (const TItemNota& item : nota.itens) {
            if (promocoes && EmPromocao(*promocoes, *vendas.promocoes, nota, item) != vendas.somentePromocao)
                continue;
            const TItemEstoque* estoque = Busca(cadastros.itensEstoque, {chave.empresa, item.itemEstoque});
            if (!estoque)
                continue;
            const Value* desCategoria = Busca(cadastros.desCategorias, {chave.empresa, estoque->categoria});
            if (!regra.categorias.isEmpty()
                && (!desCategoria || !regra.categorias.contains(TChave{chave.empresa, estoque->categoria})))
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
            for (const int usuario : usuarios) {
                TSomasLinha& somas = linhas[{usuario, &nota, detalhe}];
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
    for (const auto& [linha, somas] : linhas) {
        const TNotaPecas& nota = *linha.nota;
        const TChaveNota& chave = nota.chave;
        const TValoresItem& valores = somas.valores;
        const TUnidades total = valores[Total];
        TDocumentoPecas documento{
            .analitico = {},
            .numeroNota = chave.numero,
            .valorVenda = Valor(total ? TUnidades(*total + somas.freteOuZero - somas.descontoOuZero) : std::nullopt),
            .desconto = Valor(valores[Desconto]),
            .custo = Valor(valores[Custo]),
            .frete = Valor(valores[Frete]),
            .quantidade = Valor(valores[Quantidade]),
            .impostos = {Valor(valores[Pis]), Valor(valores[Cofins]), Valor(valores[Icms]), Valor(valores[Ipi])},
        };
        TAnaliticoPecas& analitico = documento.analitico;
        analitico.tipoVenda = QStringLiteral("VP");
        analitico.desTipoVenda = QStringLiteral("VENDAS PEÇAS");
        analitico.vendedorVenda = linha.usuario;
        analitico.nomeVendedor = nome(cadastros.nomesUsuarios, {linha.usuario});
        analitico.dtaVenda = nota.data.AsDateTime();
        analitico.cliente = repetido(nota.cliente ? cadastros.nomesClientes.value(*nota.cliente) : QString());
        analitico.nomeDepartamento =
            nome(cadastros.nomesDepartamentos, {chave.empresa, chave.revenda, nota.departamento});
        analitico.departamento = nota.departamento.value_or(0);
        analitico.empresaFatoperacao = chave.empresa;
        analitico.revendaFatoperacao = chave.revenda;
        analitico.fatoperacao = nota.fatoperacao.value_or(0);
        analitico.tipoTransacao = chave.tipoTransacao;
        analitico.nota = QString::number(chave.numero) + u'-' + chave.serie;
        analitico.contato = Value(nota.contato).AsString();
        analitico.desGrupo = repetido(somas.desGrupo.value_or(QString()));
        analitico.desCategoria = repetido(somas.desCategoria.value_or(QString()));
        if (vendas.comCodigoDoItem)
            analitico.itemEstoque = repetido(linha.detalhe.itemEdicao);
        documentos.push_back(std::move(documento));
    }
    return documentos;
}
