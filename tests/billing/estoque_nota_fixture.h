#pragma once

// What the tests of an invoice's stock movement share: three items in stock, a workshop sale of them, the parts
// library's closing entry, and a movement module built as the program builds it.

#include "billing/stock/estoque_pecas_server.h"
#include "services/functions/parts/pecas.h"
#include "services/functions/taxes/tributos.h"
#include "services/support/test_services.h"
#include "suite/pecas01.h"
#include "support/printers.h"

#include "support/seams.h"

#include <gtest/gtest.h>

#include <functional>

// Three items of dealership 1/1 with stock, and a workshop sale of three lines: 3 of the first at a cost of 30.00,
// 1 of the second without cost, and the whole stock (2) of the third.
inline const char* const Estoque = R"(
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

inline const QString Itens =
    "select ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE, VAL_ESTOQUE_SEM_ICMSRET, DEMANDA_MES,"
    " OCORRENCIA_VENDAS, DEMANDA_OFICINA, DEMANDA_BALCAO from PEC_ITEM_REVENDA order by ITEM_ESTOQUE";
inline const QStringList EstoqueInicial = {"1|10|100|100|0|0|0|0", "2|5|50|50|0|0|0|0", "3|2|30|30|0|0|0|0"};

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

    int Movimenta(const QString& operacao, const QString& tipo, int numero, const QString& serie,
                  const QString& origem = "null")
    {
        return estoque.AtualizaEstoqueNotaFiscal(db, {.empresa = 1,
                                                      .revenda = 1,
                                                      .numeroNota = double(numero),
                                                      .serie = serie,
                                                      .tipoTransacao = tipo,
                                                      .contador = 1,
                                                      .operacao = operacao,
                                                      .dataHora = QDateTime::currentDateTime(),
                                                      .origem = origem});
    }

    /// Moves invoice `numero` of series "1" (or `serie`) through a module of other settings than the fixture's.
    int Movimenta(TdmEstoquePecasServer& servidor, int numero, const QString& operacao = "N",
                  const QString& tipo = "C01", const QString& serie = "1")
    {
        return servidor.AtualizaEstoqueNotaFiscal(db, {.empresa = 1,
                                                       .revenda = 1,
                                                       .numeroNota = double(numero),
                                                       .serie = serie,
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

    /// Dealership 1's state keeps a moving average of taxes, and entry 970 of 4 of item 1 (28.00 of ICMS) is billed
    /// today: what the day's average is rebuilt from once a sale of the day goes.
    void MediaDoDia()
    {
        aplicacao.DadosRevenda.UFRevenda = "RS";
        db.Run("insert into GER_ESTADO (UF, USA_MEDIA_MOVEL_PONDERADA) values ('RS', 'S');"
               "update FAT_MOVIMENTO_ITEM set VAL_ICMS = 0");
        Nota(970, "C01", 4);
        db.Run("update FAT_MOVIMENTO_CAPA set STATUS = 'F' where NUMERO_NOTA_FISCAL = 970;"
               "update FAT_MOVIMENTO_ITEM set VAL_ICMS = 28 where NUMERO_NOTA_FISCAL = 970");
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
