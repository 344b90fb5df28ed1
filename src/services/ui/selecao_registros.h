#pragma once

// Asking the user to choose: the rows of any query in the search dialog, whose keys come back; or one value out of a
// list. A caption that begins with "NOTMULT" asks for one row; the caption shown is the rest of it.

#include "services/general/seletor_registros.h"

#include <QStringList>

class QWidget;
class TdmConexao;

/// The pieces of a text between ";", trimmed as a whole.
QStringList QuebraLista(const QString& texto);

class TSelecaoRegistros
{
public:
    explicit TSelecaoRegistros(TdmConexao& conexao) : m_conexao(conexao) {}

    /// The next selection only confirms: every row comes ticked, under that caption ("Confirme os dados" when
    /// empty).
    void ApenasConfirmaMultiSelecaoRegistros(const QString& textoJanela);
    /// Shows the rows with those in `selecao` ticked and, on OK, answers true with `selecao` holding the keys chosen
    /// (several joined by "<|>"), in the dialog's order. Otherwise `selecao` stays as it was.
    bool SelecionaRegistros(const TPedidoSelecao& pedido, QStringList& selecao, QWidget* pai = nullptr);

private:
    TdmConexao& m_conexao;
    bool m_apenasConfirma = false;
    QString m_textoJanela;
};

/// For as long as it lives, code without widgets picks records in the search dialog. Start-up holds one.
class SeletorRegistrosUi : public SeletorDeRegistros
{
public:
    bool SelecionaRegistros(TdmConexao& conexao, const TPedidoSelecao& pedido, QStringList& selecao) override
    {
        return TSelecaoRegistros(conexao).SelecionaRegistros(pedido, selecao);
    }

private:
    Override m_override{*this};
};

/// One value of `lista`; `selecao` comes preselected when it is one of them. On OK, true with `selecao` the value.
bool InputComboBox(const QString& caption, const QString& prompt, const QStringList& lista, QString& selecao,
                   QWidget* pai = nullptr);
