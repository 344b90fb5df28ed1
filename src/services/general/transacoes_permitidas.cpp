#include "services/general/transacoes_permitidas.h"

#include "core/conexao.h"
#include "platform/prompts.h"
#include "utils/sql_filters.h"

namespace {

QStringList Codigos(const QString& lista)
{
    return lista.simplified().split(u' ', Qt::SkipEmptyParts);
}

} // namespace

QString TTransacoesPermitidas::TransacoesPermitidasGrupoUsuario(int usuario, const QString& campoTransacao,
                                                                bool incluirAnd) const
{
    QStringList codigos = Permitidas(usuario).value_or(QStringList());
    if (codigos.isEmpty())
        return {};
    std::ranges::transform(codigos, codigos.begin(), QELUtils::TextoPSql);
    return QString("%1 %2 in (%3)").arg(incluirAnd ? " and" : "", campoTransacao, codigos.join(u','));
}

bool TTransacoesPermitidas::ValidaTransacaoGrupoUsuario(int usuario, const QString& transacoes, bool mostrarMensagem,
                                                        const QString& complemento) const
{
    const std::optional<QStringList> permitidas = Permitidas(usuario);
    if (!permitidas)
        return true;
    for (const QString& transacao : Codigos(transacoes)) {
        if (permitidas->contains(transacao))
            continue;
        if (mostrarMensagem)
            AvisaRecusa(transacao, complemento);
        return false;
    }
    return true;
}

std::optional<QStringList> TTransacoesPermitidas::Permitidas(int usuario) const
{
    if (usuario <= 0)
        return std::nullopt;
    Cursor linha =
        m_conexao.Consulta("select GU.TRANSACOES_EMITIR_NOTA TRN_PERM_USU, GG.TRANSACOES_EMITIR_NOTA TRN_PERM_GRP"
                           " from GER_USUARIO GU left join GER_GRUPO GG on GG.GRUPO = GU.GRUPO"
                           " where GU.USUARIO = ?",
                           {usuario});
    if (!linha.Next() || (linha["TRN_PERM_USU"].IsNull() && linha["TRN_PERM_GRP"].IsNull()))
        return std::nullopt;
    const QStringList proprias = Codigos(linha["TRN_PERM_USU"].AsString());
    return proprias.isEmpty() ? Codigos(linha["TRN_PERM_GRP"].AsString()) : proprias;
}

void TTransacoesPermitidas::AvisaRecusa(const QString& transacao, const QString& complemento) const
{
    QString nome = transacao;
    if (Cursor tipo = m_conexao.Consulta("select DES_TIPO_TRANSACAO from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO = ?",
                                         {transacao});
        tipo.Next())
        nome += " - " + tipo[0].AsString();
    ShowError(QString("Usuário não possui permissão para utilização da transação '%1'!%2")
                  .arg(nome, complemento.trimmed().isEmpty() ? QString() : "\r\r" + complemento));
}
