#pragma once

// The commission periods that the calculation picks from. No period shares a day with another.

#include "components/forms/mnt_padrao.h"

class TdmComissoesCustomizadas;
class TDBDatePicker;

class TfrmMntPeriodo : public TfrmMntPadrao
{
public:
    explicit TfrmMntPeriodo(TdmComissoesCustomizadas& modulo, QWidget* parent = nullptr);
    /// Over the program's module.
    TfrmMntPeriodo();

protected:
    void ValidaRegistro() override;

private:
    TDBDatePicker* const edtInicio;
    TDBDatePicker* const edtFim;
};
