#pragma once

// The recording of a consolidated inbound note with the real stock and financial modules: the parts stock update
// (or, for a return attendance, the parts-note return) and the financial integration of the note's operation.
// Start-up puts it in place of the general module's interface. The stock modules are made per call, for the session
// as it stands at that moment and with the program's services; the integration is the general module's, whose
// financial module serves the whole session (integracao_financeira_geral.h).

#include "services/functions/taxes/media_movel.h"
#include "services/general/nota_entrada/registro_nota_entrada.h"

class TdmConexao;
class TdmFuncoesGerais;
class TdmGeralServer;

class TRegistroNotaEntradaModulos : public TRegistroNotaEntrada
{
public:
    /// Both modules must outlive this.
    TRegistroNotaEntradaModulos(TdmGeralServer& geral, TdmFuncoesGerais& funcoes);

    bool MovimentaEstoque(Database& banco, const TNotaEntradaRegistro& nota, bool devolucaoAtendimento,
                          QString& erro) override;
    bool IntegraFinanceiro(Database& banco, const TNotaEntradaRegistro& nota,
                           const TMessageCallback& mensagens) override;

private:
    TdmGeralServer& m_geral;
    TdmFuncoesGerais& m_funcoes;
    TdmConexao& m_conexao;
    Impostos::TMediaImpostos m_media;
};
