#pragma once

// The sellers' vacations and absences. Documents that a seller sold while absent earn him nothing; the absences of
// one seller never share a day.

#include "components/forms/mnt_padrao_ava_cx_grid.h"

class TCampoSelecao;
class TDatePicker;
class TDBDatePicker;
class TdmComissoesCustomizadas;
class TEditSelRegistro;
class QCheckBox;

class TfrmMntFerias : public TfrmMntPadraoAvaCxGrid
{
public:
    explicit TfrmMntFerias(TdmComissoesCustomizadas& modulo, QWidget* parent = nullptr);
    /// Over the program's module.
    TfrmMntFerias();

    void btnProcurarClick() override;

protected:
    void ValidaRegistro() override;
    void FormClose() override;

private:
    void PreparaSelVendedor();

    TCampoSelecao* edtUsuarioCon;
    TDatePicker* edtInicioCon;
    TDatePicker* edtFimCon;
    QCheckBox* chkTodos;
    TEditSelRegistro* selUsuario;
    TDBDatePicker* edtInicio;
    TDBDatePicker* edtFim;
};
