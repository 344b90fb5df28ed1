#pragma once

// Single questions that the suite's windows ask the general functions: an attribute of a transaction type or of a
// supplying source, the name of a function, what a used vehicle cost, whether fiscal documents of a CNPJ may be
// downloaded, the payment conditions of a sale and its advances, the gate-house release of a vehicle proposal, and the
// next posting of a work order's parts request.

#include "platform/value.h"

#include <QDate>
#include <QString>

class TAplicacao;
class TdmConexao;
struct TQtdFulfillment;
class TMessageCallback;

/// False only when the dealership takes documents addressed to its own CNPJ alone, and this is another.
bool CNPJPermitidoDownload(const TAplicacao& aplicacao, const QString& cnpj);

class TConsultasNegocio
{
public:
    TConsultasNegocio(TdmConexao& conexao, const TMessageCallback& callback) : m_conexao(conexao), m_callback(callback)
    {}

    /// That column of `FAT_TIPO_TRANSACAO` as text; empty without the row and on any failure, which with
    /// `ExibirMsgErro` is sent as error 2368. Only a plain column name is asked for.
    QString BuscaAtributoTransacao(const QString& Transacao, const QString& Atributo, bool ExibirMsgErro) const;
    /// The same for `FAT_FONTE`, error 2369.
    QString BuscaAtributoFonteFornecedora(int Fonte, const QString& Atributo, bool ExibirMsgErro) const;
    /// "FUNÇÃO NÃO ENCONTRADA" when there is no such function.
    QString BuscaDescricaoFuncao(int pfFuncao) const;
    /// The cost of the purchase movement that brought the vehicle in; 0 without one.
    double BuscaValorCompraVeicUsado(int pEmpresa, const QString& pVeiculo) const;
    /// False only for another CNPJ than the dealership's, when it downloads its own documents alone.
    bool CNPJPermitidoDownload(const QString& CNPJ) const;

    /// The payment conditions of the proposal, or else of the work-order contact, of kind "D" (not cash), "B" (not
    /// cash and blocking credit), "A" (advances) or any (all); 0 when neither is given, -1 when the query fails.
    int VerificaCondPagto(const QString& sPfTipoDeConsulta, const QString& sPfNrContato,
                          const QString& sPfNrProposta) const;
    /// With an advance among the conditions, the reference must be a debit note of payment in advance.
    bool AdiantamentoReferenciadoOK(const QString& sPfChaveRef, const QString& sPfNrContato,
                                    const QString& sPfNrProposta) const;
    bool EhNDAntecipacaoPagto(int pEmpresa, int pRevenda, const QString& sPfChaveRef) const;
    /// False when the proposal is unknown or any of its gate-house records is refused ("N"). `pDtLiberacao` is the
    /// expected delivery date of the last record read.
    bool PortariaLiberada(int pProposta, int pEmpresa, int pRevenda, QDate& pDtLiberacao) const;
    bool PortariaLiberada(int pProposta, int pEmpresa, int pRevenda) const;
    /// 1 for the first, and when the query fails (which is shown).
    int BuscaProximoNroLancamento(int Contato) const;

    /// The statement of reports/sql_fulfillment.h, with the current dealership's fulfilment transaction type.
    QString MontaSQLQtdFulfillment(const TQtdFulfillment& consulta) const;
    /// An identical vehicle bought from the factory earlier and still free in stock (first in, first out): the
    /// latest such one goes to `pfVeiculoMaisAntigo`. A vehicle of another open proposal is not free; one of
    /// `pfProposta` is.
    bool ExisteVeiculosMaisAntigos(int pfEmpresa, int pfRevenda, int pfProposta, const QString& pfVeiculo,
                                   QString& pfVeiculoMaisAntigo) const;
    /// The fiscal-printer program code of the dealership's state, else of "SP"; empty without either.
    QString RetornaCodigoMD5() const;

private:
    QString Atributo(const QString& tabela, const QString& coluna, const Value& chave, const QString& atributo,
                     bool exibirMsgErro, const QString& mensagem) const;

    TdmConexao& m_conexao;
    const TMessageCallback& m_callback;
};
