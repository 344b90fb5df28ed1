#pragma once

// The mail window: the received, sent and deleted messages of the user, and the text of the one in focus.

#include "shell/correio/correio.h"

#include <QWidget>

class GridWidget;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TfrmCorreio : public QWidget
{
public:
    explicit TfrmCorreio(QWidget* parent = nullptr);
    ~TfrmCorreio() override;

    QSize sizeHint() const override;

    void btnReceberClick();
    void pgeCaixaChange();
    void btnNovaClick();
    void btnResponderClick();
    void btnEncaminharClick();
    void btnExcluirClick();
    void btnOpcoesClick();
    void btnImprimeEmailClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* CriaBotoes();
    GridWidget* CriaGrade(const QString& nome, TCaixaCorreio caixa);
    TCaixaCorreio Caixa() const;
    GridWidget& Grade() const;
    void MostraMensagem();
    void MarcaLidaNaEntrada();
    void Compoe(const std::optional<TMensagemNova>& mensagem);

    TCorreio m_correio;

    QPushButton* btnNova;
    QPushButton* btnResponder;
    QPushButton* btnEncaminhar;
    QPushButton* btnExcluir;
    QPushButton* btnReceber;
    QPushButton* btnOpcoes;
    QPushButton* btnImprimeEmail;
    QPushButton* btnFechar;
    QCheckBox* ckbTodas;
    QTabWidget* pgeCaixa;
    GridWidget* grdEntrada;
    GridWidget* grdEnviados;
    GridWidget* grdLixeira;
    QPlainTextEdit* mmoMensagem;
};
