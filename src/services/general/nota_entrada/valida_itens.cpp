// The entry of an inbound invoice's consolidation: the stages in their order, and one transaction around them all,
// so that a block or a refused write anywhere leaves the note as it was.

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "services/general/geral.h"
#include "services/general/nota_entrada/consolidacao.h"
#include "services/general/notas/notas_fiscais.h"
#include "utils/message_callback.h"
#include "utils/rest/dlg_frontend.h"

#include <QScopeGuard>

#include <exception>

namespace {

QVariantMap Pacote(const Dataset& nota)
{
    QVariantMap linha;
    for (const Field* campo : nota.Fields())
        linha.insert(campo->Name(), campo->Get().AsVariant());
    return linha;
}

const QStringList ChaveNota = {"EMPRESA",           "REVENDA",        "NUMERO_NOTA_FISCAL",
                               "SERIE_NOTA_FISCAL", "TIPO_TRANSACAO", "CONTADOR"};

bool Etapas(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
{
    const TOpcoesNotaEntrada& opcoes = estado.opcoes;
    return LeParametrosNotaEntrada(estado, recursos) && ReuneItensNotaEntrada(estado, recursos)
           && RateiaValoresNotaEntrada(estado) && CalculaImpostosItensNotaEntrada(estado, recursos)
           && ConciliaICMSNotaEntrada(estado, recursos) && GravaItensNotaEntrada(estado, recursos)
           && (!opcoes.GravarDados || opcoes.ImprimeNota || RegistraNotaEntrada(estado, recursos));
}

} // namespace

bool TdmGeralServer::ValidaItensNotaEntrada(TOpcoesNotaEntrada& opcoes)
{
    TRecursosNotaEntrada recursos{.geral = *this, .conexao = m_conexao, .datasets = Notas()};
    TEstadoNotaEntrada estado{.opcoes = opcoes};
    // After a rollback the datasets show the note as it stands again.
    const auto releNota = [&] {
        const TChaveNotaFiscal& chave = estado.nota.Chave;
        if (Notas().cdsNota().Active())
            Notas().AbreNota(chave.Empresa, chave.Revenda, chave.NumeroNota, chave.SerieNota, chave.TipoTransacao,
                             chave.Contador);
        if (Notas().cdsItens().Active())
            Notas().AbreItens();
    };
    bool concluida = false;
    try {
        Transaction transacao(m_conexao.Banco());
        concluida = Etapas(estado, recursos);
        if (concluida)
            transacao.Commit();
    } catch (...) {
        releNota();
        throw;
    }
    if (!concluida) {
        // A recording that was rolled back must not read as done: the whole run goes with it.
        opcoes.pNotaEntradaErro = true;
        releNota();
        return false;
    }
    opcoes.poNota = Pacote(Notas().cdsNota());
    // The note is consolidated and committed: a failed re-read of its items cannot undo that, so it is logged.
    try {
        Notas().AbreItens();
    } catch (const std::exception& erro) {
        qWarning("Nota consolidada; itens não relidos: %s", erro.what());
    }
    return true;
}

bool TdmGeral::ValidaItensNotaEntrada(Dataset& dtsNota, Dataset&, Dataset& dtsNCMsDaDI, TOpcoesNotaEntrada opcoes,
                                      TDlgFrontend& MsgFront)
{
    const int usuario = Conexao().Contexto().Usuario;
    try {
        const QString status = dtsNota["STATUS"].AsString();
        if (status == u"F" || status == u"C") {
            MsgFront.DialogoAviso("NF já consolidada, não permite alteração!", usuario, TDlgFrontend::itExit);
            return false;
        }
    } catch (const std::exception& erro) {
        MsgFront.DialogoAviso("Erro ao acessar os dados da nota - " + QString::fromUtf8(erro.what()), usuario,
                              TDlgFrontend::itExit);
        return false;
    }
    QString passo = "01";
    try {
        opcoes.poNota = Pacote(dtsNota);
        passo = "02";
        opcoes.poNCMsDaDI.clear();
        passo = "03";
        for (dtsNCMsDaDI.First(); !dtsNCMsDaDI.Eof(); dtsNCMsDaDI.Next())
            opcoes.poNCMsDaDI.push_back({.NUMERO_ADICAO = dtsNCMsDaDI["NUMERO_ADICAO"].AsInteger(),
                                         .POSICAO_FISCAL = dtsNCMsDaDI["POSICAO_FISCAL"].AsString(),
                                         .VAL_BASE_PIS_COFINS = dtsNCMsDaDI["VAL_BASE_PIS_COFINS"].AsFloat(),
                                         .VAL_PIS = dtsNCMsDaDI["VAL_PIS"].AsFloat(),
                                         .VAL_COFINS = dtsNCMsDaDI["VAL_COFINS"].AsFloat()});
        passo = "03.1";
        // The server's messages go to the user through the module's own callback; its error flag is the module's,
        // set by the server and left for the caller to read.
        opcoes.cbPfMensagem = &MessageCallback();
        opcoes.pNotaEntradaErro = bPbNotaEntradaERRO;
        const auto devolveErro = qScopeGuard([&] { bPbNotaEntradaERRO = opcoes.pNotaEntradaErro; });
        passo = "04";
        const bool consolidada = TdmGeralServer::ValidaItensNotaEntrada(opcoes);
        // The note the server answered comes back whatever the answer, its key left as it is.
        passo = "05";
        const auto devolvida = opcoes.poNota;
        passo = "06";
        {
            // The server has written the note, or refused it: the copy must not write it again, outside its
            // transaction, through the caller's after-post handling.
            const Dataset::HeldPosts semGravar(dtsNota);
            dtsNota.Edit();
            passo = "07";
            for (auto coluna = devolvida.cbegin(); coluna != devolvida.cend(); ++coluna) {
                Field* campo = dtsNota.FindField(coluna.key());
                if (campo && campo->CanModify() && !ChaveNota.contains(coluna.key()))
                    campo->Set(Value::FromVariant(coluna.value()));
            }
            dtsNota.Post();
        }
        passo = "08";
        return consolidada;
    } catch (const std::exception& erro) {
        if (dtsNota.IsEditing())
            dtsNota.Cancel();
        MsgFront.DialogoAviso("Erro ao executar a rotina ValidaItensNotaEntrada passo[" + passo + "] - "
                                  + QString::fromUtf8(erro.what()),
                              usuario, TDlgFrontend::itExit);
        return false;
    }
}
