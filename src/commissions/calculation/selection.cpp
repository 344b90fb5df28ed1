#include "commissions/calculation/selection.h"

#include "commissions/amounts.h"
#include "utils/sql_filters.h"

Parameters ParametrosDoPeriodo(const TPeriodo& periodo)
{
    return Parameters::Named({{"INICIO", periodo.inicio},
                              {"FIM", periodo.fim},
                              {"INICIO_HORA", QDateTime(periodo.inicio, QTime(0, 1))},
                              {"FIM_HORA", QDateTime(periodo.fim, QTime(23, 59))}});
}

QDateTime TMomentos::operator()(const Value& dia) const
{
    if (dia.Type() != ValueType::Date)
        return dia.AsDateTime();
    const qint64 juliano = dia.AsDate().toJulianDay();
    auto momento = m_dias.constFind(juliano);
    if (momento == m_dias.cend())
        momento = m_dias.insert(juliano, dia.AsDateTime());
    return *momento;
}

Value TRegistro::operator[](const char* coluna) const
{
    auto posicao = m_posicoes.constFind(coluna);
    if (posicao == m_posicoes.cend())
        posicao = m_posicoes.insert(coluna, m_cursor.IndexOf(coluna));
    return m_cursor[*posicao];
}

std::optional<int> InteiroOuNulo(const Value& valor)
{
    return valor.IsNull() ? std::nullopt : std::optional(valor.AsInteger());
}

std::optional<QString> TextoOuNulo(const Value& valor)
{
    return valor.IsNull() ? std::nullopt : std::optional(valor.AsString());
}

std::optional<int> TRegistro::InteiroOuNulo(const char* coluna) const
{
    return ::InteiroOuNulo((*this)[coluna]);
}

double TRegistro::Valor(const char* coluna) const
{
    return SemRuido((*this)[coluna].AsFloat());
}

TNumeroNaRevenda NumeroNaRevenda(const TRegistro& registro, const char* coluna)
{
    return {registro.Inteiro("EMPRESA"), registro.Inteiro("REVENDA"), registro.Inteiro(coluna)};
}

QString TSelecao::FiltroVendedores(const TRegra& regra) const
{
    if (regra.emEquipe)
        return FiltroChaves({"USU.USUARIO"}, regra.equipeVendedores);
    TChaves vendedores;
    for (const int vendedor : vendedoresFormula)
        vendedores.append(TChave{vendedor});
    return FiltroChaves({"USU.USUARIO"}, vendedores);
}

std::optional<QSet<int>> TSelecao::VendedoresDaRegra(const TRegra& regra) const
{
    QSet<int> vendedores = Vendedores(regra);
    return vendedores.isEmpty() ? std::nullopt : std::optional(std::move(vendedores));
}

QSet<int> TSelecao::Vendedores(const TRegra& regra) const
{
    if (!regra.emEquipe)
        return {vendedoresFormula.begin(), vendedoresFormula.end()};
    QSet<int> vendedores;
    for (const TChave& vendedor : regra.equipeVendedores)
        vendedores.insert(vendedor.first().AsInteger());
    return vendedores;
}

// Names are looked up last, so that the database does not carry them through the grouping of a document's lines.
QString TSelecao::ComNomes(const QString& documentos)
{
    return "select DOC.*, NUS.NOME NOME_VENDEDOR, NCL.NOME NOME_CLIENTE, NDE.NOME NOME_DEPARTAMENTO"
           + De("(" + documentos + ") DOC",
                JuntaSeHouver("GER_USUARIO NUS", "DOC", "USUARIO = VENDEDOR")
                    + JuntaSeHouver("FAT_CLIENTE NCL", "DOC", "CLIENTE")
                    + JuntaSeHouver("GER_DEPARTAMENTO NDE", "DOC", "EMPRESA, REVENDA, DEPARTAMENTO"));
}

void LeAnalitico(const TRegistro& registro, const QString& tipoVenda, const QString& desTipoVenda,
                 TAnalitico& analitico)
{
    analitico.tipoVenda = tipoVenda;
    analitico.desTipoVenda = desTipoVenda;
    analitico.vendedorVenda = registro.Inteiro("VENDEDOR");
    analitico.nomeVendedor = registro.TextoRepetido("NOME_VENDEDOR");
    analitico.dtaVenda = registro.Momento("DTA_VENDA");
    analitico.cliente = registro.TextoRepetido("NOME_CLIENTE");
    analitico.nomeDepartamento = registro.TextoRepetido("NOME_DEPARTAMENTO");
}

void LeAnaliticoFaturado(const TRegistro& registro, const QString& tipoVenda, const QString& desTipoVenda,
                         TAnaliticoFaturado& analitico)
{
    LeAnalitico(registro, tipoVenda, desTipoVenda, analitico);
    analitico.departamento = registro.Inteiro("DEPARTAMENTO");
    analitico.empresaFatoperacao = registro.Inteiro("EMPRESA");
    analitico.revendaFatoperacao = registro.Inteiro("REVENDA");
    analitico.fatoperacao = registro.Inteiro("FATOPERACAO");
    analitico.tipoTransacao = registro.TextoRepetido("TIPO_TRANSACAO");
    analitico.nota = registro.Texto("NUMERO_NOTA_FISCAL") + u'-' + registro.Texto("SERIE_NOTA_FISCAL");
}

TClausulas JuntaVendedoresDaNota(const QString& nota)
{
    return Junta("FAT_NOTAS_VENDEDOR FNV", nota, chaveNota)
           + Junta("FAT_VENDEDOR VEN", "FNV", "EMPRESA, REVENDA, VENDEDOR")
           + Junta("GER_USUARIO USU", "VEN", "USUARIO");
}

TClausulas JuntaVendaDevolvida()
{
    return Junta("FAT_MOVIMENTO_CAPA FMC1", "FMC", "EMPRESA, REVENDA, FATOPERACAO = FATOPERACAO_ORIGINAL");
}

// Pair by pair, since with a list of dealerships Firebird passes over the index on dealership and date.
QString FiltroRevendas(const TRegra& regra, const QString& alias, const QString& colunaRevenda)
{
    QStringList pares;
    for (const TChave& revenda : regra.revendas)
        pares.append(revenda.first().AsString() + u'.' + revenda.last().AsString());
    return " and (" + QELUtils::SQLEmpresaRevenda(pares.join(u','), alias + ".EMPRESA", alias + u'.' + colunaRevenda, 0)
           + ")";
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

namespace {

/// The codes come from FAT_TIPO_TRANSACAO, whose key they are, so the note needs no join to it.
TChaves CodigosQue(const TSelecao& selecao, const QString& filtro)
{
    return selecao.chaves("select TT.TIPO_TRANSACAO" + De("FAT_TIPO_TRANSACAO TT", filtro));
}

/// Without a list, any transaction that satisfies `filtro`.
TChaves CodigosOuOsQue(const TSelecao& selecao, const TChaves& transacoes, const QString& filtro)
{
    return CodigosQue(selecao, transacoes.isEmpty() ? filtro : FiltroChaves({"TT.TIPO_TRANSACAO"}, transacoes));
}

QString NotasCom(const TChaves& codigos)
{
    return codigos.isEmpty() ? " and 1 = 0" : FiltroChaves({"FMC.TIPO_TRANSACAO"}, codigos);
}

} // namespace

QString Transacoes(const TSelecao& selecao, const TChaves& transacoes)
{
    return NotasCom(CodigosQue(selecao, FiltroChaves({"TT.TIPO_TRANSACAO"}, transacoes)));
}

TChaves CodigosDeVenda(const TSelecao& selecao, const TChaves& transacoes, bool comInternas)
{
    const QString vendas =
        QString(" and TT.TIPO = 'S' and TT.SUBTIPO_TRANSACAO in (%1)").arg(comInternas ? "'N', 'I'" : "'N'");
    return CodigosOuOsQue(selecao, transacoes, vendas);
}

QString TransacoesDeVenda(const TSelecao& selecao, const TChaves& transacoes, bool comInternas)
{
    return NotasCom(CodigosDeVenda(selecao, transacoes, comInternas));
}

TChaves CodigosDeDevolucao(const TSelecao& selecao, const TChaves& transacoes)
{
    return CodigosOuOsQue(selecao, transacoes, " and TT.TIPO = 'E' and TT.SUBTIPO_TRANSACAO = 'D'");
}

QString TransacoesDeDevolucao(const TSelecao& selecao, const TChaves& transacoes)
{
    return NotasCom(CodigosDeDevolucao(selecao, transacoes));
}

TChaves CodigosComissionados(const TSelecao& selecao)
{
    return selecao.chaves(
        "select FCP.EMPRESA, FCP.CONDICAO from FAT_CONDICAO_PAGAMENTO FCP where FCP.CONSIDERAR_NA_COMISSAO = 'S'");
}

QString CondicoesComissionadas(const TSelecao& selecao, const QString& alias)
{
    const TChaves condicoes = CodigosComissionados(selecao);
    return condicoes.isEmpty() ? " and 1 = 0" : FiltroChaves({alias + ".EMPRESA", alias + ".CONDICAO"}, condicoes);
}

QString ComLinhas(const QString& linhas)
{
    return Existe(linhas, Iguais(Alias(linhas), "FMC", chaveNota));
}

QString FiltroFerias()
{
    return NaoExiste("MCC_FERIAS FER",
                     Iguais("FER", "USU", "USUARIO")
                         + " and FMC.DTA_ENTRADA_SAIDA between FER.DTA_FERIAS_INI and FER.DTA_FERIAS_FIM");
}
