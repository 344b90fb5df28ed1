#pragma once

// How often the user's program looks for new mail, in minutes.

#include <QDialog>

class QPushButton;
class QSpinBox;

class TfrmOpcoesCorreio : public QDialog
{
public:
    explicit TfrmOpcoesCorreio(QWidget* parent);

    void btnOkClick();

private:
    QSpinBox* edtIntervaloMsg;
    QPushButton* btnOk;
};
