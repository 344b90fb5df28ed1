#include "finance/execucao.h"

#include "platform/error.h"
#include "platform/sql/database.h"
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
      notaFiscalFatura(argumentos.notaFatura.isEmpty() ? QChar(' ') : argumentos.notaFatura.front()),
      erro(mensagens),
      parametros(banco)
{}

void TErroExecucao::Falha(const QString& mensagem)
{
    m_erro = true;
    m_mensagens.Envia(MessageKind::Error, mensagem);
}

void TErroExecucao::Falha(const std::exception& erro)
{
    Falha(QString::fromUtf8(erro.what()));
}

const TLinha& PrimeiraNota(const std::vector<TLinha>& notas)
{
    if (notas.empty())
        throw Error("A nota fiscal não foi carregada.");
    return notas.front();
}

const TLinha& TExecucaoIntegracao::Nota() const
{
    return PrimeiraNota(nota);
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

TNotasEmEscrita TExecucaoIntegracao::NotasEmEscrita() const
{
    return {.contexto = contexto,
            .argumentos = argumentos,
            .dataAtual = dataAtual,
            .notaFiscalFatura = notaFiscalFatura,
            .notas = nota,
            .bandeiras = bandeiras};
}

TNotaEmEscrita TExecucaoIntegracao::NotaEmEscrita() const
{
    return {NotasEmEscrita(), Nota(), Condicao(), cronograma, parcelaAtual};
}

bool NotaSemVeiculo(const std::vector<TLinha>& notas, int fatOperacao)
{
    if (notas.empty() || !notas.front().Tem("FATOPERACAO") || !notas.front().Tem("NOTA_VEICULO"))
        return false;
    return notas.front()["FATOPERACAO"].AsInteger() == fatOperacao && notas.front().Texto("NOTA_VEICULO") == u"N";
}

const TLinha* TParametrosRevenda::Parametros(const char* tabela, int empresa, int revenda)
{
    const auto chave = std::make_tuple(QString(tabela), empresa, revenda);
    auto achados = m_parametros.find(chave);
    if (achados == m_parametros.end()) {
        Cursor linhas = m_banco.Query(QString("select * from %1 where EMPRESA = ? and REVENDA = ?").arg(tabela),
                                      {empresa, revenda});
        std::vector<TLinha> lidas = CarregaLinhas(linhas);
        achados =
            m_parametros.emplace(chave, lidas.empty() ? std::nullopt : std::optional(std::move(lidas.front()))).first;
    }
    return achados->second ? &*achados->second : nullptr;
}

Value TParametrosRevenda::Financeiro(int empresa, int revenda, const QString& coluna)
{
    const TLinha* parametros = Financeiros(empresa, revenda);
    return parametros ? (*parametros)[coluna] : Value();
}
