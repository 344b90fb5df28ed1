#pragma once

// The plain grid: a column for each visible field of a dataset, with marks, sorting by a click on a title, and columns
// that the user moves, resizes, renames (right click on the title) and freezes (the same with Ctrl). Those are stored
// at every click and read when the grid first shows. Shift+E exports the records as text; Shift+R forgets the columns.

#include "components/grids/language.h"
#include "components/grids/plain/estado_das_colunas.h"
#include "components/grids/plain/frozen_table_view.h"

#include <QPointer>

class Dataset;

class TDBGridQEL : public FrozenTableView
{
    Q_OBJECT

public:
    explicit TDBGridQEL(QWidget* parent = nullptr);

    /// A click on the Boolean field SEL marks or unmarks its record.
    bool GridSelecao = false;
    bool Ordenar = true;
    bool Zebrar = true;
    bool GravarEstado = true;
    /// The fields, separated by ";", that lead every sort order.
    QString CamposOrdenacaoFixa;
    /// Empty: the object name of the window that holds the grid.
    QString NomeFormPai;
    /// Without one, the columns are neither read nor stored.
    Database* SQLConnection = nullptr;
    int Usuario = 0;
    int Idioma = Portuguese;
    /// Set once the user has moved or resized a column, or clicked with the right button.
    bool nao_ordena = false;
    /// Set once the stored columns were read.
    bool estado_gravado = false;

    /// Its current record and the grid's current row are kept the same.
    void SetDataset(Dataset& dataset);
    /// Null before `SetDataset`.
    Dataset* BoundDataset() const;
    const QList<ColunaDaGrade>& Colunas() const { return m_estado.colunas; }
    /// The indicator counts as the first.
    int FixedCols() const { return m_estado.congeladas + 1; }
    void SetFixedCols(int colunas);

    void MarcarTodos() { MarcaTodos(true); }
    void DesMarcarTodos() { MarcaTodos(false); }

    /// False when the database refuses; what was stored then stays.
    [[nodiscard]] bool GravaEstado();
    void LeEstado();
    /// Rows read elsewhere, in place of the grid's own reading.
    void AplicaEstado(const QList<ColunaGravada>& linhas);
    /// Its columns and how many of them do not scroll.
    const ColunasDaGrade& Estado() const { return m_estado; }
    /// Asks for the file, and tells the user how it went.
    void ExportToTxt();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    class Modelo;

    void PreparaPainel(QTableView& painel);
    void CriaColunas();
    void MostraColunas();
    void SegueRegistro();
    /// Of a section of the header, which is a field of the dataset; -1 when it has no column.
    int ColunaDe(int campo) const;
    bool EColunaDeMarca(const QString& campo) const;
    std::optional<EstadoDasColunas> EstadoGravado() const;

    void CliqueDireitoNoTitulo(int coluna, Qt::KeyboardModifiers teclas);
    void OrdenaColuna(int campo);
    void InverteMarca(const QModelIndex& celula);
    void MarcaTodos(bool marca);
    QString TextoExportado() const;

    QPointer<Dataset> m_dataset;
    ColunasDaGrade m_estado;
    QString m_campoOrdenado;
    bool m_estadoLido = false;
    /// The headers are being made to follow the columns, not the other way round.
    bool m_mostrando = false;
};
