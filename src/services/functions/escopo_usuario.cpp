#include "services/functions/escopo_usuario.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"
#include "services/functions/sql_filters.h"

namespace {

QString ListaDeRevendas(const QString& condicao)
{
    return "select GR.EMPRESA, GR.REVENDA, GR.NOME_FANTASIA from GER_REVENDA GR where " + condicao
           + " order by GR.EMPRESA, GR.REVENDA";
}

/// That the dealership "GR" has a row of the user in that table.
QString TemVinculo(const QString& tabela, int usuario, const QString& condicao)
{
    return QString("exists (select 1 from %1 V where V.EMPRESA = GR.EMPRESA and V.REVENDA = GR.REVENDA"
                   " and V.USUARIO = %2 and V.%3)")
        .arg(tabela, QString::number(usuario), condicao);
}

} // namespace

int TEscopoUsuario::BuscaGrupo(int usuario) const
{
    return m_conexao.Escalar("select GRUPO from GER_USUARIO where USUARIO = ?", {usuario}).AsInteger();
}

bool TEscopoUsuario::BuscaMenuLiberado(int menu, int usuario) const
{
    return !Restrito(usuario) || TemMenu(menu, usuario, m_conexao.Contexto().Empresa, m_conexao.Contexto().Revenda);
}

QString TEscopoUsuario::VerificaEmpresaRevenda(const QString& lista, const QString& tipo, int menu, int usuario) const
{
    if (!Restrito(usuario))
        return lista;

    const auto alcanca = [&](const QString& item) {
        if (tipo == "ER")
            return TemMenu(menu, usuario, ParseInteger(item.section(u'.', 0, 0)), ParseInteger(item.section(u'.', 1)));
        if (tipo == "E")
            return TemMenu(menu, usuario, ParseInteger(item), std::nullopt);
        return tipo == "R" && TemMenu(menu, usuario, m_conexao.Contexto().Empresa, ParseInteger(item));
    };
    QStringList alcancados;
    for (const QString& trecho : lista.split(u',')) {
        const QString item = trecho.trimmed();
        if (item.isEmpty())
            break;
        if (alcanca(item))
            alcancados << item;
    }
    return alcancados.join(tipo == "ER" ? "," : ", ");
}

QString TEscopoUsuario::BuscaEmpresaRevendaUsuario(int menu, int usuario) const
{
    return ListaDeRevendas(Alcance(menu, usuario));
}

QString TEscopoUsuario::BuscaEmpresaRevendaUsuarioVendedorPadrao(int menu, int usuario) const
{
    QString condicao = Alcance(menu, usuario);
    if (Restrito(usuario))
        condicao += " and " + TemVinculo("GER_USUARIO_REVENDA", usuario, "VISUALIZAR_VENDEDORES = 'S'");
    return ListaDeRevendas(condicao);
}

QString TEscopoUsuario::BuscaRevendaUsuario(int menu, int usuario) const
{
    return QString("select GR.REVENDA, GR.NOME_FANTASIA from GER_REVENDA GR where GR.EMPRESA = %1 and %2"
                   " order by GR.REVENDA")
        .arg(QString::number(m_conexao.Contexto().Empresa), Alcance(menu, usuario));
}

QString TEscopoUsuario::BuscaEmpresaUsuario(int menu, int usuario) const
{
    return "select distinct GR.EMPRESA, GR.RAZAO_SOCIAL from GER_REVENDA GR where " + Alcance(menu, usuario)
           + " order by GR.EMPRESA";
}

QString TEscopoUsuario::BuscaMarcaUsuario(int menu, int usuario) const
{
    return "select distinct GR.MARCA, M.NOME_MARCA from GER_REVENDA GR inner join GER_MARCA M on M.MARCA = GR.MARCA"
           " where "
           + Alcance(menu, usuario) + " order by GR.MARCA";
}

QString TEscopoUsuario::BuscaRevendaMarcaUsuario(int menu, int usuario, const QString& marca,
                                                 const QString& selecao) const
{
    constexpr int MarcasPorLista = 995;
    if (selecao == "N")
        return ListaDeRevendas(QELUtils::MontaSQLIn("GR.MARCA", marca, MarcasPorLista, true));
    return ListaDeRevendas("GR.MARCA = " + QELUtils::TextoPSql(marca) + " and " + Alcance(menu, usuario));
}

bool TEscopoUsuario::Restrito(int usuario) const
{
    return usuario != 0 && BuscaGrupo(usuario) != 0;
}

bool TEscopoUsuario::TemMenu(int menu, int usuario, int empresa, std::optional<int> revenda) const
{
    return m_conexao
        .Consulta("select MENU from GER_USUARIO_MENU where MENU = ? and USUARIO = ? and EMPRESA = ?"
                  " and REVENDA = coalesce(?, REVENDA)",
                  {menu, usuario, empresa, revenda})
        .Next();
}

QString TEscopoUsuario::Alcance(int menu, int usuario) const
{
    return Restrito(usuario) ? TemVinculo("GER_USUARIO_MENU", usuario, "MENU = " + QString::number(menu)) : "1 = 1";
}
