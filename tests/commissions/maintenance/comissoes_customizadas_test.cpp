#include "commissions/maintenance/comissoes_customizadas.h"
#include "commissions/maintenance/provedor_comissoes.h"

#include "core/mensagens_web.h"
#include "core/support/host_web.h"
#include "core/support/test_context.h"
#include "support/printers.h"
#include "support/seams.h"
#include "utils/json/json.h"

#include <gmock/gmock.h>

#include <thread>

using testing::ElementsAre;

namespace {

class ComissoesCustomizadas : public testing::Test, public TestContext
{
protected:
    ScriptedPrompts prompts;
    TdmComissoesCustomizadas modulo{conexao};
};

TEST_F(ComissoesCustomizadas, NewRecordsTakeKeysThatNothingRefersTo)
{
    db.Run(R"(
        insert into MCC_COMISSAO_REGRA values (1, 1, 4, 9);
        insert into MCC_COMISSAO_REGRA values (1, 2, 8, 9);
        insert into MCC_MOVIMENTO_EXTRA (NRO_OPERACAO, COD_PERIODO) values (2, 6);)");
    modulo.cdsMovimento.Source().parameters = Parameters::Named({{"OPERACAO", 0}});

    for (Dataset* dataset : {&modulo.cdsComissao, &modulo.cdsPeriodo, &modulo.cdsMovimento}) {
        dataset->Open();
        dataset->Insert();
        dataset->Post();
    }

    EXPECT_THAT(db.Rows("select EMPRESA, REVENDA, COD_COMISSAO, PERMISSAO from MCC_COMISSAO"), ElementsAre("1|1|5|N"));
    EXPECT_THAT(db.Rows("select COD_PERIODO from MCC_PERIODO"), ElementsAre("7"));
    EXPECT_THAT(db.Rows("select NRO_OPERACAO from MCC_MOVIMENTO_EXTRA order by 1"), ElementsAre("2", "3"));
}

// The web host is handed the module by its name, and its answer is the module's.
TEST_F(ComissoesCustomizadas, TheModuleIsShownByTheWebHost)
{
    const std::jthread host = HostWeb(aplicacao.MensagensWeb(), [](const IJsonNode& pergunta) {
        return pergunta.GetS("nomeComponente") == u"TdmComissoesCustomizadas" ? 6 : 7;
    });
    EXPECT_EQ(modulo.ShowModalZavor(), 6);
}

// The movements hold only the period's code: under a new code they would leave the period and join the next one to
// take the old code.
TEST_F(ComissoesCustomizadas, APeriodWithExtraMovementsKeepsItsCodeAndStays)
{
    db.Run(R"(
        insert into MCC_PERIODO values (5, '2026-01-01', '2026-01-31');
        insert into MCC_PERIODO values (6, '2026-02-01', '2026-02-28');
        insert into MCC_MOVIMENTO_EXTRA (NRO_OPERACAO, COD_PERIODO, VAL_COMISSAO) values (1, 5, 10);
        insert into MCC_MOVIMENTO_EXTRA (NRO_OPERACAO, COD_PERIODO, VAL_COMISSAO) values (2, 5, 20);)");
    Dataset& periodos = modulo.cdsPeriodo;
    periodos.Open();
    const auto altera = [&](int periodo, const char* campo, const Value& valor) {
        EXPECT_TRUE(periodos.Locate("COD_PERIODO", {periodo}));
        periodos.Edit();
        periodos[campo].Set(valor);
        try {
            periodos.Post();
        } catch (const Error& erro) {
            periodos.Cancel();
            return erro.Message();
        }
        return QString();
    };

    EXPECT_EQ(altera(5, "COD_PERIODO", 9), "O período 5 tem movimentos extras: seu código não pode ser alterado.");
    EXPECT_TRUE(periodos.Locate("COD_PERIODO", {5}));
    try {
        periodos.Delete();
        ADD_FAILURE() << "deleted";
    } catch (const Error& erro) {
        EXPECT_EQ(erro.Message(), "O período 5 tem movimentos extras e não pode ser excluído.");
    }
    EXPECT_EQ(altera(5, "DTA_FIM", QDate(2026, 1, 30)), "");
    EXPECT_EQ(altera(6, "COD_PERIODO", 7), "");

    EXPECT_THAT(db.Rows("select COD_PERIODO, DTA_FIM from MCC_PERIODO order by 1"),
                ElementsAre("5|30/01/2026", "7|28/02/2026"));
    EXPECT_THAT(db.Rows("select NRO_OPERACAO, COD_PERIODO from MCC_MOVIMENTO_EXTRA order by 1"),
                ElementsAre("1|5", "2|5"));
}

TEST_F(ComissoesCustomizadas, APostedPermissionShowsItsUserAndType)
{
    Seed();
    Dataset& permissoes = modulo.cdsPermissoes;
    permissoes.Open();

    permissoes.AppendRecord({SeededUser, "V", "110"});

    EXPECT_EQ(permissoes["DESCRICAO"].AsString(), "Veículos");
    EXPECT_THAT(db.Rows("select * from MCC_PERMISSAO"), ElementsAre("1|V|110"));
}

TEST_F(ComissoesCustomizadas, RulesAreLinkedAllOrNone)
{
    db.Run(R"(
        insert into MCC_REGRA (COD_REGRA, DES_REGRA) values (1, 'UM');
        insert into MCC_REGRA (COD_REGRA, DES_REGRA) values (2, 'DOIS');
        insert into MCC_REGRA (COD_REGRA, DES_REGRA) values (3, 'TRES');)");

    EXPECT_EQ(modulo.IncluiComissaoRegra(1, 2, 7, "1,2,99"), "");
    // The second link of rule 2 collides with the first: the refusal comes back as the database's message.
    EXPECT_THAT(modulo.IncluiComissaoRegra(1, 2, 7, "3,2").toStdString(), testing::HasSubstr("PRIMARY"));
    EXPECT_EQ(modulo.ExcluiComissaoRegra(1, 2, 7, 1), "");

    Dataset& regras = modulo.cdsComissaoRegra;
    regras.Source().parameters = Parameters::Named({{"EMPRESA", 1}, {"REVENDA", 2}, {"COD_COMISSAO", 7}});
    regras.Open();
    EXPECT_EQ(regras.RowCount(), 1);
    EXPECT_EQ(regras["DES_REGRA"].AsString(), "DOIS");
}

// Saving a paid commission through the module applies an empty row set: it writes nothing, and it tells why a table
// cannot take it.
TEST_F(ComissoesCustomizadas, SavingAPaidCommissionWritesNothingAndTellsWhyATableCannot)
{
    db.Run("insert into MCC_COMISSAO_PERIODO values (2, 1, 1, 7, 'VENDAS', '2026-02-01')");
    const Dataset nenhum;
    EXPECT_EQ(modulo.GravaComissaoPaga(nenhum, "MCC_COMISSAO_PERIODO"), "");
    EXPECT_THAT(db.Rows("select COD_COMISSAO from MCC_COMISSAO_PERIODO"), ElementsAre("7"));
    EXPECT_FALSE(modulo.GravaComissaoPaga(nenhum, "MCC_NAO_EXISTE").isEmpty());
    EXPECT_EQ(modulo.GravaComissaoPaga(nenhum, "MCC_COMISSAO_PERIODO; delete from MCC_COMISSAO_PERIODO"),
              "'MCC_COMISSAO_PERIODO; delete from MCC_COMISSAO_PERIODO' não é um nome válido de tabela ou de coluna.");
    EXPECT_THAT(db.Rows("select COD_COMISSAO from MCC_COMISSAO_PERIODO"), ElementsAre("7"));
}

// The module's texts are translated before each open with dealership 1 and the price tables left out, whichever is
// the session's dealership.
TEST_F(ComissoesCustomizadas, TextsOpenTranslatedForDealershipOne)
{
    aplicacao.Revenda = 2;
    TdmComissoesCustomizadas daRevenda2{conexao};
    const QString precos = "select I.ITEM_ESTOQUE, I.PRECO_PUBLICO_ATUAL from PEC_ITEM_ESTOQUE I";
    for (Dataset* dataset : {&daRevenda2.cdsComissao, &daRevenda2.cdsRevendas, &daRevenda2.Regras.cdsRegra}) {
        SCOPED_TRACE(dataset->objectName().toStdString());
        const QString traduzido = dataset->Source().translate(precos);
        EXPECT_TRUE(traduzido.contains("PPZ.REVENDA = 1")) << traduzido.toStdString();
    }
}

// A designed text with values is translated once, as the module is made, for the session's dealership and its price
// tables; one without values waits for its open.
TEST_F(ComissoesCustomizadas, ADesignedTextWithValuesTakesTheSessionsPricesOnce)
{
    db.Run("insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, PRECO_PUBLICO_ATUAL) values (1, 7, 10)");
    aplicacao.Revenda = 2;
    const QString precos = "select I.ITEM_ESTOQUE, I.PRECO_PUBLICO_ATUAL from PEC_ITEM_ESTOQUE I";
    EXPECT_EQ(ProvedorComissoes(conexao, precos).sql, precos);

    Dataset comValores(ProvedorComissoes(conexao, precos + " where I.EMPRESA = :EMPRESA"));
    EXPECT_TRUE(comValores.Source().sql.contains("PPZ.REVENDA = 2")) << comValores.Source().sql.toStdString();
    comValores.Source().parameters = Parameters::Named({{"EMPRESA", 1}});
    comValores.Open();
    EXPECT_EQ(comValores.RecordCount(), 1);
}

// The dealerships of the module are kept as any table of it; the billing's differentiated formulas come by kind,
// keyed for the provider; the vehicle parameters are those of the company and dealership asked for.
TEST_F(ComissoesCustomizadas, DealershipsFormulasAndVehicleParameters)
{
    db.Run(R"(
        insert into FAT_COMISSAO_DIFERENCIADA (EMPRESA, REVENDA, COD_COMISSAO, TIPO, DES_COMISSAO) values (1, 1, 4, 'V', 'VEICULOS');
        insert into FAT_COMISSAO_DIFERENCIADA (EMPRESA, REVENDA, COD_COMISSAO, TIPO, DES_COMISSAO) values (1, 1, 5, 'P', 'PECAS');
        insert into FAT_COMISSAO_DIFERENCIADA (EMPRESA, REVENDA, COD_COMISSAO, TIPO, DES_COMISSAO) values (1, 2, 6, 'A', 'OUTRA');
        insert into VEI_PARAMETRO (EMPRESA, REVENDA, FATURAMENTO_CDC) values (1, 1, 'S');
        insert into VEI_PARAMETRO (EMPRESA, REVENDA, FATURAMENTO_CDC) values (1, 2, 'N');)");
    Dataset& revendas = modulo.cdsRevendas;
    revendas.Open();
    revendas.AppendRecord({1, 3});
    revendas.AppendRecord({2, 1});
    EXPECT_THAT(db.Rows("select EMPRESA, REVENDA from MCC_REVENDAS order by 1, 2"), ElementsAre("1|3", "2|1"));
    ASSERT_TRUE(revendas.Locate("REVENDA", {3}));
    revendas.Delete();
    EXPECT_THAT(db.Rows("select EMPRESA, REVENDA from MCC_REVENDAS"), ElementsAre("2|1"));
    EXPECT_EQ(revendas.Source().keys, QStringList({"EMPRESA", "REVENDA"}));

    const Parameters daRevenda1 = Parameters::Named({{"EMPRESA", 1}, {"REVENDA", 1}});
    Dataset& formulas = modulo.cdsFormula;
    formulas.Source().parameters = daRevenda1;
    formulas.Open();
    QStringList lidas;
    for (formulas.First(); !formulas.Eof(); formulas.Next())
        lidas << formulas["TIPO"].AsString() + "|" + formulas["DES_COMISSAO"].AsString();
    EXPECT_EQ(lidas, QStringList({"P|PECAS", "V|VEICULOS"}));
    EXPECT_EQ(formulas.Source().keys, QStringList({"EMPRESA", "REVENDA", "COD_COMISSAO"}));

    Dataset& parametros = modulo.sdsParametroVeiculo;
    parametros.Source().parameters = daRevenda1;
    parametros.Open();
    EXPECT_EQ(parametros.RowCount(), 1);
    EXPECT_EQ(parametros["FATURAMENTO_CDC"].AsString(), "S");
}

} // namespace
