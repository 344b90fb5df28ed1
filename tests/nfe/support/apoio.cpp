#include "nfe/support/apoio.h"

#include "nfe/serializer.h"
#include "platform/files.h"
#include "support/paths.h"
#include "support/programs.h"

#include <QRegularExpression>

#include <zlib.h>

QString NotaDeExemplo(const QString& arquivo)
{
    return QString::fromUtf8(ReadFile(SourcePath("tests/nfe/data/" + arquivo)));
}

QString NotaCom(const QString& conteudo, const QString& versao)
{
    return QString(R"(<NFe><infNFe versao="%1">%2</infNFe></NFe>)").arg(versao, conteudo);
}

TNotaFiscalEletronica Le(const QString& xml)
{
    TNotaFiscalEletronica nota;
    QString erro = "from an earlier reading";
    EXPECT_FALSE(XMLToNotaFiscal(xml, nota, erro));
    EXPECT_EQ(erro, "");
    return nota;
}

QString GZipBase64(const QByteArray& conteudo)
{
    QByteArray entrada = conteudo;
    QByteArray gzip(qsizetype(compressBound(conteudo.size())) + 32, Qt::Uninitialized);
    z_stream fluxo{.next_in = reinterpret_cast<Bytef*>(entrada.data()),
                   .avail_in = uInt(entrada.size()),
                   .next_out = reinterpret_cast<Bytef*>(gzip.data()),
                   .avail_out = uInt(gzip.size())};
    deflateInit2(&fluxo, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY);
    deflate(&fluxo, Z_FINISH);
    gzip.truncate(qsizetype(fluxo.total_out));
    deflateEnd(&fluxo);
    return gzip.toBase64();
}

QString ErrosDeEsquema(const QString& xml, const QString& esquema)
{
    const ProgramResult resultado =
        RunProgram("xmllint", {"--noout", "--schema", SharedPath("nfe-schemas/" + esquema), "-"}, xml.toUtf8());
    return resultado.exitCode == 0 ? QString() : resultado.errors;
}

QString ErrosDoDetalheDoEvento(const QString& lote, const QString& tipo)
{
    QString detalhe = QRegularExpression("<detEvento[ >].*</detEvento>", QRegularExpression::DotMatchesEverythingOption)
                          .match(lote)
                          .captured()
                          .replace("@Versao@", "1.00");
    if (detalhe.isEmpty())
        return "no detEvento";
    detalhe.insert(detalhe.indexOf(' '), QString(" xmlns='%1'").arg(NamespaceNFe));
    return ErrosDeEsquema(detalhe, "eventos/e" + tipo + "_v1.00.xsd");
}

QString Assinado(QString xml, const QString& elemento)
{
    const QString fim = "</" + elemento + ">";
    return xml.replace(fim, ReadFile(SharedPath("nfe-schemas/signature-placeholder.xml")).trimmed() + fim);
}

void ConectorFalso::Responde(const QList<std::pair<QString, QString>>& elementos)
{
    resposta = "<ZavorGvxNfeRet>";
    for (const auto& [nome, valor] : elementos)
        resposta += QString("<%1>%2</%1>").arg(nome, valor);
    resposta += "</ZavorGvxNfeRet>";
}

QString ConectorFalso::Atende(const QStringList& chamada, const AcessoAoFisco& acesso)
{
    if (!falha.isEmpty())
        throw Error(falha);
    ultimaChamada = chamada;
    ultimoAcesso = acesso;
    return resposta;
}
