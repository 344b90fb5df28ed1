#include "billing/faturamento/consultas_faturamento2.h"
#include "billing/faturamento/faturamento2.h"
#include "billing/faturamento/politica_origem.h"
#include "core/mensagens_web.h"
#include "core/support/host_web.h"
#include "faturamento2_fixture.h"
#include "platform/data/dataset.h"
#include "support/printers.h"
#include "utils/json/json.h"

#include <gtest/gtest.h>

#include <thread>
#include <tuple>

namespace {

TEST_F(Faturamento2, EveryQueryOpensWithRowsThroughTheClientDataset)
{
    for (const TConsultaFaturamento2& consulta : ConsultasFaturamento2()) {
        if (!*consulta.sql)
            continue;
        SCOPED_TRACE(consulta.nome);
        if (QString(consulta.nome) == "sdsCalcComisVendasLoc") {
            // It serves only the formula evaluator: the client cannot bind to it.
            EXPECT_THROW(modulo.Cds("cdsCalcComisVendasLoc"), Error);
            Provider provedor = modulo.Server().Consulta(consulta.nome);
            provedor.parameters = Valores();
            EXPECT_TRUE(provedor.Query().Next());
            continue;
        }
        Dataset& dataset = modulo.Cds("cds" + QString(consulta.nome).mid(3));
        dataset.Source().parameters = Valores();
        dataset.Open();
        EXPECT_GT(dataset.RecordCount(), 0);
        dataset.Close();
    }
    // One dataset per name, whatever its prefix; an unknown name is refused.
    EXPECT_EQ(&modulo.Cds("sdsVendedores"), &modulo.Cds("cdsVendedores"));
    EXPECT_THROW(modulo.Cds("cdsNaoExiste"), Error);
}

// A printer's base position is listed with its rate: a position that has no rate row is not.
TEST_F(Faturamento2, PrinterBasesComeWithTheirRates)
{
    contexto.db.Run("insert into FAT_IMP_FISCAL_BASE (EMPRESA, REVENDA, IMPRESSORA, POSICAO_IMPRESSORA, DTA_REDUCAO,"
                    " VAL_BASE) values (1, 1, 1, 'T02', '2026-03-10', 50)");
    Dataset& bases = modulo.Cds("cdsImpImpFiscal");
    bases.Source().parameters = Valores();
    bases.Open();
    QStringList linhas;
    for (bases.First(); !bases.Eof(); bases.Next())
        linhas << bases.FieldByName("POSICAO_IMPRESSORA").AsString() + "|" + bases.FieldByName("ALIQUOTA").AsString();
    EXPECT_EQ(linhas, QStringList({"T01|18"}));
}

TEST_F(Faturamento2, ValuesStayBoundOnEveryDatabaseKind)
{
    // A nested select and a value with a quote: on SQL Server the reference was once replaced by the value pasted
    // between quotes.
    contexto.db.Run("update FAT_CLIENTE set NOME = 'D''AVILA TRANSPORTES' where CLIENTE = 20");
    for (const char* banco : {"INTERBASE", "ORACLE", "SQLSERVER", "DB2"}) {
        SCOPED_TRACE(banco);
        contexto.aplicacao.Instalacao.BancoDados = banco;
        TdmFaturamento2 cliente{contexto.conexao};
        const Provider provedor = cliente.Server().Provedor("dspTipoFrotaDisp");
        const QString texto = cliente.Server().TextoParaAbrir(provedor.sql);
        EXPECT_TRUE(texto.contains(":VENDEDOR", Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_FALSE(texto.contains("'7'"));
    }
    contexto.aplicacao.Instalacao.BancoDados.clear();

    // A value with a quote, in a text the client gives, with a nested select: one value on Firebird, and on every
    // kind the marker stays in the text while the value goes in the bind list.
    contexto.db.Run("insert into FAT_CAMPOS_OBRIGATORIOS (TABELA, CAMPO) values ('O''X', 'NOME')");
    const QString comQuote = "select * from FAT_CAMPOS_OBRIGATORIOS where TABELA = :TABELA"
                             " and exists (select 1 from FAT_PARAMETRO P where P.EMPRESA = 1)";
    const QString posicional = "select * from FAT_CAMPOS_OBRIGATORIOS where TABELA = ?"
                               " and exists (select 1 from FAT_PARAMETRO P where P.EMPRESA = 1)";
    for (const char* banco : {"INTERBASE", "ORACLE", "SQLSERVER", "DB2"}) {
        SCOPED_TRACE(banco);
        contexto.aplicacao.Instalacao.BancoDados = banco;
        TdmFaturamento2 cliente{contexto.conexao};
        for (const auto& [texto, marcador, parametros] :
             {std::tuple(comQuote, ":TABELA", Parameters::Named({{"TABELA", "O'X"}})),
              std::tuple(posicional, "?", Parameters{"O'X"})}) {
            cliente.DefineTexto("cdsAprovacoes", texto);
            Provider& provedor = cliente.Cds("cdsAprovacoes").Source();
            provedor.parameters = parametros;
            const QString traduzido = provedor.translate(provedor.sql);
            EXPECT_TRUE(traduzido.contains(marcador, Qt::CaseInsensitive)) << traduzido.toStdString();
            EXPECT_FALSE(traduzido.contains("O'X")) << traduzido.toStdString();
            const Value* valor = parametros.Positional().empty() ? provedor.parameters.Find(u"TABELA")
                                                                 : &provedor.parameters.Positional().front();
            ASSERT_NE(valor, nullptr);
            EXPECT_EQ(valor->AsString(), "O'X");
            if (QString(banco) == "INTERBASE") {
                Dataset& aprovacoes = cliente.Cds("cdsAprovacoes");
                aprovacoes.Open();
                EXPECT_EQ(aprovacoes.RecordCount(), 1);
                EXPECT_EQ(aprovacoes["TABELA"].AsString(), "O'X");
            }
        }
    }
    contexto.aplicacao.Instalacao.BancoDados.clear();

    Dataset& observacao = modulo.Cds("cdsObservacaoNota");
    observacao.Source().parameters = Valores();
    observacao.Open();
    EXPECT_EQ(observacao["NOME_TRANSPORTADOR"].AsString(), "D'AVILA TRANSPORTES");
    Dataset& disponiveis = modulo.Cds("cdsTipoFrotaDisp");
    disponiveis.Source().parameters = Valores();
    disponiveis.Open();
    EXPECT_EQ(disponiveis.RecordCount(), 1);
    EXPECT_EQ(disponiveis["DESCRICAO"].AsString(), "PESADA");
}

TEST_F(Faturamento2, TheClientGivesTheTextOfTheDatasetsThatHaveNone)
{
    contexto.db.Run("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, CLIENTE, DUPLICATA, TIPO, VAL_TITULO)"
                    " values (1, 1, 5, 20, '01', 'CR', 300)");
    const QString titulos = "select T.EMPRESA, T.REVENDA, T.TITULO, T.DUPLICATA, T.CLIENTE, T.TIPO, T.NOSSONUMERO,"
                            " T.VAL_TITULO as TOT_TITULO, C.NOME from FIN_TITULO T"
                            " join FAT_CLIENTE C on C.CLIENTE = T.CLIENTE where T.EMPRESA = :EMPRESA";
    const QString inscricoes = "select * from GER_INSCR_ESTADUAL_ST where EMPRESA = :EMPRESA";
    const struct
    {
        const char* nome;
        const QString& texto;
        QStringList chaves;
    } casos[] = {
        {"cdsRemessaBanco", titulos, {"EMPRESA", "REVENDA", "TITULO", "DUPLICATA", "CLIENTE", "TIPO"}},
        {"cdsRemessaBancoVendor", titulos, {"EMPRESA", "REVENDA", "TITULO", "DUPLICATA", "CLIENTE", "TIPO"}},
        {"cdsClientesNFCupom", inscricoes, {"EMPRESA", "REVENDA", "UF"}},
        {"cdsClientesNota", inscricoes, {"EMPRESA", "REVENDA", "UF"}},
        {"cdsConta411", inscricoes, {"EMPRESA", "REVENDA", "UF"}},
        {"cdsTipoPagamento", inscricoes, {"EMPRESA", "REVENDA", "UF"}},
        {"cdsAuxCFOP", inscricoes, {"EMPRESA", "REVENDA", "UF"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        modulo.DefineTexto(caso.nome, caso.texto);
        Dataset& dataset = modulo.Cds(caso.nome);
        dataset.Source().parameters = Parameters::Named({{"EMPRESA", 1}});
        dataset.Open();
        EXPECT_EQ(dataset.RecordCount(), 1);
        EXPECT_EQ(dataset.Source().keys, caso.chaves);
    }

    // A remittance changes its title, found by its keys; the client's name and the title's total are only shown.
    Dataset& remessa = modulo.Cds("cdsRemessaBanco");
    remessa.Edit();
    remessa["NOSSONUMERO"].Set("998877");
    remessa["NOME"].Set("OUTRO");
    remessa["TOT_TITULO"].Set(1);
    QStringList escritos;
    contexto.db->SetTrace([&](const QString& sql) { escritos << sql; });
    remessa.Post();
    contexto.db->SetTrace({});
    EXPECT_EQ(escritos, QStringList({"update FIN_TITULO set NOSSONUMERO = ? where EMPRESA = ? and REVENDA = ? and"
                                     " TITULO = ? and DUPLICATA = ? and CLIENTE = ? and TIPO = ?",
                                     "commit"}));
    EXPECT_EQ(contexto.db.Rows("select T.NOSSONUMERO, T.VAL_TITULO, C.NOME from FIN_TITULO T, FAT_CLIENTE C"
                               " where C.CLIENTE = T.CLIENTE"),
              QStringList({"998877|300|TRANSPORTES SUL"}));

    // The approvals query is also served under the name of the tax-file one.
    contexto.db.Run("insert into FAT_CAMPOS_OBRIGATORIOS (TABELA, CAMPO) values ('APROVACAO', 'NOME')");
    for (const char* nome : {"cdsAprovacoes", "cdsAuxSped"}) {
        SCOPED_TRACE(nome);
        modulo.DefineTexto(nome, "select * from FAT_CAMPOS_OBRIGATORIOS where TABELA = :TABELA");
        Dataset& aprovacoes = modulo.Cds(nome);
        aprovacoes.Source().parameters = Parameters::Named({{"TABELA", "APROVACAO"}});
        aprovacoes.Open();
        EXPECT_EQ(aprovacoes.RecordCount(), 1);
    }
    EXPECT_EQ(modulo.Server().Provedor("dspAuxSped").keys, modulo.Server().Provedor("dspAprovacoes").keys);
    EXPECT_THROW(modulo.Server().Provedor("dspAuxSpedOutro"), Error);
    // The queries of the server operations have no provider.
    for (const char* nome : {"dspCalcComisVendasLoc", "sdsCalcComisVendasLoc", "dspAux", "dspBux", "dspCon",
                             "dspConNota", "dspConsultaLoc", "dspConsultaLoc1", "dspCux", "dspExecLoc"})
        EXPECT_THROW(modulo.Server().Provedor(nome), Error) << nome;

    // Closing by name; a name that has no open dataset does nothing.
    modulo.FechaSds("sdsAprovacoes");
    EXPECT_FALSE(modulo.Cds("cdsAprovacoes").Active());
    EXPECT_TRUE(modulo.Cds("cdsAuxSped").Active());
    EXPECT_NO_THROW(modulo.FechaSds("sdsNaoExiste"));
    EXPECT_NO_THROW(modulo.FechaSds("sdsVendedores"));
}

TEST_F(Faturamento2, EditsGoToTheTableByTheQueryKeys)
{
    Dataset& vendedores = modulo.Cds("cdsVendedores");
    vendedores.Source().parameters = Valores();
    vendedores.Open();
    vendedores.Edit();
    vendedores["NOME"].Set("CARLOS ALBERTO");
    vendedores.Post();
    EXPECT_EQ(contexto.db.Rows("select NOME from FAT_VENDEDOR"), QStringList({"CARLOS ALBERTO"}));

    // A field that is only shown is never written.
    Dataset& observacao = modulo.Cds("cdsObservacaoNota");
    observacao.Source().parameters = Valores();
    observacao.Open();
    observacao.Edit();
    observacao["OBSERVACAO_CAPA_NOTA"].Set("Retirar no balcão");
    observacao["NOME_TRANSPORTADOR"].Set("OUTRO");
    observacao.Post();
    EXPECT_EQ(contexto.db.Rows("select D.OBSERVACAO_CAPA_NOTA, C.NOME from FAT_DADO_ADICIONAL D, FAT_CLIENTE C"
                               " where C.CLIENTE = D.TRANSPORTADOR"),
              QStringList({"Retirar no balcão|TRANSPORTES SUL"}));
}

TEST_F(Faturamento2, PoliticaOrigemNeedsNoCalculation)
{
    contexto.db.Run("insert into PEC_PARAMETRO (EMPRESA, REVENDA, UTILIZA_POLITICA_ORIGEM_PC_IT,"
                    " PER_ORIGEM_NACIONAL_PC_IT, PER_ORIGEM_IMPORTADO_PC_IT) values (1, 1, 'S', 5, 12)");
    double percentual = -1;
    EXPECT_TRUE(modulo.BuscaPoliticaOrigem(1, 1, percentual, "I"));
    EXPECT_EQ(percentual, 12);
    EXPECT_TRUE(modulo.BuscaPoliticaOrigem(1, 1, percentual, "N"));
    EXPECT_EQ(percentual, 5);
    EXPECT_FALSE(modulo.BuscaPoliticaOrigem(1, 2, percentual, "I"));
    EXPECT_EQ(percentual, 0);

    // What the parts services are given, with no billing module made.
    const TPoliticaOrigem& politica = TPoliticaOrigemFaturamento(contexto.conexao);
    EXPECT_TRUE(politica.BuscaPoliticaOrigem(1, 1, percentual, "I"));
    EXPECT_EQ(percentual, 12);
}

/// A line of a billing formula: "formula:sequence operator reference code constant other", "_" for none, as "1:2 % C
/// PRC 5".
QString Linhas(std::initializer_list<const char*> linhas)
{
    QStringList comandos;
    for (const char* linha : linhas) {
        const QStringList partes = QString(linha).split(' ');
        const QStringList chave = partes[0].split(':');
        const auto valor = [&](int i) { return partes.size() > i && partes[i] != "_" ? partes[i] : QString(); };
        comandos << QString("insert into FAT_LINHA_FORMULA_COMIS (EMPRESA, REVENDA, FORMULA, SEQUENCIA, OPERADOR,"
                            " REFERENCIA, CAMPO, VALOR_PERCENTUAL, OUTRA_FORMULA) values (1, 1, %1, %2, '%3', '%4',"
                            " '%5', %6, %7)")
                        .arg(chave[0], chave[1], valor(1), valor(2), valor(3), valor(4).isEmpty() ? "null" : valor(4),
                             valor(5).isEmpty() ? "null" : valor(5));
    }
    return comandos.join(";");
}

TEST_F(Faturamento2, FormulasFoldTheirLinesInSequence)
{
    TFormulasComissao& formulas = modulo.Server().Formulas();
    const auto item = [&](const char* tipo, int ordem = 1) {
        return [&formulas, tipo, ordem] {
            return formulas.CalculoDaComissao(1, {.operacao = 500, .ordem = ordem, .tipoItem = tipo});
        };
    };
    const auto mecanico = [&](const char* forma) {
        return [&formulas, forma] {
            return formulas.CalculoDaComissaoMec(
                1,
                {.valServico = 50, .valDesconto = 10, .horaFaturada = 3, .horaTrabalhada = 2, .formaComissao = forma});
        };
    };
    const auto servicosOS = [&] { return formulas.CalculoDaComissaoHonda(1, 30); };
    const auto pecaOS = [&] {
        return formulas.CalculoDaComissaoBoqueta(1, {.nroOS = 30, .vendedor = 7, .ordem = 1, .nroSolicitacao = 1});
    };
    struct Caso
    {
        const char* nome;
        QString linhas;
        std::function<double()> calcula;
        double esperado;
    };
    const Caso casos[] = {
        {"5% of a part of 200.00", Linhas({"1:1 + C VLB", "1:2 % C PRC 5"}), item("P"), 10.0},
        {"sequence order, not the order of insertion", Linhas({"1:2 * C PRC 2", "1:1 + C VLB"}), item("P"), 400.0},
        {"vehicle: sale less purchase plus costing commission 700 - 150",
         Linhas({"1:1 + C VLB", "1:2 - C VLC", "1:3 + C COM"}), item("V"), 40000 - 29500 + 550},
        {"vehicle: list price with optionals less cost", Linhas({"1:1 + C PRP", "1:2 - C CMT"}), item("V"), 8500.0},
        {"free-text line: its share of the note's charges, 100 / 1000 x 50", Linhas({"1:1 + C ENC"}), item("L"), 5.0},
        {"service: list price less discount over 10", Linhas({"1:1 + C VLD", "1:2 - C DSC", "1:3 / C VLR 10"}),
         item("M"), 30.0},
        {"a nested formula folds whole and the outer one goes on",
         Linhas({"2:1 + C VLB", "2:2 - C DSC", "1:1 + F _ _ 2", "1:2 % C PRC 10", "1:3 + C FRA"}), item("P"), 22.2},
        {"another formula without number is 0", Linhas({"1:1 + C VLB", "1:2 * F"}), item("P"), 0.0},
        {"a first line that multiplies starts from 0", Linhas({"1:1 * C VLB"}), item("P"), 0.0},
        {"an unknown operator drops its operand", Linhas({"1:1 + C VLB", "1:2 x C DSC"}), item("P"), 200.0},
        {"a line that is not of the document", Linhas({"1:1 + C VLB"}), item("P", 9), 0.0},
        {"a formula without lines", "", item("P"), 0.0},
        {"work order: first service 2 x 80 less 5; no cost", Linhas({"1:1 + C VLB", "1:2 - C DSC", "1:3 + C CMT"}),
         servicosOS, 155.0},
        {"work-order part: 2 not returned x 40, less 2, plus franchise 6",
         Linhas({"1:1 + C VLC", "1:2 - C DSC", "1:3 + C FRA"}), pecaOS, 84.0},
        {"mechanic by hours worked", Linhas({"1:1 + C VLB", "1:2 - C DSC"}), mecanico("T"), 90.0},
        {"mechanic by hours billed", Linhas({"1:1 + C VLB", "1:2 - C DSC"}), mecanico("F"), 140.0},
        {"mechanic by neither", Linhas({"1:1 + C VLB", "1:2 - C DSC"}), mecanico("X"), -10.0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        contexto.db.Run("delete from FAT_LINHA_FORMULA_COMIS" + (caso.linhas.isEmpty() ? "" : ";" + caso.linhas));
        EXPECT_NEAR(caso.calcula(), caso.esperado, 1e-9);
    }
}

// A text the client gives is kept as given and only translated before each open, as every text of the module is:
// with dealership 1 and its markers kept, so the session's price tables do not reach it.
TEST_F(Faturamento2, AGivenTextIsTranslatedOnlyBeforeItOpens)
{
    contexto.db.Run("insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, PRECO_PUBLICO_ATUAL) values (1, 7, 10)");
    contexto.aplicacao.Revenda = 2;
    const QString texto = "select I.ITEM_ESTOQUE, I.PRECO_PUBLICO_ATUAL from PEC_ITEM_ESTOQUE I"
                          " where I.EMPRESA = :EMPRESA";
    TdmFaturamento2 cliente{contexto.conexao};
    cliente.DefineTexto("cdsAprovacoes", texto);
    Dataset& dataset = cliente.Cds("cdsAprovacoes");
    EXPECT_EQ(dataset.Source().sql, texto);
    EXPECT_FALSE(dataset.Source().translate(texto).contains("PEC_TABELA_PRECO_ITEM"));
    dataset.Source().parameters = Parameters::Named({{"EMPRESA", 1}});
    dataset.Open();
    EXPECT_GT(dataset.RecordCount(), 0);
}

// The web host is handed each half of the module by its own name.
TEST_F(Faturamento2, EachHalfIsShownByTheWebHostUnderItsName)
{
    QStringList pedidos;
    const std::jthread host = HostWeb(contexto.aplicacao.MensagensWeb(), [&pedidos](const IJsonNode& pergunta) {
        pedidos << QString(pergunta.GetS("nomeComponente"));
        return int(pedidos.size());
    });
    EXPECT_EQ(modulo.ShowModalZavor(), 1);
    EXPECT_EQ(modulo.Server().ShowModalZavor(), 2);
    EXPECT_EQ(pedidos, QStringList({"TdmFaturamento2", "TdmFaturamento2Server"}));
}

TEST_F(Faturamento2, FormulaLinesGoThroughTheModulesRewritingAndValuesRunAsDesigned)
{
    contexto.db.Run("delete from FAT_LINHA_FORMULA_COMIS;" + Linhas({"1:1 + C VLB"}));
    QStringList textos;
    contexto.db->SetTrace([&](const QString& sql) { textos << sql; });
    EXPECT_EQ(modulo.Server().Formulas().CalculoDaComissao(1, {.operacao = 500, .ordem = 1, .tipoItem = "P"}), 200.0);
    contexto.db->SetTrace({});
    const TdmFaturamento2Server& servidor = modulo.Server();
    EXPECT_EQ(textos, QStringList({ConsultaFaturamento2(u"sdsBuscaValoresP")->sql,
                                   servidor.TextoParaAbrir(contexto.conexao.TextoPreparado(
                                       ConsultaFaturamento2(u"sdsCalcComisVendasLoc")->sql))}));
}

TEST_F(Faturamento2, AFormulaThatReachesItselfOrDividesByZeroIsAnError)
{
    TFormulasComissao& formulas = modulo.Server().Formulas();
    const struct
    {
        const char* nome;
        QString linhas;
        const char* mensagem;
    } casos[] = {
        {"itself", Linhas({"1:1 + C VLB", "1:2 + F _ _ 1"}), "A fórmula de comissão 1 depende de si mesma."},
        {"through another", Linhas({"1:1 + F _ _ 2", "2:1 + F _ _ 3", "3:1 + F _ _ 1"}),
         "A fórmula de comissão 1 depende de si mesma."},
        {"division by 0", Linhas({"1:1 + C VLB", "1:2 / C PRC 0"}),
         "Divisão por zero na linha 2 da fórmula de comissão 1."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        contexto.db.Run("delete from FAT_LINHA_FORMULA_COMIS;" + caso.linhas);
        try {
            formulas.CalculoDaComissao(1, {.operacao = 500, .ordem = 1, .tipoItem = "P"});
            ADD_FAILURE() << "no error";
        } catch (const Error& erro) {
            EXPECT_EQ(erro.Message(), caso.mensagem);
        }
    }
    // A formula used twice side by side is no cycle.
    contexto.db.Run("delete from FAT_LINHA_FORMULA_COMIS;" + Linhas({"2:1 + C VLB", "1:1 + F _ _ 2", "1:2 + F _ _ 2"}));
    EXPECT_EQ(formulas.CalculoDaComissao(1, {.operacao = 500, .ordem = 1, .tipoItem = "P"}), 400.0);
    EXPECT_THROW(formulas.CalculoDaComissao(1, {.operacao = 500, .ordem = 1, .tipoItem = "X"}), Error);
}

TEST_F(Faturamento2, CollectionNumberGoesOnTheGivenConnectionOnly)
{
    contexto.db.Run(
        "insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, CLIENTE, DUPLICATA, TIPO) values (1, 1, 5, 10, '01', 'CR')");
    Database outra(contexto.db.Settings());
    const TStatusDocumentos& documentos = modulo.Server().Documentos();
    const TNossoNumero titulo{.empresa = 1,
                              .revenda = 1,
                              .titulo = 5,
                              .cliente = 10,
                              .duplicata = "01",
                              .nossoNumero = "123456",
                              .digito = "7"};
    {
        Transaction transacao(outra);
        documentos.AtualizaNossoNumero(titulo, outra);
        EXPECT_EQ(RowTexts(outra, "select NOSSONUMERO, DV_NOSSO_NUMERO from FIN_TITULO"), QStringList({"123456|7"}));
        EXPECT_EQ(contexto.db.Rows("select NOSSONUMERO from FIN_TITULO"), QStringList({"null"}));
    }
    EXPECT_EQ(contexto.db.Rows("select NOSSONUMERO from FIN_TITULO"), QStringList({"null"}));
    TNossoNumero invalido = titulo;
    invalido.nossoNumero = "";
    EXPECT_THROW(documentos.AtualizaNossoNumero(invalido, outra), ConversionError);
    // The module's own connection is left as it was.
    documentos.AtualizaNossoNumero(titulo, contexto.db);
    EXPECT_EQ(contexto.db.Rows("select NOSSONUMERO, DV_NOSSO_NUMERO from FIN_TITULO"), QStringList({"123456|7"}));
}

TEST_F(Faturamento2, TelesalesCostAndProfitOfEachItemAndService)
{
    // Item 7: 2 units sold for 30.00, in stock at 105.00 for 10 (10.50 each), bought last at 6.1728.
    contexto.db.Run("update FAT_MOVIMENTO_ITEM set VAL_TOTAL_REAL_ITEM = 30, QUANTIDADE = 2;"
                    "insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, MARCA, PRECO_CUSTO) values (1, 7, 'VW', 0);"
                    "insert into GER_MARCA (MARCA) values ('VW');"
                    "insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, VAL_ESTOQUE, QTD_CONTABIL,"
                    " CUS_ULT_COMPRA) values (1, 1, 7, 105, 10, 6.1728);"
                    "insert into TEL_PARAMETRO (EMPRESA, REVENDA, OPCAO_CUSTO) values (1, 1, 'M');"
                    "insert into OFI_PARAMETRO (EMPRESA, REVENDA, CUSTO_MAODEOBRA) values (1, 1, 50)");
    const TStatusDocumentos& documentos = modulo.Server().Documentos();
    const auto atualiza = [&] { documentos.AtualizaNFVarnoqueTeleVendas(1, 1, 100, "1", 1, "P21"); };
    const QString pecas = "select VAL_CUSTO_TEL, VAL_LUCRO_TEL from FAT_MOVIMENTO_ITEM order by ORDEM";
    const QString servicos = "select VAL_CUSTO_TEL, VAL_LUCRO_TEL from FAT_MOVIMENTO_SERVICO order by ORDEM";

    const struct
    {
        const char* opcao;
        const char* custo;
        const char* lucro;
    } opcoes[] = {
        {"M", "21", "9"},
        {"U", "12,346", "17,654"},
        {"R", "12,346", "17,654"},
        {"X", "30", "0"},
    };
    for (const auto& opcao : opcoes) {
        SCOPED_TRACE(opcao.opcao);
        contexto.db.Run(QString("update TEL_PARAMETRO set OPCAO_CUSTO = '%1'").arg(opcao.opcao));
        atualiza();
        EXPECT_EQ(contexto.db.Rows(pecas), QStringList({QString(opcao.custo) + "|" + opcao.lucro}));
    }
    // Labour at 50.00 an hour against the note's services total of 300.00.
    EXPECT_EQ(contexto.db.Rows(servicos), QStringList({"50|250"}));

    // Every line of an item gets the item's totals, and each service line counts the note's whole services total.
    contexto.db.Run(
        "update TEL_PARAMETRO set OPCAO_CUSTO = 'M';"
        "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
        " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_REAL_ITEM)"
        " values (1, 1, 100, '1', 'P21', 1, 2, 7, 1, 20);"
        "insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
        " TIPO_TRANSACAO, CONTADOR, SERVICO, ORDEM, QUANTIDADE) values (1, 1, 100, '1', 'P21', 1, 3, 2, 2)");
    atualiza();
    EXPECT_EQ(contexto.db.Rows(pecas), QStringList({"31,5|18,5", "31,5|18,5"}));
    EXPECT_EQ(contexto.db.Rows(servicos), QStringList({"150|450", "150|450"}));

    // A cancelled note gets nothing.
    contexto.db.Run("update FAT_MOVIMENTO_ITEM set VAL_CUSTO_TEL = null, VAL_LUCRO_TEL = null;"
                    "update FAT_MOVIMENTO_CAPA set STATUS = 'C'");
    atualiza();
    EXPECT_EQ(contexto.db.Rows(pecas), QStringList({"null|null", "null|null"}));
}

TEST_F(Faturamento2, MandatoryClientFieldsByKindOfCustomer)
{
    const TStatusDocumentos& documentos = modulo.Server().Documentos();
    contexto.db.Run("update FAT_PARAMETRO set OBRIGA_CAMPOS_CLI_OURO = 'S', OBRIGA_CAMPOS_CLI_NORMAL = 'N',"
                    " OBRIGA_CAMPOS_CLI_LISTA_NEGRA = 'S'");
    const std::pair<const char*, bool> casos[] = {{"1", true},  {"L", true},  {"N", false}, {"2", false},
                                                  {"E", false}, {"Z", false}, {"", false}};
    for (const auto& [tipo, obriga] : casos)
        EXPECT_EQ(documentos.VerificaTipoClienteObr(tipo), obriga) << tipo;
    contexto.aplicacao.Revenda = 2;
    EXPECT_FALSE(documentos.VerificaTipoClienteObr("1"));
}

} // namespace
