#include "services/general/notas/notas_fiscais.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/data/provider.h"
#include "platform/decimal.h"
#include "platform/error.h"
#include "utils/rounding.h"

#include <QRegularExpression>

#include <array>

namespace {

const QString CondicaoNota = " where EMPRESA = :Empresa and REVENDA = :Revenda and NUMERO_NOTA_FISCAL = :NumeroNota"
                             " and SERIE_NOTA_FISCAL = :SerieNota and TIPO_TRANSACAO = :TipoTransacao"
                             " and CONTADOR = :Contador";
const QStringList ChaveNota = {"EMPRESA",           "REVENDA",        "NUMERO_NOTA_FISCAL",
                               "SERIE_NOTA_FISCAL", "TIPO_TRANSACAO", "CONTADOR"};

std::unique_ptr<Dataset> Editavel(Database& banco, const QString& tabela, const QString& condicao,
                                  const QStringList& chave)
{
    auto dataset = std::make_unique<Dataset>(
        Provider{.database = banco, .sql = "select * from " + tabela + condicao, .table = tabela, .keys = chave});
    dataset->SetWriteThrough(true);
    return dataset;
}

double MeioParaPar(double valor)
{
    return RoundDecimal(valor, 2, Rounding::HalfEven);
}

enum class Numero {
    /// An amount: digits with "." for decimals, "NULL" or nothing for null.
    Valor,
    /// A key: whole digits, never null, since a null key would match no note and change nothing unseen.
    Chave,
};

/// A number as the caller spells it for SQL; anything else is refused.
Value NumeroSql(const QString& texto, const char* argumento, Numero tipo)
{
    static const QRegularExpression decimal(R"(^[-+]?(\d+(\.\d*)?|\.\d+)$)");
    static const QRegularExpression digitos(R"(^[-+]?\d+$)");
    const QString limpo = texto.trimmed();
    const bool nulo = limpo.isEmpty() || limpo.compare(u"null", Qt::CaseInsensitive) == 0;
    if (nulo && tipo == Numero::Valor)
        return {};
    if (nulo || !(tipo == Numero::Chave ? digitos : decimal).match(limpo).hasMatch())
        throw Error(QString("O valor [%1] de %2 não é um número.").arg(texto, argumento));
    if (tipo == Numero::Chave)
        return limpo.toLongLong();
    return limpo.toDouble();
}

} // namespace

namespace Rateios {

double Cota(double parte, double todo, double total)
{
    if (todo == 0)
        return 0;
    return MeioParaPar(parte / todo * total);
}

double CotaPercentual(double valorItem, double total, double valorNota)
{
    return total == 0 ? 0 : MeioParaPar(valorItem * 100 / total / 100 * valorNota);
}

double Rebate(double pctRebate, double valorItem)
{
    const float produto = float(pctRebate) * float(valorItem);
    return double(produto / 100.0f);
}

} // namespace Rateios

struct TNotasFiscais::Datasets
{
    std::unique_ptr<Dataset> nota;
    std::unique_ptr<Dataset> itens;
    std::unique_ptr<Dataset> impostos;
};

TNotasFiscais::TNotasFiscais(TdmConexao& conexao) : m_conexao(conexao) {}

TNotasFiscais::Datasets& TNotasFiscais::Abertos()
{
    if (!m_datasets) {
        // Created on first use: the connection need not be open when the owner is built.
        Database& banco = m_conexao.Banco();
        m_datasets = std::make_unique<Datasets>();
        m_datasets->nota = Editavel(banco, "FAT_MOVIMENTO_CAPA", CondicaoNota, ChaveNota);
        // The stages walk the items in their order; storage order is no order in SQL.
        m_datasets->itens =
            Editavel(banco, "FAT_MOVIMENTO_ITEM", CondicaoNota + " order by ORDEM", ChaveNota + QStringList{"ORDEM"});
        m_datasets->impostos = Editavel(banco, "FAT_MOVIMENTO_IMPOSTOS", CondicaoNota + " and ORDEM_ITEM = :OrdemItem",
                                        ChaveNota + QStringList{"ORDEM", "ORDEM_ITEM"});
    }
    return *m_datasets;
}

TNotasFiscais::~TNotasFiscais() = default;

Dataset& TNotasFiscais::cdsNota()
{
    return *Abertos().nota;
}

Dataset& TNotasFiscais::cdsItens()
{
    return *Abertos().itens;
}

Dataset& TNotasFiscais::cdsMovtoImpostos()
{
    return *Abertos().impostos;
}

namespace {

Parameters ParametrosNota(const Value& empresa, const Value& revenda, const Value& numero, const Value& serie,
                          const Value& tipo, const Value& contador)
{
    Parameters parametros;
    parametros.Set("Empresa", empresa)
        .Set("Revenda", revenda)
        .Set("NumeroNota", numero)
        .Set("SerieNota", serie)
        .Set("TipoTransacao", tipo)
        .Set("Contador", contador);
    return parametros;
}

/// The note that `nota` holds, in the current company and dealership.
/// The key of the note that `nota` holds, its company and dealership included.
Parameters ParametrosDaNota(const Dataset& nota)
{
    return ParametrosNota(nota["EMPRESA"].Get(), nota["REVENDA"].Get(), nota["NUMERO_NOTA_FISCAL"].Get(),
                          nota["SERIE_NOTA_FISCAL"].Get(), nota["TIPO_TRANSACAO"].Get(), nota["CONTADOR"].Get());
}

void Reabre(Dataset& dataset, Parameters parametros)
{
    dataset.Close();
    dataset.Source().parameters = std::move(parametros);
    dataset.Open();
    dataset.First();
}

} // namespace

void TNotasFiscais::AbreNota(double numeroNota, const QString& serie, const QString& tipoTransacao, int contador)
{
    const TAplicacao& contexto = m_conexao.Contexto();
    AbreNota(contexto.Empresa, contexto.Revenda, numeroNota, serie, tipoTransacao, contador);
}

void TNotasFiscais::AbreNota(int empresa, int revenda, double numeroNota, const QString& serie,
                             const QString& tipoTransacao, int contador)
{
    Reabre(cdsNota(), ParametrosNota(empresa, revenda, numeroNota, serie, tipoTransacao, contador));
}

void TNotasFiscais::AbreItens()
{
    Reabre(cdsItens(), ParametrosDaNota(cdsNota()));
}

void TNotasFiscais::AbreMovtoImpostos(int ordemItem)
{
    Reabre(cdsMovtoImpostos(), ParametrosDaNota(cdsNota()).Set("OrdemItem", ordemItem));
}

void TNotasFiscais::RateioPisCofinsST(double, const QString&, const QString&, int, double PTotalMercadoria,
                                      double PBasePisST, double PValorPisST, double PBaseCofinsST,
                                      double PValorCofinsST)
{
    struct Total
    {
        const char* coluna;
        double total;
        double soma = 0;
        double residuo = 0;
    };
    // Base and value of PIS, then of COFINS; each pair goes to items with that base.
    std::array<Total, 4> totais{{{"VAL_BASE_PIS_ST", PBasePisST},
                                 {"VAL_PIS_SUBTRIBUTARIA", PValorPisST},
                                 {"VAL_BASE_COFINS_ST", PBaseCofinsST},
                                 {"VAL_COFINS_SUBST_TRIBUTARIA", PValorCofinsST}}};
    const auto temBase = [](const Dataset& item, int par) {
        return item[par == 0 ? "BASE_PIS" : "BASE_COFINS"].AsFloat() > 0;
    };

    AbreItens();
    Dataset& itens = cdsItens();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        itens.Edit();
        for (int par = 0; par < 2; ++par) {
            if (!temBase(itens, par))
                continue;
            for (Total* t : {&totais[2 * par], &totais[2 * par + 1]}) {
                const double cota =
                    t->total > 0 ? Rateios::Cota(itens["VAL_TOTAL_NOTA_ITEM"].AsFloat(), PTotalMercadoria, t->total)
                                 : 0;
                itens[t->coluna].Set(cota);
                t->soma += cota;
            }
        }
        itens.Post();
    }

    bool haResiduo = false;
    for (Total& t : totais) {
        t.residuo = t.soma > 0 ? QELUtils::ArredondaDecimais(t.total - t.soma, -2) : 0;
        haResiduo = haResiduo || t.residuo != 0;
    }
    if (!haResiduo)
        return;

    for (itens.First(); !itens.Eof(); itens.Next()) {
        for (int par = 0; par < 2; ++par) {
            Total& base = totais[2 * par];
            Total& valor = totais[2 * par + 1];
            if ((base.residuo == 0 && valor.residuo == 0) || itens[base.coluna].AsFloat() <= 0)
                continue;
            itens.Edit();
            for (Total* t : {&base, &valor}) {
                itens[t->coluna].Set(itens[t->coluna].AsFloat() + t->residuo);
                t->residuo = 0;
            }
            itens.Post();
        }
        if (std::all_of(totais.begin(), totais.end(), [](const Total& t) { return t.residuo == 0; }))
            break;
    }
}

void TNotasFiscais::RateioICMSRetidoPF(Dataset& nota, Dataset& itens, double totalMercadoria)
{
    const double baseNota = nota["BASE_ICMS_RETIDO_PF"].AsFloat();
    const double valorNota = nota["VAL_ICMS_RETIDO_PF"].AsFloat();
    const auto parametros = ParametrosDaNota(nota);
    Reabre(itens, parametros);
    double somaBase = 0;
    double somaValor = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const double valorItem = itens["VAL_TOTAL_NOTA_ITEM"].AsFloat();
        const double base = Rateios::CotaPercentual(valorItem, totalMercadoria, baseNota);
        const double valor = Rateios::CotaPercentual(valorItem, totalMercadoria, valorNota);
        itens.Edit();
        itens["BASE_ICMS_RETIDO_PF"].Set(base);
        itens["VAL_ICMS_RETIDO_PF"].Set(valor);
        itens["VAL_CUSTO_MEDIO"].Set(itens["VAL_CUSTO_MEDIO"].AsFloat() + valor);
        itens.Post();
        somaBase += base;
        somaValor += valor;
    }

    const double residuoBase = somaBase > 0 ? QELUtils::ArredondaDecimais(baseNota - somaBase, -2) : 0;
    const double residuoValor = somaValor > 0 ? QELUtils::ArredondaDecimais(valorNota - somaValor, -2) : 0;
    if (residuoBase == 0 && residuoValor == 0)
        return;
    // Whatever its values, the first item of the note takes both residues.
    Reabre(itens, parametros);
    if (itens.Eof())
        return;
    if (residuoBase != 0) {
        itens.Edit();
        itens["BASE_ICMS_RETIDO_PF"].Set(itens["BASE_ICMS_RETIDO_PF"].AsFloat() + residuoBase);
        itens.Post();
    }
    if (residuoValor != 0) {
        itens.Edit();
        itens["VAL_ICMS_RETIDO_PF"].Set(itens["VAL_ICMS_RETIDO_PF"].AsFloat() + residuoValor);
        itens["VAL_CUSTO_MEDIO"].Set(itens["VAL_CUSTO_MEDIO"].AsFloat() + residuoValor);
        itens.Post();
    }
}

void TNotasFiscais::CalculaRebateItem()
{
    Dataset& itens = cdsItens();
    Cursor grupo = m_conexao.Banco().Query(
        "select PG.PER_REBATE from PEC_ITEM_ESTOQUE PIE"
        " inner join PEC_GRUPO PG on (PIE.EMPRESA = PG.EMPRESA and PIE.GRUPO = PG.GRUPO and PIE.MARCA = PG.MARCA)"
        " where PIE.EMPRESA = ? and PIE.ITEM_ESTOQUE = ?",
        {m_conexao.Contexto().Empresa, itens["ITEM_ESTOQUE"].Get()});
    if (!grupo.Next())
        return;
    const double pct = grupo["PER_REBATE"].AsFloat();
    const double valorItem = itens["VAL_TOTAL_NOTA_ITEM"].AsFloat();
    const bool editando = itens.IsEditing();
    if (!editando)
        itens.Edit();
    itens["VAL_REBATE"].Set(Rateios::Rebate(pct, valorItem));
    itens["VAL_BASE_REBATE"].Set(valorItem);
    itens["VAL_PER_REBATE"].Set(pct);
    if (!editando)
        itens.Post();
}

void TNotasFiscais::AtualizaTotalOutros(const QString& PNrContato, const QString& PNrNota, const QString& PTransacao,
                                        const QString& PSerie, const QString& PBaseICMS, const QString& PValorICMS,
                                        const QString& PIsento, const QString& POutros, const QString& PBaseICMSRet,
                                        const QString& PValorICMSRet, const QString& PBaseICMS_Outros,
                                        const QString& PValorICMS_Outros, const QString& PBasePis,
                                        const QString& PValorPis, const QString& PBaseCofins,
                                        const QString& PValorCofins, const QString& PCustoComICMSRet,
                                        const QString& PCustoSemICMSRet, const QString& PBaseICMSRetARecol,
                                        const QString& PValorICMSRetARecol)
{
    const std::pair<const char*, const QString*> colunas[] = {{"VAL_BASE_ICMS", &PBaseICMS},
                                                              {"VAL_ICMS", &PValorICMS},
                                                              {"VAL_ISENTO", &PIsento},
                                                              {"VAL_OUTROS_ICMS", &POutros},
                                                              {"TOT_CUSTO_MEDIO", &PCustoComICMSRet},
                                                              {"TOT_CUSTO_MEDIO_SEM_ICMSRET", &PCustoSemICMSRet},
                                                              {"VAL_BASE_ICM_RETIDO", &PBaseICMSRet},
                                                              {"VAL_ICMS_RETIDO", &PValorICMSRet},
                                                              {"BASE_ICMS_AUX_OUTROS", &PBaseICMS_Outros},
                                                              {"VALOR_ICMS_AUX_OUTROS", &PValorICMS_Outros},
                                                              {"VAL_BASE_PIS", &PBasePis},
                                                              {"VAL_PIS", &PValorPis},
                                                              {"VAL_BASE_COFINS", &PBaseCofins},
                                                              {"VAL_COFINS", &PValorCofins},
                                                              {"BASE_ICMSRET_ARECOLHER", &PBaseICMSRetARecol},
                                                              {"VALOR_ICMSRET_ARECOLHER", &PValorICMSRetARecol}};
    QStringList atribuicoes;
    Parameters parametros;
    for (const auto& [coluna, texto] : colunas) {
        atribuicoes << QString(coluna) + " = ?";
        parametros.Add(NumeroSql(*texto, coluna, Numero::Valor));
    }
    const TAplicacao& contexto = m_conexao.Contexto();
    parametros.Add(contexto.Empresa)
        .Add(contexto.Revenda)
        .Add(NumeroSql(PNrContato, "CONTATO", Numero::Chave))
        .Add(NumeroSql(PNrNota, "NUMERO_NOTA_FISCAL", Numero::Chave))
        .Add(PSerie)
        .Add(PTransacao);
    m_conexao.Banco().Execute("update FAT_MOVIMENTO_CAPA set " + atribuicoes.join(", ")
                                  + " where EMPRESA = ? and REVENDA = ? and CONTATO = ? and NUMERO_NOTA_FISCAL = ?"
                                    " and SERIE_NOTA_FISCAL = ? and TIPO_TRANSACAO = ?",
                              parametros);
}
