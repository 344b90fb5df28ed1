#include "commissions/calculation/parts_sales.h"

#include "commissions/calculation/period_notes.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <bitset>
#include <cmath>
#include <deque>
#include <map>
#include <numeric>
#include <tuple>

namespace {

struct TItemEstoque
{
    Value itemEdicao;
    Value marca;
    Value grupo;
    Value categoria;
};

/// The parts' own small tables of codes and names, each read whole.
struct TCadastrosPecas
{
    QHash<TChave, TItemEstoque> itensEstoque;
    QHash<TChave, Value> desCategorias;
    /// By brand and group; several companies may describe one.
    QHash<TChave, Value> desGrupos;
};

const TCadastrosPecas& CadastrosPecas(const TSelecao& selecao)
{
    return selecao.leituras.Le<TCadastrosPecas>("cadastros de peças", [&] {
        TCadastrosPecas lidos;
        LeTabela(selecao,
                 "select PIE.EMPRESA, PIE.ITEM_ESTOQUE, PIE.ITEM_EDICAO, PIE.MARCA, PIE.GRUPO, PIE.CATEGORIA"
                 " from PEC_ITEM_ESTOQUE PIE",
                 2, lidos.itensEstoque, [](TItemEstoque& item, const TRegistro& linha) {
                     item = {linha.NaPosicao(2), linha.NaPosicao(3), linha.NaPosicao(4), linha.NaPosicao(5)};
                 });
        LeNomes(selecao, "select CAT.EMPRESA, CAT.CATEGORIA, CAT.DES_CATEGORIA from PEC_CATEGORIA CAT", 2,
                lidos.desCategorias);
        LeNomes(selecao,
                "select GRU.MARCA, GRU.GRUPO, max(GRU.DES_GRUPO) DES_GRUPO from PEC_GRUPO GRU group by GRU.MARCA, "
                "GRU.GRUPO",
                2, lidos.desGrupos);
        return lidos;
    });
}

struct TPromocao
{
    Value inicio;
    Value fim;
};

/// The promotions by company, dealership and promotion, and by company, dealership and item the promotions that
/// cover it. A row with a null in its key joins nothing and is left out.
struct TPromocoes
{
    QHash<TNumeroNaRevenda, TPromocao> promocoes;
    QHash<TNumeroNaRevenda, QList<Value>> doItem;
};

const TPromocoes& Promocoes(const TSelecao& selecao)
{
    return selecao.leituras.Le<TPromocoes>("promoções", [&] {
        TPromocoes lidas;
        const QString sqlPromocoes =
            "select PPR.EMPRESA, PPR.REVENDA, PPR.PROMOCAO, PPR.DTA_INICIO, PPR.DTA_FIM from PEC_PROMOCAO PPR";
        for (TRegistro linha = selecao.Abre(sqlPromocoes); linha.Proximo();) {
            if (const auto chave = CodigoNaRevenda(linha.NaPosicao(0), linha.NaPosicao(1), linha.NaPosicao(2)))
                lidas.promocoes[*chave] = {linha.NaPosicao(3), linha.NaPosicao(4)};
        }
        const QString sqlItens =
            "select PIP.EMPRESA, PIP.REVENDA, PIP.ITEM_ESTOQUE, PIP.PROMOCAO from PEC_ITEM_PROMOCAO PIP";
        for (TRegistro linha = selecao.Abre(sqlItens); linha.Proximo();) {
            if (const auto chave = CodigoNaRevenda(linha.NaPosicao(0), linha.NaPosicao(1), linha.NaPosicao(2)))
                lidas.doItem[*chave].append(linha.NaPosicao(3));
        }
        return lidas;
    });
}

bool EmPromocao(const TPromocoes& promocoes, const QSet<TChave>& chaves, const TNotaDoPeriodo& nota,
                const TItemNota& item)
{
    const TChaveNota& chave = nota.chave;
    if (!item.itemEstoque)
        return false;
    const auto doItem = promocoes.doItem.constFind({chave.empresa, chave.revenda, *item.itemEstoque});
    return doItem != promocoes.doItem.cend() && std::ranges::any_of(*doItem, [&](const Value& codigo) {
               if (codigo.IsNull())
                   return false;
               const auto promocao = promocoes.promocoes.constFind({chave.empresa, chave.revenda, codigo.AsInteger()});
               return promocao != promocoes.promocoes.cend() && Entre(nota.data, promocao->inicio, promocao->fim)
                      && chaves.contains(TChave{chave.empresa, chave.revenda, nota.departamento, codigo});
           });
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
    /// The note's `ordem`, kept beside it: the rows are ordered by it.
    int ordemNota = 0;
    const TNotaDoPeriodo* nota = nullptr;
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

/// A sale that a return of the period undoes, with its sellers.
struct TVendaDevolvida
{
    /// It restated a till coupon or carried services, so its returns go to nobody.
    bool semDevolucao = false;
    std::vector<TVendedorNota> vendedores;
};

/// By company, dealership and operation, the sales (of any date) that the period's notes return.
using TVendasDevolvidas = QHash<TChave, std::vector<TVendaDevolvida>>;

const TVendasDevolvidas& VendasDevolvidas(const TSelecao& selecao, const TRegra& regra)
{
    const QString devolvidas = FiltroPeriodo("FMC.DTA_ENTRADA_SAIDA") + FiltroRevendas(regra, "FMC");
    return selecao.leituras.Le<TVendasDevolvidas>("vendas de peças devolvidas" + devolvidas, [&] {
        const QString sql =
            "select FMC1.EMPRESA, FMC1.REVENDA, FMC1.FATOPERACAO, FMC1.NUMERO_NOTA_FISCAL, FMC1.SERIE_NOTA_FISCAL,"
            " FMC1.TIPO_TRANSACAO, FMC1.CONTADOR, FMC1.NOTA_REFERENTE_CUPOM,"
            " case when exists (select 1"
            + De("FAT_MOVIMENTO_SERVICO FMS", Iguais("FMS", "FMC1", chaveNota))
            + ") then 'S' else 'N' end COM_SERVICOS, FNV.CONTADOR CONTADOR_VENDEDOR, FNV.VENDEDOR, FNV.TIPO_VENDEDOR"
            + De("(select distinct FMC.EMPRESA, FMC.REVENDA, FMC.FATOPERACAO_ORIGINAL"
                     + De("FAT_MOVIMENTO_CAPA FMC", devolvidas + " and FMC.FATOPERACAO_ORIGINAL is not null") + ") DOC",
                 Junta("FAT_MOVIMENTO_CAPA FMC1", "DOC", "EMPRESA, REVENDA, FATOPERACAO = FATOPERACAO_ORIGINAL")
                     + JuntaSeHouver("FAT_NOTAS_VENDEDOR FNV", "FMC1", chaveNota));
        TVendasDevolvidas vendas;
        QHash<TChaveNota, std::pair<TChave, size_t>> lugares;
        enum {
            cEmpresa,
            cRevenda,
            cFatoperacao,
            cNumero,
            cSerie,
            cTipoTransacao,
            cContador,
            cReferenteCupom,
            cComServicos,
            cContadorVendedor,
            cVendedor,
            cTipoVendedor
        };
        // A sale's sellers follow its row: the sale of the last row is taken again without looking it up.
        TChaveNota ultima;
        TVendaDevolvida* daUltima = nullptr;
        for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
            TChaveNota nota{linha.NaPosicao(cEmpresa).AsInteger(),      linha.NaPosicao(cRevenda).AsInteger(),
                            linha.NaPosicao(cNumero).AsInteger(),       linha.NaPosicao(cSerie).AsString(),
                            linha.NaPosicao(cTipoTransacao).AsString(), linha.NaPosicao(cContador).AsInteger()};
            if (!daUltima || nota != ultima) {
                auto lugar = lugares.find(nota);
                if (lugar == lugares.end()) {
                    const TChave operacao{linha.NaPosicao(cEmpresa), linha.NaPosicao(cRevenda),
                                          linha.NaPosicao(cFatoperacao)};
                    std::vector<TVendaDevolvida>& daOperacao = vendas[operacao];
                    daOperacao.push_back({.semDevolucao = linha.NaPosicao(cReferenteCupom).AsString() == u"S"
                                                          || linha.NaPosicao(cComServicos).AsString() == u"S",
                                          .vendedores = {}});
                    lugar = lugares.insert(nota, {operacao, daOperacao.size() - 1});
                }
                daUltima = &vendas[lugar->first][lugar->second];
                ultima = std::move(nota);
            }
            if (!linha.NaPosicao(cContadorVendedor).IsNull())
                daUltima->vendedores.push_back(
                    {InteiroOuNulo(linha.NaPosicao(cVendedor)), linha.NaPosicao(cTipoVendedor)});
        }
        return vendas;
    });
}

/// What a rule makes of a stock item of a company, the same for every line that sells it: nothing when the rule
/// leaves it out.
struct TItemDaRegra
{
    const TItemEstoque* estoque = nullptr;
    const Value* desCategoria = nullptr;
    const Value* desGrupo = nullptr;
};

} // namespace

std::vector<TDocumentoPecas> JuntaVendasPecas(const TSelecao& selecao, const TRegraPecas& regra,
                                              const TVendasPecas& vendas)
{
    const std::optional<QSet<int>> vendedores = selecao.VendedoresDaRegra(regra);
    if (vendas.transacoes.isEmpty() || (vendas.somentePromocao && vendas.promocoes && vendas.promocoes->isEmpty()))
        return {};
    const std::vector<TNotaDoPeriodo>& notas = NotasDoPeriodo(selecao, regra).notas;
    const TCadastrosDasNotas& cadastros = CadastrosDasNotas(selecao);
    const TCadastrosPecas& pecas = CadastrosPecas(selecao);
    const TPromocoes* promocoes = vendas.promocoes && !vendas.promocoes->isEmpty() ? &Promocoes(selecao) : nullptr;
    const TVendasDevolvidas* devolvidas = vendas.devolucoes ? &VendasDevolvidas(selecao, regra) : nullptr;
    QSet<TChave> departamentosPromocao;
    if (promocoes && vendas.somentePromocao) {
        for (const TChave& promocao : *vendas.promocoes)
            departamentosPromocao.insert(promocao.first(3));
    }
    // Every note, seller and item is checked against the rule's lists: each is looked up once as a set.
    const QSet<TChave> transacoes = Conjunto(vendas.transacoes);
    const QSet<TChave> promocoesDaRegra = vendas.promocoes ? Conjunto(*vendas.promocoes) : QSet<TChave>();
    const QSet<TChave> departamentos = Conjunto(regra.departamentos);
    const QSet<TChave> tiposVendedor = Conjunto(regra.tipoVendedor);
    const QSet<TChave> categorias = Conjunto(regra.categorias);
    const QSet<TChave> grupos = Conjunto(regra.grupos);
    QHash<QString, bool> transacoesDaRegra;
    QHash<TNumeroNaRevenda, bool> departamentosDaRegra;
    QHash<TNumeroNaRevenda, const Value*> usuariosDosVendedores;
    QHash<std::pair<int, int>, TItemDaRegra> itensDaRegra;
    const auto departamentoDaRegra = [&](const TChaveNota& chave, int numero) {
        return UmaVez(departamentosDaRegra, {chave.empresa, chave.revenda, numero}, [&] {
            const TChave departamento{chave.empresa, chave.revenda, numero};
            return (departamentosPromocao.isEmpty() || departamentosPromocao.contains(departamento))
                   && (regra.departamentos.isEmpty() || departamentos.contains(departamento))
                   && Busca(cadastros.nomesDepartamentos, departamento);
        });
    };
    const auto itemDaRegra = [&](int empresa, int itemEstoque) {
        return UmaVez(itensDaRegra, {empresa, itemEstoque}, [&] {
            const TItemEstoque* estoque = Busca(pecas.itensEstoque, {empresa, itemEstoque});
            if (!estoque)
                return TItemDaRegra();
            const Value* desCategoria = Busca(pecas.desCategorias, {empresa, estoque->categoria});
            if (!regra.categorias.isEmpty()
                && (!desCategoria || !categorias.contains(TChave{empresa, estoque->categoria})))
                return TItemDaRegra();
            const Value* desGrupo = Busca(pecas.desGrupos, {estoque->marca, estoque->grupo});
            if (!regra.grupos.isEmpty() && (!desGrupo || !grupos.contains(TChave{estoque->marca, estoque->grupo})))
                return TItemDaRegra();
            return TItemDaRegra{estoque, desCategoria, desGrupo};
        });
    };

    // Values order nulls first, as the database orders a grouping.
    const auto ordem = [&](const TChaveLinha& a, const TChaveLinha& b) {
        if (a.usuario != b.usuario)
            return a.usuario < b.usuario;
        if (a.ordemNota != b.ordemNota)
            return a.ordemNota < b.ordemNota;
        for (const auto membro : {&TDetalhe::ordem, &TDetalhe::itemEdicao, &TDetalhe::grupo, &TDetalhe::categoria}) {
            if (const auto c = a.detalhe.*membro <=> b.detalhe.*membro; c != 0)
                return c < 0;
        }
        return false;
    };
    const auto mesmaLinha = [](const TChaveLinha& a, const TChaveLinha& b) {
        return a.usuario == b.usuario && a.nota == b.nota && a.detalhe.ordem == b.detalhe.ordem
               && a.detalhe.itemEdicao == b.detalhe.itemEdicao && a.detalhe.grupo == b.detalhe.grupo
               && a.detalhe.categoria == b.detalhe.categoria;
    };
    // A row sums the items of one note: each note's rows are gathered apart, and all are put in order at the end.
    std::deque<std::pair<TChaveLinha, TSomasLinha>> linhas;

    // Of each note in turn: the sellers of its sale and their users.
    std::vector<const TVendedorNota*> daVenda;
    std::vector<int> usuarios;
    for (const TNotaDoPeriodo& nota : notas) {
        const TChaveNota& chave = nota.chave;
        const bool faturada = devolvidas ? nota.status == u"F" : nota.FaturadaPropria();
        // A note without a department has no department's name.
        if (!faturada || !nota.departamento
            || !UmaVez(transacoesDaRegra, chave.tipoTransacao,
                       [&] { return transacoes.contains(TChave{chave.tipoTransacao}); })
            || !departamentoDaRegra(chave, *nota.departamento))
            continue;

        // A return's sellers are those of each sale that it undoes.
        daVenda.clear();
        if (devolvidas) {
            if (const auto* vendasDaNota =
                    Busca(*devolvidas, {chave.empresa, chave.revenda, nota.fatoperacaoOriginal})) {
                for (const TVendaDevolvida& venda : *vendasDaNota) {
                    if (venda.semDevolucao)
                        continue;
                    for (const TVendedorNota& vendedor : venda.vendedores)
                        daVenda.push_back(&vendedor);
                }
            }
        } else {
            for (const TVendedorNota& vendedor : nota.vendedores)
                daVenda.push_back(&vendedor);
        }
        usuarios.clear();
        for (const TVendedorNota* deUmaVenda : daVenda) {
            const TVendedorNota& vendedor = *deUmaVenda;
            if (!regra.tipoVendedor.isEmpty()
                && (vendedor.tipoVendedor.IsNull() || !tiposVendedor.contains(TChave{vendedor.tipoVendedor})))
                continue;
            const Value* usuario =
                vendedor.vendedor ? UmaVez(usuariosDosVendedores, {chave.empresa, chave.revenda, *vendedor.vendedor},
                                           [&] { return cadastros.Usuario(chave, vendedor); })
                                  : nullptr;
            if (usuario && !cadastros.EmFerias(*usuario, nota.data)
                && (!vendedores || vendedores->contains(usuario->AsInteger())))
                usuarios.push_back(usuario->AsInteger());
        }
        if (usuarios.empty())
            continue;

        const auto daNota = std::ptrdiff_t(linhas.size());
        for (const TItemNota& item : nota.itens) {
            if (promocoes && EmPromocao(*promocoes, promocoesDaRegra, nota, item) != vendas.somentePromocao)
                continue;
            if (!item.itemEstoque)
                continue;
            const TItemDaRegra& daRegra = itemDaRegra(chave.empresa, *item.itemEstoque);
            const TItemEstoque* estoque = daRegra.estoque;
            if (!estoque)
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
                const TChaveLinha chaveLinha{usuario, nota.ordem, &nota, detalhe};
                auto linha = std::find_if(linhas.begin() + daNota, linhas.end(),
                                          [&](const auto& outra) { return mesmaLinha(outra.first, chaveLinha); });
                if (linha == linhas.end())
                    linha = linhas.emplace(linhas.end(), chaveLinha, TSomasLinha());
                TSomasLinha& somas = linha->second;
                somas.Soma(item);
                Maximo(somas.desGrupo, daRegra.desGrupo);
                Maximo(somas.desCategoria, daRegra.desCategoria);
            }
        }
    }

    // The names are the tables' own texts, which every row of a seller or department shares.
    const auto nome = [&](const QHash<TChave, Value>& nomes, const TChave& chave) {
        const Value* achado = Busca(nomes, chave);
        return achado ? achado->AsString() : QString();
    };
    QHash<int, QString> nomesVendedores;
    QHash<TNumeroNaRevenda, QString> nomesDepartamentos;
    std::vector<TDocumentoPecas> documentos;
    std::vector<size_t> emOrdem(linhas.size());
    std::iota(emOrdem.begin(), emOrdem.end(), 0);
    std::ranges::sort(emOrdem, [&](size_t a, size_t b) { return ordem(linhas[a].first, linhas[b].first); });
    documentos.reserve(linhas.size());
    for (const size_t lugar : emOrdem) {
        const auto& [linha, somas] = linhas[lugar];
        const TNotaDoPeriodo& nota = *linha.nota;
        const TChaveNota& chave = nota.chave;
        const TValoresItem& valores = somas.valores;
        const TUnidades total = valores[Total];
        TDocumentoPecas documento{
            .analitico = {},
            .numeroNota = chave.numero,
            .valorVenda =
                ValorDasUnidades(total ? TUnidades(*total + somas.freteOuZero - somas.descontoOuZero) : std::nullopt),
            .desconto = ValorDasUnidades(valores[Desconto]),
            .custo = ValorDasUnidades(valores[Custo]),
            .frete = ValorDasUnidades(valores[Frete]),
            .quantidade = ValorDasUnidades(valores[Quantidade]),
            .impostos = {ValorDasUnidades(valores[Pis]), ValorDasUnidades(valores[Cofins]),
                         ValorDasUnidades(valores[Icms]), ValorDasUnidades(valores[Ipi])},
        };
        TAnaliticoPecas& analitico = documento.analitico;
        analitico.tipoVenda = vendas.devolucoes ? QStringLiteral("DP") : QStringLiteral("VP");
        analitico.desTipoVenda = vendas.devolucoes ? QStringLiteral("DEVOLUÇÃO PEÇAS") : QStringLiteral("VENDAS PEÇAS");
        analitico.vendedorVenda = linha.usuario;
        analitico.nomeVendedor =
            UmaVez(nomesVendedores, linha.usuario, [&] { return nome(cadastros.nomesUsuarios, {linha.usuario}); });
        LeAnaliticoDaNota(nota, analitico);
        analitico.cliente = cadastros.NomeCliente(nota.cliente);
        analitico.nomeDepartamento =
            UmaVez(nomesDepartamentos, {chave.empresa, chave.revenda, nota.departamento.value_or(0)}, [&] {
                return nome(cadastros.nomesDepartamentos, {chave.empresa, chave.revenda, nota.departamento});
            });
        analitico.contato = Value(nota.contato).AsString();
        analitico.desGrupo = somas.desGrupo.value_or(QString());
        analitico.desCategoria = somas.desCategoria.value_or(QString());
        if (vendas.comCodigoDoItem)
            analitico.itemEstoque = linha.detalhe.itemEdicao.AsString();
        documentos.push_back(std::move(documento));
    }
    return documentos;
}
