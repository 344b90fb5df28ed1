#pragma once

// What the workshop and parts-window rules read from work orders. Each kind of service of an order (external,
// internal, warranty, review) and its franchise close by themselves, and count in the period in which they do.

#include "commissions/calculation/parts_taxes.h"

struct TTipoServico
{
    char letra;
    /// Ends the names of the order's columns SERVICO_... (its state) and DTA_FIM_...
    const char* nome;
};

inline constexpr std::array<TTipoServico, 4> tiposDeServico{
    {{'I', "INTERNO"}, {'E', "EXTERNO"}, {'G', "GARANTIA"}, {'R', "REVISAO"}}};

/// Requires the order line with the alias `linha` to be of that kind of service, which it joins as TS.
TClausulas JuntaTipoServico(const QString& linha, char letra);

/// In each document the row has everything that describes it; the calculator adds the amounts.
template <typename Analitico>
struct TDocumentoOS
{
    Analitico analitico;
    int nroOs = 0;
    double valorVenda = 0;
};

/// The labour of one order and kind of service, with all labour taxes of the note that billed it.
struct TDocumentoMaoDeObra : TDocumentoOS<TAnaliticoOficina>
{
    double pis = 0;
    double cofins = 0;
    double issqn = 0;
    double csll = 0;
    double irrf = 0;
};

struct TDocumentoPecasOficina : TDocumentoOS<TAnaliticoOficina>
{
    TValoresImpostosPecas impostos;
};

/// `valorVenda` is the franchise less its discount; its two parts are before the discount.
struct TDocumentoFranquia : TDocumentoOS<TAnaliticoOficina>
{
    double pecas = 0;
    double servicos = 0;
    double desconto = 0;
};

struct TDocumentosOficina
{
    std::vector<TDocumentoMaoDeObra> maoDeObra;
    std::vector<TDocumentoPecasOficina> pecas;
    std::vector<TDocumentoFranquia> franquias;
    /// Here `valorVenda` is the franchise discount that the mechanic's billed labour bore.
    std::vector<TDocumentoFranquia> franquiasDeMecanicos;
};

/// The parts that one user requested for, or handed back from, one order and kind of service; gross and positive.
struct TDocumentoBoqueta : TDocumentoOS<TAnaliticoBoqueta>
{
    bool devolucao = false;
    double desconto = 0;
    /// The part of the discount that is franchise.
    double franquia = 0;
};

TDocumentosOficina BuscaDocumentos(const TSelecao& selecao, const TRegraOficina& regra);
std::vector<TDocumentoBoqueta> BuscaDocumentos(const TSelecao& selecao, const TRegraBoqueta& regra);
