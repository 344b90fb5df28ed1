#include "services/general/cadastros_gerais.h"

#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "services/functions/auditoria.h"
#include "services/general/consultas_gerais.h"
#include "services/general/geral.h"

namespace {

Value SoDigitos(QString texto)
{
    texto.remove(QRegularExpression("[^0-9]"));
    return texto.isEmpty() ? Value() : Value(texto);
}

} // namespace

std::unique_ptr<Dataset> TCadastrosGerais::AbreRevendaAtual(int empresa, int revenda)
{
    return AbreAuditado("select * from GER_REVENDA where EMPRESA = ? and REVENDA = ?", "GER_REVENDA", "EMPRESA;REVENDA",
                        empresa, revenda);
}

std::unique_ptr<Dataset> TCadastrosGerais::AbreICMSSimplesNac(int empresa, int revenda)
{
    return AbreAuditado("select * from FAT_ICMS_SIMPLES_NACIONAL where EMPRESA = ? and REVENDA = ? order by ANO, MES",
                        "FAT_ICMS_SIMPLES_NACIONAL", "EMPRESA;REVENDA;ANO;MES", empresa, revenda);
}

std::unique_ptr<Dataset> TCadastrosGerais::AbreImpressora(int empresa, int revenda)
{
    return AbreAuditado("select * from GER_IMPRESSORA where EMPRESA = ? and REVENDA = ? order by IMPRESSORA",
                        "GER_IMPRESSORA", "EMPRESA;REVENDA;IMPRESSORA", empresa, revenda);
}

std::unique_ptr<Dataset> TCadastrosGerais::AbreGrupoMenu(int grupo)
{
    std::unique_ptr<Dataset> menus = m_geral.Abre(
        {"GER_GRUPO_MENU", "GRUPO;MENU", "select * from GER_GRUPO_MENU where GRUPO = ? order by MENU"}, {grupo});
    Dataset& dataset = *menus;
    dataset.On(DatasetEvent::AfterInsert, [&dataset, grupo] { dataset.FieldByName("GRUPO").Set(grupo); });
    return menus;
}

bool TCadastrosGerais::AtualizaTelefoneChamada(int cliente, const QString& fisJur, const QString& ddd,
                                               const QString& fone)
{
    const QString comando = fisJur == "F" ? "update FAT_PESSOA_FISICA set DDD_COMERCIAL = ?, TELEFONE_COMERCIAL = ?"
                                            " where CLIENTE = ?"
                                          : "update FAT_PESSOA_JURIDICA set DDD_LOCADOR = ?, TELEFONE_LOCADOR = ?"
                                            " where CLIENTE = ?";
    return m_geral.Conexao().ExecutaDML(comando, {SoDigitos(ddd), SoDigitos(fone), cliente});
}

std::unique_ptr<Dataset> TCadastrosGerais::AbreAuditado(const char* sql, const char* tabela, const char* chave,
                                                        int empresa, int revenda)
{
    std::unique_ptr<Dataset> dataset = m_geral.Abre({tabela, chave, sql}, {empresa, revenda});
    TAuditoria(m_geral).Acompanha(*dataset, tabela, chave);
    return dataset;
}
