#include "calculo_comissao_fixture.h"

using namespace CalculoComissaoTeste;

namespace {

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
// "Mostrar Regras com Comissão Zerada", and the documents as the run showed them.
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
    const QStringList comZeradas = linhas();
    ASSERT_GT(comZeradas.size(), semZeradas.size());
    ExportaArquivo("btnArquivoTexto", "folha.txt");
    // The rule that pays nothing goes, with its documents; the documents of the others stay as the run showed them.
    QStringList semARegra;
    bool naRegra = false;
    for (const QString& linha : comZeradas) {
        if (linha.contains(" | Sem comissão | "))
            naRegra = true;
        else if (!naRegra)
            semARegra << linha;
        else
            naRegra = !linha.contains("TOTAL GERAL");
    }
    EXPECT_EQ(linhas(), semARegra);
}

// An export changes the rule rows alone: the vehicle and parts documents that pay nothing stay hidden as the run left
// them by "Mostrar Regras com Comissão Zerada".
TEST_F(CalculoComissao, AnExportLeavesTheDocumentsAsTheRunShowedThem)
{
    EscolhePeriodo("2");
    auto& grade = Child<TcxDBGridQEL>(*janela, "grdComissao");
    const auto linhas = [&] {
        grade.ExpandDetails(true);
        return grade.LineTexts();
    };
    Click(Child<QCheckBox>(*janela, "chkMostrarZerados"));
    Calcula();
    const QStringList doCalculo = linhas();
    ExportaArquivo("btnArquivoTexto", "folha.txt");
    EXPECT_EQ(linhas(), doCalculo);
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

// In the demonstration the rule for new vehicles pays on new ones alone and the rule for used vehicles on used ones,
// and each kind of the month's sales reaches its rule; the used cars bought in pay their purchase rule.
TEST_F(CalculoComissao, TheDemonstrationsVehicleRulesPayEachOnItsKind)
{
    EscolhePeriodo("2");
    Calcula();
    std::map<int, std::set<QString>> tiposDaRegra;
    for (const TResultadoFormula& resultado : janela->Resultados())
        for (const TRegraComissao& regra : resultado.regras)
            if (const auto* veiculos = std::get_if<std::vector<TAnaliticoVeiculo>>(&regra.analiticos))
                for (const TAnaliticoVeiculo& veiculo : *veiculos)
                    tiposDaRegra[regra.codRegra].insert(veiculo.novoUsado);
    EXPECT_EQ(tiposDaRegra[1], std::set<QString>{"N"});
    EXPECT_EQ(tiposDaRegra[2], std::set<QString>{"U"});
    EXPECT_EQ(tiposDaRegra[3], std::set<QString>{"U"});
}

} // namespace
