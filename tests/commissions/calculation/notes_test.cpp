// The documents that a run puts together in memory from the period's notes, against what the database's own joins
// give over a generated month that holds the cases the generator leaves out.

#include "commissions/calculation/run.h"
#include "commissions/calculation/selection.h"
#include "commissions/calculation/vehicle_sales.h"
#include "month/month.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

class NotasDoMes : public testing::Test
{
protected:
    /// By seller and note ("user;number-serial"), the quantities that rule 5 credits in its documents of
    /// `tipoVenda`, each counted with `sinal`.
    static QMap<QString, double> QuantidadesDaRegra5(const TExecucaoCalculo& execucao, const QString& tipoVenda,
                                                     double sinal)
    {
        QMap<QString, double> creditado;
        for (const TResultadoFormula& resultado : execucao.resultados) {
            for (const TRegraComissao& linha : resultado.regras) {
                if (linha.codRegra != 5)
                    continue;
                for (const TAnaliticoPecas& documento : std::get<std::vector<TAnaliticoPecas>>(linha.analiticos)) {
                    if (documento.tipoVenda == tipoVenda)
                        creditado[QString("%1;%2").arg(documento.vendedorVenda).arg(documento.nota)] +=
                            sinal * documento.quantidade;
                }
            }
        }
        return creditado;
    }

    /// The same keys and quantities from a grouping of the month that selects the user, the note's number and
    /// serial and the quantity.
    QMap<QString, double> QuantidadesDoBanco(const QString& sql)
    {
        QMap<QString, double> quantidades;
        for (Cursor linha = db->Query(sql, ParametrosDoPeriodo(FormulasOfMonth(db).periodo)); linha.Next();) {
            quantidades[QString("%1;%2-%3").arg(linha[0].AsString(), linha[1].AsString(), linha[2].AsString())] =
                linha[3].AsFloat();
        }
        return quantidades;
    }

    TestDatabase db;
};

TEST_F(NotasDoMes, AVehicleRuleCreditsEachVehicleSellerAndProposalOfItsNotesAsTheDatabaseJoinsThem)
{
    GenerateMonth(db, 600);
    // Rule 1 credits the vehicle sales of their notes' dates, rule 2 each payment of their titles within the month.
    // Some notes gain a second seller, some contacts a second proposal, paid partly under a condition that does not
    // count or without a value; some proposals are paid only under such a condition. Some notes are cancelled, some
    // vehicles lose their follow-up sheet, some lines give the vehicle with a trailing blank, and some sales are
    // returned within the month. Some titles are paid twice, with a discount, and some outside the month.
    db.Run(R"(
        insert into FAT_NOTAS_VENDEDOR
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
               1 + mod(VENDEDOR, 20), TIPO_VENDEDOR
          from FAT_NOTAS_VENDEDOR where mod(NUMERO_NOTA_FISCAL, 3) = 0;
        insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, EMPRESA_VEICULO, VEICULO, NEGOCIACAO_FINAL,
                                  SITUACAO)
        select EMPRESA, REVENDA, PROPOSTA + 100000, CONTATO, EMPRESA_VEICULO, VEICULO, 1, SITUACAO
          from VEI_PROPOSTA where mod(PROPOSTA, 4) = 0;
        insert into VEI_NEGOCIACAO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, VAL_DESCONTO)
        select EMPRESA, REVENDA, PROPOSTA + 100000, NEGOCIACAO, VAL_DESCONTO
          from VEI_NEGOCIACAO where mod(PROPOSTA, 4) = 0;
        insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, CONDICAO, VAL_PAGAMENTO)
        select EMPRESA, REVENDA, PROPOSTA + 100000, NEGOCIACAO, NUMERO_PAGAMENTO,
               iif(mod(PROPOSTA, 8) = 0, 99, CONDICAO), iif(NUMERO_PAGAMENTO = 2, null, VAL_PAGAMENTO + 0.0001)
          from VEI_PAGAMENTO where mod(PROPOSTA, 4) = 0;
        update VEI_PAGAMENTO set CONDICAO = 98 where mod(PROPOSTA, 10) = 1 and PROPOSTA < 100000;
        update FAT_MOVIMENTO_CAPA set STATUS = 'C' where mod(NUMERO_NOTA_FISCAL, 17) = 0;
        delete from OFI_FICHA_SEGUIMENTO where mod(cast(substring(CHASSI from 4) as integer), 19) = 0;
        update FAT_MOVIMENTO_VEICULO set VEICULO = VEICULO || ' ' where mod(NUMERO_NOTA_FISCAL, 7) = 0;
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                        CONTADOR, STATUS, DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO,
                                        FATOPERACAO, FATOPERACAO_ORIGINAL)
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, '9', 'D07', CONTADOR, 'F', DTA_ENTRADA_SAIDA, DEPARTAMENTO,
               CLIENTE, CONTATO, FATOPERACAO + 500000, FATOPERACAO
          from FAT_MOVIMENTO_CAPA where TIPO_TRANSACAO = 'V21' and mod(NUMERO_NOTA_FISCAL, 23) = 0;
        insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, DTA_PAGAMENTO,
                                          VAL_PAGAMENTO, VAL_DESCONTO)
        select EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, DTA_PAGAMENTO, VAL_PAGAMENTO / 3, 1.5
          from FIN_TITULO_PAGAMENTO where mod(TITULO, 5) = 0;
        update FIN_TITULO_PAGAMENTO set DTA_PAGAMENTO = DTA_PAGAMENTO - 60 where mod(TITULO, 9) = 0;)");
    const TExecucaoCalculo execucao = TCalculoComissao(db, {}).Executa(FormulasOfMonth(db));
    ASSERT_EQ(execucao.erro, "");

    const auto creditado = [&](int regra) {
        QMap<QString, int> documentos;
        for (const TResultadoFormula& resultado : execucao.resultados) {
            for (const TRegraComissao& linha : resultado.regras) {
                if (linha.codRegra != regra)
                    continue;
                for (const TAnaliticoVeiculo& documento : std::get<std::vector<TAnaliticoVeiculo>>(linha.analiticos)) {
                    if (documento.tipoVenda != "VV")
                        continue;
                    QString chave = QString("%1;%2;%3;%4;%5")
                                        .arg(documento.vendedorVenda)
                                        .arg(documento.nota, documento.proposta, documento.veiculo)
                                        .arg(documento.valVenda);
                    if (regra == 2) {
                        chave += QString(";%1;%2;%3")
                                     .arg(documento.titulo.value_or(0))
                                     .arg(documento.dtaPagamento.date().toString(Qt::ISODate))
                                     .arg(documento.valPagamento.value_or(-1));
                    }
                    ++documentos[chave];
                }
            }
        }
        return documentos;
    };
    const QString vendas = R"(
        select %1 USU.USUARIO, FMC.NUMERO_NOTA_FISCAL, FMC.SERIE_NOTA_FISCAL, VPR.PROPOSTA, VEI.VEICULO,
               (select sum(VP.VAL_PAGAMENTO) from VEI_PAGAMENTO VP
                 where VP.EMPRESA = VPR.EMPRESA and VP.REVENDA = VPR.REVENDA and VP.PROPOSTA = VPR.PROPOSTA
                   and VP.CONDICAO between 1 and 10) VALOR
          from FAT_MOVIMENTO_CAPA FMC
          join FAT_MOVIMENTO_VEICULO FMV on FMV.EMPRESA = FMC.EMPRESA and FMV.REVENDA = FMC.REVENDA
               and FMV.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL and FMV.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL
               and FMV.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FMV.CONTADOR = FMC.CONTADOR
          join FAT_NOTAS_VENDEDOR FNV on FNV.EMPRESA = FMC.EMPRESA and FNV.REVENDA = FMC.REVENDA
               and FNV.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL and FNV.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL
               and FNV.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FNV.CONTADOR = FMC.CONTADOR
          join FAT_VENDEDOR VEN on VEN.EMPRESA = FNV.EMPRESA and VEN.REVENDA = FNV.REVENDA
               and VEN.VENDEDOR = FNV.VENDEDOR
          join GER_USUARIO USU on USU.USUARIO = VEN.USUARIO
          join GER_DEPARTAMENTO DEP on DEP.EMPRESA = FMC.EMPRESA and DEP.REVENDA = FMC.REVENDA
               and DEP.DEPARTAMENTO = FMC.DEPARTAMENTO
          join VEI_VEICULO VEI on VEI.EMPRESA = FMV.EMPRESA and VEI.VEICULO = FMV.VEICULO
          join VEI_MODELO VMO on VMO.EMPRESA = VEI.EMPRESA and VMO.MODELO = VEI.MODELO
          join VEI_FAMILIA VFA on VFA.EMPRESA = VMO.EMPRESA and VFA.FAMILIA = VMO.FAMILIA
          join VEI_PROPOSTA VPR on VPR.EMPRESA = FMC.EMPRESA and VPR.REVENDA = FMC.REVENDA
               and VPR.CONTATO = FMC.CONTATO
          join VEI_NEGOCIACAO VNE on VNE.EMPRESA = VPR.EMPRESA and VNE.REVENDA = VPR.REVENDA
               and VNE.PROPOSTA = VPR.PROPOSTA and VNE.NEGOCIACAO = VPR.NEGOCIACAO_FINAL
          join OFI_FICHA_SEGUIMENTO OFS on OFS.CHASSI = VEI.CHASSI
          join VEI_PARAMETRO PAR on PAR.EMPRESA = FMC.EMPRESA and PAR.REVENDA = FMC.REVENDA %2
         where FMC.TIPO_TRANSACAO in ('V21', 'P21', 'O21') and FMC.STATUS = 'F'
           and FMC.DTA_ENTRADA_SAIDA between :INICIO and :FIM
           and exists (select 1 from VEI_PAGAMENTO VP where VP.EMPRESA = VPR.EMPRESA and VP.REVENDA = VPR.REVENDA
                          and VP.PROPOSTA = VPR.PROPOSTA and VP.CONDICAO between 1 and 10)
           and not exists (select 1 from MCC_FERIAS FER where FER.USUARIO = USU.USUARIO
                               and FMC.DTA_ENTRADA_SAIDA between FER.DTA_FERIAS_INI and FER.DTA_FERIAS_FIM)
           and not exists (select 1 from FAT_MOVIMENTO_CAPA DEV where DEV.EMPRESA = FMC.EMPRESA
                               and DEV.REVENDA = FMC.REVENDA and DEV.FATOPERACAO_ORIGINAL = FMC.FATOPERACAO
                               and DEV.STATUS = 'F' and DEV.DTA_ENTRADA_SAIDA between :INICIO and :FIM))";
    const auto esperado = [&](int regra) {
        const QString pagamentos = R"(
          join FIN_TITULO FT on FT.EMPRESA = FMC.EMPRESA and FT.REVENDA = FMC.REVENDA and FT.OPERACAO = FMC.OPERACAO
          join FIN_TITULO_PAGAMENTO FTP on FTP.EMPRESA = FT.EMPRESA and FTP.REVENDA = FT.REVENDA
               and FTP.TITULO = FT.TITULO and FTP.DUPLICATA = FT.DUPLICATA and FTP.CLIENTE = FT.CLIENTE
               and FTP.TIPO = FT.TIPO and FTP.DTA_PAGAMENTO between :INICIO and :FIM)";
        const QString sql =
            regra == 2 ? vendas.arg("FT.TITULO, FTP.DTA_PAGAMENTO, FTP.VAL_PAGAMENTO - coalesce(FTP.VAL_DESCONTO, 0),",
                                    pagamentos)
                       : vendas.arg("", "");
        const int colunas = regra == 2 ? 3 : 0;
        QMap<QString, int> documentos;
        for (Cursor linha = db->Query(sql, ParametrosDoPeriodo(FormulasOfMonth(db).periodo)); linha.Next();) {
            QString chave =
                QString("%1;%2-%3;%4;%5;%6")
                    .arg(linha[colunas].AsString(), linha[colunas + 1].AsString(), linha[colunas + 2].AsString(),
                         linha[colunas + 3].AsString(), linha[colunas + 4].AsString())
                    .arg(linha[colunas + 5].AsFloat());
            if (regra == 2) {
                chave += QString(";%1;%2;%3")
                             .arg(linha[0].AsLargeInt())
                             .arg(linha[1].AsDate().toString(Qt::ISODate))
                             .arg(linha[2].AsFloat());
            }
            ++documentos[chave];
        }
        return documentos;
    };
    for (const int regra : {1, 2}) {
        EXPECT_GT(esperado(regra).size(), 40) << regra;
        EXPECT_EQ(creditado(regra), esperado(regra)) << regra;
    }
}

TEST_F(NotasDoMes, APartsReturnGoesToTheSellersOfTheSaleItUndoesWheneverThatWasBilled)
{
    GenerateMonth(db, 600);
    // Rule 5 credits the parts returns of the month. Some of the sales they undo were billed a month earlier, some
    // have a second seller, some restated a till coupon and some carried services, which leaves their returns to
    // nobody. Some returns are cancelled.
    db.Run(R"(
        update FAT_MOVIMENTO_CAPA set DTA_ENTRADA_SAIDA = DTA_ENTRADA_SAIDA - 45
         where mod(FATOPERACAO, 3) = 0 and FATOPERACAO in (select FATOPERACAO_ORIGINAL from FAT_MOVIMENTO_CAPA);
        insert into FAT_NOTAS_VENDEDOR
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
               1 + mod(VENDEDOR, 20), TIPO_VENDEDOR
          from FAT_NOTAS_VENDEDOR where mod(NUMERO_NOTA_FISCAL, 4) = 0 and TIPO_TRANSACAO <> 'D07';
        update FAT_MOVIMENTO_CAPA set NOTA_REFERENTE_CUPOM = 'S' where mod(NUMERO_NOTA_FISCAL, 5) = 0;
        insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                           CONTADOR, SERVICO)
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, 1
          from FAT_MOVIMENTO_CAPA where mod(NUMERO_NOTA_FISCAL, 7) = 0 and TIPO_TRANSACAO <> 'O21';
        update FAT_MOVIMENTO_CAPA set STATUS = 'C' where TIPO_TRANSACAO = 'D07' and mod(NUMERO_NOTA_FISCAL, 11) = 0;)");
    const TExecucaoCalculo execucao = TCalculoComissao(db, {}).Executa(FormulasOfMonth(db));
    ASSERT_EQ(execucao.erro, "");

    const QString devolucoes = R"(
        select VEN.USUARIO, FMC.NUMERO_NOTA_FISCAL, FMC.SERIE_NOTA_FISCAL, sum(FMI.QUANTIDADE) QUANTIDADE
          from FAT_MOVIMENTO_CAPA FMC
          join FAT_MOVIMENTO_CAPA FMC1 on FMC1.EMPRESA = FMC.EMPRESA and FMC1.REVENDA = FMC.REVENDA
               and FMC1.FATOPERACAO = FMC.FATOPERACAO_ORIGINAL
          join FAT_NOTAS_VENDEDOR FNV on FNV.EMPRESA = FMC1.EMPRESA and FNV.REVENDA = FMC1.REVENDA
               and FNV.NUMERO_NOTA_FISCAL = FMC1.NUMERO_NOTA_FISCAL and FNV.SERIE_NOTA_FISCAL = FMC1.SERIE_NOTA_FISCAL
               and FNV.TIPO_TRANSACAO = FMC1.TIPO_TRANSACAO and FNV.CONTADOR = FMC1.CONTADOR
          join FAT_VENDEDOR VEN on VEN.EMPRESA = FNV.EMPRESA and VEN.REVENDA = FNV.REVENDA
               and VEN.VENDEDOR = FNV.VENDEDOR
          join GER_USUARIO USU on USU.USUARIO = VEN.USUARIO
          join GER_DEPARTAMENTO DEP on DEP.EMPRESA = FMC.EMPRESA and DEP.REVENDA = FMC.REVENDA
               and DEP.DEPARTAMENTO = FMC.DEPARTAMENTO
          join FAT_MOVIMENTO_ITEM FMI on FMI.EMPRESA = FMC.EMPRESA and FMI.REVENDA = FMC.REVENDA
               and FMI.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL and FMI.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL
               and FMI.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FMI.CONTADOR = FMC.CONTADOR
          join PEC_ITEM_ESTOQUE PIE on PIE.EMPRESA = FMI.EMPRESA and PIE.ITEM_ESTOQUE = FMI.ITEM_ESTOQUE
         where FMC.TIPO_TRANSACAO = 'D07' and FMC.STATUS = 'F' and FMC.DTA_ENTRADA_SAIDA between :INICIO and :FIM
           and coalesce(FMC1.NOTA_REFERENTE_CUPOM, 'N') <> 'S'
           and not exists (select 1 from FAT_MOVIMENTO_SERVICO FMS where FMS.EMPRESA = FMC1.EMPRESA
                               and FMS.REVENDA = FMC1.REVENDA and FMS.NUMERO_NOTA_FISCAL = FMC1.NUMERO_NOTA_FISCAL
                               and FMS.SERIE_NOTA_FISCAL = FMC1.SERIE_NOTA_FISCAL
                               and FMS.TIPO_TRANSACAO = FMC1.TIPO_TRANSACAO and FMS.CONTADOR = FMC1.CONTADOR)
           and not exists (select 1 from MCC_FERIAS FER where FER.USUARIO = VEN.USUARIO
                               and FMC.DTA_ENTRADA_SAIDA between FER.DTA_FERIAS_INI and FER.DTA_FERIAS_FIM)
         group by VEN.USUARIO, FMC.NUMERO_NOTA_FISCAL, FMC.SERIE_NOTA_FISCAL)";
    const QMap<QString, double> esperado = QuantidadesDoBanco(devolucoes);
    EXPECT_GT(esperado.size(), 10);
    // A return's quantity counts against the seller.
    EXPECT_EQ(QuantidadesDaRegra5(execucao, "DP", -1), esperado);
}

TEST_F(NotasDoMes, APartsRuleBySellerKindGroupAndCategorySumsEachSellersItemsAsTheDatabaseDoes)
{
    GenerateMonth(db, 600);
    // Rule 5 credits whole notes of P21. Now it takes the items of groups 1 to 3 in categories 3 to 5 for sellers
    // of kind N alone. Some notes list their seller twice, which counts their items twice; some add a seller of
    // another kind; some items have no quantity. Some notes among them belong to an earlier month, and some sellers
    // give the serial with a trailing blank, which the database does not tell apart. Some notes share all of their
    // key but the serial with another note of the month, which has its own seller and items.
    db.Run(R"(
        update MCC_REGRA_PECA set GRUPO = '''MA.1'',''MA.2'',''MA.3''', CATEGORIA = '1.3,1.4,1.5', TIPO_COMISSAO = 'N'
         where COD_REGRA = 5;
        insert into FAT_NOTAS_VENDEDOR
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, VENDEDOR,
               TIPO_VENDEDOR
          from FAT_NOTAS_VENDEDOR where mod(NUMERO_NOTA_FISCAL, 7) = 0;
        insert into FAT_NOTAS_VENDEDOR
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
               1 + mod(VENDEDOR, 20), 'G'
          from FAT_NOTAS_VENDEDOR where mod(NUMERO_NOTA_FISCAL, 5) = 0 and TIPO_VENDEDOR = 'N';
        update FAT_MOVIMENTO_ITEM set QUANTIDADE = null where mod(NUMERO_NOTA_FISCAL + ORDEM, 3) = 0;
        update FAT_MOVIMENTO_CAPA set DTA_ENTRADA_SAIDA = DTA_ENTRADA_SAIDA - 45 where mod(NUMERO_NOTA_FISCAL, 13) = 0;
        update FAT_NOTAS_VENDEDOR set SERIE_NOTA_FISCAL = SERIE_NOTA_FISCAL || ' '
         where mod(NUMERO_NOTA_FISCAL, 11) = 0;
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                        CONTADOR, STATUS, DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO,
                                        FATOPERACAO)
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, 'Z', TIPO_TRANSACAO, CONTADOR, STATUS, DTA_ENTRADA_SAIDA,
               DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO
          from FAT_MOVIMENTO_CAPA where TIPO_TRANSACAO = 'P21' and mod(NUMERO_NOTA_FISCAL, 4) = 0;
        insert into FAT_NOTAS_VENDEDOR
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, 'Z', TIPO_TRANSACAO, CONTADOR, 1 + mod(VENDEDOR + 7, 20), 'N'
          from FAT_NOTAS_VENDEDOR where TIPO_TRANSACAO = 'P21' and mod(NUMERO_NOTA_FISCAL, 4) = 0
               and TIPO_VENDEDOR = 'N' and SERIE_NOTA_FISCAL <> 'Z';
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                        CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_REAL_ITEM)
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, 'Z', TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE,
               QUANTIDADE + 2, VAL_TOTAL_REAL_ITEM
          from FAT_MOVIMENTO_ITEM where TIPO_TRANSACAO = 'P21' and mod(NUMERO_NOTA_FISCAL, 4) = 0;)");
    const TExecucaoCalculo execucao = TCalculoComissao(db, {}).Executa(FormulasOfMonth(db));
    ASSERT_EQ(execucao.erro, "");

    const QString itens = R"(
        select VEN.USUARIO, FMC.NUMERO_NOTA_FISCAL, FMC.SERIE_NOTA_FISCAL, sum(FMI.QUANTIDADE) QUANTIDADE
          from FAT_MOVIMENTO_CAPA FMC
          join FAT_NOTAS_VENDEDOR FNV on FNV.EMPRESA = FMC.EMPRESA and FNV.REVENDA = FMC.REVENDA
               and FNV.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL and FNV.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL
               and FNV.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FNV.CONTADOR = FMC.CONTADOR
          join FAT_VENDEDOR VEN on VEN.EMPRESA = FNV.EMPRESA and VEN.REVENDA = FNV.REVENDA
               and VEN.VENDEDOR = FNV.VENDEDOR
          join FAT_MOVIMENTO_ITEM FMI on FMI.EMPRESA = FMC.EMPRESA and FMI.REVENDA = FMC.REVENDA
               and FMI.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL and FMI.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL
               and FMI.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FMI.CONTADOR = FMC.CONTADOR
          join PEC_ITEM_ESTOQUE PIE on PIE.EMPRESA = FMI.EMPRESA and PIE.ITEM_ESTOQUE = FMI.ITEM_ESTOQUE
         where FMC.TIPO_TRANSACAO = 'P21' and FMC.STATUS = 'F' and FMC.DTA_ENTRADA_SAIDA between :INICIO and :FIM
           and FNV.TIPO_VENDEDOR = 'N' and PIE.GRUPO in (1, 2, 3) and PIE.CATEGORIA in (3, 4, 5)
           and not exists (select 1 from MCC_FERIAS FER where FER.USUARIO = VEN.USUARIO
                               and FMC.DTA_ENTRADA_SAIDA between FER.DTA_FERIAS_INI and FER.DTA_FERIAS_FIM)
         group by VEN.USUARIO, FMC.NUMERO_NOTA_FISCAL, FMC.SERIE_NOTA_FISCAL)";
    const QMap<QString, double> esperado = QuantidadesDoBanco(itens);
    EXPECT_GT(esperado.size(), 40);
    EXPECT_EQ(QuantidadesDaRegra5(execucao, "VP", 1), esperado);
}

TEST_F(NotasDoMes, ACostingLineWithoutAVehicleJoinsNoSaleWithoutOne)
{
    GenerateMonth(db, 600);
    // A sold line and a costing line both without a vehicle: the database's join takes neither to the other.
    db.Run(R"(
        update FAT_MOVIMENTO_VEICULO set VEICULO = null where mod(NUMERO_NOTA_FISCAL, 5) = 0;
        insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_HISTORICO)
        select first 1 EMPRESA, null, FORMULA, LINHA_FORMULA, 123.45 from VEI_VEICULO_CUSTEIO;)");
    TLeiturasDoPeriodo leituras;
    const TSelecao selecao{
        .banco = db.Db(),
        .tipoBanco = DatabaseKind::Firebird,
        .periodo = FormulasOfMonth(db).periodo,
        .existeTabela = [](const QString&) { return true; },
        .chaves = [](const QString&) { return TChaves(); },
        .aoProgredir = [](const QString&, int, int) {},
        .leituras = leituras,
    };
    TRegraVeiculo regra;
    regra.revendas = {{1, 1}, {1, 2}};
    const TCusteio custeio = JuntaCusteio(selecao, regra);
    EXPECT_FALSE(custeio.isEmpty());
    EXPECT_FALSE(custeio.contains({1, QString()}));
}

} // namespace
