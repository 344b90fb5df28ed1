#pragma once

// The functions module reads parts prices through the price tables of dealership 1, whichever dealership the user works
// in, as the second billing module does: its texts are rewritten for that dealership before they run.

#include "platform/sql/database.h"

#include <memory>

class Dataset;
class TdmConexao;
class TdmConexaoServer;

/// The rows of a text that reads parts prices.
Cursor ConsultaComPrecos(const TdmConexaoServer& conexao, const QString& sql, const Parameters& parametros);

/// The rows of a text that reads parts prices, in memory and written nowhere.
std::unique_ptr<Dataset> AbreComPrecos(const TdmConexao& conexao, const QString& sql, const Parameters& parametros);
