#include "commissions/calculation/columns.h"
#include "commissions/ui/calculo_comissao.h"
#include "commissions/ui/mnt_regra.h"

#include "components/edits/navigator.h"
#include "components/grids/bar/cx_db_grid_panel_qel.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "components/pickers/campo_selecao.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/files.h"
#include "platform/windows1252.h"
#include "shell/support/test_program.h"
#include "support/http_server.h"
#include "support/printers.h"
#include "support/programs.h"

#include <QPrinter>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Acts on each modal dialog of the program by its object name, as many times as it comes.
class Dialogos
{
public:
    explicit Dialogos(std::map<QString, std::function<void(QWidget&)>> acoes) : m_acoes(std::move(acoes))
    {
        m_timer.callOnTimeout([this] { Verifica(); });
        m_timer.start(5);
    }

    QStringList vistos;

private:
    void Verifica()
    {
        QWidget* dialogo = QApplication::activeModalWidget();
        if (!dialogo || dialogo == m_ultimo)
            return;
        m_ultimo = dialogo;
        vistos << dialogo->objectName();
        const auto acao = m_acoes.find(dialogo->objectName());
        if (acao == m_acoes.end()) {
            ADD_FAILURE() << "Unexpected dialog " << dialogo->objectName().toStdString();
            dialogo->close();
            return;
        }
        acao->second(*dialogo);
    }

    std::map<QString, std::function<void(QWidget&)>> m_acoes;
    QPointer<QWidget> m_ultimo;
    QTimer m_timer;
};

constexpr auto regrasPagas = R"(
    select MRC.COD_COMISSAO, MRC.VENDEDOR, MRC.COD_REGRA, MRC.TIPO_REGRA, MRC.DES_REGRA, MRC.VERBA, MRC.TOTAL_VENDAS,
           MRC.TOTAL_LUCRO, MRC.TOTAL_DESCONTOS, MRC.PER_LUCRO, MRC.TOTAL_QTDE, MRC.PER_COMISSAO, MRC.TOTAL_COMISSAO,
           MRC.TOTAL_SALARIO
      from MCC_REGRA_COMISSAO_PERIODO MRC where MRC.COD_PERIODO = 2
     order by MRC.EMPRESA, MRC.REVENDA, MRC.COD_COMISSAO, MRC.VENDEDOR, MRC.COD_REGRA)";

/// All that paying period 2 stored, but the payment date.
QStringList Armazenado(TestProgram& programa)
{
    QStringList linhas;
    for (const char* tabela : {"MCC_RESUMO_PERIODO", "MCC_REGRA_COMISSAO_PERIODO", "MCC_VEICULOS_PERIODO",
                               "MCC_PECAS_PERIODO", "MCC_OFICINA_PERIODO", "MCC_BOQUETA_PERIODO"}) {
        for (const QString& linha : programa.Rows(QString("select * from %1 where COD_PERIODO = 2").arg(tabela)))
            linhas << QString(tabela) + ": " + linha;
    }
    linhas << programa.Rows("select COD_COMISSAO, DES_COMISSAO from MCC_COMISSAO_PERIODO where COD_PERIODO = 2");
    linhas.sort();
    return linhas;
}

class CalculoComissao : public testing::Test, protected TestProgram
{
protected:
    CalculoComissao()
    {
        LogIn();
        janela = &dynamic_cast<TfrmCalculoComissao&>(Open(TJanela::Calculo));
    }

    QPushButton& Botao(const QString& nome) const { return Child<QPushButton>(*janela, nome); }

    void EscolhePeriodo(const QString& codigo)
    {
        Child<QTabWidget>(*janela, "pgeConsulta").setCurrentIndex(0);
        Retype(Child(*janela, "edtPeriodo"), codigo);
        Press(Child(*janela, "edtPeriodo"), Qt::Key_Tab);
    }

    void MarcaTodas() { Click(Botao("btnTodos")); }

    void Calcula()
    {
        MarcaTodas();
        Click(Botao("btnExecutar"));
    }

    /// Answers the question first.
    void Confirma(const QString& botao)
    {
        prompts.answers << Button::Yes;
        MarcaTodas();
        Click(Botao(botao));
    }

    QByteArray ExportaArquivo(const QString& botaoTipo, const QString& nome)
    {
        const QString arquivo = QDir(pasta.path()).filePath(nome);
        const Dialogos dialogos({{"pnlFolha", [&](QWidget& d) { Click(Child(d, botaoTipo)); }},
                                 {"pnlArquivo", [&](QWidget& d) {
                                      Retype(Child(d, "edtArqFolha"), arquivo);
                                      Click(Child(d, "btnOk"));
                                  }}});
        MarcaTodas();
        Click(Botao("btnExportarTodos"));
        EXPECT_THAT(prompts.TakeTexts(), ElementsAre(QString("Arquivo Texto [%1] gerado.").arg(arquivo)));
        return ReadFile(arquivo);
    }

    void ExportaMetadados()
    {
        const Dialogos dialogos({{"pnlFolha", [](QWidget& d) { Click(Child(d, "btnMetadados")); }},
                                 {"pnlDatas", [](QWidget& d) {
                                      Type(Child(d, "edtDataVencimento"), "10062025");
                                      Click(Child(d, "btnOk"));
                                  }}});
        MarcaTodas();
        Click(Botao("btnExportarTodos"));
        EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Atualização Online Efetuada com Sucesso !"));
    }

    void ExportaRorever(const QString& codigo)
    {
        const Dialogos dialogos({{"pnlFolha", [](QWidget& d) { Click(Child(d, "btnRoreverWebServ")); }}});
        prompts.texts << codigo;
        MarcaTodas();
        Click(Botao("btnExportarTodos"));
    }

    /// The text file that the shipped layout gives for the stored rows, worked out by the database.
    QByteArray ArquivoEsperado()
    {
        const QStringList linhas = Rows(R"(
            select lpad(USU.CPF, 11, '0') || lpad(USU.CODIGO_FUNCIONAL, 10, '0') || rpad(USU.NOME, 40)
                   || lpad(MRC.VERBA, 5, '0') || lpad(cast(MRC.TOTAL_SALARIO * 100 as bigint), 12, '0')
              from MCC_REGRA_COMISSAO_PERIODO MRC join GER_USUARIO USU on (USU.USUARIO = MRC.VENDEDOR)
             where MRC.COD_PERIODO = 2 order by MRC.COD_COMISSAO, MRC.VENDEDOR, MRC.COD_REGRA)");
        return ToWindows1252(linhas.join("\r\n") + "\r\n");
    }

    /// In the order of the results: by formula, seller and rule.
    std::vector<QStringList> Pagas(const QString& colunas)
    {
        std::vector<QStringList> linhas;
        for (const QString& linha : Rows("select " + colunas + R"( from MCC_REGRA_COMISSAO_PERIODO MRC
                   join GER_USUARIO USU on (USU.USUARIO = MRC.VENDEDOR)
                  where MRC.COD_PERIODO = 2 order by MRC.COD_COMISSAO, MRC.VENDEDOR, MRC.COD_REGRA)"))
            linhas.push_back(linha.split(u'|'));
        return linhas;
    }

    QByteArray CsvEsperado()
    {
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        QString csv;
        for (const QStringList& linha : Pagas("MRC.REVENDA, USU.CPF, USU.CODIGO_FUNCIONAL, USU.NOME, MRC.VERBA, "
                                              "cast(MRC.TOTAL_SALARIO * 100 as bigint)")) {
            csv += QString("%1;%2;%3;%4;%5;%6;\r\n")
                       .arg(linha[0], linha[1], QString::number(linha[2].toLongLong()), linha[3].leftJustified(40),
                            linha[4], brasil.toString(linha[5].toLongLong() / 100.0, 'f', 2));
        }
        return ToWindows1252(csv);
    }

    /// With the zeros left out, since "Mostrar Vendedores com Comissão Zerada" is not ticked.
    QByteArray CorpoEsperado(const QString& codigo)
    {
        const QDate hoje = QDate::currentDate();
        QStringList itens;
        for (const QStringList& linha :
             Pagas("MRC.VERBA, cast(MRC.TOTAL_SALARIO * 100 as bigint), USU.CPF, MRC.TOTAL_SALARIO")) {
            if (linha[1] == "0")
                continue;
            itens << QString(R"({"codigoFolha":"%1","competencia":%2,"rubrica":"%3","dataLancamento":"%4",)"
                             R"("lotacao":"","centroCusto":null,"referencia":0,"valor":%5,"cpf":"%6"})")
                         .arg(codigo)
                         .arg(hoje.year() * 100 + hoje.month())
                         .arg(linha[0], hoje.toString("dd\\/MM\\/yyyy"),
                              QString::number(linha[1].toLongLong() / 100.0, 'g', 15), linha[2]);
        }
        return QString(R"({"identificacaoProcesso":"112","itensMovimento":[%1],"continuaProcesso":true})")
            .arg(itens.join(u','))
            .toUtf8();
    }

    /// The questions by their first two words.
    QStringList Respostas()
    {
        QStringList textos = prompts.TakeTexts();
        for (QString& texto : textos)
            texto = texto.section(u' ', 0, texto.startsWith("Ao ") ? 1 : -1);
        return textos;
    }

    QTemporaryDir pasta;
    TfrmCalculoComissao* janela;
};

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

// Each run prints without a page per seller until the user asks again; the sellers' totals are sums alone, the
// words "TOTAL GERAL" and "TOTAL " naming the client column of the document views only.
TEST_F(CalculoComissao, ARunPrintsWithoutPageBreaksAndTheSellersTotalsAreSumsAlone)
{
    EscolhePeriodo("2");
    auto& quebra = Child<QCheckBox>(*janela, "chkQuebraPagina");
    auto& barra = Child<TcxDBGridPanelQEL>(*janela, "pnlComissao");
    Click(quebra);
    ASSERT_TRUE(barra.ImprimirUmGrupoPorPagina);
    Calcula();
    EXPECT_FALSE(barra.ImprimirUmGrupoPorPagina);
    EXPECT_FALSE(quebra.isChecked());
    Click(quebra);
    EXPECT_TRUE(barra.ImprimirUmGrupoPorPagina);

    auto& grade = Child<TcxDBGridQEL>(*janela, "grdComissao");
    EXPECT_FALSE(grade.FooterTexts().join('|').contains("TOTAL")) << grade.FooterTexts().join('|').toStdString();
    for (const QString& linha : grade.LineTexts())
        EXPECT_FALSE(linha.contains("TOTAL ")) << linha.toStdString();
    grade.ExpandDetails(true);
    const QStringList linhas = grade.LineTexts();
    EXPECT_TRUE(std::ranges::any_of(linhas, [](const QString& linha) { return linha.contains("TOTAL GERAL"); }));
}

// A file export leaves the rule rows filtered by "Mostrar Vendedores com Comissão Zerada", whatever the run showed by
// "Mostrar Regras com Comissão Zerada".
TEST_F(CalculoComissao, AnExportFiltersTheRuleRowsByTheZeroSellersBox)
{
    // The mechanics' labour also by a rule that pays nothing.
    Sql(R"(
        insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA) values (20, 'Sem comissão', 'O', 'S', '1399');
        insert into MCC_REGRA_OFICINA (COD_REGRA, EMPRESA_REVENDA, TIPO_OS, TIPO_COMISSAO, INCIDENCIA,
            CONSIDERAR_PECA_SERVICO, APLICAR_SOBRE, NAO_SUBTRAIR_FRANQUIA, PER_COMISSAO_SERVICO)
            select 20, EMPRESA_REVENDA, TIPO_OS, TIPO_COMISSAO, INCIDENCIA, CONSIDERAR_PECA_SERVICO, APLICAR_SOBRE,
                   NAO_SUBTRAIR_FRANQUIA, 0 from MCC_REGRA_OFICINA where COD_REGRA = 7;
        insert into MCC_COMISSAO_REGRA values (1, 1, 3, 20);)");
    EscolhePeriodo("2");
    auto& grade = Child<TcxDBGridQEL>(*janela, "grdComissao");
    const auto linhas = [&] {
        grade.ExpandDetails(true);
        return grade.LineTexts();
    };
    Calcula();
    const QStringList semZeradas = linhas();
    Click(Child<QCheckBox>(*janela, "chkMostrarRegrasZeradas"));
    Calcula();
    ASSERT_GT(linhas().size(), semZeradas.size());
    ExportaArquivo("btnArquivoTexto", "folha.txt");
    EXPECT_EQ(linhas(), semZeradas);
}

/// What the formula list says, and whether the hourglass shows, when the outcome of a payment or reopening is told.
struct TAoEncerrar : ScriptedPrompts
{
    explicit TAoEncerrar(QWidget& janela) : janela(janela) {}

    Button Show(const Prompt& prompt) override
    {
        if (prompt.text == "Execução encerrada com sucesso!") {
            tipos = Child<TcxDBGridQEL>(janela, "grdFormulas").ColumnTexts("DES_TIPO_CALCULO");
            ampulheta = QApplication::overrideCursor() != nullptr;
        }
        return ScriptedPrompts::Show(prompt);
    }

    QWidget& janela;
    QStringList tipos;
    bool ampulheta = true;
};

TEST_F(CalculoComissao, TheOutcomeIsToldOnceTheListShowsWhatIsPaid)
{
    EscolhePeriodo("2");
    Calcula();
    TAoEncerrar encerramento(*janela);
    const int formulas = int(janela->Resultados().size());
    encerramento.answers << Button::Yes;
    MarcaTodas();
    Click(Botao("btnGravar"));
    EXPECT_EQ(encerramento.tipos, QStringList(formulas, "Comissão Paga"));
    EXPECT_FALSE(encerramento.ampulheta);

    encerramento.tipos.clear();
    encerramento.ampulheta = true;
    encerramento.answers << Button::Yes;
    MarcaTodas();
    Click(Botao("btnReabrir"));
    EXPECT_EQ(encerramento.tipos, QStringList(formulas, "Calcular Período"));
    EXPECT_FALSE(encerramento.ampulheta);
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
