#include "services/functions/fiscal/nome_de_arquivo.h"

#include <QDir>

QString CaminhoNaPasta(const QString& pasta, const QString& nome)
{
    if (nome.isEmpty() || nome == u"." || nome == u".." || nome.contains(u'/') || nome.contains(u'\\')
        || nome.contains(u':') || nome.contains(QChar(0)))
        return {};
    return QDir(pasta).filePath(nome);
}
