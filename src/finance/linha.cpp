#include "finance/linha.h"

#include "platform/error.h"
#include "platform/sql/database.h"

Value TLinha::operator[](const QString& coluna) const
{
    const auto achada = m_valores.constFind(coluna.toUpper());
    if (achada == m_valores.cend())
        throw Error(QString("A coluna %1 não foi lida.").arg(coluna));
    return *achada;
}

QChar TLinha::Letra(const QString& coluna) const
{
    const QString texto = Texto(coluna);
    return texto.isEmpty() ? QChar(' ') : texto.front();
}

std::vector<TLinha> CarregaLinhas(Cursor& cursor)
{
    std::vector<TLinha> linhas;
    const QList<Column>& colunas = cursor.Columns();
    while (cursor.Next()) {
        TLinha& linha = linhas.emplace_back();
        // The first of two columns of one name is the one read, as `Cursor` does.
        for (int i = int(colunas.size()) - 1; i >= 0; --i)
            linha.Define(colunas[i].name, cursor[i]);
    }
    return linhas;
}
