#pragma once

#include "shell/ambiente/ambiente.h"
#include "shell/dialogo.h"

class QComboBox;

/// Asks where and on which date the user wants to work. It changes nothing itself.
class TfrmMntAmbiente : public TDialogo
{
public:
    explicit TfrmMntAmbiente(QWidget* parent = nullptr);

    /// Once closed with OK.
    const TAmbiente& NovoAmbiente() const { return m_novo; }

private:
    void ListaRevendas();
    QWidget* CriaQuadro(const QString& titulo, const QString& nome, const QString& texto);
    bool Confirma() override;

    TTrocaAmbiente m_troca;
    QList<TRevendaDoUsuario> m_revendas;
    TAmbiente m_novo;
    TDatePicker* dtpData;
    QComboBox* cbxRevenda;
};
