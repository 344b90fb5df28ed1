#include "finance/execucao.h"

#include "platform/error.h"
#include "utils/message_callback.h"

bool TContextoFinanceiro::PermissaoFuncao(int usuarioPedido, int funcao) const
{
    if (usuarioPedido == 0)
        return true;
    return permissaoFuncao && permissaoFuncao(usuarioPedido, funcao);
}

TExecucaoIntegracao::TExecucaoIntegracao(Database& banco, const TContextoFinanceiro& contexto,
                                         const TMessageCallback& mensagens, const TArgumentosIntegracao& argumentos)
    : banco(banco),
      contexto(contexto),
      mensagens(mensagens),
      argumentos(argumentos),
      titulos(banco),
      dataAtual(argumentos.dataProcessamento),
      notaFiscalFatura(argumentos.notaFatura.isEmpty() ? QChar(' ') : argumentos.notaFatura.front())
{}

void TExecucaoIntegracao::Falha(const QString& mensagem)
{
    m_erro = true;
    mensagens.Envia(MessageKind::Error, mensagem);
}

void TExecucaoIntegracao::Falha(const std::exception& erro)
{
    Falha(QString::fromUtf8(erro.what()));
}

const TLinha& TExecucaoIntegracao::Nota() const
{
    if (nota.empty())
        throw Error("A nota fiscal não foi carregada.");
    return nota.front();
}

TLinha& TExecucaoIntegracao::Condicao()
{
    if (condicaoAtual >= condicoes.size())
        throw Error("Não há condição de pagamento corrente.");
    return condicoes[condicaoAtual];
}

const TLinha& TExecucaoIntegracao::Condicao() const
{
    return const_cast<TExecucaoIntegracao&>(*this).Condicao();
}
