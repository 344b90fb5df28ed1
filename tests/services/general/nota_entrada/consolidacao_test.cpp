#include "platform/data/dataset.h"
#include "services/general/nota_entrada/nota_700.h"
#include "services/general/notas/notas_fiscais.h"

using namespace testing;

namespace {

TEST_F(InboundInvoice, EachItemBecomesARecordWithItsShareAndItsFreightInCents)
{
    ASSERT_TRUE(Reune()) << mensagens.join("\n").toStdString();

    ASSERT_THAT(estado.itens, SizeIs(2));
    const RItemLista& primeiro = estado.itens[0];
    const RItemLista& segundo = estado.itens[1];
    EXPECT_EQ(primeiro.CodigoItem, 500);
    EXPECT_EQ(primeiro.CodigoPublico, "ABC-1");
    EXPECT_EQ(primeiro.AliqICMS, 18);
    EXPECT_TRUE(primeiro.Tributado);
    EXPECT_EQ(primeiro.ArredICMS, "S");
    // 100 / (300 - 30) and 200 / 270 of the merchandise net of the note's discount.
    EXPECT_NEAR(primeiro.Pct_Item, 0.370370, 1e-6);
    EXPECT_NEAR(segundo.Pct_Item, 0.740741, 1e-6);
    // The freight is rounded (370.74 and 741.48 cents), its ICMS cut (44.81 and 89.63 cents).
    EXPECT_EQ(primeiro.Vlr_FretePF.Valor(), 371);
    EXPECT_EQ(segundo.Vlr_FretePF.Valor(), 741);
    EXPECT_EQ(primeiro.Vlr_ICMS_FretePF.Valor(), 44);
    EXPECT_EQ(segundo.Vlr_ICMS_FretePF.Valor(), 89);
    EXPECT_EQ(estado.somas.MaiorPctItem, 1);
    EXPECT_DOUBLE_EQ(estado.somas.TotalMercadoriaItens, 300);
    EXPECT_DOUBLE_EQ(estado.somas.Quantidades, 3);
    EXPECT_EQ(estado.nota.BCRedIsenOut, "I");
    EXPECT_DOUBLE_EQ(estado.nota.Tolerancia, 0.05);
    EXPECT_TRUE(estado.nota.ICMSRetARecolher);
    EXPECT_EQ(primeiro.ValCBS, 0);
    EXPECT_DOUBLE_EQ(segundo.ValCBS, 1.8);
    EXPECT_DOUBLE_EQ(segundo.ValVItemRefTrib, 200);
    // The public code keyed on the note is replaced by the stock item.
    EXPECT_THAT(db.Rows("select ITEM_ESTOQUE from FAT_MOVIMENTO_ITEM order by ORDEM"), ElementsAre("500", "500"));
    EXPECT_THAT(mensagens, IsEmpty());
}

TEST_F(InboundInvoice, TheNoteIsRejectedAtTheFirstItemThatCannotBeConsolidated)
{
    struct Caso
    {
        const char* nome;
        const char* preparo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"merchandise below a cent, before any item",
         "update FAT_MOVIMENTO_CAPA set TOT_MERCADORIA = 0.005; update FAT_MOVIMENTO_ITEM set CALCULADO = 'F'",
         "mtError#$#Não informado o valor total das mercadorias.\r\nConsolidação não será executada!"},
        {"IPI asked for but not informed", "update FAT_MOVIMENTO_CAPA set CALCULAR_IPI = 'S'",
         "mtError#$#Solicitou cálculo do IPI mas não informou valor total do IPI."},
        {"already consolidated", "update FAT_MOVIMENTO_ITEM set CALCULADO = 'F' where ORDEM = 2",
         "mtError#$#Atenção! Nota já possui itens consolidados. A totalização não será efetuada."},
        {"no quantity and no value",
         "update FAT_MOVIMENTO_ITEM set QUANTIDADE = 0, VAL_TOTAL_NOTA_ITEM = 0 where ORDEM = 2",
         "mtError#$#[Erro 2435] Existem peças com Quantidade e Valor igual a zeros!"},
        {"no quantity", "update FAT_MOVIMENTO_ITEM set QUANTIDADE = 0 where ORDEM = 2",
         "mtError#$#[Erro 2435] Existem peças com Quantidade igual a zeros!"},
        {"no value", "update FAT_MOVIMENTO_ITEM set VAL_TOTAL_NOTA_ITEM = 0 where ORDEM = 1",
         "mtError#$#[Erro 2435] Existem peças com Valor igual a zeros!"},
        {"no operation code", "update FAT_MOVIMENTO_ITEM set CODFISCAL_OPERACAO = 0 where ORDEM = 2",
         "mtError#$#Item da Nota sem Código Fiscal da Operação."},
        {"an unknown tax code", "update FAT_MOVIMENTO_ITEM set CODTRIBUTACAO_ITEM = 11 where ORDEM = 2",
         "mtError#$#Erro Código Tributação!"},
        // Going on would tax the items on a base of nothing.
        {"a reduced base whose dealership code is unknown",
         "update FAT_MOVIMENTO_CAPA set BASE_CALCULO_REDUZIDA = 'S'; update GER_REVENDA set COD_TRIBUT_BCRED = 77",
         "mtError#$#Erro Código Tributação!"},
        {"a part blocked for purchase", "update PEC_ITEM_ESTOQUE set BLOQUEAR_COMPRA = 'S'",
         "mtError#$#O item [ABC-1] não pode ser movimentado, pois encontra-se em processo de Bloqueio para "
         "Entrada. \r\n\r\nConforme marcação do parâmetro em: [Peças - Cadastros - Itens - Aba Manutenção] o campo "
         "[Bloqueado para Entrada]"},
        {"a part being counted",
         "update PEC_PARAMETRO set BLOQ_ITENS_INVENTARIADOS = 'S'; insert into PEC_ITEM_INVENTARIO (EMPRESA, "
         "REVENDA, ITEM_ESTOQUE, INVENTARIO, SITUACAO, QTDE_AJUSTE) values (1, 1, 500, 1, 'F', 2)",
         "mtError#$#O item [ABC-1] não pode ser movimentado, pois encontra-se em processo de inventário no "
         "momento. \r\n\r\nConforme marcação do parâmetro em: [Peças - Parâmetros - Aba Peças] o campo [Bloquear a "
         "utilização de itens que estão com processo de inventário em andamento.]"},
        {"merchandise that the items do not add up to", "update FAT_MOVIMENTO_CAPA set TOT_MERCADORIA = 1300",
         "mtError#$#Atenção! Total de Mercadorias Informado: [1.300,00].\r\nTotal de Mercadorias Calculado: "
         "[300,00].\r\nConsolidação não será executada!"},
        {"items outside the note's total", "update FAT_MOVIMENTO_ITEM set INDTOT = 0",
         "mtError#$#Atenção! Total de Mercadorias Informado: [300,00].\r\nTotal de Mercadorias Calculado: "
         "[0,00].\r\nConsolidação não será executada!"},
        {"quantities that the items do not add up to", "update FAT_MOVIMENTO_CAPA set TOT_QUANTIDADES = 4",
         "mtError#$#Foram informadas [4] quantidades e totalizadas [3]!\r\nConsolidação não será executada!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfaz(db);
        db.Run(caso.preparo);
        mensagens.clear();
        opcoes.pNotaEntradaErro = false;

        EXPECT_FALSE(geral.ValidaItensNotaEntrada(opcoes));

        EXPECT_THAT(mensagens, ElementsAre(caso.mensagem));
        EXPECT_TRUE(opcoes.pNotaEntradaErro);
    }
}

TEST_F(InboundInvoice, ABlockLeavesNoPartOfTheNoteWritten)
{
    // The first item's code is corrected and its rebate filled before the second one blocks.
    db.Run("insert into PEC_GRUPO (EMPRESA, GRUPO, MARCA, PER_REBATE) values (1, 1, 1, 2);"
           "update PEC_ITEM_ESTOQUE set GRUPO = 1, MARCA = 1;"
           "update FAT_MOVIMENTO_ITEM set CODFISCAL_OPERACAO = null where ORDEM = 2");
    opcoes.GravarDados = true;

    EXPECT_FALSE(geral.ValidaItensNotaEntrada(opcoes));

    EXPECT_THAT(mensagens, ElementsAre("mtError#$#Item da Nota sem Código Fiscal da Operação."));
    EXPECT_THAT(db.Rows("select ITEM_ESTOQUE, VAL_REBATE from FAT_MOVIMENTO_ITEM order by ORDEM"),
                ElementsAre("900|null", "900|null"));
    EXPECT_EQ(geral.Notas().cdsItens()["ITEM_ESTOQUE"].AsInteger(), 900);
}

TEST_F(InboundInvoice, ADiscountAsLargeAsTheMerchandiseLeavesNoShareAndNoFreight)
{
    db.Run("update FAT_MOVIMENTO_CAPA set VALDESCONTO = 300");

    ASSERT_TRUE(Reune());

    for (const RItemLista& item : estado.itens) {
        EXPECT_EQ(item.Pct_Item, 0);
        EXPECT_EQ(item.Vlr_FretePF.Valor(), 0);
    }
}

TEST_F(InboundInvoice, FreightGroupBasesComeFromTheDealershipsCodesAndPackagingTakesTheChargesOne)
{
    db.Run("update GER_REVENDA set TRIBUTA_FRETE = 20, TRIBUTA_SEGURO = 10, TRIBUTA_ENCARGOS = 21;"
           "insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, BASE_ICM, OPERACAO_FISCAL, SUBSTITUICAO)"
           " values (1, 20, 100, '2', 'N');"
           "insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, BASE_ICM, OPERACAO_FISCAL, SUBSTITUICAO)"
           " values (1, 21, 60, '1', 'S')");
    for (const bool estPecasST : {false, true}) {
        opcoes.EstPecas_ST = estPecasST;
        TEstadoNotaEntrada outro{.opcoes = opcoes};
        ASSERT_TRUE(LeParametrosNotaEntrada(outro, recursos));
        // Operation kind "2" has no base; under substitution the base is negated outside parts stock under ST.
        EXPECT_EQ(outro.nota.PctBaseFrete, 0);
        EXPECT_EQ(outro.nota.PctBaseSeguro, 100);
        EXPECT_EQ(outro.nota.PctBaseEncargos, estPecasST ? 60 : -60);
        EXPECT_EQ(outro.nota.PctBaseEmbalagem, outro.nota.PctBaseEncargos);
        EXPECT_EQ(outro.nota.CodTributaEmbalagem, 21);
    }
}

TEST_F(InboundInvoice, AReducedBaseTaxesTheWholeFreightGroupWithTheDealershipsReducedCode)
{
    db.Run("update GER_REVENDA set TRIBUTA_FRETE = 10, COD_TRIBUT_BCRED = '21';"
           "update FAT_MOVIMENTO_CAPA set BASE_CALCULO_REDUZIDA = 'S';"
           "insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, BASE_ICM, OPERACAO_FISCAL, SUBSTITUICAO,"
           " BCRED_ISEN_OUT) values (1, 21, 60, '1', 'S', 'I')");

    ASSERT_TRUE(LeParametrosNotaEntrada(estado, recursos));

    EXPECT_EQ(estado.nota.CodTributaFrete, 21);
    EXPECT_EQ(estado.nota.CodTributaSeguro, 21);
    EXPECT_EQ(estado.nota.CodTributaEmbalagem, 21);
    EXPECT_EQ(estado.nota.BCRedIsenOut, "I");
    EXPECT_EQ(estado.nota.PctBaseFrete, -60);
}

TEST_F(InboundInvoice, AFreeZoneReturnToAFinalConsumerCalculatesNoPisCofins)
{
    db.Run("update FAT_TIPO_TRANSACAO set SUBTIPO_TRANSACAO = 'D', CALCULA_PIS_COFINS = 'S',"
           " ISENTO_CALCULA_PIS_COFINS_ZFM = 'S';"
           "update FAT_MOVIMENTO_CAPA set CONTATO = 44, CLIENTE = 7, FATOPERACAO_ORIGINAL = 99;"
           "insert into FAT_CATEGORIA_CLIENTE (CATEGORIA, CONSUMIDOR_FINAL) values (1, 'S');"
           "insert into FAT_CLIENTE (CLIENTE, CATEGORIA, FISJUR, EH_ZONA_FRANCA_MANAUS) values (7, 1, 'F', 'S');"
           "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 44, 7);"
           "insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, CONSUMIDOR_FINAL) values (1, 1, 44, 'S');"
           "insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, CONSUMIDOR_FINAL) values (1, 1, 45, 'S');"
           "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, FATOPERACAO, CONTATO) values (1, 1, 600, '1', 'S01', 1, 99, 45)");
    struct Caso
    {
        const char* nome;
        const char* preparo;
        const char* consumidor;
        const char* pisCofins;
    };
    const Caso casos[] = {
        {"the original sale's contact is a final consumer", "", "S", "N"},
        {"the original sale's contact is not",
         "update FAT_DADO_ADICIONAL set CONSUMIDOR_FINAL = 'N' where CONTATO = 45", "N", "S"},
        {"no original sale: a natural person is", "delete from FAT_MOVIMENTO_CAPA where FATOPERACAO = 99", "S", "N"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfaz(db);
        db.Run(caso.preparo);
        TEstadoNotaEntrada outro{.opcoes = opcoes};
        ASSERT_TRUE(LeParametrosNotaEntrada(outro, recursos));
        EXPECT_TRUE(outro.nota.bPvEhZonaFrancaManaus);
        EXPECT_EQ(outro.nota.sPvConsumidorFinal, caso.consumidor);
        EXPECT_EQ(outro.nota.CalculaPisCofins, caso.pisCofins);
    }
}

TEST_F(InboundInvoice, TheNoteIsReadUnderTheCompanyAndDealershipOfThePacketAndEqualSharesDesignateTheFirst)
{
    // The same note under dealership 1.2, with two items of 150.00; the session stays in 1.1.
    db.Run("insert into FAT_TOLERANCIA (EMPRESA, REVENDA, TOLERA_ENTRADA) values (1, 2, 0.05);"
           "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
           " TIPO_TRANSACAO, CONTADOR, TOT_MERCADORIA, TOT_QUANTIDADES) values (1, 2, 700, '1', 'E01', 1, 300, 2)");
    for (int ordem = 1; ordem <= 2; ++ordem)
        db->Execute("insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM,"
                    " CODFISCAL_OPERACAO, CODTRIBUTACAO_ITEM, INDTOT) values (1, 2, 700, '1', 'E01', 1, ?, 900, 1,"
                    " 150, 1102, 10, 1)",
                    {ordem});
    opcoes.poNota["REVENDA"] = 2;

    ASSERT_TRUE(LeParametrosNotaEntrada(estado, recursos)) << mensagens.join("\n").toStdString();
    EXPECT_EQ(recursos.datasets.cdsNota()["REVENDA"].AsInteger(), 2);
    ASSERT_TRUE(ReuneItensNotaEntrada(estado, recursos)) << mensagens.join("\n").toStdString();

    ASSERT_THAT(estado.itens, SizeIs(2));
    EXPECT_DOUBLE_EQ(estado.somas.TotalMercadoriaItens, 300);
    EXPECT_DOUBLE_EQ(estado.itens[0].Pct_Item, estado.itens[1].Pct_Item);
    EXPECT_EQ(estado.somas.MaiorPctItem, 0);
    EXPECT_EQ(estado.somas.MaiorBasePisFPF, 0);
}

TEST_F(InboundInvoice, TheInformedIcmsOfACodeTaxedByLoadIsKeptOnATransactionOfTheReturnSubkind)
{
    db.Run("update FAT_CODFISCAL_OPERACAO set CALC_BC_ICMS_CARGATRIB = 'S';"
           "update FAT_MOVIMENTO_ITEM set BASE_ICMS = 50, VAL_ICMS = 6");
    struct Caso
    {
        const char* nome;
        const char* subtipo;
        bool devolvida;
        double icms;
    };
    const Caso casos[] = {
        {"return subkind", "D", false, 6},
        {"return subkind and the return-note flag", "D", true, 6},
        {"only the return-note flag, which rules the discount alone", "P", true, 0},
        {"neither", "P", false, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db->Execute("update FAT_TIPO_TRANSACAO set SUBTIPO_TRANSACAO = ?", {caso.subtipo});
        opcoes.Nota_Devolvida = caso.devolvida;
        TEstadoNotaEntrada outro{.opcoes = opcoes};

        ASSERT_TRUE(LeParametrosNotaEntrada(outro, recursos) && ReuneItensNotaEntrada(outro, recursos))
            << mensagens.join("\n").toStdString();

        EXPECT_DOUBLE_EQ(outro.itens[0].Vlr_ICMS_Lido, caso.icms);
        EXPECT_DOUBLE_EQ(outro.itens[0].Vlr_Base_ICMS, caso.icms == 0 ? 0 : 50);
        // The flag sums the items' discounts, none here, so the note's 30.00 stands.
        EXPECT_DOUBLE_EQ(outro.somas.DescontoNota, 30);
    }
}

TEST_F(InboundInvoice, InPrintModeTheItemsTotalsReplaceTheNotesMerchandiseAndIpi)
{
    db.Run("update FAT_MOVIMENTO_CAPA set TOT_MERCADORIA = 1300, TOT_IPI = 7;"
           "update FAT_MOVIMENTO_ITEM set VAL_IPI = 2.5");
    opcoes.ImprimeNota = true;

    ASSERT_TRUE(Reune()) << mensagens.join("\n").toStdString();

    EXPECT_DOUBLE_EQ(estado.nota.TOT_MERCADORIA, 300);
    EXPECT_DOUBLE_EQ(estado.nota.TOT_IPI, 5);
    EXPECT_THAT(db.Rows("select TOT_MERCADORIA, TOT_IPI from FAT_MOVIMENTO_CAPA where REVENDA = 1"),
                ElementsAre("300|5"));
}

TEST_F(InboundInvoice, TheSecondRunSettlesRetainedIcmsAndTheFreightGroupsIcmsOnTheDesignatedItems)
{
    db.Run("update GER_REVENDA set TRIBUTA_FRETE = 10;"
           "update FAT_MOVIMENTO_CAPA set VAL_FRETE = 50, ALIQ_ICMS_FRETE = 12, VAL_BASE_ICM_RETIDO = 120,"
           " VAL_ICMS_RETIDO = 21.6");
    opcoes.UsarEstesVlrsICMSRet = true;
    ASSERT_TRUE(Reune() && RateiaValoresNotaEntrada(estado));
    // As the item taxes leave them: the second item holds the greatest retained base, is to pay retained ICMS, and
    // its share of the freight's ICMS comes to 5.90.
    RItemLista& segundo = estado.itens[1];
    segundo.TemICMSRetARecolher = true;
    segundo.Vlr_Base_ICMS_RT = 119;
    segundo.Vlr_ICMS_RT = 21.42;
    segundo.vlr_base_ICMSRET_ARecol = 119;
    segundo.vlr_ICMSRET_ARecol = 21.42;
    estado.somas.BaseICMSRetido = 119;
    estado.somas.ValorICMSRetido = 21.42;
    estado.somas.MaiorBaseICMSRT = 1;
    estado.somas.ICMSFrete = Centavos::DeCentavos(590);

    ASSERT_TRUE(ConciliaICMSNotaEntrada(estado, recursos)) << estado.erro.toStdString();

    // The informed retained ICMS is kept without a word: its differences go to the item and to what it pays.
    EXPECT_THAT(mensagens, IsEmpty());
    EXPECT_DOUBLE_EQ(segundo.Vlr_Base_ICMS_RT, 120);
    EXPECT_DOUBLE_EQ(segundo.Vlr_ICMS_RT, 21.6);
    EXPECT_DOUBLE_EQ(segundo.vlr_base_ICMSRET_ARecol, 120);
    EXPECT_DOUBLE_EQ(segundo.vlr_ICMSRET_ARecol, 21.6);
    EXPECT_DOUBLE_EQ(estado.somas.ValorICMSRetARecolher, 21.6);
    // 12 % of 50.00 is 6.00 at note level: the item with the greatest share takes the missing 10 cents.
    EXPECT_EQ(segundo.Vlr_ICMFreteSeg.Valor(), 10);
    EXPECT_EQ(estado.somas.ICMSFrete.Valor(), 600);
    EXPECT_DOUBLE_EQ(estado.nota.ICMSFreteGrupo, 6);
}

TEST_F(InboundInvoice, InPrintModeTheNotesIcmsIsWrittenFromTheItemsSums)
{
    opcoes.ImprimeNota = true;
    ASSERT_TRUE(Reune() && RateiaValoresNotaEntrada(estado));
    estado.somas.BaseICMS = 270.004;
    estado.somas.ICMS = 48.605;
    estado.somas.BaseICMSAuxOutros = 10;
    estado.somas.ValorICMSAuxOutros = 1.805;
    estado.somas.DiferencaICMSReduzido = 0.5;

    ASSERT_TRUE(ConciliaICMSNotaEntrada(estado, recursos));

    EXPECT_THAT(
        db.Rows("select VAL_BASE_ICMS, VAL_ICMS, BASE_ICMS_AUX_OUTROS, VALOR_ICMS_AUX_OUTROS,"
                " DIFERENCA_ICMS_REDUZIDO, TOT_MERCADORIA from FAT_MOVIMENTO_CAPA where NUMERO_NOTA_FISCAL = 700"),
        ElementsAre("270|48,61|10|1,81|0,5|300"));
}

TEST_F(InboundInvoice, TheNotesIcmsBeyondTheToleranceBlocksUnderTheBlockingParameter)
{
    db.Run("update FAT_MOVIMENTO_CAPA set VAL_ICMS = 54; update PEC_PARAMETRO set BLOQ_ENT_S_ICMS_OU_ICMSRETIDO = 'S'");
    ASSERT_TRUE(Reune() && RateiaValoresNotaEntrada(estado));
    estado.itens[1].Vlr_ICMS = Centavos::DeCentavos(3600);
    estado.somas.ICMS = 36;
    estado.somas.MaiorICMS = 1;

    EXPECT_FALSE(ConciliaICMSNotaEntrada(estado, recursos));

    EXPECT_TRUE(opcoes.pNotaEntradaErro);
    EXPECT_THAT(mensagens, ElementsAre("mtWarning#$#A Diferença entre o valor informado [54,00] e o valor calculado "
                                       "[36,00] do campo [Valor do ICMS] é maior que o permitido.\r\n\r\n"
                                       "Consolidação não será executada!"));
    EXPECT_EQ(estado.itens[1].Vlr_ICMS.Valor(), 3600);
}

TEST_F(InboundInvoice, TheNotesIcmsIsSettledInCentsOnTheItemWithTheGreatestIcms)
{
    db.Run("update FAT_MOVIMENTO_CAPA set VAL_ICMS = 36.03, VAL_BASE_ICMS = 200");
    ASSERT_TRUE(Reune() && RateiaValoresNotaEntrada(estado));
    estado.itens[0].Vlr_ICMS = Centavos::DeCentavos(1800);
    estado.itens[1].Vlr_ICMS = Centavos::DeCentavos(1800);
    estado.itens[0].Vlr_Base_ICMS = 100;
    estado.itens[1].Vlr_Base_ICMS = 100;
    estado.somas.ICMS = 36;
    estado.somas.BaseICMS = 200;
    estado.somas.MaiorICMS = 0;

    ASSERT_TRUE(ConciliaICMSNotaEntrada(estado, recursos));

    EXPECT_THAT(mensagens, IsEmpty());
    EXPECT_EQ(estado.itens[0].Vlr_ICMS.Valor(), 1803);
    EXPECT_EQ(estado.itens[1].Vlr_ICMS.Valor(), 1800);
    EXPECT_DOUBLE_EQ(estado.somas.ICMS, 36.03);
}

// The note's ICMS base beyond the items' goes, in currency, to the same designated item as the ICMS, here the second.
TEST_F(InboundInvoice, TheNotesIcmsBaseIsSettledOnTheDesignatedItem)
{
    db.Run("update FAT_MOVIMENTO_CAPA set VAL_ICMS = 36.02, VAL_BASE_ICMS = 200.04");
    ASSERT_TRUE(Reune() && RateiaValoresNotaEntrada(estado));
    for (RItemLista& it : estado.itens) {
        it.Vlr_ICMS = Centavos::DeCentavos(1800);
        it.Vlr_Base_ICMS = 100;
    }
    estado.somas.ICMS = 36;
    estado.somas.BaseICMS = 200;
    estado.somas.MaiorICMS = 1;

    ASSERT_TRUE(ConciliaICMSNotaEntrada(estado, recursos));

    EXPECT_THAT(mensagens, IsEmpty());
    EXPECT_EQ(estado.itens[0].Vlr_ICMS.Valor(), 1800);
    EXPECT_EQ(estado.itens[1].Vlr_ICMS.Valor(), 1802);
    EXPECT_DOUBLE_EQ(estado.itens[0].Vlr_Base_ICMS, 100);
    EXPECT_DOUBLE_EQ(estado.itens[1].Vlr_Base_ICMS, 100.04);
    EXPECT_DOUBLE_EQ(estado.somas.ICMS, 36.02);
    EXPECT_DOUBLE_EQ(estado.somas.BaseICMS, 200.04);
}

/// Both items in addition 1 of the import declaration, under NCM 87089990, with PIS on their whole value.
const char* const ItensDaAdicao1 =
    "update PEC_ITEM_ESTOQUE set POSICAO_FISCAL = ' 87089990 ', BASE_PIS = 100, PCT_PIS_IMPORTA = 2.1;"
    "update FAT_MOVIMENTO_ITEM set NFE_NUMERO_ADICAO = 1;"
    "update FAT_TIPO_TRANSACAO set CALCULA_PIS_COFINS = 'S'";

TEST_F(InboundInvoice, WithAnImportDeclarationEachItemAddsItsBaseToItsAdditionAndNCM)
{
    db.Run(ItensDaAdicao1);
    opcoes.poNCMsDaDI = {{.NUMERO_ADICAO = 1, .POSICAO_FISCAL = "87089990", .VAL_BASE_PIS_COFINS = 300}};

    ASSERT_TRUE(Reune());

    const Impostos::TValorPorNCM* adicao = estado.valoresPorNCM.Busca(1, "87089990");
    ASSERT_NE(adicao, nullptr);
    EXPECT_DOUBLE_EQ(adicao->VAL_BASE_PIS_COFINS, 300);
    EXPECT_DOUBLE_EQ(adicao->PCT_PIS_IMPORTA, 2.1);
    EXPECT_EQ(estado.itens[0].PosicaoFiscal, "87089990");
}

// The warning of retained ICMS to pay goes out before the import declaration's PIS is checked, so that a refused check
// still has shown it.
TEST_F(InboundInvoice, TheRetainedToPayWarningPrecedesTheImportCheck)
{
    db.Run(ItensDaAdicao1);
    opcoes.poNCMsDaDI = {
        {.NUMERO_ADICAO = 1, .POSICAO_FISCAL = "87089990", .VAL_BASE_PIS_COFINS = 300, .VAL_PIS = 900}};
    ASSERT_TRUE(Reune() && RateiaValoresNotaEntrada(estado) && CalculaImpostosItensNotaEntrada(estado, recursos));
    estado.somas.ValorICMSRetARecolher = 5;

    EXPECT_FALSE(GravaItensNotaEntrada(estado, recursos));

    ASSERT_GE(mensagens.size(), 2) << mensagens.join("\n").toStdString();
    EXPECT_EQ(mensagens.front(), "mtWarning#$#Esta Nota Fiscal terá ICMS Retido a Recolher a ser pago ao Sefaz.");
    EXPECT_TRUE(mensagens[1].startsWith("mtConfirmation#$#Valores de Base e/ou Valor do PIS/COFINS informados desta "
                                        "Adição [1]"));
    EXPECT_TRUE(opcoes.pNotaEntradaErro);
}

TEST_F(InboundInvoice, AnItemWithoutItsOwnPisRateTakesTheImportRateOnlyOnAnImportedNote)
{
    db.Run("update PEC_ITEM_ESTOQUE set BASE_PIS = 100, PCT_PIS_IMPORTA = 2.1;"
           "update GER_REVENDA set PCT_PIS = 1.65;"
           "update FAT_TIPO_TRANSACAO set CALCULA_PIS_COFINS = 'S'");
    for (const auto& [importada, aplicada, importadaTaxa] : {std::tuple{"N", 1.65, 0.0}, {"S", 2.1, 2.1}}) {
        Transaction desfaz(db);
        db->Execute("update FAT_MOVIMENTO_CAPA set NOTA_PRODUTO_IMPORTADO = ?", {importada});
        TEstadoNotaEntrada outro{.opcoes = opcoes};
        ASSERT_TRUE(LeParametrosNotaEntrada(outro, recursos) && ReuneItensNotaEntrada(outro, recursos));
        EXPECT_DOUBLE_EQ(outro.itens[0].PctPISItem, aplicada) << importada;
        EXPECT_DOUBLE_EQ(outro.itens[0].dLcPisImportado, importadaTaxa) << importada;
    }
}

TEST_F(InboundInvoice, TheArgumentsThatAreNotConsultedChangeNothing)
{
    for (const auto& [pede, total] : {std::pair{false, 0.0}, {true, 123.45}}) {
        Transaction desfaz(db);
        opcoes.PedeCodTributacao = pede;
        opcoes.TotMercadoria_devol = total;
        TEstadoNotaEntrada outro{.opcoes = opcoes};
        ASSERT_TRUE(LeParametrosNotaEntrada(outro, recursos) && ReuneItensNotaEntrada(outro, recursos));
        EXPECT_EQ(outro.itens.size(), 2u);
        EXPECT_EQ(outro.itens[1].Vlr_FretePF.Valor(), 741);
    }
}

} // namespace
