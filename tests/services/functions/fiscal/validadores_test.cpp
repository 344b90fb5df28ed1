#include "platform/data/dataset.h"
#include "services/functions/fiscal/parametros_nfe.h"
#include "services/functions/fiscal/revenda_fiscal.h"
#include "services/functions/fiscal/validadores.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct Validadores : Test, RevendaFiscal
{
    TValidadores& validadores = funcoes.Validadores();
    ScriptedPrompts prompts;
};

} // namespace

TEST(ValidadoresPuros, WorkedExamples)
{
    const std::tuple<int, const char*, bool> ceps[] = {
        {1000000, "SP", true},  {999999, "SP", false},  {68900000, "AP", true},  {68900000, "PA", false},
        {5000000, "EX", true},  {5000000, "XX", false}, {69300000, "AM", false}, {69300000, "RR", true},
        {73000000, "DF", true}, {72900000, "GO", true}, {99999999, "RS", true},
    };
    for (const auto& [cep, estado, valido] : ceps)
        EXPECT_EQ(TValidadores::ChecaCEP(cep, estado), valido) << cep << " " << estado;
    EXPECT_EQ(TValidadores::FaixaCEPValidos("AM"), "69000-000 a 69299-999 e 69400-000 a 69899-999");
    EXPECT_EQ(TValidadores::FaixaCEPValidos("EX"), "Intervalo não definido");
    EXPECT_EQ(TValidadores::FaixaCEPValidos("XX"), "");

    const std::pair<const char*, const char*> textos[] = {
        {"", ""},
        {"  ", ""},
        {"11222333000181", "011.222.333/0001-81"},
        {"191", "000.000.001-91"},
        {"12345678901", "123.456.789-01"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
    };
    for (const auto& [texto, formatado] : textos)
        EXPECT_EQ(TValidadores::FormataCNPJCPF(texto), formatado) << texto;

    const std::pair<const char*, const char*> zeros[] = {
        {"0", "0"}, {"0A0", "A0"}, {"000", "0"}, {"", ""}, {"0012", "12"}};
    for (const auto& [codigo, semZeros] : zeros)
        EXPECT_EQ(TValidadores::RetiraZeros(codigo), semZeros) << codigo;
    EXPECT_EQ(TValidadores::RetiraBarras("1/2/3"), "123");
    EXPECT_EQ(TValidadores::RetiraEspacos(" 1 2 "), "12");
    EXPECT_EQ(TValidadores::RetiraPontos("1.2.3"), "123");
    EXPECT_EQ(TValidadores::Retiratraco("1-2"), "12");

    EXPECT_EQ(TValidadores::ValidarFormatoAnoMes("2024-05"), "");
    EXPECT_EQ(TValidadores::ValidarFormatoAnoMes(""), "");
    EXPECT_EQ(TValidadores::ValidarFormatoAnoMes("202405"), "Formato inválido [202405].\rO formato correto é AAAA-MM");
}

TEST_F(Validadores, DealerCodesByBrand)
{
    aplicacao.DadosRevenda.Marca = "GM";
    const std::tuple<const char*, const char*, const char*, QString> casos[] = {
        {"leap", "812345", "", ""},
        {"FIAT", "712345", "", "\n    Código DN deve começar com dígito 9. !\n    Digito DN !"},
        {"JEEP", "712345", "1", ""},
        {"PEUG", "1234", "1", "\n    Código DN SINCOM deve terminar com a letra \"P\". !"},
        {"CITR", "", "1", "\n    Código DN !"},
        {"GM", "1", "", "\n    Digito DN !"},
    };
    for (const auto& [marca, numero, digito, mensagem] : casos)
        EXPECT_EQ(validadores.ValidarNumeroDN(numero, digito, marca, false, "!"), mensagem) << marca;
    EXPECT_TRUE(prompts.shown.isEmpty());
    static_cast<void>(validadores.ValidarNumeroDN("1", "1", "PEUG", true, ""));
    const QStringList mostrados = prompts.TakeTexts();
    ASSERT_EQ(mostrados.size(), 1);
    EXPECT_TRUE(mostrados[0].startsWith("Informações Obrigatórias no Módulo: \n"));

    EXPECT_FALSE(validadores.ValidaMarca());
    EXPECT_EQ(validadores.FormataNumeroDN("123", "", true), "123");
    aplicacao.DadosRevenda.Marca = "JEEP";
    EXPECT_TRUE(validadores.ValidaMarca());
    EXPECT_EQ(validadores.FormataNumeroDN("123", "", true), "000123");
    EXPECT_EQ(validadores.FormataNumeroDN("123", "", false), "123");
}

TEST_F(Validadores, CharactersAndNegativeAccounts)
{
    EXPECT_TRUE(TValidadores::ProcuraStringEmString("a;b", ";"));
    EXPECT_FALSE(TValidadores::ProcuraStringEmString("a;b", "|"));
    EXPECT_EQ(prompts.TakeTexts(), QStringList{"Campo não pode conter o(s) caracter(es) [;]."});

    const QString positivo = "12,50";
    const QString negativo = "-3";
    EXPECT_EQ(TValidadores::SnapOn_ObtemValorContaNegativa(&positivo, nullptr, "", nullptr), -12.5);
    EXPECT_EQ(TValidadores::SnapOn_ObtemValorContaNegativa(&negativo, nullptr, "", nullptr), -3);
    const QString texto = "abc";
    EXPECT_EQ(TValidadores::SnapOn_ObtemValorContaNegativa(&texto, nullptr, "", nullptr), 0);
    auto contas = conexao.AbreDataset("select cast('C1' as varchar(10)) CODIGO, cast(7.25 as numeric(15,2)) VALOR "
                                      "from GER_EMPRESA");
    EXPECT_EQ(TValidadores::SnapOn_ObtemValorContaNegativa(&negativo, contas.get(), "C1", nullptr), -7.25);
    EXPECT_EQ(TValidadores::SnapOn_ObtemValorContaNegativa(nullptr, nullptr, "C2", contas.get()), 0);
}

TEST_F(Validadores, AccessKeys)
{
    conector.Responde({{"NfeStatus", "0000"}, {"NfeCStat", "100"}, {"NfeXMotivo", "Autorizado o uso da NF-e"}});
    EXPECT_TRUE(validadores.ValidaChaveAcesso(1, 1, ""));
    EXPECT_TRUE(validadores.ValidaChaveAcesso(1, 1, "35240511222333000181650020000001231123456780"));
    EXPECT_TRUE(conector.ultimaChamada.isEmpty()) << "model 65 is not checked";

    EXPECT_FALSE(validadores.ValidaChaveAcesso(1, 1, "35240511222333000181550020000001237123456781"));
    EXPECT_EQ(prompts.TakeTexts(), QStringList{"[Erro 2647] Não foi possível validar a chave de acesso.\r\n"
                                               "Motivo [99] - [Chave de Acesso da Nota Fiscal Eletrônica inválida.] "});
    EXPECT_TRUE(conector.ultimaChamada.isEmpty());

    // A sound key of Rio Grande do Sul is asked of that state's authority; the context keeps its own.
    const QString chave = "43240511222333000181550020000001237123456782";
    db->Execute("update GER_REVENDA set TIPO_UTILIZACAO_NFE = 'MI'");
    EXPECT_TRUE(validadores.ValidaChaveAcesso(1, 1, chave));
    EXPECT_EQ(conector.ultimaChamada, QStringList({"consulta", chave}));
    EXPECT_EQ(conector.ultimoAcesso.urlServico, "rs/pro_nfeconsultaprotocolo");
    EXPECT_EQ(conector.ultimoAcesso.codigoUF, 43);
    EXPECT_EQ(aplicacao.Fiscal.Origem.WsNfeConsultaProtocolo, "sp/pro_nfeconsultaprotocolo");
    EXPECT_EQ(aplicacao.Fiscal.NfeCodigoUf, 35);

    conector.Responde({{"NfeStatus", "0000"}, {"NfeCStat", "217"}, {"NfeXMotivo", "NF-e não consta na base"}});
    EXPECT_FALSE(validadores.ValidaChaveAcesso(1, 1, chave));
    EXPECT_EQ(prompts.TakeTexts(), QStringList{"[Erro 2647] Não foi possível validar a chave de acesso.\r\n"
                                               "Motivo [217] - [NF-e não consta na base] "});
    EXPECT_EQ(aplicacao.Fiscal.NfeCodigoUf, 35);

    // A consultation that raises, here with what is no standard exception, leaves the context as it was too.
    struct FalhaDoConector
    {};
    struct ConectorQueRompe : ConectorFalso
    {
        QString ConsultaNfe(const AcessoAoFisco& acesso, const QString&) override
        {
            ultimoAcesso = acesso;
            throw FalhaDoConector();
        }
    } rompe;
    rompe.Responde({{"NfeStatus", "0000"}});
    EXPECT_THROW(static_cast<void>(validadores.ValidaChaveAcesso(1, 1, chave)), FalhaDoConector);
    EXPECT_EQ(rompe.ultimoAcesso.codigoUF, 43);
    EXPECT_EQ(aplicacao.Fiscal.Origem.WsNfeConsultaProtocolo, "sp/pro_nfeconsultaprotocolo");
    EXPECT_EQ(aplicacao.Fiscal.NfeCodigoUf, 35);
}

TEST_F(Validadores, MaskingByBrand)
{
    using enum TTipoCampoAnonimizacao;
    struct Caso
    {
        const char* marca;
        const char* tipoMarca;
        TTipoCampoAnonimizacao tipo;
        const char* informacao;
        const char* mascarada;
    };
    const Caso casos[] = {
        {"VW", "A", tcaEndereco, "Rua Um, 1", ""},
        {"VW", "A", tcaNomes, "Ana Maria Souza", "Ana"},
        {"VW", "A", tcaCPF, "123.456.789-01", "XXX.XXX.X89-01"},
        {"VW", "A", tcaFoneCelular, "(11) 98765-4321", "XXXXX-4321"},
        {"VW", "A", tcaFoneCelular, "3333-4444", "XXXX-4444"},
        {"VW", "A", tcaPlacaVeiculo, "ABC-1D23", "***-1D23"},
        {"VW", "B", tcaChassi, "9BWZZZ377VT004251", "9BWZZZ377VT004251"},
        {"VW", "B", tcaNomes, "Ana Maria Souza", "Ana Maria Souza"},
        // Audi dealerships, of whatever type, mask as any other brand.
        {"AUDI", "", tcaNomes, "Ana Maria Souza", "Ana Maria Souza"},
        {"AUDI", "A", tcaEndereco, "Rua Um, 1", "Rua Um, 1"},
        {"AUDI", "A", tcaCPF, "123.456.789-01", "123.456.789-01"},
        {"AUDI", "B", tcaPlacaVeiculo, "ABC-1D23", "ABC-1D23"},
        {"AUDI", "A", tcaChassi, "9BWZZZ377VT004251", ""},
        {"LEAP", "", tcaNomes, "Ana Maria Souza", "Ana M"},
        {"LEAP", "", tcaNomes, "Ana", "Ana"},
        {"LEAP", "", tcaCPF, "123.456.789-01", "123.***.789-**"},
        {"LEAP", "", tcaPlacaVeiculo, "ABC-1D23", "***-1D23"},
        {"LEAP", "", tcaChassi, "9BWZZZ377VT004251", ""},
        {"LEAP", "", tcaFoneCelular, "(11) 98765-4321", "987654321"},
        {"MITS", "", tcaCPF, "123.456.789-01", "123******01"},
        {"MITS", "", tcaChassi, "9BWZZZ377VT004251", "9B************25*"},
        {"SUZU", "", tcaFoneCelular, "(11) 98765-4321", "XXX65-43XX"},
        {"SUZU", "", tcaFoneCelular, "(11) 98765-43XX", ""},
        {"FIAT", "", tcaNomes, "Ana Maria", "Ana Maria"},
        {"FIAT", "", tcaChassi, "9BWZZZ377VT004251", ""},
    };
    for (const Caso& caso : casos) {
        aplicacao.DadosRevenda.Marca = caso.marca;
        aplicacao.DadosRevenda.TipoMarca = caso.tipoMarca;
        EXPECT_EQ(validadores.RetornaAnonimizado(caso.informacao, caso.tipo), caso.mascarada)
            << caso.marca << " " << caso.informacao;
    }
}
