#pragma once

// JSON requests to the suite's web back end. The SQL monitor sees each one, its passwords and tokens masked.

#include <QString>

class TdmConexao;
namespace QELUtils {
struct AcessoREST;
}

/// The back end, and the logged user's credentials for it.
QELUtils::AcessoREST AcessoDoUsuario(TdmConexao& conexao);

struct TRequisicaoJSON
{
    QString url;
    /// "GET", "POST", "PUT" or "DELETE".
    QString tipo = "GET";
    QString corpo;
    /// UTF-8 rather than Windows-1252. An authenticated request is always UTF-8.
    bool ajustaCodificacao = true;
    /// With a token of the back end for the current user.
    bool autenticaZavorGVX = false;
};

/// A record for the suite's log service.
struct TRequestKalbet
{
    int Empresa = 0;
    int Revenda = 0;
    int Usuario = 0;
    int Processo = 0;
    int Operacao = 0;
    QString Descricao;
};

class TRequisicoesWeb
{
public:
    explicit TRequisicoesWeb(TdmConexao& conexao) : m_conexao(conexao) {}

    /// The answer's text. Throws when there is no answer, and for a status that is not a success.
    QString RequisicaoJSON(const TRequisicaoJSON& requisicao);
    /// For an answer that is a file.
    QByteArray RequisicaoArquivo(const TRequisicaoJSON& requisicao);
    /// An answer that is a JSON string, as text to show.
    static QString TrataRetornoZavorGVX(QString retorno);

    /// Whether the back end was built more than ten days ago. When that cannot be told, logs why and answers false.
    bool ZavorGVXWebDesatualizado();
    void GravaKalbetAsync(const TRequestKalbet& registro, int severidade);

private:
    TdmConexao& m_conexao;
};
