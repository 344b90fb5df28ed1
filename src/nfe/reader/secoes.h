#pragma once

// The readers of a note's groups, shared by all layouts: an element that a layout lacks simply reads as absent.
// Each reads a deliberate subset of its group; the model's other fields keep their defaults.

#include "nfe/model/nota_fiscal.h"
#include "nfe/reader/elemento_xml.h"

void LeIdentificacao(const ElementoXml& ide, TIde& identificacao);

void LeEmitente(const ElementoXml& grupo, TEmitente& emitente);
void LeDestinatario(const ElementoXml& dest, TDestinatario& destinatario);
void LeLocais(const ElementoXml& infNFe, TNotaFiscalEletronica& nota);
void LeTransporte(const ElementoXml& transp, TFrete& frete);

/// Appends the items one by one, so that those before a failure stay. An item without a code is passed over.
void LeItens(const ElementoXml& infNFe, TNotaFiscalEletronica& nota);
void LeICMS(const ElementoXml& grupos, TVersao versao, TIcms& icms);
/// The taxes other than ICMS and those of the reform.
void LeOutrosImpostos(const ElementoXml& grupos, TImposto& imposto);
void LeImpostosDaReforma(const ElementoXml& grupos, TProduto& produto);

void LeTotais(const ElementoXml& total, TNotaFiscalEletronica& nota);
void LeTotaisIBSCBS(const ElementoXml& total, TTotalIBSCBSTot& totais);

void LeCobranca(const ElementoXml& cobr, QList<TTitulo>& titulos);
void LeInfAdicionais(const ElementoXml& infAdic, TNotaFiscalEletronica& nota);
void LeCompra(const ElementoXml& grupo, TCompra& compra);
void LeProtocolo(const ElementoXml& infProt, TProtocolo& protocolo);
