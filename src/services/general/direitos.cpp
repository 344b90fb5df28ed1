#include "services/general/direitos.h"

#include "core/aplicacao.h"
#include "core/conexao.h"

namespace {

struct TDireitoTitulo
{
    const char* tipoDocumento;
    /// Empty: either.
    QLatin1StringView pagarReceber;
    const char* descricao;
};

/// In the order of their function numbers, which are consecutive.
constexpr TDireitoTitulo DireitosTitulo[] = {{"CH", {}, "CHEQUE PRÉ-DATADO"},
                                             {"AD", QLatin1StringView("R"), "ADIANTAMENTO (A RECEBER)"},
                                             {"AD", QLatin1StringView("P"), "ADIANTAMENTO (A PAGAR)"},
                                             {"CR", {}, "CONTAS A RECEBER"},
                                             {"CP", {}, "CONTAS A PAGAR"},
                                             {"CT", {}, "CARTÃO DE CRÉDITO"}};

struct TManutencao
{
    bool TAlteracaoTitulo::*pedida;
    int primeiraFuncao;
    const char* nome;
};

constexpr TManutencao Manutencoes[] = {{&TAlteracaoTitulo::manutencaoTitulo, 1002, "MANUTENÇÃO"},
                                       {&TAlteracaoTitulo::manutencaoOutra, 996, "MANUTENÇÃO EM OUTRA REVENDA"}};

/// `funcoes` are those that the user holds.
bool PermiteManutencao(const TManutencao& manutencao, const TAlteracaoTitulo& alteracao, const std::set<int>& funcoes,
                       TPermissaoTitulo& permissao)
{
    const auto primeiraDoUsuario = funcoes.lower_bound(manutencao.primeiraFuncao);
    if (primeiraDoUsuario == funcoes.end()
        || *primeiraDoUsuario >= manutencao.primeiraFuncao + std::ssize(DireitosTitulo))
        return alteracao.botaoHabilitado;
    permissao.existemFuncoesComplementares = true;

    const auto* direito = std::ranges::find_if(DireitosTitulo, [&](const TDireitoTitulo& candidato) {
        return alteracao.tipoDocumento.toUpper() == candidato.tipoDocumento
               && (candidato.pagarReceber.isEmpty() || candidato.pagarReceber == alteracao.pagarReceber);
    });
    if (direito == std::end(DireitosTitulo))
        return false;
    const int funcao = manutencao.primeiraFuncao + int(direito - DireitosTitulo);
    if (alteracao.usuario == 0 || funcoes.contains(funcao))
        return true;
    permissao.mensagem += QString("[%1] %2 DE TÍTULOS DO TIPO %3 -> %4")
                              .arg(funcao, 4, 10, QChar(u'0'))
                              .arg(manutencao.nome, direito->tipoDocumento, direito->descricao);
    return false;
}

} // namespace

bool TDireitos::PermissaoFuncao(int usuario, int funcao)
{
    // The cache follows the user asked about, user 0 too, who then holds every right.
    if (usuario != m_usuarioFuncao || m_funcoes.empty()) {
        m_funcoes = PermissaoFuncaoA(usuario);
        m_usuarioFuncao = usuario;
    }
    return usuario == 0 || m_funcoes.contains(funcao);
}

bool TDireitos::PermissaoFuncaoAtual(int usuario, int funcao) const
{
    return usuario == 0 || PermissaoFuncaoA(usuario).contains(funcao);
}

bool TDireitos::PermissaoMenu(int menu)
{
    // The user's menus are loaded even when the answer does not need them.
    const TMenus& menus = MenusDoUsuario();
    return MenuLivre(menu) || menus.contains(menu);
}

bool TDireitos::PermissaoMenu(int menu, int empresa, int revenda)
{
    const TMenus& menus = MenusDoUsuario();
    return MenuLivre(menu) || menus.contains(menu, {empresa, revenda});
}

bool TDireitos::ValidaFuncao(int usuario, int funcao) const
{
    return !PermissaoFuncaoAtual(usuario, funcao)
           && m_conexao.Escalar("select count(ORIGEM) from FIN_USUARIO_ORIGEM where USUARIO = ?", {usuario}).AsInteger()
                  > 0;
}

TPermissaoTitulo TDireitos::PermiteAlterarPorTipoDocumento(const TAlteracaoTitulo& alteracao) const
{
    const auto doTipo = [&](const TDireitoTitulo& direito) {
        return alteracao.tipoDocumento.toUpper() == direito.tipoDocumento;
    };
    if (std::ranges::none_of(DireitosTitulo, doTipo))
        return {.permitida = alteracao.botaoHabilitado};

    TPermissaoTitulo permissao{
        .mensagem = "Não é possível prosseguir! Alteração do Título depende de permissão da função: \r\n"};
    try {
        const std::set<int> funcoes = PermissaoFuncaoA(alteracao.usuario);
        for (const TManutencao& manutencao : Manutencoes) {
            if (alteracao.*manutencao.pedida)
                permissao.permitida = PermiteManutencao(manutencao, alteracao, funcoes, permissao);
        }
    } catch (const DatabaseError& erro) {
        permissao.mensagem += erro.Message();
    }
    permissao.mensagem +=
        "\r\n\r\nCaso o Título tenha sido criado de forma indesejada, cancele este Título e refaça o processo.";
    return permissao;
}

std::set<int> TDireitos::PermissaoFuncaoA(int usuario) const
{
    std::set<int> funcoes;
    for (Cursor linha = m_conexao.Consulta("select FUNCAO from GER_FUNCAO_USUARIO where USUARIO = ?", {usuario});
         linha.Next();)
        funcoes.insert(linha[0].AsInteger());
    return funcoes;
}

TDireitos::TMenus TDireitos::PermissaoMenuA(int usuario) const
{
    TMenus menus;
    Cursor linha =
        m_conexao.Consulta("select distinct MENU, EMPRESA, REVENDA from GER_USUARIO_MENU where USUARIO = ?", {usuario});
    while (linha.Next())
        menus.insert(linha[0].AsInteger(), {linha[1].AsInteger(), linha[2].AsInteger()});
    return menus;
}

bool TDireitos::MenuLivre(int menu) const
{
    return m_conexao.Contexto().DadosUsuario.GrupoUsu == 0
           || std::ranges::count(TAplicacao::LstMenuSempreVisivel, menu);
}

const TDireitos::TMenus& TDireitos::MenusDoUsuario()
{
    const int usuario = m_conexao.Contexto().Usuario;
    if (usuario != m_usuarioMenu || m_menus.isEmpty()) {
        m_menus = PermissaoMenuA(usuario);
        m_usuarioMenu = usuario;
    }
    return m_menus;
}
