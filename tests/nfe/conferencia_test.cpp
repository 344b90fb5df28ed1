// Holds what the reader makes of a note against the note's XML as another parser sees it. The project's examples are
// always checked; so is every .xml below the folder that TEST_NFE_DOCUMENTS names, which may hold real documents.

#include "nfe/nfe_util.h"
#include "nfe/support/apoio.h"
#include "platform/files.h"
#include "support/paths.h"
#include "utils/accents.h"

#include <QDirIterator>
#include <QDomDocument>

namespace {

/// The first element below `pai` with this local name, whatever its prefix; searched in depth when `fundo`.
QDomElement Elemento(const QDomNode& pai, const QString& nome, bool fundo = false)
{
    for (QDomElement filho = pai.firstChildElement(); !filho.isNull(); filho = filho.nextSiblingElement()) {
        if (filho.localName() == nome || filho.tagName().section(':', -1) == nome)
            return filho;
        if (fundo) {
            if (const QDomElement achado = Elemento(filho, nome, true); !achado.isNull())
                return achado;
        }
    }
    return {};
}

QList<QDomElement> Todos(const QDomElement& pai, const QString& nome)
{
    QList<QDomElement> todos;
    for (QDomElement filho = Elemento(pai, nome); !filho.isNull(); filho = filho.nextSiblingElement()) {
        if (filho.tagName().section(':', -1) == nome)
            todos.append(filho);
    }
    return todos;
}

/// The text at the end of a path of local names.
QString Texto(QDomElement elemento, const QString& caminho)
{
    for (const QString& nome : caminho.split('/'))
        elemento = Elemento(elemento, nome);
    return elemento.text();
}

double Numero(const QDomElement& elemento, const QString& caminho)
{
    return Texto(elemento, caminho).trimmed().toDouble();
}

/// The one variant group inside a tax group, such as `ICMS00` inside `ICMS`.
QDomElement Variante(const QDomElement& imposto, const QString& grupo)
{
    return Elemento(imposto, grupo).firstChildElement();
}

void ConfereItem(const QDomElement& det, TProduto& produto)
{
    const QDomElement prod = Elemento(det, "prod");
    EXPECT_EQ(produto.cProd, QELUtils::RemoveAcentosPadrao(Texto(prod, "cProd")));
    EXPECT_EQ(produto.CFOP, Texto(prod, "CFOP"));
    EXPECT_DOUBLE_EQ(produto.qCom, Numero(prod, "qCom"));
    EXPECT_DOUBLE_EQ(produto.vProd, Numero(prod, "vProd"));

    const QDomElement imposto = Elemento(det, "imposto");
    // The groups of single-phase fuel taxation are not read.
    const QStringList monofasicos = {"ICMS02", "ICMS15", "ICMS53", "ICMS61"};
    if (const QDomElement icms = Variante(imposto, "ICMS"); !icms.isNull() && !monofasicos.contains(icms.localName())) {
        const QString codigo = Texto(icms, "CST") + Texto(icms, "CSOSN");
        EXPECT_EQ(*produto.Imposto.ICMS.CST, codigo.size() == 3 ? codigo : codigo.left(2).rightJustified(2, '0'));
        EXPECT_DOUBLE_EQ(produto.Imposto.ICMS.vBC, Numero(icms, "vBC"));
        // An exempt item's `vICMS` of the older layouts is its relief.
        const bool alivio = icms.localName() == "ICMS40";
        EXPECT_DOUBLE_EQ(alivio ? produto.Imposto.ICMS.vICMSDeson : produto.Imposto.ICMS.vICMS,
                         Numero(icms, alivio ? "vICMSDeson" : "vICMS") + (alivio ? Numero(icms, "vICMS") : 0));
        EXPECT_DOUBLE_EQ(produto.Imposto.ICMS.vICMSST, Numero(icms, "vICMSST"));
    }
    if (const QDomElement pis = Variante(imposto, "PIS"); !pis.isNull() && pis.localName() != "PISQtde") {
        EXPECT_EQ(produto.Imposto.Pis.CST, Texto(pis, "CST"));
    }
    EXPECT_DOUBLE_EQ(produto.Imposto.IPI.vIPI, Numero(Elemento(imposto, "IPI"), "IPITrib/vIPI"));
    EXPECT_DOUBLE_EQ(produto.Imposto.ISSQN.vISSQN, Numero(imposto, "ISSQN/vISSQN"));
}

void Confere(const QString& xml)
{
    QDomDocument documento;
    ASSERT_TRUE(documento.setContent(xml, true));
    const QDomElement raiz = documento.documentElement();
    const QDomElement infNFe = Elemento(raiz, "infNFe", true);
    TNotaFiscalEletronica nota = Le(xml);

    EXPECT_EQ(nota.ChaveDeAcesso(), infNFe.attribute("Id").mid(3));
    EXPECT_EQ(nota.Protocolo.nProt, Texto(Elemento(raiz, "protNFe", true), "infProt/nProt"));

    const QDomElement ide = Elemento(infNFe, "ide");
    EXPECT_EQ(nota.Identificacao.cUF, Numero(ide, "cUF"));
    EXPECT_EQ(nota.Identificacao.nNF, Numero(ide, "nNF"));
    EXPECT_EQ(nota.Identificacao.modNF, Texto(ide, "mod"));
    EXPECT_EQ(nota.Identificacao.dhEmi.date().toString(Qt::ISODate),
              (Texto(ide, "dhEmi") + Texto(ide, "dEmi")).left(10));

    const QDomElement emitente = Elemento(infNFe, "emit");
    if (const QString cnpj = Texto(emitente, "CNPJ"); !cnpj.isEmpty()) {
        EXPECT_EQ(nota.Emitente.CNPJ, cnpj);
    }
    EXPECT_EQ(nota.Emitente.xNome, QELUtils::RemoveAcentosPadrao(Texto(emitente, "xNome")));
    const QDomElement dest = Elemento(infNFe, "dest");
    EXPECT_EQ(nota.Destinatario.CNPJCPF(), Texto(dest, "CNPJ").trimmed() + Texto(dest, "CPF").trimmed());

    QList<QDomElement> itens = Todos(infNFe, "det");
    itens.removeIf([](const QDomElement& det) { return Texto(det, "prod/cProd").trimmed().isEmpty(); });
    ASSERT_EQ(nota.Produtos.size(), itens.size());
    for (qsizetype i = 0; i < itens.size(); ++i) {
        SCOPED_TRACE(QString("item %1").arg(i + 1).toStdString());
        ConfereItem(itens[i], nota.Produtos[i]);
    }

    const QDomElement total = Elemento(Elemento(infNFe, "total"), "ICMSTot");
    const TTotalICMS& t = nota.TotalICMS;
    EXPECT_THAT((std::array{t.vBC, t.vICMS, t.vST, t.vProd, t.vIPI, t.vPIS, t.vCOFINS, t.vNF}),
                testing::ElementsAre(Numero(total, "vBC"), Numero(total, "vICMS"), Numero(total, "vST"),
                                     Numero(total, "vProd"), Numero(total, "vIPI"), Numero(total, "vPIS"),
                                     Numero(total, "vCOFINS"), Numero(total, "vNF")));
    EXPECT_EQ(CodigoXml(nota.Frete.modFrete), Texto(infNFe, "transp/modFrete"));
}

} // namespace

TEST(Conferencia, TheExamples)
{
    for (const char* exemplo : {"nota_200.xml", "nota_310.xml", "nota_400.xml"}) {
        SCOPED_TRACE(exemplo);
        Confere(NotaDeExemplo(exemplo));
    }
}

TEST(Conferencia, TheDocumentsOfAFolder)
{
    const QString pasta = qEnvironmentVariable("TEST_NFE_DOCUMENTS");
    if (pasta.isEmpty())
        GTEST_SKIP() << "TEST_NFE_DOCUMENTS names no folder of notes";
    int conferidas = 0;
    for (QDirIterator arquivos(pasta, {"*.xml"}, QDir::Files, QDirIterator::Subdirectories); arquivos.hasNext();) {
        const QString arquivo = arquivos.next();
        SCOPED_TRACE(arquivo.toStdString());
        Confere(NFeUtil::DecodificaXml(ReadFile(arquivo)));
        ++conferidas;
    }
    EXPECT_GT(conferidas, 0) << "no .xml in " << pasta.toStdString();
}
