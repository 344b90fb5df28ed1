#include "services/general/nota_entrada/etapa_itens.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/general/geral_server.h"
#include "services/general/notas/notas_fiscais.h"

#include <algorithm>

TEtapaItens::TEtapaItens(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
    : e(estado),
      o(estado.opcoes),
      n(estado.nota),
      s(estado.somas),
      r(recursos),
      nota(recursos.datasets.cdsNota()),
      tributos(recursos.geral.Tributos()),
      banco(recursos.conexao.Banco()),
      aplicacao(recursos.conexao.Contexto()),
      importada(estado.nota.NOTA_PRODUTO_IMPORTADO == "S"),
      somenteXml(estado.nota.SomenteValoresXml),
      desoneradoNaNota(estado.nota.ICMSDESONERADO_DESCONTADONOTA == "S"),
      brutoRena(estado.nota.BASE_ICMS_RETIDO_BRUTO && recursos.conexao.Contexto().DadosRevenda.Marca == "RENA")
{}

double TEtapaItens::BasePisCofins(const RItemLista& it, double icms) const
{
    double base = brutoRena ? it.Vlr_Total : it.Vlr_Total - it.Vlr_Desc.EmReais();
    if (desoneradoNaNota && !brutoRena)
        base -= it.Vlr_ICMS_Desonerado;
    if (n.bPvExcluirICMSBasePisCofins && !somenteXml && n.SubtipoTransacao != "T" && n.SubtipoTransacao != "D") {
        if (n.bPvEclICMSDiferBasePisCofins && it.Vlr_ICMSDiferido > 0)
            icms += it.Vlr_ICMSDiferido - it.ValICMSDiferidoFSEE;
        base -= icms;
        if (n.bPvExcluirFCPBasePisCofins)
            base -= it.ValICMSCombPobreza + it.Val_FCP_OUTROS;
        if (it.Val_Credito_ICMS_Simples_Nac > 0)
            base -= it.Val_Credito_ICMS_Simples_Nac;
    }
    return std::max(base, 0.0);
}
