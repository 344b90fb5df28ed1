#include "services/functions/log_erro.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/files.h"

#include <QFile>

namespace {

bool Insere(TdmConexao& conexao, const TRelatoErro& relato, const QDateTime& momento, bool vazioEhNulo)
{
    constexpr int TamanhoFormulario = 250;
    constexpr int TamanhoTexto = 4000;
    const auto texto = [=](const QString& valor, int tamanho) {
        return vazioEhNulo && valor.trimmed().isEmpty() ? Value() : Value(valor.left(tamanho));
    };
    const auto local = [&](int codigo) {
        return vazioEhNulo && (relato.empresa < 1 || relato.revenda < 1) ? Value() : Value(codigo);
    };
    return conexao.ExecutaDMLParam(
        "insert into GER_LOG_ERRO (USUARIO, DTA_ERRO, FORMULARIO, EMESSAGE, SQL, MENSAGEM, EMPRESA, REVENDA, ZAVOR_GVX)"
        " values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {relato.usuario, momento, texto(relato.formulario, TamanhoFormulario), texto(relato.eMessage, TamanhoTexto),
         texto(relato.sql, TamanhoTexto), texto(relato.mensagem, TamanhoTexto), local(relato.empresa),
         local(relato.revenda), relato.zavorGVX});
}

} // namespace

bool TLogErro::GravaLogErro(const TRelatoErro& relato) const
{
    try {
        return Insere(m_conexao, relato, m_conexao.Contexto().DataHora(), true);
    } catch (const Error& erro) {
        m_conexao.SetMensagemErro(erro.Message());
        return false;
    }
}

bool TLogErro::GravaRelato(const TRelatoErro& relato, const QDateTime& momento) const
{
    return Insere(m_conexao, relato, momento, false);
}

QString EscreveLogSemData(const QString& arquivo, const QString& texto)
{
    QByteArray linha = texto.toUtf8() + '\n';
    if (QFile arquivoExistente(arquivo); arquivoExistente.size() > 0 && arquivoExistente.open(QIODevice::ReadOnly)
                                         && arquivoExistente.seek(arquivoExistente.size() - 1)
                                         && arquivoExistente.read(1) != "\n")
        linha.prepend('\n');
    AppendToFile(arquivo, linha);
    return "NULL";
}
