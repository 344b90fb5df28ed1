#pragma once

// Small pieces that the commission windows share.

#include <QLineEdit>
#include <QString>

class QWidget;
class TEditSelRegistro;

template <typename Widget, typename... Args>
Widget* Nomeado(const QString& nome, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(nome);
    return widget;
}

/// Turns what is typed into capitals.
QLineEdit* EditMaiusculo(const QString& nome, int tamanho);

/// The company and dealership of a record, "selEmpresa" and "selRevenda": the dealerships are those of the company
/// typed, or of the current one.
std::pair<TEditSelRegistro*, TEditSelRegistro*> SeletoresEmpresaRevenda();

/// Shows one rule in the rule window, opening it when the main window holds none. `soConsulta` refuses every change.
void MostraRegra(int codigo, bool soConsulta);
