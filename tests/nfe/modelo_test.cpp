#include "nfe/serializer.h"
#include "nfe/support/apoio.h"
#include "platform/files.h"

#include <QTemporaryDir>

namespace {

TNotaFiscalEletronica NotaSemChave()
{
    TNotaFiscalEletronica nota;
    nota.Versao = TVersao::tv400;
    nota.Emitente.CNPJ = "11222333000181";
    nota.Identificacao = {
        .cUF = 35, .cNF = 12345678, .modNF = "55", .serie = 1, .nNF = 123, .dhEmi = QDateTime({2024, 5, 9}, {12, 0})};
    return nota;
}

} // namespace

TEST(Modelo, FieldsCleanWhatIsAssigned)
{
    TNotaFiscalEletronica nota;
    EXPECT_EQ(nota.Emitente.CNPJ, "");
    EXPECT_EQ(nota.Emitente.CNPJ = "", "00000000000000");
    EXPECT_EQ(nota.Emitente.CNPJ = "123456789012345", "12345678901234");
    EXPECT_EQ(nota.Emitente.CPF = "123", "00000000123");
    EXPECT_EQ(nota.Destinatario.IE = "12 34 5", "12345");
    EXPECT_EQ(nota.infAdFisco = " Ação\r\n& Cia ", "Acao  & Cia");
    EXPECT_EQ(nota.infCpl = " Ação\r\n& Cia ", "Acao  e Cia");

    TProduto produto;
    EXPECT_EQ(produto.NCM = "1234567890", "12345678");
    EXPECT_EQ(produto.Imposto.ICMS.CST = "0", "00");
    EXPECT_EQ(produto.Imposto.ICMS.CST = "101", "101");
    EXPECT_EQ(produto.Imposto.ICMS.CST = "4000", "40");
    EXPECT_EQ(produto.Imposto.IPI.CST = "050", "05");
}

TEST(Modelo, DocumentsTakeTheWidthOfTheirKind)
{
    TDestinatario destinatario;
    destinatario.SetCNPJCPF("12345678901");
    EXPECT_EQ(destinatario.CNPJCPF(), "00012345678901");
    destinatario.TipoPessoa = TTipoPessoa::tpOutros;
    destinatario.SetCNPJCPF("1");
    EXPECT_EQ(destinatario.CNPJCPF(), "00000000001");

    TautXML autorizado;
    autorizado.SetCNPJCPF("123456789012");
    autorizado.SetCNPJCPF("   ");
    EXPECT_EQ(autorizado.CNPJCPF(), "00123456789012");

    TFrete frete;
    frete.SetCNPFCPF(" ");
    EXPECT_EQ(frete.CNPFCPF(), "");
}

TEST(ChaveDeAcesso, CheckDigit)
{
    EXPECT_EQ(CalculaDigitoModulo11("1234", 9, false), "3");
    EXPECT_EQ(CalculaDigitoModulo11("1234", 9, true), "8");
    EXPECT_EQ(CalculaDigitoModulo11("111111111"), "9");
    EXPECT_EQ(CalculaDigitoModulo11("6"), "0");
    EXPECT_EQ(CalculaDigitoModulo11(""), "0");
    EXPECT_THROW(CalculaDigitoModulo11("12 4"), ConversionError);
}

TEST(ChaveDeAcesso, IsComputedOnce)
{
    TNotaFiscalEletronica nota = NotaSemChave();
    const QString corpo = "3524051122233300018155001000000123112345678";
    const QString chave = nota.ChaveDeAcesso();
    EXPECT_EQ(chave, corpo + CalculaDigitoModulo11(corpo));
    EXPECT_EQ(nota.Identificacao.cDV, chave.right(1).toInt());

    nota.Identificacao.nNF = 124;
    EXPECT_EQ(nota.ChaveDeAcesso(), chave);
}

TEST(ChaveDeAcesso, EmissionFormAndNumericCode)
{
    const std::tuple<TVersao, TFormaEmissao, double, const char*> casos[] = {
        {TVersao::tv400, TFormaEmissao::feSVCAN, 123, "600000123"},
        {TVersao::tv400, TFormaEmissao::feContingenciaNFCE, 987654321, "987654321"},
        {TVersao::tv310, TFormaEmissao::feNormal, 987654321, "187654321"},
        {TVersao::tv110, TFormaEmissao::feDPEC, 12345678, "012345678"},
    };
    for (const auto& [versao, emissao, codigo, esperado] : casos) {
        TNotaFiscalEletronica nota = NotaSemChave();
        nota.Versao = versao;
        nota.Identificacao.tpEmis = emissao;
        nota.Identificacao.cNF = codigo;
        EXPECT_EQ(nota.ChaveDeAcesso().mid(34, 9), esperado);
    }
}

TEST(ChaveDeAcesso, AFailureStoresNothing)
{
    TNotaFiscalEletronica nota = NotaSemChave();
    nota.Emitente.CNPJ = "1122233300A181";
    EXPECT_THROW(nota.GeraChave(), ConversionError);
    nota.Emitente.CNPJ = "11222333000181";
    EXPECT_EQ(nota.ChaveDeAcesso(), NotaSemChave().ChaveDeAcesso());
}

TEST(ChaveDeAcesso, ContingencyData)
{
    TNotaFiscalEletronica nota = NotaSemChave();
    nota.TotalICMS = {.vST = 10, .vNF = 1234.5};
    const QString corpo = "35211222333000181000000001234502109";
    EXPECT_EQ(nota.DadosAdicionais(), corpo + CalculaDigitoModulo11(corpo));
}

TEST(Serializer, LoadsTheTableOfTaxableUnits)
{
    const QTemporaryDir pasta;
    EXPECT_TRUE(TNFeSerializer(pasta.path()).NT2016001().isEmpty());

    SaveFile(pasta.filePath("NT2016-001.csv"), "NCM;uTrib\r\n1;KG\r\n2;UN;x\r\n3\r\n4;LT\r\n1;TON\r\n");
    EXPECT_EQ(TNFeSerializer(pasta.path()).NT2016001(), (QHash<QString, QString>{{"1", "TON"}, {"4", "LT"}}));
}
