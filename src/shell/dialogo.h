#pragma once

#include <QDialog>

class QLayout;
class TDatePicker;

/// A dialog that ends in "OK" and "Cancelar". "OK" closes it only when `Confirma` agrees; what that throws is shown.
class TDialogo : public QDialog
{
public:
    void accept() override;

protected:
    TDialogo(const QString& nome, const QString& titulo, QWidget* parent);

    virtual bool Confirma() = 0;

    /// The row of the two buttons, for a layout to take. Asked for last, they come last in the tab order.
    QLayout* CriaBotoes();
    /// Throws when the box is blank.
    static QDate DataProcessamentoInformada(TDatePicker& dtpData);

    template <typename T, typename... Argumentos>
    T* Novo(const QString& nome, Argumentos&&... argumentos)
    {
        auto* controle = new T(std::forward<Argumentos>(argumentos)...);
        controle->setObjectName(nome);
        return controle;
    }

    QPushButton* btnOk = nullptr;
};
