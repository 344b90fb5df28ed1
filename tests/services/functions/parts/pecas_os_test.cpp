// Work-order parts and their stock step, the budget postings and the two-taxation balances, on Firebird.

#include "platform/files.h"
#include "services/functions/parts/pecas.h"
#include "services/general/geral_server.h"
#include "services/support/test_services.h"
#include "suite/pecas01.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

struct PecasOS : Test, TestServices
{
    TPecasOS& os = geral.Pecas().OS();
    const TPecaSolicitada peca{.Empresa = 1, .Revenda = 1, .Contato = 500, .NroSolicitacao = 1, .NroLancamento = 1};

    PecasOS()
    {
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
        aplicacao.Parametros.Bitributacao = true;
        db.Run(R"(
            insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, QTD_PEDIDA, QTD_ORCADA,
                QTD_ALOCADA) values (1, 1, 10, 20, 2, 0, 1);
            insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, VENDEDOR) values (1, 1, 500, 7);
            insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, TIPO_SERVICO)
                values (1, 1, 500, 1, 3);
            insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO, ITEM_ESTOQUE,
                QUANTIDADE, VAL_UNITARIO, VAL_DESCONTO, PER_DESCONTO, TIPO_DESCONTO, KIT, QTD_ALOCADA)
                values (1, 1, 500, 1, 1, 10, 2.5, 40, 0, 0, 'V', 0, 1.5);
            insert into PEC_PECA_DUAS_TRIBUTACOES (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
                TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE, ORDEM_ITEM_NF, OPERACAO_ENTRADA_SAIDA, QTDE_SALDO, STATUS)
                values (1, 1, 100, '1', 'E01', 1, 10, 1, 'E', 5, 'F');
            insert into PEC_PECA_DUAS_TRIBUTACOES (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
                TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE, ORDEM_ITEM_NF, OPERACAO_ENTRADA_SAIDA, QTDE_SALDO, STATUS)
                values (1, 1, 101, '1', 'E01', 1, 10, 1, 'E', 3, 'F');
        )");
    }

    double Saldo(int nota)
    {
        return db->Scalar("select QTDE_SALDO from PEC_PECA_DUAS_TRIBUTACOES where NUMERO_NOTA_FISCAL = ?", {nota})
            .AsFloat();
    }
    double Disponivel() { return os.MovimentaItem(db, 1, 1, 10, "DISPONIVEL", "BALCAO", 0, true); }
    /// Links the order's launch to the entry of note `nota`, and consumes `quantidade` of it.
    void Vincula(int lancamento, int nota, double quantidade)
    {
        db->Execute("insert into OFI_PECA_OS_MAISTRIB (EMPRESA, REVENDA, NRO_OS, NRO_LANCAMENTO, CONTATO,"
                    " NRO_SOLICITACAO, EMPRESA_NOTA_FISCAL_E, REVENDA_NOTA_FISCAL_E, NUMERO_NOTA_FISCAL_E,"
                    " SERIE_NOTA_FISCAL_E, TIPO_TRANSACAO_E, CONTADOR_E, ORDEM_ITEM_NF_E)"
                    " values (1, 1, 900, ?, 500, 1, 1, 1, ?, '1', 'E01', 1, 1)",
                    {lancamento, nota});
        os.SubtraiQuantidadePecPecaDuasTributacoes({.Empresa = 1,
                                                    .Revenda = 1,
                                                    .NumeroNotaFiscal = nota,
                                                    .SerieNotaFiscal = "1",
                                                    .TipoTransacao = "E01",
                                                    .Contador = 1,
                                                    .ItemEstoque = 10,
                                                    .OrdemItemNf = 1},
                                                   quantidade);
    }
};

TEST_F(PecasOS, APartAddedAndRemovedLeavesStockAndBalanceAsTheyWere)
{
    // 20 + 2 ordered - 1 allocated.
    ASSERT_EQ(Disponivel(), 21);

    ASSERT_TRUE(os.GravaPecaPendenteOS(peca, 900));
    EXPECT_THAT(db.Rows("select NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO_SOL, KIT,"
                        " ITEM_ESTOQUE, VENDEDOR, TIPO_SERVICO, TIPO_LANCAMENTO, TIPO_ATENDIMENTO, SITUACAO,"
                        " TIPO_DESCONTO, INDTOT from OFI_PECA_OS"),
                ElementsAre("900|1|500|1|1|null|10|7|3|1|1|A|V|1"));
    EXPECT_EQ(Disponivel(), 18.5);
    Vincula(1, 100, 2.5);
    EXPECT_EQ(Saldo(100), 2.5);

    // Half a part comes back, then the rest leaves the order.
    db->Execute("update OFI_PECA_OS set QTD_DEVOLVIDA = 0.5");
    EXPECT_TRUE(os.DevolveItemOS(peca, 0.5));
    EXPECT_EQ(Saldo(100), 3);
    EXPECT_TRUE(os.ExclusaoItemOS(peca));
    EXPECT_EQ(Saldo(100), 5);
    EXPECT_EQ(Saldo(101), 3);
    EXPECT_THAT(db.Rows("select NRO_OS from OFI_PECA_OS_MAISTRIB"), IsEmpty());
    EXPECT_EQ(os.MovimentaItem(db, 1, 1, 10, "ORCADA", "OFICINA", -2.5, true), 0);
    EXPECT_EQ(Disponivel(), 21);
}

TEST_F(PecasOS, AFailedStockStepLeavesNoOrderRow)
{
    db->Execute("delete from PEC_ITEM_REVENDA");
    EXPECT_FALSE(os.GravaPecaPendenteOS(peca, 900));
    EXPECT_THAT(db.Rows("select NRO_OS from OFI_PECA_OS"), IsEmpty());

    // Inside the caller's transaction, only the order's own row goes.
    db->Execute("insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL) values (1, 1, 10, 20)");
    Transaction externa(db);
    db->Execute("update OFI_ATENDIMENTO set STATUS = 'X'");
    db->Execute("delete from PEC_ITEM_REVENDA");
    EXPECT_FALSE(os.GravaPecaPendenteOS(peca, 900));
    EXPECT_THAT(db.Rows("select NRO_OS from OFI_PECA_OS"), IsEmpty());
    EXPECT_THAT(db.Rows("select STATUS from OFI_ATENDIMENTO"), ElementsAre("X"));

    const TPecaSolicitada outra{.Empresa = 1, .Revenda = 1, .Contato = 500, .NroSolicitacao = 1, .NroLancamento = 9};
    EXPECT_FALSE(os.GravaPecaPendenteOS(outra, 900)) << "not requested";
}

TEST_F(PecasOS, DevolutionGoesToTheFirstLinkAndRemovalOfOneLaunchKeepsTheOthers)
{
    db->Execute("insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO,"
                " ITEM_ESTOQUE, QUANTIDADE) values (1, 1, 900, 1, 500, 1, 10, 1)");
    db->Execute("insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO,"
                " ITEM_ESTOQUE, QUANTIDADE) values (1, 1, 900, 2, 500, 1, 10, 2)");
    Vincula(1, 100, 1);
    Vincula(2, 101, 2);

    EXPECT_TRUE(os.DevolveItemOS({.Empresa = 1, .Revenda = 1, .Contato = 500, .NroSolicitacao = 1}, 1));
    EXPECT_EQ(std::pair(Saldo(100), Saldo(101)), std::pair(5.0, 1.0));

    EXPECT_TRUE(
        os.ExclusaoItemOS({.Empresa = 1, .Revenda = 1, .Contato = 500, .NroSolicitacao = 1, .NroLancamento = 2}));
    EXPECT_EQ(std::pair(Saldo(100), Saldo(101)), std::pair(5.0, 3.0));
    EXPECT_THAT(db.Rows("select NRO_LANCAMENTO from OFI_PECA_OS_MAISTRIB"), ElementsAre("1"));
}

TEST_F(PecasOS, BudgetPostingsMoveTheAllocatedQuantityAsItIs)
{
    db->Execute("insert into OFI_ORCAMENTO_MAISTRIB (EMPRESA, REVENDA, NRO_ORCAMENTO, NRO_LANCAMENTO, CONTATO,"
                " NRO_SOLICITACAO, EMPRESA_NOTA_FISCAL_E, REVENDA_NOTA_FISCAL_E, NUMERO_NOTA_FISCAL_E,"
                " SERIE_NOTA_FISCAL_E, TIPO_TRANSACAO_E, CONTADOR_E, ORDEM_ITEM_NF_E)"
                " values (1, 1, 77, 1, 500, 1, 1, 1, 101, '1', 'E01', 1, 1)");
    EXPECT_TRUE(os.Orcamento_OperacoesNaPecPecaDuasTrib(peca, 77, 10, "S"));
    EXPECT_EQ(Saldo(101), 1.5);
    EXPECT_TRUE(os.Orcamento_OperacoesNaPecPecaDuasTrib(peca, 77, 10, "A"));
    EXPECT_EQ(Saldo(101), 3);
    EXPECT_TRUE(os.Orcamento_OperacoesNaPecPecaDuasTrib(peca, 78, 10, "S")) << "no posting, nothing to move";
    EXPECT_EQ(Saldo(101), 3);

    aplicacao.Parametros.Bitributacao = false;
    EXPECT_TRUE(os.Orcamento_OperacoesNaPecPecaDuasTrib(peca, 77, 10, "S"));
    EXPECT_EQ(Saldo(101), 3);
}

TEST_F(PecasOS, TheBalanceLogNamesTheEntryLineWithEveryValueBound)
{
    os.SomaQuantidadePecPecaDuasTributacoes({.Empresa = 1,
                                             .Revenda = 1,
                                             .NumeroNotaFiscal = 100,
                                             .SerieNotaFiscal = "1",
                                             .TipoTransacao = "E01",
                                             .Contador = 7,
                                             .ItemEstoque = 10,
                                             .OrdemItemNf = 3},
                                            1.25);
    const QStringList linhas = QString::fromLatin1(ReadFile(LogBitributacao(conexao))).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_THAT(linhas.last().trimmed().toStdString(),
                AllOf(HasSubstr("SQL TdmGeralServer.SomaQuantidadePecPecaDuasTributacoes  update PEC_PECA_DUAS_"),
                      EndsWith("[1.25, 1, 1, 100, '1', 'E01', 7, 10, 3]")));
    EXPECT_EQ(Saldo(100), 5) << "no entry line has that counter";
}

TEST_F(PecasOS, WithoutTwoTaxationsNothingMoves)
{
    aplicacao.Parametros.Bitributacao = false;
    db->Execute("insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO,"
                " ITEM_ESTOQUE, QUANTIDADE) values (1, 1, 900, 1, 500, 1, 10, 1)");
    Vincula(1, 100, 1);
    EXPECT_TRUE(os.DevolveItemOS(peca, 1));
    EXPECT_TRUE(os.ExclusaoItemOS(peca));
    EXPECT_EQ(Saldo(100), 5);
    EXPECT_THAT(db.Rows("select NRO_LANCAMENTO from OFI_PECA_OS_MAISTRIB"), ElementsAre("1"));
}

TEST_F(PecasOS, TheStockEntriesOfThePartsLibrary)
{
    EXPECT_EQ(os.MovimentaItem(db, 1, 1, 10, "ALOCADA", "BALCAO", 0, true), 1);
    EXPECT_EQ(os.MovimentaItem(db, 1, 2, 10, "DISPONIVEL", "BALCAO", 0, true), -1) << "no stock at 1.2";
    EXPECT_EQ(os.MovimentaItem(db, 1, 2, 10, "ORCADA", "OFICINA", 1, true), -1);
    EXPECT_THROW(os.MovimentaItem(db, 1, 1, 10, "DISPONIVEL", "BALCAO", 1, true), Error);
    EXPECT_THROW(os.MovimentaItem(db, 1, 1, 10, "CONTABIL = 0, QTD_PEDIDA", "BALCAO", 1, true), Error);
    EXPECT_EQ(db.Rows("select QTD_CONTABIL, QTD_PEDIDA from PEC_ITEM_REVENDA"), QStringList{"20|2"});

    const QDateTime inicio(QDate(2026, 12, 1), QTime(0, 0));
    {
        Transaction desfeita(db);
        EXPECT_TRUE(os.LancaEncerramentoItem(1, 1, 10, inicio, true));
    }
    EXPECT_THAT(db.Rows("select ENCERRAMENTO from PEC_ENCERRAMENTO_ITEM"), IsEmpty());
    EXPECT_TRUE(os.LancaEncerramentoItem(1, 1, 10, inicio, true));
    EXPECT_TRUE(os.LancaEncerramentoItem(1, 1, 10, inicio, false));
    EXPECT_THAT(db.Rows("select ITEM_ESTOQUE, ENCERRAMENTO from PEC_ENCERRAMENTO_ITEM"), ElementsAre("10|N"));
}

TEST_F(PecasOS, WorkshopQuestions)
{
    aplicacao.DataProcessamento = QDate(2026, 12, 28);
    db.Run(R"(
        update OFI_ATENDIMENTO set ORIGEM = 'O', SITUACAO = 1, DTA_VALIDADE = '2026-12-01', CHASSI = '9BW123',
            CLIENTE_EMISSAO_NF = 40;
        insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, VENDEDOR, ORIGEM, SITUACAO, DTA_VALIDADE)
            values (1, 1, 501, 7, 'O', 0, '2026-12-01');
        insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, VENDEDOR, ORIGEM, SITUACAO, DTA_VALIDADE)
            values (1, 1, 502, 7, 'O', 0, '2027-01-10');
        insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, VENDEDOR, ORIGEM, SITUACAO, DTA_VALIDADE)
            values (1, 1, 503, 7, 'O', 2, '2026-12-01');
        insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, SITUACAO_OS, SERVICO_INTERNO)
            values (1, 1, 900, 501, 0, 1);
        insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, SITUACAO_OS, SERVICO_INTERNO)
            values (1, 1, 901, 500, 1, 8);
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, BLOQUEAR_TRAN_OS_INT_ABERTA) values ('V01', 'S');
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO) values ('V02');
        insert into OFI_PARAMETRO (EMPRESA, REVENDA, ENCERRAR_OS_POR_SOLICITACAO) values (1, 1, 'S');
    )");
    db->Execute("delete from OFI_ORDEM_SERVICO where NRO_OS = 901");
    QString contatos = "12";
    EXPECT_TRUE(os.PossuiAtendimentoAberto(1, 1, 7, "O", contatos, 0));
    EXPECT_EQ(contatos, "12500");
    contatos = "12, ";
    EXPECT_TRUE(os.PossuiAtendimentoAberto(1, 1, 7, "O", contatos, 40));
    EXPECT_EQ(contatos, "12, 500");
    contatos.clear();
    EXPECT_FALSE(os.PossuiAtendimentoAberto(1, 1, 7, "O", contatos, 41));

    EXPECT_FALSE(os.EncerrarOSPorSolicitacaoScania());
    aplicacao.DadosRevenda.Marca = "SCA";
    EXPECT_TRUE(os.EncerrarOSPorSolicitacaoScania());

    db->Execute("insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, SITUACAO_OS, SERVICO_INTERNO)"
                " values (1, 1, 901, 500, 1, 8)");
    QString mensagem = "x";
    EXPECT_TRUE(os.VeiculoPossuiOSInternaAberta("V01", "9BW123", mensagem));
    EXPECT_EQ(mensagem, "\r\rEmp.Rev. | O.S.\r1.1 | 901");
    EXPECT_FALSE(os.VeiculoPossuiOSInternaAberta("V02", "9BW123", mensagem));
    EXPECT_EQ(mensagem, "");
    EXPECT_FALSE(os.VeiculoPossuiOSInternaAberta("V01", "  ", mensagem));
}

} // namespace
