// Payments reconciled with the total, and what the writer corrects, refuses, formats and supplies.

#include "apoio.h"

using namespace testing;
using namespace EscritaNFe;
using enum TVersao;

namespace {

Reconciliacao ReconciliaEmCentavos(QList<std::pair<int, qint64>> pagamentos, QList<qint64> parcelas, qint64 total,
                                   bool admiteParcelas = true)
{
    return Reconcilia(
        {.pagamentos = pagamentos, .parcelas = parcelas, .total = total, .admiteParcelas = admiteParcelas});
}

} // namespace

TEST(ReconciliacaoDePagamentos, TakesRoundingOffTheLastPaymentAndGivesChangeForTheRest)
{
    Reconciliacao r = ReconciliaEmCentavos({{1, 6000}, {1, 4050}}, {}, 10000);
    EXPECT_THAT(r.pagamentos, ElementsAre(6000, 4000));
    EXPECT_EQ(r.troco, 0);
    EXPECT_EQ(r.pagoEmParcelas, 0);

    r = ReconciliaEmCentavos({{1, 15000}}, {}, 10000);
    EXPECT_THAT(r.pagamentos, ElementsAre(15000));
    EXPECT_EQ(r.troco, 5000);

    // A whole real over the total is change, not rounding.
    r = ReconciliaEmCentavos({{1, 10100}}, {}, 10000);
    EXPECT_THAT(r.pagamentos, ElementsAre(10100));
    EXPECT_EQ(r.troco, 100);

    // Rounding the last payment cannot absorb is change: no payment becomes zero or negative.
    r = ReconciliaEmCentavos({{1, 10050}, {1, 30}}, {}, 10000);
    EXPECT_THAT(r.pagamentos, ElementsAre(10050, 30));
    EXPECT_EQ(r.troco, 80);
    r = ReconciliaEmCentavos({{1, 9970}, {1, 30}, {1, 30}}, {}, 10000);
    EXPECT_THAT(r.pagamentos, ElementsAre(9970, 30, 30));
    EXPECT_EQ(r.troco, 30);
}

TEST(ReconciliacaoDePagamentos, CorrectsTheLastInstalmentThatIsNotZero)
{
    Reconciliacao r = ReconciliaEmCentavos({{15, 10000}}, {3333, 3333, 3333}, 10000);
    EXPECT_THAT(r.parcelas, ElementsAre(3333, 3333, 3334));
    EXPECT_EQ(r.valorFatura, 10000);
    EXPECT_TRUE(r.escreveParcelas);

    r = ReconciliaEmCentavos({{2, 10000}}, {5000, 4999, 0}, 10000);
    EXPECT_THAT(r.parcelas, ElementsAre(5000, 5000, 0));

    // A difference of ten cents or more is no rounding: the instalments stand as they are.
    r = ReconciliaEmCentavos({{15, 10000}}, {5000, 4990}, 10000);
    EXPECT_THAT(r.parcelas, ElementsAre(5000, 4990));
    EXPECT_EQ(r.valorFatura, 9990);

    r = ReconciliaEmCentavos({{15, 10000}}, {3333, 3333, 3333}, 10000, false);
    EXPECT_THAT(r.parcelas, ElementsAre(3333, 3333, 3333));
    EXPECT_FALSE(r.escreveParcelas);
    EXPECT_EQ(r.valorFatura, 10000);

    r = ReconciliaEmCentavos({{1, 10000}}, {3333, 3333, 3333}, 10000);
    EXPECT_EQ(r.pagoEmParcelas, 0);
    EXPECT_FALSE(r.escreveParcelas);
}

TEST(EscritaDaNota, KeepsTheCorrectionsInTheNote)
{
    TNotaFiscalEletronica nota = Nota(tv400);
    nota.Identificacao.modNF.clear();
    nota.Pag = {TTPag{.tPag = 15, .vPag = 100}, TTPag{.tPag = 1, .vPag = 20.50}};
    nota.Titulos = {{.vDup = 50}, {.vDup = 49.99}};
    ASSERT_TRUE(Escreve(nota).ok);
    EXPECT_EQ(nota.Identificacao.modNF, "55");
    EXPECT_DOUBLE_EQ(nota.Pag[1].vPag, 20.50);
    EXPECT_DOUBLE_EQ(nota.vTroco, 20.50);
    EXPECT_DOUBLE_EQ(nota.Titulos[1].vDup, 50);

    nota = Nota(tv400);
    nota.Pag = {TTPag{.tPag = 1, .vPag = 100.50}, TTPag{.tPag = 1, .vPag = 0.30}};
    ASSERT_TRUE(Escreve(nota).ok);
    EXPECT_DOUBLE_EQ(nota.Pag[1].vPag, 0.30);
    EXPECT_DOUBLE_EQ(nota.vTroco, 0.80);

    nota = Nota(tv400);
    nota.Identificacao.tpAmb = TTipoAmbiente::taHomologacao;
    nota.Destinatario.TipoPessoa = TTipoPessoa::tpPessoaFisica;
    nota.Destinatario.SetCNPJCPF("12345678909");
    ASSERT_TRUE(Escreve(nota).ok);
    EXPECT_EQ(nota.Destinatario.IE, "");

    nota = Nota(tv200);
    nota.Identificacao.modNF = "65";
    ASSERT_TRUE(Escreve(nota).ok);
    EXPECT_EQ(nota.Identificacao.modNF, "55");
}

TEST(EscritaDaNota, FailsWithoutTextForWhatTheLayoutCannotSay)
{
    const auto falha = [](TVersao versao, const std::function<void(TNotaFiscalEletronica&)>& prepara) {
        TNotaFiscalEletronica nota = Nota(versao);
        prepara(nota);
        const Escrita e = Escreve(nota);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.xml, "");
        EXPECT_TRUE(e.erro.startsWith("\n\r")) << e.erro.toStdString();
        return e.erro.mid(2);
    };
    EXPECT_EQ(falha(tv110, [](auto&) {}), "O leiaute 1.10 da NF-e não é suportado na escrita.");
    EXPECT_EQ(falha(tv300, [](auto&) {}), "O leiaute 3.00 da NF-e não é suportado na escrita.");
    EXPECT_EQ(falha(tv310, [](auto& n) { n.Identificacao.finNFe = TFinalidade::fnCredito; }),
              "O leiaute 3.10 não tem código para a finalidade 5 da nota.");
    EXPECT_EQ(falha(tv200, [](auto& n) { n.Identificacao.finNFe = TFinalidade::fnDevolucaoRetorno; }),
              "O leiaute 2.00 não tem código para a finalidade 4 da nota.");
    EXPECT_EQ(falha(tv200, [](auto& n) { n.Identificacao.tpEmis = TFormaEmissao::feContingenciaNFCE; }),
              "O leiaute 2.00 não tem código para a contingência da NFC-e.");
    for (TVersao versao : {tv310, tv200}) {
        for (const char* cst : {"10", "30", "70", "90"}) {
            EXPECT_EQ(falha(versao,
                            [&](auto& n) {
                                ComItens(n, {cst});
                                n.Produtos[0].Imposto.ICMS.modBCST = TModDetBaseCalculoICMSST::msValorOperacao;
                            }),
                      QString("O leiaute %1 não tem a modalidade 6 (valor da operação) da base do ICMS ST.")
                          .arg(CodigoXml(versao)));
        }
    }
    EXPECT_THAT(falha(tv400, [](auto& n) { n.Produtos[0].EXTIPI = "A1"; }).toStdString(), HasSubstr("A1"));
    EXPECT_EQ(falha(tv400, [](auto& n) { n.Identificacao.verProc = "1.0\x01"; }),
              "A nota contém um caractere que o XML não admite.");

    TNotaFiscalEletronica nota = Nota(tv400);
    nota.Produtos[0].Imposto.ICMS = Icms("10");
    nota.Produtos[0].Imposto.ICMS.modBCST = TModDetBaseCalculoICMSST::msValorOperacao;
    EXPECT_EQ(Em(Escreve(nota).xml, "det/imposto/ICMS/ICMS10/modBCST"), "6");
}

TEST(EscritaDaNota, FormatsNumbersAndTimesOneWay)
{
    TNotaFiscalEletronica nota = Nota(tv400);
    nota.TimeZone = 0;
    TProduto& p = nota.Produtos[0];
    p.vFrete = 0.004;
    p.vSeg = 0.005;
    p.vProd = 2.675;
    p.vUnCom = 1.2345678;
    nota.TotalICMS.vBC = -0.001;
    nota.TotalICMS.vICMS = -1.005;
    const QString xml = Escreve(nota).xml;
    EXPECT_EQ(Em(xml, "ide/dhEmi"), "2024-05-31T23:20:30+00:00");
    EXPECT_EQ(Em(xml, "det/prod/vFrete"), Ausente);
    EXPECT_EQ(Em(xml, "det/prod/vSeg"), "0.01");
    EXPECT_EQ(Em(xml, "det/prod/vProd"), "2.68");
    EXPECT_EQ(Em(xml, "det/prod/vUnCom"), "1.2345678000");
    EXPECT_EQ(Em(xml, "total/ICMSTot/vBC"), "0.00");
    EXPECT_EQ(Em(xml, "total/ICMSTot/vICMS"), "-1.01");

    nota.TimeZone = 2;
    EXPECT_EQ(Em(Escreve(nota).xml, "ide/dhEmi"), "2024-05-31T23:20:30+02:00");

    // A code is padded after its sign, as the format pads a number.
    nota.GeraTagsReforma = true;
    p.Imposto.ISel = {.CSTIS = "-5", .CClassTribIS = " 42"};
    const QString reforma = Escreve(nota).xml;
    EXPECT_EQ(Em(reforma, "det/imposto/IS/CSTIS"), "-005");
    EXPECT_EQ(Em(reforma, "det/imposto/IS/cClassTribIS"), "000042");

    // So is a number of a fixed count of digits.
    nota.GeraTagsReforma = false;
    p.Imposto.ISSQN = {.vBC = 100, .vAliq = 5, .vISSQN = 5, .cMunFG = -5, .cListServ = "14.01"};
    EXPECT_EQ(Em(Escreve(nota).xml, "det/imposto/ISSQN/cMunFG"), "-0000005");
}

TEST(EscritaDaNota, TakesAContributionCodeOfBlanksAndControlCharactersForNone)
{
    for (TVersao versao : Todas) {
        SCOPED_TRACE(CodigoXml(versao).toStdString());
        TNotaFiscalEletronica nota = Nota(versao);
        TProduto& p = nota.Produtos[0];
        p.Imposto.Pis.CST = QString(QChar(1));
        p.Imposto.Cofins.CST = QString(QChar(0x1F)) + " ";
        const QString xml = Escreve(nota).xml;
        EXPECT_EQ(Em(xml, "det/imposto/PIS"), Ausente);
        EXPECT_EQ(Em(xml, "det/imposto/COFINS"), Ausente);
    }
}

TEST(EscritaDaNota, SuppliesWhatAContingencyLacks)
{
    struct Contingencia
    {
        TVersao versao;
        TFormaEmissao tpEmis;
        QDateTime dhCont;
        QString xJust;
        QString tpEmisEscrito, dhContEscrito, xJustEscrito;
    };
    const QString padrao = "Contingencia em funcao de problemas tecnico de internet";
    const QDateTime doModelo({2024, 6, 3}, {10, 0});
    const Contingencia casos[] = {
        {tv310, TFormaEmissao::feContingenciaNFCE, {}, "", "9", "2024-06-03T14:30:05-03:00", padrao},
        {tv400, TFormaEmissao::feSVCAN, doModelo, "Motivo do modelo", "6", "2024-06-03T14:30:05-03:00", padrao},
        {tv200, TFormaEmissao::feSVCAN, doModelo, "Motivo do modelo", "6", "2024-06-03T14:30:05", padrao},
        {tv200,
         TFormaEmissao::feContingenciaOFF,
         {},
         "Motivo do modelo",
         "2",
         "2024-06-03T14:30:05",
         "Motivo do modelo"},
        {tv200, TFormaEmissao::feDPEC, doModelo, "", "4", "2024-06-03T10:00:00", padrao},
        {tv200, TFormaEmissao::feContingenciaSCAN, {}, "", "3", Ausente, Ausente},
        {tv400, TFormaEmissao::feNormal, doModelo, "Motivo do modelo", "1", Ausente, Ausente},
    };
    for (const Contingencia& c : casos) {
        TNotaFiscalEletronica nota = Nota(c.versao);
        if (c.tpEmis == TFormaEmissao::feContingenciaNFCE) {
            nota.Identificacao.modNF = "65";
            nota.Destinatario = TDestinatario();
            nota.Identificacao.indFinal = "1";
        }
        nota.Identificacao.tpEmis = c.tpEmis;
        nota.Identificacao.dhCont = c.dhCont;
        nota.Identificacao.xJust = c.xJust;
        const Escrita e = Escreve(nota);
        ASSERT_TRUE(e.ok) << e.erro.toStdString();
        EXPECT_THAT((QStringList{Em(e.xml, "ide/tpEmis"), Em(e.xml, "ide/dhCont"), Em(e.xml, "ide/xJust")}),
                    ElementsAre(c.tpEmisEscrito, c.dhContEscrito, c.xJustEscrito))
            << CodigoXml(c.versao).toStdString() << " " << c.tpEmisEscrito.toStdString();
        if (!SharedPath("nfe-schemas").isEmpty()) {
            EXPECT_EQ(ErrosDeEsquema(Assinado(e.xml, "NFe"), Esquema(c.versao)), "");
        }
    }
}

TEST(EscritaDaNota, HashesTheTechnicalResponsiblesSecretWithTheKey)
{
    // The example that the tax authority publishes with the hash.
    EXPECT_EQ(HashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", "41180678393592000146558900000006041028190697"),
              "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
    EXPECT_EQ(HashCSRT("aWv6LeEM4X6u4+qBI2OYZ8grigw=", "41180678393592000146558900000006041028190697"),
              "aWv6LeEM4X6u4+qBI2OYZ8grigw=");

    TNotaFiscalEletronica nota = Nota(tv400);
    EXPECT_EQ(Em(Escreve(nota).xml, "infRespTec"), Ausente);
}

TEST(EscritaDaNota, TakesTheExportUnitOfTechnicalNote2016001)
{
    const QHash<QString, QString> tabela{{"87089990", "KG"}};
    EXPECT_EQ(BuscaCodigoNT2016(tabela, "7101", "87089990", "PC"), "KG");
    EXPECT_EQ(BuscaCodigoNT2016(tabela, "5501", "87089990", "PC"), "KG");
    EXPECT_EQ(BuscaCodigoNT2016(tabela, "5102", "87089990", "PC"), "PC");
    EXPECT_EQ(BuscaCodigoNT2016(tabela, "7101", "11111111", "PC"), "PC");
    EXPECT_EQ(BuscaCodigoNT2016({}, "7101", "87089990", "PC"), "PC");
}
