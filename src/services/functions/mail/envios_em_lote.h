#pragma once

// Two batch mailings built from a list that a window prepared: each customer gets the list of his receivable titles,
// with the boletos attached and the banks' instructions where the dealership publishes boleto links, and each seller
// the invoices whose storage returns are due. Rows are grouped by customer or seller first: one mail each. Values of
// the rows are escaped in the HTML; the dealership's own templates and bank instructions are not.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TdmConexao;
class TEmailsAutomaticos;

struct TTituloEmail
{
    int cliente = 0;
    QString nome;
    int empresa = 0;
    int revenda = 0;
    qint64 titulo = 0;
    QString duplicata;
    QDate vencimento;
    double valTitulo = 0;
    double saldo = 0;
    int banco = 0;
    QString nossoNumero;
    QString dvNossoNumero;
    std::optional<QByteArray> pdfBoleto;
};

struct TNotaArmazenagem
{
    int codVendedor = 0;
    QString vendedor;
    int numeroNota = 0;
    QString serieNota;
    QString nomeCliente;
    QDate devolucao;
    double totalNota = 0;
};

class TEnviosEmLote
{
public:
    TEnviosEmLote(TdmConexao& conexao, TEmailsAutomaticos& emails) : m_conexao(conexao), m_emails(emails) {}

    /// Marks a customer's titles as mailed only once his mail went out. Answers how many mails went out.
    int PreparaEmailTitulosReceber(const QList<TTituloEmail>& titulos, bool envUsuario, bool senhaBoleto);
    /// Whether some title of the customer is of a bank that publishes boleto links.
    bool ValidaDadosLinkBoleto(const QList<TTituloEmail>& titulos, int cliente) const;
    /// Answers how many mails went out.
    int PreparaEmailarmazenagem(const QList<TNotaArmazenagem>& notas);

private:
    TdmConexao& m_conexao;
    TEmailsAutomaticos& m_emails;
};
