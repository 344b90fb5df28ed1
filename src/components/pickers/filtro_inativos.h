#pragma once

// In maintenance screens, pickers leave out the records flagged in their table's column INATIVO_CONSULTAS.

#include <QString>

class TdmConexao;

/// The `GER_MENU` entry whose window is working. This module's windows have none, so their pickers show every record.
inline int MenuAtual = 0;

/// The code-lookup edit's last answer, for the menu entry it was given for.
inline int ComponentesUltimoMenu = 0;
inline bool ComponentesUltimoTipoTelaM = false;

/// Whether `MenuAtual` is a maintenance screen.
bool VerificaTipoTelaManutencao(const TdmConexao& conexao);
/// The same, as the code-lookup edit asks it: no while `MenuAtual` is 0, and the last answer while it is unchanged,
/// without a query either time.
bool VerificaTipoTelaManutencaoLembrada(const TdmConexao& conexao);

/// In a maintenance screen, the query in upper case, literals aside, with a condition for each table that has the
/// column; elsewhere, the query as it is. Tables brought in by JOIN, and those of subqueries, are not looked at.
QString VerificaColunaInativo(const TdmConexao& conexao, const QString& sql, bool telaManutencao);
/// With the screen's kind that `VerificaTipoTelaManutencao` tells.
QString VerificaColunaInativo(const TdmConexao& conexao, const QString& sql);
