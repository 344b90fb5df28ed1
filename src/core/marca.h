#pragma once

// Classifies the dealership's brand code, for modules that behave differently by maker.

#include "core/propriedades.h"

enum class TMarca {
    tmNone,
    tmFiat,
    tmMercedes,
    tmGM,
    tmHyundai,
    tmNissan,
    tmToyota,
    tmAudi,
    tmJeep,
    tmChrysler,
    tmVolkswagen,
    tmBYD,
    tmCHER,
    tmCH,
    tmCAOA,
    tmCHE
};
enum class TTipoMarca { ttmNone, ttmMaquinas, ttmAutomoveis, ttmCaminhoes, ttmMotos, ttmTratores, ttmPostos };
enum class TTipoTabela { tttTabelaDIn, tttTabelaParametro, tttTabelaXML };

inline const QStringList MarcaCherry{"CHE", "CH", "CHER", "CAOA"};
inline const QStringList MarcaHyundai{"HYU", "HYUN", "HYD", "HMB"};

TMarca Get_Marca(const TDadosRevenda& revenda);
/// `tmNone` and `ttmNone` match anything.
bool Get_Marca(const TDadosRevenda& revenda, TMarca marca, TTipoMarca tipo);
TTipoMarca Get_TipoMarca(const TDadosRevenda& revenda);
bool Get_TipoMarca(const TDadosRevenda& revenda, TTipoMarca tipo);
bool IsHyundai(const TDadosRevenda& revenda);

/// The table that the AGCO integration uses for this brand.
QString TabelaAGCO(const TDadosRevenda& revenda, TTipoTabela tabela);
