#pragma once

// The main window: the frame in which the function windows open. It appears, and opens them, only once a login has
// succeeded, since the context's user before that is user 0, who holds every right.

#include "components/edits/defaults_formulario.h"
#include "shell/login/login.h"
#include "shell/menu/funcoes.h"

#include <QMainWindow>
#include <QTimer>

class TAreaJanelas;
class TBarraAmbiente;
class TBarraBotoes;

class TfrmMenu : public QMainWindow, public JanelaPrincipal
{
public:
    /// `parametros` are those of the command line, for the login; `executavel` is the running program, which a newer
    /// copy replaces before a login again.
    TfrmMenu(TFuncoesMenu funcoes, QStringList parametros, QString executavel);
    ~TfrmMenu() override;

    /// Shows the window when the user gets in.
    bool ExecutaLogin(const TPedidoLogin& automatico = {});
    /// Logs in again, as the command line or the login window says, once the update check has let it; a refused login
    /// or the updater's start ends the program.
    void spbTrocaLoginClick();
    /// A hint that begins with "MenuOpcao:" shows the option it names in the status bar; any other clears it.
    void DisplayHint(const QString& dica);
    // The window has no main menu items: pointing at, clicking or locking one leaves everything as it is.
    void MenuPrincipalHighlighted() {}
    void mniItemFixoClick() {}
    void BloqueiaMenu() {}
    /// Closes the function windows, and asks for another dealership or processing date.
    void TrocaAmbiente();

    QWidget& AbreJanela(TJanela janela) override;
    bool JaExiste(TJanela janela) const override;
    void MostraPeriodo(const QString& texto) override;
    void GravaDefault(const QWidget& form, const QWidget& pai, bool soEmMemoria = false) override;
    void RestauraDefault(const QWidget& form, const QWidget& pai, bool soEmMemoria = false) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CriaMenuDoMonitor();
    const TFuncaoMenu& Funcao(TJanela janela) const;
    void AbreComPermissao(TJanela janela);
    void VerificaMensagens();

    TFuncoesMenu m_funcoes;
    QStringList m_parametros;
    QString m_executavel;
    TDefaultsFormulario m_defaults;
    bool m_logado = false;

    TBarraBotoes* pnlBarraBotoes;
    TAreaJanelas* m_area;
    TBarraAmbiente* barAmbiente;
    /// Polls for mail and for requests to approve. This module of the suite leaves it off.
    QTimer tmrIntervaloMsg{this};

    Override m_override{*this};
};
