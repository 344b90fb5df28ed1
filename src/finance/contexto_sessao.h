#pragma once

// The financial context of a signed-in session.

#include "finance/execucao.h"

class TdmConexao;

/// The session's company, dealership, user, processing date and database version; the brand that `pedido` gives, or
/// else the dealership's; and the rights that `pedido` answers, or else the session's rights store, asked afresh at
/// each question. `conexao` must outlive what is returned.
TContextoFinanceiro ContextoDaSessao(TdmConexao& conexao, TContextoFinanceiro pedido = {});
