#pragma once

#include "platform/data/dataset.h"
#include "platform/sql/database.h"

class TdmConexao;

enum class TTecnologia { tDataSnap, tClientServer };

/// A dataset whose one text is either a query to open or a statement to run, both on the shared connection.
class TSQLDataSetZavor : public Dataset
{
public:
    explicit TSQLDataSetZavor(TdmConexao& conexao, QObject* parent = nullptr) : Dataset(parent), m_conexao(conexao) {}

    /// With `tDataSnap`, statements go through the server twin, and refreshing drops pending changes.
    TTecnologia Tecnologia = TTecnologia::tClientServer;

    /// Closes the dataset.
    void SetCommandText(const QString& texto, Parameters parametros = {});
    /// Runs the text untranslated, inside the open transaction if there is one. Throws the database's message.
    void ExecSQL();
    void Refresh();

private:
    TdmConexao& m_conexao;
};
