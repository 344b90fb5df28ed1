#pragma once

// Loading the billed note (FAT_MOVIMENTO_CAPA with its client, kind of transaction and department) and its payment
// conditions into the run, before any title is written. Every later step reads them from there.

#include <QString>

class TExecucaoIntegracao;

/// True when the note exists and passes the kind filter `tipo` (empty for none). Sets the client's withholding flags.
bool CarregaInformacaoNota(TExecucaoIntegracao& execucao, int empresa, int revenda, int fatOperacao,
                           const QString& tipo);
/// True when the note has a condition. Needs the note loaded. Sets whether parts and service titles are separate, and
/// reads the conditions summed per condition where that applies.
bool CarregaCondicoesNota(TExecucaoIntegracao& execucao, int empresa, int revenda, int fatOperacao,
                          const QString& tipo);
/// The condition kind that `tipo` selects: "B" gives "N", "D" gives "T", "V" none, any other text itself.
QString FiltroCondicao(const QString& tipo);
