#pragma once

// Lists what the system audit log holds of the commission tables, by period, kind of change and user, with the changed
// fields of each entry. Only Oracle and SQL Server 2012 or later keep that log: `Abre` refuses the other databases.

#include "components/forms/mnt_padrao_ava_cx_grid.h"

#include <memory>

class GridWidget;
class QLabel;
class QLineEdit;
class TDatePicker;
class TRadioGroup;

class TfrmConsultaLogSistema : public TfrmMntPadraoAvaCxGrid
{
public:
    /// The window of the main window's button: warns and throws `Aborted` on a database that keeps no such log.
    static std::unique_ptr<QWidget> Abre();

    explicit TfrmConsultaLogSistema(QWidget* parent = nullptr);
    ~TfrmConsultaLogSistema() override;

    void btnProcurarClick() override;
    void spbSelUsuarioConClick();

protected:
    void FormShow() override;
    void FormClose() override;
    void btnLimparClick() override;

private:
    QWidget* CriaFiltro();
    void CriaManutencao();
    void PesquisaLog();
    void CarregaDetalhesLog();
    void CarregaItensLog();
    void MontaChaveLog();

    std::unique_ptr<Dataset> cdsPvLog;
    std::unique_ptr<Dataset> cdsPvLogdet;
    std::unique_ptr<Dataset> cdsPvLogItem;
    QString sLcWheredet;

    TDatePicker* edtDataConsulta;
    TDatePicker* edtDataConsultaFim;
    TRadioGroup* rgpTipo;
    QLineEdit* edtUsuarioCon;
    QLabel* lblChave;
    GridWidget* grdItens;
};
