#include "commissions/ui/calculo_comissao/estado.h"

#include "core/aplicacao.h"

TEstadoCalculo::TEstadoCalculo(Database& banco)
    : banco(banco),
      cdsFormula({{"EMPRESA", FieldType::Integer},
                  {"REVENDA", FieldType::Integer},
                  {"FORMULA", FieldType::Integer},
                  {"DESCRICAO", FieldType::Text, 40},
                  {"EXECUTA", FieldType::Text, 1},
                  {"TIPO_CALCULO", FieldType::Text, 1},
                  {"DES_TIPO_CALCULO", FieldType::Text, 20}})
{}

void TEstadoCalculo::CarregaFormulas(bool limpa)
{
    lista = limpa ? TListaFormulas{} : ::CarregaFormulas(banco, lista.periodo, Aplicacao->Usuario);
    cdsFormula.EmptyDataSet();
    for (const TFormula& formula : lista.formulas) {
        cdsFormula.AppendRow({formula.chave.empresa, formula.chave.revenda, formula.chave.codComissao,
                              formula.descricao, "N", formula.TipoCalculo(), formula.DesTipoCalculo()});
    }
    if (!cdsFormula.IsEmpty())
        cdsFormula.First();
}

void TEstadoCalculo::MarcaTodas(bool marca)
{
    for (int posicao = 0; posicao < cdsFormula.RowCount(); ++posicao) {
        cdsFormula.MoveTo(posicao);
        cdsFormula.Edit();
        cdsFormula["EXECUTA"].Set(marca ? "S" : "N");
        cdsFormula.Post();
    }
    if (!cdsFormula.IsEmpty())
        cdsFormula.First();
}

std::vector<TChaveFormula> TEstadoCalculo::FormulasMarcadas() const
{
    std::vector<TChaveFormula> marcadas;
    for (const Row linha : cdsFormula.Rows()) {
        if (linha["EXECUTA"].AsString() == "S")
            marcadas.push_back(
                {linha["EMPRESA"].AsInteger(), linha["REVENDA"].AsInteger(), linha["FORMULA"].AsInteger()});
    }
    return marcadas;
}
