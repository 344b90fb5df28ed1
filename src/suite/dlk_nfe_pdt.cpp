#include "suite/dlk_nfe_pdt.h"

#include "core/conexao_server.h"
#include "utils/json/json.h"

namespace {

/// A member of the payload and the column it is read from: a text, trimmed, or a whole number.
struct Membro
{
    const char* nome;
    const char* coluna;
    bool numero = false;
};

/// The one record that `sql` reads, as the one object of the array that the relay takes: the company and the
/// dealership, then the members in order. Empty when there is no such record.
QString Payload(TdmConexaoServer& conexao, int empresa, int revenda, const QString& sql, const Parameters& chave,
                std::initializer_list<Membro> membros)
{
    Cursor r = conexao.Consulta(sql, chave);
    if (!r.Next())
        return {};
    TJsonNameTable objeto(JsonOrder::Insertion);
    objeto.PutO("company", empresa);
    objeto.PutO("store", revenda);
    for (const Membro& membro : membros) {
        const Value valor = r[membro.coluna];
        objeto.PutO(membro.nome, membro.numero ? IJsonNode(valor.AsInteger()) : IJsonNode(valor.AsString().trimmed()));
    }
    TJsonNodeArray itens;
    itens.Add(std::move(objeto));
    return IJsonNode(itens).AsJSon({.escape = true});
}

} // namespace

QString PayloadVeiculoDataLake(TdmConexaoServer& conexao, int empresa, int revenda, const QString& veiculo)
{
    return Payload(conexao, empresa, revenda,
                   "select VV.VEICULO, VV.CHASSI, OFS.PLACA, VV.MODELO, VM.DES_MODELO, VV.NOVO_USADO, VV.COR,"
                   " COR.DES_COR, VV.POSICAO_FISCAL, VV.COD_EAN_GTIN from VEI_VEICULO VV"
                   " left join VEI_MODELO VM on VM.EMPRESA = VV.EMPRESA and VM.MODELO = VV.MODELO"
                   " left join VEI_COR COR on COR.EMPRESA = VV.EMPRESA and COR.COR = VV.COR"
                   " left join OFI_FICHA_SEGUIMENTO OFS on OFS.CHASSI = VV.CHASSI"
                   " where VV.EMPRESA = ? and VV.VEICULO = ?",
                   {empresa, veiculo},
                   {{"vehicleCode", "VEICULO"},
                    {"chassis", "CHASSI"},
                    {"plate", "PLACA"},
                    {"modelCode", "MODELO"},
                    {"modelName", "DES_MODELO"},
                    {"newUsed", "NOVO_USADO"},
                    {"colorCode", "COR"},
                    {"colorName", "DES_COR"},
                    {"NCM", "POSICAO_FISCAL"},
                    {"GTIN", "COD_EAN_GTIN"}});
}

QString PayloadMaoDeObraDataLake(TdmConexaoServer& conexao, int empresa, int revenda, int servico)
{
    return Payload(conexao, empresa, revenda,
                   "select SERV.SERVICO, SERV.MAODEOBRA, MO.DES_RESUMIDA, SERV.CATEGORIA_SERVICO from OFI_SERVICO SERV"
                   " left join OFI_MAODEOBRA MO on MO.EMPRESA = SERV.EMPRESA and MO.MAODEOBRA = SERV.MAODEOBRA"
                   " where SERV.EMPRESA = ? and SERV.SERVICO = ?",
                   {empresa, servico},
                   {{"serviceCode", "SERVICO", true},
                    {"labourCode", "MAODEOBRA"},
                    {"labourName", "DES_RESUMIDA"},
                    {"serviceCategory", "CATEGORIA_SERVICO", true}});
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
