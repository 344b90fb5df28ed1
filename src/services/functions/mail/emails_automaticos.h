#pragma once

// The framework's automatic e-mails, each read from the current dealership's account and sent as one new message:
// payment notices to suppliers, generic messages, scheduled reports, rental receipts, service-invoice notices, storage
// returns and receivable titles. A mail that does not go out answers false; where the service says so, the account's
// `USUARIO_RETORNO` is also told through the internal messages.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TdmConexao;

/// A boleto to attach, held in memory.
struct TBoletoAnexo
{
    QByteArray pdf;
    /// Only its last component is used.
    QString nome;
};

struct TReciboLocacao
{
    /// A file to attach, or blank.
    QString anexo;
    int recibo = 0;
    QString dataEmissao;
    QString numeroNota;
    QString serieNota;
    QString nomeCliente;
};

class TEmailsAutomaticos
{
public:
    explicit TEmailsAutomaticos(TdmConexao& conexao) : m_conexao(conexao) {}

    /// To the supplier's addresses that receive payment notices; false, and nothing sent, when there is none.
    bool EnviaEmailPagar(int cliente, const QString& empresa, const QString& revenda, const QString& nroTitulo,
                         const QString& nroDuplicata, double valor, const QString& dataPagto);
    /// The payment date written in the program's date and time format.
    bool EnviaEmailPagar(int cliente, const QString& empresa, const QString& revenda, const QString& nroTitulo,
                         const QString& nroDuplicata, double valor, const QDateTime& dataPagto);
    bool EnviaEmailGenerico(const QString& destinatario, const QString& assunto, const QString& corpo,
                            const QString& anexo);
    /// The scheduled report of the automatic login's menu and process, to the schedule's recipients.
    bool EnviaEmails(const QString& anexo, const QString& padrao);
    /// `retorno` is empty after a send, else it says what failed.
    bool EnviaEmailsLocacao(const TReciboLocacao& recibo, QString& retorno);
    /// The issue date, in place of the receipt's, written in the program's date and time format.
    bool EnviaEmailsLocacao(TReciboLocacao recibo, const QDateTime& dataEmissao, QString& retorno);
    bool EnviaEmailsNFSe(const QStringList& mensagem);
    /// `conteudo` is HTML of the dealership's own.
    bool EnviaEmailsarmazenagem(const QString& assunto, const QString& conteudo, const QString& emailUsuario,
                                const QString& destinatarios);
    bool EnviaEmailsTitulosReceber(const QString& assunto, const QString& conteudo, const QString& emailUsuario,
                                   const QString& destinatarios, const QList<TBoletoAnexo>& arquivos, bool envUsuario);

    /// An internal message from user 0 about a failed automatic mail.
    void AvisaErroEmail(const QString& texto, int usuarioDestino);

    /// The page into which the HTML mails put their content, one paragraph per line.
    static QString PaginaHtml(const QString& conteudo);

private:
    /// Tells `USUARIO_RETORNO`, when set, what failed.
    void AvisaRetorno(std::optional<int> usuarioRetorno, const QString& texto);

    TdmConexao& m_conexao;
};
