#include "services/ui/grades_usuario.h"

#include "components/grids/plain/db_grid_qel.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/general/geral_server.h"
#include "services/general/relatos_erro.h"

TGradesUsuario::TGradesUsuario(TdmGeralServer& geral) : m_geral(geral) {}

void TGradesUsuario::LeGrid(const QString& NomeUnit, TDBGridQEL& XGrid)
{
    const int usuario = m_geral.Conexao().Contexto().Usuario;
    const QString unit = NomeUnit.toUpper();
    if (!m_cache || m_cache->usuario != usuario || m_cache->unit != unit)
        m_cache = Cache{usuario, unit, EstadoDasColunas::LeForm(m_geral.Conexao().Banco(), usuario, unit)};
    XGrid.AplicaEstado(m_cache->linhas);
}

bool TGradesUsuario::SalvaGrid(const QString& NomeUnit, const TDBGridQEL& XGrid)
{
    m_cache.reset();
    if (NomeUnit.trimmed().isEmpty())
        return true;
    ColunasDaGrade estado = XGrid.Estado();
    for (ColunaDaGrade& coluna : estado.colunas)
        coluna.titulo.remove("[*]");
    try {
        Estado(NomeUnit, XGrid).Grava(estado);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

void TGradesUsuario::RemoveGrid(const QString& NomeUnit, const TDBGridQEL& XGrid)
{
    m_cache.reset();
    const EstadoDasColunas estado = Estado(NomeUnit, XGrid);
    try {
        estado.Apaga();
    } catch (const Error& erro) {
        const TAplicacao& contexto = m_geral.Conexao().Contexto();
        m_geral.Erros().MensagemErro({.formulario = "udmGeral",
                                      .mensagem = "Erro ao apagar configuração da grade.",
                                      .sql = estado.TextoApaga(),
                                      .eMessage = erro.Message(),
                                      .usuario = contexto.Usuario,
                                      .empresa = contexto.Empresa,
                                      .revenda = contexto.Revenda},
                                     contexto.DataHora(false, true));
    }
}

EstadoDasColunas TGradesUsuario::Estado(const QString& NomeUnit, const TDBGridQEL& XGrid) const
{
    return EstadoDasColunas(m_geral.Conexao().Banco(), m_geral.Conexao().Contexto().Usuario, NomeUnit,
                            XGrid.objectName());
}
