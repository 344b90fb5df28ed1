#include "commissions/calculation/work_order_sales.h"

#include "commissions/amounts.h"
#include "commissions/calculation/work_order_reading.h"

#include <QSet>

#include <map>
#include <set>
#include <tuple>

namespace {

using Creditado = TRegraOficina::Creditado;
using TValores = std::array<TUnidades, 6>;

/// The product of two amounts is in units of the eighth decimal, as the database multiplies them.
constexpr qint64 unidadesAoProduto = 10'000;

double ValorDoProduto(TUnidades soma)
{
    return SemRuido(soma ? double(*soma) / double(unidadesAoProduto * unidadesAoProduto) : 0);
}

bool DasRevendas(const TRegra& regra, const TOrdem& ordem)
{
    // A rule that lists no dealership stands for company 0, dealership 0.
    if (regra.revendas.isEmpty())
        return ordem.empresa == 0 && ordem.revenda == 0;
    return std::ranges::any_of(regra.revendas, [&](const TChave& revenda) {
        return revenda.first().AsInteger() == ordem.empresa && revenda.last().AsInteger() == ordem.revenda;
    });
}

/// What the rows of one kind of service are grouped by, in the order in which the database sorts them.
struct TChaveLinha
{
    int usuario = 0;
    Value data;
    const TOrdem* ordem = nullptr;
    Value departamento;
    Value cliente;
    /// At the parts window: whether the part went out or was handed back.
    Value requisicao;
    Value categoria;
    /// The note that billed labour, and its taxes.
    Value nota;
    TValores impostos;
};

/// Values order nulls first, as the database orders a grouping.
bool operator<(const TChaveLinha& a, const TChaveLinha& b)
{
    if (a.usuario != b.usuario)
        return a.usuario < b.usuario;
    if (const auto c = a.data <=> b.data; c != 0)
        return c < 0;
    const auto numero = [](const TOrdem* ordem) { return std::tie(ordem->empresa, ordem->revenda, ordem->numero); };
    if (numero(a.ordem) != numero(b.ordem))
        return numero(a.ordem) < numero(b.ordem);
    for (const auto membro : {&TChaveLinha::departamento, &TChaveLinha::cliente, &TChaveLinha::requisicao,
                              &TChaveLinha::categoria, &TChaveLinha::nota}) {
        if (const auto c = a.*membro <=> b.*membro; c != 0)
            return c < 0;
    }
    return a.impostos < b.impostos;
}

const Value semCategoria;

struct TSomasLinha
{
    /// In units of the eighth decimal, as the product of two amounts.
    TUnidades valor;
    /// The taxes of the billed parts; at the parts window the discount and its part that is franchise.
    TValores impostos;
    std::optional<QString> desCategoriaOs;
    std::optional<QString> desCategoria;
    const TContatoOS* contato = nullptr;
};

/// The rows of one kind of service by their keys.
struct TGrupos
{
    std::map<TChaveLinha, TSomasLinha> linhas;
    /// The row last added to, which the next line of an order often shares.
    std::optional<std::map<TChaveLinha, TSomasLinha>::iterator> ultima;
};

struct TLinhaAgrupada
{
    QChar letra;
    TChaveLinha chave;
    TSomasLinha somas;
};

/// The users credited with a line: its mechanic's, the attendance's seller's, or those of the contact's aggregated
/// sellers, each as often as the joins find him.
struct TCreditados
{
    const TCadastrosDasNotas& cadastros;
    const TRegraOficina& regra;
    const std::optional<QSet<int>> vendedores;
    const QHash<TChave, Value>* usuariosDosMecanicos = nullptr;
    const QHash<TChave, QList<Value>>* vendedoresAgregados = nullptr;

    TCreditados(const TSelecao& selecao, const TRegraOficina& regra)
        : cadastros(CadastrosDasNotas(selecao)), regra(regra), vendedores(selecao.VendedoresDaRegra(regra))
    {
        if (regra.tipoComissao == Creditado::Mecanico)
            usuariosDosMecanicos = &UsuariosDosMecanicos(selecao);
        else if (regra.tipoComissao != Creditado::Consultor)
            vendedoresAgregados = &VendedoresAgregados(selecao);
    }

    std::vector<int> DaLinha(const TOrdem& ordem, const TAtendimentoOS& atendimento, const TLinhaOS& linha) const;

private:
    /// By company, dealership and mechanic or seller: the user whom the rule credits for him, or none.
    mutable std::map<TNumeroNaRevenda, std::optional<int>> m_usuarios[2];

    std::optional<int> Usuario(bool mecanico, const TOrdem& ordem, std::optional<int> codigo) const;
};

std::optional<int> TCreditados::Usuario(bool mecanico, const TOrdem& ordem, std::optional<int> codigo) const
{
    if (!codigo)
        return std::nullopt;
    auto& usuarios = m_usuarios[mecanico ? 0 : 1];
    const TNumeroNaRevenda chave{ordem.empresa, ordem.revenda, *codigo};
    auto achado = usuarios.find(chave);
    if (achado == usuarios.end()) {
        const Value* usuario = Busca(mecanico ? *usuariosDosMecanicos : cadastros.usuariosDosVendedores,
                                     {ordem.empresa, ordem.revenda, *codigo});
        const bool credita = usuario && cadastros.Creditavel(*usuario, vendedores);
        achado = usuarios.emplace(chave, credita ? std::optional(usuario->AsInteger()) : std::nullopt).first;
    }
    return achado->second;
}

std::vector<int> TCreditados::DaLinha(const TOrdem& ordem, const TAtendimentoOS& atendimento,
                                      const TLinhaOS& linha) const
{
    std::vector<int> usuarios;
    const auto credita = [&](bool mecanico, std::optional<int> codigo) {
        if (const std::optional<int> usuario = Usuario(mecanico, ordem, codigo))
            usuarios.push_back(*usuario);
    };
    switch (regra.tipoComissao) {
    case Creditado::Mecanico: credita(true, linha.mecanico); break;
    case Creditado::Consultor: credita(false, atendimento.vendedor); break;
    default:
        if (const auto* agregados = Busca(*vendedoresAgregados, {ordem.empresa, ordem.revenda, ordem.contato})) {
            for (const Value& vendedor : *agregados)
                credita(false, InteiroOuNulo(vendedor));
        }
    }
    return usuarios;
}

/// One row of a line's joins to what billed it: the note that billed labour and its taxes, or the taxes of a billed
/// item.
struct TFaturamento
{
    Value nota;
    TValores valores;
};

/// Labour repeats for each live note of its kind of service that billed its contact, since nothing ties a line to
/// one of them, and stands once without a note.
std::vector<TFaturamento> FaturamentosDoServico(const TNotasDaOficina& notas, const TOrdem& ordem,
                                                const TLinhaOS& linha, char letra)
{
    std::vector<TFaturamento> faturamentos;
    if (const auto* doContato = notas.DoContato(ordem.empresa, ordem.revenda, linha.contato)) {
        for (const TNotaOS& nota : *doContato) {
            if (nota.tipoOs != letra)
                continue;
            TFaturamento faturamento;
            if (!nota.linhas.empty()) {
                faturamento.nota = nota.numero;
                faturamento.valores = nota.somas;
            }
            faturamentos.push_back(faturamento);
        }
    }
    if (faturamentos.empty())
        faturamentos.emplace_back();
    return faturamentos;
}

/// A part repeats for each item of its stock item (at its price, in the orders' own kinds of service) on the live
/// notes of its kind of service that billed its contact, and without one it drops out.
std::vector<TFaturamento> FaturamentosDaPeca(const TNotasDaOficina& notas, const TOrdem& ordem, const TLinhaOS& linha,
                                             char letra)
{
    std::vector<TFaturamento> faturamentos;
    const bool mesmoPreco = letra == 'I' || letra == 'E';
    const auto* doContato = notas.DoContato(ordem.empresa, ordem.revenda, linha.contato);
    if (!doContato || !linha.item)
        return faturamentos;
    for (const TNotaOS& nota : *doContato) {
        if (nota.tipoOs != letra || (letra != 'R' && !nota.comMercadorias))
            continue;
        for (const TLinhaDaNotaOS& item : nota.linhas) {
            if (item.item && item.item == linha.item
                && (!mesmoPreco || (item.unitario && linha.valor && *item.unitario == *linha.valor)))
                faturamentos.push_back({Value(), item.valores});
        }
    }
    return faturamentos;
}

/// What a line brings to its row, once it passes the filters of its order and its own.
struct TLinhaDaRegra
{
    char letra;
    const Value& data;
    const TOrdem& os;
    /// Of `os` in `ordens`.
    size_t posicao;
    const TAtendimentoOS& atendimento;
    const TContatoOS& contato;
    const Value* desCategoriaOs;
    const TLinhaOS& linha;
    const Value& categoria;
    const Value* desCategoria;
};

/// A dealership's code of a kind of service.
using TTipoNaRevenda = std::tuple<int, int, QString>;

/// The dealerships' kinds of service of a line that are of one kind of the order's; they are never null.
std::set<TTipoNaRevenda> TiposDaLinha(const TChaves& chaves)
{
    std::set<TTipoNaRevenda> tipos;
    for (const TChave& chave : chaves)
        tipos.insert({chave[0].AsInteger(), chave[1].AsInteger(), chave[2].AsString()});
    return tipos;
}

/// The rows of the rule's kinds of service in the order of `ordem`, each kind in the order of its grouping. Each line
/// of an order that closed that kind in the period goes to `agrupa` when the joins and filters that the rules share
/// keep it: the rule's dealerships, departments and categories, an attendance and contact, a payment condition that
/// counts, and a stock item or service with its category.
template <typename Agrupa>
std::vector<TLinhaAgrupada> AgrupaLinhas(const TSelecao& selecao, const TRegraOS& regra, QStringView ordem,
                                         TLinhasOS tipo, const TChaves& categoriasDaRegra, Agrupa agrupa)
{
    const TOficinaDoPeriodo& oficina = OficinaDoPeriodo(selecao);
    const TLinhasDaOficina& linhasDaOficina = LinhasDaOficina(selecao, tipo);

    const QSet<TChave> departamentos = Conjunto(regra.departamentos);
    const QSet<TChave> categoriasOS = Conjunto(regra.categoriasOS);
    const QSet<TChave> categorias = Conjunto(categoriasDaRegra);
    std::vector<TLinhaAgrupada> agrupadas;
    for (const QChar tipoServico : ordem) {
        const auto doTipo = std::ranges::find(tiposDeServico, tipoServico.toLatin1(), &TTipoServico::letra);
        if (!regra.tiposServico.contains(doTipo->letra))
            continue;
        const char letra = doTipo->letra;
        const std::set<TTipoNaRevenda> tiposDaLinha =
            TiposDaLinha(selecao.chaves(QString("select TS.EMPRESA, TS.REVENDA, TS.TIPO_SERVICO from "
                                                "OFI_TIPO_SERVICO TS where TS.TIPO_SERVICO_OS = '%1'")
                                            .arg(tipoServico)));
        const auto indice = size_t(doTipo - tiposDeServico.begin());

        TGrupos grupos;
        for (size_t posicao = 0; posicao < oficina.ordens.size(); ++posicao) {
            const TOrdem& os = oficina.ordens[posicao];
            const Value& data = os.fechamentos[indice];
            if (data.IsNull() || !DasRevendas(regra, os))
                continue;
            const std::optional<TAtendimentoOS>& atendimento = os.atendimento;
            const TContatoOS* contato = os.doContato ? &*os.doContato : nullptr;
            if (!atendimento || !contato
                || (!departamentos.isEmpty()
                    && !departamentos.contains(TChave{os.empresa, os.revenda, atendimento->departamento})))
                continue;
            const Value* desCategoriaOs = os.desCategoriaOs;
            if ((!categoriasOS.isEmpty()
                 && (!desCategoriaOs || !categoriasOS.contains(TChave{os.empresa, os.revenda, os.categoria})))
                || (!selecao.considerarOSsemFormaPagamento && !os.pagamentoComissionado))
                continue;

            for (const TLinhaOS& linha : linhasDaOficina.daOrdem[posicao]) {
                if (!linha.tipoServico || !tiposDaLinha.contains({os.empresa, os.revenda, *linha.tipoServico}))
                    continue;
                const Value* categoria = linha.categoria;
                if (!categoria)
                    continue;
                const Value* desCategoria = linha.desCategoria;
                if (!categorias.isEmpty() && (!desCategoria || !categorias.contains(TChave{os.empresa, *categoria})))
                    continue;
                agrupa(grupos, TLinhaDaRegra{letra, data, os, posicao, *atendimento, *contato, desCategoriaOs, linha,
                                             categorias.isEmpty() ? semCategoria : *categoria, desCategoria});
            }
        }
        std::map<TChaveLinha, TSomasLinha>& linhas = grupos.linhas;
        agrupadas.reserve(agrupadas.size() + linhas.size());
        while (!linhas.empty()) {
            auto linha = linhas.extract(linhas.begin());
            agrupadas.push_back({tipoServico, std::move(linha.key()), std::move(linha.mapped())});
        }
    }
    return agrupadas;
}

/// The row of the line for a user; its sums are to be added to.
TSomasLinha& SomasDoUsuario(TGrupos& grupos, const TLinhaDaRegra& linha, int usuario, const TFaturamento& faturamento,
                            bool servicos, const Value& requisicao)
{
    TChaveLinha chave{.usuario = usuario,
                      .data = linha.data,
                      .ordem = &linha.os,
                      .departamento = linha.atendimento.departamento,
                      .cliente = linha.contato.cliente,
                      .requisicao = requisicao,
                      .categoria = linha.categoria,
                      .nota = servicos ? faturamento.nota : Value(),
                      .impostos = servicos ? faturamento.valores : TValores()};
    if (!grupos.ultima || chave < (*grupos.ultima)->first || (*grupos.ultima)->first < chave)
        grupos.ultima = grupos.linhas.try_emplace(std::move(chave)).first;
    TSomasLinha& somas = (*grupos.ultima)->second;
    Maximo(somas.desCategoriaOs, linha.desCategoriaOs);
    Maximo(somas.desCategoria, linha.desCategoria);
    somas.contato = &linha.contato;
    return somas;
}

/// `comNotas` joins the lines with what billed them.
std::vector<TLinhaAgrupada> Agrupa(const TSelecao& selecao, const TRegraOficina& regra, QStringView ordem,
                                   TLinhasOS tipo, const TChaves& categoriasDaRegra, bool comNotas)
{
    const TNotasDaOficina* notas = comNotas ? &NotasDaOficina(selecao, tipo) : nullptr;
    const TCreditados creditados(selecao, regra);
    const bool servicos = tipo == TLinhasOS::Servicos;
    return AgrupaLinhas(
        selecao, regra, ordem, tipo, categoriasDaRegra, [&](auto& linhas, const TLinhaDaRegra& daRegra) {
            const TLinhaOS& linha = daRegra.linha;
            const std::vector<int> usuarios = creditados.DaLinha(daRegra.os, daRegra.atendimento, linha);
            if (usuarios.empty())
                return;
            TUnidades valor;
            if (linha.valor && linha.quantidade) {
                valor = *linha.valor * *linha.quantidade - linha.desconto.value_or(0) * unidadesAoProduto
                        + (regra.naoSubtrairFranquia ? linha.descontoFranquia.value_or(0) * unidadesAoProduto : 0);
            }
            const std::vector<TFaturamento> faturamentos =
                !notas     ? std::vector<TFaturamento>(1)
                : servicos ? FaturamentosDoServico(*notas, daRegra.os, linha, daRegra.letra)
                           : FaturamentosDaPeca(*notas, daRegra.os, linha, daRegra.letra);
            for (const TFaturamento& faturamento : faturamentos) {
                for (const int usuario : usuarios) {
                    TSomasLinha& somas = SomasDoUsuario(linhas, daRegra, usuario, faturamento, servicos, Value());
                    Soma(somas.valor, valor);
                    if (!servicos) {
                        for (size_t imposto = 0; imposto < somas.impostos.size(); ++imposto)
                            Soma(somas.impostos[imposto], faturamento.valores[imposto]);
                    }
                }
            }
        });
}

/// Texts that many rows repeat share their characters.
class TTextos
{
public:
    QString operator()(const QString& texto) { return *m_textos.insert(texto); }
    QString operator()(const Value* valor) { return (*this)(valor ? valor->AsString() : QString()); }

private:
    QSet<QString> m_textos;
};

/// The names and numbers of the rows' keys, which many rows repeat: each is worked out once.
struct TTextosDasChaves
{
    TTextos textos;
    TMomentos momentos;
    QHash<int, QString> vendedores;
    QHash<int, QString> clientes;
    QHash<int, QString> ordens;
    std::map<std::tuple<int, int, std::optional<int>>, QString> departamentos;
    QHash<int, QString> notas;
    std::map<QChar, QString> tipos;
};

template <typename Documento>
Documento DocumentoDaLinha(const TCadastrosDasNotas& cadastros, const TLinhaAgrupada& linha, const QString& tipoVenda,
                           const QString& desTipoVenda, TTextosDasChaves& daChave)
{
    TTextos& textos = daChave.textos;
    const TChaveLinha& chave = linha.chave;
    const TSomasLinha& somas = linha.somas;
    const TOrdem& os = *chave.ordem;
    Documento documento;
    documento.nroOs = os.numero;
    documento.valorVenda = ValorDoProduto(somas.valor);
    auto& analitico = documento.analitico;
    analitico.tipoVenda = tipoVenda;
    analitico.desTipoVenda = desTipoVenda;
    analitico.vendedorVenda = chave.usuario;
    analitico.nomeVendedor = UmaVez(daChave.vendedores, chave.usuario,
                                    [&] { return textos(Busca(cadastros.nomesUsuarios, {chave.usuario})); });
    analitico.dtaVenda = daChave.momentos(chave.data);
    const std::optional<int>& cliente = somas.contato->cliente;
    analitico.cliente = cliente
                            ? UmaVez(daChave.clientes, *cliente, [&] { return textos(cadastros.NomeCliente(cliente)); })
                            : textos(QString());
    analitico.nomeDepartamento =
        UmaVez(daChave.departamentos, {os.empresa, os.revenda, InteiroOuNulo(chave.departamento)}, [&] {
            return textos(Busca(cadastros.nomesDepartamentos, {os.empresa, os.revenda, chave.departamento}));
        });
    analitico.empresaOs = os.empresa;
    analitico.revendaOs = os.revenda;
    analitico.nroOs = UmaVez(daChave.ordens, os.numero, [&] { return QString::number(os.numero); });
    const int nota = chave.nota.IsNull() ? 0 : chave.nota.AsInteger();
    analitico.nota = UmaVez(daChave.notas, nota, [&] { return textos(QString::number(nota)); });
    analitico.tipoServico = UmaVez(daChave.tipos, linha.letra, [&] { return textos(QString(linha.letra)); });
    analitico.desCategoriaOs = textos(somas.desCategoriaOs.value_or(QString()));
    analitico.desCategoriaServico = textos(somas.desCategoria.value_or(QString()));
    return documento;
}

/// A document of each row; `leImpostos` gives it its taxes.
template <typename Documento, typename LeImpostos>
std::vector<Documento> Documentos(const TSelecao& selecao, const std::vector<TLinhaAgrupada>& linhas,
                                  const QString& tipoVenda, const QString& desTipoVenda, LeImpostos leImpostos)
{
    const TCadastrosDasNotas& cadastros = CadastrosDasNotas(selecao);
    TTextosDasChaves daChave;
    std::vector<Documento> documentos;
    documentos.reserve(linhas.size());
    for (const TLinhaAgrupada& linha : linhas) {
        documentos.push_back(DocumentoDaLinha<Documento>(cadastros, linha, tipoVenda, desTipoVenda, daChave));
        leImpostos(linha, documentos.back());
    }
    return documentos;
}

} // namespace

std::vector<TDocumentoMaoDeObra> JuntaMaoDeObra(const TSelecao& selecao, const TRegraOficina& regra, QStringView ordem)
{
    const std::vector<TLinhaAgrupada> linhas =
        Agrupa(selecao, regra, ordem, TLinhasOS::Servicos, regra.categoriasServico, regra.impostosServicos.has_value());
    return Documentos<TDocumentoMaoDeObra>(selecao, linhas, QStringLiteral("VS"), QStringLiteral("VENDA SERVIÇOS"),
                                           [&](const TLinhaAgrupada& linha, TDocumentoMaoDeObra& documento) {
                                               if (!regra.impostosServicos)
                                                   return;
                                               const TValores& impostos = linha.chave.impostos;
                                               documento.pis = ValorDasUnidades(impostos[0]);
                                               documento.cofins = ValorDasUnidades(impostos[1]);
                                               documento.issqn = ValorDasUnidades(impostos[3]);
                                               documento.csll = ValorDasUnidades(impostos[4]);
                                               documento.irrf = ValorDasUnidades(impostos[5]);
                                           });
}

std::vector<TDocumentoPecasOficina> JuntaPecasOficina(const TSelecao& selecao, const TRegraOficina& regra,
                                                      QStringView ordem)
{
    const std::vector<TLinhaAgrupada> linhas =
        Agrupa(selecao, regra, ordem, TLinhasOS::Pecas, regra.categoriasPeca, regra.impostosPecas.has_value());
    return Documentos<TDocumentoPecasOficina>(selecao, linhas, QStringLiteral("VP"), QStringLiteral("VENDA PEÇAS"),
                                              [&](const TLinhaAgrupada& linha, TDocumentoPecasOficina& documento) {
                                                  if (!regra.impostosPecas)
                                                      return;
                                                  const TValores& impostos = linha.somas.impostos;
                                                  documento.impostos = {
                                                      ValorDasUnidades(impostos[0]), ValorDasUnidades(impostos[1]),
                                                      ValorDasUnidades(impostos[2]), ValorDasUnidades(impostos[3])};
                                              });
}

std::vector<TDocumentoBoqueta> JuntaBoqueta(const TSelecao& selecao, const TRegraBoqueta& regra, QStringView ordem)
{
    using Tipo = TRequisicaoOS::Tipo;
    const TCadastrosDasNotas& cadastros = CadastrosDasNotas(selecao);
    const TRequisicoesDaOficina& requisicoes = RequisicoesDaOficina(selecao);
    const std::optional<QSet<int>> vendedores = selecao.VendedoresDaRegra(regra);
    // By requester: whether he is a user and, when the rule lists its sellers, one of them.
    QHash<int, bool> creditaveis;
    const auto creditavel = [&](int solicitante) {
        auto achado = creditaveis.constFind(solicitante);
        if (achado == creditaveis.cend()) {
            achado = creditaveis.insert(solicitante, cadastros.Creditavel(solicitante, vendedores));
        }
        return *achado;
    };
    const Value saida(QStringLiteral("V"));
    const Value devolucao(QStringLiteral("D"));
    const std::vector<TLinhaAgrupada> linhas =
        AgrupaLinhas(selecao, regra, ordem, TLinhasOS::Pecas, regra.categoriasPeca,
                     [&](auto& agrupadas, const TLinhaDaRegra& daRegra) {
                         const TLinhaOS& linha = daRegra.linha;
                         if (!linha.devolvida || *linha.devolvida != 0 || !linha.quantidade || *linha.quantidade <= 0)
                             return;
                         const std::vector<TRequisicaoOS>* doItem = requisicoes.DoItem(daRegra.posicao, linha.item);
                         if (!doItem)
                             return;
                         TUnidades valor;
                         if (linha.valor)
                             valor = *linha.valor * *linha.quantidade;
                         for (const TRequisicaoOS& requisicao : *doItem) {
                             if (requisicao.tipo == Tipo::Outra || !creditavel(requisicao.solicitante))
                                 continue;
                             TSomasLinha& somas = SomasDoUsuario(agrupadas, daRegra, requisicao.solicitante, {}, false,
                                                                 requisicao.tipo == Tipo::Saida ? saida : devolucao);
                             Soma(somas.valor, valor);
                             Soma(somas.impostos[0], linha.desconto);
                             Soma(somas.impostos[1], linha.descontoFranquia);
                         }
                     });
    return Documentos<TDocumentoBoqueta>(selecao, linhas, QStringLiteral("BP"), QStringLiteral("BOQUETA"),
                                         [](const TLinhaAgrupada& linha, TDocumentoBoqueta& documento) {
                                             documento.devolucao = linha.chave.requisicao.AsString() == u"D";
                                             documento.desconto = ValorDasUnidades(linha.somas.impostos[0]);
                                             documento.franquia = ValorDasUnidades(linha.somas.impostos[1]);
                                         });
}
