#pragma once

// The window in which a user maintains the layouts of a grid's active view: creates, renames and deletes them, takes
// one from the grid and puts one onto it. Every post and delete goes to the database at once.

#include "components/grids/layouts/stored_layouts.h"
#include "platform/data/dataset.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TcxDBGridQEL;

class TfrmMntcxDBGridConfiguracao : public QDialog
{
public:
    /// Opens on the layout that is on the grid. Throws when the grid has no connection.
    explicit TfrmMntcxDBGridConfiguracao(TcxDBGridQEL& grade);

private:
    void AbreConfiguracoes();
    QWidget* CriaLista();
    QLayout* CriaCampos();
    QLayout* CriaBotoes();
    QWidget* CriaNavegador();

    void MostraRegistro();
    void PreencheChave();
    void AntesDeGravar();
    void ExigeCampo(const QString& campo, const QString& rotulo, QWidget& edit);
    bool EstaNoLayout(int contador) const;

    void ImportaDaGrade();
    void AplicaNaGrade();
    void OutrasConfiguracoes();

    TcxDBGridQEL& m_grade;
    StoredLayouts m_layouts;
    Dataset m_cdsConfiguracao;
    QLineEdit* m_edtCodigo = nullptr;
    QLineEdit* m_edtDescricao = nullptr;
    QLabel* m_aviso = nullptr;
    QPushButton* m_btnOutrasConfiguracoes = nullptr;
};
