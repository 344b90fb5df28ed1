#pragma once

// The record picker for code without widgets. Programs with windows install `SeletorRegistrosUi` (services/ui),
// which shows the search dialog; the default, for programs without windows, chooses nothing.

#include "platform/seam.h"

#include <QStringList>

class TdmConexao;

struct TPedidoSelecao
{
    QString SqlString;
    /// The key fields, separated by ";"; each must be named by its column's title.
    QString CampoChave;
    /// One that begins with "NOTMULT" asks for one row; the caption shown is the rest of it.
    QString TituloJanela;
    /// Column titles separated by ";", each optionally followed by "|" and a width: "ID|3;CST|4". Columns beyond
    /// those titled go by their own names.
    QString ListaTitulos;
    /// With one key field, the position of the column whose value is the key.
    int SeleIndex = 0;
};

class SeletorDeRegistros : public Seam<SeletorDeRegistros>
{
public:
    static SeletorDeRegistros& Default();

    /// On OK, true with `selecao` holding the keys chosen; otherwise `selecao` stays as it was.
    virtual bool SelecionaRegistros(TdmConexao& conexao, const TPedidoSelecao& pedido, QStringList& selecao);
};
