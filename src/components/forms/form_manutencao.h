#pragma once

// What the two base maintenance forms share: a dataset with its navigator and status bar, the shortcuts, and the
// question on closing. Shortcuts go through the navigator, so its hooks see them and a button that it hides has none.
//
// The virtual operations run guarded: they may throw, and an override calls the inherited one first.

#include "components/edits/navigator.h"
#include "platform/data/dataset.h"

class QKeyEvent;
class QStatusBar;
class QToolButton;

class TFormManutencao : public QWidget
{
public:
    /// Throws before `FormCreate`.
    Dataset& Cadastro() const;
    TDBNavigator& Navegador() const { return *m_navegador; }

protected:
    TFormManutencao(const QString& nomeDoNavegador, QWidget* parent);

    /// Once, just before the window first shows.
    virtual void FormShow();
    /// When it is certain that the window closes.
    virtual void FormClose() {}
    virtual void dtsCadastroStateChange();
    /// Before any post of the dataset, when its fields hold what was typed. Refuses by throwing, as these two do.
    virtual void ValidaRegistro() {}
    /// Warns, puts the focus on the control, if any, and throws `Aborted`.
    [[noreturn]] static void Recusa(const QString& aviso, QWidget* controle = nullptr);
    /// Refuses, with "Campo requerido não informado. [nome]", a control that holds no value.
    static void ExigeCampo(QWidget* controle, const QString& nome);

    /// Gives the controls in a container, but those of a grid, the keys that move and delete. Done for the whole
    /// window on showing, so that the filter controls of a consult tab move through the records too.
    void AtribuiTeclas(const QWidget& pai);

    /// Has no layout: the subclass gives it one, with the record's controls.
    QWidget* const pnlCentral;
    /// The navigator and the close button, in a box layout.
    QWidget* const pnlNavigator;
    QToolButton* const btnFechar;
    QStatusBar* const barMsg;

    // For the two base forms

    void LigaCadastro(Dataset& cadastro);
    /// Asks whether to post a record that is being edited, and else cancels it. False when it is still not stored.
    bool EncerraEdicao(const QString& pergunta);
    /// The first bound control that can take the focus and has that in its name; null pointer when there is none.
    QWidget* PrimeiroControle(const QString& trechoDoNome = {}) const;
    /// Where typing begins in a new record, and goes on when closing is refused.
    virtual void FocaPrimeiroCampo() = 0;
    /// F8.
    virtual void VaiParaProcura() = 0;
    /// Whether new records get this field, "EMPRESA" or "REVENDA", from the context.
    virtual bool RecebeDoContexto(const QString& campo) const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool TeclaDaJanela(const QKeyEvent& tecla);
    bool TeclaDoRegistro(const QKeyEvent& tecla);
    bool Aciona(TDBNavigator::Action acao);
    bool Editando() const { return m_cadastro && m_cadastro->IsEditing(); }

    TDBNavigator* const m_navegador;
    QPointer<Dataset> m_cadastro;
    DatasetState m_estado = DatasetState::Inactive;
    bool m_mostrado = false;
};
