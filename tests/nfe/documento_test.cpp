// The shapes in which a note arrives, sound and hostile.

#include "nfe/nfe_util.h"
#include "nfe/serializer.h"
#include "nfe/support/apoio.h"
#include "platform/files.h"
#include "platform/windows1252.h"

#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

QString Exemplo()
{
    return NotaDeExemplo("nota_400.xml").trimmed();
}

bool Falha(const QString& xml)
{
    TNotaFiscalEletronica nota;
    QString erro;
    const bool falhou = XMLToNotaFiscal(xml, nota, erro);
    EXPECT_EQ(erro, falhou ? "Erro ao montar Nota" : "");
    return falhou;
}

void ConfereExemplo(const QString& xml)
{
    TNotaFiscalEletronica nota = Le(xml);
    EXPECT_EQ(nota.Versao, TVersao::tv400);
    EXPECT_EQ(nota.ChaveDeAcesso(), "35240511222333000181550020000001237123456780");
    EXPECT_EQ(nota.Protocolo.nProt, "135240000000001");
    EXPECT_EQ(nota.Produtos.value(0).DI.xLocDesemb, "Paranaguá");
}

} // namespace

TEST(Documento, ItsWrappingDoesNotMatter)
{
    const QString proc = Exemplo().section('\n', 1);
    const auto com = [&](const QString& antes, const QString& depois) { return QString(proc).replace(antes, depois); };
    const std::pair<const char*, QString> casos[] = {
        {"byte-order mark and blanks", "\uFEFF\n " + Exemplo()},
        {"another encoding declared", Exemplo().replace("UTF-8", "ISO-8859-1")},
        {"rubbish around", "ï»¿" + proc + QChar(0) + "<"},
        {"an earlier comment", "<!-- <NFe versao=\"3.10\"> -->" + proc},
        {"a schema location", com("<nfeProc ", "<nfeProc xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                               "xsi:schemaLocation='http://www.portalfiscal.inf.br/nfe NFe.xsd' ")},
        {"business envelope", "<nfeProcB2B><NFeB2B/>" + Exemplo() + "<extra/></nfeProcB2B>"},
        {"inside CDATA", "<r><![CDATA[" + com("<![CDATA[Conceição & <Cia>]]>", "C") + "]]></r>"},
        {"prefix of the envelope",
         "<e xmlns:n='x'>" + QString(proc).replace(QRegularExpression("<(/?)(?=[a-zA-Z])"), "<\\1n:") + "</e>"},
        {"other quotes and spacing", com("=\"", " =\t'").replace('"', '\'')},
        {"folded tags", com(" versao", "\r\n versao")},
        {"folded text", com("Paranaguá", "Para\r\n na<![CDATA[g\r\n u]]><!-- x -->&#225;")},
    };
    for (const auto& [nome, xml] : casos) {
        SCOPED_TRACE(nome);
        ConfereExemplo(xml);
    }

    const auto lote =
        Le("<enviNFe versao='3.10'><idLote>1</idLote>" + NotaCom("<ide><nNF>5</nNF></ide>") + "</enviNFe>");
    EXPECT_EQ(lote.Versao, TVersao::tv400);
    EXPECT_EQ(lote.Identificacao.nNF, 5);
}

TEST(Documento, ItsBytesTellTheEncoding)
{
    const QString xml = Exemplo();
    const auto utf16 = [&](QStringConverter::Flag marca) -> QByteArray {
        return QStringEncoder(QStringConverter::Utf16LE, marca).encode(xml);
    };
    for (const QByteArray& bytes : {xml.toUtf8(), ("\uFEFF" + xml).toUtf8(), ToWindows1252(xml),
                                    utf16(QStringConverter::Flag::WriteBom), utf16(QStringConverter::Flag::Default)}) {
        ConfereExemplo(NFeUtil::DecodificaXml(bytes));
        ConfereExemplo(NFeUtil::DescompactaGZipBase64(GZipBase64(bytes).insert(76, "\r\n")));
    }
}

TEST(Documento, TheKeyIsComputedOnlyWithoutAnId)
{
    const QString semId = Exemplo().remove(QRegularExpression(R"(Id="\w+")"));
    EXPECT_EQ(Le(semId).ChaveDeAcesso().chopped(1), "3524051122233300018155002000000123712345678");
    EXPECT_EQ(Le(Exemplo().replace("11222333000181", "AB222333000181")).ChaveDeAcesso().mid(6, 4), "AB22");
}

TEST(Documento, WhatWasReadBeforeAFailureStays)
{
    TNotaFiscalEletronica nota;
    QString erro;
    EXPECT_TRUE(XMLToNotaFiscal(Exemplo().replace("<CFOP>6933</CFOP>", "<DI/>"), nota, erro));
    EXPECT_EQ(nota.Produtos.size(), 1);
    EXPECT_EQ(nota.TotalICMS.vNF, 0);
}

TEST(Documento, HostileTextsAreErrors)
{
    const QTemporaryDir pasta;
    SaveFile(pasta.filePath("segredo"), "segredo");
    QString bomba = "<!DOCTYPE NFe [<!ENTITY e0 'x'>";
    for (int i = 1; i < 30; ++i)
        bomba += QString("<!ENTITY e%1 '%2'>").arg(i).arg(QString("&e%1;").arg(i - 1).repeated(10));
    bomba += "]>";
    const QString externa = QString("<!DOCTYPE NFe [<!ENTITY e29 SYSTEM 'file://%1'>]>").arg(pasta.filePath("segredo"));
    const QString uso = "<ide><natOp>&e29;</natOp></ide>";

    const QString casos[] = {
        "",
        "texto",
        "<NFe/>",
        "<nfeProc><protNFe/></nfeProc>",
        "<cteProc><CTe/></cteProc>",
        bomba + NotaCom(uso),
        externa + NotaCom(uso),
        NotaCom(bomba + uso),
        NotaCom(uso),
        NotaCom(QString("<a>").repeated(100'000) + QString("</a>").repeated(100'000)),
        NotaCom('<' + QString("a").repeated(100'000)),
        NotaCom('<' + QString("a").repeated(4095) + ':' + QString("b").repeated(5000) + '>'),
        Exemplo().replace("<indProc>1", "<indProc>x"),
    };
    for (const QString& xml : casos)
        EXPECT_TRUE(Falha(xml)) << qPrintable(xml.left(80));
}

TEST(Documento, DamageNeverCrashes)
{
    const QString xml = Exemplo();
    for (qsizetype tamanho = xml.size() - 1; tamanho > 0; tamanho -= 97)
        EXPECT_TRUE(Falha(xml.first(tamanho))) << tamanho;

    QRandomGenerator sorteio(1);
    const QString ruido = "<>/&\"':!?[]- \x01\uFFFF";
    for (int i = 0; i < 200; ++i) {
        QString mutado = xml;
        mutado[sorteio.bounded(xml.size())] = ruido[sorteio.bounded(ruido.size())];
        EXPECT_NO_THROW(Falha(mutado));
    }
}

TEST(Documento, BrokenPackingIsAnError)
{
    const QByteArray gzip = QByteArray::fromBase64(GZipBase64(Exemplo().toUtf8()).toLatin1());
    const QString casos[] = {"",
                             "<xml/>",
                             QByteArray("not gzip").toBase64(),
                             gzip.chopped(4).toBase64(),
                             QByteArray(gzip).replace(500, 2, "??").toBase64(),
                             GZipBase64(QByteArray(65 << 20, ' '))};
    for (const QString& texto : casos)
        EXPECT_THROW(NFeUtil::DescompactaGZipBase64(texto), Error) << qPrintable(texto.left(40));
}

TEST(Documento, ACodeLosesTheBlanksAndControlCharactersAtItsEnds)
{
    EXPECT_EQ(NFeUtil::SemBrancosNasPontas(QString::fromLatin1("\x01 320102001\t\x1f\x00", 14)), "320102001");
    // Only the ends.
    EXPECT_EQ(NFeUtil::SemBrancosNasPontas(" 32 01\x01"
                                           "02001 "),
              "32 01\x01"
              "02001");
    EXPECT_EQ(NFeUtil::SemBrancosNasPontas("\x02\x03"), "");
}
