#pragma once

// The title dispatch: each payment condition of the note, by the first letter of its TIPO_PAGTO, becomes the titles
// of its kind. A advance use (B of a vehicle proposal), C/D cash, F instalments by schedule, N a single instalment,
// H proposal cheques (once per run), P pre-dated cheques, Q/T card, R proposal card, V used-vehicle credit of an
// entry note; any other letter writes nothing. It stops at the first condition that fails.

#include <QChar>

class TExecucaoIntegracao;
class TPassosIntegracao;

/// `tipoIntegracao` is 'N' or 'D'.
void GeraTitulosCondicoes(TExecucaoIntegracao& execucao, TPassosIntegracao& passos, QChar tipoIntegracao);
