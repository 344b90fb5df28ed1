#include "commissions/maintenance/consultas.h"

#include "commissions/rules/lists.h"
#include "platform/data/provider.h"

namespace {

QString Dia(const Value& data)
{
    return data.IsNull() ? QString() : data.AsDate().toString("dd/MM/yyyy");
}

/// Calculated fields are added once, and survive reopening.
void Calcula(Dataset& dataset, const QString& nome, Field::Calculation calculo)
{
    if (!dataset.FindField(nome))
        dataset.AddCalculatedField({.name = nome}, std::move(calculo));
}

} // namespace

void ProcuraFormulas(Dataset& comissoes, const TFiltroFormulas& filtro)
{
    Provider& fonte = comissoes.Source();
    fonte.parameters = {};
    QString sql = "select MCO.* from MCC_COMISSAO MCO where MCO.COD_COMISSAO > -1";
    if (const TChaves regras = LeChaves(filtro.regras, u"N"); !regras.isEmpty())
        sql += " and exists (select 1 from MCC_COMISSAO_REGRA MCR where MCR.EMPRESA = MCO.EMPRESA"
               " and MCR.REVENDA = MCO.REVENDA and MCR.COD_COMISSAO = MCO.COD_COMISSAO"
               + FiltroChaves({"MCR.COD_REGRA"}, regras) + ")";
    if (filtro.vendedor) {
        sql += " and (',' || MCO.VENDEDOR || ',') like ?";
        fonte.parameters.Add(QString("%,%1,%").arg(*filtro.vendedor));
    }
    sql += FiltroChaves({"MCO.EMPRESA", "MCO.REVENDA"}, LeChaves(filtro.revendas, u"NN"));
    sql += FiltroChaves({"MCO.EMPRESA", "MCO.REVENDA", "MCO.COD_COMISSAO"}, LeChaves(filtro.formula, u"NNN"));
    fonte.sql = sql + " order by MCO.EMPRESA, MCO.REVENDA, MCO.COD_COMISSAO";
    comissoes.Open();
}

void ProcuraFerias(Dataset& ferias, const TFiltroFerias& filtro, int empresa, int revenda)
{
    Provider& fonte = ferias.Source();
    fonte.displayOnly = QStringList{"NOME_USUARIO"};
    fonte.parameters = {empresa, revenda};
    QString sql = "select MF.DTA_FERIAS_INI, MF.DTA_FERIAS_FIM, MF.USUARIO, USU.NOME NOME_USUARIO"
                  " from MCC_FERIAS MF"
                  " left join GER_USUARIO USU on (USU.USUARIO = MF.USUARIO and exists (select 1 from FAT_VENDEDOR VEN"
                  " where VEN.USUARIO = MF.USUARIO and VEN.EMPRESA = ? and VEN.REVENDA = ?))"
                  " where MF.USUARIO <> -1"
                  + FiltroChaves({"MF.USUARIO"}, LeChaves(filtro.usuarios, u"N"));
    if (filtro.inicio.isValid() && filtro.fim.isValid()) {
        sql += " and MF.DTA_FERIAS_INI <= ? and MF.DTA_FERIAS_FIM >= ?";
        fonte.parameters.Add(filtro.fim).Add(filtro.inicio);
    }
    fonte.sql = sql + " order by MF.USUARIO, MF.DTA_FERIAS_INI";
    ferias.Open();
}

void ProcuraMovimentos(Dataset& consulta, const TFiltroMovimentos& filtro)
{
    Provider& fonte = consulta.Source();
    fonte.parameters = {};
    QString sql = "select MME.*, MPE.DTA_INICIO, MPE.DTA_FIM,"
                  " case when MME.USUARIO > 0 then USU.LOGIN end NOME_USUARIO"
                  " from MCC_MOVIMENTO_EXTRA MME"
                  " inner join MCC_PERIODO MPE on (MPE.COD_PERIODO = MME.COD_PERIODO)"
                  " left join GER_USUARIO USU on (USU.USUARIO = MME.USUARIO)"
                  " where 1 = 1"
                  + FiltroChaves({"MME.EMPRESA", "MME.REVENDA"}, LeChaves(filtro.revendas, u"NN"))
                  + FiltroChaves({"MME.USUARIO"}, LeChaves(filtro.usuarios, u"N"));
    if (filtro.periodo) {
        sql += " and MME.COD_PERIODO = ?";
        fonte.parameters.Add(*filtro.periodo);
    }
    if (!filtro.tipo.isEmpty()) {
        sql += " and MME.TIPO_OPERACAO = ?";
        fonte.parameters.Add(filtro.tipo);
    }
    fonte.sql = sql + " order by MME.NRO_OPERACAO";

    Calcula(consulta, "DES_PERIODO",
            [](const Row& linha) { return Dia(linha["DTA_INICIO"]) + " a " + Dia(linha["DTA_FIM"]); });
    Calcula(consulta, "DES_TIPO_OPERACAO", [](const Row& linha) {
        for (const TTipoMovimento& tipo : tiposDeMovimento)
            if (linha["TIPO_OPERACAO"].AsString() == tipo.codigo)
                return QString(tipo.rotulo);
        return QString();
    });
    consulta.Open();
}
