#include "suite/dlk_nfe_pdt.h"

#include "core/conexao_server.h"
#include "utils/json/json.h"

namespace {

QString Texto(const Value& valor)
{
    return valor.AsString().trimmed();
}

/// One object of the members in order, in the array that the relay takes.
QString Payload(const QList<std::pair<QString, IJsonNode>>& membros)
{
    TJsonNameTable objeto(JsonOrder::Insertion);
    for (const auto& [nome, valor] : membros)
        objeto.PutO(nome, valor);
    TJsonNodeArray itens;
    itens.Add(std::move(objeto));
    return IJsonNode(itens).AsJSon({.escape = true});
}

} // namespace

QString PayloadVeiculoDataLake(TdmConexaoServer& conexao, int empresa, int revenda, const QString& veiculo)
{
    Cursor r = conexao.Consulta("select VV.VEICULO, VV.CHASSI, OFS.PLACA, VV.MODELO, VM.DES_MODELO, VV.NOVO_USADO,"
                                " VV.COR, COR.DES_COR, VV.POSICAO_FISCAL, VV.COD_EAN_GTIN from VEI_VEICULO VV"
                                " left join VEI_MODELO VM on VM.EMPRESA = VV.EMPRESA and VM.MODELO = VV.MODELO"
                                " left join VEI_COR COR on COR.EMPRESA = VV.EMPRESA and COR.COR = VV.COR"
                                " left join OFI_FICHA_SEGUIMENTO OFS on OFS.CHASSI = VV.CHASSI"
                                " where VV.EMPRESA = ? and VV.VEICULO = ?",
                                {empresa, veiculo});
    if (!r.Next())
        return {};
    return Payload({{"company", empresa},
                    {"store", revenda},
                    {"vehicleCode", Texto(r["VEICULO"])},
                    {"chassis", Texto(r["CHASSI"])},
                    {"plate", Texto(r["PLACA"])},
                    {"modelCode", Texto(r["MODELO"])},
                    {"modelName", Texto(r["DES_MODELO"])},
                    {"newUsed", Texto(r["NOVO_USADO"])},
                    {"colorCode", Texto(r["COR"])},
                    {"colorName", Texto(r["DES_COR"])},
                    {"NCM", Texto(r["POSICAO_FISCAL"])},
                    {"GTIN", Texto(r["COD_EAN_GTIN"])}});
}

QString PayloadMaoDeObraDataLake(TdmConexaoServer& conexao, int empresa, int revenda, int servico)
{
    Cursor r = conexao.Consulta("select SERV.SERVICO, SERV.MAODEOBRA, MO.DES_RESUMIDA, SERV.CATEGORIA_SERVICO"
                                " from OFI_SERVICO SERV"
                                " left join OFI_MAODEOBRA MO on MO.EMPRESA = SERV.EMPRESA"
                                " and MO.MAODEOBRA = SERV.MAODEOBRA"
                                " where SERV.EMPRESA = ? and SERV.SERVICO = ?",
                                {empresa, servico});
    if (!r.Next())
        return {};
    return Payload({{"company", empresa},
                    {"store", revenda},
                    {"serviceCode", r["SERVICO"].AsInteger()},
                    {"labourCode", Texto(r["MAODEOBRA"])},
                    {"labourName", Texto(r["DES_RESUMIDA"])},
                    {"serviceCategory", r["CATEGORIA_SERVICO"].AsInteger()}});
}

void ZavorGvxDlkNFePdt::EnviaDLVeiculo(TRelayDataLake& relay, const QString& /*modo*/, int empresa, int revenda,
                                       const QString& veiculo)
{
    relay.EnviaPayload(empresa, revenda, "vehicles", PayloadVeiculoDataLake(Conexao(), empresa, revenda, veiculo));
}

void ZavorGvxDlkNFePdt::EnviaDLMaoDeObra(TRelayDataLake& relay, const QString& /*modo*/, int empresa, int revenda,
                                         int servico)
{
    relay.EnviaPayload(empresa, revenda, "labours", PayloadMaoDeObraDataLake(Conexao(), empresa, revenda, servico));
}
