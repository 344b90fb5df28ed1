#pragma once

// The money a purchase budget still has: what it holds for an origin and a department, plus its "+" postings, less
// its "-" postings and the value of the approved materials of requests charged to it (of an origin that uses up its
// budget automatically).

class TdmConexao;

struct TPedidoEmpenho
{
    int Origem = 0;
    int Departamento = 0;
    /// The supplier: when a budget holds money for it, only such budgets count.
    int Cliente = 0;
    int Empresa = 0;
    int Revenda = 0;
    /// The value requested.
    double ValorSol = 0;
};

/// The available value of the first open budget with more than the value requested, which `orcamento` then names;
/// `orcamento` above 0 looks at that budget only. 0, leaving `orcamento`, when none has enough.
double VerificarValorDisponivelEmpenho(TdmConexao& conexao, const TPedidoEmpenho& pedido, int& orcamento);
