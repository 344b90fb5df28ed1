#pragma once

// The second billing module's server half: the billing queries as providers that the client's datasets bind to, and
// the server operations, one small class per theme (commission formulas, brand export queues, fiscal-document
// status).
//
// Every query keeps its parameters bound, on every database kind: a text with markers is translated once with the
// session's dealership and its prices, and each open translates it again with dealership 1, prices off.

#include "billing/faturamento/filas_marcas.h"
#include "billing/faturamento/formulas_comissao.h"
#include "billing/faturamento/status_documentos.h"
#include "platform/data/provider.h"

#include <QHash>

class TdmConexao;

class TdmFaturamento2Server
{
public:
    explicit TdmFaturamento2Server(TdmConexao& conexao);
    TdmFaturamento2Server(const TdmFaturamento2Server&) = delete;
    TdmFaturamento2Server& operator=(const TdmFaturamento2Server&) = delete;

    /// Nothing to do: this module initialises no library.
    void CriadmServer() {}

    /// The provider of a query, by its name with "dsp" (or the dataset's "sds" or "cds"). `dspAuxSped` serves the
    /// query of `dspAprovacoes`. Throws for a name the module does not have, and for the queries that serve only
    /// the server operations.
    Provider Provedor(const QString& nome) const;
    /// A query as a server operation runs it, by its dataset's name ("sdsX"), those without a provider included.
    /// Throws for a name the module does not have.
    Provider Consulta(const QString& sds) const;
    /// The text as it runs on this database kind, before each open.
    QString TextoParaAbrir(const QString& sql) const;

    /// The context's kind, or the connection's when the configuration names none.
    QString BancoDados() const;
    Database& Banco() const;
    TdmConexao& Conexao() const { return m_conexao; }

    TFormulasComissao& Formulas() { return m_formulas; }
    TFilasMarcas& Marcas() { return m_marcas; }
    TStatusDocumentos& Documentos() { return m_documentos; }

    /// Hands the module to the web host and answers the host's code.
    int ShowModalZavor();

private:
    TdmConexao& m_conexao;
    /// The designed texts, after the translation of set-up.
    QHash<QString, QString> m_textos;
    TFormulasComissao m_formulas;
    TFilasMarcas m_marcas;
    TStatusDocumentos m_documentos;
};
