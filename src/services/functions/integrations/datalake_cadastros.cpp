#include "services/functions/integrations/datalake.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/functions/integrations/datalake_campos.h"
#include "services/functions/parts/revenda_precos.h"
#include "utils/json/json.h"
#include "utils/text.h"

#include <QSet>

// The registers' payloads: the dealership's stores, its customers, its products and their stock positions.

using namespace DataLake;

namespace {

constexpr int LoteDataLake = 300;

/// The lake's one-address list of a store or a customer.
struct TEnderecoDataLake
{
    const char* tipo;
    QString cidade;
    QString complemento;
    QString bairro;
    QString numero;
    QString uf;
    QString rua;
    QString cep;
};

TJsonNodeArray Enderecos(const TEnderecoDataLake& e)
{
    TJsonNameTable endereco = TJsonNameTable(JsonOrder::Insertion);
    for (const auto& [nome, valor] : {std::pair<const char*, QString>{"addressType", e.tipo},
                                      {"city", e.cidade},
                                      {"complement", e.complemento},
                                      {"country", "BR"},
                                      {"district", e.bairro},
                                      {"number", e.numero},
                                      {"state", e.uf},
                                      {"street", e.rua},
                                      {"zipcode", e.cep}})
        endereco.PutO(nome, valor);
    TJsonNodeArray lista;
    lista.Add(std::move(endereco));
    return lista;
}

const char* FormacaoAcademica(int codigo)
{
    switch (codigo) {
    case 1: return "elementary-school";
    case 2: return "high-school";
    case 3:
    case 9: return "undergraduate";
    case 4: return "bachelor";
    case 5:
    case 6: return "master";
    case 7:
    case 8: return "doctor";
    default: return nullptr;
    }
}

const char* EstadoCivil(int codigo)
{
    switch (codigo) {
    case 0: return "single";
    case 1:
    case 2:
    case 3: return "married";
    case 4: return "widowed";
    case 5:
    case 6: return "divorced";
    case 7: return "separated";
    case 8: return "engaged";
    default: return nullptr;
    }
}

} // namespace

TPayloadDataLake TDataLake::MontaStoresDataLake(int empresa, int revenda) const
{
    TPayloadDataLake payload{.Configuracao = CarregaConfiguracaoDataLake(empresa, revenda)};
    const TConfiguracaoDataLake& c = payload.Configuracao;
    QString sql = "select R.REVENDA, R.MARCA, R.CNPJ, R.NOME_FANTASIA, R.RAZAO_SOCIAL, R.INSC_MUNICIPAL,"
                  " R.INSC_ESTADUAL, R.ENDERECO, R.NRO_ENDERECO, R.CEP, R.COMPLEMENTO, R.COD_CNAE_FISCAL, R.BAIRRO,"
                  " R.CIDADE, R.UF, C.DDD_TELEFONE, C.TELEFONE, C.DDD_CELULAR, C.CELULAR, C.E_MAIL_TRABALHO,"
                  " C.E_MAIL_CASA, T.DES_TIPOVIA from GER_REVENDA R"
                  " left join FAT_CLIENTE C on C.CLIENTE = R.CLIENTE"
                  " left join GER_TIPOVIA T on T.TIPOVIA = R.TIPOVIA where R.EMPRESA = ?";
    Parameters parametros{empresa};
    if (revenda >= 1) {
        sql += " and R.REVENDA = ?";
        parametros = {empresa, revenda};
    } else {
        sql += " and coalesce(R.ENVIADO_DATALAKE, 'N') <> 'S'";
    }
    Cursor r = m_conexao.Consulta(sql + " order by R.REVENDA", parametros);
    TJsonNodeArray lojas;
    while (r.Next()) {
        const TJsonNodeArray enderecos = Enderecos({.tipo = "billing",
                                                    .cidade = Texto(r["CIDADE"]),
                                                    .complemento = Texto(r["COMPLEMENTO"]),
                                                    .bairro = Texto(r["BAIRRO"]),
                                                    .numero = Texto(r["NRO_ENDERECO"]),
                                                    .uf = Texto(r["UF"]),
                                                    .rua = Endereco(Texto(r["DES_TIPOVIA"]), Texto(r["ENDERECO"])),
                                                    .cep = QELUtils::ZeroAEsquerda(Texto(r["CEP"]), 8)});

        TJsonNameTable loja = Objeto();
        Poe(loja, "addresses", enderecos);
        Poe(loja, "brand", Texto(r["MARCA"]));
        Poe(loja, "channel", "offline");
        const QString cnae = Texto(r["COD_CNAE_FISCAL"]);
        PoeLista(loja, "cnae", cnae.isEmpty() ? QStringList() : QStringList{cnae});
        Poe(loja, "cnpj", Texto(r["CNPJ"]));
        Poe(loja, "division", Divisao);
        Poe(loja, "domain", c.Dominio);
        QStringList emails;
        for (const char* coluna : {"E_MAIL_TRABALHO", "E_MAIL_CASA"})
            if (const QString email = Texto(r[coluna]); !email.isEmpty())
                emails << email;
        PoeLista(loja, "emails", emails);
        Poe(loja, "municipalRegistration", Texto(r["INSC_MUNICIPAL"]));
        Poe(loja, "name", Texto(r["RAZAO_SOCIAL"]));
        QStringList fones;
        for (const auto& [ddd, numero] : {std::pair{"DDD_TELEFONE", "TELEFONE"}, std::pair{"DDD_CELULAR", "CELULAR"}})
            if (const QString fone = Texto(r[numero]); !fone.isEmpty())
                fones << "+55" + Texto(r[ddd]) + fone;
        PoeLista(loja, "phones", fones);
        Poe(loja, "stateRegistration", Texto(r["INSC_ESTADUAL"]));
        Poe(loja, "tradingName", Texto(r["NOME_FANTASIA"]));
        lojas.Add(std::move(loja));
        payload.Marcas.append(TMarcaDataLake{
            .tabela = TMarcaDataLake::Tabela::Revenda, .empresa = empresa, .revenda = r["REVENDA"].AsInteger()});
    }
    payload.Texto = ArrayDe(lojas);
    return payload;
}

TPayloadDataLake TDataLake::MontaCustomersDataLake(int empresa, int revenda, qint64 cliente) const
{
    TPayloadDataLake payload{.Configuracao = CarregaConfiguracaoDataLake(empresa, revenda)};
    const TConfiguracaoDataLake& c = payload.Configuracao;
    QString sql =
        "select FC.CLIENTE, FCP.COD_MUNICIPIO, FPJ.INSCRICAO_ESTADUAL, FC.E_MAIL_TRABALHO, FC.E_MAIL_CASA,"
        " FC.PRODUTOR_RURAL, FPF.IDENTIDADE, FPJ.INSCRICAO_MUNICIPAL, FPJ.BC_REDUZ, FC.DDD_TELEFONE, FC.TELEFONE,"
        " FC.DDD_CELULAR, FC.CELULAR, FC.DDD_FAX, FC.FAX, FC.CODIGO_PAIS, FC.NOME_PAIS, FC.CATEGORIA,"
        " FC.INDICADOR_IE, FC.CLIENTE_ESTRANGEIRO, FC.NOME CLI_NOME, FC.FISJUR CLI_FISJUR,"
        " FC.TIPOVIA_ENTREGA CLI_TIPOVIA, GTV.DES_TIPOVIA, FC.LOGRADOURO_ENTREGA CLI_LOGRADOURO,"
        " FC.COMPLEMENTO_ENTREGA CLI_COMPLEMENTO, FC.BAIRRO_ENTREGA CLI_BAIRRO, FC.MUNICIPIO_ENTREGA CLI_CIDADE,"
        " FC.CEP_ENTREGA CLI_CEP, FC.NUMERO_ENTREGA CLI_NUMERO, FC.UF_ENTREGA CLI_ESTADO,"
        " coalesce(FPF.CPF, 0) + coalesce(FPJ.CGC, 0) CGCCPF, FPF.DTA_NASC PF_DTA_NASCIMENTO,"
        " FPJ.DTA_FUNDACAO PJ_DTA_NASCIMENTO, FPF.CARTEIRA_HABILITACAO, FPF.SEXO,"
        " coalesce(FPF.FORMACAO_ACADEMICA, 0) FORMACAO_ACADEMICA, FPF.CARGO,"
        " coalesce(FPF.ESTADO_CIVIL, -1) ESTADO_CIVIL from FAT_CLIENTE FC"
        " left join FAT_PESSOA_JURIDICA FPJ on FPJ.CLIENTE = FC.CLIENTE"
        " left join FAT_PESSOA_FISICA FPF on FPF.CLIENTE = FC.CLIENTE"
        " left join FAT_CEP FCP on FCP.CEP = FC.CEP_ENTREGA"
        " left join GER_TIPOVIA GTV on GTV.TIPOVIA = FC.TIPOVIA_ENTREGA";
    Parameters parametros;
    if (cliente != 0) {
        sql += " where FC.CLIENTE = ?";
        parametros = {cliente};
    } else {
        sql = m_conexao.Sql().FirstRows(sql + " where coalesce(FC.ENVIADO_DATALAKE, 'N') <> 'S' order by FC.CLIENTE",
                                        LoteDataLake);
    }
    Cursor r = m_conexao.Consulta(sql, parametros);
    TJsonNodeArray clientes;
    while (r.Next()) {
        const TJsonNodeArray enderecos =
            Enderecos({.tipo = "shipping",
                       .cidade = Texto(r["CLI_CIDADE"]),
                       .complemento = Texto(r["CLI_COMPLEMENTO"]),
                       .bairro = Texto(r["CLI_BAIRRO"]),
                       .numero = Texto(r["CLI_NUMERO"]),
                       .uf = Texto(r["CLI_ESTADO"]),
                       .rua = Endereco(Texto(r["DES_TIPOVIA"]), Texto(r["CLI_LOGRADOURO"]).left(70)),
                       .cep = QELUtils::ZeroAEsquerda(Texto(r["CLI_CEP"]), 9)});

        TJsonNameTable o = Objeto();
        Poe(o, "addresses", enderecos);
        const QDate nascimento =
            (Texto(r["CLI_FISJUR"]) == u"F" ? r["PF_DTA_NASCIMENTO"] : r["PJ_DTA_NASCIMENTO"]).AsDate();
        // A customer without a birth date goes without the member, rather than with a made-up date.
        if (nascimento.isValid())
            Poe(o, "birthDate", nascimento.toString("yyyy-MM-dd") + "T00:00:00Z");
        Poe(o, "channel", "offline");
        const QString documento = QString::number(r["CGCCPF"].AsLargeInt());
        if (documento.size() < 12)
            Poe(o, "cpf", QELUtils::ZeroAEsquerda(documento, 11));
        else
            Poe(o, "cnpj", QELUtils::ZeroAEsquerda(documento, 14));
        const qint64 codigo = r["CLIENTE"].AsLargeInt();
        Poe(o, "databaseId", QString::number(codigo));
        Poe(o, "division", Divisao);
        Poe(o, "domain", c.Dominio);
        if (const qint64 habilitacao = r["CARTEIRA_HABILITACAO"].AsLargeInt(); habilitacao > 0)
            Poe(o, "driverLicense", QString::number(habilitacao));
        if (const char* formacao = FormacaoAcademica(r["FORMACAO_ACADEMICA"].AsInteger()))
            Poe(o, "educationLevel", formacao);
        QStringList emails;
        for (const char* coluna : {"E_MAIL_TRABALHO", "E_MAIL_CASA"})
            if (const QString email = Texto(r[coluna]); email.contains(u'@'))
                emails << email;
        PoeLista(o, "emails", emails);
        if (const QString sexo = Texto(r["SEXO"]); sexo == u"F" || sexo == u"M")
            Poe(o, "gender", sexo == u"F" ? "female" : "male");
        if (const QString cargo = Texto(r["CARGO"]); !cargo.isEmpty())
            Poe(o, "jobPosition", cargo);
        if (const char* estado = EstadoCivil(r["ESTADO_CIVIL"].AsInteger()))
            Poe(o, "maritalStatus", estado);
        Poe(o, "name", Texto(r["CLI_NOME"]));
        QStringList fones;
        for (const auto& [ddd, numero] : {std::pair{"DDD_TELEFONE", "TELEFONE"}, std::pair{"DDD_CELULAR", "CELULAR"}})
            if (const QString fone = Texto(r[numero]), prefixo = Texto(r[ddd]); fone.size() > 7 && !prefixo.isEmpty())
                fones << "+55" + QELUtils::ZeroAEsquerda(prefixo, 2) + QELUtils::ZeroAEsquerda(fone, 8);
        PoeLista(o, "phones", fones);
        if (const QString rg = Texto(r["IDENTIDADE"]); !rg.isEmpty())
            Poe(o, "rg", rg);
        Poe(o, "storeBrand", c.Marca);
        Poe(o, "storeCnpj", c.CNPJ);
        clientes.Add(std::move(o));
        payload.Marcas.append(TMarcaDataLake{.tabela = TMarcaDataLake::Tabela::Cliente, .chave = codigo});
    }
    payload.Texto = ArrayDe(clientes);
    return payload;
}

TPayloadDataLake TDataLake::MontaProductsDataLake(int empresa, int revenda, int itemEstoque) const
{
    TPayloadDataLake payload{.Configuracao = CarregaConfiguracaoDataLake(empresa, revenda)};
    const TConfiguracaoDataLake& c = payload.Configuracao;
    QString sql = "select ITEM.ITEM_ESTOQUE_PUB PROD_CODIGO, ITEM.UNIDADE_MEDIDA PROD_UNIDADE,"
                  " ITEM.POSICAO_FISCAL PROD_CODIGO_NCM, ITEM.COD_EAN_GTIN, ITEM.ITEM_ESTOQUE,"
                  " ITEM.DES_ITEM_ESTOQUE, ITEM.MARCA, GRP.DES_GRUPO, PCT.DES_CATEGORIA from PEC_ITEM_ESTOQUE ITEM"
                  " join PEC_CATEGORIA PCT on PCT.EMPRESA = ITEM.EMPRESA and PCT.CATEGORIA = ITEM.CATEGORIA"
                  " join PEC_GRUPO GRP on GRP.EMPRESA = ITEM.EMPRESA and GRP.GRUPO = ITEM.GRUPO"
                  " where ITEM.EMPRESA = ?";
    Parameters parametros{empresa};
    if (itemEstoque != 0) {
        sql += " and ITEM.ITEM_ESTOQUE = ?";
        parametros = {empresa, itemEstoque};
    } else {
        sql = m_conexao.Sql().FirstRows(
            sql + " and coalesce(ITEM.ENVIADO_DATALAKE, 'N') <> 'S' order by ITEM.ITEM_ESTOQUE", LoteDataLake);
    }
    Cursor r = m_conexao.Consulta(sql, parametros);
    TJsonNodeArray produtos;
    QSet<qint64> vistos;
    while (r.Next()) {
        const QString descricao = Texto(r["DES_ITEM_ESTOQUE"]);
        TJsonNameTable o = Objeto();
        Poe(o, "NCM", Ncm(Texto(r["PROD_CODIGO_NCM"])));
        PoeLista(o, "categories", {Texto(r["DES_CATEGORIA"])});
        Poe(o, "channel", "offline");
        Poe(o, "description", descricao);
        Poe(o, "division", Divisao);
        Poe(o, "domain", c.Dominio);
        const QString gtin = Texto(r["COD_EAN_GTIN"]);
        PoeLista(o, "gtin", GtinValido(gtin) ? QStringList{gtin} : QStringList());
        Poe(o, "name", descricao);
        Poe(o, "productBrand", Texto(r["MARCA"]));
        Poe(o, "productCode", Texto(r["PROD_CODIGO"]));
        Poe(o, "storeBrand", c.Marca);
        Poe(o, "storeCnpj", c.CNPJ);
        Poe(o, "unit", Texto(r["PROD_UNIDADE"]));
        produtos.Add(std::move(o));
        // Two groups of the same code under several makers give the item twice; it is marked once.
        if (const qint64 item = r["ITEM_ESTOQUE"].AsLargeInt(); !vistos.contains(item)) {
            vistos.insert(item);
            payload.Marcas.append(
                TMarcaDataLake{.tabela = TMarcaDataLake::Tabela::Item, .empresa = empresa, .chave = item});
        }
    }
    payload.Texto = ArrayDe(produtos);
    return payload;
}

TPayloadDataLake TDataLake::MontaProductInventoriesDataLake(int empresa, int revenda, const QDateTime& inicio,
                                                            const QDateTime& fim) const
{
    TPayloadDataLake payload{.Configuracao = CarregaConfiguracaoDataLake(empresa, revenda)};
    const TConfiguracaoDataLake& c = payload.Configuracao;
    Cursor r = ConsultaComPrecos(
        m_conexao,
        "select distinct ITEM.ITEM_ESTOQUE_PUB PROD_CODIGO, CAPA.DTA_ENTRADA_SAIDA,"
        " ITEM.DES_ITEM_ESTOQUE PROD_DESCRICAO, ITEM.UNIDADE_MEDIDA PROD_UNIDADE, ITEM.POSICAO_FISCAL PROD_CODIGO_NCM,"
        " ITEM.COD_EAN_GTIN, ITEM.PRECO_PUBLICO_ATUAL, NOTA.ITEM_ESTOQUE,"
        " coalesce(EST.QTD_CONTABIL, 0) - (coalesce(EST.QTD_NEGOCIACAO, 0) + coalesce(EST.QTD_BOUTIQUE, 0)"
        " + coalesce(EST.QTD_ALOCADA, 0) + coalesce(EST.QTD_ORCADA, 0) + coalesce(EST.QTD_LITIGIO, 0)"
        " + coalesce(EST.QTD_TERCEIROS, 0) + coalesce(EST.QTD_CONFERENCIA, 0) + coalesce(EST.QTD_COMPROMETIDA, 0))"
        " QTD_DISPONIVEL from FAT_MOVIMENTO_ITEM NOTA"
        " join FAT_MOVIMENTO_CAPA CAPA on CAPA.EMPRESA = NOTA.EMPRESA and CAPA.REVENDA = NOTA.REVENDA"
        " and CAPA.NUMERO_NOTA_FISCAL = NOTA.NUMERO_NOTA_FISCAL and CAPA.SERIE_NOTA_FISCAL = NOTA.SERIE_NOTA_FISCAL"
        " and CAPA.TIPO_TRANSACAO = NOTA.TIPO_TRANSACAO and CAPA.CONTADOR = NOTA.CONTADOR"
        " join FAT_TIPO_TRANSACAO TRS on TRS.TIPO_TRANSACAO = CAPA.TIPO_TRANSACAO"
        " join PEC_ITEM_ESTOQUE ITEM on ITEM.EMPRESA = NOTA.EMPRESA and ITEM.ITEM_ESTOQUE = NOTA.ITEM_ESTOQUE"
        " join PEC_ITEM_REVENDA EST on EST.EMPRESA = NOTA.EMPRESA and EST.REVENDA = NOTA.REVENDA"
        " and EST.ITEM_ESTOQUE = NOTA.ITEM_ESTOQUE"
        " where CAPA.STATUS = 'F' and CAPA.CANCELAR = 'C' and TRS.SUBTIPO_TRANSACAO = 'N' and NOTA.EMPRESA = ?"
        " and NOTA.REVENDA = ? and CAPA.DTA_ENTRADA_SAIDA between ? and ?"
        " order by NOTA.ITEM_ESTOQUE, CAPA.DTA_ENTRADA_SAIDA",
        {empresa, revenda, inicio, fim});
    TJsonNodeArray posicoes;
    QSet<qint64> vistos;
    while (r.Next()) {
        TJsonNameTable o = Objeto();
        Poe(o, "channel", "offline");
        Poe(o, "currency", "BRL");
        Poe(o, "datetime", r["DTA_ENTRADA_SAIDA"].AsDateTime().toString("yyyy-MM-dd'T'HH:mm:ss'Z'"));
        Poe(o, "division", Divisao);
        Poe(o, "domain", c.Dominio);
        if (const QString gtin = Texto(r["COD_EAN_GTIN"]); GtinValido(gtin))
            Poe(o, "gtin", gtin);
        Poe(o, "price", r["PRECO_PUBLICO_ATUAL"].AsFloat());
        Poe(o, "productCode", Texto(r["PROD_CODIGO"]));
        Poe(o, "stock", std::max(0.0, r["QTD_DISPONIVEL"].AsFloat()));
        Poe(o, "storeCnpj", c.CNPJ);
        Poe(o, "unit", Texto(r["PROD_UNIDADE"]));
        posicoes.Add(std::move(o));
        if (const qint64 item = r["ITEM_ESTOQUE"].AsLargeInt(); !vistos.contains(item)) {
            vistos.insert(item);
            payload.Marcas.append(TMarcaDataLake{.tabela = TMarcaDataLake::Tabela::ItemRevenda,
                                                 .empresa = empresa,
                                                 .revenda = revenda,
                                                 .chave = item,
                                                 .data = fim});
        }
    }
    payload.Texto = ArrayDe(posicoes);
    return payload;
}
