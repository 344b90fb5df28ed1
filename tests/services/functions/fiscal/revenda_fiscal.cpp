#include "services/functions/fiscal/revenda_fiscal.h"

namespace {

constexpr const char* Servicos[] = {"NFERECEPCAO",          "NFERETRECEPCAO",   "NFECANCELAMENTO", "NFEINUTILIZACAO",
                                    "NFECONSULTAPROTOCOLO", "NFESTATUSSERVICO", "NFEEVENTO",       "CARTA_CORRECAO",
                                    "MANIFESTO_DEST",       "DISTRIBUICAO_NFE", "DISTRIBUICAO_CTE"};

void InsereAutoridade(Database& banco, const QString& uf, const QString& versao)
{
    QStringList colunas{"WS_UF", "VERSAO", "TIPO_SINCRONIA"};
    Parameters valores{uf, versao, "S"};
    for (const char* servico : Servicos)
        for (const QString ambiente : {"PRO_", "HOM_"}) {
            colunas << ambiente + servico;
            valores.Add(uf.toLower() + "/" + (ambiente + servico).toLower());
        }
    banco.Execute(QString("insert into GER_NFE_WEBSERVICE (%1) values (%2)")
                      .arg(colunas.join(", "), QStringList(colunas.size(), "?").join(", ")),
                  valores);
}

} // namespace

RevendaFiscal::RevendaFiscal()
{
    Seed();
    db.Run(R"(
        insert into GER_ESTADO (UF, COD_UF, ORGAO_RECEPCAO_EVENTO_NFE) values ('SP', 35, '35');
        insert into GER_ESTADO (UF, COD_UF, ORGAO_RECEPCAO_EVENTO_NFE) values ('RS', 43, '43');
        update GER_REVENDA set TIPO_UTILIZACAO_NFE = 'C', WS_INTEGRACAO_NFE = 'integracao', NFE_AMBIENTE = 1,
            NFE_CERTIFICADO = 'serial', PATH_CERTIFICADO = 'certificado.pfx', NFE_UF_NORMAL = 'SP',
            NFE_UF_CONTINGENCIA = 'RS', NFCE_ENDERECO = 'http://local/', SISTEMA_SAT = 0, USA_NFCE = 'N',
            NFE_TIPO_CONTINGENCIA = 'N', WS_RECEPCAO_DPEC_PRO = 'dpec/pro', WS_RECEPCAO_DPEC_HOM = 'dpec/hom';
    )");
    InsereAutoridade(db.Db(), "SP", "4.00");
    InsereAutoridade(db.Db(), "RS", "4.01");
    db->Execute("update GER_REVENDA set PASTA_NFE_EMITIDA = ?", {pasta.filePath("emitidas")});
    aplicacao.Empresa = 1;
    aplicacao.Revenda = 1;
    aplicacao.DadosRevenda.CNPJ = Cnpj;
    aplicacao.DadosRevenda.UFRevenda = "SP";
}

void RevendaFiscal::RespondeFisco(const QString& cStat, const QString& motivo, const QString& xml)
{
    conector.Responde({{"NfeStatus", "0000"},
                       {"NfeCStat", cStat},
                       {"NfeXMotivo", motivo},
                       {"NfeProtocolo", "135240000000099"},
                       {"NfeXml", "<![CDATA[" + xml + "]]>"}});
}
