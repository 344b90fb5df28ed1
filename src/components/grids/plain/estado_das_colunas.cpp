#include "components/grids/plain/estado_das_colunas.h"

#include "components/grids/view_definition.h"

namespace {

const QString DaGrade = " from GER_USUARIO_GRID where USUARIO = ? and NOME_UNIT = ? and NOME_GRID = ?";

ColunaGravada Lida(Cursor& linha, const QString& grade)
{
    return {.grade = grade,
            .campo = linha["NOME_CAMPO"].AsString(),
            .titulo = linha["TITULO_CAMPO"].AsString(),
            .largura = linha["LARGURA"].AsInteger(),
            .fixo = linha["FIXO"].AsBoolean(),
            .posicao = linha["POSICAO"].AsInteger()};
}

} // namespace

int ColunasDaGrade::IndexOf(const QString& campo) const
{
    for (int posicao = 0; posicao < colunas.size(); ++posicao)
        if (SameField(colunas[posicao].campo, campo))
            return posicao;
    return -1;
}

EstadoDasColunas::EstadoDasColunas(Database& banco, int usuario, const QString& form, const QString& grade)
    : m_banco(banco), m_grade(grade.toUpper()), m_chave{usuario, form.toUpper(), m_grade}
{}

QList<ColunaGravada> EstadoDasColunas::LeForm(Database& banco, int usuario, const QString& form)
{
    QList<ColunaGravada> linhas;
    const QString sql = "select NOME_GRID, NOME_CAMPO, TITULO_CAMPO, LARGURA, FIXO, POSICAO from GER_USUARIO_GRID"
                        " where USUARIO = ? and NOME_UNIT = ? order by NOME_GRID, POSICAO";
    for (Cursor linha = banco.Query(sql, {usuario, form.toUpper()}); linha.Next();)
        linhas.append(Lida(linha, linha["NOME_GRID"].AsString().trimmed()));
    return linhas;
}

bool EstadoDasColunas::TituloVale(const QString& grade, const ColunaGravada& linha)
{
    // The titles of the demand grid's months move on with the calendar.
    return !linha.titulo.trimmed().isEmpty() && !(grade == u"GRIDDEMANDA" && linha.campo.contains(u"DEMANDA_"));
}

void EstadoDasColunas::Aplica(const QList<ColunaGravada>& linhas, const QString& grade, ColunasDaGrade& estado)
{
    const QString nome = grade.toUpper();
    int posicao = 0;
    int congeladas = 0;
    for (const ColunaGravada& linha : linhas) {
        if (linha.grade != nome)
            continue;
        const int atual = estado.IndexOf(linha.campo);
        if (atual < posicao)
            continue;
        ColunaDaGrade& coluna = estado.colunas[atual];
        if (TituloVale(nome, linha))
            coluna.titulo = linha.titulo;
        coluna.largura = linha.largura;
        congeladas += linha.fixo;
        estado.colunas.move(atual, posicao++);
    }
    if (congeladas > 0)
        estado.congeladas = congeladas;
}

void EstadoDasColunas::Le(ColunasDaGrade& estado) const
{
    QList<ColunaGravada> linhas;
    const QString sql = "select NOME_CAMPO, TITULO_CAMPO, LARGURA, FIXO, POSICAO" + DaGrade + " order by POSICAO";
    for (Cursor linha = m_banco.Query(sql, m_chave); linha.Next();)
        linhas.append(Lida(linha, m_grade));
    Aplica(linhas, m_grade, estado);
}

void EstadoDasColunas::Grava(const ColunasDaGrade& estado) const
{
    Transaction transacao(m_banco);
    Apaga();
    Inclui(estado);
    transacao.Commit();
}

void EstadoDasColunas::Inclui(const ColunasDaGrade& estado) const
{
    Statement inclusao = m_banco.Prepare(TextoInclui());
    for (int posicao = 0; posicao < estado.colunas.size(); ++posicao) {
        const auto& [campo, titulo, largura] = estado.colunas[posicao];
        const char* fixo = posicao < estado.congeladas ? "S" : "N";
        inclusao.Execute(Parameters(m_chave).Add(campo.toUpper()).Add(posicao).Add(largura).Add(fixo).Add(titulo));
    }
}

QString EstadoDasColunas::TextoInclui()
{
    return "insert into GER_USUARIO_GRID (USUARIO, NOME_UNIT, NOME_GRID, NOME_CAMPO, POSICAO, LARGURA, FIXO,"
           " TITULO_CAMPO) values (?, ?, ?, ?, ?, ?, ?, ?)";
}

void EstadoDasColunas::Apaga() const
{
    m_banco.Execute("delete" + DaGrade, m_chave);
}

QString EstadoDasColunas::TextoApaga() const
{
    QString texto = "delete" + DaGrade;
    const auto& chave = m_chave.Positional();
    for (const QString& valor : {chave[0].AsString(), "'" + chave[1].AsString() + "'", "'" + m_grade + "'"})
        texto.replace(texto.indexOf('?'), 1, valor);
    return texto;
}
