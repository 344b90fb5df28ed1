#pragma once

// "Integração Rorever": the rows go to the payroll system as one process, through the suite's web back end.

#include "commissions/payroll/payroll_rows.h"

class TdmFuncoesGerais;

struct TEnvioRorever
{
    /// From `SolicitaCodigo("Código da Folha de Pagto.", 4)`.
    QString codPagamento;
    /// "Mostrar Vendedores com Comissão Zerada".
    bool incluiZerados = false;
};

struct TRetornoRorever
{
    enum class Situacao { NadaAIntegrar, Concluida, ComProblemas };

    Situacao situacao = Situacao::NadaAIntegrar;
    /// One problem a line.
    QString erros;
};

/// The process is named after the context's dealership and the rows' period. A copy of the problems is left under the
/// context's export directory, when that exists. A row to send whose rule's payroll code is not digits only throws
/// `VerbaNumerica`'s error before anything is sent.
TRetornoRorever ExportaRorever(TdmFuncoesGerais& funcoes, const TLinhasFolha& linhas, const TEnvioRorever& envio);

/// Asks until it gets a code of at most that length; empty when the user cancels.
QString SolicitaCodigo(const QString& titulo, int tamanhoMaximo);
