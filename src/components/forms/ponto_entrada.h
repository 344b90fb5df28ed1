#pragma once

// Lets a dealership extend a window with a shared library of its own, "CustomizacaoDLL/customizacao_<menu>.dll" (or
// ".so") beside the executable. The library is loaded for each call, and exports two C functions whose texts are JSON
// in UTF-8. An answer belongs to the library, and is copied before the library is unloaded.
//
//     const char* DLLListaCamposBotoes();
//         {"INCLUIREVENTOBTN": [{"CAMPO": "edtNome"}], "BOTAOCUSTOMIZADO": [{"TEXTO": "Sugerir", "EVENTO": "sugere"}]}
//     const char* DLLCustomizado(const char* pedido);
//         {"FORMNAME": "...", "CAMPOCHAMADADLL": "edtNome", "EMPRESA": "1", "REVENDA": "1",
//          "VALORESCAMPOS": [{"edtNome": "Ana"}]}  ->  {"CAMPORETORNO": [{"edtNome": "ANA"}]}
//
// The second runs when the user leaves a listed control, or presses one of the buttons that this dialog shows.

#include <QDialog>

class IJsonNode;
class TAplicacao;

class TPontoEntrada : public QDialog
{
public:
    /// The host window, which owns this one.
    explicit TPontoEntrada(QWidget& form);

    /// Marks a control that handles its own leaving: the library is not called when it is left, even when listed.
    static void SaidaPropria(QWidget& controle);

    /// Does nothing without a library for the last menu called. With one, even one that does not load, marks the host's
    /// title and shows its "btnPontoEntrada".
    void DLLPontoEntrada(const TAplicacao& aplicacao);

private:
    void MostraNomesDosCampos() const;
    void IncluiEventosCampos(const IJsonNode& lista);
    void MontaFormPontoEntrada(const IJsonNode& lista);
    void ExecutaPontoEntrada(const QString& origem) const;
    void AtualizaCamposRetorno(const IJsonNode& resposta) const;

    QWidget& m_form;
    const TAplicacao* m_aplicacao = nullptr;
    QString m_arquivo;
};
