#include "shell/ambiente/ambiente.h"

#include "core/aplicacao.h"
#include "core/carga_contexto.h"
#include "core/conexao.h"
#include "core/sessao_usuario.h"
#include "services/general/geral_server.h"
#include "services/general/usuarios.h"
#include "shell/apuracao_estoque.h"

TTrocaAmbiente::TTrocaAmbiente(TdmGeralServer& geral)
    : m_geral(geral), m_conexao(geral.Conexao()), m_aplicacao(m_conexao.Contexto())
{}

TAmbiente TTrocaAmbiente::Atual() const
{
    return {.data = m_aplicacao.DataProcessamento, .empresa = m_aplicacao.Empresa, .revenda = m_aplicacao.Revenda};
}

QList<TRevendaDoUsuario> TTrocaAmbiente::Revendas() const
{
    Cursor linha = m_conexao.Consulta(
        "select R.EMPRESA, R.REVENDA, R.RAZAO_SOCIAL, R.USA_NOME_FANTASIA_RODAPE, R.NOME_FANTASIA, U.USUARIO"
        " from GER_REVENDA R"
        " left join GER_USUARIO_REVENDA U on U.EMPRESA = R.EMPRESA and U.REVENDA = R.REVENDA and U.USUARIO = ?"
        " order by R.EMPRESA, R.REVENDA",
        {m_aplicacao.Usuario});

    QList<TRevendaDoUsuario> revendas;
    while (linha.Next()) {
        if (m_aplicacao.DadosUsuario.GrupoUsu != 0 && linha["USUARIO"].IsNull())
            continue;
        const char* nome = linha["USA_NOME_FANTASIA_RODAPE"].AsBoolean() ? "NOME_FANTASIA" : "RAZAO_SOCIAL";
        revendas.append({linha["EMPRESA"].AsInteger(), linha["REVENDA"].AsInteger(), linha[nome].AsString()});
    }
    return revendas;
}

bool TTrocaAmbiente::Permite(const TAmbiente& novo) const
{
    return ApuracaoEstoquePermite(m_conexao, {.usuario = m_aplicacao.Usuario,
                                              .empresa = novo.empresa,
                                              .revenda = novo.revenda,
                                              .recusa = "Troca de ambiente não permitida.",
                                              .pergunta = "Continuar a troca de ambiente?"});
}

bool TTrocaAmbiente::Troca(const TAmbiente& novo)
{
    const TAmbiente anterior = Atual();
    bool trocou = false;
    Guarded([&] {
        if (!Carrega(novo))
            return;
        AcompanhaUsuario();
        trocou = true;
    });
    // The dealership's own messages have told why the way back failed; the log keeps which way it was.
    if (!trocou && !Carrega(anterior))
        qWarning("Ambiente anterior não recarregado: empresa %d, revenda %d", anterior.empresa, anterior.revenda);
    return trocou;
}

bool TTrocaAmbiente::Carrega(const TAmbiente& ambiente)
{
    m_aplicacao.DataProcessamento = ambiente.data;
    m_aplicacao.Empresa = ambiente.empresa;
    m_aplicacao.Revenda = ambiente.revenda;
    return m_aplicacao.Carga().BuscaDadosRevenda();
}

void TTrocaAmbiente::AcompanhaUsuario()
{
    const int empresa = m_aplicacao.Empresa;
    const int revenda = m_aplicacao.Revenda;
    const TVendedorUsuario vendedor = m_geral.Usuarios().BuscaVendedorPorUsuario(empresa, revenda, m_aplicacao.Usuario);
    Cursor vinculo =
        m_conexao.Consulta("select CAIXA from GER_USUARIO_REVENDA where USUARIO = ? and EMPRESA = ? and REVENDA = ?",
                           {m_aplicacao.Usuario, empresa, revenda});

    const bool vinculado = vinculo.Next();
    const int caixa = vinculado ? vinculo["CAIXA"].AsInteger() : 0;
    // Other workstations see where the user works by this row, so a switch that cannot move it is undone.
    if (!m_conexao.ExecutaDML("update GER_SESSAO_USUARIO set EMPRESA = ?, REVENDA = ? where ID = ?",
                              {empresa, revenda, m_conexao.Sessao().RetornaIDSessaoUsuario()}))
        throw Error(m_conexao.GetMensagemErro());

    TDadosUsuario& usuario = m_aplicacao.DadosUsuario;
    if (vinculado)
        usuario.CaixaUsuarioRevenda = caixa;
    usuario.VendedorUsuario = vendedor.vendedor;
    usuario.DepartamentoUsuario = vendedor.departamento;
}
