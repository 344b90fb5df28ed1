#pragma once

// Small checks and look-ups of customers that billing makes: whether billing a sale to another customer needs an
// approval, where an approval stands, whether a zero-value payment condition may be refused, and other customers that
// share an e-mail address or a telephone.

#include "platform/sql/database.h"

class TdmConexaoServer;

/// Where the newest approval of a request stands.
namespace SituacaoAprovacao {
inline constexpr int Nenhuma = 0;
inline constexpr int Aguardando = 1;
inline constexpr int Recusada = 2;
inline constexpr int Aprovada = 3;
} // namespace SituacaoAprovacao

/// `APROVADO`: null waits, "N" and "C" refuse, "S" and "B" approve; anything else is no approval.
int SituacaoDoAprovado(const Value& aprovado);

class TChecagensCliente
{
public:
    /// Function whose approval billing another customer needs.
    static constexpr int FuncaoClienteFaturamento = 368;

    explicit TChecagensCliente(TdmConexaoServer& conexao) : m_conexao(conexao) {}

    /// 0 when there is nothing to approve: the attendance's own customer, or no cash payment; otherwise 1 plus the
    /// situation of the approval of `FuncaoClienteFaturamento`.
    int ValidaClienteFaturamento(int Empresa, int Revenda, int Contato, int Nro_os, int ClienteFat,
                                 const QString& Tipo_Servico_os) const;
    /// `Condicao` below 0 and `Valor_aprovacao` 0 match any. `Aprovacao` gets the approval's number, or 0.
    int BuscaSituacaoAprovacao(int Empresa, int Revenda, int Contato, int Funcao, int& Aprovacao, int Condicao,
                               double Valor_aprovacao) const;
    /// False when the contact returns an invoice whose original sale was worth nothing, in a dealership that bills
    /// zero-value work orders.
    bool BloqueiaCondicaoZerada(int pContato) const;

    /// The name of another customer with that home or work e-mail; empty when none.
    QString Procura_Email(const QString& email_casa, const QString& email_trabalho, int CodCli) const;
    /// The same for a telephone, then for a mobile. A pair that is not digits alone is not searched.
    QString Procura_Telefones(const QString& ddd, const QString& telefone, const QString& dddcelular,
                              const QString& celular, int CodCli) const;
    QString BuscaNomeCliente(int Cliente) const;

private:
    QString OutroCliente(const QString& condicao, const Parameters& valores, int CodCli) const;

    TdmConexaoServer& m_conexao;
};
