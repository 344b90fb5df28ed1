#include "billing/stock/cancela_nota_pecas.h"
#include "services/support/test_services.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

// A field attendance (contact 40, work order 900) sent parts out to a third party; the return note 800 of contact
// 55 brings back 2 of item 1, 1 of item 2 and 2 of item 3. Work-order part lines: 1 and 2 (items 1 and 2, sent out,
// with the third party) come back; 3 was never sent, 4 is of an item not on the note, 5 is not a part issue.
const char* const Atendimento = R"(
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('R01', 'RETORNO', 'E', 'N');
insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_TERCEIROS, QTD_ALOCADA, ORDEM_TRANSACAO)
    values (1, 1, 1, 5, 1, 10);
insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_TERCEIROS, QTD_ALOCADA, ORDEM_TRANSACAO)
    values (1, 1, 2, 3, 0, 20);
insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_TERCEIROS, QTD_ALOCADA, ORDEM_TRANSACAO)
    values (1, 1, 3, 2, 0, 30);
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    STATUS, CONTATO) values (1, 1, 800, '1', 'R01', 1, 'F', 55);
insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO, VAL_CUSTO_MEDIO_SEM_ICMSRET, CALCULADO)
    values (1, 1, 800, '1', 'R01', 1, 1, 1, 2, 20, 18, 'S');
insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO, VAL_CUSTO_MEDIO_SEM_ICMSRET, CALCULADO)
    values (1, 1, 800, '1', 'R01', 1, 2, 2, 1, 7.5, 7, 'S');
insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO, VAL_CUSTO_MEDIO_SEM_ICMSRET, CALCULADO)
    values (1, 1, 800, '1', 'R01', 1, 3, 3, 2, 12, 12, 'S');
insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, NRO_ATENDIMENTO_EXTERNO, ORIGEM, SITUACAO)
    values (1, 1, 55, 40, 'P', 1);
insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM, SITUACAO, USUARIO_ABRIU, FORMA_CONTATO)
    values (1, 1, 55, 'E', 'A', 7, 2);
insert into CAC_PROVIDENCIA (EMPRESA, REVENDA, CONTATO, PROVIDENCIA, DES_PROVIDENCIA) values (1, 1, 55, 3, 'LIGAR');
insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO) values (1, 1, 900, 40);
insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_LANCAMENTO, ITEM_ESTOQUE, TIPO_LANCAMENTO, SITUACAO,
    CONTATO_NF_REMESSA, NRO_SOLICITACAO, NRO_LANCAMENTO_SOL) values (1, 1, 900, 40, 1, 1, 1, 'T', 33, 1, 1);
insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_LANCAMENTO, ITEM_ESTOQUE, TIPO_LANCAMENTO, SITUACAO,
    CONTATO_NF_REMESSA, NRO_SOLICITACAO, NRO_LANCAMENTO_SOL) values (1, 1, 900, 40, 2, 2, 1, 'T', 33, 1, 2);
insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_LANCAMENTO, ITEM_ESTOQUE, TIPO_LANCAMENTO, SITUACAO,
    CONTATO_NF_REMESSA, NRO_SOLICITACAO, NRO_LANCAMENTO_SOL) values (1, 1, 900, 40, 3, 1, 1, 'T', null, 1, 3);
insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_LANCAMENTO, ITEM_ESTOQUE, TIPO_LANCAMENTO, SITUACAO,
    CONTATO_NF_REMESSA, NRO_SOLICITACAO, NRO_LANCAMENTO_SOL) values (1, 1, 900, 40, 4, 9, 1, 'T', 33, 1, 3);
insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_LANCAMENTO, ITEM_ESTOQUE, TIPO_LANCAMENTO, SITUACAO,
    CONTATO_NF_REMESSA, NRO_SOLICITACAO, NRO_LANCAMENTO_SOL) values (1, 1, 900, 40, 5, 3, 2, 'T', 33, 1, 3);
insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO, ITEM_ESTOQUE, SITUACAO)
    values (1, 1, 40, 1, 1, 1, 4);
insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO, ITEM_ESTOQUE, SITUACAO)
    values (1, 1, 40, 1, 2, 2, 4);
insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO, ITEM_ESTOQUE, SITUACAO)
    values (1, 1, 40, 1, 3, 3, 4);
insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE) values (1, 1, 55, 1, 1);
insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE) values (1, 1, 56, 1, 1)
)";

const QString Itens = "select ITEM_ESTOQUE, QTD_TERCEIROS, QTD_ALOCADA, ORDEM_TRANSACAO from PEC_ITEM_REVENDA"
                      " order by ITEM_ESTOQUE";
const QStringList ItensIniciais = {"1|5|1|10", "2|3|0|20", "3|2|0|30"};
const QString Linhas = "select ORDEM, ORDEM_TRANSACAO, CALCULADO from FAT_MOVIMENTO_ITEM order by ORDEM";
const QString Capa = "select STATUS, TOT_CUSTO_MEDIO, TOT_CUSTO_MEDIO_SEM_ICMSRET, USUARIO_CANCELAMENTO,"
                     " DTA_CANCELAMENTO_NOTA - current_date from FAT_MOVIMENTO_CAPA";
const QString PecasOs = "select NRO_LANCAMENTO, CONTATO_NF_RETORNO, SITUACAO from OFI_PECA_OS order by NRO_LANCAMENTO";
const QStringList PecasOsIniciais = {"1|null|T", "2|null|T", "3|null|T", "4|null|T", "5|null|T"};
const QString Solicitacoes = "select NRO_LANCAMENTO, SITUACAO from OFI_PECA_SOLICITADA order by NRO_LANCAMENTO";
const QString Contato = "select C.SITUACAO, C.RESULTADO, C.DTA_FECHAMENTO - cast(current_date as timestamp), A.SITUACAO"
                        " from CAC_CONTATO C join OFI_ATENDIMENTO A on A.CONTATO = C.CONTATO";
const QString Providencias = "select PROVIDENCIA, USUARIO, FORMA_CONTATO, TIPO_PROVIDENCIA, SUB_TIPO_PROVIDENCIA,"
                             " DES_PROVIDENCIA, ATIVO_PASSIVO, USUARIO_ENCAMINHADO, DTA_PROVIDENCIA -"
                             " cast(current_date as timestamp) from CAC_PROVIDENCIA order by PROVIDENCIA";
const QString Balcao = "select ATENDE_BALCAO from PEC_PECA_BALCAO order by ATENDE_BALCAO";
// An operation of this afternoon: the dates it writes are of its day, without the time.
const QDateTime Operacao(QDate::currentDate(), QTime(15, 30));

class CancelaNotaPecas : public ::testing::Test, public TestServices
{
protected:
    void SetUp() override { db.Run(Atendimento); }

    bool Aplica(const QString& tipo, const QString& opcao = {}, int contato = 55)
    {
        mensagem.clear();
        return notas.CancelaNotaFiscalPecas(db, 1, 1, contato, 800, 1, "1", "R01", tipo, Operacao, mensagem, opcao);
    }

    /// Everything the routine may write, as rows.
    QStringList Tudo()
    {
        QStringList tudo;
        for (const QString& sql : {Itens, Linhas, Capa, PecasOs, Solicitacoes, Contato, Providencias, Balcao})
            tudo << db.Rows(sql) << "--";
        return tudo;
    }

    QString mensagem;
    TContextoEstoque Contexto()
    {
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
        aplicacao.Usuario = 4;
        return ContextoEstoque(geral, funcoes);
    }

    TdmCancelaNotaPecasServer notas{Contexto()};
};

// The return takes the parts from the third party and allocates them, numbers each item's movement, marks the
// work order's lines that went out as returned with their requests served, and closes the contact with a provision;
// cancelling it afterwards gives every quantity back and releases the lines and requests, leaving the contact alone.
TEST_F(CancelaNotaPecas, DevolveECancelaDevolvendoTudo)
{
    ASSERT_TRUE(Aplica("D")) << mensagem.toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|3|3|11", "2|2|1|21", "3|0|2|31"}));
    EXPECT_EQ(db.Rows(Linhas), QStringList({"1|11|F", "2|21|F", "3|31|F"}));
    EXPECT_EQ(db.Rows(Capa), QStringList({"F|39,5|37|null|null"}));
    EXPECT_EQ(db.Rows(PecasOs), QStringList({"1|55|R", "2|55|R", "3|null|T", "4|null|T", "5|null|T"}));
    EXPECT_EQ(db.Rows(Solicitacoes), QStringList({"1|9", "2|9", "3|4"}));
    EXPECT_EQ(db.Rows(Contato), QStringList({"F|R|0|9"}));
    EXPECT_EQ(db.Rows(Providencias),
              QStringList({"3|null|null|null|null|LIGAR|null|null|null", "4|7|2|F|N|VENDA EXECUTADA|P|7|0"}));
    EXPECT_EQ(db.Rows(Balcao), QStringList({"56"}));

    db.Run(
        "insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE) values (1, 1, 55, 2, 1)");
    ASSERT_TRUE(Aplica("C")) << mensagem.toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|5|1|11", "2|3|0|21", "3|2|0|31"}));
    EXPECT_EQ(db.Rows(Capa), QStringList({"C|39,5|37|4|0"}));
    EXPECT_EQ(db.Rows(PecasOs), PecasOsIniciais);
    EXPECT_EQ(db.Rows(Solicitacoes), QStringList({"1|5", "2|5", "3|4"}));
    EXPECT_EQ(db.Rows(Contato), QStringList({"F|R|0|9"}));
    EXPECT_EQ(db.Rows(Providencias).size(), 2);
    EXPECT_EQ(db.Rows(Balcao), QStringList({"55", "56"}));
}

// Erasing the return gives the quantities back as a cancellation does and deletes the note with its lines.
TEST_F(CancelaNotaPecas, ApagaANotaDevolvendoOEstoque)
{
    ASSERT_TRUE(Aplica("D")) << mensagem.toStdString();
    ASSERT_TRUE(Aplica("E")) << mensagem.toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|5|1|11", "2|3|0|21", "3|2|0|31"}));
    EXPECT_EQ(db.Rows("select count(*) from FAT_MOVIMENTO_ITEM"), QStringList({"0"}));
    EXPECT_EQ(db.Rows("select count(*) from FAT_MOVIMENTO_CAPA"), QStringList({"0"}));
    EXPECT_EQ(db.Rows(PecasOs), PecasOsIniciais);
    EXPECT_EQ(db.Rows(Solicitacoes), QStringList({"1|5", "2|5", "3|4"}));
}

// Without a work order the lines that the attendance's shipment note sent out come back, whatever their state, and
// they take the contact the caller gives.
TEST_F(CancelaNotaPecas, SemOrdemDeServicoVoltamAsPecasDaRemessa)
{
    db.Run("delete from OFI_ORDEM_SERVICO;"
           "update OFI_PECA_OS set CONTATO_NF_REMESSA = 40, CONTATO = 12, SITUACAO = 'A' where NRO_LANCAMENTO = 3");
    ASSERT_TRUE(Aplica("D", {}, 81)) << mensagem.toStdString();
    EXPECT_EQ(db.Rows(PecasOs), QStringList({"1|null|T", "2|null|T", "3|81|R", "4|null|T", "5|null|T"}));
    // Line 3 serves the request of contact 12, which has none.
    EXPECT_EQ(db.Rows(Solicitacoes), QStringList({"1|4", "2|4", "3|4"}));
    db.Run("update OFI_PECA_SOLICITADA set CONTATO = 12 where NRO_LANCAMENTO = 3");
    ASSERT_TRUE(Aplica("D", {}, 81)) << mensagem.toStdString();
    EXPECT_EQ(db.Rows(Solicitacoes), QStringList({"1|4", "2|4", "3|9"}));
}

// Booking moves no quantities but numbers the movements and writes the totals; it closes the contact of origin 'P'
// only, and the option decides on the counter-sale rows.
TEST_F(CancelaNotaPecas, RegistraSemMoverQuantidades)
{
    const struct
    {
        QString opcao;
        QStringList balcao;
    } casos[] = {{"", {"56"}}, {"ST", {"56"}}, {"X", {"55", "56"}}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.opcao.toStdString());
        Transaction desfeita(db);
        ASSERT_TRUE(Aplica("S", caso.opcao)) << mensagem.toStdString();
        EXPECT_EQ(db.Rows(Itens), QStringList({"1|5|1|11", "2|3|0|21", "3|2|0|31"}));
        EXPECT_EQ(db.Rows(Linhas), QStringList({"1|11|F", "2|21|F", "3|31|F"}));
        EXPECT_EQ(db.Rows(Capa), QStringList({"F|39,5|37|null|null"}));
        EXPECT_EQ(db.Rows(PecasOs), PecasOsIniciais);
        EXPECT_EQ(db.Rows(Balcao), caso.balcao);
        // The contact is of origin 'E': only its attendance closes.
        EXPECT_EQ(db.Rows(Contato), QStringList({"A|null|null|9"}));
        EXPECT_EQ(db.Rows(Providencias).size(), 1);
    }
    db.Run("update CAC_CONTATO set ORIGEM = 'P'");
    ASSERT_TRUE(Aplica("S", "X")) << mensagem.toStdString();
    EXPECT_EQ(db.Rows(Contato), QStringList({"F|R|0|9"}));
    EXPECT_EQ(db.Rows(Providencias).last(), "4|7|2|F|N|VENDA EXECUTADA|P|7|0");
}

// A note without contact still moves its items; the statements keyed by the contact match nothing.
TEST_F(CancelaNotaPecas, NotaSemContatoNaoTocaNoAtendimento)
{
    db.Run("update FAT_MOVIMENTO_CAPA set CONTATO = null");
    ASSERT_TRUE(Aplica("D")) << mensagem.toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|3|3|11", "2|2|1|21", "3|0|2|31"}));
    EXPECT_EQ(db.Rows(PecasOs), PecasOsIniciais);
    EXPECT_EQ(db.Rows(Solicitacoes), QStringList({"1|4", "2|4", "3|4"}));
    EXPECT_EQ(db.Rows(Contato), QStringList({"A|null|null|1"}));
    EXPECT_EQ(db.Rows(Providencias).size(), 1);
    EXPECT_EQ(db.Rows(Balcao), QStringList({"55", "56"}));
}

// Whatever write of a return or of a cancellation fails, nothing is changed and the answer is false; only a failed
// request release says why. A failed read, the contact's and its last provision's too, reaches the caller, and
// nothing is changed either.
TEST_F(CancelaNotaPecas, CadaComandoFalhandoNadaMuda)
{
    ASSERT_TRUE(Aplica("D")) << mensagem.toStdString();
    for (const QString tipo : {"D", "C"}) {
        SCOPED_TRACE(tipo.toStdString());
        const QStringList antes = Tudo();
        QStringList comandos;
        {
            Transaction medida(db);
            db->SetTrace([&](const QString& sql) { comandos << sql; });
            ASSERT_TRUE(Aplica(tipo)) << mensagem.toStdString();
            db->SetTrace({});
        }
        ASSERT_EQ(Tudo(), antes);
        ASSERT_GT(comandos.size(), 10);
        // Without the caller's transaction the routine commits its own: one statement more.
        comandos << "commit";
        int escritas = 0, leituras = 0;
        for (int n = 1; n <= comandos.size(); ++n) {
            const QString comando = comandos[n - 1].trimmed().toLower();
            SCOPED_TRACE(comando.toStdString());
            db->FailStatement(n);
            if (comando.startsWith("select")) {
                ++leituras;
                EXPECT_THROW(Aplica(tipo), DatabaseError);
                db->FailStatement(0);
                EXPECT_EQ(Tudo(), antes);
                continue;
            }
            ++escritas;
            EXPECT_FALSE(Aplica(tipo));
            db->FailStatement(0);
            EXPECT_EQ(mensagem, comando.contains("situacao = 5")
                                    ? "Nota fiscal de atendimento de campo que foi feito a devolução de item na O.S."
                                    : "");
            EXPECT_EQ(Tudo(), antes);
        }
        EXPECT_GE(escritas, 8);
        EXPECT_GE(leituras, 2);
    }
}

} // namespace
