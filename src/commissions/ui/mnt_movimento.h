#pragma once

// The extra movements: amounts and scores recorded per period for a dealership and, for most kinds, a seller. The
// calculation does not read them.

#include "components/forms/mnt_padrao_ava_cx_grid.h"

class QLabel;
class TCampoSelecao;
class TdmComissoesCustomizadas;
class TEditSelRegistro;
class TRadioGroup;

class TfrmMntMovimento : public TfrmMntPadraoAvaCxGrid
{
public:
    explicit TfrmMntMovimento(TdmComissoesCustomizadas& modulo, QWidget* parent = nullptr);
    /// Over the program's module.
    TfrmMntMovimento();

    void btnProcurarClick() override;

protected:
    void ValidaRegistro() override;
    void FormClose() override;
    void btnLimparClick() override;
    void grdResultadoDblClick() override;
    void dtsCadastroStateChange() override;

private:
    QWidget* CriaFiltro();
    QWidget* CriaMovimento();
    void MostraDatasPeriodo(const QString& periodo, QLabel* datas);

    TdmComissoesCustomizadas& m_modulo;
    Dataset m_consulta;
    TCampoSelecao* edtRevendaCon = nullptr;
    TCampoSelecao* edtVendedorCon = nullptr;
    TCampoSelecao* edtPeriodoCon = nullptr;
    QLabel* lblDatasCon = nullptr;
    TRadioGroup* rdgTipoCon = nullptr;
    TCampoSelecao* edtPeriodo = nullptr;
    QLabel* lblDatas = nullptr;
    TEditSelRegistro* selEmpresa = nullptr;
    TEditSelRegistro* selRevenda = nullptr;
    TEditSelRegistro* selUsuario = nullptr;
    TRadioGroup* rdgTipo = nullptr;
};
