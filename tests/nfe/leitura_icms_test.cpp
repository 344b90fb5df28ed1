#include "nfe/support/apoio.h"

using enum TModDetBaseCalculoICMS;
using enum TModDetBaseCalculoICMSST;

namespace {

const std::pair<QString, double TIcms::*> Valores[] = {
    {"pRedBC", &TIcms::pRedBC},
    {"vBC", &TIcms::vBC},
    {"pICMS", &TIcms::pICMS},
    {"vICMS", &TIcms::vICMS},
    {"vBCFCP", &TIcms::vBCFCP},
    {"pFCP", &TIcms::pFCP},
    {"vFCP", &TIcms::vFCP},
    {"pMVAST", &TIcms::pMVAST},
    {"pRedBCST", &TIcms::pRedBCST},
    {"vBCST", &TIcms::vBCST},
    {"pICMSST", &TIcms::pICMSST},
    {"vICMSST", &TIcms::vICMSST},
    {"vBCFCPST", &TIcms::vBCFCPST},
    {"pFCPST", &TIcms::pFCPST},
    {"vFCPST", &TIcms::vFCPST},
    {"pBCOp", &TIcms::pBCOp},
    {"vBCSTRet", &TIcms::vBCSTRet},
    {"pST", &TIcms::pST},
    {"vICMSSubstituto", &TIcms::vICMSSubstituto},
    {"vICMSSTRet", &TIcms::vICMSSTRet},
    {"pRedBCEfet", &TIcms::pRedBCEfet},
    {"vBCEfet", &TIcms::vBCEfet},
    {"pICMSEfet", &TIcms::pICMSEfet},
    {"vICMSEfet", &TIcms::vICMSEfet},
    {"vICMSDeson", &TIcms::vICMSDeson},
    {"pDif", &TIcms::pDif},
    {"vICMSDif", &TIcms::vICMSDif},
    {"pCredSN", &TIcms::pCredSN},
    {"vCredICMSSN", &TIcms::vCredICMSSN},
};

TIcms LeGrupo(const QString& grupo, const QString& conteudo)
{
    const QString codigo = grupo.startsWith("ICMSSN") ? "<CSOSN>900</CSOSN>" : "<CST>90</CST>";
    const QString item = "<det><prod><cProd>1</cProd></prod><imposto><ICMS><%1>%2</%1></ICMS></imposto></det>";
    return Le(NotaCom(item.arg(grupo, "<orig>2</orig>" + codigo + conteudo))).Produtos.at(0).Imposto.ICMS;
}

} // namespace

TEST(LeituraDoICMS, EachGroupGivesItsOwnValuesAndNoOthers)
{
    const std::pair<QString, QString> grupos[] = {
        {"ICMS00", "vBC pICMS vICMS pFCP vFCP"},
        {"ICMS10", "vBC pICMS vICMS pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST vBCFCP pFCP "
                   "vFCP"},
        {"ICMSPart", "vBC pRedBC pICMS vICMS pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST pBCOp"},
        {"ICMS20", "pRedBC vBC pICMS vICMS pFCP vFCP vICMSDeson"},
        {"ICMS30", "pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST vICMSDeson"},
        {"ICMS40", "vICMSDeson"},
        {"ICMS51", "pRedBC vBC pICMS vICMS pDif vICMSDif"},
        {"ICMS60", "vBCSTRet pST vICMSSTRet pRedBCEfet vBCEfet pICMSEfet vICMSEfet vICMSSubstituto"},
        {"ICMS70", "pRedBC vBC pICMS vICMS pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST "
                   "vICMSDeson"},
        {"ICMS90", "pRedBC vBC pICMS vICMS pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST"},
        {"ICMSSN101", "pCredSN vCredICMSSN"},
        {"ICMSSN102", ""},
        {"ICMSSN201", "vBCST pICMSST vICMSST pCredSN vCredICMSSN vBCFCPST pFCPST vFCPST"},
        {"ICMSSN202", "vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST"},
        {"ICMSSN500", "vBCSTRet vICMSSTRet"},
        {"ICMSSN900", "vBC pICMS vICMS vBCST pICMSST vICMSST pCredSN vCredICMSSN vBCFCPST pFCPST vFCPST"},
        {"ICMSST", "vBCSTRet pST vICMSSTRet"},
    };
    QString todos;
    double valor = 0;
    for (const auto& [nome, campo] : Valores)
        todos += QString("<%1>%2</%1>").arg(nome).arg(++valor);

    for (const auto& [grupo, lidos] : grupos) {
        SCOPED_TRACE(qPrintable(grupo));
        const TIcms icms = LeGrupo(grupo, todos);
        EXPECT_EQ(icms.orig, "2");
        EXPECT_EQ(icms.CST, grupo.startsWith("ICMSSN") ? "900" : "90");
        valor = 0;
        for (const auto& [nome, campo] : Valores) {
            ++valor;
            EXPECT_EQ(icms.*campo, lidos.split(' ').contains(nome) ? valor : 0) << qPrintable(nome);
        }
    }
    EXPECT_EQ(LeGrupo("ICMS61", todos).CST, "");
}

TEST(LeituraDoICMS, WaysToDetermineTheBase)
{
    const std::tuple<QString, QString, TModDetBaseCalculoICMS, TModDetBaseCalculoICMSST> casos[] = {
        {"ICMS10", "<modBC>2</modBC><modBCST>5</modBCST>", miPrecoTabelado, msPauta},
        {"ICMS10", "<modBC>7</modBC><modBCST>9</modBCST>", miValorOperacao, msValorOperacao},
        {"ICMS70", "<modBC>0</modBC><modBCST>6</modBCST>", miMargemValorAgregado, msValorOperacao},
        {"ICMS90", "", miValorOperacao, msPauta},
        {"ICMSSN201", "<modBCST>4</modBCST>", miMargemValorAgregado, msMargemValorAgregado},
        {"ICMSSN900", "<modBC>1</modBC><modBCST>3</modBCST>", miPauta, msListaNeutra},
    };
    for (const auto& [grupo, conteudo, modBC, modBCST] : casos) {
        const TIcms icms = LeGrupo(grupo, conteudo);
        EXPECT_EQ(std::pair(icms.modBC, icms.modBCST), std::pair(modBC, modBCST)) << qPrintable(grupo + conteudo);
    }
}

TEST(LeituraDoICMS, AReasonCountsOnlyWithARelief)
{
    EXPECT_EQ(LeGrupo("ICMS40", "<vICMSDeson>0.00</vICMSDeson><motDesICMS>9</motDesICMS>").motDesICMS, "");
    EXPECT_EQ(LeGrupo("ICMS40", "<vICMSDeson>25.10</vICMSDeson><motDesICMS>9</motDesICMS>").motDesICMS, "9");
}
