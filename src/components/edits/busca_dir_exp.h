#pragma once

// Ask for the name of the file that an export writes. After `exec()` accepts, the caller reads `Arquivo` and decides
// what an empty name means.

#include <QDialog>

class QGroupBox;
class QLineEdit;

class TBuscaDirExp : public QDialog
{
    Q_OBJECT

public:
    explicit TBuscaDirExp(QWidget* parent = nullptr);

    QString Arquivo() const;
    void SetArquivo(const QString& arquivo);

    bool bPbForcarCSV = false;
    /// 2 is Spanish.
    int iPbIdioma = 1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Explora();

    QGroupBox* m_grupo;
    QLineEdit* m_edtArquivo;
};

/// The chooser of the general text exports: any kind of file, in Portuguese.
using TfrmBuscaDiretorioExportacao = TBuscaDirExp;
