#include "services/general/contacts/ligacoes_telefonicas.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "suite/ired01.h"

bool TLigacoesTelefonicas::UtilizaIntegracaoCentralTelefonica() const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    return m_conexao
        .Escalar("select INTEGRACAO_CENTRAL_TELEFONICA from CAC_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                 {aplicacao.Empresa, aplicacao.Revenda})
        .AsBoolean();
}

void TLigacoesTelefonicas::SetaLigacaoTelefonica(int DDD, int Numero)
{
    DDDLigacaoTelefonica = DDD;
    NroLigacaoTelefonica = Numero;
}

void TLigacoesTelefonicas::FechaContatoLigacaoTel(int Empresa, int Revenda, int Cliente, int Contato, int DDD,
                                                  qint64 Telefone, const QString& Origem)
{
    AtendeLigacao = false;
    const TAplicacao& aplicacao = m_conexao.Contexto();
    Parameters valores{Empresa, Revenda, Cliente, Telefone};
    if (DDD != 0)
        valores.Add(DDD);
    Cursor ligacao =
        m_conexao.Consulta("select CONTATO, FORMA_CONTATO from CAC_CONTATO where EMPRESA = ? and REVENDA = ?"
                           " and CLIENTE = ? and TELEFONE_1 = ?"
                               + QString(DDD != 0 ? " and DDD_1 = ?" : "") + " and ORIGEM = 'T' order by CONTATO desc",
                           valores);
    if (!ligacao.Next())
        return;
    const int contato = ligacao[0].AsInteger();
    Database& banco = m_conexao.Banco();
    Transaction transacao(banco);
    banco.Execute("update CAC_CONTATO set DTA_FECHAMENTO = ?, SITUACAO = 'F' where EMPRESA = ? and REVENDA = ?"
                  " and CONTATO = ?",
                  {aplicacao.DataHora(), Empresa, Revenda, contato});
    const int providencia = banco
                                .Scalar("select coalesce(max(PROVIDENCIA), 0) + 1 from CAC_PROVIDENCIA"
                                        " where EMPRESA = ? and REVENDA = ? and CONTATO = ?",
                                        {Empresa, Revenda, contato})
                                .AsInteger();
    const QString aberto = QString("Aberto contato nro. %1").arg(Contato);
    const QChar origem = Origem.isEmpty() ? QChar() : Origem.front();
    const QString texto = origem == u'O'   ? aberto + " na oficina."
                          : origem == u'P' ? aberto + " em peças."
                          : origem == u'V' ? aberto + " em veículos."
                                           : QString("");
    banco.Execute("insert into CAC_PROVIDENCIA (EMPRESA, REVENDA, CONTATO, PROVIDENCIA, USUARIO, FORMA_CONTATO,"
                  " TIPO_PROVIDENCIA, SUB_TIPO_PROVIDENCIA, DTA_PROVIDENCIA, DES_PROVIDENCIA, ATIVO_PASSIVO,"
                  " USUARIO_ENCAMINHADO) values (?, ?, ?, ?, ?, ?, 'F', 'R', ?, ?, 'P', ?)",
                  {Empresa, Revenda, contato, providencia, aplicacao.Usuario, ligacao[1],
                   QDateTime(aplicacao.DataProcessamento, QTime(0, 0)), texto, aplicacao.Usuario});
    transacao.Commit();
}

int TLigacoesTelefonicas::BuscaUsuarioResgate(int iPfEmpresa, int iPfRevenda, int iPfUsuario) const
{
    ZIRED01& biblioteca = ZIRED01::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_conexao);
    return biblioteca.DLL_BuscaUsuarioResgateCRM01(iPfEmpresa, iPfRevenda, iPfUsuario);
}
