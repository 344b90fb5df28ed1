#include "services/general/paginas_parceiros.h"
#include "services/support/test_services.h"
#include "support/http_server.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct PartnerPages : Test, TestServices
{
    PartnerPages()
    {
        LogIn();
        db.Run("insert into VEI_PARAMETRO (EMPRESA, REVENDA, USA_INTEGRACAO_AVONALE, URL_AVONALE)"
               " values (1, 1, 'S', 'https://fi.parceiro.com.br');"
               "insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, CPF) values (1, 1, 5, '123.456.789-0');"
               "update GER_REVENDA set WS_CAPTURA_LEADS_ITAU = 'HTTPS://Banco.com.br/Leads/CAPTURA-LEAD.HTML'");
        aplicacao.DadosRevenda.CNPJ = "11.222.333/0001-81";
    }

    QString Fi(const QString& tipo, int proposta = 0, int vendedor = 5, const QString& loja = "44.555/0001-9")
    {
        QString mensagem;
        resultado = parceiros.IntegracaoFIAvonale(
            {.tipo = tipo, .cnpjLoja = loja, .vendedor = vendedor, .empresa = 1, .revenda = 1, .proposta = proposta},
            mensagem);
        return mensagem;
    }

    RecordingLauncher launcher;
    TPaginasParceiros& parceiros = geral.Parceiros();
    bool resultado = false;
};

TEST_F(PartnerPages, TheFinancePartnerPageOpensWithTheSellersCpfAndTheStoreEncoded)
{
    const QString pagina = "https://fi.parceiro.com.br/IntegracaoGVX.aspx?ReturnUrl=IntegracaoGVXInciarIntegracaoForm"
                           ".aspx?";
    const struct
    {
        QString tipo;
        int proposta;
        QString consulta;
    } casos[] = {
        {"I", 77, "Proposta=77,cpf=01234567890,CnpjLoja=44.555%2F0001-9"},
        {"S", 77, "Proposta=0,cpf=01234567890,CnpjLoja=44.555%2F0001-9"},
        {"M", 0, "monitoracao=true,cpf=01234567890,CnpjLoja=44.555%2F0001-9"},
        {"OD", 0, "novodespachante=true,cpf=01234567890,CnpjLoja=44.555%2F0001-9"},
        {"MD", 0, "despachantemonitoracao=true,cpf=01234567890,CnpjLoja=44.555%2F0001-9"},
    };
    for (const auto& caso : casos) {
        launcher.commands.clear();
        EXPECT_EQ(Fi(caso.tipo, caso.proposta), "") << caso.tipo.toStdString();
        EXPECT_TRUE(resultado);
        EXPECT_THAT(launcher.commands, ElementsAre(Command{"xdg-open", {pagina + caso.consulta}}));
    }
}

TEST_F(PartnerPages, TheFinancePartnerPageRefusesWhatIsMissingOrUnknown)
{
    EXPECT_EQ(Fi("I", 0), "Proposta, Cnpj da loja ou Cpf do vendedor não informado.");
    EXPECT_EQ(Fi("S", 0, 9), "Cnpj da loja ou Cpf do vendedor não informado.");
    EXPECT_EQ(Fi("M", 0, 5, ""), "Cnpj da loja ou Cpf do vendedor não informado.");
    EXPECT_EQ(Fi("X"), "Tipo de integração desconhecido: X.");
    EXPECT_FALSE(resultado);

    db.Run("update VEI_PARAMETRO set URL_AVONALE = 'file:///etc/passwd'");
    EXPECT_EQ(Fi("S"), "URL inválida. Verifique os parâmetros de veículos aba <F&&I Avonale>.");
    db.Run("update VEI_PARAMETRO set URL_AVONALE = 'https://fi.com\" --disable-web-security'");
    EXPECT_FALSE(Fi("S").isEmpty());
    db.Run("update VEI_PARAMETRO set URL_AVONALE = 'https://fi.com', USA_INTEGRACAO_AVONALE = 'N'");
    EXPECT_EQ(Fi("S"), "URL não informada. Verifique os parâmetros de veículos aba <F&&I Avonale>.");
    EXPECT_THAT(launcher.commands, IsEmpty());

    db.Run("update VEI_PARAMETRO set USA_INTEGRACAO_AVONALE = 'S'");
    launcher.succeeds = false;
    EXPECT_EQ(Fi("S"), "Não foi possível abrir o navegador.");
    EXPECT_FALSE(resultado);
}

TEST_F(PartnerPages, TheBankDashboardOpensTheLowerCasedAddressAsManagerOrMaster)
{
    QString mensagem = "antiga";
    EXPECT_TRUE(parceiros.IntegracaoItauPainelDeControle(1, 1, 3, mensagem));
    EXPECT_EQ(mensagem, "");
    EXPECT_TRUE(parceiros.IntegracaoItauPainelDeControle(1, 1, 0, mensagem));
    EXPECT_THAT(launcher.opened,
                ElementsAre(QUrl("https://banco.com.br/leads/dashboard-cross.html?&CNPJPDV=11.222.333%2F0001-81"
                                 "&CNPJCORBAN=11.222.333%2F0001-81&Usuario=GERENTE"),
                            QUrl("https://banco.com.br/leads/dashboard-cross.html?&CNPJPDV=11.222.333%2F0001-81"
                                 "&CNPJCORBAN=11.222.333%2F0001-81&Usuario=MASTER")));

    db.Run("update GER_REVENDA set WS_CAPTURA_LEADS_ITAU = null");
    EXPECT_FALSE(parceiros.IntegracaoItauPainelDeControle(1, 1, 0, mensagem));
    EXPECT_EQ(mensagem, "URL não informada. Verifique no cadastro de empresas/revendas aba <iCarros/Itaú> campo "
                        "\"URL Captura de Leads\".");
    db.Run("update GER_REVENDA set WS_CAPTURA_LEADS_ITAU = 'javascript:alert(1)'");
    EXPECT_FALSE(parceiros.IntegracaoItauPainelDeControle(1, 1, 0, mensagem));
    EXPECT_THAT(launcher.opened, SizeIs(2));
}

TEST_F(PartnerPages, TheBankReferralPageCarriesTheGivenValuesEncoded)
{
    TIndicacaoItau indicacao{.empresa = 1, .revenda = 1, .CPF = 123, .Nome = "José & Filhos", .Ano = 0};
    indicacao.DataNascimento = QDate(1980, 3, 7);
    indicacao.Placa = "ABC1D23";
    // Without a GVX code the first key begins with "&", as the bank reads it.
    EXPECT_EQ(parceiros.URLIndiqueItau(indicacao), "HTTPS://Banco.com.br/Leads/CAPTURA-LEAD.HTML&CPF=00000000123"
                                                   "&Nome=Jos%C3%A9%20%26%20Filhos&DataNascimento=07%2F03%2F1980"
                                                   "&Placa=ABC1D23");
    indicacao.GVX = "G1";
    indicacao.Ano = 2024;
    indicacao.PossuiSeguro = "S";
    parceiros.IndiqueItau(indicacao);
    ASSERT_THAT(launcher.opened, SizeIs(1));
    EXPECT_EQ(launcher.opened[0].toString(QUrl::FullyEncoded),
              "https://banco.com.br/Leads/CAPTURA-LEAD.HTML?GVX=G1&CPF=00000000123&Nome=Jos%C3%A9%20%26%20Filhos"
              "&DataNascimento=07%2F03%2F1980&Placa=ABC1D23&Ano=2024");

    // Only a web page is opened, and a dealership without one opens nothing.
    db.Run("update GER_REVENDA set WS_CAPTURA_LEADS_ITAU = 'C:\\Windows\\calc.exe'");
    parceiros.IndiqueItau(indicacao);
    db.Run("update GER_REVENDA set WS_CAPTURA_LEADS_ITAU = null");
    parceiros.IndiqueItau(indicacao);
    EXPECT_THAT(launcher.opened, SizeIs(1));
}

TEST_F(PartnerPages, LooksUpTheSellersCpfAndTheFilesFolder)
{
    EXPECT_EQ(parceiros.BuscaCpfVendedor(1, 1, 5), 1234567890.0);
    EXPECT_EQ(parceiros.BuscaCpfVendedor(1, 1, 6), 0.0);

    EXPECT_EQ(parceiros.BuscaDirArquivo(1, 1), aplicacao.PastaExecutavel() + "/");
    db.Run("update GER_REVENDA set DIR_ARQUIVOS = '/srv/arquivos/'");
    EXPECT_EQ(parceiros.BuscaDirArquivo(1, 1), "/srv/arquivos/");
    EXPECT_EQ(parceiros.BuscaDirArquivo(9, 9), "");
}

TEST_F(PartnerPages, TellsTheBackEndOfACancelledBatchInvoice)
{
    HttpServer server;
    aplicacao.Instalacao.URL_API_ZAVOR = server.Url();
    server.GrantToken("abc");
    const QByteArray rota = "/Pecas/Transacoes/Entradas/EntradaLoteXmlNfe/NotaCanceladaExcluidaSistema";
    const NotaFiscalModel nota{.Empresa = 1,
                               .Revenda = 1,
                               .NumeroNotaFiscal = 123,
                               .SerieNotaFiscal = "1",
                               .ChaveAcessoNfe = "4124",
                               .UsuarioCancelamento = 3};

    server.Answer(rota, R"({"sucesso": true})");
    EXPECT_TRUE(parceiros.CancelaNotaEntradaLoteXml(nota));
    EXPECT_TRUE(server.requests.last().body.contains(R"("NumeroNotaFiscal":123)"));
    server.Answer(rota, "True");
    EXPECT_FALSE(parceiros.CancelaNotaEntradaLoteXml(nota));
    server.Answer(rota, "true", 500);
    EXPECT_FALSE(parceiros.CancelaNotaEntradaLoteXml(nota));
}

} // namespace
