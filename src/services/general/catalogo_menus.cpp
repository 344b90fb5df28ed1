#include "services/general/catalogo_menus.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/data/provider.h"
#include "services/functions/auditoria.h"
#include "services/general/consultas_gerais.h"
#include "services/general/geral.h"

namespace {

struct TImpedimento
{
    const char* contagem;
    const char* aviso;
};

constexpr TImpedimento AoDesativar{"select count(distinct MENU) from GER_MENU where MENU_PAI = ? and ATIVO = 'S'",
                                   "Este item de menu possui [%1] sub-menus. Impossível Desativá-lo"};

constexpr TImpedimento AoExcluir[] = {
    {"select count(distinct MENU) from GER_MENU where MENU_PAI = ?",
     "Este item de menu possui [%1] sub-menus. Impossível excluir."},
    {"select count(distinct GRUPO) from GER_GRUPO_MENU where MENU = ?",
     "Este item de menu está liberado para [%1] Grupos de Usuários. Impossível excluir."},
    {"select count(distinct USUARIO) from GER_USUARIO_MENU where MENU = ?",
     "Este item de menu está liberado para [%1] Usuários. Impossível excluir."}};

/// Tells the user when it does.
bool Impede(const TdmConexao& conexao, const TImpedimento& impedimento, const Dataset& menus)
{
    const int quantos = conexao.Escalar(impedimento.contagem, {menus["MENU"].Get()}).AsInteger();
    if (quantos > 0)
        ShowWarning(QString(impedimento.aviso).arg(quantos));
    return quantos > 0;
}

} // namespace

std::unique_ptr<Dataset> TCatalogoMenus::AbreCatalogo()
{
    std::unique_ptr<Dataset> catalogo = m_geral.Abre(ConsultasGerais::cdsMenu);
    Dataset& menus = *catalogo;
    const auto chave = [this, &menus] {
        Provider& destino = menus.Source();
        destino.keys = m_semChave ? QStringList() : QStringList{"MENU"};
        destino.mode = m_semChave ? UpdateMode::WhereAll : UpdateMode::WhereKey;
        destino.displayOnly = m_semChave ? QStringList() : QStringList{"ICONE"};
    };
    chave();
    menus.On(DatasetEvent::BeforeOpen, chave);
    const TdmConexao& conexao = m_geral.Conexao();
    menus.On(DatasetEvent::BeforePost, [&] {
        if (menus["ATIVO"].AsString() == "N" && Impede(conexao, AoDesativar, menus)) {
            menus.Cancel();
            throw Aborted();
        }
    });
    menus.On(DatasetEvent::BeforeDelete, [&] {
        for (const TImpedimento& impedimento : AoExcluir) {
            if (Impede(conexao, impedimento, menus))
                throw Aborted();
        }
    });
    TAuditoria(m_geral).Acompanha(menus, "GER_MENU", "MENU");
    return catalogo;
}

bool TCatalogoMenus::MenuAtivo() const
{
    return m_geral.Conexao().Consulta("select MENU from GER_MENU where MENU = 56950").Next();
}

void TCatalogoMenus::GravaLogAcessoMenu(int menu)
{
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    try {
        conexao.Banco().Execute(
            "insert into GER_LOG_ACESSO_MENU (USUARIO, EMPRESA, REVENDA, MENU, DATAHORA_ACESSO) values (?, ?, ?, ?, ?)",
            {aplicacao.Usuario, aplicacao.Empresa, aplicacao.Revenda, menu, aplicacao.DataHora()});
    } catch (const Error& erro) {
        conexao.SetMensagemErro(erro.Message());
    }
}
