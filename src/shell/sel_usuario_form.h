#pragma once

#include "shell/dialogo.h"

class Parameters;
class QCheckBox;
class QComboBox;
class QRadioButton;
class TCheckListBox;

/// Lets the user tick other users, out of all or out of those of one kind.
class TfrmSelUsuario : public TDialogo
{
public:
    explicit TfrmSelUsuario(QWidget* parent = nullptr);

    /// The logins that were ticked, in list order, once closed with OK.
    const QStringList& lstUsuarios() const { return m_marcados; }

private:
    QWidget* CriaOpcoes();
    QLayout* CriaMarcadores();
    void ListaGrupos();
    void ListaRevendas();
    /// The condition of the chosen option, over `GER_USUARIO U`.
    QString Condicao(Parameters& parametros) const;
    void PreencheUsuarios();
    bool Confirma() override;

    QStringList m_marcados;
    TCheckListBox* clbUsuarios = nullptr;
    QRadioButton* radLogados = nullptr;
    QRadioButton* radGrupo = nullptr;
    QRadioButton* radRevenda = nullptr;
    QRadioButton* rbtAcaoCorretiva = nullptr;
    QComboBox* cbxGrupo = nullptr;
    QComboBox* cbxRevenda = nullptr;
    QCheckBox* chkInativos = nullptr;
};
