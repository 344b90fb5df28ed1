#include "nfe/serializer.h"

#include "nfe/reader/leitor.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/windows1252.h"

#include <QDir>

#include <ranges>

TNFeSerializer::TNFeSerializer(const QString& pasta)
{
    const QString tabela = QDir(pasta).filePath("NT2016-001.csv");
    if (QFileInfo(tabela).isReadable())
        CarregaTabelaNT2016(tabela);
}

void TNFeSerializer::CarregaTabelaNT2016(const QString& arquivo)
{
    const QStringList linhas = FromUtf8OrWindows1252(ReadFile(arquivo)).remove(u'\r').split(u'\n');
    for (const QString& linha : linhas | std::views::drop(1)) {
        if (const QStringList campos = linha.split(u';'); campos.size() == 2)
            m_nt2016001.insert(campos[0], campos[1]);
    }
}

bool TNFeSerializer::XMLToNota(const QString& xml, TNotaFiscalEletronica& nota, QString& erro)
{
    erro.clear();
    try {
        LeNota(xml, nota);
    } catch (const Error&) {
        erro = "Erro ao montar Nota";
    }
    nota.GeraChave();
    return !erro.isEmpty();
}

bool XMLToNotaFiscal(const QString& xml, TNotaFiscalEletronica& nota, QString& erro)
{
    return TNFeSerializer::XMLToNota(xml, nota, erro);
}
