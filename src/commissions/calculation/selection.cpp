#include "commissions/calculation/selection.h"

#include "commissions/amounts.h"

namespace {

QString Juncao(const QString& tipo, const QString& tabela, const QString& com, const QString& colunas,
               const QString& condicao)
{
    const QString alias = tabela.section(u' ', -1);
    return QString("\n %1 join %2 on (%3%4)").arg(tipo, tabela, Iguais(alias, com, colunas), condicao);
}

} // namespace

Parameters ParametrosDoPeriodo(const TPeriodo& periodo)
{
    return Parameters::Named({{"INICIO", periodo.inicio},
                              {"FIM", periodo.fim},
                              {"INICIO_HORA", QDateTime(periodo.inicio, QTime(0, 1))},
                              {"FIM_HORA", QDateTime(periodo.fim, QTime(23, 59))}});
}

Value TRegistro::operator[](const char* coluna) const
{
    auto posicao = m_posicoes.constFind(coluna);
    if (posicao == m_posicoes.cend())
        posicao = m_posicoes.insert(coluna, m_cursor.IndexOf(coluna));
    return m_cursor[*posicao];
}

std::optional<int> TRegistro::InteiroOuNulo(const char* coluna) const
{
    const Value valor = (*this)[coluna];
    return valor.IsNull() ? std::nullopt : std::optional(valor.AsInteger());
}

double TRegistro::Valor(const char* coluna) const
{
    return SemRuido((*this)[coluna].AsFloat());
}

TNumeroNaRevenda NumeroNaRevenda(const TRegistro& registro, const char* coluna)
{
    return {registro.Inteiro("EMPRESA"), registro.Inteiro("REVENDA"), registro.Inteiro(coluna)};
}

QString TSelecao::FiltroVendedores(const TRegra& regra, const QString& coluna) const
{
    if (regra.emEquipe)
        return FiltroChaves({coluna}, regra.equipeVendedores);
    TChaves vendedores;
    for (const int vendedor : vendedoresFormula)
        vendedores.append(TChave{vendedor});
    return FiltroChaves({coluna}, vendedores);
}

// Names are looked up last, so that the database does not carry them through the grouping of a document's lines.
QString TSelecao::ComNomes(const QString& documentos)
{
    return "select DOC.*, NUS.NOME NOME_VENDEDOR, NCL.NOME NOME_CLIENTE, NDE.NOME NOME_DEPARTAMENTO from (" + documentos
           + ") DOC left join GER_USUARIO NUS on (NUS.USUARIO = DOC.VENDEDOR)"
           + JuntaSeHouver("FAT_CLIENTE NCL", "DOC", "CLIENTE")
           + JuntaSeHouver("GER_DEPARTAMENTO NDE", "DOC", "EMPRESA, REVENDA, DEPARTAMENTO");
}

void LeAnalitico(const TRegistro& registro, const QString& tipoVenda, const QString& desTipoVenda,
                 TAnalitico& analitico)
{
    analitico.tipoVenda = tipoVenda;
    analitico.desTipoVenda = desTipoVenda;
    analitico.vendedorVenda = registro.Inteiro("VENDEDOR");
    analitico.nomeVendedor = registro.Texto("NOME_VENDEDOR");
    analitico.dtaVenda = registro["DTA_VENDA"].AsDateTime();
    analitico.cliente = registro.Texto("NOME_CLIENTE");
    analitico.nomeDepartamento = registro.Texto("NOME_DEPARTAMENTO");
}

void LeAnaliticoFaturado(const TRegistro& registro, const QString& tipoVenda, const QString& desTipoVenda,
                         TAnaliticoFaturado& analitico)
{
    LeAnalitico(registro, tipoVenda, desTipoVenda, analitico);
    analitico.departamento = registro.Inteiro("DEPARTAMENTO");
    analitico.empresaFatoperacao = registro.Inteiro("EMPRESA");
    analitico.revendaFatoperacao = registro.Inteiro("REVENDA");
    analitico.fatoperacao = registro.Inteiro("FATOPERACAO");
    analitico.tipoTransacao = registro.Texto("TIPO_TRANSACAO");
    analitico.nota = registro.Texto("NUMERO_NOTA_FISCAL") + u'-' + registro.Texto("SERIE_NOTA_FISCAL");
}

QString Junta(const QString& tabela, const QString& com, const QString& colunas, const QString& condicao)
{
    return Juncao("inner", tabela, com, colunas, condicao);
}

QString JuntaSeHouver(const QString& tabela, const QString& com, const QString& colunas, const QString& condicao)
{
    return Juncao("left", tabela, com, colunas, condicao);
}

QString Iguais(const QString& a, const QString& b, const QString& colunas)
{
    QStringList igualdades;
    for (const QString& coluna : colunas.split(u','))
        igualdades.append(QString("%1.%3 = %2.%3").arg(a, b, coluna.trimmed()));
    return igualdades.join(" and ");
}

QString JuntaVendedoresDaNota(const QString& nota)
{
    return Junta("FAT_NOTAS_VENDEDOR FNV", nota, chaveNota)
           + Junta("FAT_VENDEDOR VEN", "FNV", "EMPRESA, REVENDA, VENDEDOR")
           + Junta("GER_USUARIO USU", "VEN", "USUARIO");
}

QString FiltroRevendas(const TRegra& regra, const QString& alias)
{
    return FiltroChaves({alias + ".EMPRESA", alias + ".REVENDA"}, regra.revendas);
}

QString FiltroDepartamentos(const TRegra& regra, const QString& alias)
{
    return FiltroChaves({alias + ".EMPRESA", alias + ".REVENDA", alias + ".DEPARTAMENTO"}, regra.departamentos);
}

QString FiltroPeriodo(const QString& coluna)
{
    return " and " + coluna + " between :INICIO and :FIM";
}

QString FiltroPeriodoComHora(const QString& coluna)
{
    return " and " + coluna + " between :INICIO_HORA and :FIM_HORA";
}

QString FiltroTransacaoVenda(const TChaves& transacoes, bool comInternas)
{
    if (!transacoes.isEmpty())
        return FiltroChaves({"TT.TIPO_TRANSACAO"}, transacoes);
    return QString(" and TT.TIPO = 'S' and TT.SUBTIPO_TRANSACAO in (%1)").arg(comInternas ? "'N', 'I'" : "'N'");
}

QString FiltroTransacaoDevolucao(const TChaves& transacoes)
{
    if (!transacoes.isEmpty())
        return FiltroChaves({"TT.TIPO_TRANSACAO"}, transacoes);
    return " and TT.TIPO = 'E' and TT.SUBTIPO_TRANSACAO = 'D'";
}

QString FiltroFerias()
{
    return R"(
        and not exists (select 1 from MCC_FERIAS FER
                         where FER.USUARIO = USU.USUARIO
                           and FMC.DTA_ENTRADA_SAIDA between FER.DTA_FERIAS_INI and FER.DTA_FERIAS_FIM))";
}
