#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/data/provider.h"
#include "services/general/nota_entrada/nota_700.h"
#include "support/seams.h"
#include "utils/rest/dlg_frontend.h"

using namespace testing;

namespace {

TEST_F(InboundInvoice, TheClientsCallReportsRefusalsAndErrorsToTheFrontEndAndTheServersBlocksToTheUser)
{
    ScriptedPrompts prompts;
    // The caller's note writes each post through its own after-post handling.
    std::unique_ptr<Dataset> lida =
        conexao.AbreDataset("select * from FAT_MOVIMENTO_CAPA where NUMERO_NOTA_FISCAL = 700", {},
                            {"FAT_MOVIMENTO_CAPA", "EMPRESA;REVENDA;NUMERO_NOTA_FISCAL;SERIE_NOTA_FISCAL;"
                                                   "TIPO_TRANSACAO;CONTADOR"});
    Dataset& nota = *lida;
    int aposGravar = 0;
    nota.On(DatasetEvent::AfterPost, [&] {
        ++aposGravar;
        static_cast<void>(nota.ApplyUpdates(-1));
    });
    QStringList gravacoes;
    db->SetTrace([&](const QString& sql) {
        if (sql.startsWith("update FAT_MOVIMENTO_CAPA"))
            gravacoes << sql;
    });
    Dataset itens;
    Dataset adicoes;
    struct Caso
    {
        const char* nome;
        const char* preparo;
        int falha;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"a consolidated note", "update FAT_MOVIMENTO_CAPA set STATUS = 'F'", 0,
         "NF já consolidada, não permite alteração!"},
        {"an error", "", 1, "Erro ao executar a rotina ValidaItensNotaEntrada passo[04] - "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfaz(db);
        db.Run(caso.preparo);
        nota.Open();
        gravacoes.clear();
        TDlgFrontend front;
        db->FailStatement(caso.falha);

        EXPECT_FALSE(geral.ValidaItensNotaEntrada(nota, itens, adicoes, opcoes, front));

        db->FailStatement(0);
        ASSERT_EQ(front.TotalMsgs(), 1);
        EXPECT_THAT(front.BuscarMensagem(0).toStdString(), StartsWith(caso.mensagem));
        EXPECT_EQ(front.ListaDlgMsg[0].StatusCode, TDlgMensagem::Aviso);
        EXPECT_TRUE(front.InterrupcaoExit());
        // The note keeps its key and is left posted, neither written again nor handed to the caller's handling.
        EXPECT_FALSE(nota.IsEditing());
        EXPECT_EQ(nota["NUMERO_NOTA_FISCAL"].AsInteger(), 700);
        EXPECT_EQ(aposGravar, 0);
        EXPECT_THAT(gravacoes, IsEmpty());
    }

    // A block is the server's: told to the user through the module's callback, and left in the module's flag.
    {
        Transaction desfaz(db);
        db.Run("update FAT_MOVIMENTO_ITEM set CODFISCAL_OPERACAO = null where ORDEM = 2");
        nota.Open();
        TDlgFrontend front;
        EXPECT_FALSE(geral.ValidaItensNotaEntrada(nota, itens, adicoes, opcoes, front));
        EXPECT_EQ(front.TotalMsgs(), 0);
        EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Item da Nota sem Código Fiscal da Operação."));
        EXPECT_TRUE(geral.bPbNotaEntradaERRO);
        EXPECT_FALSE(nota.IsEditing());
        EXPECT_EQ(aposGravar, 0);
    }
    db->SetTrace({});
    // Which comes back for the caller's own posts.
    nota.Edit();
    nota["VALDESCONTO"].Set(12);
    nota.Post();
    EXPECT_EQ(aposGravar, 1);
    EXPECT_EQ(db.Rows("select VALDESCONTO from FAT_MOVIMENTO_CAPA"), QStringList{"12"});

    // A note that cannot be read is told, never thrown.
    Dataset semNota;
    TDlgFrontend front;
    EXPECT_FALSE(geral.ValidaItensNotaEntrada(semNota, itens, adicoes, opcoes, front));
    ASSERT_EQ(front.TotalMsgs(), 1);
    EXPECT_THAT(front.BuscarMensagem(0).toStdString(), StartsWith("Erro ao acessar os dados da nota - "));
}

} // namespace
