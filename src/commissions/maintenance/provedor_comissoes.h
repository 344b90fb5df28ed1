#pragma once

// How the commission module's queries reach the database. A designed text with ":name" markers is translated once,
// when the module is made, with the session's dealership and its price tables; each open then translates the text
// again with dealership 1 and the price tables left out, so the values stay bound on every database kind.

#include "platform/data/provider.h"

class TdmConexao;

/// The provider of one of the module's designed texts.
Provider ProvedorComissoes(const TdmConexao& conexao, const QString& sql);
