#include "calculo_comissao_fixture.h"

using namespace CalculoComissaoTeste;

namespace {

TEST_F(CalculoComissao, CalculatesPaysReloadsReopensAndExportsInEveryWay)
{
    EscolhePeriodo("2");
    Calcula();
    ASSERT_THAT(prompts.TakeTexts(), IsEmpty());
    auto& paginas = Child<QTabWidget>(*janela, "pgeConsulta");
    ASSERT_TRUE(paginas.isTabVisible(1));
    EXPECT_EQ(paginas.currentIndex(), 1);
    auto& grade = Child<TcxDBGridQEL>(*janela, "grdComissao");
    EXPECT_THAT(grade.ColumnTexts("NOME"), testing::Contains("Larissa Menezes Duarte"));
    for (const TResultadoFormula& resultado : janela->Resultados())
        EXPECT_FALSE(resultado.regras.empty()) << resultado.formula.descricao.toStdString();

    // What is open prints, under the title and footnote of the window.
    grade.ExpandDetails(true);
    auto& barra = Child<TcxDBGridPanelQEL>(*janela, "pnlComissao");
    const GridReport relatorio = barra.Relatorio();
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pasta.filePath("comissao.pdf"));
    SetUpPrinter(impressora, relatorio);
    PrintGrid(grade, relatorio, impressora);
    const QString impresso = ProgramOutput("pdftotext", {"-layout", pasta.filePath("comissao.pdf"), "-"});
    EXPECT_THAT(impresso.toStdString(),
                testing::AllOf(testing::HasSubstr("Mecânicos da Oficina"),
                               testing::HasSubstr(Rows(R"(
                                                           select DTA_INICIO, DTA_FIM from MCC_PERIODO
                                                            where COD_PERIODO = 2)")
                                                      .value(0)
                                                      .replace(u'|', " a ")
                                                      .toStdString()),
                               testing::HasSubstr("Larissa Menezes Duarte"), testing::HasSubstr("Novos - faixas"),
                               // The CPF as a program reads it off the page, its "-" too.
                               testing::HasSubstr("314.285.760-90"), testing::HasSubstr("VENDAS VEÍCULOS")));

    const QByteArray antes = ExportaArquivo("btnArquivoTexto", "antes.txt");

    Confirma("btnGravar");
    EXPECT_THAT(Respostas(), ElementsAre("Ao executar", "Execução encerrada com sucesso!"));
    const QStringList pago = Armazenado(*this);
    EXPECT_EQ(Rows("select count(*) from MCC_COMISSAO_PERIODO where COD_PERIODO = 2"), QStringList{"3"});
    EXPECT_EQ(antes, ArquivoEsperado());

    // Reloaded from the period tables, the formulas export what they did before.
    Calcula();
    for (const TResultadoFormula& resultado : janela->Resultados())
        EXPECT_TRUE(resultado.formula.paga);
    EXPECT_EQ(ExportaArquivo("btnArquivoTexto", "depois.txt"), antes);

    Confirma("btnReabrir");
    EXPECT_THAT(Respostas(), ElementsAre("Ao executar", "Execução encerrada com sucesso!"));
    EXPECT_THAT(Armazenado(*this), IsEmpty());

    Calcula();
    Confirma("btnGravar");
    prompts.TakeTexts();
    EXPECT_EQ(Armazenado(*this), pago);

    EXPECT_EQ(ExportaArquivo("btnArquivoCsv", "folha.csv"), CsvEsperado());

    // The same days a second time replace the entries of the first.
    const QString metadados = "select CPF, VDB, QUANTIDADEVALOR, cast(DATAVENCIMENTO as date), "
                              "cast(DATALANCAMENTO as date), UNIDADE, CONTRATO from MET_COMISSAO order by CPF, VDB";
    const QString esperado = R"(
        select USU.CPF, cast(MRC.VERBA as integer), sum(MRC.TOTAL_COMISSAO), date '2025-06-10', cast(? as date),
               substring(USU.CODIGO_FUNCIONAL from 1 for 4), cast(substring(USU.CODIGO_FUNCIONAL from 5) as integer)
          from MCC_REGRA_COMISSAO_PERIODO MRC join GER_USUARIO USU on (USU.USUARIO = MRC.VENDEDOR)
         where MRC.COD_PERIODO = 2 group by 1, 2, 4, 5, 6, 7 order by 1, 2)";
    ExportaMetadados();
    ExportaMetadados();
    EXPECT_EQ(Rows(metadados), Rows(esperado, {Aplicacao->DataProcessamento}));

    HttpServer servidor;
    servidor.GrantToken();
    servidor.Answer("/Rorever/ImportarMovimento/1/1", R"({"naoImportados": []})");
    Aplicacao->Instalacao.URL_API_ZAVOR = servidor.Url();
    ExportaRorever("42");
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Integração concluída."));
    ASSERT_EQ(servidor.requests.size(), 2);
    EXPECT_EQ(servidor.requests[1].method, "POST");
    EXPECT_EQ(servidor.requests[1].headers.value("authorization"), "bearer token");
    EXPECT_EQ(servidor.requests[1].headers.value("coduser"), "1");
    EXPECT_EQ(servidor.requests[1].body, CorpoEsperado("42"));

    // Refused rows are listed to the user, and a copy is left in the export folder.
    servidor.Answer("/Rorever/ImportarMovimento/1/1",
                    R"({"naoImportados": [{"cpf": "31428576090", "menssagem": "Rubrica inexistente"}]})");
    QString problemas;
    {
        const Dialogos dialogos({{"pnlFolha", [](QWidget& d) { Click(Child(d, "btnRoreverWebServ")); }},
                                 {"pnlMensagem", [&](QWidget& d) {
                                      problemas = d.windowTitle() + ": "
                                                  + Child<QPlainTextEdit>(d, "memMensagem").toPlainText();
                                      Click(Child(d, "btnOk"));
                                  }}});
        prompts.texts << "42";
        MarcaTodas();
        Click(Botao("btnExportarTodos"));
    }
    EXPECT_EQ(problemas, R"(Problemas encontrados na integração.: CPF "31428576090": Rubrica inexistente)");
    EXPECT_EQ(ReadFile(Aplicacao->DadosRevenda.DirArquivosExportacao + "/Rorever/112.txt"),
              "CPF \"31428576090\": Rubrica inexistente\r\n");
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(CalculoComissao, AFailedPaymentIsShownAndLeavesTheFormulaToCalculate)
{
    EscolhePeriodo("2");
    Calcula();
    dmConexao->Banco().FailStatement(5);
    Confirma("btnGravar");
    const QStringList textos = prompts.TakeTexts();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[1].contains("Falha")) << textos[1].toStdString();
    EXPECT_EQ(Rows("select count(*) from MCC_COMISSAO_PERIODO where COD_PERIODO = 2"), QStringList{"0"});
    auto& grade = Child<TcxDBGridQEL>(*janela, "grdFormulas");
    EXPECT_THAT(grade.ColumnTexts("DES_TIPO_CALCULO"), testing::Each(QString("Calcular Período")));
}

TEST_F(CalculoComissao, PayingOrReopeningNothingWarnsInsteadOfReportingSuccess)
{
    EscolhePeriodo("2");
    MarcaTodas();
    Click(Botao("btnGravar"));
    Click(Botao("btnReabrir"));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Cálculo não executado.\nPara continuar execute o cálculo das comissões.",
                            "Nenhuma das fórmulas marcadas possui o Tipo de Cálculo igual a \"Comissão Paga\"."));
    Calcula();
    Click(Botao("btnDesmarca"));
    Click(Botao("btnGravar"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Nenhuma das fórmulas marcadas foi calculada com o Tipo de Cálculo "
                                                 "igual a \"Calcular Período\"."));
    EXPECT_EQ(Rows("select count(*) from MCC_COMISSAO_PERIODO where COD_PERIODO = 2"), QStringList{"0"});
}

TEST_F(CalculoComissao, TheWebExportOfFormulasWithoutRulesSaysThatNothingWasCalculated)
{
    Sql("delete from MCC_COMISSAO_REGRA");
    EscolhePeriodo("2");
    Calcula();
    ASSERT_FALSE(janela->Resultados().empty());
    {
        const Dialogos dialogos({{"pnlFolha", [](QWidget& d) { Click(Child(d, "btnRoreverWebServ")); }}});
        Click(Botao("btnExportarTodos"));
    }
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Cálculo não executado.\nPara continuar execute o cálculo das comissões."));
}

// Payroll would book a signed or padded code as another item, or as none.
TEST_F(CalculoComissao, TheWebExportSendsNothingForARuleWhoseVerbaIsNotDigitsOnly)
{
    Sql("update MCC_REGRA set VERBA = ' 12'");
    EscolhePeriodo("2");
    Calcula();
    HttpServer servidor;
    servidor.GrantToken();
    servidor.Answer("/Rorever/ImportarMovimento/1/1", R"({"naoImportados": []})");
    Aplicacao->Instalacao.URL_API_ZAVOR = servidor.Url();
    ExportaRorever("42");
    const QStringList textos = prompts.TakeTexts();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_THAT(textos[0].toStdString(), testing::HasSubstr("não possui uma verba numérica."));
    EXPECT_THAT(servidor.requests, IsEmpty());
}

TEST_F(CalculoComissao, ResultsBelongToTheirPeriod)
{
    EscolhePeriodo("2");
    Calcula();
    ASSERT_FALSE(janela->Resultados().empty());
    // With no formula marked there is nothing to export.
    Click(Botao("btnDesmarca"));
    {
        const Dialogos dialogos({{"pnlFolha", [](QWidget& d) { Click(Child(d, "btnMetadados")); }}});
        Click(Botao("btnExportarTodos"));
    }
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Cálculo não executado.\nPara continuar execute o cálculo das comissões."));
    EscolhePeriodo("3");
    EXPECT_THAT(janela->Resultados(), IsEmpty());
    EXPECT_FALSE(Child<QTabWidget>(*janela, "pgeConsulta").isTabVisible(1));
    EXPECT_FALSE(Botao("btnExportarTodos").isEnabled());

    // A paid period shows what was stored, and only the paid formula is marked so.
    EscolhePeriodo("1");
    auto& formulas = Child<TcxDBGridQEL>(*janela, "grdFormulas");
    EXPECT_THAT(formulas.ColumnTexts("DES_TIPO_CALCULO"),
                ElementsAre("Comissão Paga", "Calcular Período", "Calcular Período"));
    Calcula();
    prompts.TakeTexts();
    ASSERT_EQ(janela->Resultados().size(), 3U);
    EXPECT_EQ(janela->Resultados()[0].regras.size(), 4U);

    Click(Botao("btnLimpar"));
    EXPECT_THAT(formulas.ColumnTexts("DES_TIPO_CALCULO"), IsEmpty());
    Click(Botao("btnExecutar"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("O campo código da fórmula  deve ser preenchido."));
}

TEST_F(CalculoComissao, ADoubleClickOnARuleCodeShowsTheRule)
{
    EscolhePeriodo("2");
    Calcula();
    auto& grade = Child<TcxDBGridQEL>(*janela, "grdComissao");
    const QStringList linhas = grade.LineTexts();
    const int vendedor = int(
        std::ranges::find_if(linhas, [](const QString& linha) { return linha.startsWith("101 |"); }) - linhas.begin());
    ASSERT_LT(vendedor, linhas.size());
    grade.ExpandLine(vendedor, true);
    ASSERT_EQ(grade.CellText(vendedor + 2, "COD_REGRA"), "1");

    QTest::mouseDClick(grade.Viewport(), Qt::LeftButton, {}, grade.CellRect(vendedor + 2, "DES_REGRA").center());
    EXPECT_FALSE(Menu().JaExiste(TJanela::Regras));
    const auto mostraPeloCodigo = [&] {
        QTest::mouseDClick(grade.Viewport(), Qt::LeftButton, {}, grade.CellRect(vendedor + 2, "COD_REGRA").center());
        ASSERT_TRUE(Menu().JaExiste(TJanela::Regras));
        auto& regras = dynamic_cast<TfrmMntRegra&>(Menu().AbreJanela(TJanela::Regras));
        EXPECT_EQ(regras.windowTitle(), "Consulta Regras de Comissões");
        EXPECT_EQ(Child<TCampoSelecao>(regras, "edtRegraCon").Text(), "1");
        EXPECT_TRUE(regras.Navegador().Button(TDBNavigator::nbInsert)->isHidden());
        EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    };
    mostraPeloCodigo();

    // A rule window that the user opened to edit shows the rule in consult mode too.
    Menu().AbreJanela(TJanela::Regras).close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(Menu().JaExiste(TJanela::Regras));
    auto& editando = dynamic_cast<TfrmMntRegra&>(Menu().AbreJanela(TJanela::Regras));
    ASSERT_FALSE(editando.Navegador().Button(TDBNavigator::nbInsert)->isHidden());
    mostraPeloCodigo();
}

template <typename Linha>
void TemTodosOsCampos(const TcxDBGridQEL& grade, const QString& nome, const QStringList& ocultos)
{
    const auto vista =
        std::ranges::find_if(grade.Views(), [&](const GridView* v) { return v->Definition().name == nome; });
    ASSERT_NE(vista, grade.Views().end()) << nome.toStdString();
    QStringList campos;
    for (const GridColumn& coluna : (*vista)->Definition().columns)
        campos << coluna.field;
    for (const TColuna<Linha>& coluna : Colunas<Linha>())
        EXPECT_TRUE(campos.contains(coluna.nome)) << nome.toStdString() << ' ' << coluna.nome.toStdString();
    for (const GridColumn& coluna : (*vista)->Definition().columns) {
        if (ocultos.contains(coluna.field)) {
            EXPECT_FALSE(coluna.visible) << coluna.field.toStdString();
        }
    }
}

TEST_F(CalculoComissao, TheRuleAndDocumentViewsHoldEveryFieldThoseWithoutCaptionHidden)
{
    const auto& grade = Child<TcxDBGridQEL>(*janela, "grdComissao");
    TemTodosOsCampos<TRegraComissao>(grade, "vwRegraComissao", {"TIPO_REGRA"});
    TemTodosOsCampos<TAnaliticoVeiculo>(grade, "vwAnaliticoVeiculo", {"FATOPERACAO", "COD_MODELO"});
    TemTodosOsCampos<TAnaliticoPecas>(grade, "vwAnaliticoPecas",
                                      {"CONTATO", "PROPOSTA", "COD_GRUPO", "COD_CATEGORIA", "FATOPERACAO"});
    TemTodosOsCampos<TAnaliticoOficina>(grade, "vwAnaliticoOficina", {"EMPRESA_OS", "REVENDA_OS"});
    TemTodosOsCampos<TAnaliticoBoqueta>(grade, "vwAnaliticoBoqueta", {"EMPRESA_OS", "REVENDA_OS"});
    TemTodosOsCampos<TAnaliticoAgendamento>(grade, "vwAnaliticoAgendamento", {"EMPRESA_CONTATO", "REVENDA_CONTATO"});

    // The workshop's categories say which is which: the service's or part's, and the work order's.
    const auto oficina = std::ranges::find_if(
        grade.Views(), [](const GridView* v) { return v->Definition().name == "vwAnaliticoOficina"; });
    ASSERT_NE(oficina, grade.Views().end());
    QStringList categorias;
    for (const GridColumn& coluna : (*oficina)->Definition().columns)
        if (coluna.field.startsWith("DES_CATEGORIA"))
            categorias << coluna.field + "|" + coluna.caption;
    EXPECT_EQ(categorias,
              QStringList({"DES_CATEGORIA_OS|Categoria O.S.", "DES_CATEGORIA_SERVICO|Categoria Serviço/Peça"}));
}

TEST_F(CalculoComissao, WhileItCalculatesNothingElseStartsAndTheWindowStaysOpen)
{
    EscolhePeriodo("2");
    MarcaTodas();
    int tentativas = 0;
    QTimer durante;
    durante.callOnTimeout([&] {
        ++tentativas;
        janela->close();
        Botao("btnExecutar").click();
        Botao("btnGravar").click();
        durante.stop();
    });
    durante.start(0);
    Click(Botao("btnExecutar"));
    EXPECT_EQ(tentativas, 1);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_EQ(janela->Resultados().size(), 3U);
    EXPECT_TRUE(Botao("btnExecutar").isEnabled());
}

TEST_F(CalculoComissao, PicksThePeriodAndRemembersTheUsersOptions)
{
    const NextDialog periodos([](QWidget& dialogo) {
        auto& grade = Child<GridWidget>(dialogo, "grdConsulta");
        ASSERT_EQ(grade.LineCount(), 3);
        // Newest first, as the query orders them.
        EXPECT_TRUE(grade.LineTexts().first().startsWith("3 | ")) << grade.LineTexts().first().toStdString();
        Press(grade, Qt::Key_Down);
        Press(grade, Qt::Key_Return);
    });
    Click(Botao("btnSelPeriodo"));
    const QStringList datas = Rows("select DTA_INICIO, DTA_FIM from MCC_PERIODO where COD_PERIODO = 2");
    EXPECT_EQ(Child<QLineEdit>(*janela, "edtPeriodo").text(), "2");
    EXPECT_EQ(Child<QLineEdit>(*janela, "edtDataIni").text() + u'|' + Child<QLineEdit>(*janela, "edtDataFim").text(),
              datas.value(0));
    EXPECT_EQ(Child<QLabel>(Menu(), "lblPeriodo").text(),
              "Período Cálculo Comissão : " + datas.value(0).replace(u'|', " a "));

    Click(Child(*janela, "chkSoAtivas"));
    Type(Child(*janela, "memTxtRodape"), "Conferido pelo RH");
    janela->close();
    QApplication::processEvents();
    auto& outra = dynamic_cast<TfrmCalculoComissao&>(Open(TJanela::Calculo));
    EXPECT_TRUE(Child<QCheckBox>(outra, "chkSoAtivas").isChecked());
    EXPECT_FALSE(Child<QCheckBox>(outra, "chkMostrarZerados").isChecked());
    EXPECT_EQ(Child<QPlainTextEdit>(outra, "memTxtRodape").toPlainText(), "Conferido pelo RH");
    EXPECT_EQ(Child<QLineEdit>(outra, "edtPeriodo").text(), "");
}

} // namespace
