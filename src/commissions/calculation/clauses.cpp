#include "commissions/calculation/clauses.h"

#include <QStringList>

namespace {

QString Condicao(const QString& filtros)
{
    return filtros.trimmed().mid(QLatin1String("and ").size());
}

} // namespace

TClausulas& TClausulas::operator+=(const TClausulas& outras)
{
    juncoes += outras.juncoes;
    filtros += outras.filtros;
    return *this;
}

TClausulas operator+(TClausulas primeiras, const TClausulas& outras)
{
    return primeiras += outras;
}

QString Alias(const QString& tabela)
{
    return tabela.section(u' ', -1);
}

TClausulas Junta(const QString& tabela, const QString& com, const QString& colunas, const QString& condicao)
{
    return JuntaSeHouver(tabela, com, colunas, condicao) + Iguais(Alias(tabela), com, colunas.section(u',', -1));
}

TClausulas JuntaSeHouver(const QString& tabela, const QString& com, const QString& colunas, const QString& condicao)
{
    TClausulas clausulas;
    clausulas.juncoes =
        QString("\n left join %1 on (%2)").arg(tabela, Condicao(Iguais(Alias(tabela), com, colunas) + condicao));
    return clausulas;
}

QString De(const QString& tabela, const TClausulas& clausulas)
{
    return "\n from " + tabela + clausulas.juncoes
           + (clausulas.filtros.isEmpty() ? QString() : "\n where " + Condicao(clausulas.filtros));
}

QString Iguais(const QString& a, const QString& b, const QString& colunas)
{
    QString filtro;
    for (const QString& coluna : colunas.split(u',')) {
        const QStringList lados = coluna.split(u'=');
        filtro += QString(" and %1.%2 = %3.%4").arg(a, lados.first().trimmed(), b, lados.last().trimmed());
    }
    return filtro;
}

QString Existe(const QString& tabela, const TClausulas& clausulas)
{
    return " and exists (select 1" + De(tabela, clausulas) + ")";
}

QString NaoExiste(const QString& tabela, const TClausulas& clausulas)
{
    return " and not exists (select 1" + De(tabela, clausulas) + ")";
}
