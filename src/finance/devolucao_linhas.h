#pragma once

// What the parts of the automatic return share: the tolerance of its amounts, a title's key, and how its loaders
// read the titles of the returned note.

#include "finance/devolucao_automatica.h"
#include "finance/linha.h"
#include "finance/titulos.h"

#include <QString>

namespace DevolucaoAutomatica {

/// Two amounts closer than this are equal.
inline constexpr double Tolerancia = 0.001;

inline TChaveTitulo Chave(const TTituloOrigem& titulo)
{
    return {.empresa = titulo.empresa,
            .revenda = titulo.revenda,
            .titulo = titulo.titulo,
            .duplicata = titulo.duplicata,
            .cliente = titulo.cliente,
            .tipo = titulo.tipo};
}

/// The sums of a title's payments and returns, joined to the title aliased FT.
inline const char* const SomasDoTitulo =
    " left join (select EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, sum(coalesce(VAL_PAGAMENTO, 0)) as VALOR"
    " from FIN_TITULO_PAGAMENTO group by EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) PG"
    " on PG.EMPRESA = FT.EMPRESA and PG.REVENDA = FT.REVENDA and PG.TITULO = FT.TITULO"
    " and PG.DUPLICATA = FT.DUPLICATA and PG.CLIENTE = FT.CLIENTE and PG.TIPO = FT.TIPO"
    " left join (select EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, sum(coalesce(VAL_DEVOLUCAO, 0)) as VALOR"
    " from FIN_DEVOLUCAO group by EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) DV"
    " on DV.EMPRESA = FT.EMPRESA and DV.REVENDA = FT.REVENDA and DV.TITULO = FT.TITULO"
    " and DV.DUPLICATA = FT.DUPLICATA and DV.CLIENTE = FT.CLIENTE and DV.TIPO = FT.TIPO";

inline const char* const ColunasOrigem =
    "FT.EMPRESA, FT.REVENDA, FT.TITULO, FT.DUPLICATA, FT.CLIENTE, FT.TIPO, FT.STATUS,"
    " FT.CAIXA, FT.BANCO, FT.ORIGEM, FT.TIPO_COBRANCA, FT.OPERACAO, FT.DEPARTAMENTO";

/// The key and the columns every loader reads of a title.
inline TTituloOrigem Origem(const TLinha& linha)
{
    return {.empresa = linha["EMPRESA"].AsInteger(),
            .revenda = linha["REVENDA"].AsInteger(),
            .operacao = linha["OPERACAO"].IsNull() ? 0 : linha["OPERACAO"].AsInteger(),
            .titulo = linha["TITULO"].AsLargeInt(),
            .duplicata = linha.Texto("DUPLICATA"),
            .cliente = linha["CLIENTE"].AsInteger(),
            .tipo = linha.Texto("TIPO"),
            .status = linha.Texto("STATUS"),
            .tipoCobranca = linha.Texto("TIPO_COBRANCA"),
            .departamento = linha["DEPARTAMENTO"].IsNull() ? 0 : linha["DEPARTAMENTO"].AsInteger(),
            .banco = linha.Texto("BANCO"),
            .caixa = linha.Texto("CAIXA"),
            .origem = linha.Texto("ORIGEM")};
}

inline const QString HistoricoDevolucao = "Devolução efetuada no processo de devolução automática.";

} // namespace DevolucaoAutomatica
