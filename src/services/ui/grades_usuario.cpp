#include "services/ui/grades_usuario.h"

#include "components/grids/plain/db_grid_qel.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/general/geral_server.h"
#include "services/general/relatos_erro.h"

#include <algorithm>

namespace {

const char* const MensagemApaga = "Erro ao apagar configuração da grade.";

} // namespace

TGradesUsuario::TGradesUsuario(TdmGeralServer& geral) : m_geral(geral) {}

void TGradesUsuario::LeGrid(const QString& NomeUnit, TDBGridQEL& XGrid)
{
    const int usuario = m_geral.Conexao().Contexto().Usuario;
    const QString unit = NomeUnit.toUpper();
    if (!m_cache || m_cache->usuario != usuario || m_cache->unit != unit)
        m_cache = Cache{usuario, unit, EstadoDasColunas::LeForm(m_geral.Conexao().Banco(), usuario, unit)};

    const QString grade = XGrid.objectName().toUpper();
    QList<ColunaDaGrade> colunas = XGrid.Colunas();
    int congeladas = 0;
    for (const ColunaGravada& salva : m_cache->linhas) {
        if (salva.grade != grade)
            continue;
        congeladas += salva.fixo;
        const auto achada = std::ranges::find_if(colunas, [&](const ColunaDaGrade& coluna) {
            return coluna.campo.compare(salva.campo, Qt::CaseInsensitive) == 0;
        });
        if (achada == colunas.end())
            continue;
        if (EstadoDasColunas::TituloVale(grade, salva))
            achada->titulo = salva.titulo;
        achada->largura = salva.largura;
        if (salva.posicao >= 0 && salva.posicao < colunas.size())
            colunas.move(achada - colunas.begin(), salva.posicao);
    }
    QList<ColunaGravada> arranjo;
    for (const ColunaDaGrade& coluna : colunas)
        arranjo.append({.grade = grade, .campo = coluna.campo, .titulo = coluna.titulo, .largura = coluna.largura});
    XGrid.AplicaEstado(arranjo);
    if (congeladas > 0)
        XGrid.SetFixedCols(congeladas + 1);
}

bool TGradesUsuario::SalvaGrid(const QString& NomeUnit, const TDBGridQEL& XGrid)
{
    m_cache.reset();
    if (NomeUnit.trimmed().isEmpty())
        return true;
    ColunasDaGrade colunas = XGrid.Estado();
    for (ColunaDaGrade& coluna : colunas.colunas)
        coluna.titulo.remove("[*]");
    // All or none: a layout saved in part would come back as an arrangement that the user never made. The failure
    // is reported once the save is undone, so that its report stays written.
    const EstadoDasColunas estado = Estado(NomeUnit, XGrid);
    const char* mensagem = MensagemApaga;
    QString sql = estado.TextoApaga();
    try {
        Transaction transacao(m_geral.Conexao().Banco());
        estado.Apaga();
        mensagem = "Erro ao gravar configuração da grade.";
        sql = EstadoDasColunas::TextoInclui();
        estado.Inclui(colunas);
        transacao.Commit();
        return true;
    } catch (const Error& erro) {
        Relata(mensagem, sql, erro);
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
        Relata(MensagemApaga, estado.TextoApaga(), erro);
    }
}

void TGradesUsuario::Relata(const QString& mensagem, const QString& sql, const Error& erro)
{
    const TAplicacao& contexto = m_geral.Conexao().Contexto();
    m_geral.Erros().MensagemErro({.formulario = "udmGeral",
                                  .mensagem = mensagem,
                                  .sql = sql,
                                  .eMessage = erro.Message(),
                                  .usuario = contexto.Usuario,
                                  .empresa = contexto.Empresa,
                                  .revenda = contexto.Revenda},
                                 contexto.DataHora(false, true));
}

EstadoDasColunas TGradesUsuario::Estado(const QString& NomeUnit, const TDBGridQEL& XGrid) const
{
    return EstadoDasColunas(m_geral.Conexao().Banco(), m_geral.Conexao().Contexto().Usuario, NomeUnit,
                            XGrid.objectName());
}
