#pragma once

// Which columns the payroll file carries, in which order and width. Nothing is written before "Gravar", and then all
// or nothing: a refusal is shown and the window stays open with what was chosen.

#include "commissions/maintenance/layout_arquivo.h"

#include <QWidget>

class GridWidget;

class TfrmMntLayoutArquivo : public QWidget
{
public:
    explicit TfrmMntLayoutArquivo(Database& banco, QWidget* parent = nullptr);
    /// Over the program's connection.
    TfrmMntLayoutArquivo();

private:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void btnSelecionarClick();
    void btnRemoverClick();
    void btnGravarClick();

    TLayoutArquivo m_layout;
    GridWidget* grdDisponiveis;
    GridWidget* grdSelecionados;
    bool m_aberto = false;
};
