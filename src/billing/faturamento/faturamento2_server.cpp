#include "billing/faturamento/faturamento2_server.h"

#include "billing/faturamento/consultas_faturamento2.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/mensagens_web.h"
#include "utils/sql/tradutor.h"

namespace {

QStringList Lista(const char* nomes)
{
    return QString::fromLatin1(nomes).split(';', Qt::SkipEmptyParts);
}

/// "dspX", "sdsX" and "cdsX" all name the query "sdsX".
QString NomeDaConsulta(const QString& nome)
{
    const QString tema = nome.mid(3);
    if (tema.compare(u"AuxSped", Qt::CaseInsensitive) == 0)
        return "sdsAprovacoes";
    return "sds" + tema;
}

} // namespace

TdmFaturamento2Server::TdmFaturamento2Server(TdmConexao& conexao)
    : m_conexao(conexao), m_formulas(*this), m_marcas(*this), m_documentos(*this)
{
    for (const TConsultaFaturamento2& consulta : ConsultasFaturamento2())
        m_textos.insert(QString::fromLatin1(consulta.nome).toUpper(),
                        m_conexao.TextoPreparado(QString::fromUtf8(consulta.sql)));
}

QString TdmFaturamento2Server::BancoDados() const
{
    const QString configurado = m_conexao.Contexto().Instalacao.BancoDados;
    return configurado.isEmpty() ? KindName(m_conexao.Sql().Kind()) : configurado;
}

Database& TdmFaturamento2Server::Banco() const
{
    return m_conexao.Banco();
}

QString TdmFaturamento2Server::TextoParaAbrir(const QString& sql) const
{
    // The price-table rewrite goes by dealership 1 here, whichever is the session's.
    return QELUtils::ConverteSQLBanco(sql, BancoDados(), 1, false);
}

Provider TdmFaturamento2Server::Provedor(const QString& nome) const
{
    // These serve only the server operations: no client dataset binds to them.
    static const QStringList SemProvedor = Lista("Aux;Bux;CalcComisVendasLoc;Con;ConNota;ConsultaLoc;ConsultaLoc1;"
                                                 "Cux;ExecLoc");
    if (SemProvedor.contains(nome.mid(3), Qt::CaseInsensitive))
        throw Error(QString("O módulo de faturamento não tem a consulta \"%1\".").arg(nome));
    return Consulta(NomeDaConsulta(nome));
}

Provider TdmFaturamento2Server::Consulta(const QString& consulta) const
{
    const TConsultaFaturamento2* definicao = ConsultaFaturamento2(consulta);
    if (!definicao)
        throw Error(QString("O módulo de faturamento não tem a consulta \"%1\".").arg(consulta));
    return {.database = Banco(),
            .sql = m_textos.value(consulta.toUpper()),
            .keys = Lista(definicao->chaves),
            .displayOnly = Lista(definicao->naoAtualizados),
            .translate = [this](const QString& texto) { return TextoParaAbrir(texto); }};
}

int TdmFaturamento2Server::ShowModalZavor()
{
    return m_conexao.Contexto().MensagensWeb().ShowModalWeb("TdmFaturamento2Server");
}
