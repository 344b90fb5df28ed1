#include "services/general/nota_entrada/registro_nota_entrada.h"

#include "platform/sql/database.h"
#include "utils/message_callback.h"

namespace {

const QString NaoDisponivel = "A movimentação de estoque e a integração financeira não estão disponíveis nesta "
                              "instalação.";

/// Marks the note consolidated, but only from a state that is not consolidated ("F") nor cancelled ("C"), so that of
/// two workstations recording one note only the first goes on: the second finds the row changed, or meets the first
/// one's lock. False when the note was not claimed.
bool ReivindicaNota(Database& banco, const TNotaEntradaRegistro& nota)
{
    try {
        return banco.Execute(
                   "update FAT_MOVIMENTO_CAPA set STATUS = 'F' where EMPRESA = ? and REVENDA = ?"
                   " and TIPO_TRANSACAO = ? and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ?"
                   " and CONTADOR = ? and (STATUS is null or STATUS not in ('F', 'C'))",
                   {nota.empresa, nota.revenda, nota.tipoTransacao, nota.numeroNota, nota.serie, nota.contador})
               > 0;
    } catch (const DatabaseError& erro) {
        if (erro.Why() != DatabaseError::Cause::LockConflict)
            throw;
        return false;
    }
}

} // namespace

TRegistroNotaEntrada& TRegistroNotaEntrada::Default()
{
    static TRegistroNotaEntrada registro;
    return registro;
}

bool TRegistroNotaEntrada::MovimentaEstoque(Database&, const TNotaEntradaRegistro&, bool, QString& erro)
{
    erro = NaoDisponivel;
    return false;
}

bool TRegistroNotaEntrada::IntegraFinanceiro(Database&, const TNotaEntradaRegistro&, const TMessageCallback& mensagens)
{
    mensagens.Envia(MessageKind::Error, NaoDisponivel);
    return false;
}

bool TransacionaNotaEntrada(Database& banco, const TNotaEntradaRegistro& nota, int operacao,
                            const std::function<bool(int, int, int)>& existeTituloFaturaFabricaAberto,
                            const TMessageCallback& mensagens)
{
    Transaction transacao(banco);
    if (!ReivindicaNota(banco, nota)) {
        mensagens.Envia(MessageKind::Error, QString("A nota %1 série %2 já foi consolidada, ou está sendo consolidada "
                                                    "em outra estação.")
                                                .arg(nota.numeroNota, 0, 'f', 0)
                                                .arg(nota.serie));
        return false;
    }
    const bool devolucaoAtendimento =
        banco
            .Scalar("select TIPO_ATENDIMENTO from OFI_ATENDIMENTO where EMPRESA = ? and REVENDA = ? and CONTATO = ?",
                    {nota.empresa, nota.revenda, nota.contato})
            .AsString()
        == "R";
    TRegistroNotaEntrada& registro = TRegistroNotaEntrada::Current();
    QString erro;
    if (!registro.MovimentaEstoque(banco, nota, devolucaoAtendimento, erro)) {
        if (!erro.isEmpty())
            mensagens.Envia(MessageKind::Error, erro);
        mensagens.Envia(MessageKind::Error, "[Erro 2113] Erro na Chamada à Transaciona Nota.");
        return false;
    }
    if (!existeTituloFaturaFabricaAberto(nota.empresa, nota.revenda, operacao)
        && !registro.IntegraFinanceiro(banco, nota, mensagens)) {
        mensagens.Envia(MessageKind::Error, "[Erro 2114] Erro na Chamada à Integração Financeira.");
        return false;
    }
    transacao.Commit();
    return true;
}
