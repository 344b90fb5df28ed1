#pragma once

// One calculator per business line: from a rule and the documents that it selected to the formula's result. They
// read no database. Their gates and bases differ on purpose, as dealerships have built their pay on them.

#include "commissions/calculation/parts_documents.h"
#include "commissions/calculation/scheduling_documents.h"
#include "commissions/calculation/tally.h"
#include "commissions/calculation/vehicle_documents.h"
#include "commissions/calculation/work_order_documents.h"

void CalculaRegraVeiculo(const TRegraVeiculo& regra, TDocumentosVeiculos lidos, TApuracaoFormula& formula);
void CalculaRegraPecas(const TRegraPecas& regra, TDocumentosPecas lidos, TApuracaoFormula& formula);
void CalculaRegraOficina(const TRegraOficina& regra, TDocumentosOficina lidos, TApuracaoFormula& formula);
void CalculaRegraBoqueta(const TRegraBoqueta& regra, std::vector<TDocumentoBoqueta> documentos,
                         TApuracaoFormula& formula);
void CalculaRegraAgendamento(const TRegraAgendamento& regra, std::vector<TDocumentoAgendamento> documentos,
                             TApuracaoFormula& formula);
