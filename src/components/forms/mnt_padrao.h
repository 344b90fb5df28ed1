#pragma once

// The base of the simple maintenance windows: the list of a dataset's records on the left, the current one on the
// right.
//
//     TfrmMntPeriodo::TfrmMntPeriodo(Dataset& periodos)
//     {
//         setObjectName("frmMntPeriodo");
//         setWindowTitle("Manutenção de Períodos");
//         auto* campos = new QFormLayout(pnlCentral);
//         campos->addRow("Código", edtChave);
//         Bind(edtChave, periodos, "COD_PERIODO");
//         FormCreate(periodos, {{.field = "COD_PERIODO", .caption = "Código"}});
//     }

#include "components/forms/form_manutencao.h"
#include "components/grids/view_definition.h"

class GridView;
class GridWidget;
class QLineEdit;

class TfrmMntPadrao : public TFormManutencao
{
protected:
    /// In web mode five captioned buttons take the navigator's place.
    explicit TfrmMntPadrao(QWidget* parent = nullptr, bool webservice = false);

    /// Builds the list and opens the dataset, whose parameters ":EMPRESA" and ":REVENDA" come from the context.
    void FormCreate(Dataset& cadastro, std::vector<GridColumn> colunas);
    void FormShow() override;
    void FormClose() override;
    /// A new record that moving the focus to the key gave up, such as through the exit check of the control that
    /// had it, is begun again.
    void dtsCadastroStateChange() override;

    /// In `pnlCentral`, for the subclass to bind and lay out, or else to hide.
    QLineEdit* const edtChave;
    GridWidget* const cxGrdMntPadrao;
    /// Set by a window with tab pages, whose focus the base then leaves alone.
    bool VCom_Tabs = false;

private:
    void FocaPrimeiroCampo() override;
    void VaiParaProcura() override;
    bool RecebeDoContexto(const QString& campo) const override;

    QWidget* CriaLista();
    void CriaBotoesWeb();
    void Ordena(GridView& lista);
    void ExportaExcel();
    void Imprime();
};
