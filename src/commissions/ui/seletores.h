#pragma once

// The record pickers of the commission windows, ready for `Execute` or for a `TCampoSelecao`. All answer keys in the
// form that rules/lists.h reads: the fields of a key joined by ".", the keys by ",". Unless said otherwise they take
// several records; a window that wants another caption or a single choice changes its copy.

#include "components/pickers/sel_registro.h"

namespace Seletor {

// The suite's records

TSelRegistro Revendas();
TSelRegistro Departamentos();
/// The active ones.
TSelRegistro Usuarios();
TSelRegistro TransacoesDeSaida();
TSelRegistro TransacoesDeEntrada();
TSelRegistro Modelos();
TSelRegistro Veiculos();
/// A single line, whose description is answered too.
TSelRegistro LinhaDeCusteio();
TSelRegistro GruposDePecas();
TSelRegistro CategoriasDePecas();
TSelRegistro CategoriasDeServico();
TSelRegistro CategoriasDeOS();
TSelRegistro ServicosPeriodicos();
/// Of the companies of a list of dealerships (of all, when it is empty), less the conditions of a second list.
TSelRegistro CondicoesDePagamento(const QString& revendas, const QString& excluidas);

// The module's own

/// `condicao` is over `MCC_REGRA`, which it knows as MRE.
TSelRegistro Regras(const QString& condicao = "1 = 1", const Parameters& parametros = {});
/// The rule window's filter: its type column names the calculated types, and leaves paid weekly rest blank.
TSelRegistro RegrasDoFiltro();
TSelRegistro TiposDeRegra();
/// A single period.
TSelRegistro Periodo(Qt::SortOrder ordem = Qt::AscendingOrder);

} // namespace Seletor
