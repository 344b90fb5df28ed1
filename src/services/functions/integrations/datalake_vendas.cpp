#include "services/functions/integrations/datalake.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/functions/integrations/datalake_campos.h"
#include "utils/json/json.h"
#include "utils/rounding.h"
#include "utils/text.h"

// The notes' payload: each line of a sale as the lake reads it, and the purchase side of a single sale.

using namespace DataLake;

namespace {

/// One line of a note as the lake sees it, whatever kind of line it was.
struct TLinhaVenda
{
    QString cfop;
    int ordem = 0;
    double descontoNota = 0;
    QString codigo;
    QString descricao;
    QString posicaoFiscal;
    double quantidade = 0;
    QString unidade;
    double valorUnitario = 0;
    double desconto = 0;
    double totalBruto = 0;
    QString codigoMunicipal;
    QString gtin;
};

/// The item's own unit price when it has one, else the total over the quantity, else the total.
double ValorUnitarioItem(double unitario4Casas, double total, double quantidade)
{
    if (unitario4Casas > 0)
        return unitario4Casas;
    return QELUtils::ArredondaDecimais(total > 0 && quantidade > 0 ? total / quantidade : total, -4);
}

/// What every item query selects of the header and the fiscal operation.
constexpr auto ColunasComuns =
    "NOTA.ORDEM, CFOP.CODIGO_LIVROFISCAL CAB_CFOP,"
    " coalesce(CAPA.VALDESCONTO, 0) + coalesce(CAPA.VALDESCONTO_MO, 0) TOTAL_DESCONTO_NOTA, ";

/// The line table joined with its header by the full key and with its fiscal operation, filtered by the full key.
QString DeNota(const QString& linhas, const QString& juncoes)
{
    return " from " + linhas
           + " NOTA join FAT_MOVIMENTO_CAPA CAPA on CAPA.EMPRESA = NOTA.EMPRESA and CAPA.REVENDA = NOTA.REVENDA"
             " and CAPA.NUMERO_NOTA_FISCAL = NOTA.NUMERO_NOTA_FISCAL and CAPA.SERIE_NOTA_FISCAL = "
             "NOTA.SERIE_NOTA_FISCAL"
             " and CAPA.TIPO_TRANSACAO = NOTA.TIPO_TRANSACAO and CAPA.CONTADOR = NOTA.CONTADOR"
             " join FAT_CODFISCAL_OPERACAO CFOP on CFOP.EMPRESA = NOTA.EMPRESA and CFOP.REVENDA = NOTA.REVENDA"
             " and CFOP.CODFISCAL_OPERACAO = NOTA.CODFISCAL_OPERACAO "
           + juncoes
           + " where NOTA.EMPRESA = ? and NOTA.REVENDA = ? and NOTA.NUMERO_NOTA_FISCAL = ?"
             " and NOTA.SERIE_NOTA_FISCAL = ? and NOTA.TIPO_TRANSACAO = ? and NOTA.CONTADOR = ? order by NOTA.ORDEM";
}

TLinhaVenda LinhaComum(Cursor& r)
{
    return TLinhaVenda{.cfop = Texto(r["CAB_CFOP"]),
                       .ordem = r["ORDEM"].AsInteger(),
                       .descontoNota = r["TOTAL_DESCONTO_NOTA"].AsFloat()};
}

/// The sale's array "vendas", plate, chassis and origin letter.
TAutoDataLake Auto(const TJsonNodeArray& vendas, const QString& placa, const QString& chassi, const QString& origem)
{
    TJsonNameTable objeto = Objeto();
    Poe(objeto, "vendas", vendas);
    return TAutoDataLake{
        .Auto = IJsonNode(objeto).AsJSon({.escape = true}), .Placa = placa, .Chassi = chassi, .Origem = origem};
}

QString SemPontoEVirgula(const QString& texto)
{
    return QString(texto).replace(u';', u' ').trimmed();
}

QString Data(const Value& valor)
{
    return valor.AsDate().toString("yyyy-MM-dd");
}

constexpr auto ChaveNotaFMC = " where FMC.EMPRESA = ? and FMC.REVENDA = ? and FMC.NUMERO_NOTA_FISCAL = ?"
                              " and FMC.SERIE_NOTA_FISCAL = ? and FMC.TIPO_TRANSACAO = ? and FMC.CONTADOR = ?";

} // namespace

TJsonNodeArray TDataLake::MontaJsonSoldItems(const Impostos::TChaveNota& n, const TConfiguracaoDataLake& c,
                                             TAutoDataLake* automovel) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const Parameters chave{n.Empresa, n.Revenda, n.NumeroNota, n.SerieNota, n.TipoTransacao, n.Contador};
    const QString origem = m_situacao.BuscaOrigem(n);
    Cursor capa = m_conexao.Consulta(
        "select M.CLIENTE, M.DTA_PROCESSAMENTO, M.TIPO_NF, M.NFE_CHAVE_ACESSO, M.COD_MODELO_NF_USOFISCAL,"
        " C.E_MAIL_CASA, C.E_MAIL_TRABALHO, FPF.CPF, FPJ.CGC, FCC.COD_MUNICIPIO, FCE.COD_MUNICIPIO COD_MUNICIPIO_E"
        " from FAT_MOVIMENTO_CAPA M join FAT_CLIENTE C on C.CLIENTE = M.CLIENTE"
        " left join FAT_PESSOA_FISICA FPF on FPF.CLIENTE = C.CLIENTE"
        " left join FAT_PESSOA_JURIDICA FPJ on FPJ.CLIENTE = C.CLIENTE"
        " left join FAT_CEP FCC on FCC.CEP = C.CEP_COBRANCA left join FAT_CEP FCE on FCE.CEP = C.CEP_ENTREGA"
        " where M.EMPRESA = ? and M.REVENDA = ? and M.NUMERO_NOTA_FISCAL = ? and M.SERIE_NOTA_FISCAL = ?"
        " and M.TIPO_TRANSACAO = ? and M.CONTADOR = ?",
        chave);
    if (!capa.Next())
        return {};
    const QString cgc = capa["CGC"].IsNull() ? QString() : QString::number(capa["CGC"].AsLargeInt());
    const QString cpf = capa["CPF"].IsNull() ? QString() : QString::number(capa["CPF"].AsLargeInt());
    if (automovel && automovel->Auto.isEmpty()) {
        const QString municipio = Texto(capa["COD_MUNICIPIO"]);
        const TClienteAuto cliente{.Documento = !cgc.isEmpty()   ? QELUtils::ZeroAEsquerda(cgc, 14)
                                                : !cpf.isEmpty() ? QELUtils::ZeroAEsquerda(cpf, 11)
                                                                 : QString(),
                                   .Municipio = municipio.isEmpty() ? Texto(capa["COD_MUNICIPIO_E"]) : municipio};
        if (origem == u"P")
            *automovel = MontaAutoPecas(n, cliente);
        else if (origem == u"V")
            *automovel = MontaAutoVeiculo(n, cliente);
        else if (origem == u"S")
            *automovel = MontaAutoServicos(n, cliente);
    }

    QList<TLinhaVenda> linhas;
    const QString marca = aplicacao.DadosRevenda.Marca;
    const bool recompra = origem == u"A";
    if (recompra || origem == u"P" || origem == u"O" || origem == u"S") {
        QString juncoes = "join PEC_ITEM_ESTOQUE ITEM on ITEM.EMPRESA = NOTA.EMPRESA"
                          " and ITEM.ITEM_ESTOQUE = NOTA.ITEM_ESTOQUE"
                          " join GER_CODIGO_TRIBUTACAO TRIB on TRIB.EMPRESA = NOTA.EMPRESA"
                          " and TRIB.CODIGO_TRIBUTACAO = NOTA.CODTRIBUTACAO_ITEM";
        if (recompra) {
            // The brand's repurchase table, which only names these tables.
            const QString tabela = marca == u"CUMI"  ? (m_notaDravel(n) ? "CUM_DRAVEL_PEDIDO_ITENS" : "CUM_KIRDANE")
                                   : marca == u"MBB" ? "MBB_RECOMPRA"
                                                     : "GMC_RECOMPRA";
            const QString item = marca == u"CUMI" ? "coalesce(R.ITEM_SUBSTITUTO_CUMMINS, R.ITEM_ESTOQUE_CUMMINS)"
                                                  : "coalesce(R.ITEM_SUBSTITUTO, R.ITEM_ESTOQUE)";
            juncoes +=
                " join " + tabela
                + " R on R.EMPRESA = NOTA.EMPRESA and R.REVENDA = NOTA.REVENDA"
                  " and R.NUMERO_NOTA_SAIDA = NOTA.NUMERO_NOTA_FISCAL"
                  " and R.SERIE_NOTA_SAIDA = NOTA.SERIE_NOTA_FISCAL and R.TIPO_TRANSACAO_SAIDA = NOTA.TIPO_TRANSACAO"
                  " and R.CONTADOR_SAIDA = NOTA.CONTADOR and R.ORDEM_NOTA_SAIDA = NOTA.ORDEM and "
                + item + " = NOTA.ITEM_ESTOQUE and R.SITUACAO_ITEM in "
                + (marca == u"CUMI" ? "('N', 'E', 'F', 'T', 'P')" : "('E')");
            // GM's repurchase is sent once its entry note is there.
            if (tabela == u"GMC_RECOMPRA")
                juncoes += " join FAT_MOVIMENTO_CAPA ENTRADA on ENTRADA.EMPRESA = R.EMPRESA"
                           " and ENTRADA.REVENDA = R.REVENDA and ENTRADA.NUMERO_NOTA_FISCAL = R.NUMERO_NOTA_ENTRADA"
                           " and ENTRADA.SERIE_NOTA_FISCAL = R.SERIE_NOTA_ENTRADA"
                           " and ENTRADA.TIPO_TRANSACAO = R.TIPO_TRANSACAO_ENTRADA"
                           " and ENTRADA.CONTADOR = R.CONTADOR_ENTRADA";
        }
        Cursor r = m_conexao.Consulta(
            QString("select distinct ") + ColunasComuns
                + "ITEM.ITEM_EDICAO, ITEM.ITEM_ESTOQUE_PUB, ITEM.DES_ITEM_ESTOQUE_ANP, ITEM.DES_ITEM_ESTOQUE,"
                  " ITEM.POSICAO_FISCAL, NOTA.QUANTIDADE, ITEM.UNIDADE_MEDIDA, NOTA.VAL_UNITARIO_ITEM_4CASAS,"
                  " coalesce(NOTA.VAL_DESCONTO, 0) VAL_DESCONTO, coalesce(NOTA.VAL_TOTAL_NOTA_ITEM, 0) VAL_TOTAL,"
                  " ITEM.COD_EAN_GTIN"
                + DeNota("FAT_MOVIMENTO_ITEM", juncoes),
            chave);
        while (r.Next()) {
            TLinhaVenda l = LinhaComum(r);
            l.codigo = Texto(r[recompra || marca == u"FORD" ? "ITEM_EDICAO" : "ITEM_ESTOQUE_PUB"]);
            l.descricao = Texto(r["DES_ITEM_ESTOQUE_ANP"]);
            if (l.descricao.isEmpty())
                l.descricao = Texto(r["DES_ITEM_ESTOQUE"]);
            l.posicaoFiscal = Texto(r["POSICAO_FISCAL"]);
            const double quantidade = r["QUANTIDADE"].AsFloat();
            l.quantidade = quantidade == 0 ? 1 : quantidade;
            l.unidade = Texto(r["UNIDADE_MEDIDA"]);
            l.totalBruto = r["VAL_TOTAL"].AsFloat();
            l.valorUnitario = ValorUnitarioItem(r["VAL_UNITARIO_ITEM_4CASAS"].AsFloat(), l.totalBruto, quantidade);
            l.desconto = r["VAL_DESCONTO"].AsFloat();
            l.gtin = Texto(r["COD_EAN_GTIN"]);
            linhas.append(l);
        }
    } else if (origem == u"L") {
        Cursor r = m_conexao.Consulta(
            QString("select distinct ") + ColunasComuns
                + "NOTA.TIPO, NOTA.CODIGO_ITEM, ITEM.ITEM_EDICAO, NOTA.DESCRICAO, ITEM.POSICAO_FISCAL,"
                  " NOTA.QUANTIDADE, NOTA.UNIDADE_MEDIDA, NOTA.VAL_DESCONTO, NOTA.VAL_TOTAL_NOTA_ITEM,"
                  " NOTA.PREF_COD_MUNICIPAL, ITEM.COD_EAN_GTIN"
                + DeNota("FAT_MOVIMENTO_DESC_LIVRE", "left join PEC_ITEM_ESTOQUE ITEM on ITEM.EMPRESA = NOTA.EMPRESA"
                                                     " and ITEM.ITEM_ESTOQUE_PUB = NOTA.CODIGO_ITEM"),
            chave);
        while (r.Next()) {
            TLinhaVenda l = LinhaComum(r);
            l.codigo = Texto(r["CODIGO_ITEM"]);
            if (Texto(r["TIPO"]) == u"I" && !Texto(r["ITEM_EDICAO"]).isEmpty())
                l.codigo = Texto(r["ITEM_EDICAO"]);
            l.descricao = Texto(r["DESCRICAO"]);
            l.posicaoFiscal = Texto(r["POSICAO_FISCAL"]);
            l.quantidade = r["QUANTIDADE"].AsFloat();
            l.unidade = r["UNIDADE_MEDIDA"].IsNull() ? QString("UN") : Texto(r["UNIDADE_MEDIDA"]);
            l.totalBruto = r["VAL_TOTAL_NOTA_ITEM"].AsFloat();
            l.valorUnitario = ValorUnitarioItem(0, l.totalBruto, l.quantidade);
            l.desconto = r["VAL_DESCONTO"].AsFloat();
            l.codigoMunicipal = Texto(r["PREF_COD_MUNICIPAL"]);
            l.gtin = Texto(r["COD_EAN_GTIN"]);
            linhas.append(l);
        }
    } else if (origem == u"V") {
        Cursor r = m_conexao.Consulta(
            QString("select distinct ") + ColunasComuns
                + "NOTA.VEICULO, VM.DES_MODELO, VV.POSICAO_FISCAL, NOTA.VAL_TOTAL, NOTA.VAL_DESCONTO,"
                  " NOTA.ICMS_DESONERADO, FTT.SUBTIPO_TRANSACAO, VV.COD_EAN_GTIN"
                + DeNota("FAT_MOVIMENTO_VEICULO",
                         "join VEI_PARAMETRO VP on VP.EMPRESA = NOTA.EMPRESA and VP.REVENDA = NOTA.REVENDA"
                         " join VEI_VEICULO VV on VV.EMPRESA = NOTA.EMPRESA and VV.VEICULO = NOTA.VEICULO"
                         " join VEI_MODELO VM on VM.EMPRESA = VV.EMPRESA and VM.MODELO = VV.MODELO"
                         " join VEI_FAMILIA VF on VF.EMPRESA = VM.EMPRESA and VF.FAMILIA = VM.FAMILIA"
                         " join VEI_COR COR on COR.EMPRESA = VV.EMPRESA and COR.COR = VV.COR"
                         " join GER_CODIGO_TRIBUTACAO TRIB on TRIB.EMPRESA = NOTA.EMPRESA"
                         " and TRIB.CODIGO_TRIBUTACAO = NOTA.CODTRIBUTACAO_VEICULO"
                         " join OFI_FICHA_SEGUIMENTO OFS on OFS.CHASSI = VV.CHASSI"
                         " join FAT_TIPO_TRANSACAO FTT on FTT.TIPO_TRANSACAO = NOTA.TIPO_TRANSACAO"),
            chave);
        while (r.Next()) {
            TLinhaVenda l = LinhaComum(r);
            l.codigo = Texto(r["VEICULO"]);
            l.descricao = Texto(r["DES_MODELO"]);
            l.posicaoFiscal = Texto(r["POSICAO_FISCAL"]);
            l.quantidade = 1;
            l.unidade = "UN";
            l.valorUnitario = r["VAL_TOTAL"].AsFloat();
            l.totalBruto = l.valorUnitario;
            l.desconto = r["VAL_DESCONTO"].AsFloat()
                         + (Texto(r["SUBTIPO_TRANSACAO"]) == u"D" ? 0 : r["ICMS_DESONERADO"].AsFloat());
            l.gtin = Texto(r["COD_EAN_GTIN"]);
            linhas.append(l);
        }
    }
    // A workshop note without parts sends its labour.
    if (linhas.isEmpty() && (origem == u"O" || origem == u"S")) {
        Cursor r = m_conexao.Consulta(
            QString("select distinct ") + ColunasComuns
                + "MO.MAODEOBRA, NOTA.DESCRICAO, NOTA.QUANTIDADE, NOTA.VAL_NOTA_UNITARIO, NOTA.VAL_DESCONTO,"
                  " NOTA.VAL_NOTA_TOTAL"
                + DeNota("FAT_MOVIMENTO_SERVICO",
                         "join OFI_SERVICO SERV on SERV.EMPRESA = NOTA.EMPRESA and SERV.SERVICO = NOTA.SERVICO"
                         " join OFI_MAODEOBRA MO on MO.EMPRESA = SERV.EMPRESA and MO.MAODEOBRA = SERV.MAODEOBRA"
                         " join GER_CODIGO_TRIBUTACAO TRIB on TRIB.EMPRESA = NOTA.EMPRESA"
                         " and TRIB.CODIGO_TRIBUTACAO = NOTA.CODTRIBUTACAO_SERVICO"),
            chave);
        while (r.Next()) {
            TLinhaVenda l = LinhaComum(r);
            l.codigo = Texto(r["MAODEOBRA"]);
            l.descricao = Texto(r["DESCRICAO"]);
            l.posicaoFiscal = "0";
            l.quantidade = r["QUANTIDADE"].AsFloat();
            l.unidade = "HR";
            l.valorUnitario = r["VAL_NOTA_UNITARIO"].AsFloat();
            l.desconto = r["VAL_DESCONTO"].AsFloat();
            l.totalBruto = r["VAL_NOTA_TOTAL"].AsFloat();
            linhas.append(l);
        }
    }

    QString email;
    for (const char* coluna : {"E_MAIL_CASA", "E_MAIL_TRABALHO"})
        if (const QString candidato = Texto(capa[coluna]); email.isEmpty() && candidato.contains(u'@'))
            email = candidato;
    const QDateTime processamento = capa["DTA_PROCESSAMENTO"].AsDateTime();
    const QString chaveAcesso = Texto(capa["NFE_CHAVE_ACESSO"]);
    const QString pedido =
        Texto(capa["TIPO_NF"]) == u"E" && !chaveAcesso.isEmpty()
            ? chaveAcesso
            : processamento.toString("yyyy") + QELUtils::ZeroAEsquerda(QString::number(n.NumeroNota), 11);

    TJsonNodeArray objetos;
    for (const TLinhaVenda& l : linhas) {
        TJsonNameTable o = Objeto();
        Poe(o, "NCM", Ncm(l.posicaoFiscal));
        Poe(o, "cfop", l.cfop);
        Poe(o, "channel", "offline");
        Poe(o, "currency", "BRL");
        if (!cgc.isEmpty())
            Poe(o, "customerCnpj", QELUtils::ZeroAEsquerda(cgc, 14));
        if (!cpf.isEmpty())
            Poe(o, "customerCpf", QELUtils::ZeroAEsquerda(cpf, 11));
        Poe(o, "customerDatabaseId", QString::number(capa["CLIENTE"].AsLargeInt()));
        if (!email.isEmpty())
            Poe(o, "customerEmail", email);
        Poe(o, "datetime", processamento.toString("yyyy-MM-dd'T'HH:mm:ss'Z'"));
        Poe(o, "device", "traditional");
        Poe(o, "discountValue", l.desconto);
        Poe(o, "division", Divisao);
        Poe(o, "documentModel", Texto(capa["COD_MODELO_NF_USOFISCAL"]));
        Poe(o, "documentNumber", QString::number(n.NumeroNota));
        Poe(o, "documentSerialNumber", n.SerieNota);
        Poe(o, "domain", c.Dominio);
        if (GtinValido(l.gtin))
            Poe(o, "gtin", l.gtin);
        Poe(o, "orderDiscountValue", l.descontoNota);
        Poe(o, "orderId", pedido);
        Poe(o, "orderTotalValue", l.totalBruto);
        Poe(o, "productCode",
            !l.codigo.isEmpty()            ? l.codigo
            : !l.codigoMunicipal.isEmpty() ? l.codigoMunicipal
                                           : "CFOP" + l.cfop);
        if (!l.descricao.isEmpty())
            Poe(o, "productName", l.descricao);
        Poe(o, "quantity", l.quantidade);
        Poe(o, "sequenceNumber", l.ordem);
        Poe(o, "status", "CONFIRMED");
        Poe(o, "storeCnpj", aplicacao.DadosRevenda.CNPJ);
        Poe(o, "terminalId", QString::number(aplicacao.Usuario));
        Poe(o, "unit", l.unidade);
        Poe(o, "unitPrice", l.valorUnitario);
        objetos.Add(std::move(o));
    }
    return objetos;
}

TPayloadDataLake TDataLake::MontaSoldItemsDataLake(const Impostos::TChaveNota& nota, int) const
{
    TPayloadDataLake payload{.Configuracao = CarregaConfiguracaoDataLake(nota.Empresa, nota.Revenda)};
    payload.Texto = ArrayDe(MontaJsonSoldItems(nota, payload.Configuracao, &payload.Auto));
    if (!payload.Texto.isEmpty())
        payload.Marcas.append(TMarcaDataLake{.tabela = TMarcaDataLake::Tabela::Nota,
                                             .empresa = nota.Empresa,
                                             .revenda = nota.Revenda,
                                             .chave = nota.NumeroNota,
                                             .serie = nota.SerieNota,
                                             .tipoTransacao = nota.TipoTransacao,
                                             .contador = nota.Contador});
    return payload;
}

TCompraDataLake TDataLake::BuscaUltimaCompraItem(int empresa, int revenda, int item) const
{
    Cursor r = m_conexao.Consulta(
        m_conexao.Sql().FirstRows(
            "select FMI.QUANTIDADE, coalesce(FMI.VAL_TOTAL_NOTA_ITEM, 0) - coalesce(FMI.VAL_DESCONTO, 0) VAL_LIQUIDO,"
            " FMC.DTA_ENTRADA_SAIDA, CLI.FISJUR, PJ.CGC, PF.CPF,"
            " FCC.COD_MUNICIPIO, FCE.COD_MUNICIPIO COD_MUNICIPIO_E from FAT_MOVIMENTO_ITEM FMI"
            " join FAT_MOVIMENTO_CAPA FMC on FMC.EMPRESA = FMI.EMPRESA and FMC.REVENDA = FMI.REVENDA"
            " and FMC.NUMERO_NOTA_FISCAL = FMI.NUMERO_NOTA_FISCAL and FMC.SERIE_NOTA_FISCAL = FMI.SERIE_NOTA_FISCAL"
            " and FMC.TIPO_TRANSACAO = FMI.TIPO_TRANSACAO and FMC.CONTADOR = FMI.CONTADOR"
            " join FAT_TIPO_TRANSACAO TT on TT.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and TT.TIPO = 'E'"
            " and TT.SUBTIPO_TRANSACAO in ('N')"
            " join PEC_ITEM_ESTOQUE PIE on PIE.EMPRESA = FMI.EMPRESA and PIE.ITEM_ESTOQUE = FMI.ITEM_ESTOQUE"
            " join FAT_CLIENTE CLI on CLI.CLIENTE = FMC.CLIENTE"
            " left join FAT_PESSOA_FISICA PF on PF.CLIENTE = CLI.CLIENTE"
            " left join FAT_PESSOA_JURIDICA PJ on PJ.CLIENTE = CLI.CLIENTE"
            " left join FAT_CEP FCC on FCC.CEP = CLI.CEP_COBRANCA left join FAT_CEP FCE on FCE.CEP = CLI.CEP_ENTREGA"
            " where FMI.EMPRESA = ? and FMI.REVENDA = ? and FMI.ITEM_ESTOQUE = ? and FMI.QUANTIDADE > 0"
            " and FMC.STATUS = 'F' order by FMC.DTA_ENTRADA_SAIDA desc",
            1),
        {empresa, revenda, item});
    if (!r.Next())
        return {};
    const double quantidade = r["QUANTIDADE"].AsFloat();
    const Value documento = Texto(r["FISJUR"]) == u"J" ? r["CGC"] : r["CPF"];
    const QString municipio = Texto(r["COD_MUNICIPIO"]);
    return TCompraDataLake{.Encontrada = true,
                           .Quantidade = quantidade,
                           .ValorUnitario = ValorUnitarioItem(0, r["VAL_LIQUIDO"].AsFloat(), quantidade),
                           .Data = r["DTA_ENTRADA_SAIDA"].AsDate(),
                           .CNPJCPF = documento.IsNull() ? QString() : QString::number(documento.AsLargeInt()),
                           .Municipio = municipio.isEmpty() ? Texto(r["COD_MUNICIPIO_E"]) : municipio};
}

TAutoDataLake TDataLake::MontaAutoPecas(const Impostos::TChaveNota& n, const TClienteAuto& cliente) const
{
    const QString marca = m_conexao.Contexto().DadosRevenda.Marca;
    Cursor r = m_conexao.Consulta(
        "select FMI.ITEM_ESTOQUE, PIE.ITEM_ESTOQUE_PUB, PIE.COD_EAN_GTIN, PIE.DES_ITEM_ESTOQUE, FMI.QUANTIDADE,"
        " coalesce(FMI.VAL_TOTAL_NOTA_ITEM, 0) - coalesce(FMI.VAL_DESCONTO, 0) VAL_LIQUIDO, PER.DTA_ULT_COMPRA,"
        " PER.QTD_ULT_COMPRA, PER.CUS_ULT_COMPRA, FDA.CONSUMIDOR_FINAL from FAT_MOVIMENTO_ITEM FMI"
        " join FAT_MOVIMENTO_CAPA FMC on FMC.EMPRESA = FMI.EMPRESA and FMC.REVENDA = FMI.REVENDA"
        " and FMC.NUMERO_NOTA_FISCAL = FMI.NUMERO_NOTA_FISCAL and FMC.SERIE_NOTA_FISCAL = FMI.SERIE_NOTA_FISCAL"
        " and FMC.TIPO_TRANSACAO = FMI.TIPO_TRANSACAO and FMC.CONTADOR = FMI.CONTADOR"
        " join PEC_ITEM_ESTOQUE PIE on PIE.EMPRESA = FMI.EMPRESA and PIE.ITEM_ESTOQUE = FMI.ITEM_ESTOQUE"
        " join PEC_ITEM_REVENDA PER on PER.EMPRESA = FMI.EMPRESA and PER.REVENDA = FMI.REVENDA"
        " and PER.ITEM_ESTOQUE = FMI.ITEM_ESTOQUE"
        " left join FAT_DADO_ADICIONAL FDA on FDA.EMPRESA = FMC.EMPRESA and FDA.REVENDA = FMC.REVENDA"
        " and FDA.CONTATO = FMC.CONTATO and FDA.ORIGEM = coalesce(FMC.TIPO_OS, 'P')"
            + QString(ChaveNotaFMC) + " order by FMI.ORDEM",
        {n.Empresa, n.Revenda, n.NumeroNota, n.SerieNota, n.TipoTransacao, n.Contador});
    TJsonNodeArray vendas;
    while (r.Next()) {
        const TCompraDataLake compra = BuscaUltimaCompraItem(n.Empresa, n.Revenda, r["ITEM_ESTOQUE"].AsInteger());
        const QString gtin = Texto(r["COD_EAN_GTIN"]);
        const double quantidade = r["QUANTIDADE"].AsFloat();
        TJsonNameTable o = Objeto();
        Poe(o, "Item", GtinValido(gtin) ? gtin : marca + "." + Texto(r["ITEM_ESTOQUE_PUB"]));
        Poe(o, "Descricao", SemPontoEVirgula(Texto(r["DES_ITEM_ESTOQUE"])));
        Poe(o, "Fornecedor", compra.CNPJCPF);
        Poe(o, "MunicipioFornecedor", compra.Municipio);
        if (!cliente.Documento.isEmpty())
            Poe(o, "Cliente", cliente.Documento);
        Poe(o, "MunicipioCliente", cliente.Municipio);
        Poe(o, "TipoVenda", Texto(r["CONSUMIDOR_FINAL"]) == u"S" ? "B2C" : "B2B");
        // The purchase found goes with one decimal; the dealership's own figures with cents.
        Poe(o, "QtEntrada",
            compra.Encontrada ? QELUtils::ArredondaDecimais(compra.Quantidade, -1)
                              : QELUtils::ArredondaCentavos(r["QTD_ULT_COMPRA"].AsFloat()));
        Poe(o, "ValUntEnt",
            compra.Encontrada ? QELUtils::ArredondaDecimais(compra.ValorUnitario, -1)
                              : QELUtils::ArredondaCentavos(r["CUS_ULT_COMPRA"].AsFloat()));
        Poe(o, "QtSaida", QELUtils::ArredondaCentavos(quantidade));
        Poe(o, "ValUntSai", QELUtils::ArredondaCentavos(ValorUnitarioItem(0, r["VAL_LIQUIDO"].AsFloat(), quantidade)));
        Poe(o, "DataCompra", compra.Encontrada ? compra.Data.toString("yyyy-MM-dd") : Data(r["DTA_ULT_COMPRA"]));
        vendas.Add(std::move(o));
    }
    return Auto(vendas, {}, {}, "P");
}

TAutoDataLake TDataLake::MontaAutoVeiculo(const Impostos::TChaveNota& n, const TClienteAuto& cliente) const
{
    Cursor r = m_conexao.Consulta(
        "select VVE.NOVO_USADO, OFI.PLACA, OFI.CHASSI, FMC.TOT_NOTA_FISCAL VAL_SAIDA, FPF.CPF, FPJ.CGC,"
        " FCC.COD_MUNICIPIO, FCE.COD_MUNICIPIO COD_MUNICIPIO_E, FME.DTA_ENTRADA_SAIDA,"
        " FME.TOT_NOTA_FISCAL VAL_ENTRADA from FAT_MOVIMENTO_VEICULO FMV"
        " join FAT_MOVIMENTO_CAPA FMC on FMC.EMPRESA = FMV.EMPRESA and FMC.REVENDA = FMV.REVENDA"
        " and FMC.NUMERO_NOTA_FISCAL = FMV.NUMERO_NOTA_FISCAL and FMC.SERIE_NOTA_FISCAL = FMV.SERIE_NOTA_FISCAL"
        " and FMC.TIPO_TRANSACAO = FMV.TIPO_TRANSACAO and FMC.CONTADOR = FMV.CONTADOR"
        " join VEI_VEICULO VVE on VVE.EMPRESA = FMV.EMPRESA and VVE.VEICULO = FMV.VEICULO"
        " join OFI_FICHA_SEGUIMENTO OFI on OFI.CHASSI = VVE.CHASSI"
        " left join FAT_MOVIMENTO_CAPA FME on FME.EMPRESA = VVE.EMPRESA_NFENTRADA"
        " and FME.REVENDA = VVE.REVENDA_NFENTRADA and FME.NUMERO_NOTA_FISCAL = VVE.NUMERO_NOTA_NFENTRADA"
        " and FME.SERIE_NOTA_FISCAL = VVE.SERIE_NOTA_NFENTRADA and FME.TIPO_TRANSACAO = VVE.TIPO_TRANSACAO_NFENTRADA"
        " and FME.CONTADOR = VVE.CONTADOR_NFENTRADA"
        " join FAT_CLIENTE CLI on CLI.CLIENTE = FME.CLIENTE"
        " left join FAT_PESSOA_FISICA FPF on FPF.CLIENTE = CLI.CLIENTE"
        " left join FAT_PESSOA_JURIDICA FPJ on FPJ.CLIENTE = CLI.CLIENTE"
        " left join FAT_CEP FCC on FCC.CEP = CLI.CEP_COBRANCA left join FAT_CEP FCE on FCE.CEP = CLI.CEP_ENTREGA"
            + QString(ChaveNotaFMC) + " order by FMV.ORDEM",
        {n.Empresa, n.Revenda, n.NumeroNota, n.SerieNota, n.TipoTransacao, n.Contador});
    TJsonNodeArray vendas;
    if (!r.Next())
        return Auto(vendas, {}, {}, "V");
    const Value documento = r["CPF"].IsNull() ? r["CGC"] : r["CPF"];
    const QString municipio = Texto(r["COD_MUNICIPIO"]);
    TJsonNameTable o = Objeto();
    Poe(o, "NovoUsado", Texto(r["NOVO_USADO"]));
    Poe(o, "DataEntrada", Data(r["DTA_ENTRADA_SAIDA"]));
    Poe(o, "ValorCompra", QELUtils::ArredondaCentavos(r["VAL_ENTRADA"].AsFloat()));
    Poe(o, "ValorVenda", QELUtils::ArredondaCentavos(r["VAL_SAIDA"].AsFloat()));
    Poe(o, "Fornecedor", documento.IsNull() ? QString() : QString::number(documento.AsLargeInt()));
    Poe(o, "MunicipioFornecedor", municipio.isEmpty() ? Texto(r["COD_MUNICIPIO_E"]) : municipio);
    if (!cliente.Documento.isEmpty())
        Poe(o, "Cliente", cliente.Documento);
    Poe(o, "MunicipioCliente", cliente.Municipio);
    vendas.Add(std::move(o));
    return Auto(vendas, Texto(r["PLACA"]), Texto(r["CHASSI"]), "V");
}

TAutoDataLake TDataLake::MontaAutoServicos(const Impostos::TChaveNota& n, const TClienteAuto& cliente) const
{
    const QString marca = m_conexao.Contexto().DadosRevenda.Marca;
    Cursor r = m_conexao.Consulta(
        "select OFS.CHASSI, OFS.PLACA, FMS.QUANTIDADE, FMS.VAL_NOTA_UNITARIO, MO.MAODEOBRA, MO.DES_RESUMIDA"
        " from FAT_MOVIMENTO_CAPA FMC join FAT_MOVIMENTO_SERVICO FMS on FMS.EMPRESA = FMC.EMPRESA"
        " and FMS.REVENDA = FMC.REVENDA and FMS.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL"
        " and FMS.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL and FMS.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO"
        " and FMS.CONTADOR = FMC.CONTADOR"
        " join OFI_SERVICO SERV on SERV.EMPRESA = FMS.EMPRESA and SERV.SERVICO = FMS.SERVICO"
        " join OFI_MAODEOBRA MO on MO.EMPRESA = SERV.EMPRESA and MO.MAODEOBRA = SERV.MAODEOBRA"
        " join CAC_CONTATO CAC on CAC.EMPRESA = FMC.EMPRESA and CAC.REVENDA = FMC.REVENDA and CAC.CONTATO = FMC.CONTATO"
        " join OFI_FICHA_SEGUIMENTO OFS on OFS.CHASSI = CAC.CHASSI"
        " join OFI_ORDEM_SERVICO OOS on OOS.EMPRESA = FMC.EMPRESA and OOS.REVENDA = FMC.REVENDA"
        " and OOS.NRO_OS = CAC.NRO_OS"
            + QString(ChaveNotaFMC) + " order by FMS.ORDEM",
        {n.Empresa, n.Revenda, n.NumeroNota, n.SerieNota, n.TipoTransacao, n.Contador});
    TJsonNodeArray vendas;
    QString placa, chassi;
    while (r.Next()) {
        if (vendas.Length() == 0) {
            placa = Texto(r["PLACA"]);
            chassi = Texto(r["CHASSI"]);
        }
        TJsonNameTable o = Objeto();
        Poe(o, "Servico", marca + "." + Texto(r["MAODEOBRA"]));
        Poe(o, "Descricao", SemPontoEVirgula(Texto(r["DES_RESUMIDA"])));
        Poe(o, "Quantidade", QELUtils::ArredondaCentavos(r["QUANTIDADE"].AsFloat()));
        Poe(o, "Valor", QELUtils::ArredondaCentavos(r["VAL_NOTA_UNITARIO"].AsFloat()));
        if (!cliente.Documento.isEmpty())
            Poe(o, "Cliente", cliente.Documento);
        Poe(o, "MunicipioCliente", cliente.Municipio);
        vendas.Add(std::move(o));
    }
    return Auto(vendas, placa, chassi, "S");
}

TPayloadDataLake TDataLake::MontaSoldItemsFullDataLake(int empresa, int revenda, const QDateTime& inicio,
                                                       const QDateTime& fim) const
{
    TPayloadDataLake payload{.Configuracao = CarregaConfiguracaoDataLake(empresa, revenda)};
    Cursor notas = m_conexao.Consulta(
        "select NF.NUMERO_NOTA_FISCAL, NF.SERIE_NOTA_FISCAL, NF.TIPO_TRANSACAO, NF.CONTADOR"
        " from FAT_MOVIMENTO_CAPA NF join FAT_TIPO_TRANSACAO TR on TR.TIPO_TRANSACAO = NF.TIPO_TRANSACAO"
        " and TR.TIPO = 'S' and TR.SUBTIPO_TRANSACAO = 'N'"
        " where NF.EMPRESA = ? and NF.REVENDA = ? and NF.DTA_ENTRADA_SAIDA between ? and ? and NF.STATUS = 'F'"
        " and NF.CANCELAR = 'C' and coalesce(NF.ENVIADO_DATALAKE, 'N') <> 'S'"
        " order by NF.DTA_ENTRADA_SAIDA, NF.NUMERO_NOTA_FISCAL",
        {empresa, revenda, inicio.date(), fim.date()});
    QList<Impostos::TChaveNota> chaves;
    while (notas.Next())
        chaves.append(Impostos::TChaveNota{.Empresa = empresa,
                                           .Revenda = revenda,
                                           .NumeroNota = notas[0].AsInteger(),
                                           .Contador = notas[3].AsInteger(),
                                           .SerieNota = Texto(notas[1]),
                                           .TipoTransacao = Texto(notas[2])});
    TJsonNodeArray todos;
    for (const Impostos::TChaveNota& n : chaves) {
        const TJsonNodeArray objetos = MontaJsonSoldItems(n, payload.Configuracao, nullptr);
        for (const IJsonNode& objeto : objetos)
            todos.Add(objeto);
        if (objetos.Length() > 0)
            payload.Marcas.append(TMarcaDataLake{.tabela = TMarcaDataLake::Tabela::Nota,
                                                 .empresa = empresa,
                                                 .revenda = revenda,
                                                 .chave = n.NumeroNota,
                                                 .serie = n.SerieNota,
                                                 .tipoTransacao = n.TipoTransacao,
                                                 .contador = n.Contador});
    }
    payload.Texto = ArrayDe(todos);
    return payload;
}
