#include "nfe/connector/biblioteca_fiscal.h"
#include "nfe/connector/consultas.h"
#include "platform/error.h"
#include "support/printers.h"

#include <gmock/gmock.h>

TEST(BibliotecaFiscal, PassesArgumentsInTheOrderOfEachExport)
{
    BibliotecaFiscal biblioteca(CONECTOR_DE_ECO);
    const AcessoAoFisco acesso{"4.00", "S", "integração", 2, 35, "url", "serial", "", "senha"};

    EXPECT_EQ(biblioteca.EventoNfe(acesso, "<é/>"), "4.00|S|integração|2|35|url|serial||senha|<é/>|");
    EXPECT_EQ(biblioteca.DistribuicaoCTe(acesso, 77, "cnpj"), "4.00|S|integração|2|35|77|cnpj|url|serial||senha|");
    const auto cupom = biblioteca.ConciliarCFeMFE("url", "chave");
    EXPECT_EQ(cupom.resposta, "");
    EXPECT_EQ(cupom.conciliacao, "url|chave|");
    EXPECT_THROW(biblioteca.ConsultaStatus(acesso), Error) << "not exported";
}

TEST(BibliotecaFiscal, WithoutTheLibraryCommandsFail)
{
    TConsultaNFe consulta;
    EXPECT_FALSE(consulta.Executa());
    EXPECT_EQ(consulta.Status(), "9000");
    EXPECT_TRUE(consulta.Detalhe().contains("ZavorGvxNfeCon"));

    QString erro;
    EXPECT_FALSE(VerificaAcessoInternet("S", "url", erro));
    EXPECT_TRUE(erro.startsWith("Erro ao executar módulo [ZavorGvxNfeCon]: "));
}
