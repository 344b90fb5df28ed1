#pragma once

// What a user may do. User 0 holds every function, and a user of group 0 every menu. The rights of the last user asked
// about are kept in memory, and do not follow later grants unless that user had none.

#include <QHash>
#include <QString>

#include <set>

class TdmConexao;

/// A change that a user wants to make to a financial title.
struct TAlteracaoTitulo
{
    /// "CH", "AD", "CR", "CP" and "CT" have rights of their own.
    QString tipoDocumento;
    /// "P" or "R".
    QString pagarReceber;
    /// The answer where no such right applies.
    bool botaoHabilitado = false;
    /// In the user's own dealership, and in another; the second prevails.
    bool manutencaoTitulo = false;
    bool manutencaoOutra = false;
    int usuario = 0;
};

struct TPermissaoTitulo
{
    bool permitida = false;
    bool existemFuncoesComplementares = false;
    /// To show when it is not permitted.
    QString mensagem;
};

class TDireitos
{
public:
    explicit TDireitos(TdmConexao& conexao) : m_conexao(conexao) {}

    bool PermissaoFuncao(int usuario, int funcao);
    /// Asks the database, whatever is in memory.
    bool PermissaoFuncaoAtual(int usuario, int funcao) const;
    /// Of the current user: in some dealership, and in that one.
    bool PermissaoMenu(int menu);
    bool PermissaoMenu(int menu, int empresa, int revenda);

    /// True when the user is restricted: lacks the function and has financial origins of their own.
    bool ValidaFuncao(int usuario, int funcao) const;
    /// A user who holds any right by kind of document needs the one of this kind. Rights that cannot be read refuse.
    TPermissaoTitulo PermiteAlterarPorTipoDocumento(const TAlteracaoTitulo& alteracao) const;

private:
    /// The companies and dealerships of each menu.
    using TMenus = QMultiHash<int, std::pair<int, int>>;

    std::set<int> PermissaoFuncaoA(int usuario) const;
    TMenus PermissaoMenuA(int usuario) const;
    bool MenuLivre(int menu) const;
    const TMenus& MenusDoUsuario();

    TdmConexao& m_conexao;
    int m_usuarioFuncao = -1;
    std::set<int> m_funcoes;
    int m_usuarioMenu = -1;
    TMenus m_menus;
};
