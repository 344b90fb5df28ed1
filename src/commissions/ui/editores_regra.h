#pragma once

// The editors of the detail of a rule, one per type, all built from the descriptions of their fields: a picker, a
// check list, a set of options, a number or a check box, each bound to a column of the type's detail row, and the
// bands, which one band editor lays out for every type.

#include "components/edits/radio_group.h"
#include "components/pickers/sel_registro.h"

class Dataset;
class QWidget;

enum class TControle { Seletor, Marcas, Opcoes, Numero, Caixa };

struct TCampoRegra
{
    TControle controle;
    const char* coluna;
    QString titulo;
    /// Of check lists.
    QStringList marcas;
    /// Of options.
    QList<TRadioGroup::Item> opcoes;
    /// Of numbers.
    QString mascara = "###,###,##0.00";
    /// Of pickers; it may read other controls of the editor.
    std::function<TSelRegistro(const QWidget& editor)> seletor;
};

struct TFaixasRegra
{
    int quantas = 6;
    /// Captions and columns, "%1" standing for the band's number.
    QList<std::pair<QString, QString>> colunas;
};

struct TEditorTipo
{
    /// As `TIPO_REGRA` stores it.
    const char* letra;
    QString titulo;
    /// Pickers, check lists and the numbers that select documents.
    std::vector<TCampoRegra> parametros;
    /// Options, numbers and check boxes of the commission itself.
    std::vector<TCampoRegra> comissao;
    TFaixasRegra faixas;
};

/// In the order of the type's positions: vehicles, parts, workshop, parts window, scheduling, paid weekly rest.
const std::vector<TEditorTipo>& EditoresDeTipo();

/// The name of a column's control in the editor of a type, as "P_PER_FAIXA1".
QString NomeDoControle(const char* letra, const QString& coluna);

/// The type's editor, with the pages "Parâmetros" and "Tipos de Comissão", bound to its detail dataset.
QWidget* CriaEditorTipo(const TEditorTipo& tipo, Dataset& detalhe);
