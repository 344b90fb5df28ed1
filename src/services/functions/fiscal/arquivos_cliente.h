#pragma once

// The files kept for a customer in the dealership's shared folders (scanned notes and images, copies of DANFEs) are
// named from the customer's CPF or CNPJ as 14 digits, then the document's own parts, joined by the dealership's
// separator. A customer without either document has no name of their own: every such customer would share
// "00000000000000", so no file is looked for or written for them.

#include <QString>
#include <QStringList>

#include <optional>

class TdmConexaoServer;

struct TDocumentoCliente
{
    /// 14 digits; empty when the customer has neither CPF nor CNPJ.
    QString digitos;

    bool Tem() const { return !digitos.isEmpty(); }
};

/// Nothing for a customer that does not exist.
std::optional<TDocumentoCliente> LeDocumentoCliente(const TdmConexaoServer& conexao, int cliente);

/// The path in `pasta` of the customer's file made of `partes` joined by `separador`, then `extensao` as it stands;
/// empty when a part would lead outside the folder.
QString ArquivoDoCliente(const QString& pasta, const TDocumentoCliente& documento, const QStringList& partes,
                         const QString& separador, const QString& extensao);
