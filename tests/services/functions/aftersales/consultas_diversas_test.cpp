#include "services/functions/aftersales/consultas_diversas.h"

#include "core/aplicacao.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"
#include "support/test_database.h"

using namespace testing;

namespace {

auto Begins(const QString& inicio)
{
    return Truly([inicio](const QString& texto) { return texto.startsWith(inicio); });
}

struct AftersalesLookUps : Test, TestServices
{
    AftersalesLookUps() { LogIn(); }

    TConsultasDiversas& lookUps = funcoes.ConsultasDiversas();
    ScriptedPrompts prompts;
};

TEST_F(AftersalesLookUps, PoolMarkBatchDiscountAndSelvodra)
{
    db.Run(R"(
        insert into FAT_CLIENTE (CLIENTE, BOLSAO) values (40, 'A');
        insert into PEC_LOTE_ECONOMICO (EMPRESA, COD_LOTE, DESCONTO_1, DESCONTO_5) values (1, 3, 2.5, 12.75);
        insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, LOTE_ECONOMICO) values (1, 100, 3);
        insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, LOTE_ECONOMICO) values (1, 101, 4);
        insert into VWB_PARAMETRO (EMPRESA, REVENDA, SELVODRA) values (1, 1, 'S');
    )");
    lookUps.AtualizaClienteBolsao(40, "");
    lookUps.AtualizaClienteBolsao(40, "d'Ouro");
    EXPECT_THAT(RowTexts(db.Db(), "select BOLSAO from FAT_CLIENTE"), ElementsAre("d'Ouro"));
    lookUps.AtualizaClienteBolsao(40, QString(30, u'x'));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("[Erro 2479] Erro ao atualizar [Campo \"Bolsão\" do Cadastro de Clientes]."));
    EXPECT_THAT(RowTexts(db.Db(), "select BOLSAO from FAT_CLIENTE"), ElementsAre("d'Ouro"));

    for (const auto& [item, level, discount] :
         {std::tuple{100, 1, 2.5}, {100, 5, 12.75}, {100, 2, 0.0}, {100, 6, 0.0}, {101, 1, 0.0}, {102, 1, 0.0}})
        EXPECT_DOUBLE_EQ(lookUps.DescontoLoteEconomico(item, level), discount) << item << " " << level;

    EXPECT_TRUE(lookUps.SelvodraLiberado(-1, -1, true));
    EXPECT_FALSE(lookUps.SelvodraLiberado(1, 2, false));
    EXPECT_FALSE(lookUps.SelvodraLiberado(1, 2, true));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Selvodra não liberado para uso nesta revenda."));
}

TEST_F(AftersalesLookUps, RentalPrintModelsNeedOneRentalModality)
{
    db.Run(R"(
        insert into LOC_PARAMETRO (EMPRESA, REVENDA, MODELO_NFLOCACAO, MODELO_BLOQUETO) values (1, 1, 3, 8);
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, CONTATO, MODALIDADE) values (1, 1, 1, '1', 'L01', 1, 50, 'O');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, CONTATO, MODALIDADE) values (1, 1, 2, '1', 'L01', 1, 50, 'O');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, CONTATO, MODALIDADE) values (1, 1, 3, '1', 'L01', 1, 51, 'O');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, CONTATO, MODALIDADE) values (1, 1, 4, '1', 'L01', 1, 51, 'V');
    )");
    EXPECT_EQ(lookUps.BuscaFormularioNotaLocacao("L01", 50), 3);
    EXPECT_EQ(lookUps.BuscaFormularioBloquetoLocacao("L01", 50), 8);
    EXPECT_EQ(lookUps.BuscaFormularioNotaLocacao("L01", 51), 0);
    EXPECT_EQ(lookUps.BuscaFormularioNotaLocacao("L02", 50), 0);
    db.Run("delete from LOC_PARAMETRO");
    EXPECT_EQ(lookUps.BuscaFormularioBloquetoLocacao("L01", 50), 0);
}

TEST_F(AftersalesLookUps, ListsTheInspectionChecklistOfTheWorkOrdersKits)
{
    db.Run(R"(
        insert into OFI_TIPO_SERVICO (EMPRESA, REVENDA, TIPO_SERVICO, TIPO_SERVICO_OS) values (1, 1, 1, 'E');
        insert into OFI_TIPO_SERVICO (EMPRESA, REVENDA, TIPO_SERVICO, TIPO_SERVICO_OS) values (1, 1, 2, 'X');
        insert into OFI_TIPO_SERVICO (EMPRESA, REVENDA, TIPO_SERVICO, TIPO_SERVICO_OS) values (1, 1, 3, 'C');
        insert into PEC_KIT (EMPRESA, KIT, DES_KIT, VERSAO_CHECKLIST) values (1, 10, 'REVISÃO 10 MIL', 'V2');
        insert into PEC_KIT (EMPRESA, KIT, DES_KIT) values (1, 20, 'ALINHAMENTO');
        insert into PEC_KIT (EMPRESA, KIT, DES_KIT) values (1, 30, 'PMS');
        insert into PEC_CHECKLIST (EMPRESA, CHECKLIST, TIPO, DES_CHECKLIST) values (1, 1, '1', 'PNEUS');
        insert into PEC_CHECKLIST (EMPRESA, CHECKLIST, TIPO, DES_CHECKLIST) values (1, 2, '0', 'FREIOS');
        insert into PEC_CHECKLIST (EMPRESA, CHECKLIST, TIPO, DES_CHECKLIST) values (1, 3, '4', 'RUÍDOS');
        insert into PEC_KIT_CHECKLIST (EMPRESA, KIT, ORDEM, CHECKLIST) values (1, 10, 1, 1);
        insert into PEC_KIT_CHECKLIST (EMPRESA, KIT, ORDEM, CHECKLIST) values (1, 10, 2, 2);
        insert into PEC_KIT_CHECKLIST (EMPRESA, KIT, ORDEM, CHECKLIST) values (1, 20, 1, 3);
        insert into PEC_KIT_CHECKLIST (EMPRESA, KIT, ORDEM, CHECKLIST) values (1, 30, 1, 3);
        insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, TIPO_SERVICO, KIT) values (1, 1, 77, 1, 10);
        insert into OFI_SERVICO_OS (EMPRESA, REVENDA, NRO_OS, TIPO_SERVICO, KIT) values (1, 1, 77, 2, 20);
        insert into OFI_SERVICO_OS (EMPRESA, REVENDA, NRO_OS, TIPO_SERVICO, KIT) values (1, 1, 77, 3, 30);
        insert into OFI_SERVICO_OS (EMPRESA, REVENDA, NRO_OS, TIPO_SERVICO, KIT) values (1, 1, 78, 1, 20);
    )");
    const auto list = [&](const TImpressaoCheckList& impressao) {
        QStringList linhas;
        for (const TItemCheckList& item : lookUps.GravaCheckListInspecao(77, impressao))
            linhas << QString("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                          .arg(item.kit)
                          .arg(item.desKit, item.tipo)
                          .arg(item.ordem)
                          .arg(item.checklist)
                          .arg(item.desCheckList, item.versaoCheckList, item.desTipo)
                          .arg(item.nroOS);
        return linhas;
    };
    EXPECT_THAT(list({}), ElementsAre("10 REVISÃO 10 MIL 0 2 2 FREIOS V2 INSPEÇÃO INTERNA 77",
                                      "10 REVISÃO 10 MIL 1 1 1 PNEUS V2 INSPEÇÃO EXTERNA 77",
                                      "20 ALINHAMENTO 4 1 3 RUÍDOS  VIAGEM DE TESTE 77"));
    const TImpressaoCheckList nothing{"N", "N", "N", "N"};
    EXPECT_THAT(list(nothing), ElementsAre(Begins("20 ")));
    aplicacao.DadosRevenda.Marca = "SCA";
    EXPECT_THAT(list({.Impressao_Externa = "N"}), ElementsAre(Begins("20 "), Begins("30 ")));
}

} // namespace
