#include "platform/files.h"
#include "services/functions/fiscal/distribuicao.h"
#include "services/functions/fiscal/parametros_nfe.h"
#include "services/functions/fiscal/revenda_fiscal.h"

using namespace testing;

namespace {

constexpr char Emitente[] = "99888777000155";
constexpr char ChaveCompleta[] = "35240511222333000181550020000001237123456780";
constexpr char ChaveIlegivel[] = "35240599888777000155550010000004561000000011";
constexpr char ChaveDaRaiz[] = "35240511222333000999550010000007891000000012";

QString DocZip(int nsu, const QString& esquema, const QString& documento)
{
    return QString(R"(<docZip NSU="%1" schema="%2">%3</docZip>)").arg(nsu).arg(esquema, GZipBase64(documento.toUtf8()));
}

QString Lote(int ultNSU, const QStringList& documentos, const QString& raiz = "retDistDFeInt")
{
    return QString(R"(<%1 xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><cStat>138</cStat>)"
                   "<ultNSU>%2</ultNSU><loteDistDFeInt>%3</loteDistDFeInt></%1>")
        .arg(raiz)
        .arg(ultNSU)
        .arg(documentos.join(""));
}

QString Resumo(const QString& chave)
{
    return QString(R"(<resNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><chNFe>%1</chNFe>)"
                   "<CNPJ>%2</CNPJ><xNome>Fornecedor Resumido</xNome><IE>123</IE>"
                   "<dhEmi>2024-05-31T10:20:30-03:00</dhEmi><tpNF>1</tpNF><vNF>1500.50</vNF><cSitNFe>1</cSitNFe>"
                   "</resNFe>")
        .arg(chave, Emitente);
}

/// The sample note under another key, issued by `emitente` and, unless empty, addressed to that CNPJ.
QString Nota(const QString& chave = ChaveCompleta, const QString& emitente = Emitente, const QString& destinatario = {})
{
    QString xml = NotaDeExemplo("nota_400.xml")
                      .replace("<CNPJ>11222333000181</CNPJ><xNome>", QString("<CNPJ>%1</CNPJ><xNome>").arg(emitente))
                      .replace(ChaveCompleta, chave);
    if (!destinatario.isEmpty())
        xml.replace("<CPF>01234567890</CPF><xNome><![CDATA[",
                    QString("<CNPJ>%1</CNPJ><xNome><![CDATA[").arg(destinatario));
    return xml;
}

/// A processed note whose note the reader does not find.
QString NotaQueNaoSeLe(const QString& chave)
{
    return QString(R"(<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><NFe><Signature/></NFe>)"
                   "<protNFe><infProt><chNFe>%1</chNFe></infProt></protNFe></nfeProc>")
        .arg(chave);
}

struct Distribuicao : Test, RevendaFiscal
{
    Distribuicao() { funcoes.ParametrosNfe().CarregaParamNfeRevenda(1, 1, "NFe"); }

    TSituacaoServico Importa(int nsu = 0)
    {
        TSituacaoServico situacao;
        funcoes.Distribuicao().DistribuicaoDFe(1, 1, nsu, situacao);
        return situacao;
    }

    int NsuArmazenado(const QString& tabela = "FAT_NFE_DOWNLOAD")
    {
        return db
            ->Scalar("select PROXIMO_NUMERO from GER_NUMERADOR where NUMERADOR = 'ULTIMO_NSU' and TABELA = ?", {tabela})
            .AsInteger();
    }
};

/// A note's key that ends in `nsu`, so that each document of a batch has its own.
QString ChaveDoNsu(int nsu)
{
    return QString(ChaveCompleta).left(42) + QString::number(nsu).rightJustified(2, u'0');
}

} // namespace

TEST_F(Distribuicao, ABatchStoresEachDocumentOnceAndMovesTheNsuPastIt)
{
    RespondeFisco("138", "Documento localizado",
                  Lote(9, {DocZip(5, "resNFe_v1.01.xsd", Resumo(ChaveCompleta)), DocZip(6, "procNFe_v4.00.xsd", Nota()),
                           DocZip(7, "procNFe_v4.00.xsd", NotaQueNaoSeLe(ChaveIlegivel)),
                           DocZip(8, "resEvento_v1.01.xsd", "<resEvento/>"),
                           DocZip(9, "procNFe_v4.00.xsd", Nota(ChaveDaRaiz, "11222333000999"))}));

    const TSituacaoServico situacao = Importa();
    EXPECT_EQ(situacao.status, "138");
    EXPECT_EQ(situacao.descricao, "Documento localizado");
    EXPECT_EQ(conector.ultimaChamada, QStringList({"nfe", "0", RevendaFiscal::Cnpj}));
    EXPECT_EQ(conector.ultimoAcesso.urlServico, "sp/pro_distribuicao_nfe");

    const QStringList linhas{
        // The summary made the row, the complete note then moved its NSU and marked it whole.
        QString("%1|123|2|1500,5|31/05/2024 10:20:30|1|%2|123|Fornecedor Resumido|6|S").arg(ChaveCompleta, Emitente),
        // A note that the reader refused keeps its row, but not as whole.
        QString("%1|456|1|0|null|1||||7|null").arg(ChaveIlegivel),
    };
    const QString consulta = "select CHAVE_NFE, NRO_DOCUMENTO, SERIE_DOCUMENTO, VAL_DOCUMENTO, DT_EMISSAO, "
                             "STATUS_DOCTO, CNPJ_EMITENTE, IE_EMITENTE, RAZAO_SOCIAL, NSU, NFE_DOWNLOAD "
                             "from FAT_NFE_DOWNLOAD where EMPRESA = 1 and REVENDA = 1 order by NSU";
    EXPECT_EQ(db.Rows(consulta), linhas);
    EXPECT_EQ(db.Rows("select SEQUENCIA, CHAVE_NFE, CNPJ_EMISSOR, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
                      "CNPJ_DESTINATARIO, VAL_NOTA from FAT_XMLNFE_RECEBIDO"),
              QStringList{QString("1|%1|%2|123|2|%3|18").arg(ChaveCompleta, Emitente, RevendaFiscal::Cnpj)});
    EXPECT_EQ(db->Scalar("select XML_NOTA from FAT_XMLNFE_RECEBIDO").AsString(), Nota());
    EXPECT_EQ(NsuArmazenado(), 9);
    const QStringList erros = db.Rows("select MENSAGEM from GER_LOG_ERRO");
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(ChaveIlegivel)) << qPrintable(erros[0]);

    // The same batch again, asked after an older NSU, changes nothing and never lowers the stored one.
    EXPECT_EQ(Importa(3).status, "138");
    EXPECT_EQ(conector.ultimaChamada.value(1), "3");
    EXPECT_EQ(db.Rows(consulta), linhas);
    EXPECT_EQ(db->Scalar("select count(*) from FAT_XMLNFE_RECEBIDO").AsInteger(), 1);
    EXPECT_EQ(NsuArmazenado(), 9);
}

TEST_F(Distribuicao, TheNsuIsKeptInTheRowOfTheCompanyAndDealershipAsked)
{
    RespondeFisco("138", "", Lote(4, {DocZip(4, "resNFe_v1.01.xsd", Resumo(ChaveCompleta))}));
    TSituacaoServico situacao;
    funcoes.Distribuicao().DistribuicaoDFe(2, 7, 0, situacao);
    const QString consulta = "select EMPRESA, REVENDA, PROXIMO_NUMERO from GER_NUMERADOR "
                             "where NUMERADOR = 'ULTIMO_NSU' and TABELA = 'FAT_NFE_DOWNLOAD'";
    EXPECT_EQ(db.Rows(consulta), QStringList{"2|7|4"});
    // The document rows stay those of the current dealership.
    EXPECT_EQ(db.Rows("select EMPRESA, REVENDA, NSU from FAT_NFE_DOWNLOAD"), QStringList{"1|1|4"});

    RespondeFisco("138", "", Lote(6, {DocZip(6, "resNFe_v1.01.xsd", Resumo(ChaveDaRaiz))}));
    funcoes.Distribuicao().DistribuicaoDFe(2, 7, 0, situacao);
    EXPECT_EQ(conector.ultimaChamada.value(1), "4");
    EXPECT_EQ(db.Rows(consulta), QStringList{"2|7|6"});
}

TEST_F(Distribuicao, RulesOfTheRecipientAndOfTheRoot)
{
    aplicacao.Fiscal.DownloadDocCnpjRevenda = true;
    db->Execute("update GER_REVENDA set DOWNLOAD_RAIZ_CNPJ = 'S'");
    RespondeFisco("138", "",
                  Lote(3, {DocZip(1, "procNFe_v4.00.xsd", Nota(ChaveCompleta, Emitente, "11222333000262")),
                           DocZip(2, "resNFe_v1.01.xsd", Resumo(ChaveCompleta)),
                           DocZip(3, "procNFe_v4.00.xsd", Nota(ChaveDaRaiz, "11222333000999", RevendaFiscal::Cnpj))}));
    Importa();
    // The note for another establishment is skipped, its summary recorded; with the root option the company's own
    // note comes in.
    EXPECT_EQ(db.Rows("select CHAVE_NFE, NSU, NFE_DOWNLOAD from FAT_NFE_DOWNLOAD order by NSU"),
              QStringList({QString(ChaveCompleta) + "|2|null", QString(ChaveDaRaiz) + "|3|S"}));
}

TEST_F(Distribuicao, OtherStatusesAndFailuresKeepWhatWasNotStored)
{
    RespondeFisco("137", "Nenhum documento localizado");
    EXPECT_EQ(Importa().status, "137");
    EXPECT_EQ(NsuArmazenado(), 0) << "the first request creates the row";
    EXPECT_EQ(db->Scalar("select count(*) from FAT_NFE_DOWNLOAD").AsInteger(), 0);

    RespondeFisco("138", "", "<retDistDFeInt><cStat>138");
    TSituacaoServico situacao;
    EXPECT_THROW(funcoes.Distribuicao().DistribuicaoDFe(1, 1, 0, situacao), Error) << "an answer that does not parse";
    EXPECT_EQ(situacao.status, "138");
    EXPECT_EQ(NsuArmazenado(), 0);
}

// A document that cannot be read or stored, between two good ones, is logged with its NSU and passed over: both good
// ones come in and the stored NSU moves past the batch, so that the next call asks after it and goes the same way
// with the next batch. A summary whose key is known keeps its row, without the values it could not store.
TEST_F(Distribuicao, AMalformedDocumentIsLoggedAndTheBatchGoesOn)
{
    struct Caso
    {
        const char* nome;
        std::function<QString(int nsu)> documento;
        bool guardaChave;
    };
    const Caso casos[] = {
        {"docZip que não se descompacta",
         [](int nsu) {
             return QString(R"(<docZip NSU="%1" schema="procNFe_v4.00.xsd">não é base64</docZip>)").arg(nsu);
         },
         false},
        {"XML que não se lê", [](int nsu) { return DocZip(nsu, "resNFe_v1.01.xsd", "<resNFe><chNFe>"); }, false},
        {"nome maior que a coluna",
         [&](int nsu) {
             return DocZip(nsu, "resNFe_v1.01.xsd",
                           Resumo(ChaveDoNsu(nsu)).replace("Fornecedor Resumido", QString(71, u'X')));
         },
         true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db.Run("delete from FAT_NFE_DOWNLOAD; delete from GER_NUMERADOR");
        QStringList linhas;
        for (const int ruim : {2, 5}) {
            SCOPED_TRACE(ruim);
            db.Run("delete from GER_LOG_ERRO");
            RespondeFisco("138", "",
                          Lote(ruim + 1, {DocZip(ruim - 1, "resNFe_v1.01.xsd", Resumo(ChaveDoNsu(ruim - 1))),
                                          caso.documento(ruim),
                                          DocZip(ruim + 1, "resNFe_v1.01.xsd", Resumo(ChaveDoNsu(ruim + 1)))}));
            EXPECT_EQ(Importa().status, "138");
            EXPECT_EQ(conector.ultimaChamada.value(1), QString::number(ruim - 2));
            for (const int nsu : {ruim - 1, ruim, ruim + 1})
                if (nsu != ruim || caso.guardaChave)
                    linhas << QString("%1|%2|null").arg(ChaveDoNsu(nsu)).arg(nsu);
            EXPECT_EQ(db.Rows("select CHAVE_NFE, NSU, NFE_DOWNLOAD from FAT_NFE_DOWNLOAD order by NSU"), linhas);
            EXPECT_EQ(NsuArmazenado(), ruim + 1);
            const QStringList erros = db.Rows("select MENSAGEM from GER_LOG_ERRO");
            ASSERT_EQ(erros.size(), 1);
            EXPECT_TRUE(erros[0].startsWith(QString("Documento de NSU %1").arg(ruim))) << qPrintable(erros[0]);
        }
    }
}

// A database that stops answering stops the batch at the document it was storing: the NSU stays at the last one
// done, so that the next call asks for the rest again and takes it in.
TEST_F(Distribuicao, ADatabaseThatStopsAnsweringStopsTheBatch)
{
    RespondeFisco("138", "",
                  Lote(13, {DocZip(11, "resNFe_v1.01.xsd", Resumo(ChaveDoNsu(11))),
                            DocZip(12, "resNFe_v1.01.xsd", Resumo(ChaveDoNsu(12))),
                            DocZip(13, "resNFe_v1.01.xsd", Resumo(ChaveDoNsu(13)))}));
    // The second document's row, and the question whether the database still answers, both fail.
    int linhas = 0;
    db->SetTrace([&](const QString& sql) {
        if ((sql.startsWith("insert into FAT_NFE_DOWNLOAD") && ++linhas == 2) || sql.startsWith("select 1 "))
            throw DatabaseError("O banco de dados não responde.", sql);
    });
    EXPECT_THROW(Importa(), Error);
    db->SetTrace({});
    EXPECT_EQ(db.Rows("select NSU from FAT_NFE_DOWNLOAD order by NSU"), QStringList({"11"}));
    EXPECT_EQ(NsuArmazenado(), 11);

    EXPECT_EQ(Importa().status, "138");
    EXPECT_EQ(conector.ultimaChamada.value(1), "11");
    EXPECT_EQ(db.Rows("select NSU from FAT_NFE_DOWNLOAD order by NSU"), QStringList({"11", "12", "13"}));
    EXPECT_EQ(NsuArmazenado(), 13);
}

TEST_F(Distribuicao, TransportDocumentsOfWhichTheDealershipIsTheTaker)
{
    const auto cte = [](const QString& chave, const QString& tomador, const QString& valor) {
        return QString(R"(<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="3.00"><CTe><infCte Id="CTe%1">)"
                       "<ide><mod>57</mod><serie>1</serie><nCT>77</nCT><dhEmi>2024-06-01T08:00:00-03:00</dhEmi>%2</ide>"
                       "<emit><CNPJ>%3</CNPJ><IE>55</IE><xNome>Transportes</xNome></emit>"
                       "<rem><CNPJ>00000000000191</CNPJ></rem><receb><CNPJ>%4</CNPJ></receb>"
                       "<vPrest><vTPrest>%5</vTPrest></vPrest></infCte></CTe></cteProc>")
            .arg(chave, tomador, Emitente, RevendaFiscal::Cnpj, valor);
    };
    const QString recebedor = "35240699888777000155570010000000771000000010";
    const QString remetente = "35240699888777000155570010000000781000000010";
    const QString toma4 = "35240699888777000155570010000000791000000010";
    RespondeFisco(
        "138", "",
        Lote(3,
             {DocZip(1, "procCTe_v3.00.xsd", cte(recebedor, "<toma3><toma>2</toma></toma3>", "1,234.56")),
              DocZip(2, "procCTe_v3.00.xsd", cte(remetente, "<toma3><toma>0</toma></toma3>", "1")),
              DocZip(3, "procCTe_v3.00.xsd",
                     cte(toma4, "<toma3><toma>0</toma></toma3><toma4><CNPJ>11222333000181</CNPJ></toma4>", "99.9"))},
             "retDistCTeInt"));
    TSituacaoServico situacao;
    funcoes.Distribuicao().DistribuicaoCTe(1, 1, 0, situacao);
    EXPECT_EQ(conector.ultimaChamada.value(0), "cte");
    EXPECT_EQ(db.Rows("select CHAVE_NFE, NRO_DOCUMENTO, VAL_DOCUMENTO, COD_MODELO_NF_USOFISCAL, NSU, NFE_DOWNLOAD "
                      "from FAT_NFE_DOWNLOAD order by NSU"),
              QStringList({recebedor + "|77|1234,56|57|1|S", toma4 + "|77|99,9|57|3|S"}));
    EXPECT_EQ(db.Rows("select CHAVE_NFE, CNPJ_DESTINATARIO, DTA_EMISSAO from FAT_XMLNFE_RECEBIDO order by SEQUENCIA"),
              QStringList({recebedor + "|11222333000181|01/06/2024", toma4 + "|11222333000181|01/06/2024"}));
    EXPECT_EQ(NsuArmazenado("FAT_CTE_DOWNLOAD"), 3);

    // Fixed answer files are read only from the folder that the installation names.
    SaveFile(pasta.filePath("XmlRetornoParaTeste.xml"), Lote(4, {}, "retDistCTeInt").toUtf8());
    conector.ultimaChamada.clear();
    funcoes.Distribuicao().DistribuicaoCTe(1, 1, 0, situacao);
    EXPECT_EQ(conector.ultimaChamada.value(0), "cte");
    aplicacao.Instalacao.PastaTesteDistribuicao = pasta.path();
    conector.ultimaChamada.clear();
    funcoes.Distribuicao().DistribuicaoCTe(1, 1, 0, situacao);
    EXPECT_EQ(conector.ultimaChamada, QStringList());
    EXPECT_EQ(situacao.status, "TESTE");
    EXPECT_EQ(NsuArmazenado("FAT_CTE_DOWNLOAD"), 4);

    // The CT-e file of that folder stands in for every document of the batch.
    const QString doArquivo = "35240699888777000155570010000000801000000010";
    SaveFile(pasta.filePath("XmlCTEParaTeste.xml"), cte(doArquivo, "<toma3><toma>2</toma></toma3>", "10.5").toUtf8());
    SaveFile(
        pasta.filePath("XmlRetornoParaTeste.xml"),
        Lote(5, {DocZip(5, "procCTe_v3.00.xsd", cte(remetente, "<toma3><toma>0</toma></toma3>", "1"))}, "retDistCTeInt")
            .toUtf8());
    funcoes.Distribuicao().DistribuicaoCTe(1, 1, 0, situacao);
    EXPECT_EQ(db.Rows("select CHAVE_NFE, VAL_DOCUMENTO, NSU from FAT_NFE_DOWNLOAD where NSU = 5"),
              QStringList{doArquivo + "|10,5|5"});
    EXPECT_EQ(db->Scalar("select XML_NOTA from FAT_XMLNFE_RECEBIDO where CHAVE_NFE = ?", {doArquivo}).AsString(),
              cte(doArquivo, "<toma3><toma>2</toma></toma3>", "10.5"));
    EXPECT_EQ(NsuArmazenado("FAT_CTE_DOWNLOAD"), 5);

    // Without the setting the files stay unread.
    aplicacao.Instalacao.PastaTesteDistribuicao.clear();
    const QString doFisco = "35240699888777000155570010000000811000000010";
    RespondeFisco(
        "138", "",
        Lote(6, {DocZip(6, "procCTe_v3.00.xsd", cte(doFisco, "<toma3><toma>2</toma></toma3>", "2"))}, "retDistCTeInt"));
    funcoes.Distribuicao().DistribuicaoCTe(1, 1, 0, situacao);
    EXPECT_EQ(db.Rows("select CHAVE_NFE from FAT_NFE_DOWNLOAD where NSU = 6"), QStringList{doFisco});
}
