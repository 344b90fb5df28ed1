#include "utils/sql/agregados.h"

#include "utils/sql/texto_sql.h"

namespace TextoSql {
namespace {

const QRegularExpression& ChamadaDeAgregado()
{
    static const QRegularExpression chamada = Padrao(R"(\b(MAX|MIN|SUM|AVG|COUNT)\s*\()");
    return chamada;
}

struct SubSelect
{
    bool distinto = false;
    QString expressao;
    /// From the blanks before FROM up to WHERE.
    QString origem;
    QStringList condicoes;
    /// Empty, or what follows GROUP BY.
    QString agrupamento;
};

/// An equality between a column of the sub-select and something of the outer table.
struct Correlacao
{
    QString colunaInterna;
    /// The equality, reading that column from the derived table.
    QString condicao;
};

struct Juncao
{
    QString aliasExterno;
    QString texto;
};

QStringList SeparaCondicoes(const QString& clausula)
{
    static const QRegularExpression conjuncao = Padrao(R"(\bAND\b)");
    QStringList condicoes;
    for (qsizetype inicio = 0;;) {
        const QRegularExpressionMatch achado = BuscaNoNivel(clausula, conjuncao, inicio);
        if (!achado.hasMatch())
            return condicoes << clausula.sliced(inicio).trimmed();
        condicoes << clausula.sliced(inicio, achado.capturedStart() - inicio).trimmed();
        inicio = achado.capturedEnd();
    }
}

std::optional<SubSelect> LeSubSelect(const QString& texto)
{
    static const QRegularExpression select = Padrao(R"(^SELECT(\s+DISTINCT\b)?)");
    static const QRegularExpression from = Padrao(R"(\s+FROM\b)");
    static const QRegularExpression where = Padrao(R"(\bWHERE\b)");
    static const QRegularExpression groupBy = Padrao(R"(\bGROUP\s+BY\b(.*)|\z)");
    static const QRegularExpression impedimento = Padrao(R"(\b(OR|UNION|TOP|HAVING|ORDER)\b)");

    const QRegularExpressionMatch cabeca = select.match(texto);
    const QRegularExpressionMatch origem = BuscaNoNivel(texto, from, cabeca.capturedEnd());
    if (!origem.hasMatch() || texto.contains(u'?') || BuscaNoNivel(texto, impedimento).hasMatch())
        return std::nullopt;
    const QRegularExpressionMatch filtro = BuscaNoNivel(texto, where, origem.capturedEnd());
    if (!filtro.hasMatch())
        return std::nullopt;
    const QRegularExpressionMatch cauda = BuscaNoNivel(texto, groupBy, filtro.capturedEnd());

    const auto trecho = [&](qsizetype inicio, qsizetype fim) { return texto.mid(inicio, fim - inicio); };
    return SubSelect{.distinto = cabeca.hasCaptured(1),
                     .expressao = trecho(cabeca.capturedEnd(), origem.capturedStart()).trimmed(),
                     .origem = trecho(origem.capturedStart(), filtro.capturedStart()),
                     .condicoes = SeparaCondicoes(trecho(filtro.capturedEnd(), cauda.capturedStart())),
                     .agrupamento = cauda.captured(1).trimmed()};
}

/// The first qualifier of the conditions that the sub-select's own FROM does not declare.
QString AliasExterno(const SubSelect& sub)
{
    static const QRegularExpression qualificador = Padrao(R"(\b([A-Z_]\w*)\.)");
    static const QRegularExpression select = Padrao(R"(\bSELECT\b)");
    for (const QString& condicao : sub.condicoes) {
        if (condicao.contains(select))
            continue;
        for (const QRegularExpressionMatch& achado : qualificador.globalMatch(condicao)) {
            if (!sub.origem.contains(Padrao(R"([\s,)])" + achado.captured(1) + R"(\b(?!\.))")))
                return achado.captured(1);
        }
    }
    return {};
}

std::optional<Correlacao> LeCorrelacao(QString condicao, const QString& aliasExterno, const QString& tabela)
{
    static const QRegularExpression igualdade = Padrao(R"(^([^=<>!]+?)\s*=\s*([^=<>!]+)$)");
    static const QRegularExpression coluna = Padrao(R"(^(?:\w+\.)?([A-Z_]\w*)$)");
    const QRegularExpression externo = Padrao(R"(\b)" + aliasExterno + R"(\.)");

    const QRegularExpressionMatch lados = igualdade.match(condicao);
    const bool externoAEsquerda = lados.captured(1).contains(externo);
    if (externoAEsquerda == lados.captured(2).contains(externo))
        return std::nullopt;
    const int interno = externoAEsquerda ? 2 : 1;
    const QRegularExpressionMatch nome = coluna.match(lados.captured(interno));
    if (!nome.hasMatch())
        return std::nullopt;
    condicao.replace(lados.capturedStart(interno), lados.capturedLength(interno), tabela + '.' + nome.captured(1));
    return Correlacao{nome.captured(), condicao};
}

/// A call already dealt with has the first letter of its name moved out of the alphabet, so that the next call of that
/// name comes first and the text keeps its positions.
constexpr char16_t Oculto = 0xE000;

void OcultaNome(QString& sql, qsizetype inicio)
{
    sql[inicio] = QChar(Oculto + sql[inicio].unicode());
}

QString Revelado(QString sql)
{
    for (QChar& letra : sql) {
        if (letra.unicode() >= Oculto && letra.unicode() < Oculto + 128)
            letra = QChar(letra.unicode() - Oculto);
    }
    return sql;
}

/// The sub-select with its correlation's columns in front and, when it aggregates, grouped by them.
QString TabelaDerivada(const SubSelect& sub, const QStringList& colunas, const QStringList& condicoes)
{
    QString lista = ' ' + sub.expressao + " VALOR ";
    for (const QString& coluna : colunas)
        lista.prepend(coluna + ',').prepend(coluna == colunas.last() ? "" : "  ");

    QString texto = (sub.distinto ? "select distinct " : "select ") + lista + sub.origem;
    if (!condicoes.isEmpty())
        texto += "WHERE " + condicoes.join(" AND ");

    QStringList grupos;
    if (!sub.agrupamento.isEmpty())
        grupos << sub.agrupamento;
    if (!grupos.isEmpty() || Revelado(sub.expressao).contains(ChamadaDeAgregado()))
        texto += " Group by " + (grupos + colunas).join(", ");
    return texto.trimmed();
}

std::optional<Juncao> MontaJuncao(const QString& subSelect, const QString& tabela)
{
    const std::optional<SubSelect> sub = LeSubSelect(subSelect);
    const QString aliasExterno = sub ? AliasExterno(*sub) : QString();
    if (aliasExterno.isEmpty())
        return std::nullopt;

    QStringList colunas;
    QStringList ligacoes;
    QStringList restantes;
    for (const QString& condicao : sub->condicoes) {
        if (const std::optional<Correlacao> correlacao = LeCorrelacao(condicao, aliasExterno, tabela)) {
            colunas << correlacao->colunaInterna;
            ligacoes << correlacao->condicao;
        } else {
            restantes << condicao;
        }
    }
    if (ligacoes.isEmpty())
        return std::nullopt;
    colunas.removeDuplicates();
    return Juncao{aliasExterno, QString(" left outer join (%1) %2 on ( %3)")
                                    .arg(TabelaDerivada(*sub, colunas, restantes), tabela, ligacoes.join("  and  "))};
}

/// After the outer table's alias in the FROM that follows `inicio`, or after that table's own join condition.
std::optional<qsizetype> LugarDaJuncao(const QString& sql, qsizetype inicio, const QString& alias)
{
    static const QRegularExpression from = Padrao(R"(\bFROM\b)");
    const QRegularExpressionMatch origem = BuscaNoNivel(sql, from, inicio);
    if (!origem.hasMatch())
        return std::nullopt;
    const QRegularExpressionMatch tabela =
        BuscaNoNivel(sql, Padrao(R"((?<=[\s)]))" + alias + R"(\b(?!\.)(?:(\s+ON\b)| )?)"), origem.capturedEnd());
    if (!tabela.hasMatch())
        return std::nullopt;
    return tabela.hasCaptured(1) ? FimDaCondicaoDeJuncao(sql, tabela.capturedEnd()) : tabela.capturedEnd();
}

/// Where the first sub-select of the argument that starts at `argumento` begins; -1 when it holds none.
qsizetype SubSelectDoArgumento(const QString& sql, qsizetype argumento)
{
    static const QRegularExpression select = Padrao(R"((?<=\()\s*\KSELECT\b)");
    const qsizetype inicio = sql.indexOf(select, argumento);
    return inicio < FimDoNivel(sql, argumento) ? inicio : -1;
}

/// Moves the first sub-select of the aggregate whose argument starts at `argumento`.
bool MoveSubSelect(QString& sql, qsizetype argumento, const QString& tabela)
{
    const qsizetype fimDoArgumento = FimDoNivel(sql, argumento);
    const qsizetype inicio = SubSelectDoArgumento(sql, argumento);
    if (inicio < 0)
        return false;

    const qsizetype tamanho = FimDoNivel(sql, inicio) - inicio;
    const std::optional<Juncao> juncao = MontaJuncao(sql.sliced(inicio, tamanho), tabela);
    const std::optional<qsizetype> lugar =
        juncao ? LugarDaJuncao(sql, fimDoArgumento, juncao->aliasExterno) : std::nullopt;
    if (!lugar)
        return false;
    sql.insert(*lugar, juncao->texto).replace(inicio, tamanho, tabela + ".VALOR");
    return true;
}

/// The first name from T`numero` on that the query does not use already, for a table, an alias or a column.
QString NomeLivre(const QString& sql, int& numero)
{
    while (sql.contains(Padrao(QString(R"(\bT%1\b)").arg(numero))))
        ++numero;
    return QString("T%1").arg(numero);
}

} // namespace

/// Pass by pass, and in a pass turn by turn, each name's first call is looked at in the order MAX, SUM, AVG, MIN,
/// COUNT. A turn moves one sub-select, the first, of the last of them over a sub-select, and then sets that call
/// aside for the rest of the pass; the others over a sub-select wait for a later turn, and the call's further
/// sub-selects for a later pass. So the derived tables are numbered in the order in which the turns move them.
QString TrocaSubSelectsPorJuncoes(QString sql)
{
    static const QRegularExpression chamadas[] = {Padrao(R"(\bMAX\s*\()"), Padrao(R"(\bSUM\s*\()"),
                                                  Padrao(R"(\bAVG\s*\()"), Padrao(R"(\bMIN\s*\()"),
                                                  Padrao(R"(\bCOUNT\s*\()")};
    int numero = 1;
    for (bool produtiva = true; produtiva; sql = Revelado(sql)) {
        produtiva = false;
        for (bool restam = true; restam;) {
            restam = false;
            QRegularExpressionMatch escolhida;
            for (const QRegularExpression& chamada : chamadas) {
                const QRegularExpressionMatch achado = chamada.match(sql);
                if (!achado.hasMatch())
                    continue;
                restam = true;
                if (SubSelectDoArgumento(sql, achado.capturedEnd()) >= 0)
                    escolhida = achado;
                else
                    OcultaNome(sql, achado.capturedStart());
            }
            if (!escolhida.hasMatch())
                continue;
            if (MoveSubSelect(sql, escolhida.capturedEnd(), NomeLivre(sql, numero))) {
                ++numero;
                produtiva = true;
            }
            OcultaNome(sql, escolhida.capturedStart());
        }
    }
    return sql;
}

} // namespace TextoSql
