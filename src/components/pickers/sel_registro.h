#pragma once

// Lets the user pick records of a query, and hands back their keys as one text such as "1.2,1.3".
//
//     TSelRegistro revendas{.CommandText = "select EMPRESA, REVENDA, NOME_FANTASIA from GER_REVENDA where EMPRESA = ?",
//                           .Parametros = {empresa},
//                           .Columns = {{"Emp.", 6}, {"Rev.", 6}, {"Razão Social", 35}},
//                           .CampoChave = "Emp.;Rev.",
//                           .SeparadorCampos = ".",
//                           .Selecionados = atuais};
//     if (revendas.Execute(this))
//         Usa(revendas.Selecionados);
//
// For an edit that such a picker fills, see campo_selecao.h.

#include "components/pickers/campos_columns.h"
#include "core/conexao.h"

class QWidget;
struct TPropriedadesSelResgistro;

struct TSelRegistro
{
    QString Caption = "Selecione um Registro";
    /// In the Oracle dialect.
    QString CommandText;
    Parameters Parametros;
    TCamposColumns Columns;
    /// Titles of columns, separated by ";". Without any, the key is the column at `Indice`.
    QString CampoChave;
    QString CampoDescricao;
    /// The rows are shown, and the keys answered, in this order; by default in the query's ORDER BY, or without one
    /// in the key's.
    QString CamposOrdenacao;
    /// OK with nothing ticked answers the row the user stands on, unless he unticked rows in the dialog.
    bool MultiplaEscolha = true;
    /// Each record's key goes between single quotes.
    bool ChaveTipoString = false;
    QString SeparadorCampos = ";";
    QString SeparadorRegistros = ",";
    /// Of the dialog, in pixels; it grows to fit the columns.
    int Largura = 411;
    int Indice = 0;
    /// With single choice, only looks `Selecionados` up; both results are emptied when it is not there.
    bool SoPesquisa = false;
    /// With both set, the user must hold the function.
    int FuncaoPermissao = 0;
    int Usuario = 0;
    /// Of the refusal: 2 is Spanish.
    int Idioma = 1;
    TdmConexao* Connection = dmConexao;

    /// In and out.
    QString Selecionados;
    /// Of a single choice.
    QString DescSelecionados;
    /// One entry per record, the fields of its key joined by "<|>".
    QStringList ListaSelecionados;

    /// False, with the three results as they were, when the user cancels or lacks the right. A failing query throws.
    bool Execute(QWidget* janela = nullptr);
    /// The question and its rows, for a web host to ask: propriedades_sel_registro.h.
    TPropriedadesSelResgistro BuscaRegistro() const;
};
