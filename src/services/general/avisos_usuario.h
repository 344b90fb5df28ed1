#pragma once

// What the main window polls for: unread internal messages, approvals waiting for the user and answers to the
// user's own requests.

#include <QString>

class TdmConexao;

struct TAvisosUsuario
{
    bool abreMensagem = false;
    bool abreAutoriza = false;
    bool abreSolicita = false;
};

class TMensagensUsuario
{
public:
    explicit TMensagensUsuario(TdmConexao& conexao) : m_conexao(conexao) {}

    /// For the context's current user. A flag is set only by what is found, and otherwise keeps what the caller
    /// passed; an automatic login is never told of approvals, nor a user whose approvals come by other means ("M").
    void IntervaloMsgTimer(TAvisosUsuario& avisos);

private:
    TdmConexao& m_conexao;
};
