#include "commissions/calculation/period_notes.h"

#include "commissions/amounts.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>

namespace {

/// Where each amount comes from in the note items FMI.
constexpr std::array<const char*, valoresDoItem> colunasDosValores{
    "VAL_TOTAL_REAL_ITEM", "VAL_DESCONTO", "VAL_FRETE", "VAL_CUSTO_MEDIO",         "QUANTIDADE", "VAL_PIS",
    "VAL_COFINS",          "VAL_ICMS",     "VAL_IPI",   "VAL_UNITARIO_ITEM_4CASAS"};

/// The columns of the notes FMC as `LeNotas` selects them; the sellers' and items' selections begin with the key too.
enum TColunaNota {
    cEmpresa,
    cRevenda,
    cNumero,
    cSerie,
    cTipoTransacao,
    cContador,
    colunasDaChave = cContador + 1,
    cData = colunasDaChave,
    cStatus,
    cReferenteCupom,
    cDepartamento,
    cFatoperacao,
    cFatoperacaoOriginal,
    cOperacao,
    cContato,
    cCliente,
    cTotNotaFiscal
};
enum TColunaVendedor { cVendedor = colunasDaChave, cTipoVendedor };
enum TColunaItem { cOrdem = colunasDaChave, cItemEstoque, cValores };

/// The serial and the transaction repeat over the month, and share their characters.
TChaveNota ChaveNota(const TRegistro& registro)
{
    return {registro.NaPosicao(cEmpresa).AsInteger(),
            registro.NaPosicao(cRevenda).AsInteger(),
            registro.NaPosicao(cNumero).AsInteger(),
            registro.Repetido(registro.NaPosicao(cSerie).AsString()),
            registro.Repetido(registro.NaPosicao(cTipoTransacao).AsString()),
            registro.NaPosicao(cContador).AsInteger()};
}

/// As the database compares keys: texts without their trailing blanks.
bool MesmaNota(const TChaveNota& nota, const TChaveNota& chave)
{
    return nota.empresa == chave.empresa && nota.revenda == chave.revenda && nota.numero == chave.numero
           && nota.contador == chave.contador && IguaisSemBrancos(nota.serie, chave.serie)
           && IguaisSemBrancos(nota.tipoTransacao, chave.tipoTransacao);
}

std::optional<double> ValorOuNulo(const Value& valor)
{
    return valor.IsNull() ? std::nullopt : std::optional(valor.AsFloat());
}

/// As `Value` orders dates: nulls first, then by day and time.
std::pair<qint64, int> Momento(const Value& data)
{
    if (data.IsNull())
        return {std::numeric_limits<qint64>::min(), 0};
    return {data.AsDate().toJulianDay(), data.AsTime().msecsSinceStartOfDay()};
}

void Ordena(std::vector<TNotaDoPeriodo>& notas)
{
    const auto chave = [](const TChaveNota& nota) {
        return std::tie(nota.empresa, nota.revenda, nota.numero, nota.serie, nota.tipoTransacao, nota.contador);
    };
    std::vector<std::pair<qint64, int>> momentos;
    momentos.reserve(notas.size());
    for (const TNotaDoPeriodo& nota : notas)
        momentos.push_back(Momento(nota.data));
    std::vector<size_t> ordem(notas.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::ranges::sort(ordem, [&](size_t a, size_t b) {
        if (momentos[a] != momentos[b])
            return momentos[a] < momentos[b];
        return chave(notas[a].chave) < chave(notas[b].chave);
    });
    for (size_t lugar = 0; lugar < ordem.size(); ++lugar)
        notas[ordem[lugar]].ordem = int(lugar);
}

QString Colunas(const QString& alias, QStringList colunas)
{
    for (QString& coluna : colunas)
        coluna.prepend(alias + u'.');
    return colunas.join(", ");
}

QStringList ColunasDaChave()
{
    return QString(chaveNota).split(", ");
}

TNotasDoPeriodo LeNotas(const TSelecao& selecao, const QString& filtro)
{
    TNotasDoPeriodo lidas;
    std::vector<TNotaDoPeriodo>& notas = lidas.notas;
    const QString sqlNotas = "select "
                             + Colunas("FMC", ColunasDaChave()
                                                  + QStringList{"DTA_ENTRADA_SAIDA", "STATUS", "NOTA_REFERENTE_CUPOM",
                                                                "DEPARTAMENTO", "FATOPERACAO", "FATOPERACAO_ORIGINAL",
                                                                "OPERACAO", "CONTATO", "CLIENTE", "TOT_NOTA_FISCAL"})
                             + De("FAT_MOVIMENTO_CAPA FMC", filtro);
    TMomentos momento;
    for (TRegistro linha = selecao.Abre(sqlNotas); linha.Proximo();) {
        const Value data = linha.NaPosicao(cData);
        notas.push_back({.chave = ChaveNota(linha),
                         .data = data,
                         .dataHora = momento(data),
                         .status = linha.Repetido(linha.NaPosicao(cStatus).AsString()),
                         .referenteCupom = linha.NaPosicao(cReferenteCupom).AsString() == u"S",
                         .departamento = InteiroOuNulo(linha.NaPosicao(cDepartamento)),
                         .fatoperacao = InteiroOuNulo(linha.NaPosicao(cFatoperacao)),
                         .fatoperacaoOriginal = InteiroOuNulo(linha.NaPosicao(cFatoperacaoOriginal)),
                         .operacao = InteiroOuNulo(linha.NaPosicao(cOperacao)),
                         .contato = InteiroOuNulo(linha.NaPosicao(cContato)),
                         .cliente = InteiroOuNulo(linha.NaPosicao(cCliente)),
                         .totNotaFiscal = ValorOuNulo(linha.NaPosicao(cTotNotaFiscal)),
                         .ordem = 0,
                         .vendedores = {},
                         .itens = {}});
    }
    if (notas.empty())
        return lidas;
    notas.shrink_to_fit();
    Ordena(notas);
    lidas.posicoes.reserve(qsizetype(notas.size()));
    // Whether no other note has the numbers of its key: then a row whose key matches it is its note alone.
    std::vector<bool> unicaPelosNumeros(notas.size(), true);
    for (size_t posicao = 0; posicao < notas.size(); ++posicao) {
        const TChaveNota& chave = notas[posicao].chave;
        const TNumerosNota numeros{chave.empresa, chave.revenda, chave.numero, chave.contador};
        for (auto outra = lidas.posicoes.constFind(numeros); outra != lidas.posicoes.cend() && outra.key() == numeros;
             ++outra) {
            unicaPelosNumeros[*outra] = false;
            unicaPelosNumeros[posicao] = false;
        }
        lidas.posicoes.insert(numeros, posicao);
    }

    const QString sqlVendedores = "select "
                                  + Colunas("FNV", ColunasDaChave() + QStringList{"VENDEDOR", "TIPO_VENDEDOR"})
                                  + De("FAT_NOTAS_VENDEDOR FNV", FaixasDasNotas(notas, "FNV"));
    // Other notes share the ranges: only the period's own take their rows. The rows mostly come in the order of the
    // notes, so the note after the last row's is tried first.
    size_t seguinte = 0;
    const auto nota = [&](const TRegistro& linha) {
        const TChaveNota chave{linha.NaPosicao(cEmpresa).AsInteger(),      linha.NaPosicao(cRevenda).AsInteger(),
                               linha.NaPosicao(cNumero).AsInteger(),       linha.NaPosicao(cSerie).AsString(),
                               linha.NaPosicao(cTipoTransacao).AsString(), linha.NaPosicao(cContador).AsInteger()};
        TNotaDoPeriodo* achada =
            seguinte < notas.size() && unicaPelosNumeros[seguinte] && MesmaNota(notas[seguinte].chave, chave)
                ? &notas[seguinte]
                : const_cast<TNotaDoPeriodo*>(lidas.Busca(chave));
        if (achada)
            seguinte = size_t(achada - notas.data()) + 1;
        return achada;
    };
    for (TRegistro linha = selecao.Abre(sqlVendedores); linha.Proximo();) {
        if (TNotaDoPeriodo* vendida = nota(linha))
            vendida->vendedores.push_back({InteiroOuNulo(linha.NaPosicao(cVendedor)), linha.NaPosicao(cTipoVendedor)});
    }

    seguinte = 0;
    QStringList colunasDoItem = ColunasDaChave() + QStringList{"ORDEM", "ITEM_ESTOQUE"};
    for (const char* coluna : colunasDosValores)
        colunasDoItem.append(coluna);
    const QString sqlItens =
        "select " + Colunas("FMI", colunasDoItem) + De("FAT_MOVIMENTO_ITEM FMI", FaixasDasNotas(notas, "FMI"));
    for (TRegistro linha = selecao.Abre(sqlItens); linha.Proximo();) {
        TNotaDoPeriodo* vendida = nota(linha);
        if (!vendida)
            continue;
        TItemNota item{.ordem = linha.NaPosicao(cOrdem).AsInteger(),
                       .itemEstoque = InteiroOuNulo(linha.NaPosicao(cItemEstoque)),
                       .valores = {}};
        item.valores.Le(linha, cValores);
        vendida->itens.push_back(item);
    }
    for (TNotaDoPeriodo& lida : notas) {
        lida.vendedores.shrink_to_fit();
        lida.itens.shrink_to_fit();
    }
    return lidas;
}

} // namespace

void TIntervalos::Inclui(int empresa, int revenda, std::optional<int> numero)
{
    if (!numero)
        return;
    const auto faixa = m_faixas.try_emplace({empresa, revenda}, *numero, *numero).first;
    faixa->second.first = std::min(faixa->second.first, *numero);
    faixa->second.second = std::max(faixa->second.second, *numero);
}

QString TIntervalos::Filtro(const QString& alias, const QString& coluna) const
{
    QStringList condicoes;
    for (const auto& [revenda, numeros] : m_faixas) {
        condicoes.append(QString("(%1.EMPRESA = %2 and %1.REVENDA = %3 and %1.%4 between %5 and %6)")
                             .arg(alias)
                             .arg(revenda.first)
                             .arg(revenda.second)
                             .arg(coluna)
                             .arg(numeros.first)
                             .arg(numeros.second));
    }
    return " and (" + condicoes.join(" or ") + ")";
}

QString FaixasDasNotas(const std::vector<TNotaDoPeriodo>& notas, const QString& alias)
{
    TIntervalos faixas;
    for (const TNotaDoPeriodo& nota : notas)
        faixas.Inclui(nota.chave.empresa, nota.chave.revenda, nota.chave.numero);
    return faixas.Filtro(alias, "NUMERO_NOTA_FISCAL");
}

double ValorDasUnidades(TUnidades soma)
{
    return SemRuido(soma ? double(*soma) / unidadesPorReal : 0);
}

TUnidades Unidades(const Value& valor)
{
    return valor.IsNull() ? std::nullopt : TUnidades(std::llround(valor.AsFloat() * unidadesPorReal));
}

void TValoresItem::Le(const TRegistro& registro, int primeira)
{
    for (size_t valor = 0; valor < valoresDoItem; ++valor) {
        if (const TUnidades lido = Unidades(registro.NaPosicao(primeira + int(valor)))) {
            m_unidades[valor] = *lido;
            m_presentes.set(valor);
        }
    }
}

void TValoresItem::Soma(const TValoresItem& outros)
{
    for (size_t valor = 0; valor < valoresDoItem; ++valor) {
        if (outros.m_presentes.test(valor)) {
            m_unidades[valor] += outros.m_unidades[valor];
            m_presentes.set(valor);
        }
    }
}

size_t qHash(const TChaveNota& chave, size_t semente)
{
    return qHashMulti(semente, chave.empresa, chave.revenda, chave.numero, chave.serie, chave.tipoTransacao,
                      chave.contador);
}

QString SemBrancos(QString texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == u' ')
        --fim;
    texto.truncate(fim);
    return texto;
}

Value SemBrancos(const Value& valor)
{
    return valor.Type() == ValueType::Text ? Value(SemBrancos(valor.AsString())) : valor;
}

TChave SemBrancos(TChave chave)
{
    for (Value& valor : chave)
        valor = SemBrancos(valor);
    return chave;
}

QSet<TChave> ConjuntoSemBrancos(const TChaves& chaves)
{
    QSet<TChave> conjunto;
    for (const TChave& chave : chaves)
        conjunto.insert(SemBrancos(chave));
    return conjunto;
}

TChaveNota ChaveDeJuncao(TChaveNota chave)
{
    chave.serie = SemBrancos(chave.serie);
    chave.tipoTransacao = SemBrancos(chave.tipoTransacao);
    return chave;
}

bool IguaisSemBrancos(QStringView a, QStringView b)
{
    const auto semBrancos = [](QStringView texto) {
        while (texto.endsWith(u' '))
            texto.chop(1);
        return texto;
    };
    return semBrancos(a) == semBrancos(b);
}

size_t qHash(const TNumerosNota& numeros, size_t semente)
{
    return qHashMulti(semente, numeros.empresa, numeros.revenda, numeros.numero, numeros.contador);
}

const TNotaDoPeriodo* TNotasDoPeriodo::Busca(const TChaveNota& chave) const
{
    const TNumerosNota numeros{chave.empresa, chave.revenda, chave.numero, chave.contador};
    for (auto achada = posicoes.constFind(numeros); achada != posicoes.cend() && achada.key() == numeros; ++achada) {
        if (MesmaNota(notas[*achada].chave, chave))
            return &notas[*achada];
    }
    return nullptr;
}

const TNotasDoPeriodo& NotasDoPeriodo(const TSelecao& selecao, const TRegra& regra)
{
    const QString filtro = FiltroPeriodo("FMC.DTA_ENTRADA_SAIDA") + FiltroRevendas(regra, "FMC");
    return selecao.leituras.Le<TNotasDoPeriodo>("notas do período" + filtro, [&] { return LeNotas(selecao, filtro); });
}

std::optional<TNumeroNaRevenda> CodigoNaRevenda(const Value& empresa, const Value& revenda, const Value& codigo)
{
    if (empresa.IsNull() || revenda.IsNull() || codigo.IsNull())
        return std::nullopt;
    return TNumeroNaRevenda{empresa.AsInteger(), revenda.AsInteger(), codigo.AsInteger()};
}

void LeAnaliticoDaNota(const TNotaDoPeriodo& nota, TAnaliticoFaturado& analitico)
{
    const TChaveNota& chave = nota.chave;
    analitico.dtaVenda = nota.dataHora;
    analitico.departamento = nota.departamento.value_or(0);
    analitico.empresaFatoperacao = chave.empresa;
    analitico.revendaFatoperacao = chave.revenda;
    analitico.fatoperacao = nota.fatoperacao.value_or(0);
    analitico.tipoTransacao = chave.tipoTransacao;
    analitico.nota = QString::number(chave.numero) + u'-' + chave.serie;
}

bool Casavel(const TChave& chave)
{
    return std::ranges::none_of(chave, &Value::IsNull);
}

QSet<TChave> Conjunto(const TChaves& chaves)
{
    return {chaves.begin(), chaves.end()};
}

bool Entre(const Value& valor, const Value& inicio, const Value& fim)
{
    return !valor.IsNull() && !inicio.IsNull() && !fim.IsNull() && inicio <= valor && valor <= fim;
}

void LeNomes(const TSelecao& selecao, const QString& sql, int colunasDaChave, QHash<TChave, Value>& nomes)
{
    LeTabela(selecao, sql, colunasDaChave, nomes,
             [&](Value& nome, const TRegistro& linha) { nome = linha.NaPosicao(colunasDaChave); });
}

const Value* TCadastrosDasNotas::Usuario(const TChaveNota& nota, const TVendedorNota& vendedor) const
{
    const Value* usuario = Busca(usuariosDosVendedores, {nota.empresa, nota.revenda, vendedor.vendedor});
    return usuario && Busca(nomesUsuarios, {*usuario}) ? usuario : nullptr;
}

bool TCadastrosDasNotas::EmFerias(const Value& usuario, const Value& data) const
{
    if (usuario.IsNull())
        return false;
    const auto periodos = ferias.constFind(usuario.AsInteger());
    return periodos != ferias.cend() && std::ranges::any_of(*periodos, [&](const auto& periodo) {
               return Entre(data, periodo.first, periodo.second);
           });
}

QString TCadastrosDasNotas::NomeCliente(std::optional<int> cliente) const
{
    return cliente ? nomesClientes.value(*cliente) : QString();
}

bool TCadastrosDasNotas::Creditavel(const Value& usuario, const std::optional<QSet<int>>& vendedores) const
{
    return Busca(nomesUsuarios, {usuario}) && (!vendedores || vendedores->contains(usuario.AsInteger()));
}

const TCadastrosDasNotas& CadastrosDasNotas(const TSelecao& selecao)
{
    return selecao.leituras.Le<TCadastrosDasNotas>("cadastros das notas", [&] {
        TCadastrosDasNotas lidos;
        LeNomes(selecao, "select VEN.EMPRESA, VEN.REVENDA, VEN.VENDEDOR, VEN.USUARIO from FAT_VENDEDOR VEN", 3,
                lidos.usuariosDosVendedores);
        LeNomes(selecao, "select USU.USUARIO, USU.NOME from GER_USUARIO USU", 1, lidos.nomesUsuarios);
        const QString sqlFerias = "select FER.USUARIO, FER.DTA_FERIAS_INI, FER.DTA_FERIAS_FIM from MCC_FERIAS FER";
        for (TRegistro linha = selecao.Abre(sqlFerias); linha.Proximo();)
            lidos.ferias[linha.NaPosicao(0).AsInteger()].emplace_back(linha.NaPosicao(1), linha.NaPosicao(2));
        LeNomes(selecao, "select DEP.EMPRESA, DEP.REVENDA, DEP.DEPARTAMENTO, DEP.NOME from GER_DEPARTAMENTO DEP", 3,
                lidos.nomesDepartamentos);
        for (TRegistro linha = selecao.Abre("select CLI.CLIENTE, CLI.NOME from FAT_CLIENTE CLI"); linha.Proximo();)
            lidos.nomesClientes.insert(linha.NaPosicao(0).AsInteger(), linha.NaPosicao(1).AsString());
        return lidos;
    });
}
