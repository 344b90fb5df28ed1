#pragma once

// The commission formulas: a group of sellers of one dealership, and the rules by which they earn.

#include "components/forms/mnt_padrao_ava_cx_grid.h"

class GridWidget;
class QCheckBox;
class QPushButton;
class TCampoSelecao;
class TdmComissoesCustomizadas;
class TEditSelRegistro;

class TfrmMntFormulaComissao : public TfrmMntPadraoAvaCxGrid
{
public:
    explicit TfrmMntFormulaComissao(TdmComissoesCustomizadas& modulo, QWidget* parent = nullptr);
    /// Over the program's module.
    TfrmMntFormulaComissao();

    void btnProcurarClick() override;

protected:
    void FormClose() override;
    void dtsCadastroStateChange() override;
    void ValidaRegistro() override;
    void grdResultadoDblClick() override;

private:
    QWidget* CriaFiltro();
    QWidget* CriaFormula();
    QWidget* CriaRegras();
    void CarregaRegras();
    void HabilitaBotoes();
    /// The current formula's key; none while there is none, or it is not stored yet.
    std::optional<std::array<int, 3>> Formula() const;
    void Vincula(const QString& regras);
    void btnIncluirClick();
    void btnCopiarClick();
    void btnExcluirClick();

    TdmComissoesCustomizadas& m_modulo;
    TCampoSelecao* edtVendedorCon = nullptr;
    TCampoSelecao* edtRegraCon = nullptr;
    TCampoSelecao* edtRevendaCon = nullptr;
    TCampoSelecao* edtFormulaCon = nullptr;
    QCheckBox* chkTodos = nullptr;
    TEditSelRegistro* selEmpresa = nullptr;
    TEditSelRegistro* selRevenda = nullptr;
    QCheckBox* chkCalcDSR = nullptr;
    QCheckBox* chkDSREmbutido = nullptr;
    TCampoSelecao* edtVendedor = nullptr;
    GridWidget* grdRegras = nullptr;
    QPushButton* btnIncluir = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnCopiar = nullptr;
};
