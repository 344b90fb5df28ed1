#pragma once

// A read-only edit that holds a picker's keys, with the button (or F4) that opens the picker on them. It is a form
// field: cleared, remembered and bound like any other.
//
//     auto* edtRevendas = new TCampoSelecao(SeletorDeRevendas(), this);
//     Bind(edtRevendas, cdsRegra, "EMPRESA_REVENDA");

#include "components/edits/form_field.h"
#include "components/pickers/sel_registro.h"

class QLineEdit;
class QToolButton;

class TCampoSelecao : public QWidget, public FormField
{
public:
    explicit TCampoSelecao(TSelRegistro seletor, QWidget* parent = nullptr);
    /// For a query that depends on other controls: `seletor` is asked at each opening.
    explicit TCampoSelecao(std::function<TSelRegistro()> seletor, QWidget* parent = nullptr);

    /// Runs when the user confirms, before the edit takes `Selecionados`, which it may change.
    void OnSelect(std::function<void(TSelRegistro& escolha)> handler) { m_aoEscolher = std::move(handler); }
    /// Named "btnBusca".
    QToolButton* Botao() const { return m_botao; }

    QString Text() const override;
    void SetText(const QString& text) override;
    /// Refuses a list that the field would cut short.
    void WriteField(Field& field) override;
    bool IsReadOnly() const override;
    void SetReadOnly(bool readOnly) override;

private:
    void Escolhe();

    std::function<TSelRegistro()> m_seletor;
    std::function<void(TSelRegistro&)> m_aoEscolher;
    QLineEdit* m_edit;
    QToolButton* m_botao;
};
