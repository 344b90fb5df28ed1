#pragma once

// What billing writes around the issue of a fiscal document: the consumer e-invoice's printable image and the NF-e
// XML kept with the note, the bank's collection number on a title, the telesales cost and profit of a billed note's
// parts and services, and whether the dealership requires the mandatory client fields for a kind of customer.
// Every error reaches the caller; a note or title that does not exist changes nothing and is not an error.

#include "platform/value.h"

#include <QByteArray>
#include <QString>

class Database;
class TdmFaturamento2Server;

/// The key of a note of the session's company and dealership, as the fiscal documents hand it over.
struct TNotaDocumento
{
    QString numero;
    QString serie;
    QString tipoTransacao;
    QString contador;
};

struct TNossoNumero
{
    int empresa = 0;
    int revenda = 0;
    int titulo = 0;
    int cliente = 0;
    QString duplicata;
    /// Digits only.
    QString nossoNumero;
    QString digito;
};

/// Windows-1252 bytes; a character that it lacks is written as an XML numeric reference, so that none is lost.
QByteArray XmlEmWindows1252(QStringView xml);

class TStatusDocumentos
{
public:
    explicit TStatusDocumentos(TdmFaturamento2Server& modulo) : m_modulo(modulo) {}

    /// `danfe` in the ANSI code page.
    void AtualizaCFE(const TNotaDocumento& nota, const QByteArray& danfe) const;
    void AtualizaNFE(const TNotaDocumento& nota, const QString& xml) const;
    /// On `conexao`, for this statement only.
    void AtualizaNossoNumero(const TNossoNumero& titulo, Database& conexao) const;
    /// Each line of an item, and of a service, gets the totals of the whole item or service. The suite's kind and
    /// message arguments are dropped: nothing reads them.
    void AtualizaNFVarnoqueTeleVendas(int empresa, int revenda, qint64 nroNF, const QString& serieNF, int contador,
                                      const QString& tipoTransacao) const;
    /// "E" especial, "N" normal, "P" prospecção, "L" lista negra, "1" ouro, "2" prata, "3" bronze.
    bool VerificaTipoClienteObr(const QString& tipoCliente) const;

private:
    void AtualizaNota(const TNotaDocumento& nota, const QString& coluna, const Value& valor) const;

    TdmFaturamento2Server& m_modulo;
};
