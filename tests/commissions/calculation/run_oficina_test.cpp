// Whole runs on Firebird over the generated month: the workshop and parts-window rules credit each line of an order as
// the database's own sums do.

#include "commissions/calculation/selection.h"
#include "run_fixture.h"

#include <QMap>

namespace {

/// The live lines SOS of an order OS in the table %1, each of a kind of service TS that the order closed in the period.
const QString linhasFechadasNoPeriodo = R"(
          join %1 SOS on SOS.EMPRESA = OS.EMPRESA and SOS.REVENDA = OS.REVENDA and SOS.NRO_OS = OS.NRO_OS
               and SOS.SITUACAO = 'N'
          join OFI_TIPO_SERVICO TS on TS.EMPRESA = SOS.EMPRESA and TS.REVENDA = SOS.REVENDA
               and TS.TIPO_SERVICO = SOS.TIPO_SERVICO
               and (TS.TIPO_SERVICO_OS = 'I' and OS.DTA_FIM_INTERNO between :INICIO and :FIM
                    or TS.TIPO_SERVICO_OS = 'E' and OS.DTA_FIM_EXTERNO between :INICIO and :FIM
                    or TS.TIPO_SERVICO_OS = 'G' and OS.DTA_FIM_GARANTIA between :INICIO and :FIM
                    or TS.TIPO_SERVICO_OS = 'R' and OS.DTA_FIM_REVISAO between :INICIO and :FIM)
)";

TEST_F(Mes, AWorkshopRuleSumsEachOrdersLinesPerNoteAndItemAsTheDatabaseDoes)
{
    Gera(600);
    // Rule 7 credits the attendance's seller with labour and parts and their taxes. Now it credits the sellers
    // aggregated to the contact, some of them twice, and takes labour of four service categories alone. A quarter of
    // the contacts have a second live note, whose services give the serial with a trailing blank (which the database
    // does not tell apart) and twice the PIS, and half of whose items bear another price. The dealerships' kinds of
    // service are codes in letters, factory warranty's "GF" among them.
    db.Run(R"(
        update OFI_TIPO_SERVICO set TIPO_SERVICO = case TIPO_SERVICO_OS when 'G' then 'GF' else 'K' || TIPO_SERVICO end;
        update OFI_SERVICO_OS SOS set TIPO_SERVICO = (select TS.TIPO_SERVICO from OFI_TIPO_SERVICO TS
            where TS.EMPRESA = SOS.EMPRESA and TS.REVENDA = SOS.REVENDA
              and (TS.TIPO_SERVICO = 'K' || SOS.TIPO_SERVICO or TS.TIPO_SERVICO = 'GF' and SOS.TIPO_SERVICO = '3'));
        update OFI_PECA_OS SOS set TIPO_SERVICO = (select TS.TIPO_SERVICO from OFI_TIPO_SERVICO TS
            where TS.EMPRESA = SOS.EMPRESA and TS.REVENDA = SOS.REVENDA
              and (TS.TIPO_SERVICO = 'K' || SOS.TIPO_SERVICO or TS.TIPO_SERVICO = 'GF' and SOS.TIPO_SERVICO = '3'));
        update MCC_REGRA_OFICINA set TIPO_COMISSAO = 'A', CATEGORIA_SERVICO = '1.2,1.3,1.5,1.7' where COD_REGRA = 7;
        insert into OFI_VENDEDOR_AGREGADO select EMPRESA, REVENDA, CONTATO, VENDEDOR from OFI_ATENDIMENTO;
        insert into OFI_VENDEDOR_AGREGADO
        select EMPRESA, REVENDA, CONTATO, VENDEDOR from OFI_ATENDIMENTO where mod(CONTATO, 3) = 0;
        insert into OFI_VENDEDOR_AGREGADO
        select EMPRESA, REVENDA, CONTATO, 1 + mod(VENDEDOR, 20) from OFI_ATENDIMENTO where mod(CONTATO, 5) = 0;
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                        CONTADOR, STATUS, DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO,
                                        FATOPERACAO, NRO_OS, TIPO_OS, TOT_MERCADORIA, TOT_SERVICOS, TOT_NOTA_FISCAL)
        select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, '2', TIPO_TRANSACAO, CONTADOR, 'F', DTA_ENTRADA_SAIDA,
               DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO + 100000, NRO_OS, TIPO_OS, TOT_MERCADORIA, TOT_SERVICOS,
               TOT_NOTA_FISCAL
          from FAT_MOVIMENTO_CAPA where TIPO_OS is not null and mod(CONTATO, 4) = 0;
        insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                           CONTADOR, SERVICO, MECANICO, VAL_PIS, VAL_ISSQN)
        select FMS.EMPRESA, FMS.REVENDA, FMS.NUMERO_NOTA_FISCAL, '2 ', FMS.TIPO_TRANSACAO, FMS.CONTADOR, FMS.SERVICO,
               FMS.MECANICO, FMS.VAL_PIS * 2, FMS.VAL_ISSQN
          from FAT_MOVIMENTO_SERVICO FMS
         where exists (select 1 from FAT_MOVIMENTO_CAPA FMC where FMC.SERIE_NOTA_FISCAL = '2'
                          and FMC.EMPRESA = FMS.EMPRESA and FMC.REVENDA = FMS.REVENDA
                          and FMC.NUMERO_NOTA_FISCAL = FMS.NUMERO_NOTA_FISCAL
                          and FMC.TIPO_TRANSACAO = FMS.TIPO_TRANSACAO and FMC.CONTADOR = FMS.CONTADOR);
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                                        CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_UNITARIO_ITEM_4CASAS,
                                        VAL_TOTAL_REAL_ITEM, VAL_PIS, VAL_COFINS, VAL_ICMS)
        select FMI.EMPRESA, FMI.REVENDA, FMI.NUMERO_NOTA_FISCAL, '2', FMI.TIPO_TRANSACAO, FMI.CONTADOR, FMI.ORDEM,
               FMI.ITEM_ESTOQUE, FMI.QUANTIDADE, FMI.VAL_UNITARIO_ITEM_4CASAS + mod(FMI.ORDEM, 2),
               FMI.VAL_TOTAL_REAL_ITEM, FMI.VAL_PIS + 1, FMI.VAL_COFINS, FMI.VAL_ICMS
          from FAT_MOVIMENTO_ITEM FMI
         where exists (select 1 from FAT_MOVIMENTO_CAPA FMC where FMC.SERIE_NOTA_FISCAL = '2'
                          and FMC.EMPRESA = FMI.EMPRESA and FMC.REVENDA = FMI.REVENDA
                          and FMC.NUMERO_NOTA_FISCAL = FMI.NUMERO_NOTA_FISCAL
                          and FMC.TIPO_TRANSACAO = FMI.TIPO_TRANSACAO and FMC.CONTADOR = FMI.CONTADOR);)");
    const TExecucaoCalculo execucao = Executa();
    ASSERT_EQ(execucao.erro, "");

    // By user, order, kind of service and, for labour, note: the value of each sale and its taxes.
    QMap<QString, QString> creditado;
    for (const TResultadoFormula& resultado : execucao.resultados) {
        for (const TRegraComissao& linha : resultado.regras) {
            if (linha.codRegra != 7)
                continue;
            for (const TAnaliticoOficina& documento : std::get<std::vector<TAnaliticoOficina>>(linha.analiticos)) {
                const bool servico = documento.tipoVenda == "VS";
                if (!servico && documento.tipoVenda != "VP")
                    continue;
                creditado[QString("%1;%2;%3;%4;%5")
                              .arg(documento.tipoVenda)
                              .arg(documento.vendedorVenda)
                              .arg(documento.nroOs, documento.tipoServico, servico ? documento.nota : "")] +=
                    QString::number(documento.valVenda + documento.valImpostos, 'f', 4) + '/'
                    + QString::number(documento.valImpostos, 'f', 4) + ' ';
            }
        }
    }
    const QString ordens = R"(
          from OFI_ORDEM_SERVICO OS
          join OFI_VENDEDOR_AGREGADO OVA on OVA.EMPRESA = OS.EMPRESA and OVA.REVENDA = OS.REVENDA
               and OVA.CONTATO = OS.CONTATO
          join FAT_VENDEDOR VEN on VEN.EMPRESA = OVA.EMPRESA and VEN.REVENDA = OVA.REVENDA
               and VEN.VENDEDOR = OVA.VENDEDOR)"
                           + linhasFechadasNoPeriodo + R"(
          %2 join FAT_MOVIMENTO_CAPA FMC on FMC.EMPRESA = SOS.EMPRESA and FMC.REVENDA = SOS.REVENDA
               and FMC.CONTATO = SOS.CONTATO and FMC.TIPO_OS = TS.TIPO_SERVICO_OS and FMC.STATUS <> 'C')";
    const QString servicos = QString(ordens).arg("OFI_SERVICO_OS", "left") + R"(
          join OFI_SERVICO SER on SER.EMPRESA = SOS.EMPRESA and SER.SERVICO = SOS.SERVICO
          left join (select EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
                            sum(VAL_PIS) VAL_PIS, sum(VAL_ISSQN) VAL_ISSQN
                       from FAT_MOVIMENTO_SERVICO group by 1, 2, 3, 4, 5, 6) FMS
               on FMS.EMPRESA = FMC.EMPRESA and FMS.REVENDA = FMC.REVENDA
               and FMS.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL and FMS.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL
               and FMS.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FMS.CONTADOR = FMC.CONTADOR
         where SER.CATEGORIA_SERVICO in (2, 3, 5, 7))";
    const QString pecas = QString(ordens).arg("OFI_PECA_OS", "") + R"(
          join FAT_MOVIMENTO_ITEM FMI on FMI.EMPRESA = FMC.EMPRESA and FMI.REVENDA = FMC.REVENDA
               and FMI.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL and FMI.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL
               and FMI.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FMI.CONTADOR = FMC.CONTADOR
               and FMI.ITEM_ESTOQUE = SOS.ITEM_ESTOQUE
               and (FMI.VAL_UNITARIO_ITEM_4CASAS = SOS.VAL_UNITARIO or TS.TIPO_SERVICO_OS in ('G', 'R')))";
    const QString esperados = R"(
        select 'VS', VEN.USUARIO, OS.NRO_OS, TS.TIPO_SERVICO_OS, coalesce(FMS.NUMERO_NOTA_FISCAL, 0),
               sum(SOS.VAL_SERVICO * SOS.QUANTIDADE), coalesce(FMS.VAL_PIS, 0) + coalesce(FMS.VAL_ISSQN, 0)
          )" + servicos + R"(
         group by VEN.USUARIO, OS.NRO_OS, TS.TIPO_SERVICO_OS, FMS.NUMERO_NOTA_FISCAL, FMS.VAL_PIS, FMS.VAL_ISSQN
        union all
        select 'VP', VEN.USUARIO, OS.NRO_OS, TS.TIPO_SERVICO_OS, '', sum(SOS.VAL_UNITARIO * SOS.QUANTIDADE),
               sum(FMI.VAL_PIS) + sum(FMI.VAL_COFINS) + sum(FMI.VAL_ICMS)
          )" + pecas + R"(
         group by VEN.USUARIO, OS.NRO_OS, TS.TIPO_SERVICO_OS)";
    QMap<QString, QString> esperado;
    for (Cursor linha = db->Query(esperados, ParametrosDoPeriodo(FormulasOfMonth(db).periodo)); linha.Next();) {
        esperado[QString("%1;%2;%3;%4;%5")
                     .arg(linha[0].AsString(), linha[1].AsString(), linha[2].AsString(), linha[3].AsString(),
                          linha[4].AsString())] +=
            QString::number(linha[5].AsFloat(), 'f', 4) + '/' + QString::number(linha[6].AsFloat(), 'f', 4) + ' ';
    }
    EXPECT_GT(esperado.size(), 200);
    EXPECT_EQ(creditado, esperado);
}

TEST_F(Mes, APartsWindowRuleCountsEachLineOnceForEachRequisitionAsTheDatabaseDoes)
{
    Gera(600);
    // Rule 9 credits whoever requested an order's parts. Some parts are requested twice, some handed back by their
    // requester (which counts against him) or by someone else (which counts for nobody), some by no one; some lines
    // were handed back in part, have no quantity, or no discount.
    db.Run(R"(
        insert into PEC_ROMANEIO (EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, TIPO, SOLICITANTE)
        select EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, 'V', SOLICITANTE from PEC_ROMANEIO where mod(NRO_OS, 7) = 0;
        insert into PEC_ROMANEIO (EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, TIPO, SOLICITANTE)
        select EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, 'D', SOLICITANTE from PEC_ROMANEIO
         where mod(NRO_OS, 3) = 0 and TIPO = 'V';
        insert into PEC_ROMANEIO (EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, TIPO, SOLICITANTE)
        select distinct EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, 'D', REVENDA * 100 + 1 + mod(NRO_OS + 1, 5)
          from PEC_ROMANEIO where mod(NRO_OS, 4) = 1;
        insert into PEC_ROMANEIO (EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, TIPO)
        select distinct EMPRESA, REVENDA, NRO_OS, ITEM_ESTOQUE, 'V' from PEC_ROMANEIO where mod(NRO_OS, 5) = 2;
        update OFI_PECA_OS set QTD_DEVOLVIDA = 1 where mod(NRO_OS, 11) = 0;
        update OFI_PECA_OS set QTD_DEVOLVIDA = null where mod(NRO_OS, 13) = 0;
        update OFI_PECA_OS set QUANTIDADE = 0 where mod(NRO_OS, 17) = 0;
        update OFI_PECA_OS set VAL_DESCONTO = null where mod(NRO_OS, 2) = 0;
        update OFI_PECA_OS set VAL_DESCONTO = 1.25, VAL_DESCONTO_FRANQUIA = 0.5 where mod(NRO_OS, 2) = 1;)");
    const TExecucaoCalculo execucao = Executa();
    ASSERT_EQ(execucao.erro, "");

    // By user, order and kind of service: the value and discount of each row, handed back ones negative.
    const auto chave = [](const QString& usuario, const QString& os, const QString& tipo) {
        return QString("%1;%2;%3").arg(usuario, os, tipo);
    };
    QMap<QString, QStringList> creditado;
    for (const TResultadoFormula& resultado : execucao.resultados) {
        for (const TRegraComissao& linha : resultado.regras) {
            if (linha.codRegra != 9)
                continue;
            for (const TAnaliticoBoqueta& documento : std::get<std::vector<TAnaliticoBoqueta>>(linha.analiticos)) {
                creditado[chave(QString::number(documento.vendedorVenda), documento.nroOs, documento.tipoServico)]
                    .append(QString::number(documento.valVenda, 'f', 4) + '/'
                            + QString::number(documento.valDesconto, 'f', 4));
            }
        }
    }
    const QString esperados = R"(
        select USU.USUARIO, OS.NRO_OS, TS.TIPO_SERVICO_OS,
               case ROM.TIPO when 'D' then -1 else 1 end * sum(SOS.VAL_UNITARIO * SOS.QUANTIDADE),
               case ROM.TIPO when 'D' then -1 else 1 end
               * (coalesce(sum(SOS.VAL_DESCONTO), 0) - coalesce(sum(SOS.VAL_DESCONTO_FRANQUIA), 0))
          from OFI_ORDEM_SERVICO OS)"
                              + QString(linhasFechadasNoPeriodo).arg("OFI_PECA_OS") + R"(
          join PEC_ROMANEIO ROM on ROM.EMPRESA = SOS.EMPRESA and ROM.REVENDA = SOS.REVENDA
               and ROM.NRO_OS = SOS.NRO_OS and ROM.ITEM_ESTOQUE = SOS.ITEM_ESTOQUE
          join GER_USUARIO USU on USU.USUARIO = ROM.SOLICITANTE
         where SOS.QTD_DEVOLVIDA = 0 and SOS.QUANTIDADE > 0
           and (ROM.TIPO = 'V' or ROM.TIPO = 'D' and exists (select 1 from PEC_ROMANEIO V
                    where V.EMPRESA = ROM.EMPRESA and V.REVENDA = ROM.REVENDA and V.NRO_OS = ROM.NRO_OS
                      and V.ITEM_ESTOQUE = ROM.ITEM_ESTOQUE and V.SOLICITANTE = ROM.SOLICITANTE and V.TIPO = 'V'))
         group by USU.USUARIO, OS.NRO_OS, TS.TIPO_SERVICO_OS, ROM.TIPO)";
    QMap<QString, QStringList> esperado;
    for (Cursor linha = db->Query(esperados, ParametrosDoPeriodo(FormulasOfMonth(db).periodo)); linha.Next();) {
        esperado[chave(linha[0].AsString(), linha[1].AsString(), linha[2].AsString())].append(
            QString::number(linha[3].AsFloat(), 'f', 4) + '/' + QString::number(linha[4].AsFloat(), 'f', 4));
    }
    for (QStringList& valores : creditado)
        valores.sort();
    for (QStringList& valores : esperado)
        valores.sort();
    EXPECT_GT(esperado.size(), 100);
    EXPECT_EQ(creditado, esperado);
}

} // namespace
