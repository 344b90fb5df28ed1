#include "components/grids/plain/estado_das_colunas.h"

#include "components/grids/view_definition.h"

namespace {

const QString DaGrade = " from GER_USUARIO_GRID where USUARIO = ? and NOME_UNIT = ? and NOME_GRID = ?";

/// The titles of the demand grid's months move on with the calendar.
bool TituloEDoPrograma(const QString& grade, const QString& campo)
{
    return grade == "GRIDDEMANDA" && campo.contains("DEMANDA_");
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

void EstadoDasColunas::Le(ColunasDaGrade& estado) const
{
    int posicao = 0;
    int congeladas = 0;
    for (Cursor linha = m_banco.Query("select *" + DaGrade + " order by POSICAO", m_chave); linha.Next();) {
        const QString campo = linha["NOME_CAMPO"].AsString();
        const int atual = estado.IndexOf(campo);
        if (atual < posicao)
            continue;
        ColunaDaGrade& coluna = estado.colunas[atual];
        const QString titulo = linha["TITULO_CAMPO"].AsString();
        if (!titulo.trimmed().isEmpty() && !TituloEDoPrograma(m_grade, campo))
            coluna.titulo = titulo;
        coluna.largura = linha["LARGURA"].AsInteger();
        congeladas += linha["FIXO"].AsBoolean();
        estado.colunas.move(atual, posicao++);
    }
    if (congeladas > 0)
        estado.congeladas = congeladas;
}

void EstadoDasColunas::Grava(const ColunasDaGrade& estado) const
{
    Transaction transacao(m_banco);
    Apaga();
    Statement inclusao = m_banco.Prepare(
        "insert into GER_USUARIO_GRID (USUARIO, NOME_UNIT, NOME_GRID, NOME_CAMPO, POSICAO, LARGURA, FIXO, TITULO_CAMPO)"
        " values (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int posicao = 0; posicao < estado.colunas.size(); ++posicao) {
        const auto& [campo, titulo, largura] = estado.colunas[posicao];
        const char* fixo = posicao < estado.congeladas ? "S" : "N";
        inclusao.Execute(Parameters(m_chave).Add(campo.toUpper()).Add(posicao).Add(largura).Add(fixo).Add(titulo));
    }
    transacao.Commit();
}

void EstadoDasColunas::Apaga() const
{
    m_banco.Execute("delete" + DaGrade, m_chave);
}
