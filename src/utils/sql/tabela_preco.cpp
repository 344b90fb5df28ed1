#include "utils/sql/tabela_preco.h"

#include "platform/sql/sql_text.h"
#include "utils/sql/texto_sql.h"

using namespace TextoSql;

namespace {

constexpr QStringView TabelaDeItens = u" PEC_ITEM_ESTOQUE";

struct ColunaDePreco
{
    QString nome;
    /// What must follow a qualified mention, in exact case, for the column to be rewritten at all.
    QString gatilho;
    /// The pattern of what may follow each qualified mention that is rewritten.
    QString seguinte = R"(\b)";
};

const std::array<ColunaDePreco, 4>& ColunasDePreco()
{
    static const std::array<ColunaDePreco, 4> colunas{{
        {.nome = "PRECO_PUBLICO_ATUAL"},
        {.nome = "PRECO_GARANTIA", .gatilho = ",", .seguinte = "(?=[ ,])"},
        {.nome = "PRECO_ALTERNATIVO"},
        {.nome = "PRECO_A_VISTA"},
    }};
    return colunas;
}

/// Where a price column is named.
struct Mencao
{
    qsizetype inicio;
    qsizetype fim;
    QString alias;
};

/// The keyword, in upper case, of the clause that `posicao` lies in; empty inside a call or a bare group.
QString ClausulaEm(const QString& sql, qsizetype posicao)
{
    static const QRegularExpression palavraChave = Padrao(R"(\b(SELECT|FROM|WHERE|SET|BY|HAVING|VALUES|RETURNING)\b)");
    QString clausula;
    QRegularExpressionMatch achado = BuscaNoNivel(sql, palavraChave, InicioDoNivel(sql, posicao) + 1);
    for (; achado.hasMatch() && achado.capturedStart() < posicao;
         achado = BuscaNoNivel(sql, palavraChave, achado.capturedEnd()))
        clausula = achado.captured().toUpper();
    return clausula;
}

bool EhDestinoDeGravacao(const QString& sql, qsizetype posicao)
{
    static const QRegularExpression fimDeInsert = Padrao(R"(\b(INTO\s+[\w.]+|INSERT|MATCHING)\s*\($)");
    if (sql.first(InicioDoNivel(sql, posicao) + 1).contains(fimDeInsert))
        return true;
    const QStringView antes = QStringView(sql).first(Recua(sql, posicao));
    const bool abreItem = antes.endsWith(u',') || antes.endsWith(u"SET", Qt::CaseInsensitive);
    return abreItem && ClausulaEm(sql, posicao) == "SET";
}

/// Whether the word at `posicao` names the value before it.
bool EhApelido(const QString& sql, qsizetype posicao)
{
    static const QRegularExpression limiteDeLinhas = Padrao(R"(\b(FIRST|SKIP|TOP)\s+\d+$)");
    const QString antes = sql.first(Recua(sql, posicao));
    const QStringView palavra = PalavraAte(antes, antes.size());
    if (palavra.isEmpty())
        return antes.endsWith(u')') || antes.endsWith(u'\'');
    return !PrecedeValor(palavra) && !antes.contains(limiteDeLinhas);
}

bool EncerraItemDoSelect(const QString& sql, const Mencao& mencao)
{
    const QStringView depois = QStringView(sql).sliced(Avanca(sql, mencao.fim));
    return (depois.startsWith(u',') || StartsWithKeyword(depois, u"FROM"))
           && ClausulaEm(sql, mencao.inicio) == "SELECT";
}

/// The item's alias is the one of the column's first qualified mention.
QList<Mencao> MencoesQualificadas(const QString& sql, const ColunaDePreco& coluna)
{
    const qsizetype ponto = sql.indexOf(QRegularExpression(R"(\.)" + coluna.nome + R"(\b)"));
    if (ponto < 0 || !sql.contains('.' + coluna.nome + coluna.gatilho))
        return {};
    const QString alias = PalavraAte(sql, ponto).toString();
    if (alias.isEmpty())
        return {};

    QList<Mencao> mencoes;
    const QString padrao = R"(\b)" + QRegularExpression::escape(alias + '.' + coluna.nome) + coluna.seguinte;
    for (const QRegularExpressionMatch& achado : Padrao(padrao).globalMatch(sql))
        mencoes << Mencao{achado.capturedStart(), achado.capturedEnd(), alias};
    return mencoes;
}

/// Each includes the blank before it, which the price expression supplies again.
QList<Mencao> MencoesSimples(const QString& sql, const QString& nome)
{
    if (!sql.contains(' ' + nome + ' ') && !sql.contains(' ' + nome + ','))
        return {};
    QList<Mencao> mencoes;
    for (const QRegularExpressionMatch& achado : Padrao(' ' + nome + "(?=[ ,])").globalMatch(sql)) {
        if (!EhApelido(sql, achado.capturedStart()))
            mencoes << Mencao{achado.capturedStart(), achado.capturedEnd()};
    }
    return mencoes;
}

QString TrocaColuna(const QString& sql, const ColunaDePreco& coluna, int revenda)
{
    QList<Mencao> mencoes = MencoesQualificadas(sql, coluna);
    // After "PIE.PRECO_A_VISTA PRECO_A_VISTA" the bare name means that alias.
    const bool nomeViraApelido =
        !mencoes.isEmpty() && QStringView(sql).sliced(Avanca(sql, mencoes.first().fim)).startsWith(coluna.nome);
    if (!nomeViraApelido)
        mencoes += MencoesSimples(sql, coluna.nome);
    std::ranges::sort(mencoes, std::greater(), &Mencao::inicio);

    QString resultado = sql;
    for (const Mencao& mencao : std::as_const(mencoes)) {
        if (EhDestinoDeGravacao(sql, mencao.inicio))
            continue;
        QString expressao = QELUtils::MontaPrecoTabelaSQL(coluna.nome, mencao.alias, revenda);
        if (!EncerraItemDoSelect(sql, mencao))
            expressao.chop(coluna.nome.size());
        resultado.replace(mencao.inicio, mencao.fim - mencao.inicio, expressao);
    }
    return resultado;
}

bool AceitaTroca(const QString& sql, bool comParametros)
{
    return sql.contains(TabelaDeItens) && (comParametros || !sql.contains(u':')) && !IsDefinition(sql)
           && !sql.contains(" PEC_TABELA_PRECO_ITEM PTP ") && !sql.contains(" PEC_TABELA_PRECO_ITEM ZZY ");
}

} // namespace

namespace QELUtils {

QString MontaPrecoTabelaSQL(const QString& coluna, const QString& alias, int revenda)
{
    return QString(" coalesce((select PRECO"
                   "            from PEC_TABELA_PRECO_ITEM ZZY"
                   "                 inner join PEC_PARAMETRO PPZ on"
                   "                           (PPZ.EMPRESA = ZZY.EMPRESA"
                   "                        and PPZ.REVENDA = %1"
                   "                       and PPZ.%2 = ZZY.TABELA)"
                   "           where ZZY.EMPRESA      = %3.EMPRESA"
                   "             and ZZY.ITEM_ESTOQUE = %3.ITEM_ESTOQUE),%3.%2) %2")
        .arg(QString::number(revenda), coluna, alias.isEmpty() ? "PEC_ITEM_ESTOQUE" : alias);
}

QString AjustaPrecoTabelaSQL(const QString& sql, int revenda, bool comParametros)
{
    // Nearly every statement leaves here. One that reads the items has its line breaks made blanks even when it names
    // no price, which the translation's searches for " ON " rely on.
    if (!sql.contains(TabelaDeItens))
        return sql;

    Mascara mascara;
    const QString oculto = mascara.Oculta(sql);
    const qsizetype agrupamento = oculto.lastIndexOf(" GROUP BY", -1, Qt::CaseInsensitive);
    const qsizetype corte = agrupamento < 0 ? oculto.size() : agrupamento + 1;
    QString corpo = oculto.first(corte);
    if (!AceitaTroca(corpo, comParametros))
        return sql;

    corpo.replace("\n\r", " ").replace("\r\n", " ");
    // Most texts that read the items name no price, and the rewrites below would each search them in vain.
    if (corpo.contains(u"PRECO_")) {
        for (const ColunaDePreco& coluna : ColunasDePreco())
            corpo = TrocaColuna(corpo, coluna, revenda);
    }
    return mascara.Revela(corpo + oculto.sliced(corte));
}

} // namespace QELUtils
