#include "services/functions/reports/sql_pecas_terceiros.h"
#include "services/support/test_services.h"
#include "support/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace testing;

namespace {

/// Item 10 came in from an outside workshop (5 units) and 2 went back; item 11 came in on a plain remittance and 4
/// left on a transaction that does not move stock; item 12 came in on a normal purchase (not custody) and was
/// transferred out. A work order sent 2 of item 10 out; the warehouse keeps 7 of item 10 for a customer.
struct PecasTerceiros : Test, TestServices
{
    PecasTerceiros()
    {
        Seed();
        db.Run(R"(
            insert into FAT_CLIENTE (CLIENTE, NOME) values (5, 'Oficina Terceira');
            insert into FAT_CLIENTE (CLIENTE, NOME) values (6, 'Cliente Armazém');
            insert into PEC_GRUPO (EMPRESA, MARCA, GRUPO, DES_GRUPO) values (1, 'GM', 1, 'Motor');
            insert into PEC_GRUPO (EMPRESA, MARCA, GRUPO, DES_GRUPO) values (1, 'FIAT', 2, 'Freio');
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, ORIGEM, CODIGO_CST, SUBSTITUICAO)
                values (1, 5, '0', '00', 'N');
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, SIMPLES_REMESSA_FCA)
                values (1, 1, 5949, 'S');
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, SIMPLES_REMESSA_FCA)
                values (1, 1, 5102, 'N');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('R01', 'E', 'R');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('R02', 'S', 'R');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('N01', 'E', 'N');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('X01', 'S', 'N');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('T01', 'S', 'S');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('S01', 'S', 'N');
            update PEC_PARAMETRO set TRANSACOES_NAO_MOVIMENTA = 'X01  Z99' where EMPRESA = 1 and REVENDA = 1;
            insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO) values (1, 1, 77, 900);
            insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO) values (1, 1, 900);
            insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 900, 5);
            insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, ITEM_ESTOQUE, SITUACAO, QUANTIDADE,
                                     VAL_UNITARIO, CONTATO_NF_REMESSA)
                values (1, 1, 77, 900, 10, 'T', 2, 50, 700);
            insert into PEC_ITEM_ARMAZEM (EMPRESA, REVENDA, ITEM_ESTOQUE, CLIENTE_ARMAZEM, ANO, MES, QUANTIDADE)
                values (1, 1, 10, 6, 2024, 2, 7);
            insert into FAT_MOVIMENTO_DESC_LIVRE (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
                                                  TIPO_TRANSACAO, CONTADOR, CODIGO_ITEM, QUANTIDADE,
                                                  VAL_TOTAL_NOTA_ITEM, CODFISCAL_OPERACAO)
                values (1, 1, 501, '1', 'R02', 1, 'P11', 1, 10, 5949);
        )");
        for (const auto& [item, marca, grupo] : {std::tuple{10, "GM", 1}, {11, "GM", 1}, {12, "FIAT", 2}}) {
            db->Execute(
                "insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, MARCA, GRUPO,"
                " DES_ITEM_ESTOQUE, UNIDADE_MEDIDA, CODIGO_TRIBUTACAO_S) values (1, ?, ?, ?, ?, 'Peça', 'UN', 5)",
                {item, QString("P%1").arg(item), marca, grupo});
            db->Execute(
                "insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, VAL_ESTOQUE) values (1, 1, ?, ?)",
                {item, item * 100});
        }
        Nota(500, "R01", "2024-02-05", 10, 5, 5949);
        Nota(501, "R02", "2024-02-10", 10, 2, 5949, 500);
        Nota(502, "N01", "2024-02-06", 11, 3, 5949);
        Nota(503, "N01", "2024-02-07", 12, 1, 5102);
        Nota(600, "X01", "2024-02-12", 11, 4, 5102);
        Nota(601, "T01", "2024-02-15", 12, 1, 5102);
        Nota(700, "S01", "2024-02-08", 20, 2, 5102);
    }

    void Nota(int numero, const QString& tipo, const QString& data, int item, double quantidade, int cfop,
              std::optional<int> devolveOperacao = {})
    {
        db->Execute("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, STATUS, DTA_ENTRADA_SAIDA, CLIENTE, CONTATO, FATOPERACAO,"
                    " FATOPERACAO_ORIGINAL_PT, INTEGRACAO_LIVRO_FISCAL)"
                    " values (1, 1, ?, '1', ?, 1, 'F', ?, 5, ?, ?, ?, 'S')",
                    {numero, tipo, QDate::fromString(data, Qt::ISODate), numero, numero, devolveOperacao});
        db->Execute("insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM,"
                    " CODFISCAL_OPERACAO) values (1, 1, ?, '1', ?, 1, 1, ?, ?, ?, ?)",
                    {numero, tipo, item, quantidade, quantidade * 10, cfop});
    }

    /// Columns by position, sorted.
    QStringList Linhas(const QString& sql, std::initializer_list<int> colunas)
    {
        QStringList linhas;
        for (Cursor cursor = db->Query(sql); cursor.Next();) {
            QStringList celulas;
            for (const int coluna : colunas)
                celulas << (cursor[coluna].IsNull() ? "null" : cursor[coluna].AsString());
            linhas << celulas.join(u'|');
        }
        linhas.sort();
        return linhas;
    }

    const TFiltroPecasTerceiros todas{.empresa = 1, .revendas = "1"};
};

} // namespace

TEST_F(PecasTerceiros, OutsidePartiesGoodsThatCameInAndWhatIsStillToGoBack)
{
    // Note, item, signed quantity; then the quantity still here.
    EXPECT_EQ(Linhas(MontaSQLQtdPecasPertenceTerceiros(DatabaseKind::Firebird, todas, false, false), {3, 9, 7}),
              QStringList({"500|10|5", "501|10|-2", "502|11|3"}));
    EXPECT_EQ(Linhas(MontaSQLQtdPecasPertenceTerceiros(DatabaseKind::Firebird, todas, true, false), {3, 9, 13}),
              QStringList({"500|10|3", "502|11|3"}));
    EXPECT_EQ(Linhas(MontaSQLQtdPecasPertenceTerceiros(DatabaseKind::Firebird, todas, false, true), {3, 9, 7}),
              QStringList({"500|10|5", "501|10|-2", "501|11|-1", "502|11|3"}));

    const struct
    {
        TFiltroPecasTerceiros filtro;
        QStringList notas;
    } casos[] = {
        {{.itemEstoque = 11}, {"502"}},
        {{.dataInicial = {2024, 2, 1}, .dataFinal = {2024, 2, 5}}, {"500"}},
        {{.grupos = "2"}, {}},
        {{.marcas = "'GM'"}, {"500", "502"}},
        {{.primeiroItem = 11, .ultimoItem = 11}, {"502"}},
        {{.tabela = "PEC_ITEM_REVENDA PIR", .anoeMesTabela = "and PIR.VAL_ESTOQUE > 0", .pecas = "10,12"}, {"500"}},
    };
    for (const auto& [parcial, notas] : casos) {
        TFiltroPecasTerceiros filtro = parcial;
        filtro.empresa = 1;
        filtro.revendas = "1";
        EXPECT_EQ(Linhas(MontaSQLQtdPecasPertenceTerceiros(DatabaseKind::Firebird, filtro, true, false), {3}), notas)
            << notas.join(u',').toStdString();
    }
}

TEST_F(PecasTerceiros, OwnPartsWithOutsideParties)
{
    TSQLPecasTerceiros pecas(conexao);
    // Item, work order, transaction, quantity, customer of the note or warehouse.
    EXPECT_EQ(Linhas(pecas.MontaSQLQtdPecasTerceiros(todas, 2024, 2, false), {0, 1, 2, 3, 18}),
              QStringList({"10|77|S01|2|5", "10|||7|6", "11||X01|4|0"}));
    EXPECT_EQ(Linhas(pecas.MontaSQLQtdPecasTerceiros(todas, 2024, 2, true), {0, 2}),
              QStringList({"10|", "10|S01", "11|X01", "12|T01"}));

    TFiltroPecasTerceiros periodo = todas;
    periodo.dataInicial = {2024, 2, 1};
    periodo.dataFinal = {2024, 2, 11};
    EXPECT_EQ(Linhas(pecas.MontaSQLQtdPecasTerceiros(periodo, 2024, 2, false), {0, 1, 7}),
              QStringList({"10|77|08/02/2024", "10||11/02/2024"}));
    periodo.itemEstoque = 11;
    periodo.grupos = "1";
    periodo.marcas = "GM";
    EXPECT_EQ(Linhas(pecas.MontaSQLQtdPecasTerceiros(periodo, 2024, 2, false), {0, 1}), QStringList{"10|"});
}

TEST_F(PecasTerceiros, TheTypesThatDoNotMoveStockEndAtAnEmptyField)
{
    EXPECT_EQ(ObtemTransacoesNaoConsiderar(conexao), "'X01'");
    db.Run("update PEC_PARAMETRO set TRANSACOES_NAO_MOVIMENTA = 'X01 Z99'");
    EXPECT_EQ(ObtemTransacoesNaoConsiderar(conexao), "'X01','Z99'");
    db.Run("update PEC_PARAMETRO set TRANSACOES_NAO_MOVIMENTA = ' X01'");
    EXPECT_EQ(ObtemTransacoesNaoConsiderar(conexao), "");

    TSQLPecasTerceiros pecas(conexao);
    EXPECT_EQ(Linhas(pecas.MontaSQLQtdPecasTerceiros(todas, 2024, 2, false), {0, 2}), QStringList({"10|", "10|S01"}));
}

TEST_F(PecasTerceiros, ListsAndTablesThatAreNotWhatTheySayAreRefused)
{
    for (const TFiltroPecasTerceiros& filtro :
         {TFiltroPecasTerceiros{.empresa = 1, .revendas = "1", .grupos = "1) or (1=1"},
          TFiltroPecasTerceiros{.empresa = 1, .revendas = "1 or 1=1"},
          TFiltroPecasTerceiros{.empresa = 1, .revendas = "1", .tabela = "PEC_ITEM_REVENDA PIR where 1=1 --"},
          TFiltroPecasTerceiros{.empresa = 1, .revendas = "1", .pecas = "10; drop table X"}}) {
        EXPECT_THROW(MontaSQLQtdPecasPertenceTerceiros(DatabaseKind::Firebird, filtro, true, false), ConversionError);
        TSQLPecasTerceiros pecas(conexao);
        EXPECT_THROW(pecas.MontaSQLQtdPecasTerceiros(filtro, 2024, 2, true), ConversionError);
    }
}
