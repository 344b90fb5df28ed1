#include "core/carga_contexto.h"
#include "core/marca.h"
#include "core/support/test_context.h"
#include "platform/formats.h"
#include "support/printers.h"
#include "support/seams.h"

#include <gmock/gmock.h>

namespace {

class Carga : public testing::Test, public TestContext
{
protected:
    Carga()
    {
        Seed();
        aplicacao.Usuario = SeededUser;
    }

    QString Recusa()
    {
        EXPECT_FALSE(carga.BuscaDadosRevenda());
        EXPECT_EQ(prompts.TakeTexts(), QStringList{carga.sPbMsgKorvanWeb()});
        return carga.sPbMsgKorvanWeb();
    }

    TCargaContexto& carga = aplicacao.Carga();
    ScriptedPrompts prompts;
};

TEST(Periodo, ProcessingMonthFollowsTheStockClosing)
{
    const struct
    {
        QDate processamento, servidor;
        bool valido;
    } casos[] = {{{2025, 1, 10}, {2025, 3, 10}, true},  {{2025, 2, 1}, {2025, 3, 10}, false},
                 {{2024, 12, 5}, {2025, 1, 2}, false},  {{2024, 12, 5}, {2024, 12, 31}, true},
                 {{2025, 1, 1}, {2024, 12, 31}, false}, {{2024, 11, 30}, {2024, 11, 30}, false},
                 {{2025, 1, 31}, {2025, 1, 1}, true}};
    for (const auto& caso : casos)
        EXPECT_EQ(TCargaContexto::PeriodoValido(caso.processamento, {2024, 12, 31}, caso.servidor), caso.valido)
            << qPrintable(FormatDate(caso.processamento));
}

TEST(Marca, IgnoresOnlyTheCharactersBelow33AtBothEnds)
{
    const struct
    {
        const char16_t* marca;
        const char16_t* tipo;
        TMarca esperada;
        TTipoMarca tipoEsperado;
    } casos[] = {
        {u" vw\t",
         u"\x01"
         u"a\r\n",
         TMarca::tmVolkswagen, TTipoMarca::ttmAutomoveis},
        {u"\u00a0VW", u"A\u00a0", TMarca::tmNone, TTipoMarca::ttmNone},
        {u"\u2003GM", u"\u3000M", TMarca::tmNone, TTipoMarca::ttmNone},
        {u"V W", u"", TMarca::tmNone, TTipoMarca::ttmNone},
    };
    for (const auto& [marca, tipo, esperada, tipoEsperado] : casos) {
        SCOPED_TRACE(QString::fromUtf16(marca).toStdString());
        const TDadosRevenda revenda{.Marca = QString::fromUtf16(marca), .TipoMarca = QString::fromUtf16(tipo)};
        EXPECT_EQ(Get_Marca(revenda), esperada);
        EXPECT_EQ(Get_TipoMarca(revenda), tipoEsperado);
    }
}

TEST_F(Carga, ChoosesTheDefaultOrTheAutomaticDealership)
{
    db.Run("update GER_USUARIO_REVENDA set PADRAO = null, CAIXA = 3;"
           "insert into GER_USUARIO_REVENDA (USUARIO, EMPRESA, REVENDA, PADRAO, CAIXA, IMPRESSORA) values (1, 1, 2, "
           "'s', 4, 5)");
    const auto escolhida = [&](const char* empresa, const char* revenda) {
        EXPECT_TRUE(carga.BuscaRevendaPadraoUsuario(empresa, revenda));
        return std::pair(aplicacao.Revenda, aplicacao.DadosUsuario.CaixaUsuarioRevenda);
    };
    EXPECT_EQ(escolhida("1", "9"), std::pair(9, -1));
    EXPECT_EQ(escolhida("1", ""), std::pair(2, 4));
    EXPECT_EQ(escolhida("1", "1"), std::pair(1, 3));

    aplicacao.Usuario = 99;
    EXPECT_FALSE(carga.BuscaRevendaPadraoUsuario());
    EXPECT_TRUE(prompts.TakeTexts().join("").startsWith("[Erro 2009]"));
}

TEST_F(Carga, LoadsTheDealership)
{
    db.Run(R"(insert into GER_REVENDA (EMPRESA, REVENDA, RAZAO_SOCIAL, NOME_FANTASIA, USA_NOME_FANTASIA_RODAPE, MARCA,
                                       URL_ZAVOR_GVX, TIPO_LOJA)
                  values (1, 2, 'FILIAL SA', 'FILIAL', 'S', 'LX', 'h/ZavorGVXPrincipal', 'L');
              update PEC_PARAMETRO set REVENDA = 2;
              insert into VEI_PARAMETRO (EMPRESA, REVENDA, UTILIZA_PRECO_EDICAO) values (1, 2, 'S'))");
    aplicacao.Revenda = 2;
    aplicacao.Instalacao.URLAzure = "  ";

    ASSERT_TRUE(carga.BuscaDadosRevenda());

    EXPECT_EQ(aplicacao.DadosRevenda.NomeEmpresa, "AUTO TESTE LTDA");
    EXPECT_EQ(aplicacao.DadosRevenda.RazaoSocial, "FILIAL SA");
    EXPECT_EQ(aplicacao.DadosRevenda.RevendaRodape, "FILIAL");
    EXPECT_EQ(Get_Marca(aplicacao.DadosRevenda), TMarca::tmToyota);
    EXPECT_TRUE(aplicacao.Parametros.Usa_Preco_Edicao);
    EXPECT_TRUE(aplicacao.LojaQMV);
    EXPECT_EQ(aplicacao.APIZavorGVX(), "h/ZavorGVX");
    aplicacao.Instalacao.URL_API_ZAVOR = "api";
    EXPECT_EQ(aplicacao.APIZavorGVX(), "api");
}

TEST_F(Carga, RefusesWhatIsNotRegistered)
{
    aplicacao.Revenda = 9;
    EXPECT_EQ(Recusa(), "[Erro 2008] Revenda não encontrada. Código [9]");
    db.Run("delete from GER_REVENDA");
    EXPECT_EQ(Recusa(), "[Erro 2007] Nenhuma revenda cadastrada.");
    aplicacao.Empresa = 4;
    EXPECT_EQ(Recusa(), "[Erro 2006] Empresa não encontrada. Código [4]");
    db.Run("delete from GER_EMPRESA");

    QString mensagem;
    EXPECT_FALSE(carga.BuscaDadosRevendaWeb(mensagem));
    EXPECT_EQ(mensagem, "[Erro 2005] Nenhuma empresa cadastrada.");
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(Carga, AnotherProcessingDateNeedsTheRight)
{
    aplicacao.DataProcessamento = aplicacao.DataProcessamento.addDays(aplicacao.DataProcessamento.day() > 1 ? -1 : 1);
    EXPECT_TRUE(Recusa().startsWith("[Erro 2454]"));

    db.Run("insert into GER_FUNCAO_USUARIO values (1, 247)");
    EXPECT_TRUE(carga.BuscaDadosRevenda());
    aplicacao.Usuario = 0;
    EXPECT_TRUE(carga.BuscaDadosRevenda());
    EXPECT_EQ(carga.sPbMsgKorvanWeb(), "");
}

TEST_F(Carga, StockClosedLongAgoOrNeverBarsTheLoad)
{
    db.Run("update PEC_PARAMETRO set DATA_ENCERRAMENTO = null");
    EXPECT_TRUE(Recusa().contains("Mês/Ano [01/1900]"));
    db.Run("update PEC_PARAMETRO set DATA_ENCERRAMENTO = '2019-12-31'");
    EXPECT_TRUE(Recusa().contains("Mês/Ano [01/2020]"));

    aplicacao.Execucao.Sistema = "NFE";
    EXPECT_TRUE(carga.BuscaDadosRevenda());
}

TEST_F(Carga, DatabaseFailureIsNeverReadAsAMissingRow)
{
    const qint64 antes = db->StatementCount();
    ASSERT_TRUE(carga.BuscaDadosRevenda());
    for (int comando = int(db->StatementCount() - antes); comando > 0; --comando) {
        db->FailStatement(comando);
        EXPECT_THROW(static_cast<void>(carga.BuscaDadosRevenda()), DatabaseError) << comando;
    }
}

TEST_F(Carga, FederatedSignInFindsTheUserByAddress)
{
    AddUser(2, "SEM");
    db.Run("update GER_USUARIO set EMAIL = iif(USUARIO = 1, 'Ana@Exemplo.test', '');"
           "update GER_EMPRESA set AUTENTICACAO_FEDERADA = 'S', TENANT_ID = 't'");

    carga.VersaoBDValida();
    EXPECT_TRUE(aplicacao.AutenticacaoFederada.UtilizaAutenticacaoFederada);
    EXPECT_TRUE(carga.BuscaUsuarioAutenticacaoFederada("ana@exemplo.TEST"));
    EXPECT_EQ(aplicacao.UsuarioAutenticacaoFederada.Passwd, SeededPassword);
    EXPECT_FALSE(carga.BuscaUsuarioAutenticacaoFederada(""));
    EXPECT_EQ(aplicacao.UsuarioAutenticacaoFederada.Usuario, -1);

    // A read that fails (a database without these columns) leaves the sign-in off and its texts empty.
    db->FailStatement(1);
    EXPECT_NO_THROW(carga.VersaoBDValida());
    EXPECT_FALSE(aplicacao.AutenticacaoFederada.UtilizaAutenticacaoFederada);
    EXPECT_EQ(aplicacao.AutenticacaoFederada.Tenand_id, "");

    // Two users with one address: neither signs in.
    db.Run("update GER_USUARIO set EMAIL = 'ana@exemplo.test' where USUARIO = 2");
    try {
        static_cast<void>(carga.BuscaUsuarioAutenticacaoFederada("Ana@Exemplo.test"));
        ADD_FAILURE() << "one of two users signed in";
    } catch (const Error& erro) {
        EXPECT_EQ(erro.Message(), "Mais de um usuário com o e-mail [Ana@Exemplo.test]. Acesso não permitido.");
    }
    EXPECT_EQ(aplicacao.UsuarioAutenticacaoFederada.Usuario, -1);

    carga.VersaoBDValida();
    db.Run("update GER_EMPRESA set EMPRESA = 2");
    carga.VersaoBDValida();
    EXPECT_FALSE(aplicacao.AutenticacaoFederada.UtilizaAutenticacaoFederada);
    EXPECT_EQ(aplicacao.AutenticacaoFederada.Tenand_id, "");
}

} // namespace
