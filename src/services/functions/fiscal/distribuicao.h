#pragma once

#include <functional>

// The import of the fiscal documents that the national distribution service hands the dealership, in numbered batches:
// each document carries its NSU and the answer tells the last one handed out. A call fetches one batch after the NSU
// stored per company and dealership in `GER_NUMERADOR` and records each NF-e or CT-e that concerns the dealership: a
// row of `FAT_NFE_DOWNLOAD` for the current company and dealership and, for a complete document, its XML in
// `FAT_XMLNFE_RECEBIDO`, once per key. A document seen again only updates its row. The stored NSU only moves forward,
// and never past a document whose rows were not written; `NFE_DOWNLOAD` is "S" only once the XML row exists.
// The NF-e settings (parametros_nfe.h) must have been loaded.

#include "platform/value.h"

#include <QString>

#include <vector>

class TdmGeralServer;
class TLogErro;
class QDomElement;

struct TSituacaoServico;

class TDistribuicaoDocumentos
{
public:
    TDistribuicaoDocumentos(TdmGeralServer& geral, const TLogErro& logErro) : m_geral(geral), m_logErro(logErro) {}

    /// `nsu` other than 0 asks after it instead of the stored one, which it never lowers; an empty `cnpj` is the
    /// dealership's. The situation is the service's answer. Throws when the answer does not parse or the database
    /// fails.
    void DistribuicaoDFe(int empresa, int revenda, int nsu, TSituacaoServico& situacao, const QString& cnpj = {});
    /// The same for transport documents (CT-e), where the dealership is the taker.
    void DistribuicaoCTe(int empresa, int revenda, int nsu, TSituacaoServico& situacao, const QString& cnpj = {});

private:
    struct Lote;

    Lote NovoLote(const char* tabela, int empresa, int revenda, const QString& cnpj) const;
    template <typename Comando>
    void Pede(Comando& comando, Lote& lote, TSituacaoServico& situacao,
              void (TDistribuicaoDocumentos::*importa)(const QString&, Lote&));
    /// A row of `FAT_XMLNFE_RECEBIDO` after its sequence number: key, issuer, number, series, date, recipient, value
    /// and XML.
    void InsereXml(std::vector<Value> valores);

    void ImportaDocumentosDFe(const QString& resposta, Lote& lote);
    void ImportaDocumentosCTe(const QString& resposta, Lote& lote);
    void ImportaNFe(const QString& xml, const QDomElement& nfeProc, int nsu, Lote& lote);
    void ImportaResumo(const QDomElement& resNFe, int nsu, Lote& lote);
    void ImportaCTe(const QString& xml, const QDomElement& cteProc, int nsu, Lote& lote);

    /// Imports one document of the batch, all of its rows or none. A document that cannot be read or stored is
    /// logged with its NSU and its reason, keeps a row of its key when it has one, and the batch goes on past it; a
    /// failure of the connection or of the database (a lock among them) stops the batch.
    void ImportaDocumento(Lote& lote, const std::function<void(QString& chave)>& importa);
    /// Runs the batch; the stored NSU moves past each document completed, also when a later one fails.
    void Processa(Lote& lote, const QString& resposta, void (TDistribuicaoDocumentos::*importa)(const QString&, Lote&));

    TdmGeralServer& m_geral;
    const TLogErro& m_logErro;
};
