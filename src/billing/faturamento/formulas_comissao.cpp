#include "billing/faturamento/formulas_comissao.h"

#include "billing/faturamento/consultas_faturamento2.h"
#include "billing/faturamento/faturamento2_server.h"
#include "billing/faturamento/formula_comissao.h"
#include "core/aplicacao.h"
#include "core/conexao.h"

#include <QHash>

#include <optional>

namespace {

/// The column of the values row that a field code reads, for notes' items and for work orders; none gives 0.
struct TCodigoCampo
{
    const char* codigo;
    const char* nota;
    const char* ordemServico;
};

constexpr TCodigoCampo CodigosCampo[] = {
    {"CMT", "VAL_CUSTO", nullptr},
    {"CTR", "VAL_CUSTO_REPOSICAO", nullptr},
    {"VLB", "VAL_TOTAL", "VAL_TOTAL"},
    {"VLD", "VAL_DEVERIA", "VAL_TOTAL"},
    {"VLC", "VAL_COMPRA", "VAL_TOTAL"},
    {"PRP", "VAL_DEVERIA", "VAL_TOTAL"},
    {"FRT", "VAL_FRETE", nullptr},
    {"SEG", "VAL_SEGURO", nullptr},
    {"DSC", "VAL_DESCONTO", "VAL_DESCONTO"},
    {"ICM", "VAL_ICMS", nullptr},
    {"PIS", "VAL_PIS", nullptr},
    {"COF", "VAL_COFINS", nullptr},
    {"ENC", "VAL_ENCARGOS_FINANCEIROS", nullptr},
    {"COM", "COMISSAO", "COMISSAO"},
    {"FRA", "VAL_DESCONTO_FRANQUIA", "VAL_DESCONTO_FRANQUIA"},
};

bool EhConstante(const QString& campo)
{
    return campo == u"PRC" || campo == u"VLR";
}

using TValores = QHash<QString, double>;

/// The first row of a values query; none when the document has no such row. A null amount reads as 0. The designed
/// text runs as it stands, without the module's rewriting.
std::optional<TValores> LeValores(const TdmFaturamento2Server& modulo, const char* consulta,
                                  const Parameters& parametros)
{
    Cursor linha =
        modulo.Banco().Query(QString::fromUtf8(ConsultaFaturamento2(QString::fromLatin1(consulta))->sql), parametros);
    if (!linha.Next())
        return std::nullopt;
    TValores valores;
    for (int coluna = 0; coluna < linha.Columns().size(); ++coluna)
        valores.insert(linha.Columns()[coluna].name.toUpper(), linha[coluna].AsFloat());
    return valores;
}

TFonteOperandos OperandosDosValores(const TValores& valores, bool ordemServico)
{
    return [valores, ordemServico](const QString& campo, double valorPercentual) {
        if (EhConstante(campo))
            return valorPercentual;
        for (const TCodigoCampo& codigo : CodigosCampo) {
            if (campo == QLatin1String(codigo.codigo)) {
                const char* coluna = ordemServico ? codigo.ordemServico : codigo.nota;
                return coluna ? valores.value(QLatin1String(coluna)) : 0.0;
            }
        }
        return 0.0;
    };
}

/// The lines of the formulas of one company and dealership, through the module's rewriting as every dataset of it.
TFonteLinhas LinhasDe(const TdmFaturamento2Server& modulo, int empresa, int revenda)
{
    return [&modulo, empresa, revenda](int formula) {
        Provider consulta = modulo.Consulta("sdsCalcComisVendasLoc");
        consulta.parameters = Parameters::Named({{"Empresa", empresa}, {"Revenda", revenda}, {"Formula", formula}});
        Cursor linha = consulta.Query();
        std::vector<TLinhaFormula> linhas;
        while (linha.Next()) {
            const Value outra = linha["OUTRA_FORMULA"];
            linhas.push_back({.sequencia = linha["SEQUENCIA"].AsInteger(),
                              .operador = linha["OPERADOR"].AsString(),
                              .referencia = linha["REFERENCIA"].AsString(),
                              .campo = linha["CAMPO"].AsString(),
                              .valorPercentual = linha["VALOR_PERCENTUAL"].AsFloat(),
                              .outraFormula = outra.IsNull() ? std::nullopt : std::optional(outra.AsInteger())});
        }
        return linhas;
    };
}

int OuDaSessao(int valor, int daSessao)
{
    return valor != 0 ? valor : daSessao;
}

} // namespace

double TFormulasComissao::CalculoDaComissao(int formula, const TItemNotaComissao& item) const
{
    const TAplicacao& contexto = m_modulo.Conexao().Contexto();
    const int empresa = OuDaSessao(item.empresa, contexto.Empresa);
    const int revenda = OuDaSessao(item.revenda, contexto.Revenda);
    static const QHash<QChar, const char*> consultas{
        {'V', "sdsBuscaValoresV"}, {'P', "sdsBuscaValoresP"}, {'L', "sdsBuscaValoresL"}, {'M', "sdsBuscaValoresM"}};
    const char* consulta = item.tipoItem.isEmpty() ? nullptr : consultas.value(item.tipoItem.front());
    if (!consulta)
        throw Error(QString("Tipo de item \"%1\" desconhecido no cálculo da comissão.").arg(item.tipoItem));

    const std::optional<TValores> valores = LeValores(
        m_modulo, consulta,
        Parameters::Named(
            {{"EMPRESA", empresa}, {"REVENDA", revenda}, {"OPERACAO", item.operacao}, {"ORDEM", item.ordem}}));
    if (!valores)
        return 0.0;
    return AvaliaFormula(formula, LinhasDe(m_modulo, empresa, revenda), OperandosDosValores(*valores, false));
}

double TFormulasComissao::CalculoDaComissaoMec(int formula, const TServicoMecanicoComissao& servico) const
{
    const TAplicacao& contexto = m_modulo.Conexao().Contexto();
    const double horas = servico.formaComissao == u"T"   ? servico.horaTrabalhada
                         : servico.formaComissao == u"F" ? servico.horaFaturada
                                                         : 0;
    const auto operandos = [&servico, horas](const QString& campo, double valorPercentual) {
        if (EhConstante(campo))
            return valorPercentual;
        if (campo == u"VLB" || campo == u"VLD" || campo == u"VLC" || campo == u"PRP")
            return servico.valServico * horas;
        if (campo == u"DSC")
            return servico.valDesconto;
        if (campo == u"FRA")
            return servico.valorFranquia;
        return 0.0;
    };
    return AvaliaFormula(formula, LinhasDe(m_modulo, contexto.Empresa, contexto.Revenda), operandos);
}

double TFormulasComissao::CalculoDaComissaoHonda(int formula, int nroOS, int empresa, int revenda) const
{
    const TAplicacao& contexto = m_modulo.Conexao().Contexto();
    empresa = OuDaSessao(empresa, contexto.Empresa);
    revenda = OuDaSessao(revenda, contexto.Revenda);
    const std::optional<TValores> valores =
        LeValores(m_modulo, "sdsBuscaValoresHonda",
                  Parameters::Named({{"EMPRESA", empresa}, {"REVENDA", revenda}, {"NROOS", nroOS}}));
    if (!valores)
        return 0.0;
    return AvaliaFormula(formula, LinhasDe(m_modulo, empresa, revenda), OperandosDosValores(*valores, true));
}

double TFormulasComissao::CalculoDaComissaoBoqueta(int formula, const TPecaOSComissao& peca) const
{
    const TAplicacao& contexto = m_modulo.Conexao().Contexto();
    const int empresa = OuDaSessao(peca.empresa, contexto.Empresa);
    const int revenda = OuDaSessao(peca.revenda, contexto.Revenda);
    const std::optional<TValores> valores = LeValores(m_modulo, "sdsBuscaValoresBoqueta",
                                                      Parameters::Named({{"EMPRESA", empresa},
                                                                         {"REVENDA", revenda},
                                                                         {"NROOS", peca.nroOS},
                                                                         {"VENDEDOR", peca.vendedor},
                                                                         {"NROLANCAMENTO", peca.ordem},
                                                                         {"NROSOLICITACAO", peca.nroSolicitacao}}));
    if (!valores)
        return 0.0;
    return AvaliaFormula(formula, LinhasDe(m_modulo, empresa, revenda), OperandosDosValores(*valores, true));
}
