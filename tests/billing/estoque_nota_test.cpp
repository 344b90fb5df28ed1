#include "billing/stock/estoque_pecas_server.h"
#include "services/functions/parts/pecas.h"
#include "services/functions/taxes/tributos.h"
#include "services/support/test_services.h"
#include "suite/pecas01.h"
#include "support/printers.h"

#include "support/seams.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Three items of dealership 1/1 with stock, and a workshop sale of three lines: 3 of the first at a cost of 30.00,
// 1 of the second without cost, and the whole stock (2) of the third.
const char* const Estoque = R"(
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('V21', 'VENDA', 'S', 'N');
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('C01', 'COMPRA', 'E', 'N');
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME, IDENTIFICACAO) values (1, 1, 5, 'OFICINA', 'O');
insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB) values (1, 1, 'A1');
insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB) values (1, 2, 'B2');
insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB) values (1, 3, 'C3');
insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE, VAL_ESTOQUE_SEM_ICMSRET,
    BASE_ICMS_RETIDO, VAL_ICMS_RETIDO, QTD_PEDIDA, QTD_NEGOCIACAO, QTD_BOUTIQUE, QTD_ALOCADA, QTD_ORCADA, QTD_LITIGIO,
    QTD_TERCEIROS, QTD_CONFERENCIA, QTD_COMPROMETIDA, QTD_RES_OFICINA, QTD_TRANSITO, QTD_NEGOCIACAO_BOUTIQUE,
    DEMANDA_MES, OCORRENCIA_VENDAS, DEMANDA_OFICINA, DEMANDA_BALCAO, DEMANDA_TELEMARK, ORDEM_TRANSACAO)
    select EMPRESA, 1, ITEM_ESTOQUE, case ITEM_ESTOQUE when 1 then 10 when 2 then 5 else 2 end,
    case ITEM_ESTOQUE when 1 then 100 when 2 then 50 else 30 end, case ITEM_ESTOQUE when 1 then 100 when 2 then 50 else 30 end,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0 from PEC_ITEM_ESTOQUE;
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    STATUS, DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO)
    values (1, 1, 700, '1', 'V21', 1, 'A', current_date, 5, 10, 77, 900);
insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO, VAL_CUSTO_MEDIO_SEM_ICMSRET, ATUALIZA_DEMANDA)
    values (1, 1, 700, '1', 'V21', 1, 1, 1, 3, 30, 30, 'S');
insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO, VAL_CUSTO_MEDIO_SEM_ICMSRET, ATUALIZA_DEMANDA)
    values (1, 1, 700, '1', 'V21', 1, 2, 2, 1, 0, 0, 'S');
insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO, VAL_CUSTO_MEDIO_SEM_ICMSRET, ATUALIZA_DEMANDA)
    values (1, 1, 700, '1', 'V21', 1, 3, 3, 2, 24, 24, 'S')
)";

const QString Itens = "select ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE, VAL_ESTOQUE_SEM_ICMSRET, DEMANDA_MES,"
                      " OCORRENCIA_VENDAS, DEMANDA_OFICINA, DEMANDA_BALCAO from PEC_ITEM_REVENDA order by ITEM_ESTOQUE";
const QStringList EstoqueInicial = {"1|10|100|100|0|0|0|0", "2|5|50|50|0|0|0|0", "3|2|30|30|0|0|0|0"};

/// The parts library, which posts every closing entry, or refuses them all.
struct TPecasComEncerramento : ZGPecas01
{
    QStringList encerrados;
    bool recusa = false;
    bool DLL_LancaEncerramentoItem(Database&, int, int, int item, const QDateTime&, bool) override
    {
        encerrados << QString::number(item);
        return !recusa;
    }
    QString DLL_MensagemErro() const override { return "Encerramento recusado."; }
};

class EstoqueNota : public ::testing::Test, public TestServices
{
protected:
    void SetUp() override { db.Run(Estoque); }

    int Movimenta(const QString& operacao, const QString& tipo = "V21", int numero = 700)
    {
        return Movimenta(estoque, numero, operacao, tipo);
    }

    /// An invoice of dealership 1 with one line of item 1 of quantity `q` and cost 10.00.
    void Nota(int numero, const QString& tipo, double q, const QString& capa = {}, const QString& linha = {},
              const QString& serie = "1")
    {
        db->Execute("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, STATUS, DTA_ENTRADA_SAIDA, CLIENTE, CONTATO, FATOPERACAO)"
                    " values (1, 1, ?, ?, ?, 1, 'A', current_date, 10, 77, ?)",
                    {numero, serie, tipo, numero});
        db->Execute("insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO,"
                    " VAL_CUSTO_MEDIO_SEM_ICMSRET, ATUALIZA_DEMANDA) values (1, 1, ?, ?, ?, 1, 1, 1, ?, 10, 10, 'S')",
                    {numero, serie, tipo, q});
        const QString chave = QString(" where NUMERO_NOTA_FISCAL = %1").arg(numero);
        if (!capa.isEmpty())
            db->Execute("update FAT_MOVIMENTO_CAPA set " + capa + chave);
        if (!linha.isEmpty())
            db->Execute("update FAT_MOVIMENTO_ITEM set " + linha + chave);
    }

    int Movimenta(const QString& operacao, const QString& tipo, int numero, const QString& serie)
    {
        return estoque.AtualizaEstoqueNotaFiscal(db, {.empresa = 1,
                                                      .revenda = 1,
                                                      .numeroNota = double(numero),
                                                      .serie = serie,
                                                      .tipoTransacao = tipo,
                                                      .contador = 1,
                                                      .operacao = operacao,
                                                      .dataHora = QDateTime::currentDateTime()});
    }

    /// Moves invoice `numero` of series "1" through a module of other settings than the fixture's.
    int Movimenta(TdmEstoquePecasServer& servidor, int numero, const QString& operacao = "N",
                  const QString& tipo = "C01")
    {
        return servidor.AtualizaEstoqueNotaFiscal(db, {.empresa = 1,
                                                       .revenda = 1,
                                                       .numeroNota = double(numero),
                                                       .serie = "1",
                                                       .tipoTransacao = tipo,
                                                       .contador = 1,
                                                       .operacao = operacao,
                                                       .dataHora = QDateTime::currentDateTime()});
    }

    /// Entry 990 of user 3 receives 4 of item 1 and 1 of item 2 against order 40 (6 of item 1 ordered, 3 of 4 of
    /// item 2 received), while two contacts of customer JOSE wait for item 1: 90 (the older) for 3, 91 for 2.
    void PedidoComPendencias()
    {
        db.Run(
            "update PEC_ITEM_ESTOQUE set DES_ITEM_ESTOQUE = 'FILTRO' where ITEM_ESTOQUE = 1;"
            "update PEC_ITEM_REVENDA set QTD_PEDIDA = 6 where ITEM_ESTOQUE = 1;"
            "update PEC_ITEM_REVENDA set QTD_PEDIDA = 1 where ITEM_ESTOQUE = 2;"
            "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA,"
            " SITUACAO) values (1, 1, 40, 1, 1, 6, 0, '0');"
            "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA,"
            " SITUACAO) values (1, 1, 40, 2, 2, 4, 3, '2');"
            "insert into FAT_CLIENTE (CLIENTE, NOME) values (10, 'JOSE');"
            "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, USUARIO_ABRIU, DTA_CONTATO)"
            " values (1, 1, 91, 10, 5, '2026-02-01');"
            "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, USUARIO_ABRIU, DTA_CONTATO)"
            " values (1, 1, 90, 10, 5, '2026-01-05');"
            "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
            " QUANTIDADE, STATUS_PROVIDENCIA) values (1, 1, 91, 1, 1, 40, 1, 2, '3');"
            "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
            " QUANTIDADE, STATUS_PROVIDENCIA) values (1, 1, 90, 1, 1, 40, 1, 3, '0');"
            "insert into PEC_PARAMETRO (EMPRESA, REVENDA, TIPO_AVISO_RECEBIMENTO) values (1, 1, 'T');"
            "insert into GER_USUARIO_REVENDA (USUARIO, EMPRESA, REVENDA, NOTIFICACAO_PECA) values (6, 1, 1, 'S');"
            "insert into GER_USUARIO_REVENDA (USUARIO, EMPRESA, REVENDA, NOTIFICACAO_PECA) values (7, 1, 1, 'N')");
        Nota(990, "C01", 4, "USUARIO = 3", "PEDIDO = 40, REVENDA_PEDIDO = 1, CONFERENCIA = 'S'");
        db->Execute(
            "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
            " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO, PEDIDO, REVENDA_PEDIDO)"
            " values (1, 1, 990, '1', 'C01', 1, 2, 2, 1, 9, 40, 1)");
    }

    /// Entry 985 brings 3 and 1 of item 1 against order 40, for which work order 12 (contact 90, the older) waits
    /// for 3 and counter attendance 91 for 2.
    void PendenciasDeOficinaEBalcao()
    {
        db.Run(
            "insert into OFI_PARAMETRO (EMPRESA, REVENDA, ATUALIZAR_ITEM_PENDENTE) values (1, 1, 'S');"
            "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA)"
            " values (1, 1, 40, 1, 1, 10, 0);"
            "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM, DTA_CONTATO) values (1, 1, 90, 'O', "
            "'2026-01-05');"
            "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM, DTA_CONTATO) values (1, 1, 91, 'P', "
            "'2026-02-01');"
            "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, VENDEDOR) values (1, 1, 90, 8);"
            "insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, SITUACAO_OS) values (1, 1, 12, 90, 1);"
            "insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, TIPO_SERVICO) values (1, 1, 90, "
            "1, "
            "2);"
            "insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO, ITEM_ESTOQUE,"
            " QUANTIDADE, QTD_ALOCADA, SITUACAO, VAL_UNITARIO) values (1, 1, 90, 1, 1, 1, 3, 0, 4, 20);"
            "insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, QUANTIDADE, "
            "VAL_UNITARIO)"
            " values (1, 1, 91, 1, 1, 2, 15);"
            "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
            " QUANTIDADE, STATUS_PROVIDENCIA, NRO_OS, NRO_SOLICITACAO, NRO_LANCAMENTO, DTA_INCLUSAO)"
            " values (1, 1, 90, 1, 1, 40, 1, 3, '3', 12, 1, 1, '2026-01-05');"
            "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
            " QUANTIDADE, STATUS_PROVIDENCIA, NRO_LANCAMENTO, DTA_INCLUSAO)"
            " values (1, 1, 91, 1, 1, 40, 1, 2, '3', 1, '2026-02-01')");
        Nota(985, "C01", 3, {}, "PEDIDO = 40, REVENDA_PEDIDO = 1, CONFERENCIA = 'N'");
        db->Execute(
            "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
            " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO, PEDIDO, REVENDA_PEDIDO,"
            " CONFERENCIA) values (1, 1, 985, '1', 'C01', 1, 2, 1, 1, 3, 40, 1, 'N')");
    }

    /// Contact 77 is a boutique counter attendance, and every item has 6 held for the boutique.
    void AtendimentoBoutique()
    {
        db.Run("insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, CONTATO_BOUTIQUE, ORIGEM)"
               " values (1, 1, 77, 'S', 'P');"
               "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM, USUARIO_ABRIU, FORMA_CONTATO)"
               " values (1, 1, 77, 'P', 5, 2);"
               "update PEC_ITEM_REVENDA set QTD_BOUTIQUE = 6");
    }

    /// Fails each statement of `movimento` in turn, as its successful run counts them (one more, its commit, when it
    /// opens the transaction itself): every failure answers 3 and leaves `estado` as it was.
    void CadaComandoFalha(const std::function<int()>& movimento, const QString& estado, int minimo)
    {
        const QStringList antes = db.Rows(estado);
        const qint64 inicio = db->StatementCount();
        {
            Transaction medida(db);
            ASSERT_EQ(movimento(), 0) << estoque.UltimoErro().toStdString();
        }
        const qint64 comandos = db->StatementCount() - inicio;
        ASSERT_GT(comandos, minimo);
        ASSERT_EQ(db.Rows(estado), antes);
        for (int n = 1; n <= comandos + 1; ++n) {
            SCOPED_TRACE(n);
            db->FailStatement(n);
            EXPECT_EQ(movimento(), 3);
            db->FailStatement(0);
            EXPECT_EQ(db.Rows(estado), antes);
        }
    }

    /// The program's context for user 4 of dealership 1/1 (or `revenda`), with the brand given.
    TContextoEstoque Contexto(const QString& marca = {}, int revenda = 1)
    {
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
        aplicacao.Usuario = 4;
        TContextoEstoque contexto = ContextoEstoque(geral, funcoes);
        contexto.revenda = revenda;
        contexto.marca = marca;
        contexto.pastaRastro = Folder();
        return contexto;
    }

    TPecasComEncerramento pecas;
    ZGPecas01::Override pecasEmUso{pecas};
    TdmEstoquePecasServer estoque{Contexto(), funcoes.Tributos().MediaImpostos()};
};

// Billing takes the quantities and costs out and counts the workshop's demand; a line without cost moves the stock
// value by a cent, and the line that empties its item carries the item's whole value as its cost.
//
// Item 3's value without withheld ICMS does not come back whole (30, then 0, then 24), and that is the rule: the line
// that empties the item takes the whole stock value only as its cost, while its cost without withheld ICMS stays the
// line's 24; the 6 left over is cleared with the rest of an item without stock, and the cancellation gives back 24.
TEST_F(EstoqueNota, FaturaECancelaDevolvendoTudo)
{
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|7|70|70|3|1|3|0", "2|4|49,99|49,99|1|1|1|0", "3|0|0|0|2|1|2|0"}));
    EXPECT_EQ(
        db.Rows("select ORDEM, VAL_CUSTO_MEDIO, QTD_DISPONIVEL, CALCULADO from FAT_MOVIMENTO_ITEM order by ORDEM"),
        QStringList({"1|30|10|F", "2|0|5|F", "3|30|2|F"}));
    EXPECT_EQ(db.Rows("select STATUS, TOT_CUSTO_MEDIO, TOT_CUSTO_MEDIO_SEM_ICMSRET from FAT_MOVIMENTO_CAPA"),
              QStringList({"F|60|54"}));
    EXPECT_EQ(db.Rows("select count(*) from PEC_ITEM_REVENDA where DTA_SAIDA = current_date"), QStringList({"3"}));

    ASSERT_EQ(Movimenta("C"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|10|100|100|0|0|0|0", "2|5|50|50|0|0|0|0", "3|2|30|24|0|0|0|0"}));
    EXPECT_EQ(db.Rows("select STATUS, USUARIO_CANCELAMENTO, DTA_CANCELAMENTO_NOTA - current_date"
                      " from FAT_MOVIMENTO_CAPA"),
              QStringList({"C|4|0"}));
}

TEST_F(EstoqueNota, ExcluiDevolvendoOEstoqueEApagandoANota)
{
    db.Run("insert into FAT_MOVIMENTO_IMPOSTOS (ID_MOV_IMP, EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
           " TIPO_TRANSACAO, CONTADOR) values (1, 1, 1, 700, '1', 'V21', 1);"
           "insert into FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, VENDEDOR) values (1, 1, 700, '1', 'V21', 1, 8)");
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    ASSERT_EQ(Movimenta("E"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|10|100|100|0|0|0|0", "2|5|50|50|0|0|0|0", "3|2|30|24|0|0|0|0"}));
    EXPECT_EQ(db.Rows("select (select count(*) from FAT_MOVIMENTO_CAPA) + (select count(*) from FAT_MOVIMENTO_ITEM)"
                      " + (select count(*) from FAT_MOVIMENTO_IMPOSTOS) + (select count(*) from FAT_NOTAS_VENDEDOR)"
                      " from RDB$DATABASE"),
              QStringList({"0"}));
}

// An entry of 10 can be cancelled while the stock still holds 10 within a thousandth, and not below.
TEST_F(EstoqueNota, CancelamentoDeEntradaSoComEstoque)
{
    db.Run("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, STATUS, DTA_ENTRADA_SAIDA) values (1, 1, 800, '1', 'C01', 1, 'A', current_date);"
           "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO, VAL_CUSTO_MEDIO_SEM_ICMSRET)"
           " values (1, 1, 800, '1', 'C01', 1, 1, 1, 10, 80, 80)");
    {
        // The stock is marked as changed when the workstation's clock says, not at the movement's time.
        const FixedClock relogio(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)));
        ASSERT_EQ(Movimenta("N", "C01", 800), 0) << estoque.UltimoErro().toStdString();
    }
    EXPECT_EQ(db.Rows("select QTD_CONTABIL, VAL_ESTOQUE, QTD_ULT_ENTRADA, CUS_ULT_ENTRADA,"
                      " DTA_ULT_ENTRADA - current_date, extract(year from DTA_ESTOQUE_ALTERADO),"
                      " extract(second from DTA_ESTOQUE_ALTERADO) from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
              QStringList({"20|180|10|8|0|2031|9"}));

    struct Caso
    {
        double estoque;
        int resultado;
        QString depois;
    };
    for (const Caso& caso : {Caso{9.99, 1, "9,99|99,99"}, Caso{9.9995, 0, "0|0"}}) {
        SCOPED_TRACE(caso.estoque);
        db->Execute("update PEC_ITEM_REVENDA set QTD_CONTABIL = ?, VAL_ESTOQUE = 99.99 where ITEM_ESTOQUE = 1",
                    {caso.estoque});
        EXPECT_EQ(Movimenta("C", "C01", 800), caso.resultado);
        EXPECT_EQ(db.Rows("select QTD_CONTABIL, VAL_ESTOQUE from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
                  QStringList({caso.depois}));
    }
}

TEST_F(EstoqueNota, RecusaNomeiaOItem)
{
    db.Run(
        "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, STATUS, DTA_ENTRADA_SAIDA) values (1, 1, 800, '1', 'C01', 1, 'F', current_date);"
        "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO) values (1, 1, 800, '1', 'C01', 1, 1, 2, 6, 6)");
    EXPECT_EQ(Movimenta("C", "C01", 800), 1);
    EXPECT_EQ(estoque.UltimoErro(), "Quantidade em Estoque do Item [B2] não permite Cancelamento/Exclusão.");
    db.Run("update PEC_ITEM_REVENDA set QTD_CONTABIL = 20, QTD_ALOCADA = -1 where ITEM_ESTOQUE = 2");
    EXPECT_EQ(Movimenta("C", "C01", 800), 2);
    EXPECT_EQ(estoque.UltimoErro(), "Item [B2] possui quantidade negativa. Verificar!");
}

// Each row: an invoice of one line of item 1 (10 in stock, worth 100.00) and what billing leaves, then what
// cancelling leaves.
TEST_F(EstoqueNota, QuantidadesLaterais)
{
    db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('T01', 'S', 'T');"
           "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('Z01', 'E', 'Z');"
           "insert into GER_REVENDA (EMPRESA, REVENDA, CLIENTE) values (1, 2, 55);"
           "insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_TRANSITO) values (1, 2, 1, 0);"
           "insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, COMPROMETIDO,"
           " CONTATO_BOUTIQUE) values (1, 1, 78, 1, 1, 'S', 'N');"
           "insert into PEC_PARAMETRO (EMPRESA, REVENDA, COMPROMETE_ITEM_PENDENTE) values (1, 1, 'S');"
           "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA)"
           " values (1, 1, 40, 1, 1, 10, 0);"
           "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
           " QUANTIDADE, STATUS_PROVIDENCIA) values (1, 1, 90, 1, 1, 40, 1, 2, '0')");
    const QString Item =
        "select QTD_CONTABIL, VAL_ESTOQUE, coalesce(QTD_MOV_INTERNA, 0), coalesce(QTD_ENTREGA_FUTURA, 0),"
        " QTD_NEGOCIACAO, QTD_COMPROMETIDA from PEC_ITEM_REVENDA where REVENDA = 1 and ITEM_ESTOQUE = 1";
    struct Caso
    {
        const char* nome;
        QString tipo;
        double q;
        QString capa, linha, serie, antes;
        QStringList faturada, cancelada;
    };
    const std::vector<Caso> casos = {
        // One SET names the internal-movement quantity twice; its two terms cancel out.
        {"fechamento AJMI", "C01", 4, "NF_FECHA_MOV_INT = 'S'", {}, "AJMI", {}, {"10|110|0|0|0|0"}, {"10|100|0|0|0|0"}},
        // The guard keeps 3 when the delivery brings 5; the clamp clears only what is below a cent.
        {"entrega futura guardada",
         "C01",
         5,
         "ENCOMENDA_ENTREGA_FUTURA = 'S'",
         {},
         "1",
         "QTD_ENTREGA_FUTURA = 3",
         {"15|110|0|3|0|0"},
         {"10|100|0|8|0|0"}},
        {"entrega futura baixada",
         "C01",
         5,
         "ENCOMENDA_ENTREGA_FUTURA = 'S'",
         {},
         "1",
         "QTD_ENTREGA_FUTURA = 8",
         {"15|110|0|3|0|0"},
         {"10|100|0|8|0|0"}},
        // Contact 78's attendance held 5; once billed, what is negotiated is worked out afresh from the attendances
        // that still commit the item: none.
        {"balcao", "V21", 3, "CONTATO = 78", {}, "1", "QTD_NEGOCIACAO = 5", {"7|90|0|0|0|0"}, {"10|100|0|0|0|0"}},
        // An entry against an order with a customer waiting commits what it brings, and its reversal gives it back.
        {"compromete pendente",
         "C01",
         2,
         {},
         "PEDIDO = 40, REVENDA_PEDIDO = 1",
         "1",
         {},
         {"12|110|0|0|0|2"},
         {"10|100|0|0|0|0"}},
        // With 5 committed to other requests the billing commits the line's own 2 only, so the 5 cannot come back.
        {"compromete pendente sobre outro",
         "C01",
         2,
         {},
         "PEDIDO = 40, REVENDA_PEDIDO = 1",
         "1",
         "QTD_COMPROMETIDA = 5",
         {"12|110|0|0|0|2"},
         {"10|100|0|0|0|0"}},
    };
    int numero = 900;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ++numero;
        db.Run("update PEC_ITEM_REVENDA set QTD_CONTABIL = 10, VAL_ESTOQUE = 100, QTD_MOV_INTERNA = null,"
               " QTD_ENTREGA_FUTURA = null, QTD_NEGOCIACAO = 0, QTD_COMPROMETIDA = 0 where REVENDA = 1 and "
               "ITEM_ESTOQUE = 1");
        if (!caso.antes.isEmpty())
            db->Execute("update PEC_ITEM_REVENDA set " + caso.antes + " where REVENDA = 1 and ITEM_ESTOQUE = 1");
        Nota(numero, caso.tipo, caso.q, caso.capa, caso.linha, caso.serie);
        ASSERT_EQ(Movimenta("N", caso.tipo, numero, caso.serie), 0) << estoque.UltimoErro().toStdString();
        EXPECT_EQ(db.Rows(Item), caso.faturada);
        ASSERT_EQ(Movimenta("C", caso.tipo, numero, caso.serie), 0) << estoque.UltimoErro().toStdString();
        EXPECT_EQ(db.Rows(Item), caso.cancelada);
    }

    // A transfer to dealership 2 (customer 55) puts the quantity in transit there; a warehouse entry without a
    // customer of its own keeps the goods under the invoice's customer.
    Nota(950, "T01", 2, "CLIENTE = 55");
    ASSERT_EQ(Movimenta("N", "T01", 950, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select QTD_TRANSITO from PEC_ITEM_REVENDA where REVENDA = 2"), QStringList({"2"}));
    Nota(951, "Z01", 6);
    ASSERT_EQ(Movimenta("N", "Z01", 951, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(
        db.Rows("select CLIENTE_ARMAZEM, ANO - extract(year from current_date), QUANTIDADE from PEC_ITEM_ARMAZEM"),
        QStringList({"10|0|6"}));
}

// An entry of two lines against purchase order 40: it lowers what is on order, closes or advances the order's lines
// and serves the customers waiting for item 1 oldest first: 4 received serve contact 90's 3 in full and contact 91's 2
// in part. Each contact's clerk hears of it, and the parts desk gets copies; the two notices to the same clerk are a
// second apart. Cancelling takes the receipt back off the order.
TEST_F(EstoqueNota, RecebimentoDePedidoServePendenciasPorIdade)
{
    PedidoComPendencias();
    const QString Itens = "select ITEM_ESTOQUE, QTD_CONTABIL, QTD_PEDIDA from PEC_ITEM_REVENDA where REVENDA = 1"
                          " order by ITEM_ESTOQUE";
    const QString Pedido = "select ITEM_ESTOQUE, QTDE_BAIXADA, SITUACAO, DTA_BAIXA - current_date from PEC_ITEM_PEDIDO"
                           " order by ORDEM";

    ASSERT_EQ(Movimenta("N", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|14|2", "2|6|0", "3|2|0"}));
    EXPECT_EQ(db.Rows(Pedido), QStringList({"1|4|2|0", "2|4|3|0"}));
    EXPECT_EQ(db.Rows("select CONTATO, STATUS_PROVIDENCIA, DTA_ULT_ALT is not null from OFI_PECA_PENDENTE"
                      " order by CONTATO"),
              QStringList({"90|5|S", "91|6|S"}));
    const QString texto =
        "ITEM [A1 - FILTRO] DO PEDIDO [40] PENDENTE CONFORME CONTATO [%1] EMP/REV [1/1] CLIENTE [JOSE]"
        " DEU ENTRADA %2NO ESTOQUE.";
    EXPECT_EQ(
        db.Rows("select USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM, SITUACAO from GER_MENSAGEM"
                " order by DTA_MENSAGEM desc, USUARIO_DESTINO"),
        QStringList({"3|5|CHEGADA DE ITEM PENDENTE EMP/REV: 1/1|" + texto.arg(90).arg("") + "|N",
                     "3|6|CHEGADA DE ITEM PENDENTE EMP/REV: 1/1|" + texto.arg(90).arg("") + "|N",
                     "3|5|CHEGADA PARCIAL DE ITEM PENDENTE EMP/REV: 1/1|" + texto.arg(91).arg("PARCIAL ") + "|N",
                     "3|6|CHEGADA PARCIAL DE ITEM PENDENTE EMP/REV: 1/1|" + texto.arg(91).arg("PARCIAL ") + "|N"}));
    EXPECT_EQ(db.Rows("select count(distinct DTA_MENSAGEM), datediff(second from min(DTA_MENSAGEM) to"
                      " max(DTA_MENSAGEM)) from GER_MENSAGEM"),
              QStringList({"2|1"}));

    ASSERT_EQ(Movimenta("C", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|10|6", "2|5|1", "3|2|0"}));
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, QTDE_BAIXADA, SITUACAO, DTA_BAIXA from PEC_ITEM_PEDIDO order by ORDEM"),
              QStringList({"1|0|0|null", "2|3|2|" + QDate::currentDate().toString("dd/MM/yyyy")}));
}

// Contact 90 (the oldest) waits for 1 and then 5 of item 1, contact 91 for 2; 2 of the order had come before. The 4
// received take contact 90's rows in turn: the first in full, and the second, larger than the 3 left, in part.
TEST_F(EstoqueNota, LinhasDoContatoServidasPorVez)
{
    PedidoComPendencias();
    db.Run("update PEC_ITEM_PEDIDO set QTDE_BAIXADA = 2 where ITEM_ESTOQUE = 1;"
           "update OFI_PECA_PENDENTE set QUANTIDADE = 1 where CONTATO = 90;"
           "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
           " QUANTIDADE, STATUS_PROVIDENCIA) values (1, 1, 90, 2, 1, 40, 1, 5, '3')");
    ASSERT_EQ(Movimenta("N", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select CONTATO, CONTADOR, STATUS_PROVIDENCIA from OFI_PECA_PENDENTE order by CONTATO, CONTADOR"),
              QStringList({"90|1|5", "90|2|6", "91|1|3"}));
}

// The two-line receipt against order 40 moves the stock value and stamps the entry dates and the last entry's unit
// cost; cancelling it and excluding it take the value back and leave the dates and the cost as the entry set them.
// Item 2's line has no cost without withheld ICMS, so that value moves by a cent.
TEST_F(EstoqueNota, RecebimentoFaturadoCanceladoEExcluido)
{
    PedidoComPendencias();
    db.Run("update PEC_ITEM_REVENDA set DTA_PRIM_ENTRADA = '1900-01-01', DTA_ULT_ENTRADA = '2025-06-30',"
           " CUS_ULT_ENTRADA = 7");
    const QString Itens = "select ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE, VAL_ESTOQUE_SEM_ICMSRET, CUS_ULT_ENTRADA,"
                          " DTA_ULT_ENTRADA = current_date, DTA_PRIM_ENTRADA = current_date from PEC_ITEM_REVENDA"
                          " where REVENDA = 1 order by ITEM_ESTOQUE";
    const QStringList faturado = {"1|14|110|110|2,5|S|S", "2|6|59|50,01|9|S|S", "3|2|30|30|7|N|N"};
    const QStringList revertido = {"1|10|100|100|2,5|S|S", "2|5|50|50|9|S|S", "3|2|30|30|7|N|N"};
    ASSERT_EQ(Movimenta("N", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), faturado);
    ASSERT_EQ(Movimenta("C", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), revertido);

    db.Run("update FAT_MOVIMENTO_CAPA set STATUS = 'A'");
    ASSERT_EQ(Movimenta("N", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), faturado);
    ASSERT_EQ(Movimenta("E", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), revertido);
    EXPECT_EQ(db.Rows("select NUMERO_NOTA_FISCAL from FAT_MOVIMENTO_CAPA"), QStringList({"700"}));
}

// The customer waiting for an arrived part is told by SMS: the arrival records the SMS contact, composed from the
// dealership's letter for requested parts, beside the notice to the seller. A customer who takes no SMS is not told.
TEST_F(EstoqueNota, ChegadaRegistraOContatoSms)
{
    db.Run("update PEC_ITEM_ESTOQUE set DES_ITEM_ESTOQUE = 'FILTRO' where ITEM_ESTOQUE = 1;"
           "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA)"
           " values (1, 1, 40, 1, 1, 6, 0);"
           "insert into FAT_CLIENTE (CLIENTE, NOME, ACEITA_SMS, PAIS_CELULAR, DDD_CELULAR, CELULAR) values (10,"
           " 'JOSE', 'S', 55, 51, 999990000);"
           "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, USUARIO_ABRIU) values (1, 1, 90, 10, 5);"
           "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
           " QUANTIDADE, STATUS_PROVIDENCIA) values (1, 1, 90, 1, 1, 40, 1, 2, '3');"
           "insert into CAC_PARAMETRO (EMPRESA, REVENDA, ENVIAR_MENSAGEM_SMS, SMS_PECA_REQ, SMS_PECA_REQ_CARTA,"
           " TIPO_CONTATO_SMS, SUB_TIPO_CONTATO_SMS, FORMA_CONTATO_SMS, ORIGEM_TRAFEGO_SMS) values (1, 1, 'S', 'S',"
           " 3, 5, 6, 7, 8);"
           "insert into CAC_TEXTO_CARTA (EMPRESA, TEXTO_CARTA, TEXTO) values (1, 3, 'Chegou sua peca <DES ITEM"
           " ESTOQUE>.')");
    Nota(992, "C01", 2, "USUARIO = 3", "PEDIDO = 40, REVENDA_PEDIDO = 1");
    const QString Sms = "select CLIENTE, TIPO_SMS, DES_CONTATO, DDD_CELULAR_SMS, CELULAR_SMS, TIPO_CONTATO, ORIGEM"
                        " from CAC_CONTATO where CONTATO <> 90";
    ASSERT_EQ(Movimenta(estoque, 992), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select USUARIO_DESTINO, ASSUNTO from GER_MENSAGEM"),
              QStringList({"5|CHEGADA DE ITEM PENDENTE EMP/REV: 1/1"}));
    EXPECT_EQ(db.Rows(Sms), QStringList({"10|P|Chegou sua peca FILTRO.|51|999990000|5|A"}));

    db.Run("delete from CAC_CONTATO where CONTATO <> 90; update FAT_CLIENTE set ACEITA_SMS = 'N';"
           "update FAT_MOVIMENTO_CAPA set STATUS = 'A' where NUMERO_NOTA_FISCAL = 992;"
           "update OFI_PECA_PENDENTE set STATUS_PROVIDENCIA = '3'");
    ASSERT_EQ(Movimenta(estoque, 992), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select count(*) from GER_MENSAGEM"), QStringList({"2"}));
    EXPECT_TRUE(db.Rows(Sms).isEmpty());
}

// A purchase against an order is checked against the maker's expected price: Ford's loyalty cost (100.00 less 10%
// loyalty and 5% batch discount: 85.50) or GM's alternative price (90.00 less the 5%): 2 units at 172.00 are 1.00
// above 171.00, beyond the tolerance of 0.50, and the buyer's user is told; 171.40 is within it.
TEST_F(EstoqueNota, DivergenciaDePrecoDaMontadora)
{
    db.Run("insert into GER_REVENDA (EMPRESA, REVENDA, MARCA) values (1, 1, 'FORD');"
           "update PEC_ITEM_ESTOQUE set DES_ITEM_ESTOQUE = 'FILTRO', ITEM_EDICAO = 'A-1', MARCA = 'FORD',"
           " PRECO_A_VISTA = 100, ALIQUOTA_IPI = 0, BASE_PIS = 1, BASE_COFINS = 1, PRECO_ALTERNATIVO = 90"
           " where ITEM_ESTOQUE = 1;"
           "insert into FOR_PARAMETRO (EMPRESA, REVENDA, PERC_FIDELIDADE, FAT_AJUSTE_SP, TOLERANCIA_FP9, USU_EMAIL_FP9)"
           " values (1, 1, 10, 1, 0.5, 9);"
           "insert into GMC_PARAMETRO (EMPRESA, REVENDA, TOLERANCIA_NP, USU_EMAIL_NP) values (1, 1, 0.5, 9);"
           "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA,"
           " PERC_DESC_LOTE_ECONOMICO) values (1, 1, 40, 1, 1, 10, 0, 5)");
    Nota(991, "C01", 2, "USUARIO = 3", "PEDIDO = 40, REVENDA_PEDIDO = 1, VAL_TOTAL_NOTA_ITEM = 172");
    const auto recebe = [&] { return Movimenta(estoque, 991); };
    const QString Avisos = "select USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM from GER_MENSAGEM";
    const QString texto = "DIVERGÊNCIA DE VALORES NA NOTA FISCAL 991 - 1\n\nITEM A-1 - FILTRO\n\nVALOR DA NOTA"
                          " FISCAL 172,00\n\nVALOR CALCULADO PELO SISTEMA 171,00\n\nVALOR DA DIFERENÇA 1,00\n\n"
                          "VALOR DE TOLERÂNCIA 0,50";
    for (const QString marca : {"FORD", "GM"}) {
        SCOPED_TRACE(marca.toStdString());
        db->Execute("update GER_REVENDA set MARCA = ?", {marca});
        {
            Transaction desfeita(db);
            ASSERT_EQ(recebe(), 0) << estoque.UltimoErro().toStdString();
            EXPECT_EQ(db.Rows(Avisos), QStringList({"3|9|DIVERGÊNCIA DE VALORES ENTR. PEÇAS " + marca + "|" + texto}));
        }
        Transaction desfeita(db);
        db.Run("update FAT_MOVIMENTO_ITEM set VAL_TOTAL_NOTA_ITEM = 171.4 where NUMERO_NOTA_FISCAL = 991");
        ASSERT_EQ(recebe(), 0) << estoque.UltimoErro().toStdString();
        EXPECT_TRUE(db.Rows(Avisos).isEmpty());
    }
}

// Two lines of 3 and 1 against order 40 arrive for a workshop request of 3 (older) and a counter request of 2: the
// work order gets its 3 as a part line, the counter attendance the 1 that is left and stays partly served.
// Excluding the entry takes both allocations back and the requests wait again.
TEST_F(EstoqueNota, PendenciasAlocadasEDesfeitas)
{
    PendenciasDeOficinaEBalcao();
    const QString Item = "select QTD_CONTABIL, QTD_ORCADA, QTD_NEGOCIACAO from PEC_ITEM_REVENDA where REVENDA = 1 and"
                         " ITEM_ESTOQUE = 1";
    const QString Pendentes = "select CONTATO, STATUS_PROVIDENCIA, DTA_CONCLUSAO is null from OFI_PECA_PENDENTE"
                              " order by CONTATO";
    const QString Oficina = "select QTD_ALOCADA, SITUACAO from OFI_PECA_SOLICITADA";
    const QString PecasOs = "select NRO_OS, NRO_LANCAMENTO, NRO_LANCAMENTO_SOL, QUANTIDADE, VAL_UNITARIO, VENDEDOR,"
                            " TIPO_SERVICO, TIPO_LANCAMENTO, SITUACAO from OFI_PECA_OS";
    const QString Balcao = "select COMPROMETIDO, QTDE_COMPROMETIDA, QTDE_DISPONIVEL, VAL_TOTAL from PEC_PECA_BALCAO";

    ASSERT_EQ(Movimenta("N", "C01", 985, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Item), QStringList({"14|3|1"}));
    EXPECT_EQ(db.Rows(Pendentes), QStringList({"90|7|N", "91|6|S"}));
    EXPECT_EQ(db.Rows(Oficina), QStringList({"3|2"}));
    EXPECT_EQ(db.Rows(PecasOs), QStringList({"12|1|1|3|20|8|2|1|A"}));
    EXPECT_EQ(db.Rows(Balcao), QStringList({"S|1|11|30"}));

    ASSERT_EQ(Movimenta("E", "C01", 985, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Item), QStringList({"10|0|0"}));
    EXPECT_EQ(db.Rows(Pendentes), QStringList({"90|3|S", "91|3|S"}));
    EXPECT_EQ(db.Rows(Oficina), QStringList({"0|4"}));
    EXPECT_TRUE(db.Rows(PecasOs).isEmpty());
    EXPECT_EQ(db.Rows(Balcao).value(0).section('|', 0, 1), "N|0");
}

// Entry 985 brings 3 for work order 12 (contact 90, the older), entry 986 then 2 for counter attendance 91, on a
// processing date of their own. Excluding either takes back only what that entry gave (and puts its quantity back
// on order): the other contact's request, request line, part line and counter line stay as they were. The counter
// line shows the parts library's available quantity of the moment: (15 in stock + 1 still on order) - 3 budgeted is
// 13, where the availability check's own sum, without what is on order, would give 12; excluding 986 shows it before
// the 2 negotiated are released, (15 + 1) - (3 + 2).
TEST_F(EstoqueNota, ExclusaoDesfazSoOQueAEntradaAlocou)
{
    PendenciasDeOficinaEBalcao();
    db.Run("delete from FAT_MOVIMENTO_ITEM where NUMERO_NOTA_FISCAL = 985 and ORDEM = 2;"
           "update PEC_ITEM_REVENDA set QTD_PEDIDA = 6 where ITEM_ESTOQUE = 1;"
           "update PEC_PECA_BALCAO set CONTATO_BOUTIQUE = 'N'");
    Nota(986, "C01", 2, {}, "PEDIDO = 40, REVENDA_PEDIDO = 1, CONFERENCIA = 'N'");
    TContextoEstoque contexto = Contexto();
    contexto.dataProcessamento = QDate(2026, 3, 2);
    TdmEstoquePecasServer servidor{contexto, funcoes.Tributos().MediaImpostos()};
    const QString Item = "select QTD_CONTABIL, QTD_PEDIDA, QTD_ORCADA, QTD_ALOCADA, QTD_NEGOCIACAO from"
                         " PEC_ITEM_REVENDA where REVENDA = 1 and ITEM_ESTOQUE = 1";
    const QString Pendentes = "select CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO, QUANTIDADE,"
                              " STATUS_PROVIDENCIA, NRO_OS, NRO_SOLICITACAO, NRO_LANCAMENTO, DTA_ULT_ALT,"
                              " DTA_CONCLUSAO from OFI_PECA_PENDENTE order by CONTATO";
    const QString Solicitada = "select CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO, ITEM_ESTOQUE, QUANTIDADE,"
                               " QTD_ALOCADA, SITUACAO from OFI_PECA_SOLICITADA";
    const QString PecasOs = "select NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO_SOL, ITEM_ESTOQUE,"
                            " QUANTIDADE, VAL_UNITARIO, VENDEDOR, TIPO_SERVICO, TIPO_LANCAMENTO, SITUACAO"
                            " from OFI_PECA_OS";
    const QString Balcao = "select ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, QUANTIDADE, COMPROMETIDO, QTDE_COMPROMETIDA,"
                           " QTDE_DISPONIVEL, VAL_TOTAL from PEC_PECA_BALCAO";
    const auto estado = [&] {
        return QStringList() << db.Rows(Item) << db.Rows(Pendentes) << db.Rows(Solicitada) << db.Rows(PecasOs)
                             << db.Rows(Balcao);
    };
    const QString oficinaAlocada = "90|1|1|40|1|3|7|12|1|1|02/03/2026|02/03/2026";
    const QString oficinaEsperando = "90|1|1|40|1|3|3|12|1|1|02/03/2026|null";
    const QString balcaoAlocado = "91|1|1|40|1|2|7|null|null|1|02/03/2026|02/03/2026";
    const QString balcaoEsperando = "91|1|1|40|1|2|3|null|null|1|02/03/2026|null";
    const QString linhaOs = "12|1|90|1|1|1|3|20|8|2|1|A";

    ASSERT_EQ(Movimenta(servidor, 985), 0) << servidor.UltimoErro().toStdString();
    ASSERT_EQ(Movimenta(servidor, 986), 0) << servidor.UltimoErro().toStdString();
    EXPECT_EQ(estado(), QStringList({"15|1|3|0|2", oficinaAlocada, balcaoAlocado, "90|1|1|1|3|3|2", linhaOs,
                                     "91|1|1|2|S|2|13|30"}));
    EXPECT_EQ(geral.Pecas().OS().MovimentaItem(db, 1, 1, 1, "DISPONIVEL", "BALCAO", 0, false), 11);
    {
        Transaction desfeita(db);
        ASSERT_EQ(Movimenta(servidor, 986, "E"), 0) << servidor.UltimoErro().toStdString();
        EXPECT_EQ(estado(), QStringList({"13|3|3|0|0", oficinaAlocada, balcaoEsperando, "90|1|1|1|3|3|2", linhaOs,
                                         "91|1|1|2|N|0|11|30"}));
    }
    ASSERT_EQ(Movimenta(servidor, 985, "E"), 0) << servidor.UltimoErro().toStdString();
    EXPECT_EQ(estado(),
              QStringList({"12|4|0|0|2", oficinaEsperando, balcaoAlocado, "90|1|1|1|3|0|4", "91|1|1|2|S|2|13|30"}));
}

// A future-delivery entry moves the quantity to deliver without counting a transaction of the item of its own: the
// item's transaction order and the one its line carries go up once, by the main update.
TEST_F(EstoqueNota, EntregaFuturaContaUmaTransacao)
{
    db.Run("update PEC_ITEM_REVENDA set QTD_ENTREGA_FUTURA = 8 where ITEM_ESTOQUE = 1");
    Nota(950, "C01", 5, "ENCOMENDA_ENTREGA_FUTURA = 'S'");
    ASSERT_EQ(Movimenta(estoque, 950), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select QTD_ENTREGA_FUTURA, ORDEM_TRANSACAO from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
              QStringList({"3|1"}));
    EXPECT_EQ(db.Rows("select ORDEM_TRANSACAO from FAT_MOVIMENTO_ITEM where NUMERO_NOTA_FISCAL = 950"),
              QStringList({"1"}));
}

// The warranty part of work order 12 is closed while the order itself is open: the arrival finds the work order
// closed for the request, and excluding the entry puts the request back to waiting by the same rule.
TEST_F(EstoqueNota, ExclusaoVeAOrdemFechadaPeloTipoDeServico)
{
    PendenciasDeOficinaEBalcao();
    db.Run("update OFI_SOLICITACAO set TIPO_SERVICO_OS = 'G';"
           "update OFI_ORDEM_SERVICO set SERVICO_GARANTIA = 2");
    const QString Pendentes = "select CONTATO, STATUS_PROVIDENCIA from OFI_PECA_PENDENTE order by CONTATO";
    ASSERT_EQ(Movimenta("N", "C01", 985, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Pendentes), QStringList({"90|8", "91|6"}));
    EXPECT_EQ(db.Rows("select QTD_ALOCADA, SITUACAO from OFI_PECA_SOLICITADA"), QStringList({"0|4"}));
    ASSERT_EQ(Movimenta("E", "C01", 985, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Pendentes), QStringList({"90|3", "91|3"}));
}

// An engine maker's dealership: the arrival served to a counter attendance that came from the maker's ordering
// service lowers that order's back-order, moves what arrived to selection, and closes the attendance's counter line
// and, with nothing left waiting, the attendance.
TEST_F(EstoqueNota, ChegadaBaixaOPedidoDaIntegracao)
{
    db.Run(
        "insert into OFI_PARAMETRO (EMPRESA, REVENDA, ATUALIZAR_ITEM_PENDENTE) values (1, 1, 'S');"
        "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA)"
        " values (1, 1, 40, 1, 1, 10, 0);"
        "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM) values (1, 1, 91, 'P');"
        "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, PEDIDO_PARTNET, PEDIDO_DRAVEL, SITUACAO)"
        " values (1, 1, 91, 'PN-1', 'DR-7', 1);"
        "insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_UNITARIO)"
        " values (1, 1, 91, 1, 1, 2, 15);"
        "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
        " QUANTIDADE, STATUS_PROVIDENCIA, NRO_LANCAMENTO, DTA_INCLUSAO)"
        " values (1, 1, 91, 1, 1, 40, 1, 2, '3', 1, '2026-02-01');"
        "insert into CUM_PARTNET (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE_CUMMINS, QUANTIDADE_BO, QTD_ATENDIDA,"
        " QTD_SELECAO) values (1, 1, 'PN-1', 1, 9, 0, 0)");
    Nota(985, "C01", 2, {}, "PEDIDO = 40, REVENDA_PEDIDO = 1, CONFERENCIA = 'N'");
    TdmEstoquePecasServer cummins{Contexto("CUMI"), funcoes.Tributos().MediaImpostos()};
    const QString Integracao = "select NUMERO_NOTA_SAIDA, ROMANEIO, QUANTIDADE_BO, QTD_SELECAO, SITUACAO_ITEM from"
                               " CUM_DRAVEL_PEDIDO_ITENS";
    // The order's remaining back-order: 5 - 2 leaves 3 waiting; 2 - 2 serves it whole, selecting what it still
    // had beyond what was served.
    const struct
    {
        int bo, atendida;
        QString integracao;
    } casos[] = {{5, 0, "null|null|3|2|B"}, {2, 1, "null|null|0|1|S"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.bo);
        Transaction desfeita(db);
        db->Execute("insert into CUM_DRAVEL_PEDIDO_ITENS (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA,"
                    " PEDIDO, ITEM_ESTOQUE_CUMMINS, QUANTIDADE_BO, QTD_ATENDIDA, QTD_SELECAO, SITUACAO_ITEM, ROMANEIO)"
                    " values (1, 1, 300, '1', 'DR-7', 1, ?, ?, 0, 'B', 12)",
                    {caso.bo, caso.atendida});
        ASSERT_EQ(Movimenta(cummins, 985), 0) << cummins.UltimoErro().toStdString();
        EXPECT_EQ(db.Rows(Integracao), QStringList({caso.integracao}));
        EXPECT_EQ(db.Rows("select QUANTIDADE_BO from CUM_PARTNET"), QStringList({"9"}));
        EXPECT_EQ(db.Rows("select QTD_CONTABIL, QTD_NEGOCIACAO, QTD_COMPROMETIDA from PEC_ITEM_REVENDA where"
                          " ITEM_ESTOQUE = 1"),
                  QStringList({"12|0|2"}));
        EXPECT_EQ(db.Rows("select STATUS_PROVIDENCIA from OFI_PECA_PENDENTE"), QStringList({"7"}));
        EXPECT_TRUE(db.Rows("select * from PEC_PECA_BALCAO").isEmpty());
        EXPECT_EQ(db.Rows("select SITUACAO from OFI_ATENDIMENTO"), QStringList({"9"}));
    }
}

// A Renault warranty order: a request marked without stock books the part onto the work order at once, in stock and
// budgeted, and its cancellation takes both back; order type 480 moves the manufacturing quantity instead of the
// accounting one and is not refused for lack of stock.
TEST_F(EstoqueNota, GarantiaRenaultSegueASolicitacao)
{
    db.Run(
        "insert into REN_PARAMETRO (EMPRESA, REVENDA, NOVA_GARANTIA) values (1, 1, 'S');"
        "insert into PEC_PEDIDO (EMPRESA, REVENDA, PEDIDO, TIPO_PEDIDO) values (1, 1, 50, 'G');"
        "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA,"
        " CONTATO, NRO_OS, TIPO_PEDIDO_RENAULT) values (1, 1, 50, 1, 1, 2, 0, 90, 12, 100);"
        "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, VENDEDOR) values (1, 1, 90, 8);"
        "insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO, ITEM_ESTOQUE,"
        " QUANTIDADE, QTD_ALOCADA, SITUACAO, VAL_UNITARIO, SEM_ESTOQUE) values (1, 1, 90, 1, 1, 1, 2, 0, 4, 20, 'S');"
        "update PEC_ITEM_REVENDA set QTD_FABRICACAO = 3 where ITEM_ESTOQUE = 1");
    Nota(986, "C01", 2, {}, "PEDIDO = 50, REVENDA_PEDIDO = 1");
    TdmEstoquePecasServer renault{Contexto("RENA"), funcoes.Tributos().MediaImpostos()};
    const auto movimenta = [&](const QString& operacao) { return Movimenta(renault, 986, operacao); };
    const QString Item = "select QTD_CONTABIL, QTD_ORCADA, QTD_ALOCADA, QTD_FABRICACAO, VAL_ESTOQUE from"
                         " PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1";
    const QString Solicitada = "select SITUACAO, QTD_ALOCADA from OFI_PECA_SOLICITADA";
    const QString PecasOs = "select NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_LANCAMENTO_SOL, QUANTIDADE, VAL_UNITARIO,"
                            " VENDEDOR, TIPO_SERVICO, TIPO_LANCAMENTO, SITUACAO from OFI_PECA_OS";

    ASSERT_EQ(movimenta("N"), 0) << renault.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Item), QStringList({"12|2|0|3|110"}));
    EXPECT_EQ(db.Rows("select TIPO_PEDIDO_RENAULT, SEM_ESTOQUE from FAT_MOVIMENTO_ITEM where"
                      " NUMERO_NOTA_FISCAL = 986"),
              QStringList({"100|S"}));
    EXPECT_EQ(db.Rows(Solicitada), QStringList({"2|2"}));
    EXPECT_EQ(db.Rows(PecasOs), QStringList({"12|1|90|1|2|20|8|null|1|A"}));

    ASSERT_EQ(movimenta("C"), 0) << renault.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Item), QStringList({"10|0|0|3|100"}));
    EXPECT_EQ(db.Rows(Solicitada), QStringList({"4|0"}));
    EXPECT_TRUE(db.Rows(PecasOs).isEmpty());

    db.Run("update PEC_ITEM_PEDIDO set TIPO_PEDIDO_RENAULT = 480; update OFI_PECA_SOLICITADA set SEM_ESTOQUE = 'N';"
           "update FAT_MOVIMENTO_CAPA set STATUS = 'A'");
    ASSERT_EQ(movimenta("N"), 0) << renault.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Item), QStringList({"10|0|0|1|110"}));
    // Less than the line is free: any other order would refuse the cancellation.
    db.Run("update PEC_ITEM_REVENDA set QTD_LITIGIO = 10.5 where ITEM_ESTOQUE = 1");
    ASSERT_EQ(movimenta("C"), 0) << renault.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Item), QStringList({"10|0|0|3|100"}));
    db.Run("update PEC_ITEM_PEDIDO set TIPO_PEDIDO_RENAULT = 100; update FAT_MOVIMENTO_CAPA set STATUS = 'A'");
    ASSERT_EQ(movimenta("N"), 0) << renault.UltimoErro().toStdString();
    EXPECT_EQ(movimenta("C"), 1);
}

// A boutique counter sale of three lines: one stock document with a line per invoice line, the attendance archived
// and closed with its CRM action, and each item's closing entry posted; cancelling writes a second document of
// entries. When the parts library refuses a closing entry nothing of the sale is kept. The document is dated and
// the archive purged by the session's processing date, 2 March 2026: the archive keeps attendance 55, invoiced on
// 1 June 2022 (less than 1440 days before it), and drops attendance 56, invoiced in 2021.
TEST_F(EstoqueNota, BoutiqueEAtendimentoDeBalcao)
{
    db.Run(
        "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, CONTATO_BOUTIQUE, ORIGEM) values (1, 1, 77, 'S', 'P');"
        "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM, USUARIO_ABRIU, FORMA_CONTATO)"
        " values (1, 1, 77, 'P', 5, 2);"
        "insert into PEC_PARAMETRO (EMPRESA, REVENDA, PECA_MAIS_DE_UMA_TRIBUTACAO, CANCEL_NF_RET_PECAS_E_CONTATO)"
        " values (1, 1, 'N', 'S');"
        "insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL)"
        " values (1, 1, 77, 1, 1, 3, 45);"
        "insert into PEC_PECA_BALCAO_NFEMITIDA (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, VAL_TOTAL)"
        " values (1, 1, 55, 1, 1, 10);"
        "insert into PEC_PECA_BALCAO_NFEMITIDA (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, VAL_TOTAL)"
        " values (1, 1, 56, 1, 1, 10);"
        "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, STATUS, DTA_DOCUMENTO, CONTATO) values (1, 1, 655, '1', 'V21', 1, 'F', '2022-06-01', 55);"
        "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, STATUS, DTA_DOCUMENTO, CONTATO) values (1, 1, 656, '1', 'V21', 1, 'F', '2021-06-01', 56);"
        "update PEC_ITEM_REVENDA set QTD_BOUTIQUE = 6");
    TContextoEstoque contexto = Contexto();
    contexto.dataProcessamento = QDate(2026, 3, 2);
    TdmEstoquePecasServer boutique{contexto, funcoes.Tributos().MediaImpostos()};
    const auto movimenta = [&](const QString& operacao) { return Movimenta(boutique, 700, operacao, "V21"); };
    pecas.recusa = true;
    EXPECT_EQ(movimenta("N"), 3);
    EXPECT_EQ(boutique.UltimoErro(), "Encerramento recusado.");
    EXPECT_EQ(db.Rows(Itens), EstoqueInicial);
    pecas.recusa = false;
    pecas.encerrados.clear();
    ASSERT_EQ(movimenta("N"), 0) << boutique.UltimoErro().toStdString();
    EXPECT_EQ(pecas.encerrados, QStringList({"1", "2", "3"}));
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, QTD_BOUTIQUE from PEC_ITEM_REVENDA order by ITEM_ESTOQUE"),
              QStringList({"1|3", "2|5", "3|0"}));
    EXPECT_EQ(db.Rows("select C.DOCUMENTO, C.DATA_EMISSAO, C.ENTRADA_SAIDA, C.OBSERVACAO, C.TIPO, I.SEQUENCIA,"
                      " I.ITEM_ESTOQUE, I.QUANTIDADE from PEC_BOUTIQUE_CAPA C join PEC_BOUTIQUE_ITEM I on"
                      " I.EMPRESA = C.EMPRESA and I.REVENDA = C.REVENDA and I.DOCUMENTO = C.DOCUMENTO"
                      " order by C.DOCUMENTO, I.SEQUENCIA"),
              QStringList({"1|02/03/2026|S|VENDA DA BOUTIQUE - CONTATO: 77|A|1|1|-3",
                           "1|02/03/2026|S|VENDA DA BOUTIQUE - CONTATO: 77|A|2|2|-1",
                           "1|02/03/2026|S|VENDA DA BOUTIQUE - CONTATO: 77|A|3|3|-2"}));
    EXPECT_EQ(db.Rows("select ATENDE_BALCAO, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL from PEC_PECA_BALCAO_NFEMITIDA"
                      " order by ATENDE_BALCAO"),
              QStringList({"55|1|null|10", "77|1|3|45"}));
    EXPECT_TRUE(db.Rows("select * from PEC_PECA_BALCAO").isEmpty());
    EXPECT_EQ(db.Rows("select SITUACAO, RESULTADO, DTA_FECHAMENTO is not null from CAC_CONTATO"),
              QStringList({"F|R|S"}));
    EXPECT_EQ(db.Rows("select PROVIDENCIA, USUARIO, FORMA_CONTATO, TIPO_PROVIDENCIA, SUB_TIPO_PROVIDENCIA,"
                      " DES_PROVIDENCIA, ATIVO_PASSIVO, USUARIO_ENCAMINHADO from CAC_PROVIDENCIA"),
              QStringList({"1|5|2|F|N|VENDA EXECUTADA|P|5"}));

    ASSERT_EQ(movimenta("C"), 0) << boutique.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select DOCUMENTO, ENTRADA_SAIDA, OBSERVACAO from PEC_BOUTIQUE_CAPA order by DOCUMENTO").last(),
              "2|E|CANCELAMENTO DE NOTA BOUTIQUE - CONTATO: 77");
    EXPECT_EQ(db.Rows("select sum(QUANTIDADE) from PEC_BOUTIQUE_ITEM where DOCUMENTO = 2"), QStringList({"6"}));
}

// A purchase of an item whose group prices automatically: unit price 10.00 with a margin of 30 gives 13.00, on the
// item master for dealership 1, in the dealership's own price tables (made on first use) for another one.
TEST_F(EstoqueNota, PrecoAutomaticoDaCompra)
{
    db.Run(
        "insert into PEC_GRUPO (EMPRESA, MARCA, GRUPO, PRECO_AUTOMATICO, PCT_LUCRO, PRECO_REVENDA)"
        " values (1, 'VW', 3, 'S', 30, 'S');"
        "update PEC_ITEM_ESTOQUE set MARCA = 'VW', GRUPO = 3, PRECO_PUBLICO_ATUAL = 11, DTA_PRECO_ATUAL = '2025-01-02'"
        " where ITEM_ESTOQUE = 1;"
        "insert into PEC_PARAMETRO (EMPRESA, REVENDA) values (1, 2)");
    Nota(995, "C01", 2, "DTA_DOCUMENTO = '2026-03-01'", "VAL_TOTAL_NOTA_ITEM = 21, VAL_DESCONTO = 1");
    ASSERT_EQ(Movimenta("N", "C01", 995, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select PRECO_PUBLICO_ATUAL, PRECO_A_VISTA, DTA_PRECO_ATUAL, PRECO_PUBLICO_ANTER, DTA_PRECO_ANTER"
                      " from PEC_ITEM_ESTOQUE where ITEM_ESTOQUE = 1"),
              QStringList({"13|13|01/03/2026|11|02/01/2025"}));
    EXPECT_EQ(db.Rows("select DTA_ULT_COMPRA, QTD_ULT_COMPRA, CUS_ULT_COMPRA from PEC_ITEM_REVENDA where"
                      " ITEM_ESTOQUE = 1"),
              QStringList({"01/03/2026|2|10"}));

    TdmEstoquePecasServer outra{Contexto({}, 2), funcoes.Tributos().MediaImpostos()};
    Nota(996, "C01", 2, "DTA_DOCUMENTO = '2026-03-01'", "VAL_TOTAL_NOTA_ITEM = 21, VAL_DESCONTO = 1");
    ASSERT_EQ(outra.AtualizaEstoqueNotaFiscal(db, {.empresa = 1,
                                                   .revenda = 1,
                                                   .numeroNota = 996,
                                                   .serie = "1",
                                                   .tipoTransacao = "C01",
                                                   .contador = 1,
                                                   .operacao = "N",
                                                   .dataHora = QDateTime::currentDateTime()}),
              0);
    EXPECT_EQ(db.Rows("select T.TABELA, T.DESCRICAO, I.PRECO, I.DTA_PRECO_ATUAL from PEC_TABELA_PRECO T join"
                      " PEC_TABELA_PRECO_ITEM I on I.EMPRESA = T.EMPRESA and I.TABELA = T.TABELA order by T.TABELA"),
              QStringList({"1|PRECO_PUBLICO_1.2|13|01/03/2026", "2|PRECO_A_VISTA_1.2|13|01/03/2026"}));
    EXPECT_EQ(db.Rows("select PRECO_PUBLICO_ATUAL, PRECO_A_VISTA from PEC_PARAMETRO where REVENDA = 2"),
              QStringList({"1|2"}));
}

// A return is credited to the sellers of the sale it returns, once however often it is stored; excluding it takes
// them away. Its goods come back into stock.
TEST_F(EstoqueNota, DevolucaoLevaOsVendedoresDaVenda)
{
    db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('D01', 'E', 'D');"
           "update FAT_MOVIMENTO_CAPA set TOT_MERCADORIA = 60;"
           "insert into FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, VENDEDOR, TIPO_VENDEDOR) values (1, 1, 700, '1', 'V21', 1, 8, 'V');"
           "insert into FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, VENDEDOR, TIPO_VENDEDOR) values (1, 1, 700, '1', 'V21', 1, 8, 'V')");
    Nota(980, "D01", 2, "FATOPERACAO_ORIGINAL = 900");
    const QString Vendedores = "select NUMERO_NOTA_FISCAL, VENDEDOR, TIPO_VENDEDOR from FAT_NOTAS_VENDEDOR"
                               " where NUMERO_NOTA_FISCAL = 980";
    for (int vez = 0; vez < 2; ++vez)
        ASSERT_EQ(Movimenta("N", "D01", 980, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Vendedores), QStringList({"980|8|V"}));
    EXPECT_EQ(db.Rows("select QTD_CONTABIL from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"), QStringList({"14"}));
    ASSERT_EQ(Movimenta("E", "D01", 980, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_TRUE(db.Rows(Vendedores).isEmpty());
}

// The demand of the month counts only sales of this very month: the same month of last year does not reset it nor
// add to it.
TEST_F(EstoqueNota, DemandaSoDoMesCorrente)
{
    db.Run("update PEC_ITEM_REVENDA set DEMANDA_MES = 7, OCORRENCIA_VENDAS = 2, DEMANDA_BALCAO = 7");
    Nota(960, "V21", 1, "DTA_ENTRADA_SAIDA = dateadd(-12 month to current_date)");
    ASSERT_EQ(estoque.AtualizaEstoqueNotaFiscal(db, {.empresa = 1,
                                                     .revenda = 1,
                                                     .numeroNota = 960,
                                                     .serie = "1",
                                                     .tipoTransacao = "V21",
                                                     .contador = 1,
                                                     .operacao = "N",
                                                     .dataHora = QDateTime::currentDateTime().addYears(-1)}),
              0);
    EXPECT_EQ(
        db.Rows("select DEMANDA_MES, OCORRENCIA_VENDAS, DEMANDA_BALCAO from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
        QStringList({"7|2|7"}));
    Nota(961, "V21", 2);
    ASSERT_EQ(Movimenta("N", "V21", 961, "1"), 0);
    EXPECT_EQ(
        db.Rows("select DEMANDA_MES, OCORRENCIA_VENDAS, DEMANDA_BALCAO from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
        QStringList({"2|1|2"}));
}

// A sale that serves the engine maker's portal orders holds what it bills for checking; cancelling it gives the
// checked quantity back and frees the order line to be billed again.
TEST_F(EstoqueNota, IntegracaoDePedidosDesfeitaNoCancelamento)
{
    db.Run("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM) values (1, 1, 77, 'S');"
           "insert into MBB_RECOMPRA (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, TIPO_TRANSACAO_SAIDA,"
           " CONTADOR_SAIDA, ORDEM_NOTA_SAIDA) values (1, 1, 700, '1', 'V21', 1, 1);"
           "update PEC_ITEM_REVENDA set QTD_CONFERENCIA = 3 where ITEM_ESTOQUE = 1");
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select QTD_CONFERENCIA from PEC_ITEM_REVENDA order by ITEM_ESTOQUE"),
              QStringList({"0", "0", "0"}));
    ASSERT_EQ(Movimenta("C"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select QTD_CONFERENCIA from PEC_ITEM_REVENDA order by ITEM_ESTOQUE"),
              QStringList({"3", "1", "2"}));
    EXPECT_EQ(db.Rows("select NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, CONTADOR_SAIDA, ORDEM_NOTA_SAIDA, SITUACAO_ITEM"
                      " from MBB_RECOMPRA"),
              QStringList({"null|null|null|null|C"}));

    db.Run("delete from MBB_RECOMPRA;"
           "insert into CUM_PARTNET (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, TIPO_TRANSACAO_SAIDA,"
           " CONTADOR_SAIDA, ORDEM_NOTA_SAIDA, ITEM_ESTOQUE_CUMMINS, QUANTIDADE_BO, QTD_ATENDIDA, QTD_SELECAO,"
           " SITUACAO_ITEM, PEDIDO, ROMANEIO) values (1, 1, 700, '1', 'V21', 1, 1, 1, 2, 3, 1, 'A', 'P1', 5);"
           "insert into CUM_PARAMETRO (EMPRESA, REVENDA, QTD_CONTROLE_SALDO_ITENS) values (1, 1, 1);"
           "update PEC_ITEM_REVENDA set QTD_CONFERENCIA = 0, QTD_COMPROMETIDA = 3 where ITEM_ESTOQUE = 1");
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select QTD_CONFERENCIA, QTD_COMPROMETIDA from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
              QStringList({"0|0"}));
    ASSERT_EQ(Movimenta("C"), 0) << estoque.UltimoErro().toStdString();
    // Served: 3 - 3 + 0.0001; the line still has a back order, so it goes back to the selection with what it had.
    EXPECT_EQ(db.Rows("select NUMERO_NOTA_SAIDA, CONTADOR_SAIDA, ROMANEIO, QTD_ATENDIDA, SITUACAO_ITEM, QTD_SELECAO"
                      " from CUM_PARTNET"),
              QStringList({"null|0|null|0,0001|B|4"}));
    EXPECT_EQ(db.Rows("select QTD_CONFERENCIA, QTD_COMPROMETIDA from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
              QStringList({"0|3"}));

    // An invoice of the engine maker's order process undoes its order line the same way, and stamps the order
    // with the session's date and time.
    db.Run("delete from CUM_PARTNET;"
           "update FAT_MOVIMENTO_CAPA set PROCESSO_CUMMINS = 'C' where NUMERO_NOTA_FISCAL = 700;"
           "insert into CUM_DRAVEL_PEDIDO_ITENS (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA,"
           " TIPO_TRANSACAO_SAIDA, CONTADOR_SAIDA, ORDEM_NOTA_SAIDA, ITEM_ESTOQUE_CUMMINS, QUANTIDADE_BO,"
           " QTD_ATENDIDA, QTD_SELECAO, SITUACAO_ITEM, PEDIDO) values (1, 1, 700, '1', 'V21', 1, 1, 1, 0, 3, 1, 'A',"
           " 'D1');"
           "insert into CUM_DRAVEL_ORDER (EMPRESA, REVENDA, ID) values (1, 1, 'D1');"
           "update CUM_PARAMETRO set QTD_CTRL_SALDO_ITENS_DRAVEL = 1;"
           "update FAT_MOVIMENTO_CAPA set STATUS = 'A' where NUMERO_NOTA_FISCAL = 700");
    TContextoEstoque contexto = Contexto();
    contexto.dataHora = QDateTime(QDate(2026, 3, 2), QTime(10, 30));
    TdmEstoquePecasServer dravel{contexto, funcoes.Tributos().MediaImpostos()};
    ASSERT_EQ(Movimenta(dravel, 700, "N", "V21"), 0) << dravel.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select DTA_ATUALIZACAO_ERP from CUM_DRAVEL_ORDER"), QStringList({"null"}));
    ASSERT_EQ(Movimenta(dravel, 700, "C", "V21"), 0) << dravel.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select NUMERO_NOTA_SAIDA, SITUACAO_ITEM from CUM_DRAVEL_PEDIDO_ITENS"), QStringList({"null|S"}));
    EXPECT_EQ(db.Rows("select DTA_ATUALIZACAO_ERP from CUM_DRAVEL_ORDER"), QStringList({"02/03/2026 10:30:00"}));
}

// An entry without an order tells of the requests waiting for the item at its own dealership only.
TEST_F(EstoqueNota, ChegadaSemPedidoSoDaRevenda)
{
    db.Run("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, USUARIO_ABRIU) values (1, 1, 90, 5);"
           "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, REVENDA_PEDIDO,"
           " QUANTIDADE, STATUS_PROVIDENCIA) values (1, 1, 90, 1, 1, 1, 2, '3');"
           "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, REVENDA_PEDIDO,"
           " QUANTIDADE, STATUS_PROVIDENCIA) values (1, 2, 95, 1, 1, 2, 2, '3')");
    Nota(975, "C01", 1, "USUARIO = 3");
    ASSERT_EQ(Movimenta("N", "C01", 975, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select USUARIO_DESTINO, position('CONTATO [90]' in MENSAGEM) > 0 from GER_MENSAGEM"),
              QStringList({"5|S"}));
}

// A return to the supplier of 12 when 10 are in stock is refused, unless it is the outgoing note of a maker's
// buy-back, whose parts are not checked against what is free for sale.
TEST_F(EstoqueNota, DevolucaoDeRecompraSemConferirODisponivel)
{
    db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('D01', 'S', 'D')");
    Nota(970, "D01", 12);
    EXPECT_EQ(Movimenta("N", "D01", 970, "1"), 1);
    db.Run("insert into MBB_RECOMPRA (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, TIPO_TRANSACAO_SAIDA,"
           " CONTADOR_SAIDA, ORDEM_NOTA_SAIDA) values (1, 1, 970, '1', 'D01', 1, 1)");
    EXPECT_EQ(Movimenta("N", "D01", 970, "1"), 0) << estoque.UltimoErro().toStdString();
}

// An excluded sale has the second parts library adjust each item as of the sale's day, and then the day's moving
// average of taxes is rebuilt from what the day still holds. The attendance's vehicle keeps the invoice in its
// history while it exists.
TEST_F(EstoqueNota, ExclusaoAcertaOsItensEAsMedias)
{
    aplicacao.DadosRevenda.UFRevenda = "RS";
    db.Run("insert into GER_ESTADO (UF, USA_MEDIA_MOVEL_PONDERADA) values ('RS', 'S');"
           "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO) values (1, 1, 77);"
           "insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, CHASSI) values (1, 1, 12, 77, '9BW123');"
           "update FAT_MOVIMENTO_CAPA set STATUS = 'F';"
           "update FAT_MOVIMENTO_ITEM set VAL_ICMS = 0");
    Nota(970, "C01", 4);
    db.Run("update FAT_MOVIMENTO_CAPA set STATUS = 'F' where NUMERO_NOTA_FISCAL = 970;"
           "update FAT_MOVIMENTO_ITEM set VAL_ICMS = 28 where NUMERO_NOTA_FISCAL = 970");
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select CHASSI, NUMERO_NOTA_FISCAL, NRO_OS from OFI_FICHA_MOVIMENTO"),
              QStringList({"9BW123|700|12"}));
    ASSERT_EQ(Movimenta("E"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, cast(DTA_ACERTO as date) - current_date, SITUACAO from PEC_ACERTO_ESTOQUE"
                      " order by ITEM_ESTOQUE"),
              QStringList({"1|0|P", "2|0|P", "3|0|P"}));
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, DTA_OPERACAO - current_date, VL_UNIT_ICMS_OP_ESTOQUE"
                      " from EFD_MEDIA_MOVEL_PONDERADA"),
              QStringList({"1|0|7"}));
    EXPECT_EQ(db.Rows("select count(*) from OFI_FICHA_MOVIMENTO"), QStringList({"0"}));
}

// Item 2 is sold as item 1, which stands for it: its stock, boutique line and closing entry are item 1's.
TEST_F(EstoqueNota, ItemSubstitutoEmTodaALinha)
{
    AtendimentoBoutique();
    db.Run("insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 2, 1)");
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, QTD_CONTABIL, QTD_BOUTIQUE from PEC_ITEM_REVENDA order by ITEM_ESTOQUE"),
              QStringList({"1|6|2", "2|5|6", "3|0|0"}));
    EXPECT_EQ(db.Rows("select SEQUENCIA, ITEM_ESTOQUE from PEC_BOUTIQUE_ITEM order by SEQUENCIA"),
              QStringList({"1|1", "2|1", "3|3"}));
    EXPECT_EQ(pecas.encerrados, QStringList({"1", "1", "3"}));
}

// The parts library posts the closing entries on the movement's own connection: whatever statement of the boutique
// sale fails, no entry is kept, and a refused entry answers with the reason the library left on its connection.
TEST_F(EstoqueNota, EncerramentoNaTransacaoDoMovimento)
{
    AtendimentoBoutique();
    ZGPecas01 biblioteca;
    biblioteca.DLL_AtualizaTAplicacao(conexao);
    const ZGPecas01::Override propria{biblioteca};
    const QString Encerramentos = "select count(*) from PEC_ENCERRAMENTO_ITEM";
    const qint64 antes = db->StatementCount();
    {
        Transaction medida(db);
        ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
        ASSERT_EQ(db.Rows(Encerramentos), QStringList({"3"}));
    }
    const qint64 comandos = db->StatementCount() - antes;
    int recusas = 0;
    for (int n = 1; n <= comandos; ++n) {
        SCOPED_TRACE(n);
        conexao.SetMensagemErro({});
        db->FailStatement(n);
        EXPECT_EQ(Movimenta("N"), 3);
        db->FailStatement(0);
        EXPECT_EQ(db.Rows(Encerramentos), QStringList({"0"}));
        EXPECT_EQ(db.Rows(Itens), EstoqueInicial);
        if (!conexao.GetMensagemErro().isEmpty()) {
            ++recusas;
            EXPECT_EQ(estoque.UltimoErro(), conexao.GetMensagemErro());
        }
    }
    // The delete and the insert of each of the three items.
    EXPECT_EQ(recusas, 6);
}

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

} // namespace
