#include "services/general/avisos_usuario.h"
#include "services/support/test_services.h"

using namespace testing;

namespace {

struct UserNotices : Test, TestServices
{
    UserNotices() { LogIn(); }

    QString Avisos(TAvisosUsuario avisos = {})
    {
        geral.Mensagens().IntervaloMsgTimer(avisos);
        return QString("%1%2%3").arg(avisos.abreMensagem).arg(avisos.abreAutoriza).arg(avisos.abreSolicita);
    }
};

TEST_F(UserNotices, TellsOfUnreadMessagesPendingApprovalsAndAnsweredRequests)
{
    EXPECT_EQ(Avisos(), "000");
    EXPECT_EQ(Avisos({true, true, true}), "111");

    geral.GravaMensagem(0, SeededUser, "Erro ao enviar e-mail", "Sem conexão");
    EXPECT_EQ(db.Rows("select USUARIO_ORIGEM, ASSUNTO, MENSAGEM, SITUACAO from GER_MENSAGEM"),
              QStringList{"0|Erro ao enviar e-mail|Sem conexão|N"});
    EXPECT_EQ(Avisos(), "100");

    db.Run("insert into GER_FUNCAO (FUNCAO, TRATAMENTO) values (10, 'A');"
           "insert into GER_FUNCAO (FUNCAO, TRATAMENTO) values (11, 'N');"
           "insert into GER_APROVACAO (FUNCAO, USUARIO_APROV, USUARIO_SOLIC, APROVADO, ITEM_TOLMIR)"
           " values (10, 1, 1, 'B', 5);"
           "insert into GER_APROVACAO (FUNCAO, USUARIO_APROV, USUARIO_SOLIC, APROVADO) values (11, 9, 1, 'C')");
    EXPECT_EQ(Avisos(), "100");

    db.Run("insert into OFI_APROVACAO (EMPRESA, REVENDA, DEPARTAMENTO) values (1, 1, 3);"
           "insert into OFI_DEPARTAMENTO_USUARIO_APROV (EMPRESA, REVENDA, DEPARTAMENTO, USUARIO) values (1, 1, 3, 1);"
           "insert into GER_APROVACAO (FUNCAO, USUARIO_APROV, USUARIO_SOLIC, APROVADO) values (10, 9, 1, 'C')");
    EXPECT_EQ(Avisos(), "111");

    aplicacao.Execucao.ProcessoLoginAutomatico = "EXPORTA";
    EXPECT_EQ(Avisos({false, true, false}), "101");
    aplicacao.Execucao.ProcessoLoginAutomatico.clear();

    db.Run("update GER_USUARIO set TIPO_TELA_AUTORIZACAO = 'M'");
    EXPECT_EQ(Avisos({false, true, true}), "100");
}

} // namespace
