#include "services/general/cadastros_gerais.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "services/functions/auditoria.h"
#include "services/general/consultas_gerais.h"
#include "services/general/geral.h"
#include "services/general/revendas.h"
#include "utils/message_callback.h"

#include <algorithm>

namespace {

const QString SoNumeros = "O DDD e o telefone devem ter apenas números.";

bool SoDigitos(const QString& texto)
{
    return std::ranges::all_of(texto, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

Value OuNulo(const QString& texto)
{
    return texto.isEmpty() ? Value() : Value(texto);
}

} // namespace

std::unique_ptr<Dataset> TCadastrosGerais::AbreEmpresa()
{
    std::unique_ptr<Dataset> empresas = m_geral.Abre(ConsultasGerais::cdsEmpresa);
    Dataset& dataset = *empresas;
    // The record as it was, for the audit that follows a delete that has been written.
    auto excluida = std::make_shared<std::unique_ptr<Dataset>>();
    dataset.On(DatasetEvent::BeforeDelete, [&dataset, excluida] {
        *excluida = std::make_unique<Dataset>();
        (*excluida)->CopyFrom(dataset);
        (*excluida)->MoveTo(dataset.Position());
    });
    dataset.On(DatasetEvent::AfterDelete, [this, excluida] {
        const Dataset& copia = **excluida;
        TAuditoria(m_geral).GravaLogAlteracao(copia, "GER_EMPRESA", copia["EMPRESA"].AsString(),
                                              TTipoAlteracao::Exclusao);
    });
    return empresas;
}

std::unique_ptr<Dataset> TCadastrosGerais::AbreRevenda(Dataset& cdsEmpresa)
{
    cdsEmpresa.Locate("EMPRESA", {m_geral.Conexao().Contexto().Empresa});
    std::unique_ptr<Dataset> revendas = m_geral.Abre(ConsultasGerais::cdsRevenda, {cdsEmpresa["EMPRESA"].Get()});
    Dataset& dataset = *revendas;
    cdsEmpresa.On(DatasetEvent::AfterScroll, &dataset, [&dataset, &cdsEmpresa] {
        dataset.Source().parameters = {cdsEmpresa["EMPRESA"].Get()};
        dataset.Open();
    });
    m_geral.Revendas().Acompanha(dataset);
    return revendas;
}

std::unique_ptr<Dataset> TCadastrosGerais::AbreRevendaAtual(int empresa, int revenda)
{
    return AbreAuditado({"GER_REVENDA", "EMPRESA;REVENDA",
                         "select * from GER_REVENDA where EMPRESA = ? and REVENDA = ?", "cdsRevendaAtual"},
                        empresa, revenda);
}

std::unique_ptr<Dataset> TCadastrosGerais::AbreICMSSimplesNac(int empresa, int revenda)
{
    return AbreAuditado({"FAT_ICMS_SIMPLES_NACIONAL", "EMPRESA;REVENDA;ANO;MES",
                         "select * from FAT_ICMS_SIMPLES_NACIONAL where EMPRESA = ? and REVENDA = ? order by ANO, MES",
                         "cdsICMSSimplesNac"},
                        empresa, revenda);
}

std::unique_ptr<Dataset> TCadastrosGerais::AbreImpressora(int empresa, int revenda)
{
    return AbreAuditado({"GER_IMPRESSORA", "EMPRESA;REVENDA;IMPRESSORA",
                         "select * from GER_IMPRESSORA where EMPRESA = ? and REVENDA = ? order by IMPRESSORA",
                         "cdsImpressora"},
                        empresa, revenda);
}

std::unique_ptr<Dataset> TCadastrosGerais::AbreGrupo()
{
    return m_geral.Abre({"GER_GRUPO", "GRUPO", "select * from GER_GRUPO order by GRUPO", "cdsGrupo"});
}

std::unique_ptr<Dataset> TCadastrosGerais::AbreGrupoMenu(Dataset& cdsGrupo)
{
    const auto grupoAtual = [&cdsGrupo] {
        if (!cdsGrupo.Active())
            cdsGrupo.Open();
        return Parameters{cdsGrupo["GRUPO"].Get()};
    };
    // The table holds only the group and the menu: ordered by the menu alone.
    std::unique_ptr<Dataset> menus = m_geral.Abre(
        {"GER_GRUPO_MENU", "GRUPO;MENU", "select * from GER_GRUPO_MENU where GRUPO = ? order by MENU", "cdsGrupoMenu"},
        grupoAtual());
    Dataset& dataset = *menus;
    dataset.On(DatasetEvent::BeforeOpen, [&dataset, grupoAtual] { dataset.Source().parameters = grupoAtual(); });
    cdsGrupo.On(DatasetEvent::AfterScroll, &dataset, [&dataset] { dataset.Open(); });
    dataset.On(DatasetEvent::AfterInsert,
               [&dataset, &cdsGrupo] { dataset.FieldByName("GRUPO").Set(cdsGrupo["GRUPO"].Get()); });
    return menus;
}

bool TCadastrosGerais::AtualizaTelefoneChamada(int cliente, const QString& fisJur, const QString& ddd,
                                               const QString& fone)
{
    const QString comando = fisJur == "F" ? "update FAT_PESSOA_FISICA set DDD_COMERCIAL = ?, TELEFONE_COMERCIAL = ?"
                                            " where CLIENTE = ?"
                                          : "update FAT_PESSOA_JURIDICA set DDD_LOCADOR = ?, TELEFONE_LOCADOR = ?"
                                            " where CLIENTE = ?";
    if (!SoDigitos(ddd) || !SoDigitos(fone)) {
        m_geral.MessageCallback().Envia(MessageKind::Warning, SoNumeros);
        return false;
    }
    return m_geral.Conexao().ExecutaDML(comando, {OuNulo(ddd), OuNulo(fone), cliente});
}

void TCadastrosGerais::AcompanhaChamada(Dataset& cdsRealizaChamada, bool atualizaTelefone)
{
    if (!atualizaTelefone)
        return;
    Dataset& dataset = cdsRealizaChamada;
    dataset.On(DatasetEvent::BeforePost, [&dataset] {
        if (!SoDigitos(dataset["DDD_PESSOA"].AsString()) || !SoDigitos(dataset["FONE_PESSOA"].AsString()))
            throw Error(SoNumeros);
    });
    // The call is written by then; a refused update is in the error log.
    dataset.On(DatasetEvent::AfterPost, [this, &dataset] {
        static_cast<void>(AtualizaTelefoneChamada(dataset["CLIENTE"].AsInteger(), dataset["FISJUR"].AsString(),
                                                  dataset["DDD_PESSOA"].AsString(), dataset["FONE_PESSOA"].AsString()));
    });
}

std::unique_ptr<Dataset> TCadastrosGerais::AbreAuditado(const TConsultaNomeada& consulta, int empresa, int revenda)
{
    std::unique_ptr<Dataset> dataset = m_geral.Abre(consulta, {empresa, revenda});
    TAuditoria(m_geral).Acompanha(*dataset, consulta.tabela, consulta.chave);
    return dataset;
}
