#include "suite/geral01.h"

#include "core/aplicacao.h"
#include "core/conexao_server.h"
#include "platform/clock.h"

#include <QDeadlineTimer>

using namespace std::chrono_literals;

namespace {

/// The update comes first: its lock on the row keeps other workstations out until the transaction ends.
int Reserva(Database& banco, const TNumerador& numerador, int incremento)
{
    const QString filtro =
        " where EMPRESA = :Empresa and REVENDA = :Revenda and NUMERADOR = :Campo and TABELA = :Tabela";
    const auto chave = Parameters::Named({{"Empresa", numerador.empresa},
                                          {"Revenda", numerador.revenda},
                                          {"Campo", numerador.campo},
                                          {"Tabela", numerador.tabela},
                                          {"Incremento", incremento},
                                          {"Proximo", 1 + incremento}});
    Transaction transacao(banco);
    int numero = 1;
    if (banco.Execute("update GER_NUMERADOR set PROXIMO_NUMERO = coalesce(PROXIMO_NUMERO, 1) + :Incremento" + filtro,
                      chave)) {
        numero = banco.Scalar("select PROXIMO_NUMERO from GER_NUMERADOR" + filtro, chave).AsInteger() - incremento;
    } else {
        banco.Execute("insert into GER_NUMERADOR (EMPRESA, REVENDA, NUMERADOR, TABELA, PROXIMO_NUMERO)"
                      " values (:Empresa, :Revenda, :Campo, :Tabela, :Proximo)",
                      chave);
    }
    transacao.Commit();
    return numero;
}

} // namespace

ZGGeral01& ZGGeral01::Default()
{
    static ZGGeral01 biblioteca;
    return biblioteca;
}

int ZGGeral01::DLL_BuscaProximoNumero(const TNumerador& numerador, int incremento)
{
    return DLL_BuscaProximoNumeroTran(Conexao().Banco(), numerador, incremento);
}

int ZGGeral01::DLL_BuscaProximoNumeroTran(Database& banco, const TNumerador& numerador, int incremento)
{
    if (incremento < 0)
        throw Error("O incremento de um numerador não pode ser negativo.");
    for (const QDeadlineTimer prazo(10s);;) {
        try {
            return Reserva(banco, numerador, incremento);
        } catch (const DatabaseError& erro) {
            // A conflict or a repeated key means that another workstation got there first.
            if (erro.Why() == DatabaseError::Cause::Other || prazo.hasExpired())
                throw;
        }
    }
}

QDateTime ZGGeral01::DLL_DataHoraBD(bool dataBanco, bool fusoHorario)
{
    return Conexao().Contexto().DataHora(dataBanco, fusoHorario);
}

void ZGGeral01::DLL_GravaMensagem(int origem, int destino, const QString& assunto, const QString& texto)
{
    constexpr int TamanhoAssunto = 40;
    constexpr int TamanhoTexto = 2000;
    Conexao().Banco().Execute(
        "insert into GER_MENSAGEM (DTA_MENSAGEM, USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM, SITUACAO)"
        " values (?, ?, ?, ?, ?, 'N')",
        {Clock::Now(), origem, destino, assunto.left(TamanhoAssunto), texto.left(TamanhoTexto)});
}

void ZGGeral01::DLL_GravaContatoPosVenda(const TContatoPosVenda& /*contato*/)
{
    NaoDisponivel("ZGGeral01.dll", "DLL_GravaContatoPosVenda");
}
