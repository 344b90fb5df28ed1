#include "services/general/contacts/contatos_campanha.h"
#include "services/general/contacts/distribuicao_contatos.h"
#include "services/general/contacts/ligacoes_telefonicas.h"

#include "platform/data/dataset.h"
#include "services/general/consultas_gerais.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"

using namespace testing;

namespace {

const QDate Segunda(2024, 3, 11);

auto Contem(const QString& parte)
{
    return Truly([parte](const QString& texto) { return texto.contains(parte); });
}

/// Sellers 31, 32 and 33 of dealership 1.1, whose users have the same numbers.
struct Contacts : Test, TestServices
{
    Contacts()
    {
        LogIn();
        aplicacao.DataProcessamento = Segunda;
        for (const int vendedor : {31, 32, 33}) {
            AddUser(vendedor, QString("U%1").arg(vendedor));
            db->Execute("insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, DEPARTAMENTO, FUNCAO)"
                        " values (1, 1, ?, ?, 5, 'V')",
                        {vendedor, vendedor});
        }
    }

    /// Working days from Monday 11 March, a letter a day: "N" works.
    void Calendario(const QString& dias)
    {
        QDate dia = Segunda;
        for (const QChar tipo : dias) {
            db->Execute(
                "insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, ?, ?)",
                {dia, QString(tipo)});
            dia = dia.addDays(1);
        }
    }
    void Contato(int numero, int usuario, const QDateTime& data, const QString& situacao = "A")
    {
        db->Execute("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, USUARIO_ENCAMINHADO, DTA_CONTATO, SITUACAO,"
                    " ORIGEM) values (1, 1, ?, ?, ?, ?, 'V')",
                    {numero, usuario, data, situacao});
    }
    QStringList Gravados(const QString& colunas = "CLIENTE, USUARIO_ENCAMINHADO")
    {
        return db.Rows("select " + colunas + " from CAC_CONTATO where CONTATO < 900 order by CONTATO");
    }

    TContatosCampanha& contatos = geral.Contatos();
    ScriptedPrompts prompts;
};

TEST_F(Contacts, AContactTakesTheDefaultsOfItsOriginAndTheSellersUser)
{
    db.Run(R"(
        update PEC_PARAMETRO set FORMA_CONTATO = 4, TIPO_CONTATO = 5, SUB_TIPO_CONTATO = 6, ORIGEM_TRAFEGO = 7;
        insert into VEI_PARAMETRO (EMPRESA, REVENDA, FORMA_CONTATO, TIPO_CONTATO, SUB_TIPO_CONTATO, ORIGEM_TRAFEGO)
            values (1, 1, 14, 15, 16, 17);
        insert into CAC_CAMPANHA (EMPRESA, CAMPANHA, DES_CAMPANHA, TIPO, DTA_VALIDADE_INI, DTA_VALIDADE_FIM, DESTINO)
            values (1, 3, 'Revisão de março', 'V', '2024-03-13', '2024-03-31', 'M');
    )");
    EXPECT_EQ(contatos.GravaContatoCampanha({.Empresa = 1,
                                             .Revenda = 1,
                                             .Cliente = 70,
                                             .Vendedor = 31,
                                             .Descricao = "Ligar",
                                             .Origem = "P",
                                             .pChassi = "9BW",
                                             .pSubTipoContato = 2,
                                             .Ano_Agenda = 2024,
                                             .Mes_Agenda = 4}),
              1);
    EXPECT_EQ(contatos.GravaContatoCampanha({.Empresa = 1,
                                             .Revenda = 1,
                                             .Cliente = 71,
                                             .Campanha = 3,
                                             .Vendedor = 32,
                                             .Origem = "O",
                                             .Ano_Agenda = 2024,
                                             .Mes_Agenda = 4,
                                             .pDataInicialContato = {2024, 3, 12},
                                             .pContatoReparoPendente = 0}),
              2);
    EXPECT_THAT(Gravados("CONTATO, CLIENTE, ORIGEM, DES_CONTATO, FORMA_CONTATO, TIPO_CONTATO, SUB_TIPO_CONTATO,"
                         " ORIGEM_TRAFEGO, ANO_AGENDAMENTO, USUARIO_ABRIU, USUARIO_ENCAMINHADO, DEPARTAMENTO, SITUACAO,"
                         " CHASSI, CAMPANHA, CONTATO_REPARO_PEND, EMPRESA_REPARO_PEND, cast(DTA_CONTATO as date)"),
                ElementsAre("1|70|P|Ligar|4|5|2|7|0|31|31|5|A|9BW|null|null|null|11/03/2024",
                            "2|71|V|Revisão de março|14|15|16|17|0|32|32|5|A|null|3|0|null|13/03/2024"));
    auto campanhas = geral.Abre(
        ConsultasContatos::cdsConCampanha,
        Parameters::Named({{"Empresa", 1}, {"Revenda", 1}, {"Cliente", 71}, {"DataValidade", QDate(2024, 3, 20)}}));
    ASSERT_EQ(campanhas->RowCount(), 1);
    EXPECT_EQ(campanhas->RowAt(0)["DES_CAMPANHA"].AsString(), "Revisão de março");

    // The joined campaign columns are only shown: the contact is saved, the campaign stays as it was.
    campanhas->First();
    campanhas->Edit();
    (*campanhas)["DES_CONTATO"].Set("Revisão confirmada");
    (*campanhas)["DES_CAMPANHA"].Set("Outra campanha");
    (*campanhas)["TIPO"].Set("X");
    campanhas->Post();
    EXPECT_EQ(campanhas->ChangeCount(), 0);
    EXPECT_THAT(db.Rows("select DES_CONTATO from CAC_CONTATO where CONTATO = 2"), ElementsAre("Revisão confirmada"));
    EXPECT_THAT(db.Rows("select DES_CAMPANHA, TIPO from CAC_CAMPANHA where CAMPANHA = 3"),
                ElementsAre("Revisão de março|V"));
}

TEST_F(Contacts, RefusalsAreToldAndWriteNothing)
{
    db.Run(R"(
        insert into CAC_CAMPANHA (EMPRESA, CAMPANHA, DES_CAMPANHA, TIPO, DTA_VALIDADE_INI, DTA_VALIDADE_FIM)
            values (1, 4, 'Verão', 'P', '2024-01-01', '2024-03-10');
        insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO) values (1, 1, 34, 31);
        insert into CAC_RESPOSTA (CLIENTE, QUESTIONARIO, RESPOSTA, DTA_RESPOSTA) values (70, 8, 1, '2024-03-09 10:00:00');
    )");
    EXPECT_EQ(contatos.GravaContatoCampanha({.Empresa = 1, .Revenda = 1, .Cliente = 70, .Campanha = 4}), std::nullopt);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("A campanha 4 - Verão terminou em 10/03/2024."));

    // The seller's user has no seller in dealership 1.2.
    EXPECT_EQ(contatos.GravaContatoCampanha(
                  {.Empresa = 1, .Revenda = 2, .Cliente = 70, .Vendedor = 34, .Origem = "R", .pTipoRevisaoServico = 1}),
              std::nullopt);
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("O vendedor vinculado ao usuário U31 não está cadastrado na revenda 1.2!\r"
                            "Inclua o cadastro de um vendedor para este usuário para continuar o encaminhamento."));

    const TContatoCampanha respondeu{.Empresa = 1,
                                     .Revenda = 1,
                                     .Cliente = 70,
                                     .Vendedor = 31,
                                     .pPeriodoRespostaQues = 3,
                                     .pQuestionarioResp = "2, 8"};
    EXPECT_EQ(contatos.GravaContatoCampanha(respondeu), std::nullopt);
    TContatoCampanha injetado = respondeu;
    injetado.pQuestionarioResp = "2) or (1=1";
    EXPECT_THROW(contatos.GravaContatoCampanha(injetado), Error);
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_THAT(Gravados(), IsEmpty());
    TContatoCampanha antigo = respondeu;
    antigo.pPeriodoRespostaQues = 1;
    EXPECT_EQ(contatos.GravaContatoCampanha(antigo), 1);
}

TEST_F(Contacts, ASellerWithADailyQuotaGetsTheNextWorkingDay)
{
    Calendario("NNFN");
    db.Run("update FAT_VENDEDOR set NRO_CONTATOS = 3 where VENDEDOR = 31");
    for (int i = 0; i < 3; ++i)
        Contato(901 + i, 31, {Segunda, QTime(9 + i, 0)});
    Contato(904, 31, {Segunda.addDays(1), QTime(9, 0)});
    Contato(905, 31, {Segunda.addDays(1), QTime(9, 0)});
    Contato(906, 31, {Segunda.addDays(1), QTime(9, 0)}, "F");
    const TContatoCampanha contato{.Empresa = 1, .Revenda = 1, .Cliente = 70, .Vendedor = 31, .Origem = "V"};
    EXPECT_EQ(contatos.GravaContatoCampanha(contato), 1);
    EXPECT_EQ(contatos.GravaContatoCampanha(contato), 2);
    // Tuesday is full now and Wednesday a holiday; Thursday is the calendar's last day.
    EXPECT_EQ(contatos.GravaContatoCampanha(contato), 3);
    EXPECT_EQ(contatos.GravaContatoCampanha(contato), 4);
    EXPECT_EQ(contatos.GravaContatoCampanha(contato), std::nullopt);
    EXPECT_THAT(Gravados("cast(DTA_CONTATO as date)"),
                ElementsAre("12/03/2024", "14/03/2024", "14/03/2024", "14/03/2024"));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre(Contem("O calendário da revenda 1.1 não tem dia útil depois de 14/03/2024")));
}

TEST_F(Contacts, PostSaleContactsCloseUnlessTheSurveyDiffers)
{
    db.Run(R"(
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CONTATO_POSVENDA) values (1, 1, 10, 11);
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, SITUACAO, AGENDA_PESQUISA) values (1, 1, 11, 'A', 2);
        insert into CAC_AGENDA_PESQUISA (EMPRESA, REVENDA, AGENDA_PESQUISA, TIPO_PESQUISA) values (1, 1, 2, 5);
    )");
    contatos.FechaContatoPosVenda(db, 1, 1, 10, 6);
    EXPECT_THAT(db.Rows("select SITUACAO, DTA_FECHAMENTO from CAC_CONTATO where CONTATO = 11"), ElementsAre("A|null"));
    contatos.FechaContatoPosVenda(db, 1, 1, 10, 5);
    EXPECT_THAT(db.Rows("select SITUACAO from CAC_CONTATO where CONTATO = 11 and DTA_FECHAMENTO is not null"),
                ElementsAre("F"));
    // A contact without a post-sale contact closes nothing.
    db.Run("update CAC_CONTATO set SITUACAO = 'A', DTA_FECHAMENTO = null");
    contatos.FechaContatoPosVenda(db, 1, 1, 11, 0);
    EXPECT_THAT(db.Rows("select CONTATO, SITUACAO, DTA_FECHAMENTO from CAC_CONTATO order by CONTATO"),
                ElementsAre("10|A|null", "11|A|null"));

    // The post-sale contact of attendance 11, which the closing then finds.
    contatos.GravaContatoPosVenda({.Empresa = 1, .Revenda = 1, .Cliente = 70, .Contato = 11, .Usuario = 1});
    contatos.FechaContatoPosVenda(1, 1, 11, 0);
    EXPECT_THAT(db.Rows("select P.CLIENTE, P.SITUACAO from CAC_CONTATO C join CAC_CONTATO P on P.EMPRESA = C.EMPRESA"
                        " and P.REVENDA = C.REVENDA and P.CONTATO = C.CONTATO_POSVENDA where C.CONTATO = 11"),
                ElementsAre("70|F"));
    EXPECT_FALSE(contatos.MostrarCampanhas());
    db.Run("insert into CAC_PARAMETRO (EMPRESA, REVENDA, MOSTRAR_CAMPANHAS, HORA_ALERTA_INI, HORA_ALERTA_FIM)"
           " values (1, 1, 'S', 2, 4)");
    EXPECT_TRUE(contatos.MostrarCampanhas());
    contatos.SetaNroCampanha(3, "V");
    QString tipo;
    EXPECT_EQ(contatos.BuscaNroCampanha(tipo), 3);
    EXPECT_EQ(tipo, "V");

    Calendario("N");
    const QDateTime agora = aplicacao.DataHora();
    EXPECT_EQ(contatos.BuscaStatusLeads(1, agora.addSecs(-2 * 3600)), 1);
    EXPECT_EQ(contatos.BuscaStatusLeads(2, agora.addSecs(-3 * 3600)), 2);
    EXPECT_EQ(contatos.BuscaStatusLeads(1, agora.addSecs(-5 * 3600)), 3);
    EXPECT_EQ(contatos.BuscaStatusLeads(3, agora.addSecs(-1)), 3);
}

struct Distribution : Contacts
{
    Distribution()
    {
        for (int cliente = 1; cliente <= 20; ++cliente)
            clientes.AppendRow({cliente});
    }

    QStringList Vendedores()
    {
        QStringList vendedores;
        for (const QString& linha : Gravados("USUARIO_ENCAMINHADO"))
            vendedores << linha;
        return vendedores;
    }

    Dataset clientes{std::vector<FieldDef>{{.name = "CLIENTE", .type = FieldType::Integer}}};
    Dataset vinculos{std::vector<FieldDef>{{.name = "EMPRESA", .type = FieldType::Integer},
                                           {.name = "REVENDA", .type = FieldType::Integer},
                                           {.name = "VENDEDOR", .type = FieldType::Integer},
                                           {.name = "CLIENTE", .type = FieldType::Integer}}};
    Dataset veiculos{std::vector<FieldDef>{{.name = "CLIENTE", .type = FieldType::Integer}, {.name = "CHASSI"}}};
    TPedidoDistribuicao pedido{.pClientes = &clientes,
                               .pcdsVenCliente = &vinculos,
                               .pVeiculos = &veiculos,
                               .psLcOrigem = "P",
                               .plstVendedorCampanha = "31\r\n32\r\n33",
                               .pedtDescricaoContatoGerado = "Retorno de peças"};
    TDistribuicaoContatos& distribuicao = geral.Distribuicao();
};

TEST_F(Distribution, TwentyContactsGoRoundThreeSellersAllOrNone)
{
    db.Run("update PEC_PARAMETRO set TIPO_CONTATO = 9");
    const int antes = int(db->StatementCount());
    db->FailStatement(60);
    EXPECT_THROW(distribuicao.DistribuiContatos(pedido), DatabaseError);
    EXPECT_THAT(Gravados(), IsEmpty());
    EXPECT_GT(int(db->StatementCount()) - antes, 40);

    EXPECT_TRUE(distribuicao.DistribuiContatos(pedido));
    QStringList esperados;
    for (int cliente = 1; cliente <= 20; ++cliente)
        esperados << QString("%1|%2|Retorno de peças|9").arg(cliente).arg(31 + (cliente - 1) % 3);
    EXPECT_THAT(Gravados("CLIENTE, USUARIO_ENCAMINHADO, DES_CONTATO, TIPO_CONTATO"), ElementsAreArray(esperados));
    EXPECT_THAT(db.Rows("select min(CONTATO), max(CONTATO) from CAC_CONTATO"), ElementsAre("1|20"));
}

TEST_F(Distribution, ListsAreNumbersBeforeAnythingIsWritten)
{
    for (const auto& [campo, valor] : std::vector<std::pair<QString TPedidoDistribuicao::*, QString>>{
             {&TPedidoDistribuicao::plstVendedorCampanha, "31\n3x"},
             {&TPedidoDistribuicao::pedtSelVendedorCampanha, "1.1.31,1.1"},
             {&TPedidoDistribuicao::ListaDepartamentos, "1.1.5) or (1=1"},
         }) {
        TPedidoDistribuicao errado = pedido;
        errado.*campo = valor;
        EXPECT_FALSE(distribuicao.DistribuiContatos(errado)) << valor.toStdString();
        const QString item = valor.section(',', -1).section('\n', -1);
        EXPECT_THAT(prompts.TakeTexts(), ElementsAre(Contem(item)));
    }
    TPedidoDistribuicao semRodizio = pedido;
    semRodizio.plstVendedorCampanha.clear();
    EXPECT_FALSE(distribuicao.DistribuiContatos(semRodizio));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Informe os vendedores que se revezam nos contatos."));
    EXPECT_THAT(Gravados(), IsEmpty());
}

TEST_F(Distribution, TheLinkedSellerTheLastUserAndTheUsersOwnSeller)
{
    clientes.EmptyDataSet();
    for (const int cliente : {1, 2, 3})
        clientes.AppendRow({cliente});
    vinculos.AppendRow({1, 1, 33, 1});
    vinculos.AppendRow({1, 1, 32, 2});
    db.Run(R"(
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, USUARIO_ENCAMINHADO_ORIGINAL, ORIGEM)
            values (1, 1, 901, 1, 32, 'V');
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, USUARIO_ENCAMINHADO_ORIGINAL, ORIGEM)
            values (1, 1, 902, 2, 33, 'V');
        update FAT_VENDEDOR set ATIVO = 'N' where VENDEDOR = 33;
    )");
    pedido.pedtSelVendedorCampanha = "'1.1.32', '1.1.33'";
    pedido.pckbEncaminharUltimoUsuario = true;
    // Customer 1: the last user's seller 32 first; customer 2: the last user's seller is inactive, so the linked one;
    // customer 3: the rotation, which has moved on twice.
    pedido.pPrioridadeEncaminhamento = TPrioridadeEncaminhamento::UltimoUsuario;
    EXPECT_TRUE(distribuicao.DistribuiContatos(pedido));
    EXPECT_THAT(Vendedores(), ElementsAre("32", "32", "33"));

    db.Run("delete from CAC_CONTATO where CONTATO < 900");
    pedido.pPrioridadeEncaminhamento = TPrioridadeEncaminhamento::VendedorCadastroCliente;
    pedido.ListaDepartamentos = "1.1.6";
    EXPECT_TRUE(distribuicao.DistribuiContatos(pedido));
    EXPECT_THAT(Vendedores(), ElementsAre("33", "32", "33"));

    db.Run("delete from CAC_CONTATO where CONTATO < 900");
    aplicacao.DadosUsuario.VendedorUsuario = 31;
    db.Run("insert into CAC_CAMPANHA (EMPRESA, CAMPANHA, DES_CAMPANHA, TIPO) values (1, 5, 'Outono', 'P')");
    pedido.pedtSelCampanha = "5";
    pedido.pCampanha = 5;
    pedido.pDestino = "T";
    pedido.pckbEncaminharUltimoUsuario = false;
    EXPECT_TRUE(distribuicao.DistribuiContatos(pedido));
    EXPECT_THAT(Vendedores(), ElementsAre("33", "31", "32", "31", "33", "31"));
}

TEST_F(Distribution, OpenContactsAreSkippedAndQuotasSpreadTheDays)
{
    Calendario("NNNNN");
    clientes.EmptyDataSet();
    for (const int cliente : {1, 2, 3, 4})
        clientes.AppendRow({cliente});
    db.Run(R"(
        insert into CAC_PARAMETRO (EMPRESA, REVENDA, UTILIZAR_NRO_CONTATOS) values (1, 1, 'S');
        update FAT_VENDEDOR set NRO_CONTATOS = 1;
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, ORIGEM, SITUACAO, TIPO_CONTATO, SUB_TIPO_CONTATO,
            FORMA_CONTATO, ORIGEM_TRAFEGO) values (1, 1, 901, 2, 'P', 'A', -1, -1, 0, 0);
    )");
    Contato(902, 31, {Segunda, QTime(10, 0)});
    pedido.pckbVerificarContatoAberto = true;
    pedido.pDataInicialContato = Segunda;
    EXPECT_TRUE(distribuicao.DistribuiContatos(pedido));
    // Customer 2 is skipped without taking a turn; seller 31's Monday is taken.
    EXPECT_THAT(Gravados("CLIENTE, USUARIO_ENCAMINHADO, cast(DTA_CONTATO as date)"),
                ElementsAre("1|31|12/03/2024", "3|32|11/03/2024", "4|33|11/03/2024"));
}

TEST_F(Distribution, AContactAtMidnightCountsInItsDay)
{
    Calendario("NNNNN");
    clientes.EmptyDataSet();
    clientes.AppendRow({1});
    db.Run(R"(
        insert into CAC_PARAMETRO (EMPRESA, REVENDA, UTILIZAR_NRO_CONTATOS) values (1, 1, 'S');
        update FAT_VENDEDOR set NRO_CONTATOS = 2;
    )");
    Contato(902, 31, {Segunda.addDays(2), QTime(0, 0)});
    pedido.plstVendedorCampanha = "31";
    pedido.pDataInicialContato = Segunda;
    EXPECT_TRUE(distribuicao.DistribuiContatos(pedido));
    // Wednesday already holds one of the seller's two contacts, so it is the earliest day left open.
    EXPECT_THAT(Gravados("CLIENTE, USUARIO_ENCAMINHADO, cast(DTA_CONTATO as date)"), ElementsAre("1|31|13/03/2024"));
}

TEST_F(Distribution, RevisionsGoToTheDealershipOfTheirRepair)
{
    db.Run(R"(
        insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, DES_REVISAO_SERVICO) values (4, 'Revisão 20 mil');
        insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, DEPARTAMENTO) values (1, 2, 41, 31, 8);
    )");
    Dataset revisoes{std::vector<FieldDef>{{.name = "CLIENTE", .type = FieldType::Integer},
                                           {.name = "TIPO_REVISAO_SERVICO", .type = FieldType::Integer},
                                           {.name = "CONTATO", .type = FieldType::Integer},
                                           {.name = "CHASSI"},
                                           {.name = "EMPRESA_ORIGEM", .type = FieldType::Integer},
                                           {.name = "REVENDA_ORIGEM", .type = FieldType::Integer}}};
    revisoes.AppendRow({1, 4, 77, "9BWA", 1, 2});
    revisoes.AppendRow({2, {}, {}, "9BWB"});
    pedido.pClientes = &revisoes;
    pedido.psLcOrigem = "R";
    pedido.piLcAno = 2024;
    pedido.piLcMes = 5;
    pedido.pedtDescricaoContatoGerado = "Revisão";
    pedido.plstVendedorCampanha = "31";
    EXPECT_TRUE(distribuicao.DistribuiContatos(pedido));
    EXPECT_THAT(db.Rows("select EMPRESA, REVENDA, CLIENTE, DES_CONTATO, TIPO_REVISAO_SERVICO, CHASSI,"
                        " CONTATO_REPARO_PEND, EMPRESA_REPARO_PEND, REVENDA_REPARO_PEND, DEPARTAMENTO, USUARIO_ABRIU,"
                        " ANO_AGENDAMENTO, MES_AGENDAMENTO from CAC_CONTATO order by CLIENTE"),
                ElementsAre("1|2|1|Revisão - Revisão 20 mil|4|9BWA|77|1|2|8|31|2024|5",
                            "1|1|2|Revisão|null|9BWB|null|null|null|5|31|2024|5"));
}

TEST_F(Distribution, TheScreensRevisionTypeHoldsWhenTheRowsGiveNone)
{
    db.Run(R"(
        insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, DES_REVISAO_SERVICO) values (4, 'Revisão 20 mil');
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, ORIGEM, TIPO_REVISAO_SERVICO, CHASSI)
            values (1, 1, 901, 2, 'R', 4, '9BWB');
    )");
    clientes.EmptyDataSet();
    for (const int cliente : {1, 2})
        clientes.AppendRow({cliente});
    veiculos.AppendRow({2, "9BWB"});
    pedido.piLcTipoRevisaoServico = 4;
    pedido.pckbVerificarContatoAberto = true;
    pedido.pedtDescricaoContatoGerado = "Revisão";
    pedido.psLcOrigem = "O";
    EXPECT_TRUE(distribuicao.DistribuiContatos(pedido));
    // Customer 2's open revision contact is of another origin.
    EXPECT_THAT(Gravados("CLIENTE, ORIGEM, TIPO_REVISAO_SERVICO, DES_CONTATO, DEPARTAMENTO"),
                ElementsAre("1|O|4|Revisão|5", "2|O|4|Revisão|5"));

    db.Run("delete from CAC_CONTATO where CONTATO < 900");
    pedido.psLcOrigem = "R";
    EXPECT_TRUE(distribuicao.DistribuiContatos(pedido));
    EXPECT_THAT(Gravados("CLIENTE, ORIGEM, TIPO_REVISAO_SERVICO, DES_CONTATO"),
                ElementsAre("1|R|4|Revisão - Revisão 20 mil"));
}

TEST_F(Contacts, ATelephoneCallClosesTheNewestContactFromItsNumber)
{
    db.Run(R"(
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, ORIGEM, DDD_1, TELEFONE_1, SITUACAO, FORMA_CONTATO)
            values (1, 1, 20, 70, 'T', 11, 33334444, 'A', 3);
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, ORIGEM, DDD_1, TELEFONE_1, SITUACAO, FORMA_CONTATO)
            values (1, 1, 21, 70, 'T', 21, 33334444, 'A', 4);
        insert into CAC_PROVIDENCIA (EMPRESA, REVENDA, CONTATO, PROVIDENCIA) values (1, 1, 20, 1);
        insert into CAC_PROVIDENCIA (EMPRESA, REVENDA, CONTATO, PROVIDENCIA) values (1, 1, 20, 2);
    )");
    TLigacoesTelefonicas& ligacoes = geral.Ligacoes();
    EXPECT_FALSE(ligacoes.UtilizaIntegracaoCentralTelefonica());
    db.Run("insert into CAC_PARAMETRO (EMPRESA, REVENDA, INTEGRACAO_CENTRAL_TELEFONICA) values (1, 1, 'S')");
    EXPECT_TRUE(ligacoes.UtilizaIntegracaoCentralTelefonica());
    ligacoes.AtendeLigacao = true;
    ligacoes.SetaLigacaoTelefonica(11, 33334444);
    EXPECT_EQ(ligacoes.DDDLigacaoTelefonica, 11);

    ligacoes.FechaContatoLigacaoTel(1, 1, 70, 55, 11, 33334444, "Oficina");
    EXPECT_FALSE(ligacoes.AtendeLigacao);
    ligacoes.FechaContatoLigacaoTel(1, 1, 70, 56, 0, 33334444, "");
    EXPECT_THAT(db.Rows("select CONTATO, SITUACAO from CAC_CONTATO where DTA_FECHAMENTO is not null order by 1"),
                ElementsAre("20|F", "21|F"));
    EXPECT_THAT(db.Rows("select CONTATO, PROVIDENCIA, FORMA_CONTATO, TIPO_PROVIDENCIA, DES_PROVIDENCIA, USUARIO"
                        " from CAC_PROVIDENCIA where TIPO_PROVIDENCIA is not null order by 1"),
                ElementsAre("20|3|3|F|Aberto contato nro. 55 na oficina.|1", "21|1|4|F||1"));
    // Through the CRM library, which credits the dealership's return user here.
    db.Run("update GER_REVENDA set USUARIO_RETORNO = 4 where EMPRESA = 1 and REVENDA = 1");
    EXPECT_EQ(ligacoes.BuscaUsuarioResgate(1, 1, 1), 4);
}

} // namespace
