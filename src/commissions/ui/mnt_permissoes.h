#pragma once

// Which commission functions a user may perform on a type of formula.

#include "components/forms/mnt_padrao.h"

class TCheckListBox;
class TdmComissoesCustomizadas;
class TEditSelRegistro;

class TfrmMntPermissoes : public TfrmMntPadrao
{
public:
    explicit TfrmMntPermissoes(TdmComissoesCustomizadas& modulo, QWidget* parent = nullptr);
    /// Over the program's module.
    TfrmMntPermissoes();

protected:
    void ValidaRegistro() override;

private:
    TEditSelRegistro* const selUsuario;
    TEditSelRegistro* const selTipoFormula;
    TCheckListBox* const lstTipoPermissao;
};
