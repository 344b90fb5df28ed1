// The entry of an inbound invoice's consolidation: the stages in their order, and one transaction around them all,
// so that a block or a refused write anywhere leaves the note as it was.

#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "services/general/geral_server.h"
#include "services/general/nota_entrada/consolidacao.h"
#include "services/general/notas/notas_fiscais.h"

namespace {

QVariantMap Pacote(const Dataset& nota)
{
    QVariantMap linha;
    for (const Field* campo : nota.Fields())
        linha.insert(campo->Name(), campo->Get().AsVariant());
    return linha;
}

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
    bool concluida = false;
    {
        Transaction transacao(m_conexao.Banco());
        concluida = Etapas(estado, recursos);
        if (concluida)
            transacao.Commit();
    }
    if (!concluida) {
        // A recording that was rolled back must not read as done: the whole run goes with it, and the datasets
        // show the note as it stands again.
        opcoes.pNotaEntradaErro = true;
        if (Notas().cdsNota().Active())
            Notas().AbreNota(estado.nota.Chave.NumeroNota, estado.nota.Chave.SerieNota, estado.nota.Chave.TipoTransacao,
                             estado.nota.Chave.Contador);
        return false;
    }
    opcoes.poNota = Pacote(Notas().cdsNota());
    Notas().AbreItens();
    return true;
}
