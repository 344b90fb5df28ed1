#include "services/functions/reports/sql_estoque_veiculos.h"
#include "support/printers.h"
#include "support/test_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace testing;

namespace {

/// Three vehicles of company 1, dealership 1: V1 bought in January and still here, with an adjustment; V2 bought and
/// sold; V3 bought and sent to an outside party. Company 2 has a vehicle of the same number with an adjustment of its
/// own, which must not reach company 1's cost.
struct EstoqueVeiculos : Test
{
    EstoqueVeiculos()
    {
        banco.Run(R"(
            update GER_REVENDA set MARCA = 'GM' where EMPRESA = 1;
            insert into GER_REVENDA (EMPRESA, REVENDA, MARCA) values (1, 1, 'GM');
            insert into VEI_FAMILIA (EMPRESA, FAMILIA, MARCA) values (1, 10, 'GM');
            insert into VEI_FAMILIA (EMPRESA, FAMILIA, MARCA) values (1, 20, 'FIAT');
            insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO, FAMILIA) values (1, 'ONIX', 'Onix LT 1.0', 10);
            insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO, FAMILIA) values (1, 'UNO', 'Uno Way', 20);
            insert into OFI_FICHA_SEGUIMENTO (CHASSI, IDENTIFICACAO, COMBUSTIVEL) values ('CH1', 'ABC1D23', 1);
            insert into OFI_FICHA_SEGUIMENTO (CHASSI, IDENTIFICACAO, COMBUSTIVEL) values ('CH2', 'XYZ9K87', 2);
            insert into OFI_FICHA_SEGUIMENTO (CHASSI, COMBUSTIVEL) values ('CH3', 1);
            insert into PEC_CLASS_FISCAL (CLASSIFICACAO, COD_SEGMENTO_NCM, CEST) values ('87032100', 1, '0104400');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('E01', 'E', 'N');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('S01', 'S', 'N');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('A01', 'E', 'A');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('P01', 'S', 'P');
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, ORIGEM, CODIGO_CST) values (1, 5, '0', '00');
        )");
        Veiculo(1, "V1", "CH1", "ONIX", "N", 50000, 100, "2024-01-10");
        Veiculo(1, "V2", "CH2", "UNO", "U", 30000, 101, "2024-01-15");
        Veiculo(1, "V3", "CH3", "ONIX", "N", 52000, 102, "2024-01-20");
        Veiculo(2, "V1", "CH9", "ONIX", "N", 1, 100, "2024-01-10");
        Nota(1, 100, "E01", "2024-01-10", "V1", 50000, 50000);
        Nota(1, 101, "E01", "2024-01-15", "V2", 30000, 30000);
        Nota(1, 102, "E01", "2024-01-20", "V3", 52000, 52000);
        Nota(1, 200, "S01", "2024-02-20", "V2", 38000, 30000);
        Nota(1, 300, "P01", "2024-02-10", "V3", 52000, 52000);
        Nota(1, 400, "A01", "2024-02-01", "V1", 1000, 0);
        Nota(2, 400, "A01", "2024-02-01", "V1", 777, 0);
        banco.Run(R"(
            update VEI_VEICULO set SITUACAO = 'VE' where VEICULO = 'V2';
            update VEI_VEICULO set SITUACAO = 'TE' where VEICULO = 'V3';
            insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO)
                values (1, 1, 9, '1', 5, 'CP', 100, 50000);
            insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, DTA_PAGAMENTO,
                                              VAL_PAGAMENTO)
                values (1, 1, 9, '1', 5, 'CP', '2024-03-15', 50000);
        )");
    }

    void Veiculo(int empresa, const QString& veiculo, const QString& chassi, const QString& modelo,
                 const QString& novoUsado, double custo, int nota, const QString& entrada)
    {
        banco->Execute("insert into VEI_VEICULO (EMPRESA, VEICULO, REVENDA_ORIGEM, CHASSI, MODELO, NOVO_USADO,"
                       " SITUACAO, CATEGORIA_VEICULO, DTA_ENTRADA, FORMULA, POSICAO_FISCAL, COD_SEGMENTO_NCM,"
                       " VAL_CUSTO_CONTABIL, EMPRESA_NFENTRADA, REVENDA_NFENTRADA, NUMERO_NOTA_NFENTRADA,"
                       " SERIE_NOTA_NFENTRADA, TIPO_TRANSACAO_NFENTRADA, CONTADOR_NFENTRADA)"
                       " values (?, ?, 1, ?, ?, ?, 'ES', 3, ?, 1, '87032100', 1, ?, ?, 1, ?, '1', 'E01', 1)",
                       {empresa, veiculo, chassi, modelo, novoUsado, QDate::fromString(entrada, Qt::ISODate), custo,
                        empresa, nota});
    }

    void Nota(int empresa, int numero, const QString& tipo, const QString& data, const QString& veiculo, double total,
              double custo)
    {
        const QDate dia = QDate::fromString(data, Qt::ISODate);
        banco->Execute("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                       " TIPO_TRANSACAO, CONTADOR, STATUS, DTA_ENTRADA_SAIDA, CLIENTE, OPERACAO, MODALIDADE)"
                       " values (?, 1, ?, '1', ?, 1, 'F', ?, 5, ?, 'N')",
                       {empresa, numero, tipo, dia, numero});
        banco->Execute("insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                       " TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO, VAL_TOTAL, VAL_CUSTO, CODFISCAL_OPERACAO,"
                       " CODTRIBUTACAO_VEICULO) values (?, 1, ?, '1', ?, 1, 1, ?, ?, ?, 1102, 5)",
                       {empresa, numero, tipo, veiculo, total, custo});
    }

    /// The columns by name, in the order of the first; a name the statement repeats is told apart as the dataset
    /// does ("DADOS_1" is the second `DADOS`).
    QStringList Linhas(const QString& sql, const QString& colunas)
    {
        QStringList linhas;
        for (Cursor cursor = banco->Query(sql); cursor.Next();) {
            QStringList nomes;
            for (const Column& coluna : cursor.Columns()) {
                const qsizetype vezes = nomes.filter(QRegularExpression("^" + coluna.name + "(_\\d+)?$")).size();
                nomes << (vezes == 0 ? coluna.name : coluna.name + "_" + QString::number(vezes));
            }
            QStringList celulas;
            for (const QString& coluna : colunas.split(", ")) {
                const ::Value valor = coluna == u"1" ? ::Value(1) : cursor[int(nomes.indexOf(coluna))];
                celulas << (valor.IsNull() ? "null" : valor.AsString());
            }
            linhas << celulas.join(u'|');
        }
        linhas.sort();
        return linhas;
    }

    TestDatabase banco;
    TSQLEstoqueVeiculos estoque{DatabaseKind::Firebird};
    const TFiltroEstoqueVeiculos noPassado{
        .empresa = 1, .revendas = "1", .datasPassadas = true, .dataInventario = {2024, 2, 28}};
};

} // namespace

TEST_F(EstoqueVeiculos, APastInventoryListsEachVehicleWithItsLatestMovementAndBookCost)
{
    TFiltroEstoqueVeiculos filtro = noPassado;
    filtro.situacaoPagar = filtro.identificacao = filtro.situacaoPagarReferencia = true;
    EXPECT_EQ(Linhas(estoque.MontaSQL(filtro),
                     "VEICULO, TIPO, VAL_CUSTO_CONTABIL, CFOP_ENTRADA, SITUACAO_PAGAR, IDENTIFICACAO, CEST, DADOS"),
              QStringList({"V1|E|49000|1102|Pend.|ABC1D23|0104400|2024-01-10E100",
                           "V2|S|30000|1102||XYZ9K87|0104400|2024-02-20S200",
                           "V3|S|52000|1102||null|0104400|2024-02-10S300"}));

    filtro.situacaoPagarReferencia = false;
    filtro.dataInventario = {2024, 3, 31};
    EXPECT_THAT(Linhas(estoque.MontaSQL(filtro), "VEICULO, SITUACAO_PAGAR"), Contains("V1|Pago "));
}

TEST_F(EstoqueVeiculos, EveryFilterOfThePastInventoryRuns)
{
    const struct
    {
        const char* caso;
        TFiltroEstoqueVeiculos filtro;
        QStringList veiculos;
    } casos[] = {
        {"novos", {.tipoVeiculo = 0}, {"V1", "V3"}},
        {"usados", {.tipoVeiculo = 1}, {"V2"}},
        {"combustível", {.combustiveis = "1"}, {"V1", "V3"}},
        {"família", {.familias = "20"}, {"V2"}},
        {"transação", {.tipoTransacao = "'E01'"}, {"V1", "V2", "V3"}},
        {"situação", {.situacoes = "'ES','TE'"}, {"V1", "V3"}},
        {"situação com veículos", {.situacoes = "'ZZ'", .veiculos = "V2"}, {"V2"}},
        {"categoria", {.categoriaVeiculo = "3,4"}, {"V1", "V2", "V3"}},
        {"categoria fora", {.categoriaVeiculoDesconsiderar = "3"}, {}},
        {"só a marca da revenda", {.outrasMarcas = "N"}, {"V1", "V3"}},
        {"outras marcas", {.outrasMarcas = "S"}, {"V2"}},
        {"bimarca", {.revendaBiMarca = true, .marca = "PEUG_OUTROS"}, {"V1", "V2", "V3"}},
        {"modelos", {.modelos = "ONIX"}, {"V1", "V3"}},
        {"cat 42 no dia", {.dataInventario = {2024, 2, 20}, .cat42 = true}, {"V1", "V2", "V3"}},
        {"despesas e serviços", {.consideraDespesas = true, .desconsideraServicos = true}, {"V1", "V2", "V3"}},
    };
    for (const auto& [caso, parcial, veiculos] : casos) {
        TFiltroEstoqueVeiculos filtro = parcial;
        filtro.empresa = 1;
        filtro.revendas = "1";
        filtro.datasPassadas = true;
        if (!filtro.dataInventario.isValid())
            filtro.dataInventario = {2024, 2, 28};
        for (int selecao = 0; selecao <= 3; ++selecao) {
            filtro.selecao = selecao;
            filtro.ordenar = selecao % 2 == 1;
            QStringList achados;
            for (const QString& linha : Linhas(estoque.MontaSQL(filtro), "VEICULO, 1"))
                achados << linha.section(u'|', 0, 0);
            achados.removeDuplicates();
            EXPECT_EQ(achados, veiculos) << caso << " " << selecao;
        }
    }
}

TEST_F(EstoqueVeiculos, TodaysStockRunsWithEachFilter)
{
    const TFiltroEstoqueVeiculos casos[] = {
        {.situacaoPagar = true, .identificacao = true, .ordenar = true},
        {.selecao = 2, .tipoVeiculo = 0, .situacoes = "'ES'", .modelos = "'ONIX'", .outrasMarcas = "N"},
        {.selecao = 3, .categoriaVeiculo = "3", .outrasMarcas = "S", .desconsideraServicos = true, .familias = "20"},
        {.veiculos = "V1,V3", .revendaBiMarca = true, .marca = "CITR_OUTROS", .combustiveis = "1"},
    };
    const QStringList esperados[] = {{"V1|Pago |E|2024-01-10E100", "V2||E|2024-01-15E101", "V3||E|2024-01-20E102"},
                                     {"V1||E|2024-01-10E100"},
                                     {"V2||E|2024-01-15E101"},
                                     {"V1||E|2024-01-10E100", "V3||E|2024-01-20E102"}};
    for (int i = 0; i < 4; ++i) {
        TFiltroEstoqueVeiculos filtro = casos[i];
        filtro.empresa = 1;
        filtro.revendas = "1";
        EXPECT_EQ(Linhas(estoque.MontaSQL(filtro), "VEICULO, SITUACAO_PAGAR, TIPO, DADOS"), esperados[i]) << i;
    }
    estoque.MostraMarca = true;
    EXPECT_THAT(Linhas(estoque.MontaSQL(
                           {.empresa = 1, .revendas = "1", .datasPassadas = true, .dataInventario = {2024, 2, 28}}),
                       "VEICULO, MARCA"),
                ElementsAre("V1|GM", "V2|FIAT", "V3|GM"));
}

TEST_F(EstoqueVeiculos, VehiclesWithOutsidePartiesAtTheDate)
{
    for (const bool passado : {true, false}) {
        TSQLEstoqueVeiculos relatorio{DatabaseKind::Firebird};
        TFiltroEstoqueVeiculos filtro = noPassado;
        filtro.datasPassadas = passado;
        relatorio.MontaSQL(filtro);
        const QString sql = relatorio.MontaSQLQtdVeicTerceiros(
            {.empresa = 1, .revendas = "1", .transacoesPoderTerceiros = "P01", .dataInventario = {2024, 2, 28}});
        EXPECT_EQ(Linhas(sql, "VEICULO, TIPO_TRANSACAO, NUMERO_NOTA_FISCAL, VAL_CUSTO_CONTABIL, ORIGEM_CST, TIPO"),
                  QStringList{"V3|P01|300|52000|0|S"});
        // Today's stock adds the document that brought the vehicle in before the custody note.
        EXPECT_EQ(Linhas(sql, passado ? "DADOS" : "DADOS, DADOS_1"),
                  QStringList{passado ? "2024-02-10S300" : "2024-01-20E102|2024-02-10S300"})
            << passado;
    }
    // The document of today's stock stays with the report after a build at a past date.
    TSQLEstoqueVeiculos relatorio{DatabaseKind::Firebird};
    TFiltroEstoqueVeiculos filtro = noPassado;
    filtro.datasPassadas = false;
    relatorio.MontaSQL(filtro);
    relatorio.MontaSQL(noPassado);
    EXPECT_EQ(
        Linhas(relatorio.MontaSQLQtdVeicTerceiros(
                   {.empresa = 1, .revendas = "1", .transacoesPoderTerceiros = "P01", .dataInventario = {2024, 2, 28}}),
               "DADOS, DADOS_1"),
        QStringList{"2024-01-20E102|2024-02-10S300"});
    EXPECT_TRUE(
        Linhas(estoque.MontaSQLQtdVeicTerceiros(
                   {.empresa = 1, .revendas = "1", .transacoesPoderTerceiros = "P01", .dataInventario = {2024, 2, 5}}),
               "VEICULO, 1")
            .isEmpty());
    // A custody movement without a tax code on record is not listed.
    banco.Run("update FAT_MOVIMENTO_VEICULO set CODTRIBUTACAO_VEICULO = 9 where NUMERO_NOTA_FISCAL = 300");
    EXPECT_TRUE(
        Linhas(estoque.MontaSQLQtdVeicTerceiros(
                   {.empresa = 1, .revendas = "1", .transacoesPoderTerceiros = "P01", .dataInventario = {2024, 2, 28}}),
               "VEICULO, 1")
            .isEmpty());
}

TEST_F(EstoqueVeiculos, ABookCostAtTheDateCountsTheEntryNotesOfThatDayEvenWhenTheMovementsOfTheDayAreLeftOut)
{
    // V4 came in on 5 February, had a cost complement entered on the inventory date and went on consignment after it:
    // its cost at the date is both entries, 20,000 + 5,000.
    banco.Run("insert into OFI_FICHA_SEGUIMENTO (CHASSI, COMBUSTIVEL) values ('CH4', 1)");
    Veiculo(1, "V4", "CH4", "ONIX", "N", 99999, 500, "2024-02-05");
    Nota(1, 500, "E01", "2024-02-05", "V4", 20000, 20000);
    Nota(1, 501, "E01", "2024-02-20", "V4", 5000, 5000);
    Nota(1, 502, "E01", "2024-03-01", "V4", 25000, 25000);
    banco.Run("update FAT_MOVIMENTO_CAPA set MODALIDADE = 'C' where NUMERO_NOTA_FISCAL = 502");
    for (const bool cat42 : {false, true}) {
        TFiltroEstoqueVeiculos filtro = noPassado;
        filtro.dataInventario = {2024, 2, 20};
        filtro.veiculos = "V4";
        filtro.cat42 = cat42;
        EXPECT_EQ(Linhas(estoque.MontaSQL(filtro), "VEICULO, DADOS, VAL_CUSTO_CONTABIL"),
                  QStringList{cat42 ? "V4|2024-02-05E500|25000" : "V4|2024-02-20E501|25000"})
            << cat42;
    }
}

TEST_F(EstoqueVeiculos, AListThatIsNotNumbersOrCodesIsRefused)
{
    TFiltroEstoqueVeiculos filtro = noPassado;
    filtro.categoriaVeiculo = "3) or (1=1";
    EXPECT_THROW(estoque.MontaSQL(filtro), ConversionError);
    filtro.categoriaVeiculo.clear();
    filtro.revendas = "1 or 1=1";
    EXPECT_THROW(estoque.MontaSQL(filtro), ConversionError);
    filtro.revendas = "1";
    filtro.modelos = "ONIX') or ('1'='1";
    EXPECT_TRUE(Linhas(estoque.MontaSQL(filtro), "VEICULO, 1").isEmpty());
}

TEST_F(EstoqueVeiculos, CostingValuesAreLiveUntilTheProposalFreezesThem)
{
    banco.Run(R"(
        insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, CUSTO_TOTAL, LUCRO_BRUTO, MARGEM_CONTRIBUICAO,
                                       STATUS, TIPO)
            values (1, 1, 1, '+', '-', '+', 'A', 'X');
        insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, CUSTO_TOTAL, LUCRO_BRUTO, MARGEM_CONTRIBUICAO,
                                       STATUS, TIPO)
            values (1, 1, 2, '-', '+', '-', 'A', 'X');
        insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_HISTORICO, VAL_PRESENTE)
            values (1, 'V1', 1, 1, 1000, 1100);
        insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_HISTORICO, VAL_PRESENTE)
            values (1, 'V1', 1, 2, 200, 250);
        insert into VEI_VEICULO_CUSTEIO_HISTORICO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, REVENDA, PROPOSTA,
                                                   VAL_HISTORICO, VAL_PRESENTE)
            values (1, 'V1', 1, 1, 1, 2, 900, 950);
        insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, EMPRESA_VEICULO, VEICULO) values (1, 1, 1, 1, 'V1');
        insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, EMPRESA_VEICULO, VEICULO, DTA_CALCULO_CUSTEIO,
                                  VAL_PRESENTE_VENDA)
            values (1, 1, 2, 1, 'V1', '2024-02-01', 61000);
        update VEI_VEICULO set VAL_PRESENTE_VENDA = 60000 where VEICULO = 'V1';
    )");
    const QString sql = "select P.PROPOSTA, " + MontaSQLValorCustoHistorico("P", "V") + ", "
                        + MontaSQLValorCustoPresente("P", "V") + ", " + MontaSQLValorLucroBruto("P", "V") + ", "
                        + MontaSQLValorLucroGerencial("P", "V") + ", " + MontaSQLValorPresenteVenda("P", "V")
                        + " from VEI_PROPOSTA P join VEI_VEICULO V on V.EMPRESA = P.EMPRESA_VEICULO and V.VEICULO ="
                          " P.VEICULO order by P.PROPOSTA";
    EXPECT_EQ(banco.Rows(sql), QStringList({"1|800|850|-850|850|60000", "2|900|950|-950|950|61000"}));
}

TEST_F(EstoqueVeiculos, TheBookCostTakesExpensesAndLeavesOutInternalServices)
{
    banco.Run(R"(
        update VEI_VEICULO set VAL_CUSTO_CONTABIL = 30500 where VEICULO = 'V2';
        insert into VEI_DESPESA (EMPRESA, DESPESA, SINAL) values (1, 1, '-');
        insert into VEI_DESPESA (EMPRESA, DESPESA, SINAL) values (1, 2, '+');
        insert into VEI_DESPESA_VEICULO (EMPRESA, VEICULO, SEQUENCIA, DESPESA, DTA_DESPESA, VAL_DESPESA,
                                         COMPOE_CUSTO_CONTABIL)
            values (1, 'V2', 1, 1, '2024-01-20', 500, 'S');
        insert into VEI_DESPESA_VEICULO (EMPRESA, VEICULO, SEQUENCIA, DESPESA, DTA_DESPESA, VAL_DESPESA,
                                         COMPOE_CUSTO_CONTABIL)
            values (1, 'V2', 2, 2, '2024-01-21', 120, 'S');
        insert into VEI_DESPESA_VEICULO (EMPRESA, VEICULO, SEQUENCIA, DESPESA, DTA_DESPESA, VAL_DESPESA,
                                         COMPOE_CUSTO_CONTABIL)
            values (1, 'V2', 3, 1, '2024-03-01', 999, 'S');
        insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, STATUS, INCIDENCIA, CUSTO_CONTABIL)
            values (1, 1, 1, 'A', 'O', '+');
        insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA) values (1, 'V2', 1, 1);
        insert into OFI_TIPO_SERVICO (EMPRESA, REVENDA, TIPO_SERVICO, TIPO_SERVICO_OS) values (1, 1, 1, 'I');
        -- The visit names the chassis; its work order's dates count.
        insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, CHASSI) values (1, 1, 901, 'CH1');
        insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, CHASSI, DTA_EMISSAO)
            values (1, 1, 88, 901, 'CH2', '2024-02-03');
        insert into OFI_SERVICO_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, TIPO_SERVICO, SITUACAO, TIPO_REQUISICAO,
                                    QUANTIDADE, VAL_SERVICO)
            values (1, 1, 88, 901, 1, 'N', 1, 2, 150);
        insert into OFI_SERVICO_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, TIPO_SERVICO, SITUACAO, TIPO_REQUISICAO,
                                    QUANTIDADE, VAL_SERVICO)
            values (1, 1, 88, 901, 1, 'C', 1, 1, 70);
    )");
    TFiltroEstoqueVeiculos filtro = noPassado;
    // V2: its sale costs 30000, which is not its book cost, so its expenses up to the date count: 30000 + 500 - 120.
    // V1: 50000 less the entry adjustment of 1000, less 2 x 150 of internal services.
    EXPECT_EQ(Linhas(estoque.MontaSQL(filtro), "VEICULO, VAL_CUSTO_CONTABIL"),
              QStringList({"V1|49000", "V2|30000", "V3|52000"}));
    filtro.consideraDespesas = filtro.desconsideraServicos = true;
    EXPECT_EQ(Linhas(estoque.MontaSQL(filtro), "VEICULO, VAL_CUSTO_CONTABIL"),
              QStringList({"V1|48700", "V2|30380", "V3|52000"}));

    filtro.datasPassadas = false;
    EXPECT_EQ(Linhas(estoque.MontaSQL(filtro), "VEICULO, VAL_CUSTO_CONTABIL"),
              QStringList({"V1|49700", "V2|30500", "V3|52000"}));
}
