#include "estoque_nota_fixture.h"

#include "billing/stock/contexto_estoque.h"

#include <QDir>

namespace {

// Whatever statement of a receipt that serves pending requests and writes notices fails, nothing of it is kept.
TEST_F(EstoqueNota, CadaComandoDoRecebimentoFalhandoNadaMuda)
{
    PedidoComPendencias();
    const QString Tudo = "select (select list(ITEM_ESTOQUE || ':' || QTD_CONTABIL || ':' || QTD_PEDIDA) from"
                         " PEC_ITEM_REVENDA), (select list(QTDE_BAIXADA || ':' || SITUACAO) from PEC_ITEM_PEDIDO),"
                         " (select list(STATUS_PROVIDENCIA) from OFI_PECA_PENDENTE), (select count(*) from"
                         " GER_MENSAGEM), (select list(STATUS) from FAT_MOVIMENTO_CAPA) from RDB$DATABASE";
    const QStringList antes = db.Rows(Tudo);
    const qint64 inicio = db->StatementCount();
    {
        Transaction medida(db);
        ASSERT_EQ(Movimenta("N", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    }
    const qint64 comandos = db->StatementCount() - inicio;
    ASSERT_GT(comandos, 40);
    // On its own the movement ends with its commit: one statement more.
    for (int n = 1; n <= comandos + 1; ++n) {
        SCOPED_TRACE(n);
        db->FailStatement(n);
        EXPECT_EQ(Movimenta("N", "C01", 990, "1"), 3);
        db->FailStatement(0);
        EXPECT_EQ(db.Rows(Tudo), antes);
    }
}

// Whatever statement of a cancellation or an exclusion of the billed three-line sale fails, the stock, the demand
// counters and the invoice stay as billed.
TEST_F(EstoqueNota, CadaComandoDaReversaoFalhandoNadaMuda)
{
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    const QString Estado =
        "select R.ITEM_ESTOQUE, R.QTD_CONTABIL, R.VAL_ESTOQUE, R.VAL_ESTOQUE_SEM_ICMSRET, R.DEMANDA_MES,"
        " R.OCORRENCIA_VENDAS, R.DEMANDA_OFICINA, R.ORDEM_TRANSACAO, (select list(STATUS) from FAT_MOVIMENTO_CAPA),"
        " (select count(*) from FAT_MOVIMENTO_ITEM) from PEC_ITEM_REVENDA R order by R.ITEM_ESTOQUE";
    for (const QString operacao : {"C", "E"}) {
        SCOPED_TRACE(operacao.toStdString());
        CadaComandoFalha([&] { return Movimenta(operacao); }, Estado, 20);
    }
}

// Whatever statement of an entry that allocates to a work order and a counter attendance fails, or of its
// exclusion, which takes the allocations back, nothing of it is kept.
TEST_F(EstoqueNota, CadaComandoDaAlocacaoFalhandoNadaMuda)
{
    PendenciasDeOficinaEBalcao();
    const QString Estado =
        "select (select list(QTD_CONTABIL || ':' || QTD_ORCADA || ':' || QTD_NEGOCIACAO) from PEC_ITEM_REVENDA),"
        " (select list(STATUS_PROVIDENCIA || ':' || coalesce(DTA_CONCLUSAO, '-')) from OFI_PECA_PENDENTE),"
        " (select list(QTD_ALOCADA || ':' || SITUACAO) from OFI_PECA_SOLICITADA), (select count(*) from OFI_PECA_OS),"
        " (select list(COMPROMETIDO || ':' || coalesce(QTDE_COMPROMETIDA, 0)) from PEC_PECA_BALCAO),"
        " (select count(*) from GER_NUMERADOR), (select list(STATUS) from FAT_MOVIMENTO_CAPA) from RDB$DATABASE";
    const auto movimenta = [&](const QString& operacao) { return Movimenta(operacao, "C01", 985, "1"); };
    CadaComandoFalha([&] { return movimenta("N"); }, Estado, 30);
    ASSERT_EQ(movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    CadaComandoFalha([&] { return movimenta("E"); }, Estado, 20);
}

// Whatever statement of a billing fails, the stock and the invoice stay as they were and the answer is 3.
TEST_F(EstoqueNota, CadaComandoFalhandoNadaMuda)
{
    const QString Capa = "select STATUS, TOT_CUSTO_MEDIO from FAT_MOVIMENTO_CAPA";
    const QString Linhas =
        "select ORDEM, VAL_CUSTO_MEDIO, QTD_DISPONIVEL, CALCULADO from FAT_MOVIMENTO_ITEM order by ORDEM";
    const QStringList capa = db.Rows(Capa), linhas = db.Rows(Linhas);
    const qint64 antes = db->StatementCount();
    {
        Transaction medida(db);
        ASSERT_EQ(Movimenta("N"), 0);
    }
    const qint64 comandos = db->StatementCount() - antes;
    ASSERT_GT(comandos, 20);
    for (int n = 1; n <= comandos; ++n) {
        SCOPED_TRACE(n);
        db->FailStatement(n);
        EXPECT_EQ(Movimenta("N"), 3);
        db->FailStatement(0);
        EXPECT_FALSE(estoque.UltimoErro().isEmpty());
        EXPECT_TRUE(QFile::exists(Folder() + "/integrapecas.txt"));
        EXPECT_EQ(db.Rows(Itens), EstoqueInicial);
        EXPECT_EQ(db.Rows(Capa), capa);
        EXPECT_EQ(db.Rows(Linhas), linhas);
    }
}

// The trace of a failed movement is written beside the program, not in the installation's server folder.
TEST_F(EstoqueNota, RastroJuntoAoExecutavel)
{
    const QString servidor = QDir(Folder()).filePath("servidor");
    ASSERT_TRUE(QDir().mkpath(servidor));
    aplicacao.Instalacao.LocalServidor = servidor;
    TdmEstoquePecasServer modulo{ContextoEstoque(geral, funcoes), funcoes.Tributos().MediaImpostos()};
    EXPECT_EQ(Movimenta(modulo, 999), 3);
    EXPECT_TRUE(QFile::exists(aplicacao.JuntoAoExecutavel("integrapecas.txt")));
    EXPECT_FALSE(QFile::exists(QDir(servidor).filePath("integrapecas.txt")));
}

} // namespace
