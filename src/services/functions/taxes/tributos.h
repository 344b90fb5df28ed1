#pragma once

// The tax services of one connection, as the general and the general-functions modules hand them out. Each is
// stateless; the arithmetic that needs no table is in the free functions of the headers of this folder.

#include "services/functions/taxes/aliquotas.h"
#include "services/functions/taxes/codigos_fiscais.h"
#include "services/functions/taxes/desoneracao.h"
#include "services/functions/taxes/difal.h"
#include "services/functions/taxes/media_movel.h"
#include "services/functions/taxes/reforma_tributaria.h"
#include "services/functions/taxes/retencoes.h"
#include "services/functions/taxes/situacao_tributaria.h"
#include "services/functions/taxes/tributacao.h"

namespace Impostos {

class TTributos
{
public:
    explicit TTributos(TdmConexao& conexao)
        : m_tributacao(conexao),
          m_aliquotas(conexao),
          m_difal(conexao),
          m_desoneracao(conexao, m_tributacao),
          m_retencoes(conexao),
          m_situacao(conexao),
          m_media(conexao),
          m_reforma(conexao)
    {}
    TTributos(const TTributos&) = delete;
    TTributos& operator=(const TTributos&) = delete;

    /// Tax codes, CFOP, benefit codes and how a sale is declared.
    const TTributacao& Tributacao() const { return m_tributacao; }
    const TAliquotas& Aliquotas() const { return m_aliquotas; }
    /// Interstate ICMS for final consumers.
    const TDifal& Difal() const { return m_difal; }
    /// Relieved ICMS and the withheld ICMS.
    const TDesoneracao& Desoneracao() const { return m_desoneracao; }
    /// IR and PCC withholding.
    const TRetencoes& Retencoes() const { return m_retencoes; }
    /// CST codes, NCM rules, IPI framing and a note's origin.
    const TSituacaoTributaria& SituacaoTributaria() const { return m_situacao; }
    /// The moving average of stock taxes.
    const TMediaImpostos& MediaImpostos() const { return m_media; }
    /// Whether the consumption-tax reform applies, and its tax codes.
    const TReformaTributaria& Reforma() const { return m_reforma; }
    /// The rules that read nothing, under the names the client modules give them.
    static double ArredondamentoISSQN(const QString& modo, double base, double aliquota)
    {
        return Impostos::ArredondamentoISSQN(modo, base, aliquota);
    }
    static QString RetornaCSTPisCofinsPorRegra(double basePisCofins, const QString& cfop, const QString& subTipo,
                                               const QString& pessoaFisJur)
    {
        return Impostos::RetornaCSTPisCofinsPorRegra(basePisCofins, cfop, subTipo, pessoaFisJur);
    }

private:
    TTributacao m_tributacao;
    TAliquotas m_aliquotas;
    TDifal m_difal;
    TDesoneracao m_desoneracao;
    TRetencoes m_retencoes;
    TSituacaoTributaria m_situacao;
    TMediaImpostos m_media;
    TReformaTributaria m_reforma;
};

} // namespace Impostos
