#pragma once

// Writes a message to one or more users. It closes with OK only once the message was sent.

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class TCorreio;
struct TMensagemNova;

class TfrmNovaMensagem : public QDialog
{
public:
    TfrmNovaMensagem(TCorreio& correio, QWidget* parent);

    void Preenche(const TMensagemNova& mensagem);

    void btnParaClick();
    void btnEnviarClick();
    void btnSalvarClick();
    void btnAbrirClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TCorreio& m_correio;
    QLineEdit* edtPara;
    QLineEdit* edtAssunto;
    QPlainTextEdit* mmoMensagem;
};
