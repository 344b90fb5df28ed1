#include "commissions/periods/paid_period.h"

#include "commissions/calculation/columns.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

namespace {

struct TTabelaPeriodo
{
    const char* nome;
    /// Separated by blanks; empty for all columns of its level.
    const char* colunas;
    bool emCentavos;
    /// What a failure to write it is reported as, after "Erro na atualização ".
    const char* conteudo;
};

constexpr TTabelaPeriodo resumos{
    "MCC_RESUMO_PERIODO",
    "COD_PERIODO EMPRESA REVENDA COD_COMISSAO DES_COMISSAO VENDEDOR EMPRESA_USUARIO REVENDA_USUARIO CPF COD_FUNCIONAL "
    "NOME TOTAL_PECAS TOTAL_COMISSAO TOTAL_SALARIO",
    true, nullptr};
constexpr TTabelaPeriodo regras{
    "MCC_REGRA_COMISSAO_PERIODO",
    "COD_PERIODO EMPRESA REVENDA COD_COMISSAO VENDEDOR COD_REGRA TIPO_REGRA DES_REGRA DES_TIPO_REGRA VERBA "
    "TOTAL_VENDAS "
    "TOTAL_LUCRO TOTAL_DESCONTOS PER_LUCRO TOTAL_QTDE PER_COMISSAO TOTAL_COMISSAO TOTAL_SALARIO",
    true, "das regras de comissão do período"};
constexpr TTabelaPeriodo veiculos{"MCC_VEICULOS_PERIODO", "", true, "da comissão analítica de veículos"};
constexpr TTabelaPeriodo pecas{
    "MCC_PECAS_PERIODO",
    "COD_PERIODO EMPRESA REVENDA COD_COMISSAO VENDEDOR COD_REGRA ORDEM PROPOSTA TIPO_VENDA DES_TIPO_VENDA VAL_VENDA "
    "VAL_COMISSAO NOTA DTA_VENDA CLIENTE EMPRESA_FATOPERACAO REVENDA_FATOPERACAO NOME_DEPARTAMENTO NOME_VENDEDOR "
    "CONTATO VAL_LUCRO VAL_IMPOSTOS VAL_DESCONTOS DES_GRUPO DES_CATEGORIA ITEM_ESTOQUE TIPO_TRANSACAO PER_COMISSAO",
    true, "da comissão analítica de peças"};
constexpr TTabelaPeriodo oficina{"MCC_OFICINA_PERIODO", "", false, "da comissão analítica de oficina"};
constexpr TTabelaPeriodo boqueta{"MCC_BOQUETA_PERIODO", "", false, "da comissão analítica de boqueta"};

template <typename Linha>
std::vector<TColuna<Linha>> ColunasGravadas(const TTabelaPeriodo& tabela)
{
    const QStringList nomes = QString(tabela.colunas).split(u' ', Qt::SkipEmptyParts);
    std::vector<TColuna<Linha>> colunas = Colunas<Linha>();
    if (!nomes.isEmpty())
        std::erase_if(colunas, [&](const TColuna<Linha>& coluna) { return !nomes.contains(coluna.nome); });
    return colunas;
}

template <typename Linha>
QString ComandoInsert(const TTabelaPeriodo& tabela, const std::vector<TColuna<Linha>>& colunas)
{
    QStringList nomes;
    for (const TColuna<Linha>& coluna : colunas)
        nomes.append(coluna.nome);
    return QString("insert into %1 (%2) values (%3)")
        .arg(tabela.nome, nomes.join(", "), QStringList(nomes.size(), "?").join(", "));
}

/// A stored amount is the one that was on screen, so a half cent goes away from zero as it does when formatted.
Value EmCentavos(const Value& valor)
{
    return valor.Type() == ValueType::Float ? RoundDecimal(valor.AsFloat(), 2, Rounding::HalfAwayFromZero) : valor;
}

template <typename Linha>
std::vector<Value> Valores(const Linha& linha, const std::vector<TColuna<Linha>>& colunas, bool emCentavos)
{
    std::vector<Value> valores;
    valores.reserve(colunas.size());
    for (const TColuna<Linha>& coluna : colunas)
        valores.push_back(emCentavos ? EmCentavos(coluna.Le(linha)) : coluna.Le(linha));
    return valores;
}

/// Inserts the rows of several lists with one prepared statement.
template <typename Linha>
void Grava(Database& banco, const TTabelaPeriodo& tabela, const std::vector<std::span<const Linha>>& listas)
{
    if (listas.empty())
        return;
    const std::vector<TColuna<Linha>> colunas = ColunasGravadas<Linha>(tabela);
    try {
        Statement insert = banco.Prepare(ComandoInsert(tabela, colunas));
        for (const Linha& linha : std::views::join(listas))
            insert.Execute(Valores(linha, colunas, tabela.emCentavos));
    } catch (const DatabaseError& erro) {
        if (!tabela.conteudo)
            throw;
        throw Error(QString("Erro na atualização %1.\r\nErro: %2").arg(tabela.conteudo, erro.Message()));
    }
}

template <typename Analitico>
void GravaAnaliticos(Database& banco, const TTabelaPeriodo& tabela, const TResultadoFormula& resultado)
{
    std::vector<std::span<const Analitico>> listas;
    for (const TRegraComissao& regra : resultado.regras) {
        if (const auto* analiticos = std::get_if<std::vector<Analitico>>(&regra.analiticos))
            listas.emplace_back(*analiticos);
    }
    Grava(banco, tabela, listas);
}

const QString daFormula = " where COD_PERIODO = ? and EMPRESA = ? and REVENDA = ? and COD_COMISSAO = ?";

Parameters Chave(int codPeriodo, const TChaveFormula& formula)
{
    return {codPeriodo, formula.empresa, formula.revenda, formula.codComissao};
}

void Exclui(Database& banco, const QString& tabela, int codPeriodo, const TChaveFormula& formula)
{
    banco.Execute("delete from " + tabela + daFormula, Chave(codPeriodo, formula));
}

void ExcluiResultados(Database& banco, int codPeriodo, const TChaveFormula& formula)
{
    for (const TTabelaPeriodo& tabela : {veiculos, oficina, pecas, boqueta, regras, resumos})
        Exclui(banco, tabela.nome, codPeriodo, formula);
}

Error JaPaga(const TResultadoFormula& resultado)
{
    const TChaveFormula& chave = resultado.formula.chave;
    return Error(QString("A fórmula %1 da revenda %2.%3 já foi paga, ou está sendo paga, no período %4.")
                     .arg(chave.codComissao)
                     .arg(chave.empresa)
                     .arg(chave.revenda)
                     .arg(resultado.periodo.codigo));
}

void MarcaComoPaga(Database& banco, const TResultadoFormula& resultado, QDate dataPagamento)
{
    const TChaveFormula& chave = resultado.formula.chave;
    try {
        banco.Execute("insert into MCC_COMISSAO_PERIODO values (?, ?, ?, ?, ?, ?)",
                      {resultado.periodo.codigo, chave.empresa, chave.revenda, chave.codComissao,
                       resultado.formula.descricao, dataPagamento});
    } catch (const DatabaseError& erro) {
        if (erro.Why() == DatabaseError::Cause::Other)
            throw;
        throw JaPaga(resultado);
    }
}

/// Copies each column that the level knows by name.
template <typename Linha>
std::vector<Linha> Le(Cursor cursor)
{
    std::vector<std::pair<int, const TColuna<Linha>*>> colunas;
    for (int indice = 0; indice < cursor.Columns().size(); ++indice) {
        if (const auto* coluna = BuscaColuna<Linha>(cursor.Columns()[indice].name))
            colunas.emplace_back(indice, coluna);
    }
    std::vector<Linha> linhas;
    while (cursor.Next()) {
        Linha& linha = linhas.emplace_back();
        for (const auto& [indice, coluna] : colunas)
            coluna->Escreve(linha, cursor[indice]);
    }
    return linhas;
}

template <typename Linha>
std::vector<Linha> LeTabela(Database& banco, const TTabelaPeriodo& tabela, const Parameters& chave)
{
    return Le<Linha>(banco.Query(QString("select * from ") + tabela.nome + daFormula, chave));
}

template <typename Analitico>
void CarregaAnaliticos(Database& banco, const TTabelaPeriodo& tabela, const Parameters& chave, TTipoRegra tipo,
                       std::vector<TRegraComissao>& linhas)
{
    std::map<std::pair<int, int>, std::vector<Analitico>> porRegra;
    for (Analitico& analitico : LeTabela<Analitico>(banco, tabela, chave))
        porRegra[{analitico.vendedor, analitico.codRegra}].push_back(std::move(analitico));
    for (TRegraComissao& linha : linhas) {
        if (linha.tipoRegra == Letra(tipo))
            linha.analiticos = std::move(porRegra[{linha.vendedor, linha.codRegra}]);
    }
}

/// Payroll needs to know who the seller is, which a stored rule row does not say.
std::vector<TRegraComissao> CarregaRegraComissaoPaga(Database& banco, const Parameters& chave)
{
    const QString sql = QString("select MRC.*, USU.NOME, USU.CPF, USU.CODIGO_FUNCIONAL COD_FUNCIONAL from %1 MRC"
                                " left join GER_USUARIO USU on (USU.USUARIO = MRC.VENDEDOR)"
                                " where MRC.COD_PERIODO = ? and MRC.EMPRESA = ? and MRC.REVENDA = ?"
                                " and MRC.COD_COMISSAO = ?");
    std::vector<TRegraComissao> linhas = Le<TRegraComissao>(banco.Query(sql.arg(regras.nome), chave));
    CarregaAnaliticos<TAnaliticoVeiculo>(banco, veiculos, chave, TTipoRegra::Veiculos, linhas);
    CarregaAnaliticos<TAnaliticoPecas>(banco, pecas, chave, TTipoRegra::Pecas, linhas);
    CarregaAnaliticos<TAnaliticoOficina>(banco, oficina, chave, TTipoRegra::Oficina, linhas);
    CarregaAnaliticos<TAnaliticoBoqueta>(banco, boqueta, chave, TTipoRegra::Boqueta, linhas);
    for (TRegraComissao& linha : linhas) {
        if (linha.tipoRegra == Letra(TTipoRegra::Agendamento))
            linha.analiticos.emplace<std::vector<TAnaliticoAgendamento>>();
    }
    return linhas;
}

} // namespace

void ArredondaComoPaga(TRegraComissao& linha)
{
    static const std::vector<TColuna<TRegraComissao>> gravadas = ColunasGravadas<TRegraComissao>(regras);
    for (const TColuna<TRegraComissao>& coluna : gravadas)
        coluna.Escreve(linha, EmCentavos(coluna.Le(linha)));
}

void TPeriodoPago::Paga(const TResultadoFormula& resultado, QDate dataPagamento)
{
    if (resultado.formula.paga)
        throw JaPaga(resultado);

    // The mark goes in first, so that a second workstation paying the same formula stops at its key.
    Transaction transacao(m_banco);
    MarcaComoPaga(m_banco, resultado, dataPagamento);
    ExcluiResultados(m_banco, resultado.periodo.codigo, resultado.formula.chave);
    Grava<TResumo>(m_banco, resumos, {resultado.resumos});
    Grava<TRegraComissao>(m_banco, regras, {resultado.regras});
    GravaAnaliticos<TAnaliticoVeiculo>(m_banco, veiculos, resultado);
    GravaAnaliticos<TAnaliticoPecas>(m_banco, pecas, resultado);
    GravaAnaliticos<TAnaliticoOficina>(m_banco, oficina, resultado);
    GravaAnaliticos<TAnaliticoBoqueta>(m_banco, boqueta, resultado);
    transacao.Commit();
}

TResultadoFormula TPeriodoPago::Recarrega(const TPeriodo& periodo, const TFormula& formula) const
{
    const Parameters chave = Chave(periodo.codigo, formula.chave);
    TResultadoFormula resultado{periodo, formula, LeTabela<TResumo>(m_banco, resumos, chave),
                                CarregaRegraComissaoPaga(m_banco, chave)};
    // Asked last, so that a reopening in mid-read cannot pass for a formula with fewer rows.
    if (m_banco.Scalar("select count(*) from MCC_COMISSAO_PERIODO" + daFormula, chave).AsInteger() == 0) {
        throw Error(QString("A fórmula %1 foi reaberta no período %2. Selecione o período novamente.")
                        .arg(formula.chave.codComissao)
                        .arg(periodo.codigo));
    }
    resultado.formula.paga = true;
    Ordena(resultado);
    return resultado;
}

void TPeriodoPago::ReabreComissaoPaga(int codPeriodo, const TChaveFormula& formula)
{
    Transaction transacao(m_banco);
    ExcluiResultados(m_banco, codPeriodo, formula);
    Exclui(m_banco, "MCC_COMISSAO_PERIODO", codPeriodo, formula);
    transacao.Commit();
}
