// The service contacts that the scheduling rules put together in memory, against what the database's own joins give
// over a generated month that holds the cases the generator leaves out.

#include "commissions/amounts.h"
#include "commissions/calculation/scheduling_documents.h"
#include "month/month.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

/// The columns by which the documents are compared, in the order in which the statement selects them.
QString Documento(int vendedor, int contato, int empresa, int revenda, int nroOs, const QDateTime& data, double valor,
                  const QStringList& textos)
{
    return QString("%1;%2;%3.%4;%5;%6;%7;")
               .arg(vendedor)
               .arg(contato)
               .arg(empresa)
               .arg(revenda)
               .arg(nroOs)
               .arg(data.toString(Qt::ISODateWithMs))
               .arg(valor, 0, 'g', 17)
           + textos.join(u';');
}

QString DescricaoStatus(const QString& codigo)
{
    for (const TStatusAtendimento& status : statusDeAtendimento) {
        if (codigo == QLatin1String(status.codigo))
            return status.descricao;
    }
    return {};
}

/// The plain statement of a rule of the dealerships 1.1 and 1.2: `%1` selects the contacts' description, `%2` the
/// date and `%3` the value; `%4` is the table that leads to the contacts SEL, `%5` joins the contacts' kind and `%6`
/// holds the filters beyond the joins and the sellers.
const QString documentos = R"(
    select USU.USUARIO VENDEDOR, ATE.CONTATO, ATE.EMPRESA, ATE.REVENDA, OS.NRO_OS, %2 DTA_VENDA, %3 VALOR_VENDA,
           NUS.NOME, NCL.NOME, NDE.NOME, %1, COS.DES_CATEGORIA, ATE.STATUS, CC.ATIVO_PASSIVO
      from %4
      left join CAC_CONTATO CC on CC.EMPRESA = SEL.EMPRESA and CC.REVENDA = SEL.REVENDA and CC.CONTATO = SEL.CONTATO
           and CC.ORIGEM in ('O', 'R')
      left join GER_USUARIO USU on USU.USUARIO = CC.USUARIO_ABRIU
      left join OFI_ATENDIMENTO ATE on ATE.EMPRESA = CC.EMPRESA and ATE.REVENDA = CC.REVENDA
           and ATE.CONTATO = CC.CONTATO
      %5
      left join OFI_CATEGORIA_OS COS on COS.EMPRESA = OS.EMPRESA and COS.REVENDA = OS.REVENDA
           and COS.CATEGORIA_OS = OS.CATEGORIA_OS
      left join GER_USUARIO NUS on NUS.USUARIO = USU.USUARIO
      left join FAT_CLIENTE NCL on NCL.CLIENTE = CC.CLIENTE
      left join GER_DEPARTAMENTO NDE on NDE.EMPRESA = ATE.EMPRESA and NDE.REVENDA = ATE.REVENDA
           and NDE.DEPARTAMENTO = ATE.DEPARTAMENTO
     where CC.CONTATO = SEL.CONTATO and USU.USUARIO = CC.USUARIO_ABRIU and ATE.CONTATO = CC.CONTATO
       and exists (select 1 from FAT_VENDEDOR VEN where VEN.USUARIO = USU.USUARIO) %6)";

/// The contacts that have a row of `tabela` whose `data` lies in the period, each with all its orders.
QString PorContato(const QString& tabela, const QString& data)
{
    return QString("(select distinct T.EMPRESA, T.REVENDA, T.CONTATO from %1 T where T.EMPRESA = 1 and T.%2 between "
                   "%3) SEL left join OFI_ORDEM_SERVICO OS on OS.EMPRESA = SEL.EMPRESA and OS.REVENDA = SEL.REVENDA "
                   "and OS.CONTATO = SEL.CONTATO")
        .arg(tabela, data, data == "DTA_ENCERRAMENTO" ? ":INICIO and :FIM" : ":INICIO_HORA and :FIM_HORA");
}

/// The sum of price times quantity of an order's lines of `tabela`; `tipo`, when given, keeps only the lines of that
/// kind of service and casts the sum.
QString Soma(const QString& tabela, const QString& preco, const QString& tipo = {})
{
    const QString linhas = QString(" from %1 L where L.EMPRESA = OS.EMPRESA and L.REVENDA = OS.REVENDA and L.NRO_OS = "
                                   "OS.NRO_OS")
                               .arg(tabela);
    if (tipo.isEmpty())
        return QString("coalesce((select sum(L.%1 * L.QUANTIDADE)%2), 0)").arg(preco, linhas);
    return QString("coalesce((select cast(sum(L.%1 * L.QUANTIDADE) as numeric(12, 2))%2 and exists (select 1 from "
                   "OFI_TIPO_SERVICO TS where TS.EMPRESA = L.EMPRESA and TS.REVENDA = L.REVENDA and TS.TIPO_SERVICO "
                   "= L.TIPO_SERVICO and TS.TIPO_SERVICO_OS = '%3')), 0)")
        .arg(preco, linhas, tipo);
}

struct TCaso
{
    QString nome;
    TRegraAgendamento::Data data;
    /// The statement's filters beyond the dealerships and sellers, and the rule's lists that they stand for.
    QString filtros;
    std::function<void(TRegraAgendamento&)> listas = [](TRegraAgendamento&) {};
};

class AgendamentosDoMes : public testing::Test
{
protected:
    /// The documents that the rule puts together, in the order in which it credits them.
    static std::string Montados(const TSelecao& selecao, const TRegraAgendamento& regra)
    {
        QStringList montados;
        for (const TDocumentoAgendamento& documento : BuscaDocumentos(selecao, regra)) {
            const TAnaliticoAgendamento& analitico = documento.analitico;
            montados.append(Documento(
                analitico.vendedorVenda, documento.contato, analitico.empresaContato, analitico.revendaContato,
                analitico.nroOs.toInt(), analitico.dtaVenda, analitico.valVenda,
                {analitico.nomeVendedor, analitico.cliente, analitico.nomeDepartamento, analitico.desTipoContato,
                 analitico.desCategoriaOs, analitico.status, analitico.iniciativa}));
        }
        return montados.join(u'\n').toStdString();
    }

    /// The same from the plain statement, in the order in which the rule credits: by seller and contact, and then
    /// as the database gave them.
    std::string DoBanco(const TRegraAgendamento& regra, const QString& filtrosDaRegra)
    {
        using Data = TRegraAgendamento::Data;
        const bool porRevisao = !regra.tiposRevisao.isEmpty();
        const QString tipo = porRevisao ? "ORS.DES_REVISAO_SERVICO" : "CTC.DES_TIPO_CONTATO";
        const QString juncaoDoTipo =
            porRevisao
                ? "left join OFI_REVISAO_SERVICO ORS on ORS.TIPO_REVISAO_SERVICO = CC.TIPO_REVISAO_SERVICO"
                : "left join CAC_TIPO_CONTATO CTC on CTC.EMPRESA = CC.EMPRESA and CTC.TIPO_CONTATO = CC.TIPO_CONTATO";
        const QString filtros = (porRevisao ? " and ORS.TIPO_REVISAO_SERVICO = CC.TIPO_REVISAO_SERVICO"
                                            : " and CTC.TIPO_CONTATO = CC.TIPO_CONTATO")
                                + filtrosDaRegra;
        if (regra.tipoDataSelecao == Data::FimDoServico) {
            QStringList fins;
            QStringList valores;
            for (const auto& [letra, nome] :
                 {std::pair("I", "INTERNO"), {"E", "EXTERNO"}, {"G", "GARANTIA"}, {"R", "REVISAO"}}) {
                const QString fim = QString("OS.DTA_FIM_%1 between :INICIO and :FIM").arg(nome);
                fins.append(fim);
                valores.append(QString("case when %1 then %2 + %3 else 0 end")
                                   .arg(fim, Soma("OFI_PECA_OS", "VAL_UNITARIO", letra),
                                        Soma("OFI_SERVICO_OS", "VAL_SERVICO", letra)));
            }
            return Le(
                QString(documentos)
                    .replace("SEL.", "OS.")
                    .arg(tipo,
                         "coalesce(OS.DTA_FIM_EXTERNO, OS.DTA_FIM_REVISAO, OS.DTA_FIM_GARANTIA, "
                         "OS.DTA_FIM_INTERNO)",
                         valores.join(" + "), "OFI_ORDEM_SERVICO OS", juncaoDoTipo,
                         " and OS.EMPRESA = 1 and OS.SITUACAO_OS <> 7 and (" + fins.join(" or ") + ")" + filtros));
        }
        const QString valor = Soma("OFI_PECA_OS", "VAL_UNITARIO") + " + " + Soma("OFI_SERVICO_OS", "VAL_SERVICO");
        const std::map<Data, std::pair<QString, QString>> porContato{
            {Data::Agendamento, {"ATE.DTA_AGENDAMENTO", PorContato("OFI_ATENDIMENTO", "DTA_AGENDAMENTO")}},
            {Data::Contato, {"CC.DTA_CONTATO", PorContato("CAC_CONTATO", "DTA_CONTATO")}},
            {Data::Encerramento, {"OS.DTA_ENCERRAMENTO", PorContato("OFI_ORDEM_SERVICO", "DTA_ENCERRAMENTO")}},
        };
        const auto& [data, fonte] = porContato.at(regra.tipoDataSelecao);
        return Le(documentos.arg(tipo, data, valor, fonte, juncaoDoTipo, filtros));
    }

    std::string Le(const QString& sql)
    {
        struct TLinha
        {
            int vendedor;
            int contato;
            QString documento;
        };
        std::vector<TLinha> linhas;
        for (Cursor linha = db->Query(sql, ParametrosDoPeriodo(FormulasOfMonth(db).periodo)); linha.Next();) {
            const QString iniciativa = linha[13].AsString();
            const int vendedor = linha[0].AsInteger();
            const int contato = linha[1].AsInteger();
            linhas.push_back(
                {vendedor, contato,
                 Documento(vendedor, contato, linha[2].AsInteger(), linha[3].AsInteger(), linha[4].AsInteger(),
                           linha[5].AsDateTime(), SemRuido(linha[6].AsFloat()),
                           {linha[7].AsString(), linha[8].AsString(), linha[9].AsString(), linha[10].AsString(),
                            linha[11].AsString(), DescricaoStatus(linha[12].AsString()),
                            iniciativa == "A"   ? "Ativo "
                            : iniciativa == "P" ? "Passivo "
                                                : ""})});
        }
        std::ranges::stable_sort(linhas, {},
                                 [](const TLinha& linha) { return std::pair(linha.vendedor, linha.contato); });
        QStringList esperados;
        for (const TLinha& linha : linhas)
            esperados.append(linha.documento);
        return esperados.join(u'\n').toStdString();
    }

    /// Of every seller of the month.
    TSelecao Selecao(TLeiturasDoPeriodo& leituras)
    {
        QList<int> vendedores;
        for (Cursor vendedor = db->Query("select USUARIO from FAT_VENDEDOR"); vendedor.Next();)
            vendedores.append(vendedor[0].AsInteger());
        return {
            .banco = db.Db(),
            .tipoBanco = DatabaseKind::Firebird,
            .periodo = FormulasOfMonth(db).periodo,
            .vendedoresFormula = vendedores,
            .existeTabela = [](const QString&) { return true; },
            .chaves = [](const QString&) { return TChaves(); },
            .aoProgredir = [](const QString&, int, int) {},
            .leituras = leituras,
        };
    }

    TestDatabase db;
};

TEST_F(AgendamentosDoMes, ARuleCreditsEachContactAndOrderAsTheDatabaseJoinsThemInTheOrderItGivesThem)
{
    GenerateMonth(db, 600);
    // The rule takes both dealerships, which share some contact numbers. Some contacts have a second and a third
    // order: one closed or ended in another month, one cancelled, one without lines, one of another category. Some
    // contacts have no attendance, some no order, some another origin, and some were opened by a user who sells
    // nothing. Some attendances and contacts fall at the edges of the period's hours. Some prices have a fifth
    // decimal's worth that the cast to cents rounds, half away from zero, and some lines have no quantity or price.
    db.Run(R"(
        insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, DES_REVISAO_SERVICO) values (1, 'REVISÃO 10.000');
        insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, DES_REVISAO_SERVICO) values (2, 'REVISÃO 20.000');
        insert into OFI_CATEGORIA_OS (EMPRESA, REVENDA, CATEGORIA_OS, DES_CATEGORIA) values (1, 2, 2, 'FUNILARIA');
        update CAC_CONTATO set TIPO_REVISAO_SERVICO = 1 + mod(CONTATO, 3) where mod(CONTATO, 2) = 0;
        update CAC_CONTATO set ATIVO_PASSIVO = 'P' where mod(CONTATO, 5) = 0;
        update CAC_CONTATO set ORIGEM = 'R' where mod(CONTATO, 7) = 0;
        update CAC_CONTATO set ORIGEM = 'V' where mod(CONTATO, 47) = 0;
        update CAC_CONTATO set USUARIO_ABRIU = 151 where mod(CONTATO, 43) = 0;
        update CAC_CONTATO set DTA_CONTATO = timestamp '2026-04-30 23:59:30' where mod(CONTATO, 37) = 0;
        update CAC_CONTATO set DTA_CONTATO = timestamp '2026-04-01 00:01:00' where mod(CONTATO, 41) = 0;
        update OFI_ATENDIMENTO set STATUS = 'NC' where mod(CONTATO, 3) = 0;
        update OFI_ATENDIMENTO set DEPARTAMENTO = 300 where mod(CONTATO, 4) = 0;
        update OFI_ATENDIMENTO set DTA_AGENDAMENTO = timestamp '2026-04-01 00:00:30' where mod(CONTATO, 29) = 0;
        update OFI_ATENDIMENTO set DTA_AGENDAMENTO = timestamp '2026-04-30 23:59:00' where mod(CONTATO, 31) = 0;
        delete from OFI_ATENDIMENTO where mod(CONTATO, 23) = 0;
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, TIPO_CONTATO, USUARIO_ABRIU, ORIGEM,
                                 ATIVO_PASSIVO, DTA_CONTATO)
        select EMPRESA, 3 - REVENDA, CONTATO, CLIENTE + 1, TIPO_CONTATO, USUARIO_ABRIU, ORIGEM, ATIVO_PASSIVO,
               DTA_CONTATO
          from CAC_CONTATO where ORIGEM = 'O' and mod(CONTATO, 9) = 0;
        insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, DEPARTAMENTO, VENDEDOR, STATUS, DTA_AGENDAMENTO)
        select EMPRESA, 3 - REVENDA, CONTATO, DEPARTAMENTO, VENDEDOR, STATUS, DTA_AGENDAMENTO
          from OFI_ATENDIMENTO where mod(CONTATO, 9) = 0;
        insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, CATEGORIA_OS, SITUACAO_OS,
                                       DTA_ENCERRAMENTO, DTA_FIM_EXTERNO, DTA_FIM_INTERNO, DTA_FIM_GARANTIA,
                                       DTA_FIM_REVISAO)
        select EMPRESA, REVENDA, NRO_OS + 1000, CONTATO, 2, iif(mod(NRO_OS, 4) = 0, 7, 9), DTA_ENCERRAMENTO - 40,
               DTA_FIM_INTERNO, DTA_FIM_EXTERNO, DTA_FIM_GARANTIA - 40, DTA_FIM_GARANTIA
          from OFI_ORDEM_SERVICO where mod(NRO_OS, 3) = 0;
        insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, SITUACAO_OS, DTA_ENCERRAMENTO,
                                       DTA_FIM_REVISAO)
        select EMPRESA, REVENDA, NRO_OS + 2000, CONTATO, null, DTA_ENCERRAMENTO, DTA_ENCERRAMENTO
          from OFI_ORDEM_SERVICO where mod(NRO_OS, 5) = 0 and NRO_OS < 1000;
        insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, SITUACAO_OS, DTA_ENCERRAMENTO,
                                       DTA_FIM_EXTERNO)
        select EMPRESA, 3 - REVENDA, NRO_OS + 3000, CONTATO, 9, DTA_ENCERRAMENTO, DTA_FIM_EXTERNO
          from OFI_ORDEM_SERVICO where mod(CONTATO, 9) = 0 and NRO_OS < 1000;
        insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, ITEM_ESTOQUE, TIPO_SERVICO, SITUACAO, QUANTIDADE,
                                 VAL_UNITARIO)
        select EMPRESA, REVENDA, NRO_OS + 1000, CONTATO, ITEM_ESTOQUE, 5 - cast(TIPO_SERVICO as integer), 'C', QUANTIDADE + 0.5,
               VAL_UNITARIO + 0.0011
          from OFI_PECA_OS where mod(NRO_OS, 6) = 0;
        insert into OFI_SERVICO_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, SERVICO, TIPO_SERVICO, SITUACAO, QUANTIDADE,
                                    VAL_SERVICO)
        select EMPRESA, 3 - REVENDA, NRO_OS + 3000, CONTATO, SERVICO, TIPO_SERVICO, SITUACAO, 1, VAL_SERVICO + 0.0050
          from OFI_SERVICO_OS where mod(CONTATO, 9) = 0;
        update OFI_PECA_OS set VAL_UNITARIO = VAL_UNITARIO + 0.0025, QUANTIDADE = 3 where mod(NRO_OS, 11) = 0;
        update OFI_PECA_OS set QUANTIDADE = null where mod(NRO_OS, 13) = 0 and QUANTIDADE = 2;
        update OFI_SERVICO_OS set VAL_SERVICO = null where mod(NRO_OS, 17) = 0;
        update OFI_SERVICO_OS set TIPO_SERVICO = null where mod(NRO_OS, 19) = 0;
        delete from OFI_ORDEM_SERVICO where mod(CONTATO, 53) = 0 and NRO_OS < 1000;)");

    using Data = TRegraAgendamento::Data;
    const QList<TCaso> casos{
        {"by the scheduled day", Data::Agendamento},
        {"by the contact's day", Data::Contato},
        {"by the order's closing", Data::Encerramento},
        {"by the end of its services", Data::FimDoServico},
        {"by revision kind, status and initiative", Data::FimDoServico,
         " and CC.TIPO_REVISAO_SERVICO in (1, 2) and ATE.STATUS = 'AE' and CC.ATIVO_PASSIVO = 'A'",
         [](TRegraAgendamento& regra) {
             regra.tiposRevisao = {{1}, {2}};
             regra.status = {{"AE"}};
             regra.iniciativa = {{"A"}};
         }},
        {"by department and order category", Data::Agendamento,
         " and ATE.DEPARTAMENTO = 400 and COS.REVENDA = 2 and COS.CATEGORIA_OS = 2",
         [](TRegraAgendamento& regra) {
             regra.departamentos = {{1, 1, 400}, {1, 2, 400}};
             regra.categoriasOS = {{1, 2, 2}};
         }},
    };
    // One reading serves every rule of the same dealerships, whatever date it chooses.
    TLeiturasDoPeriodo leituras;
    const TSelecao selecao = Selecao(leituras);
    for (const TCaso& caso : casos) {
        TRegraAgendamento regra;
        regra.codRegra = 10;
        regra.revendas = {{1, 1}, {1, 2}};
        regra.tipoDataSelecao = caso.data;
        caso.listas(regra);
        const std::string esperados = DoBanco(regra, caso.filtros);
        EXPECT_GT(std::ranges::count(esperados, '\n'), 20) << caso.nome.toStdString();
        EXPECT_EQ(Montados(selecao, regra), esperados) << caso.nome.toStdString();
    }
}

TEST_F(AgendamentosDoMes, AnOrderWorthMoreThanTheDatabaseHoldsFailsOnlyARuleThatTakesIt)
{
    GenerateMonth(db, 600);
    // A line of a scheduled contact's order is worth more than the exact numbers hold, price times quantity.
    const Parameters periodo = ParametrosDoPeriodo(FormulasOfMonth(db).periodo);
    std::optional<Parameters> daLinha;
    int nroOs = 0;
    for (Cursor linha = db->Query("select first 1 OPO.EMPRESA, OPO.REVENDA, OPO.NRO_OS, OPO.CONTATO, OPO.ITEM_ESTOQUE"
                                  "  from OFI_PECA_OS OPO"
                                  "  join OFI_ATENDIMENTO ATE on ATE.EMPRESA = OPO.EMPRESA"
                                  "   and ATE.REVENDA = OPO.REVENDA and ATE.CONTATO = OPO.CONTATO"
                                  " where ATE.EMPRESA = 1 and ATE.DTA_AGENDAMENTO between :INICIO_HORA and :FIM_HORA",
                                  periodo);
         linha.Next();) {
        nroOs = linha[2].AsInteger();
        daLinha = Parameters::Named({{"EMPRESA", linha[0]},
                                     {"REVENDA", linha[1]},
                                     {"NRO_OS", linha[2]},
                                     {"CONTATO", linha[3]},
                                     {"ITEM", linha[4]}});
    }
    ASSERT_TRUE(daLinha);
    db->Execute("update OFI_PECA_OS set QUANTIDADE = 100000, VAL_UNITARIO = 100000000 where EMPRESA = :EMPRESA"
                " and REVENDA = :REVENDA and NRO_OS = :NRO_OS and ITEM_ESTOQUE = :ITEM",
                *daLinha);
    const QString origem = "update CAC_CONTATO set ORIGEM = '%1' where EMPRESA = :EMPRESA and REVENDA = :REVENDA"
                           " and CONTATO = :CONTATO";
    TRegraAgendamento regra;
    regra.codRegra = 10;
    regra.revendas = {{1, 1}, {1, 2}};
    regra.tipoDataSelecao = TRegraAgendamento::Data::Agendamento;

    // Of another origin, the contact is no rule's, and its order is summed by none.
    db->Execute(origem.arg("V"), *daLinha);
    TLeiturasDoPeriodo semOContato;
    EXPECT_EQ(Montados(Selecao(semOContato), regra), DoBanco(regra, {}));

    // Taken, its order fails the rule as the database fails the statement, naming the order.
    db->Execute(origem.arg("O"), *daLinha);
    EXPECT_ANY_THROW(DoBanco(regra, {}));
    TLeiturasDoPeriodo comOContato;
    try {
        Montados(Selecao(comOContato), regra);
        ADD_FAILURE() << "the rule took an order worth more than the database holds";
    } catch (const Error& erro) {
        EXPECT_TRUE(erro.Message().contains(QString("OS %1 ").arg(nroOs))) << erro.Message().toStdString();
    }
}

} // namespace
