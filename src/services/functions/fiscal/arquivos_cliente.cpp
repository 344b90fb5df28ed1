#include "services/functions/fiscal/arquivos_cliente.h"

#include "core/conexao_server.h"
#include "services/functions/fiscal/nome_de_arquivo.h"

std::optional<TDocumentoCliente> LeDocumentoCliente(const TdmConexaoServer& conexao, int cliente)
{
    Cursor linha = conexao.Consulta("select PF.CPF, PJ.CGC from FAT_CLIENTE CLI"
                                    " left join FAT_PESSOA_FISICA PF on PF.CLIENTE = CLI.CLIENTE"
                                    " left join FAT_PESSOA_JURIDICA PJ on PJ.CLIENTE = CLI.CLIENTE"
                                    " where CLI.CLIENTE = ?",
                                    {cliente});
    if (!linha.Next())
        return std::nullopt;
    const qint64 numero = linha[0].AsLargeInt() + linha[1].AsLargeInt();
    if (numero <= 0)
        return TDocumentoCliente{};
    return TDocumentoCliente{.digitos = QString::number(numero).rightJustified(14, u'0')};
}

QString ArquivoDoCliente(const QString& pasta, const TDocumentoCliente& documento, const QStringList& partes,
                         const QString& separador, const QString& extensao)
{
    if (!documento.Tem())
        return {};
    return CaminhoNaPasta(pasta, (QStringList{documento.digitos} + partes).join(separador) + extensao);
}
