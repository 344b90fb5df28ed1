#pragma once

// While somebody counts a dealership's whole stock, nobody else may start working in it. User 0 may insist.

#include <QString>

class TdmConexao;

struct TEntradaNaRevenda
{
    int usuario = 0;
    int empresa = 0;
    int revenda = 0;
    /// The sentence that ends the message to an ordinary user, and the one to user 0.
    QString recusa;
    QString pergunta;
};

/// Tells, or asks, the user when a count is running.
bool ApuracaoEstoquePermite(const TdmConexao& conexao, const TEntradaNaRevenda& entrada);
