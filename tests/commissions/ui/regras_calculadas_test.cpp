#include "commissions/maintenance/comissoes_customizadas.h"
#include "commissions/ui/mnt_formula_comissao.h"
#include "commissions/ui/mnt_regra.h"
#include "core/support/test_context.h"
#include "janela_test.h"
#include "month/month.h"
#include "support/printers.h"
#include "support/seams.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QLineEdit>

using testing::IsEmpty;

namespace {

using enum TDBNavigator::Action;

/// A column of the type's editor, and what the user gives it.
using TValores = std::vector<std::pair<QString, QString>>;

struct TCaso
{
    const char* nome;
    /// The position of the type among the options.
    int tipo;
    const char* letra;
    TValores valores;
    /// The seller whose commission is worked out by hand below.
    int vendedor;
    double esperado;
};

class RegrasCalculadas : public testing::TestWithParam<TCaso>, public TestContext
{
protected:
    RegrasCalculadas() { GenerateMonth(db, 100); }

    /// Enters the rule through the window, and answers its code.
    int EntraRegra(const TCaso& caso)
    {
        TfrmMntRegra janela(modulo);
        ShowActive(janela);
        Aciona(janela, nbInsert);
        Preenche(janela, "edtDescricao", QString("REGRA DE ") + caso.nome);
        Click(*Child<TRadioGroup>(janela, "rdgTipoRegra").Button(caso.tipo));
        for (const auto& [coluna, valor] : caso.valores)
            Preenche(janela, QString("%1_%2").arg(caso.letra, coluna), valor);
        EXPECT_TRUE(Aciona(janela, nbPost)) << prompts.TakeTexts().join('\n').toStdString();
        return modulo.Regras.cdsRegra["COD_REGRA"].AsInteger();
    }

    /// Duplicates the rule that the window shows, through its dialog, and answers the copy's code.
    int DuplicaRegra(int codigo)
    {
        TfrmMntRegra janela(modulo);
        ShowActive(janela);
        janela.MostraRegra(codigo, false);
        const NextDialog dialogo([](QWidget& duplicacao) {
            Type(Child(duplicacao, "edtDescricaoDup"), "CÓPIA");
            Aperta(duplicacao, "btnGerar");
        });
        Aperta(janela, "btnDuplicar");
        return modulo.Regras.cdsRegra["COD_REGRA"].AsInteger();
    }

    /// A formula of one seller, linked to the rules through the formula window.
    void EntraFormula(int vendedor, const QStringList& regras)
    {
        TfrmMntFormulaComissao janela(modulo);
        ShowActive(janela);
        Aciona(janela, nbInsert);
        Preenche(janela, "edtChaveCodigo", "9");
        Preenche(janela, "edtDescricao", "FÓRMULA DE TESTE");
        Preenche(janela, "edtVendedor", QString::number(vendedor));
        ASSERT_TRUE(Aciona(janela, nbPost)) << prompts.TakeTexts().join('\n').toStdString();
        const NextDialog escolha([&](QWidget& dialogo) { Marca(dialogo, regras); });
        Aperta(janela, "btnIncluir");
    }

    /// The commission of the formula's seller by each rule.
    std::map<int, double> Calcula()
    {
        TListaFormulas lista = FormulasOfMonth(db);
        std::erase_if(lista.formulas, [](const TFormula& formula) { return formula.chave.codComissao != 9; });
        std::map<int, double> comissoes;
        for (const TResultadoFormula& resultado : CalculateMonth(db, lista))
            for (const TRegraComissao& regra : resultado.regras)
                comissoes[regra.codRegra] += regra.totalComissao;
        return comissoes;
    }

    ScriptedPrompts prompts;
    TdmComissoesCustomizadas modulo{conexao};
};

TEST_P(RegrasCalculadas, PaysWhatIsWorkedOutByHandAndSoDoesItsCopy)
{
    const TCaso& caso = GetParam();
    const int regra = EntraRegra(caso);
    const int copia = DuplicaRegra(regra);
    ASSERT_NE(copia, regra);
    EntraFormula(caso.vendedor, {QString::number(regra), QString::number(copia)});
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());

    const double esperado = caso.esperado;
    const std::map<int, double> comissoes = Calcula();
    EXPECT_NEAR(comissoes.contains(regra) ? comissoes.at(regra) : -1, esperado, 0.005);
    EXPECT_NEAR(comissoes.contains(copia) ? comissoes.at(copia) : -1, esperado, 0.005);
}

// In the generated month a note N of dealership 1 + N mod 2 is worth V = (20000 + 7919 N mod 60000) / 100 (twice 100 V
// for a vehicle) and sold by seller 1 + (N / 7) mod 20, who is user 100 + that seller in dealership 1.
const TCaso casos[] = {
    // User 109 sells vehicle note 60 in April, normally: one unit at 150.
    {"VEÍCULOS",
     0,
     "V",
     {{"EMPRESA_REVENDA", "1.1"},
      {"TIPO_VENDA", "10"},
      {"TIPO_CALCULO", "Veículo"},
      {"APLICAR_SOBRE", "Valor Venda"},
      {"VAL_COMISSAO", "150"}},
     109,
     150},
    // Parts note 62: V = 309.78 in two items of 1 and 2, less 8 of discount on each: 913.34, of which 2 % is 18.27.
    {"PEÇAS",
     1,
     "P",
     {{"EMPRESA_REVENDA", "1.1"}, {"TRANSACAO_VENDA", "'P21'"}, {"TIPO_CALCULO", "Total"}, {"PER_COMISSAO", "2"}},
     109,
     18.27},
    // Work orders 56 (V = 434.64) and 58 (593.02): three parts and 1.5 hours of labour at V each, 4.5 (434.64 +
    // 593.02) = 4624.47, of which 2 % is 92.49.
    {"OFICINA",
     2,
     "O",
     {{"EMPRESA_REVENDA", "1.1"},
      {"TIPO_OS", "11111"},
      {"CONSIDERAR_PECA_SERVICO", "11"},
      {"TIPO_COMISSAO", "Consultor"},
      {"APLICAR_SOBRE", "Valor Total"},
      {"PER_COMISSAO_TOTAL", "2"}},
     109,
     92.49},
    // User 102 requested the parts (three at V) of the April orders 36, 56, 76 and 96: 3 (650.84 + 434.64 + 218.44 +
    // 602.24) = 5718.48, of which 1 % is 57.18.
    {"BOQUETA", 3, "B", {{"EMPRESA_REVENDA", "1.1"}, {"TIPO_OS", "1111"}, {"PER_COMISSAO_TOTAL", "1"}}, 102, 57.18},
    // Orders 56 and 58 were scheduled by user 109: two contacts at 10.
    {"AGENDAMENTO",
     4,
     "A",
     {{"EMPRESA_REVENDA", "1.1"}, {"TIPO_DATA_SELECAO", "Agendamento"}, {"VAL_POR_CONTATO", "10"}},
     109,
     20},
};

INSTANTIATE_TEST_SUITE_P(, RegrasCalculadas, testing::ValuesIn(casos),
                         [](const auto& caso) { return std::string(caso.param.letra); });

} // namespace
