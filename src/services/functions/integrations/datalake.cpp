#include "services/functions/integrations/datalake.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "services/functions/fiscal/consultas_nota.h"
#include "services/functions/integrations/log_integracao.h"
#include "suite/dlk_nfe_pdt.h"
#include "suite/funcoes_gerais01.h"
#include "utils/accents.h"
#include "utils/json/json.h"
#include "utils/rounding.h"
#include "utils/text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int LoteDataLake = 300;
constexpr auto Divisao = "concessionárias";
constexpr auto DominioPadrao = "korvan";
constexpr auto CaminhoRelay = "/datalake/restregistra.php";
constexpr auto MarcadorLog = "ZavorGvxDlkNfe.cfg";
constexpr auto ModoConexao = "CLIENTSERVER";

TJsonNameTable Objeto()
{
    return TJsonNameTable(JsonOrder::Insertion);
}

void Poe(TJsonNameTable& objeto, const QString& nome, IJsonNode valor)
{
    objeto.PutO(nome, std::move(valor));
}

/// Leaves the member out when the list is empty.
void PoeLista(TJsonNameTable& objeto, const QString& nome, const QStringList& valores)
{
    if (valores.isEmpty())
        return;
    TJsonNodeArray lista;
    for (const QString& valor : valores)
        lista.Add(valor);
    objeto.PutO(nome, std::move(lista));
}

QString Texto(const Value& valor)
{
    return valor.AsString().trimmed();
}

/// Never cuts: a nine-digit mobile number stays whole.
QString ZeroAEsquerda(const QString& valor, int digitos)
{
    return valor.rightJustified(digitos, u'0');
}

bool GtinValido(const QString& gtin)
{
    return !gtin.isEmpty() && !gtin.contains("SEM GTIN");
}

/// The lake's eight-digit NCM: none is eight zeros, a chapter-only code keeps its first two digits.
QString Ncm(const QString& posicaoFiscal)
{
    if (posicaoFiscal.isEmpty() || posicaoFiscal == u"99")
        return "00000000";
    return posicaoFiscal.size() >= 8 ? posicaoFiscal.left(8) : posicaoFiscal.left(2);
}

QString Endereco(const QString& tipoVia, const QString& logradouro)
{
    return (tipoVia.left(30) + " " + logradouro).trimmed();
}

QString ArrayDe(const TJsonNodeArray& objetos)
{
    return objetos.Length() == 0 ? QString() : IJsonNode(objetos).AsJSon({.escape = true});
}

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

QString SqlMarca(TMarcaDataLake::Tabela tabela)
{
    constexpr auto Poe = " set ENVIADO_DATALAKE = 'S', DTA_ENVIADO_DATALAKE = ? where ";
    switch (tabela) {
    case TMarcaDataLake::Tabela::Revenda: return QString("update GER_REVENDA") + Poe + "EMPRESA = ? and REVENDA = ?";
    case TMarcaDataLake::Tabela::Cliente: return QString("update FAT_CLIENTE") + Poe + "CLIENTE = ?";
    case TMarcaDataLake::Tabela::Item:
        return QString("update PEC_ITEM_ESTOQUE") + Poe + "EMPRESA = ? and ITEM_ESTOQUE = ?";
    case TMarcaDataLake::Tabela::ItemRevenda:
        return QString("update PEC_ITEM_REVENDA") + Poe + "EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ?";
    case TMarcaDataLake::Tabela::Nota:
        return QString("update FAT_MOVIMENTO_CAPA") + Poe
               + "EMPRESA = ? and REVENDA = ? and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ?"
                 " and TIPO_TRANSACAO = ? and CONTADOR = ?";
    }
    return {};
}

Parameters ChaveMarca(const TMarcaDataLake& m, const QDateTime& data)
{
    switch (m.tabela) {
    case TMarcaDataLake::Tabela::Revenda: return {data, m.empresa, m.revenda};
    case TMarcaDataLake::Tabela::Cliente: return {data, m.chave};
    case TMarcaDataLake::Tabela::Item: return {data, m.empresa, m.chave};
    case TMarcaDataLake::Tabela::ItemRevenda: return {data, m.empresa, m.revenda, m.chave};
    case TMarcaDataLake::Tabela::Nota:
        return {data, m.empresa, m.revenda, m.chave, m.serie, m.tipoTransacao, m.contador};
    }
    return {};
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

} // namespace

struct TDataLake::Envio
{
    TEnvioDataLake registro;
    std::unique_ptr<HttpExchange> troca;
    /// The relay took the payload: its rows are to be marked.
    bool aceito = false;
};

namespace {

void Registra(const TEnvioDataLake& e, const QString& texto = {})
{
    if (!e.ArquivoLog.isEmpty())
        AnexaLinhaLog(e.ArquivoLog, e.Login, texto);
}

} // namespace

QList<std::pair<QString, QString>> CamposEnvioDataLake(const TEnvioDataLake& e, const QDateTime& agora)
{
    const QString empresa = e.Ambiente == u"H" ? QString("Demonstracao") : e.Fantasia;
    QList<std::pair<QString, QString>> campos{{"operacao", e.Operacao},
                                              {"company", QELUtils::RemoveAcentosPadrao(empresa)},
                                              {"razao", e.RazaoSocial},
                                              {"ibge", e.CodigoMunicipio}};
    const std::pair<const char*, QString> automovel[] = {
        {"dlkauto", e.Auto.Auto}, {"placa", e.Auto.Placa}, {"chassi", e.Auto.Chassi}, {"origem", e.Auto.Origem}};
    for (const auto& [nome, valor] : automovel)
        if (!valor.isEmpty())
            campos.append({QString(nome), valor});
    campos += {{"versao", "5.19"},
               {"CNPJ", e.CNPJ},
               {"referenceDate", e.DataReferencia.toString("yyyy-MM-dd")},
               {"dateTime", agora.toString("yyyy-MM-dd'T'HH:mm:ss.zzz")},
               {"bodyJson", e.Payload}};
    return campos;
}

TDataLake::TDataLake(TdmConexao& conexao, NotaDravel notaDravel)
    : m_conexao(conexao), m_situacao(conexao), m_notaDravel(std::move(notaDravel))
{
    if (!m_notaDravel)
        m_notaDravel = [consultas = TConsultasNota(conexao)](const Impostos::TChaveNota& n) {
            return consultas.VerificaSeNotaDravel(QString::number(n.Empresa), QString::number(n.Revenda),
                                                  QString::number(n.NumeroNota));
        };
}

TDataLake::~TDataLake() = default;

bool TDataLake::UtilizaDataLake(int) const
{
    return true;
}

bool TDataLake::TemRelay() const
{
    return !m_conexao.Contexto().Instalacao.URLRelayDataLake.trimmed().isEmpty();
}

QString TDataLake::ArquivoLogDataLake() const
{
    return m_conexao.Contexto().JuntoAoExecutavel("ZavorGvxDlkNfe_" + Clock::Today().toString("yyyyMMdd") + ".log");
}

TConfiguracaoDataLake TDataLake::CarregaConfiguracaoDataLake(int empresa, int revenda) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    TConfiguracaoDataLake c;
    const auto completa = [&] {
        const QString fantasia = c.Fantasia.toUpper();
        const QString raiz = aplicacao.Instalacao.RaizCNPJTesteDataLake.trimmed();
        const bool teste = (!raiz.isEmpty() && aplicacao.DadosRevenda.CNPJ.contains(raiz)) || fantasia.contains("TESTE")
                           || fantasia.contains("ZAVOR") || fantasia.contains("TREINAMENTO");
        c.Ambiente = teste ? "H" : "P";
        const std::pair<QString*, QString> padroes[] = {
            {&c.Link, aplicacao.Instalacao.URLPadraoDataLake},
            {&c.Usuario, aplicacao.Instalacao.UsuarioPadraoDataLake},
            {&c.Senha, aplicacao.Instalacao.SenhaPadraoDataLake},
            {&c.Dominio, DominioPadrao},
            {&c.CNPJ, aplicacao.DadosRevenda.CNPJ},
            {&c.Marca, aplicacao.DadosRevenda.Marca},
            {&c.Fantasia, aplicacao.DadosRevenda.NomeFantasia},
        };
        for (const auto& [campo, padrao] : padroes)
            if (campo->isEmpty())
                *campo = padrao;
    };
    try {
        Cursor linha = m_conexao.Consulta(
            "select EMP.URL_API_DATALAKE, EMP.USR_DATALAKE, EMP.PWD_DATALAKE, EMP.DMN_DATALAKE, REV.CNPJ, REV.MARCA,"
            " REV.NOME_FANTASIA, FCP.COD_MUNICIPIO from GER_REVENDA REV"
            " join GER_EMPRESA EMP on EMP.EMPRESA = REV.EMPRESA"
            " join FAT_CLIENTE CLI on CLI.CLIENTE = REV.CLIENTE"
            " join FAT_CEP FCP on FCP.CEP = CLI.CEP_ENTREGA"
            " where REV.EMPRESA = ? and REV.REVENDA = ?",
            {empresa, revenda});
        if (linha.Next()) {
            QString* campos[] = {&c.Link, &c.Usuario, &c.Senha,    &c.Dominio,
                                 &c.CNPJ, &c.Marca,   &c.Fantasia, &c.CodigoMunicipio};
            for (int i = 0; i < 8; ++i)
                *campos[i] = Texto(linha[i]);
        }
    } catch (...) {
        completa();
        throw;
    }
    completa();
    return c;
}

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
    if (automovel && automovel->Auto.isEmpty()) {
        const QString cgc = capa["CGC"].IsNull() ? QString() : QString::number(capa["CGC"].AsLargeInt());
        const QString cpf = capa["CPF"].IsNull() ? QString() : QString::number(capa["CPF"].AsLargeInt());
        const QString municipio = Texto(capa["COD_MUNICIPIO"]);
        const TClienteAuto cliente{.Documento = !cgc.isEmpty()   ? ZeroAEsquerda(cgc, 14)
                                                : !cpf.isEmpty() ? ZeroAEsquerda(cpf, 11)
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

    const QString cgc = capa["CGC"].IsNull() ? QString() : QString::number(capa["CGC"].AsLargeInt());
    const QString cpf = capa["CPF"].IsNull() ? QString() : QString::number(capa["CPF"].AsLargeInt());
    QString email;
    for (const char* coluna : {"E_MAIL_CASA", "E_MAIL_TRABALHO"})
        if (const QString candidato = Texto(capa[coluna]); email.isEmpty() && candidato.contains(u'@'))
            email = candidato;
    const QDateTime processamento = capa["DTA_PROCESSAMENTO"].AsDateTime();
    const QString chaveAcesso = Texto(capa["NFE_CHAVE_ACESSO"]);
    const QString pedido = Texto(capa["TIPO_NF"]) == u"E" && !chaveAcesso.isEmpty()
                               ? chaveAcesso
                               : processamento.toString("yyyy") + ZeroAEsquerda(QString::number(n.NumeroNota), 11);

    TJsonNodeArray objetos;
    for (const TLinhaVenda& l : linhas) {
        TJsonNameTable o = Objeto();
        Poe(o, "NCM", Ncm(l.posicaoFiscal));
        Poe(o, "cfop", l.cfop);
        Poe(o, "channel", "offline");
        Poe(o, "currency", "BRL");
        if (!cgc.isEmpty())
            Poe(o, "customerCnpj", ZeroAEsquerda(cgc, 14));
        if (!cpf.isEmpty())
            Poe(o, "customerCpf", ZeroAEsquerda(cpf, 11));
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

namespace {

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
        " left join FAT_CLIENTE CLI on CLI.CLIENTE = FME.CLIENTE"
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
                                                    .cep = ZeroAEsquerda(Texto(r["CEP"]), 8)});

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
                       .cep = ZeroAEsquerda(Texto(r["CLI_CEP"]), 9)});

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
            Poe(o, "cpf", ZeroAEsquerda(documento, 11));
        else
            Poe(o, "cnpj", ZeroAEsquerda(documento, 14));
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
                fones << "+55" + ZeroAEsquerda(prefixo, 2) + ZeroAEsquerda(fone, 8);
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
    Cursor r = m_conexao.Consulta(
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

void TDataLake::EnviaSoldItemsDataLake(const Impostos::TChaveNota& nota, int contato)
{
    if (TemRelay())
        Envia(nota.Empresa, nota.Revenda, "sold-items", MontaSoldItemsDataLake(nota, contato), Clock::Today());
}

void TDataLake::EnviaSoldItemsFullDataLake(int empresa, int revenda, const QDateTime& inicio, const QDateTime& fim)
{
    if (TemRelay())
        Envia(empresa, revenda, "sold-items", MontaSoldItemsFullDataLake(empresa, revenda, inicio, fim),
              Clock::Today());
}

void TDataLake::EnviaVeiculoDataLake(int pEmpresa, int pRevenda, const QString& pVeiculo)
{
    ZavorGvxDlkNFePdt& biblioteca = ZavorGvxDlkNFePdt::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_conexao);
    biblioteca.EnviaDLVeiculo(ModoConexao, pEmpresa, pRevenda, pVeiculo);
}

void TDataLake::EnviaMaoDeObraDataLake(int pEmpresa, int pRevenda, int pServico)
{
    ZavorGvxDlkNFePdt& biblioteca = ZavorGvxDlkNFePdt::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_conexao);
    biblioteca.EnviaDLMaoDeObra(ModoConexao, pEmpresa, pRevenda, pServico);
}

QString TDataLake::BuscaClienteDataLake(const QString& pCpf, const QString& pUsuario, const QString& pCgcEmpresa,
                                        const QString& pEnderecoWeb)
{
    ZGFuncoesGerais01& biblioteca = ZGFuncoesGerais01::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_conexao);
    return biblioteca.DLL_BuscaClienteDataLake(pCpf, pUsuario, pCgcEmpresa, pEnderecoWeb);
}

void TDataLake::EnviaStoresDataLake(int empresa, int revenda)
{
    if (TemRelay())
        Envia(empresa, revenda, "stores", MontaStoresDataLake(empresa, revenda), Clock::Today());
}

void TDataLake::EnviaCustomersDataLake(int empresa, int revenda, qint64 cliente)
{
    if (TemRelay())
        Envia(empresa, revenda, "customers", MontaCustomersDataLake(empresa, revenda, cliente), Clock::Today());
}

void TDataLake::EnviaItemEstoqueDataLake(int empresa, int revenda, int itemEstoque)
{
    if (TemRelay())
        Envia(empresa, revenda, "products", MontaProductsDataLake(empresa, revenda, itemEstoque), Clock::Today());
}

void TDataLake::EnviaProductInventoriesDataLake(int empresa, int revenda, const QDateTime& inicio, const QDateTime& fim)
{
    if (TemRelay())
        Envia(empresa, revenda, "product-inventories", MontaProductInventoriesDataLake(empresa, revenda, inicio, fim),
              fim.date());
}

void TDataLake::Envia(int empresa, int revenda, const QString& operacao, TPayloadDataLake payload, QDate referencia)
{
    if (payload.Texto.isEmpty())
        return;
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const TConfiguracaoDataLake& c = payload.Configuracao;
    const bool comLog = QFileInfo::exists(aplicacao.JuntoAoExecutavel(MarcadorLog));
    Envio& envio = m_envios.emplace_back(Envio{.registro = {.Empresa = empresa,
                                                            .Revenda = revenda,
                                                            .Operacao = operacao,
                                                            .Payload = std::move(payload.Texto),
                                                            .Auto = std::move(payload.Auto),
                                                            .DataReferencia = referencia,
                                                            .Fantasia = c.Fantasia,
                                                            .RazaoSocial = aplicacao.DadosRevenda.RazaoSocial,
                                                            .CNPJ = c.CNPJ,
                                                            .CodigoMunicipio = c.CodigoMunicipio,
                                                            .Ambiente = c.Ambiente,
                                                            .Login = aplicacao.DadosUsuario.LoginUsuario,
                                                            .Relay = aplicacao.Instalacao.URLRelayDataLake.trimmed(),
                                                            .ArquivoLog = comLog ? ArquivoLogDataLake() : QString(),
                                                            .Marcas = std::move(payload.Marcas)}});
    const TEnvioDataLake& e = envio.registro;
    Registra(e);
    Registra(e, "===== Inicio Envio Zavor DLK =====");
    Registra(e, "Empresa: [" + (e.Ambiente == u"H" ? QString("Demonstracao") : e.Fantasia) + "]");
    Registra(e, "Operacao: [" + e.Operacao + "]");
    Registra(e, "Envio: " + e.Payload);

    const QString base = e.Relay.endsWith(u'/') ? e.Relay.chopped(1) : e.Relay;
    HttpRequest pedido{.method = "POST", .url = QUrl(base + CaminhoRelay), .connectTimeout = std::chrono::seconds(10)};
    pedido.headers = {
        {"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
        {"Accept-Charset", "UTF-8"},
        {"User-Agent", "Mozilla/5.0 (Windows NT 6.1; Win64; x64; rv:25.0) Gecko/20100101 Firefox/25.0"},
        {"Content-Encoding", "raw"},
        {"Content-Type", "application/x-www-form-urlencoded"},
    };
    pedido.body = FormEncoded(CamposEnvioDataLake(e, Clock::Now()));
    envio.troca =
        Http::Current().Start(pedido, [this, &envio](const std::optional<HttpResponse>& resposta,
                                                     const QString& falha) { Concluido(envio, resposta, falha); });
}

void TDataLake::Concluido(Envio& envio, const std::optional<HttpResponse>& resposta, const QString& falha)
{
    const TEnvioDataLake& e = envio.registro;
    if (resposta) {
        Registra(e, "Retorno: " + QString::fromUtf8(resposta->body));
        if (resposta->IsSuccess())
            envio.aceito = true;
        else
            Registra(e, "Erro ao enviar Zavor DLK: [" + TextoErroHttp(*resposta) + "]");
    } else {
        Registra(e, "Erro ao enviar Zavor DLK: [" + falha + "]");
    }
    // The exchange is still on the stack that called this.
    QTimer::singleShot(0, &m_guarda, [this, alvo = &envio] { Encerra(*alvo); });
}

void TDataLake::Encerra(Envio& envio)
{
    const TEnvioDataLake& e = envio.registro;
    if (envio.aceito) {
        // The marks are a transaction of their own: they wait for the one that another operation has open.
        if (m_conexao.Banco().InTransaction()) {
            QTimer::singleShot(50, &m_guarda, [this, alvo = &envio] { Encerra(*alvo); });
            return;
        }
        if (const QString erro = Marca(e.Marcas); !erro.isEmpty())
            Registra(e, "Erro ao marcar os registros enviados: [" + erro + "]");
    }
    Registra(e, "===== Fim Envio Zavor DLK =====");
    Registra(e);
    m_envios.remove_if([alvo = &envio](const Envio& candidato) { return &candidato == alvo; });
}

QString TDataLake::Marca(const QList<TMarcaDataLake>& marcas)
{
    const QDateTime agora = Clock::Now();
    try {
        Transaction transacao(m_conexao.Banco());
        for (const TMarcaDataLake& marca : marcas)
            m_conexao.Banco().Execute(SqlMarca(marca.tabela),
                                      ChaveMarca(marca, marca.data.isNull() ? agora : marca.data));
        transacao.Commit();
        return {};
    } catch (const Error& erro) {
        // No caller is left to tell: the rows stay unsent and go again with the next send.
        return erro.Message();
    }
}

bool TDataLake::AguardaEnvios(std::chrono::milliseconds limite)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!m_envios.empty() && relogio.elapsed() < limite.count())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return m_envios.empty();
}
