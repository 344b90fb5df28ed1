#pragma once

// What function windows need of the main window, which lies above them: `JanelaPrincipal::Current()`.
//
// A function window is a plain `QWidget` with an object name and a title. The main window makes it on demand, one of a
// kind, and frames it at the size that it has given itself, or else at its size hint. A constructor that throws opens
// nothing. It ends by `close()`, which its `closeEvent` may refuse, and is then deleted.

#include "platform/seam.h"

#include <QString>

class QWidget;

enum class TJanela { Periodos, Regras, Formulas, LayoutArquivo, Calculo, Ferias, Log, Extras, Permissoes, Correio };

class JanelaPrincipal : public Seam<JanelaPrincipal>
{
public:
    /// For a window that runs by itself: it shows no period, can open nothing and remembers nothing.
    static JanelaPrincipal& Default();

    /// Brings the window forward, making it first when it is not open. Rights are for the caller to check.
    virtual QWidget& AbreJanela(TJanela janela) = 0;
    virtual bool JaExiste(TJanela janela) const = 0;

    /// The label beside the buttons; an empty text clears it.
    virtual void MostraPeriodo(const QString& texto) = 0;

    /// The user's values of the controls in `pai`: see `TDefaultsFormulario`.
    virtual void GravaDefault(const QWidget& form, const QWidget& pai, bool soEmMemoria = false) = 0;
    virtual void RestauraDefault(const QWidget& form, const QWidget& pai, bool soEmMemoria = false) = 0;
};
