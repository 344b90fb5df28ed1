#pragma once

// The customer's credit in the ERP, asked while a small window tells the user to wait.

class TdmFuncoesGerais;
struct TCreditoSAP;

/// The server's answer. The wait window and the hourglass go away on every way out, a failure included.
bool VerificaClienteSAP(TdmFuncoesGerais& funcoes, int pCliente, TCreditoSAP& credito);
