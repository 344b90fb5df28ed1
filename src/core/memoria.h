#pragma once

#include <QString>

class TAplicacao;

struct TRelatorioMemoria
{
    /// The machine's memory load.
    int PctMemoriaUsada = 0;
    /// The load, then the total and the available physical, paging and virtual memory, one to a line.
    QString StrMensagem;
    /// Where such reports are logged.
    QString NomeArquivoLog;
};

/// Throws when the system does not tell.
TRelatorioMemoria AtualizaMemoriaUsada(const TAplicacao& aplicacao);
