#pragma once

// Whether one of the suite's projects (`GER_PROJETOS`) or a module's switch is on for the current user, dealership and
// brand. An answer is kept for 900 seconds, or until the company, the dealership or the user changes.

#include "core/data_store.h"

#include <array>
#include <functional>
#include <map>

class TAplicacao;

struct TPedidoProjeto
{
    QString projeto;
    /// Requests for one project with the same key share their answer, whatever else they ask.
    QString procName;
    bool consideraTodasMarcas = false;
    /// Only a released project, not one still in homologation.
    bool liberado = false;
    QString tipo;
    /// Asks neither for the type, nor for the situation, nor that the brand be listed.
    bool forcaValidacao = false;
};

class TProjetos
{
public:
    explicit TProjetos(TAplicacao& aplicacao) : m_aplicacao(aplicacao) {}

    bool ProjetoAtivo_GerProjeto(const TPedidoProjeto& pedido);
    bool ProjetoAtivo_GerProjetos(const QString& projeto);
    /// Also names the log of the PPS integration.
    bool ProjetoAtivo_StatusGerProjetos(const QString& projeto);
    void RelerParametros_GERProjeto() { m_respostas.clear(); }

    bool ParOfi_UtilizaGarRecall();
    bool UtilizaAgendaOnline();
    bool UtilizaGrupoEconomico();
    bool UtilizaServiceBoxPSA();
    bool UtilizaReagendamentoRenault();
    /// These two answer false when the database fails; the others throw.
    [[nodiscard]] bool UtilizaGarantiaRemessaPertencenteTerceiro();
    [[nodiscard]] bool UtilizaLeadsNok();

private:
    bool Lembra(const QString& grupo, const QString& chave, const std::function<bool()>& consulta);
    bool Parametro(const QString& coluna, const QString& tabela);
    bool ConsultaProjeto(const TPedidoProjeto& pedido) const;
    bool ProjetoTipoP(const QString& projeto, const QString& chave);

    TAplicacao& m_aplicacao;
    /// The company, dealership and user that the answers are for.
    std::array<int, 3> m_contexto{};
    std::map<std::pair<QString, QString>, TDataStore> m_respostas;
};
