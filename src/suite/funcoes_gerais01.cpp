#include "suite/funcoes_gerais01.h"

#include "core/aplicacao.h"
#include "core/conexao_server.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "utils/json/json.h"
#include "utils/passwords.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>

namespace {

/// The end of validity of a PKCS#12 file (with its password) or of a PEM or DER certificate; nothing when none
/// can be read.
std::optional<QDateTime> Validade(const QString& arquivo, const QString& senha)
{
    const QByteArray conteudo = ReadFile(arquivo);
    for (const QSsl::EncodingFormat formato : {QSsl::Pem, QSsl::Der})
        if (const QList<QSslCertificate> lidos = QSslCertificate::fromData(conteudo, formato); !lidos.isEmpty())
            return lidos.first().expiryDate();
    QSslKey chave;
    QSslCertificate certificado;
    QList<QSslCertificate> cadeia;
    QBuffer buffer;
    buffer.setData(conteudo);
    buffer.open(QIODevice::ReadOnly);
    if (QSslCertificate::importPkcs12(&buffer, &chave, &certificado, &cadeia, senha.toUtf8()))
        return certificado.expiryDate();
    return std::nullopt;
}

} // namespace

QString AvisoCertificado(const QString& arquivo, std::optional<QDateTime> validade, const QDateTime& agora)
{
    if (!validade)
        return QString("O certificado digital \"%1\" não pôde ser lido.").arg(arquivo);
    const QString data = validade->toLocalTime().toString("dd/MM/yyyy");
    if (*validade <= agora)
        return QString("O certificado digital \"%1\" venceu em %2.").arg(arquivo, data);
    if (agora.daysTo(*validade) < ZGFuncoesGerais01::DiasAvisoCertificado)
        return QString("O certificado digital \"%1\" vence em %2.").arg(arquivo, data);
    return {};
}

void ZGFuncoesGerais01::DLL_VerificaCertificados()
{
    TdmConexaoServer& conexao = Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    Cursor revenda = conexao.Consulta(
        "select PATH_CERTIFICADO, PASSWORD_CERTIFICADO from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
        {aplicacao.Empresa, aplicacao.Revenda});
    if (!revenda.Next())
        return;
    const QString arquivo = revenda[0].AsString().trimmed();
    if (arquivo.isEmpty())
        return;
    const QString senha = revenda[1].AsString();
    const std::optional<QDateTime> validade =
        QFileInfo::exists(arquivo) ? Validade(arquivo, senha.isEmpty() ? QString() : QELUtils::Descriptografa(senha))
                                   : std::nullopt;
    if (const QString aviso = AvisoCertificado(arquivo, validade, Clock::Now()); !aviso.isEmpty())
        Prompts::Current().Show({.kind = MessageKind::Warning, .text = aviso});
}

QString ZGFuncoesGerais01::DLL_BuscaClienteDataLake(const QString& cpf, const QString& /*usuario*/,
                                                    const QString& /*cgcEmpresa*/, const QString& /*enderecoWeb*/)
{
    QString digitos = cpf;
    digitos.remove(QRegularExpression("[^0-9]"));
    if (digitos.isEmpty() || digitos.size() > 11)
        return {};
    Cursor r = Conexao().Consulta("select C.CLIENTE, C.NOME, PF.CPF, C.E_MAIL_CASA, C.E_MAIL_TRABALHO, C.DDD_CELULAR,"
                                  " C.CELULAR from FAT_PESSOA_FISICA PF join FAT_CLIENTE C on C.CLIENTE = PF.CLIENTE"
                                  " where PF.CPF = ? order by C.CLIENTE",
                                  {digitos.toLongLong()});
    if (!r.Next())
        return {};
    const QString email = r["E_MAIL_CASA"].AsString().trimmed();
    const QString celular =
        r["CELULAR"].IsNull() ? QString() : r["DDD_CELULAR"].AsString().trimmed() + r["CELULAR"].AsString().trimmed();
    TJsonNameTable cliente(JsonOrder::Insertion);
    cliente.PutO("cliente", r["CLIENTE"].AsInteger());
    cliente.PutO("nome", r["NOME"].AsString().trimmed());
    cliente.PutO("cpf", QString::number(r["CPF"].AsLargeInt()).rightJustified(11, u'0'));
    cliente.PutO("email", email.isEmpty() ? r["E_MAIL_TRABALHO"].AsString().trimmed() : email);
    cliente.PutO("celular", celular);
    return IJsonNode(cliente).AsJSon({.escape = true});
}
