#pragma once

#include "shell/dialogo.h"

#include <optional>

class QLineEdit;

/// Asks for the server directory at a workstation's first start.
class TfrmLocalServidor : public TDialogo
{
public:
    TfrmLocalServidor();

    /// Nothing when the user cancels.
    static std::optional<QString> Pergunta();

private:
    bool Confirma() override;

    QLineEdit* edtLocalServidor;
};
