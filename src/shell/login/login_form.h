#pragma once

// The ways into the login: its window, the caller's credentials, or the two parameters of the command line.

#include "shell/dialogo.h"
#include "shell/login/login.h"

class QLineEdit;

class TfrmLogin : public TDialogo
{
public:
    explicit TfrmLogin(QStringList parametros = {}, QWidget* parent = nullptr);

    /// True when the user is in. A user who comes with a password or a token is tried once, without the window.
    bool LogaUsuario(TPedidoLogin automatico = {});

private:
    QWidget* CriaFormulario();
    QWidget* CriaDadosUsuario();
    bool EntraPelaMicrosoft();
    bool Exibe();
    bool Confirma() override;

    QStringList m_parametros;
    TLogin m_login;
    TPedidoLogin m_pedido;

    QWidget* pnlDadosUsuario = nullptr;
    QLineEdit* edtUsuario = nullptr;
    QLineEdit* edtSenha = nullptr;
    TDatePicker* dtpData = nullptr;
};
