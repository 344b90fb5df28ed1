// Reading the largest note that the layout allows, against merely parsing it.

#include "bench.h"
#include "nfe/serializer.h"
#include "platform/error.h"

#include <QDomDocument>

namespace {

constexpr int Items = 990;
constexpr int Runs = 9;

constexpr char Item[] =
    R"(<det nItem="%1"><prod><cProd>P-%1</cProd><cEAN>SEM GTIN</cEAN><xProd>Peça de reposição %1</xProd>)"
    "<NCM>87089990</NCM><CEST>0107500</CEST><CFOP>5403</CFOP><uCom>PC</uCom><qCom>2.0000</qCom>"
    "<vUnCom>50.0000000000</vUnCom><vProd>100.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>PC</uTrib>"
    "<qTrib>2.0000</qTrib><vUnTrib>50.0000000000</vUnTrib><indTot>1</indTot></prod><imposto>"
    "<ICMS><ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
    "<vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>40.00</pMVAST><vBCST>140.00</vBCST><pICMSST>18.00</pICMSST>"
    "<vICMSST>7.20</vICMSST></ICMS10></ICMS>"
    "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI><vIPI>5.00</vIPI></IPITrib></IPI>"
    "<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>"
    "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSAliq>"
    "</COFINS></imposto><infAdProd>Aplicação: linha leve</infAdProd></det>";

QString LargestNote()
{
    QString xml = QString(R"(<NFe xmlns="%1"><infNFe versao="4.00">)").arg(NamespaceNFe);
    for (int item = 1; item <= Items; ++item)
        xml += QString(Item).arg(item);
    return xml + "</infNFe></NFe>";
}

double FastestRun(const std::function<void()>& work)
{
    double fastest = Seconds(work);
    for (int run = 1; run < Runs; ++run)
        fastest = std::min(fastest, Seconds(work));
    return fastest;
}

void MeasureReading(const BenchOptions&)
{
    const QString xml = LargestNote();
    const double parsing = FastestRun([&] { QDomDocument().setContent(xml); });
    const double reading = FastestRun([&] {
        TNotaFiscalEletronica nota;
        QString erro;
        if (XMLToNotaFiscal(xml, nota, erro) || nota.Produtos.size() != Items)
            throw Error("The benchmark's note was not read.");
    });
    Report("nfe_read_990_items_seconds", reading, 4);
    Report("nfe_dom_parse_seconds", parsing, 4);
    Report("nfe_read_to_parse_ratio (at most 3)", reading / parsing, 2);
}

const Benchmark nfe("nfe", MeasureReading);

} // namespace
