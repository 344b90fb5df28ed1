#pragma once

// The dialog in which pickers show their rows: a find box over a list, in which the user ticks several rows or stands
// on one. The caller sets `SelecaoMultipla`, fills `cdsConsRegistro`, runs the dialog and reads the answer.

#include "components/grids/view_definition.h"
#include "components/pickers/campos_columns.h"
#include "platform/data/dataset.h"

#include <QDialog>

class GridWidget;
class QSplitter;
class QVBoxLayout;

class TfrmFindRegistro : public QDialog
{
public:
    explicit TfrmFindRegistro(QWidget* parent = nullptr);

    /// When set before the first field is made, puts the Boolean field "Sel" in front of it.
    bool SelecaoMultipla = false;
    /// Shows the rows in the order of the first column, which is marked "[*]".
    bool VAbrirOrdenada = false;
    /// Each field is a column, with the field's label, width and format.
    Dataset cdsConsRegistro;
    /// The fields that `SelecionaRegistros` compares.
    QStringList ListaCamposChave;
    QString SelecaoString;

    Field& CriaCampos(const QString& nome, FieldType tipo, int tamanho = 0);
    /// Opens the dataset, empty.
    virtual void CriaDataSet();
    /// Makes the fields and copies the rows, all at once. `marcado` tells which to tick, and sees them as shown.
    void Povoa(const Dataset& linhas, const TCamposColumns& colunas,
               const std::function<bool(const Row&)>& marcado = {});
    /// The name of the field that `Povoa` makes for a title.
    static QString NomeDoCampo(const QString& titulo);
    /// The field of the query's column at that position.
    Field& Coluna(int posicao) const;

    /// Orders the rows by these fields (separated by ";"), which tell one row from another; opens the dataset when it
    /// is closed.
    virtual void CriaIndice(const QString& indice);
    /// The fields of the last `CriaIndice`.
    QString vIndice;

    /// Ticks the rows whose keys are in a text such as "1.2,3.4". "-1" stands for the last such text.
    void SelecionaRegistros(const QString& selecionados);
    /// Of the rows that pass the find box; then stands on the first row.
    void MarcaTodos(bool marca);
    std::vector<Row> Marcados() const;
    /// The row in sight that the user stands on, unless he has ticked or unticked rows since the dialog showed.
    std::optional<Row> Destacada() const;

    void setVisible(bool visible) override;
    void accept() override;

protected:
    /// Once, before the dialog first shows.
    virtual void FormShow();
    /// A read-only view of all the dataset's fields.
    ViewDefinition VistaDe(const Dataset& dataset) const;
    void Marca(const std::vector<RowId>& registros, bool marca);

    QVBoxLayout* const m_layout;
    /// Holds the grid, and any further ones.
    QSplitter* const m_paineis;
    GridWidget* const grdConsulta;
    /// A double click on a row answers OK.
    bool m_duploCliqueConfirma = true;

private:
    bool TemCampoSel() const;
    void AjustaLargura(const ViewDefinition& vista);

    QPushButton* const btnTodos;
    QPushButton* const btnNenhum;
    bool m_mostrado = false;
    bool m_marcasMudaram = false;
};
