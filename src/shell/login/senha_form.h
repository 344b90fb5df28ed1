#pragma once

#include "shell/dialogo.h"
#include "shell/login/senha.h"

#include <array>

class QLabel;
class QLineEdit;

/// Changes the current user's password.
class TfrmMntSenha : public TDialogo
{
public:
    /// Throws when the password policy cannot be read.
    explicit TfrmMntSenha(QWidget* parent = nullptr);

private:
    QLineEdit* CriaSenha(const QString& nome);
    QLayout* CriaMedidor();
    void MostraForca(const QString& senha);
    /// Empty when the three edits agree.
    QString ErroDeDigitacao() const;
    bool Confirma() override;

    TdmSenhaFrm m_dmSenhaFrm;
    TPreparaSenhaResposta m_politica;
    QLineEdit* edtSenhaAtual;
    QLineEdit* edtNovaSenha;
    QLineEdit* edtConfirmacao;
    std::array<QLabel*, 3> m_paineis{};
};
