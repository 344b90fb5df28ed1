#include "core/consultas_contexto.h"
#include "core/memoria.h"
#include "core/projetos.h"
#include "core/revisao_serie_vw.h"
#include "core/support/test_context.h"
#include "support/printers.h"
#include "support/seams.h"

#include <gmock/gmock.h>

namespace {

class Consultas : public testing::Test, public TestContext
{
protected:
    Consultas()
    {
        Seed();
        aplicacao.Usuario = SeededUser;
        aplicacao.DadosRevenda.Marca = "VW";
        aplicacao.DadosRevenda.TipoMarca = "A";
    }

    TConsultasContexto& consultas = aplicacao.Consultas();
    TProjetos& projetos = aplicacao.Projetos();
    ScriptedPrompts prompts;
};

TEST_F(Consultas, DataHoraPutsTheServersTimeOnTheProcessingDate)
{
    aplicacao.DataProcessamento = QDate(2025, 2, 1);
    aplicacao.DadosRevenda.QtdHorasDifServidor = 3;

    const QDateTime servidor = aplicacao.DataHora(true, false);
    EXPECT_NEAR(servidor.secsTo(Clock::Now()), 0, 600);
    EXPECT_NEAR(servidor.secsTo(aplicacao.DataHora(true, true)), 3 * 3600, 600);
    EXPECT_EQ(aplicacao.DataHora().date(), QDate(2025, 2, 1));
}

TEST_F(Consultas, PricePolicyInForce)
{
    const struct
    {
        double percentual, garantia;
        const char* unica;
        int anterior;
        bool usa;
        int atual;
    } casos[] = {{0, 0, "", 2, false, 0},  {0, 5, "", 2, true, 2},   {0, 5, "3", 7, true, 0},
                 {10, 0, "3", 2, true, 3}, {10, 0, "X", 2, true, 2}, {-10, 0, "3", 0, true, 0}};
    TPoliticasPreco& politicas = aplicacao.Parametros.Politicas;
    for (const auto& caso : casos) {
        SCOPED_TRACE(&caso - casos);
        db->Execute("update PEC_PARAMETRO set PCT_POLITICA_4 = ?, PCT_POLITICA2_GAR = ?",
                    {caso.percentual, caso.garantia});
        db->Execute("update GER_USUARIO set POLITICA_VENDAPC = ?", {caso.unica});
        politicas.Politica_Atual = caso.anterior;

        consultas.VerificaPolitica();

        EXPECT_EQ(politicas.Usa_Politica_Preco, caso.usa);
        EXPECT_EQ(politicas.Politica_Atual, caso.atual);
        EXPECT_DOUBLE_EQ(politicas.Politica[3].Fator, caso.percentual / 100);
    }
}

TEST_F(Consultas, ExpiringPasswordIsOfferedForChange)
{
    db.Run("update GER_REVENDA set TROCA_SENHA_PERIODICA = 'S', QTDE_DIAS_TROCA_SENHA = 30, QTDE_DIAS_AVISA_TROCA = 5");
    TDadosUsuario& usuario = aplicacao.DadosUsuario;
    const auto trocadaHa = [&](int dias) {
        usuario.DtaUltTrocaSenha = Clock::Today().addDays(-dias);
        return consultas.VerificaTrocaSenha();
    };
    prompts.answers = {Button::No, Button::Yes};

    EXPECT_FALSE(consultas.VerificaTrocaSenha());
    EXPECT_FALSE(trocadaHa(24));
    EXPECT_TRUE(trocadaHa(25));
    EXPECT_FALSE(usuario.UsuarioSenhaExpirada || usuario.UsuarioTrocaSenha);
    EXPECT_TRUE(trocadaHa(30));
    EXPECT_TRUE(usuario.UsuarioSenhaExpirada && usuario.UsuarioTrocaSenha);
    EXPECT_EQ(prompts.TakeTexts(), (QStringList{"Sua Senha expira em [5] dias.\r\nDeseja alterá-la agora?",
                                                "Sua Senha expirou.\r\nDeseja alterá-la agora?"}));
}

TEST_F(Consultas, AnswersAreKeptUntilTheyExpireOrTheDealershipChanges)
{
    FixedClock relogio({{2025, 3, 10}, {12, 0}});
    db.Run("insert into REN_PARAMETRO (EMPRESA, REVENDA, UTILIZA_AGENDA_ONLINE) values (1, 1, 'S'); update GER_REVENDA "
           "set NAO_USA_CONTABILIDADE = 'S'");
    EXPECT_TRUE(projetos.UtilizaAgendaOnline() && consultas.NaoUsaContabilidade());

    aplicacao.Revenda = 2;
    EXPECT_FALSE(projetos.UtilizaAgendaOnline() || consultas.NaoUsaContabilidade());

    db.Run("update REN_PARAMETRO set REVENDA = 2");
    relogio.now = relogio.now.addSecs(900);
    EXPECT_FALSE(projetos.UtilizaAgendaOnline());
    relogio.now = relogio.now.addSecs(1);
    EXPECT_TRUE(projetos.UtilizaAgendaOnline());
}

TEST_F(Consultas, ProjectListsAreComparedByWholeItems)
{
    const struct
    {
        const char* colunas;
        bool ativo, ativoSemValidar;
    } casos[] = {{"USUARIO = ' '", true, true},
                 {"USUARIO = '10,21'", false, false},
                 {"USUARIO = '10, 1'", true, true},
                 {"EMPRESA_REVENDA = '11.1,1.12'", false, false},
                 {R"(EMPRESA_REVENDA = '"2.1","1.1"')", true, true},
                 {"TIPO_MARCA = 'C,M'", false, false},
                 {"TIPO_MARCA = 'X'", true, true},
                 {"MARCA = 'VWC'", false, false},
                 {"MARCA = null", false, true},
                 {"SITUACAO = 'D'", false, true},
                 {"TIPO = 'O'", false, true},
                 {"ATIVO = 'N'", false, false}};
    for (const auto& caso : casos) {
        db.Run(QString("delete from GER_PROJETOS;"
                       "insert into GER_PROJETOS (PROJETO, ATIVO, TIPO, SITUACAO, MARCA)"
                       " values ('P649', 'S', 'P', 'H', 'GM,VW');"
                       "update GER_PROJETOS set ")
               + caso.colunas);
        projetos.RelerParametros_GERProjeto();
        EXPECT_EQ(projetos.UtilizaGrupoEconomico(), caso.ativo) << caso.colunas;
        EXPECT_EQ(projetos.ProjetoAtivo_GerProjetos("P649"), caso.ativoSemValidar) << caso.colunas;
    }
}

TEST_F(Consultas, FailedProjectCheckIsNotRemembered)
{
    db.Run("insert into GER_PROJETOS (PROJETO, ATIVO, TIPO, SITUACAO, MARCA) values ('P521', 'S', 'P', 'L', 'VW')");
    db->FailStatement(1);
    EXPECT_FALSE(projetos.UtilizaLeadsNok());
    EXPECT_TRUE(projetos.UtilizaLeadsNok());
}

TEST_F(Consultas, SerialRevisionsFallInPeriodsOfFifteenMonths)
{
    db.Run(R"(insert into GER_PROJETOS (PROJETO, ATIVO) values ('P417', 'S');
              insert into OFI_FICHA_SEGUIMENTO (CHASSI, EMPRESA, PROG_REVISAO_SERIE, DTA_VENDA)
                  values ('9BW', 1, 'S', '2024-01-10');
              insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, DES_SOLICITACAO) values (1, 1, 5, 1, 'SEGUNDA REVISAO');
              insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, DES_SOLICITACAO) values (1, 1, 5, 2, 'COMPONENTES DA REVISAO'))");
    const TRevisaoSerieVW& revisao = aplicacao.RevisaoSerieVW();

    EXPECT_TRUE(revisao.VeiculoValidaRevisaoSerieVW("9BW"));
    EXPECT_FALSE(revisao.VeiculoValidaRevisaoSerieVW("OUTRO"));
    EXPECT_TRUE(revisao.PeriodoValidoRevisaoSerieVW("9BW", 1, {2025, 5, 10}));
    EXPECT_FALSE(revisao.PeriodoValidoRevisaoSerieVW("9BW", 1, {2025, 5, 20}));
    EXPECT_TRUE(revisao.PeriodoValidoRevisaoSerieVW("9BW", 2, {2025, 5, 20}));
    EXPECT_FALSE(revisao.PeriodoValidoRevisaoSerieVW("9BW", 4, {2028, 1, 1}));
    EXPECT_EQ(revisao.RetornaMsgPeriodoInvalidoRevisaoSerieVW("9BW", 2),
              "Data da 2º revisão não está dentro do período valido de 10/04/2025 a 10/07/2026");
    EXPECT_EQ(revisao.RetornaFaixaSolicitacaoRevisaoVW(5, 2), 2);
    EXPECT_EQ(revisao.RetornaFaixaSolicitacaoRevisaoVW(5, 3), 0);
}

TEST_F(Consultas, WebFolderIsCreatedPerDealership)
{
    aplicacao.DadosRevenda.DirArquivosWeb = Folder() + "/web";
    EXPECT_EQ(consultas.VerificaDiretorioWeb(), "DocumentosWeb/1.1/");
    EXPECT_TRUE(QDir(Folder() + "/web/DocumentosWeb/1.1").exists());
}

TEST(Memoria, ReportHasTheLoadAndSixTotals)
{
    EXPECT_THAT(AtualizaMemoriaUsada(TAplicacao()).StrMensagem.toStdString(),
                testing::MatchesRegex("Current memory load: [0-9]+%(\nTotal [a-z ]+: [0-9.]+ bytes){6}"));
}

} // namespace
