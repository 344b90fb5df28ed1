#pragma once

// The base of the larger maintenance windows: a consult tab, with a filter and a result, and a maintenance tab. While a
// record is being edited the consult tab is locked.
//
//     TfrmMntFerias::TfrmMntFerias(Dataset& ferias)
//     {
//         setObjectName("frmMntFerias");
//         setWindowTitle("Manutenção Férias/Ausências dos Vendedores");
//         (new QFormLayout(pnlFiltro))->addRow("Usuário", m_edtUsuarioCon);
//         (new QFormLayout(pnlCentral))->addRow("Usuário", m_selUsuario);
//         Bind(m_selUsuario, ferias, "USUARIO");
//         FormCreate(ferias, {{.field = "USUARIO", .caption = "Usuário"}});
//     }
//
//     void TfrmMntFerias::btnProcurarClick()
//     {
//         Cadastro().Source().sql = ...;
//         Cadastro().Open();
//         MostraResultado();
//     }

#include "components/forms/form_manutencao.h"
#include "components/grids/view_definition.h"

class GridView;
class QMenu;
class QPushButton;
class QTabWidget;
class TcxDBGridPanelQEL;
class TcxDBGridQEL;
class TPontoEntrada;

class TfrmMntPadraoAvaCxGrid : public TFormManutencao
{
public:
    ~TfrmMntPadraoAvaCxGrid() override;

    /// The subclass's search, which ends in `MostraResultado`.
    virtual void btnProcurarClick() = 0;

protected:
    explicit TfrmMntPadraoAvaCxGrid(QWidget* parent = nullptr);

    /// Comes after the controls are made. The result shows `consulta`, by default the maintained dataset itself;
    /// opening them is left to the subclass.
    void FormCreate(Dataset& cadastro, std::vector<GridColumn> colunas, Dataset* consulta = nullptr);
    /// Clears the filter and runs the customer's hook.
    void FormShow() override;
    void FormClose() override;
    void dtsCadastroStateChange() override;
    virtual void btnLimparClick();
    /// Opens the result's current row in the maintenance tab: on a double click, on Enter and for a single result.
    virtual void grdResultadoDblClick();
    /// For a subclass's group button: folds every group of the result.
    void spdAgrupaClick();

    /// Shows what the search found: several rows in the grid, one in the maintenance tab. None: warns, answers false.
    bool MostraResultado();
    /// Offers to save a record that is being edited, and else cancels it. Throws `Aborted` when saving fails.
    void VerificaGravacao();
    /// After `FormCreate`.
    GridView& vwResultado() const;

    QTabWidget* const pgePrincipal;
    QTabWidget* const pgeConsulta;
    QWidget* const tabFiltro;
    QWidget* const tabResultado;
    QWidget* const tabManutencao;
    /// Has no layout: the subclass gives it one, with the filter's controls. The base watches them all.
    QWidget* const pnlFiltro;
    QPushButton* const btnProcurar;
    TcxDBGridQEL* const grdResultado;
    TcxDBGridPanelQEL* const pnlResultado;
    /// Its action "Relatrio1" is disabled until a subclass has a report for it.
    QMenu* const pmImprimir;

    /// Take the focus in a new record, and after the filter is cleared.
    QWidget* PrimeiroCampo = nullptr;
    QWidget* PrimeiroCampoConsulta = nullptr;
    QString sPbTituloRelatorio;
    /// Off: "Procurar" is enabled even while the filter is empty.
    bool ExigeFiltro = true;

    void keyPressEvent(QKeyEvent* event) override;

private:
    void FocaPrimeiroCampo() override;
    void VaiParaProcura() override;
    bool RecebeDoContexto(const QString& campo) const override;

    void MontaFiltro();
    void MontaResultado();
    void MontaManutencao();
    void EdtConsultaChange();
    void FocaCampoChave();
    void ImprimeResultado();

    TPontoEntrada* const m_pontoEntrada;
};
