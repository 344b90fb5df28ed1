#pragma once

// The daily count of wrong passwords, and the history of passwords. Passwords come and go enciphered.

#include <QString>

class TdmGeralServer;

class TSenhas
{
public:
    explicit TSenhas(TdmGeralServer& geral) : m_geral(geral) {}

    /// Counts one more wrong password on the processing date and tells the user. False when that blocked the user.
    [[nodiscard]] bool GravaSenhaErrada(int usuario, int limiteSenhas, bool usaControleSenhas);
    void InicializaContagemSenha(int usuario);

    /// False when it is one of the user's last `nroSenhas`.
    bool VerificaUltimasSenhas(int usuario, int nroSenhas, const QString& novaSenha) const;
    /// False, with the connection's message, when the row was not written; the error log has it too.
    [[nodiscard]] bool GravaHistoricoSenha(int usuario, const QString& senha);

private:
    /// Answers the count, and blocks the user when it has reached the limit.
    int ContaSenhaErrada(int usuario, int limiteSenhas);

    TdmGeralServer& m_geral;
};
