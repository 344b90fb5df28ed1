#include "services/general/objetivos_rentabilidade.h"

#include "core/conexao.h"
#include "services/functions/auditoria.h"

namespace {

struct Formato
{
    const char* formato;
    QStringList campos;
};

struct Tabela
{
    const char* nome;
    /// Separated by ";", as the audit writes them.
    const char* chave;
    QList<Formato> formatos;
};

constexpr auto Quantidades = "##,##0";
constexpr auto Valores = "###,###,##0.00";
constexpr auto AnoMes = "0000/00";

const Tabela Objetivos{
    "GER_OBJETIVO_DEPARTAMENTO",
    "EMPRESA;REVENDA;DEPARTAMENTO;ANO_MES",
    {{AnoMes, {"ANO_MES"}},
     {Quantidades,
      {"QTD_VENDEDORES", "QTD_PRODUTIVOS", "QTD_FUNCIONARIOS_ADM", "PRAZO_MEDIO_PAGAMENTO", "PRAZO_MEDIO_RECEBIMENTO",
       "QTD_VEICULOS_OBJETIVO", "QTD_VEICULOS_VENDIDOS"}},
     {Valores,
      {"VAL_OBJETIVO_PECAS", "VAL_DESPESA_PECAS", "VAL_OBJETIVO_SERVICOS", "VAL_DESPESA_SERVICOS", "VAL_MARGEM_PECAS",
       "VAL_OBJETIVO_ESTOQUE", "VAL_OBJETIVO_COMPRA", "VAL_FOLHA_PAGAMENTO", "VAL_BONUS_PECAS", "VAL_OUTRAS_DESPESAS",
       "VAL_OUTRAS_RECEITAS", "VAL_DESPESAS_SEMI_FIXAS", "VAL_RATEIO_ADMINISTRATIVO", "VAL_DESPESAS_ADM_CONCESSAO",
       "VAL_COBERTURA_FIXA", "VAL_DWP", "VAL_ISC"}}}};

const Tabela Rentabilidade{"GER_CUSTO_RENTABILIDADE",
                           "EMPRESA;REVENDA;DEPARTAMENTO;ANO_MES",
                           {{AnoMes, {"ANO_MES"}}, {Quantidades, {"PERCENTUAL"}}}};

const Tabela RentabilidadeLote{"GER_CUSTO_RENTABILIDADE_LOTE",
                               "EMPRESA;REVENDA;DEPARTAMENTO;ANO_MES;LOTE_ECONOMICO",
                               {{AnoMes, {"ANO_MES"}}, {Quantidades, {"PERCENTUAL"}}}};

Provider Provedor(const TdmConexao& conexao, const Tabela& tabela)
{
    Provider provedor = conexao.Provedor(QString("select EMPRESA from %1 where EMPRESA = -1").arg(tabela.nome));
    provedor.table = tabela.nome;
    // Those that the window's query leaves out are passed over.
    provedor.keys = QString(tabela.chave).split(u';');
    return provedor;
}

void Acompanha(Dataset& dataset, const Tabela& tabela, const TAuditoria& auditoria)
{
    dataset.SetWriteThrough(true);
    dataset.On(DatasetEvent::AfterOpen, [&dataset, &tabela] {
        for (const auto& [formato, campos] : tabela.formatos)
            for (const QString& campo : campos)
                if (Field* field = dataset.FindField(campo))
                    field->SetDisplayFormat(formato);
    });
    dataset.On(DatasetEvent::BeforePost, [&dataset, &tabela] {
        for (const QString& campo : QString(tabela.chave).split(u';'))
            if (dataset.FieldByName(campo).IsNull())
                throw Aborted();
    });
    // After the key's check, so that a row that is not posted leaves nothing to audit.
    auditoria.Acompanha(dataset, tabela.nome, tabela.chave);
}

} // namespace

TObjetivosRentabilidade::TObjetivosRentabilidade(TdmConexao& conexao, const TAuditoria& auditoria)
    : cdsObjetivoDepartamento(Provedor(conexao, Objetivos)),
      cdscustoRentabilidade(Provedor(conexao, Rentabilidade)),
      cdsCustoRentabilidadeLote(Provedor(conexao, RentabilidadeLote))
{
    Acompanha(cdsObjetivoDepartamento, Objetivos, auditoria);
    Acompanha(cdscustoRentabilidade, Rentabilidade, auditoria);
    Acompanha(cdsCustoRentabilidadeLote, RentabilidadeLote, auditoria);
}
