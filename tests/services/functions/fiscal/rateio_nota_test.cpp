#include "services/functions/fiscal/rateio_nota.h"

#include "platform/data/dataset.h"
#include "services/support/test_services.h"
#include "support/seams.h"

using namespace testing;

namespace {

TEST(Rateio, SharesFollowTheRowsAndTheResidueGoesToOneRow)
{
    struct Caso
    {
        const char* nome;
        std::vector<double> valores;
        TDadosAdicionais nota;
        double total;
        std::vector<TDadosAdicionais> partes;
    };
    const Caso casos[] = {
        {"three equal rows", {100, 100, 100}, {.frete = 10}, 300, {{.frete = 3.34}, {.frete = 3.33}, {.frete = 3.33}}},
        {"proportional",
         {150, 50},
         {.frete = 20, .seguro = 8, .embalagem = 4, .encargos = 2},
         200,
         {{.frete = 15, .seguro = 6, .embalagem = 3, .encargos = 1.5},
          {.frete = 5, .seguro = 2, .embalagem = 1, .encargos = 0.5}}},
        // A row whose share rounds to 0.00 is passed over by the residue.
        {"first share zero", {0.1, 99.9}, {.frete = 0.05}, 100, {{.frete = 0}, {.frete = 0.05}}},
        {"residue past a zero row",
         {1, 44, 44, 11},
         {.frete = 0.1},
         100,
         {{.frete = 0}, {.frete = 0.05}, {.frete = 0.04}, {.frete = 0.01}}},
        // Every share rounded to 0.00: the first row takes the whole value, so the rows add up to the note.
        {"every share zero", {1, 1, 1}, {.seguro = 0.01}, 3, {{.seguro = 0.01}, {}, {}}},
        {"no total", {100, 100}, {.frete = 10}, 0.0005, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::vector<TDadosAdicionais> partes = Rateio::Reparte(caso.valores, caso.nota, caso.total);
        ASSERT_EQ(partes.size(), caso.partes.size());
        for (std::size_t i = 0; i < partes.size(); ++i) {
            EXPECT_NEAR(partes[i].frete, caso.partes[i].frete, 1e-9) << i;
            EXPECT_NEAR(partes[i].seguro, caso.partes[i].seguro, 1e-9) << i;
            EXPECT_NEAR(partes[i].embalagem, caso.partes[i].embalagem, 1e-9) << i;
            EXPECT_NEAR(partes[i].encargos, caso.partes[i].encargos, 1e-9) << i;
        }
    }
}

struct RateioNota : Test, TestServices
{
    RateioNota()
    {
        db.Run("insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, VAL_FRETE, VAL_SEGURO,"
               " VAL_ENCARGOS_FINANCEIROS, VAL_EMBALAGEM) values (1, 1, 77, 'P', 10, 6, 3, 0)");
    }

    /// Rows of quantity, unit value, discount and total.
    static std::unique_ptr<Dataset> Itens(const std::vector<std::array<double, 4>>& linhas, const QString& quantidade)
    {
        auto itens = std::make_unique<Dataset>(
            std::vector<FieldDef>{{.name = quantidade, .type = FieldType::Float},
                                  {.name = "VAL_UNITARIO", .type = FieldType::Float},
                                  {.name = "VAL_DESCONTO", .type = FieldType::Float},
                                  {.name = "VAL_TOTAL_NOTA_ITEM", .type = FieldType::Float},
                                  {.name = "VAL_FRETE", .type = FieldType::Float},
                                  {.name = "VAL_SEGURO", .type = FieldType::Float},
                                  {.name = "VAL_EMBALAGEM", .type = FieldType::Float},
                                  {.name = "VAL_ENCARGOS_FINANCEIROS", .type = FieldType::Float}});
        for (const auto& linha : linhas)
            itens->AppendRecord({linha[0], linha[1], linha[2], linha[3], 0.0, 0.0, 0.0, 0.0});
        return itens;
    }
    static QStringList Partes(Dataset& itens)
    {
        QStringList linhas;
        for (itens.First(); !itens.Eof(); itens.Next())
            linhas << QString("%1|%2|%3|%4")
                          .arg(itens["VAL_FRETE"].AsFloat())
                          .arg(itens["VAL_SEGURO"].AsFloat())
                          .arg(itens["VAL_EMBALAGEM"].AsFloat())
                          .arg(itens["VAL_ENCARGOS_FINANCEIROS"].AsFloat());
        return linhas;
    }

    TRateioNota& rateio = funcoes.RateioNota();
    ScriptedPrompts prompts;
};

TEST_F(RateioNota, TheNotesValuesAreSpreadOverTheItemRows)
{
    // Two parts of 2 x 50.00 and 1 x 200.00 less 100.00, on a note of 200.00.
    std::unique_ptr<Dataset> itens = Itens({{2, 50, 0, 0}, {1, 200, 100, 0}}, "QUANTIDADE");
    rateio.RateioDadosAdicionais(*itens, 77, "P", "1", "1", 200, "Q");
    EXPECT_EQ(Partes(*itens), QStringList({"5|3|0|1.5", "5|3|0|1.5"}));

    // The free-description lines take their totals, and a quantity field named QTDE.
    itens = Itens({{1, 0, 10, 310}, {1, 0, 0, 100}}, "QTDE");
    db.Run("insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, VAL_FRETE) values (1, 1, 77, 'L', 4)");
    rateio.RateioDadosAdicionais(*itens, 77, "L", "1", "1", 400, "T");
    EXPECT_EQ(Partes(*itens), QStringList({"3|0|0|0", "1|0|0|0"}));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(RateioNota, RowsThatArePartOfTheNoteTakeTheirPartOfItsValues)
{
    // The rows come to 100.00 of a note of 400.00: a quarter of each value.
    std::unique_ptr<Dataset> itens = Itens({{1, 60, 0, 0}, {2, 20, 0, 0}}, "QUANTIDADE");
    rateio.RateioDadosAdicionais(*itens, 77, "P", "1", "1", 400, "QL");
    EXPECT_EQ(Partes(*itens), QStringList({"1.5|0.9|0|0.45", "1|0.6|0|0.3"}));

    // The whole note: the values unscaled.
    itens = Itens({{1, 60, 0, 0}, {2, 20, 0, 0}}, "QUANTIDADE");
    rateio.RateioDadosAdicionais(*itens, 77, "P", "1", "1", 100, "QL");
    EXPECT_EQ(Partes(*itens), QStringList({"6|3.6|0|1.8", "4|2.4|0|1.2"}));

    // Rows of no value are left alone.
    itens = Itens({{0, 60, 0, 0}}, "QUANTIDADE");
    rateio.RateioDadosAdicionais(*itens, 77, "P", "1", "1", 100, "QL");
    EXPECT_EQ(Partes(*itens), QStringList({"0|0|0|0"}));

    // Rows of a negative total under a note without parts take a share of 0, never a division by zero.
    itens = Itens({{1, 10, 30, 0}, {1, 5, 0, 0}}, "QUANTIDADE");
    rateio.RateioDadosAdicionais(*itens, 77, "P", "1", "1", 0, "QL");
    EXPECT_EQ(Partes(*itens), QStringList({"0|0|0|0", "0|0|0|0"}));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(RateioNota, AFailureIsShownAndLeavesTheRows)
{
    std::unique_ptr<Dataset> itens = Itens({{1, 60, 0, 0}}, "QUANTIDADE");
    rateio.RateioDadosAdicionais(*itens, 77, "P", "1 or 1=1", "1", 60, "Q");
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Erro ao realizar o rateio dos dados adicionais - Empresa inválida: 1 or 1=1"));
    EXPECT_EQ(Partes(*itens), QStringList({"0|0|0|0"}));
}

} // namespace

namespace {

/// One note of series "A'1" with a line of each kind, and a line of another counter that no statement reads.
struct ItensDaNota : Test, TestServices
{
    ItensDaNota()
    {
        db.Run(
            "insert into FAT_CLIENTE (CLIENTE, FISJUR, INDICADOR_IE, PRODUTOR_RURAL, EH_MEI) values (10, 'F', '9',"
            " 'S', 'N');"
            "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO, UTILIZA_VEICULOS)"
            " values ('S1', 'S', 'N', 'S');"
            "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
            " CONTADOR, CLIENTE, NFE_CHAVE_ACESSO) values (1, 1, 500, 'A''1', 'S1', 2, 10, '3524');"
            "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
            " CONTADOR, CLIENTE) values (1, 1, 500, 'A''1', 'S1', 3, 10);"
            "insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, CALCULAICMS_NAOGRAVA_NANF,"
            " CODIGO_LIVROFISCAL) values (1, 1, 5102, 'S', 'LF1');"
            "insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, CALCULAICMS_NAOGRAVA_NANF,"
            " CODIGO_LIVROFISCAL) values (1, 1, 5933, 'S', 'LF2');"
            "insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, POSICAO_FISCAL)"
            " values (1, 77, 'FILTRO-1', '84212300');"
            "insert into OFI_CATEGORIA_SERVICO (EMPRESA, CATEGORIA_SERVICO, COD_NBS) values (1, 4, 101011000);"
            "insert into OFI_CATEGORIA_SERVICO (EMPRESA, CATEGORIA_SERVICO, COD_NBS) values (1, 5, 102);"
            "insert into OFI_SERVICO (EMPRESA, SERVICO, CATEGORIA_SERVICO) values (1, 30, 5);"
            "insert into VEI_VEICULO (EMPRESA, VEICULO, POSICAO_FISCAL) values (1, 'V9', '87032310');"
            // 100 - 10 + 5 + 2 + 1; taxes 18 + 1.26 + 1.65 + 7.6 + 0.5 and the other FCP 2; imports 3 + 0.2 + 0.3 +
            // 1.5. The second part is of no stock item on record.
            "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
            " CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, VAL_DESCONTO, VAL_FRETE, VAL_SEGURO,"
            " VAL_EMBALAGEM, VAL_ICMS, VAL_ICMS_FRETE_SEGURO, VAL_PIS, VAL_COFINS, VAL_COFINS_OUTROS, VAL_FCP_OUTROS,"
            " VAL_IPI, CODFISCAL_OPERACAO, IMPOSTO_IMPORTACAO, VAL_TXSISCOMEX, VAL_AFRMM, VAL_DESP_ADUANEIRA,"
            " ORDEM_DEVOLUCAO, VAL_PIS_SUBTRIBUTARIA, VAL_COFINS_SUBST_TRIBUTARIA) values (1, 1, 500, 'A''1', 'S1',"
            " 2, 1, 77, 2, 100, 10, 5, 2, 1, 18, 1.26, 1.65, 7.6, 0.5, 2, 4.5, 5102, 3, 0.2, 0.3, 1.5, 4, 0.7, 3.2);"
            "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
            " CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, INDTOT, CODFISCAL_OPERACAO) values (1, 1,"
            " 500, 'A''1', 'S1', 2, 2, 999, 1, 7, 0, 5102);"
            // Goods lines without a CFOP are not read; a service line without one is.
            "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
            " CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM) values (1, 1, 500, 'A''1', 'S1', 2, 3,"
            " 77, 1, 9);"
            "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
            " CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM) values (1, 1, 500, 'A''1', 'S1', 3, 1,"
            " 77, 1, 1000);"
            // 50 + 1 + 0.5; taxes 9 + 2.5 + 0.5 + 0.83 and the poverty fund's 1 (before the other FCP's 7).
            "insert into FAT_MOVIMENTO_DESC_LIVRE (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
            " TIPO_TRANSACAO, CONTADOR, ORDEM, CODIGO_ITEM, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, VAL_FRETE, VAL_EMBALAGEM,"
            " VAL_ICMS, VAL_ISSQN, VAL_ISS_RETIDO, VAL_PIS, VAL_ICMS_COMB_POBREZA, VAL_FCP_OUTROS, POSICAO_FISCAL,"
            " VAL_IPI, CATEGORIA_SERVICO, INDTOT, CODFISCAL_OPERACAO) values (1, 1, 500, 'A''1', 'S1', 2, 1, 'LIVRE',"
            " 1, 50, 1, 0.5, 9, 2.5, 0.5, 0.83, 1, 7, '99999999', 1, 4, 0, 5102);"
            // 200 - 20; taxes 9 + 1 + 3.3 + 15.2.
            "insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
            " TIPO_TRANSACAO, CONTADOR, ORDEM, SERVICO, QUANTIDADE, VAL_NOTA_TOTAL, VAL_DESCONTO, VAL_ISSQN,"
            " VAL_ISS_RETIDO, VAL_PIS, VAL_COFINS, CODFISCAL_OPERACAO) values (1, 1, 500, 'A''1', 'S1', 2, 1, 30, 1.5,"
            " 200, 20, 9, 1, 3.3, 15.2, 5933);"
            "insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
            " TIPO_TRANSACAO, CONTADOR, ORDEM, SERVICO, QUANTIDADE, VAL_NOTA_TOTAL) values (1, 1, 500, 'A''1', 'S1',"
            " 2, 2, 30, 1, 10);"
            // 80000 - 1000 + 500 + 100 + 50; taxes 9600 + 1300 + 6000; imports 100 + 20 + 5.
            "insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
            " TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO, VAL_TOTAL, VAL_DESCONTO, VAL_FRETE, VAL_SEGURO,"
            " VAL_ENCARGOS_FINANCEIROS, VAL_ICMS, VAL_PIS, VAL_COFINS, VAL_IPI, IMPOSTO_IMPORTACAO, VAL_DESP_ADUANEIRA,"
            " VAL_AFRMM, ICMS_DESONERADO, CODFISCAL_OPERACAO) values (1, 1, 500, 'A''1', 'S1', 2, 3, 'V9', 80000,"
            " 1000, 500, 100, 50, 9600, 1300, 6000, 2000, 100, 20, 5, 300, 5102)");
    }

    static QString Resumo(const Impostos::TItemNotaReforma& i)
    {
        return QStringList({QString::number(i.ORDEM), QString::number(i.ITEM_ESTOQUE), i.CODIGO_ITEM,
                            QString::number(i.QUANTIDADE), QString::number(i.VALOR_ITEM),
                            QString::number(i.VAL_IMPOSTOS), i.POSICAO_FISCAL, QString::number(i.VAL_IPI),
                            QString::number(i.NBS_SERVICO, 'f', 0), QString::number(i.VAL_ICMS_COMO_DESCONTO),
                            QString::number(i.VAL_ITEM_IMPORTADOS), QString::number(i.VAL_IMPOSTOS_IMPORTADOS),
                            i.CALCULAICMS_NAOGRAVA_NANF, i.CODIGO_LIVROFISCAL, QString::number(i.INDTOT)})
            .join(u'|');
    }

    TRateioNota& rateio = funcoes.RateioNota();
};

TEST_F(ItensDaNota, EveryKindOfLineIsReadInTheOneLayout)
{
    struct Caso
    {
        const char* tipo;
        QStringList linhas;
        /// ORDEM_DEVOLUCAO, the seventeenth column.
        QStringList devolucoes;
    };
    const Caso casos[] = {
        {"P",
         {"1|77|FILTRO-1|2|98|31.01|84212300|4.5|0|0|5|4.5|S|LF1|1", "2|999||1|7|0||0|0|0|0|0|S|LF1|0"},
         {"4", "null"}},
        {"L", {"1|0|LIVRE|1|51.5|13.83|99999999|1|101011000|0|0|3.5|S|LF1|0"}, {"0"}},
        {"S", {"1|0|30|1.5|180|28.5|0|0|102|0|0|9|N|LF2|1", "2|0|30|1|10|0|0|0|102|0|0|0|N||1"}, {"0", "0"}},
        {"V", {"3|0|V9|1|79650|16900|87032310|2000|0|300|125|2000|S|LF1|1"}, {"3"}}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        const QList<Impostos::TItemNotaReforma> itens = rateio.RetornaItensDaNF({.NumeroNota = 500,
                                                                                 .SerieNota = "A'1",
                                                                                 .TipoTransacao = "S1",
                                                                                 .TipoItem = caso.tipo,
                                                                                 .Contador = 2,
                                                                                 .Empresa = 1,
                                                                                 .Revenda = 1});
        QStringList linhas;
        for (const Impostos::TItemNotaReforma& item : itens) {
            linhas << Resumo(item);
            // The header's, the transaction type's and the customer's columns.
            EXPECT_EQ(QStringList({item.SERIE_NOTA_FISCAL, item.NFE_CHAVE_ACESSO, item.TIPO, item.SUBTIPO_TRANSACAO,
                                   item.SOMA_PIS_COFINS, item.NF_AJUSTE_ESTORNO, item.UTILIZA_VEICULOS, item.FISJUR,
                                   item.INDICADOR_IE, item.PRODUTOR_RURAL, item.EH_MEI, QString::number(item.CLIENTE),
                                   QString::number(item.TOT_SERVICOS)}),
                      QStringList({"A'1", "3524", "S", "N", "N", "N", "S", "F", "9", "S", "N", "10", "0"}));
        }
        EXPECT_EQ(linhas, caso.linhas);

        // The same columns in the same order whatever the kind.
        const QString sql = TRateioNota::RetornaSQLItensDaNF(500, "A'1", "S1", caso.tipo, 2, 1, 1);
        QStringList devolucoes;
        for (const QString& linha : db.Rows(sql)) {
            const QStringList colunas = linha.split(u'|');
            EXPECT_EQ(colunas.size(), 48);
            devolucoes << colunas.value(16);
        }
        EXPECT_EQ(devolucoes, caso.devolucoes);
    }
    EXPECT_EQ(TRateioNota::RetornaSQLItensDaNF(500, "A'1", "S1", "X", 2, 1, 1, "select 1 from RDB$DATABASE"),
              "select 1 from RDB$DATABASE");
    EXPECT_THAT(rateio.RetornaItensDaNF({.NumeroNota = 500, .SerieNota = "A'1", .TipoItem = "X"}), IsEmpty());
}

// A value is written as it stands, never read as a marker of the statement: a series "%6" stays the series.
TEST(ItensDaNotaTexto, NenhumValorViraMarcador)
{
    EXPECT_THAT(TRateioNota::RetornaSQLItensDaNF(500, "%6", "%5", "P", 2, 1, 1).toStdString(),
                testing::EndsWith("where L.EMPRESA = 1 and L.REVENDA = 1 and L.NUMERO_NOTA_FISCAL = 500"
                                  " and L.SERIE_NOTA_FISCAL = '%6' and L.TIPO_TRANSACAO = '%5' and L.CONTADOR = 2"
                                  " order by L.ORDEM"));
}

} // namespace
