#include "services/general/utilidades.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"
#include "platform/launcher.h"
#include "utils/passwords.h"

#include <QDir>
#include <QRegularExpression>

namespace {

/// Null when blank. The command runs as written, without the translation for the database kind.
Value PrimeiroValor(const TdmConexao& conexao, const QString& comando)
{
    if (!comando.contains("SELECT", Qt::CaseInsensitive))
        return {};
    const Value valor = conexao.Banco().Scalar(comando);
    return valor.AsString().trimmed().isEmpty() ? Value() : valor;
}

} // namespace

bool TUtilidades::EhBaseDeProducao()
{
    const TInstalacao& instalacao = m_conexao.Contexto().Instalacao;
    const QString marca =
        QELUtils::Criptografa(QString(instalacao.DataBase + "-" + instalacao.Credenciais.UsuarioOracle).toUpper());
    const QString registrada = m_conexao.Escalar("select BASE_PRODUCAO from GER_EMPRESA where EMPRESA = 1").AsString();
    if (!registrada.isEmpty())
        return registrada == marca;
    m_conexao.Banco().Execute("update GER_EMPRESA set BASE_PRODUCAO = ? where EMPRESA = 1", {marca});
    return true;
}

QString TUtilidades::SelQueryStr(const QString& comando) const
{
    return PrimeiroValor(m_conexao, comando).AsString();
}

int TUtilidades::SelQueryInt(const QString& comando) const
{
    const Value valor = PrimeiroValor(m_conexao, comando);
    return valor.IsNull() ? -1 : valor.AsInteger();
}

QString TUtilidades::ListaDLL() const
{
    const QDir pasta(m_conexao.Contexto().PastaExecutavel());
    QString lista = "DLL pasta Client " + pasta.path() + "/\n";
    for (const QFileInfo& arquivo : pasta.entryInfoList({"*.dll", "*.bpl"}, QDir::Files))
        lista += arquivo.fileName() + "|" + FormatDateTime(arquivo.lastModified().toUTC()) + "\n";
    return lista;
}

void TUtilidades::ExecutaShell(const QString& comando)
{
    std::ignore = Launcher::Current().Open(QUrl::fromUserInput(comando, QDir::currentPath()));
}

QString TUtilidades::RetornaLogoCorpoEmail(int empresa, int revenda, const QString& conteudo) const
{
    const Value logo =
        m_conexao.Escalar("select LOGOMARCA from GER_REVENDA where EMPRESA = ? and REVENDA = ?", {empresa, revenda});
    return QString(R"(<html><body>%1<h1> </h1><img src="data:image/jpeg;base64, %2"></body></html>)")
        .arg(conteudo, QString::fromLatin1(logo.AsBytes().toBase64()));
}

QString TUtilidades::RemoveCaracterEspecialEmail(QString email)
{
    static const QRegularExpression especiais("[^0-9A-Za-z_.@-]");
    return email.remove(especiais);
}

QString TUtilidades::BuscaEnviaPdfRevenda() const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const Value envia = m_conexao.Escalar("select NFE_ENVIA_PDF from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                                          {aplicacao.Empresa, aplicacao.Revenda});
    return envia.AsBoolean() ? "S" : "N";
}
