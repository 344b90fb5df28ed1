#include "services/functions/taxes/codigos_fiscais.h"

#include "platform/formats.h"

#include <QStringList>

namespace Impostos {
namespace {

constexpr QStringView ModelosC100 = u" '01','1B','04','55','65' ";
constexpr QStringView ModelosD100 = u" '07','08','8B','09','10','11','26','27','57','63','67' ";
constexpr QStringView ModelosC500 = u" '06','28','29','66' ";
constexpr QStringView CFOPsC500 = u" '1251', '1252', '1253', '1254', '2251', '2252', '2253', '2254' ";
constexpr QStringView CFOPsD500 = u" '1301', '1302', '1303', '1304', '2301', '2302', '2303', '2304' ";

/// A search in a list's text, as stored codes expect it; an empty text is in none.
bool Contem(QStringView lista, const QString& texto)
{
    return !texto.isEmpty() && lista.contains(texto);
}

bool NaLista(QStringView lista, const QString& codigo)
{
    return !codigo.isEmpty() && lista.contains(u'\'' + codigo + u'\'');
}

QString DescricaoMotivo(const QString& motivo)
{
    static const QHash<QString, QString> Descricoes{
        {"1", "1=Táxi"},
        {"3", "3=Produtor Agropecuário"},
        {"4", "4=Frotista/Locadora"},
        {"5", "5=Diplomático/Consular"},
        {"6", "6=Utilitários e Motocicletas da Amazônia Ocidental e Áreas de Livre Comércio (Resolução 714/88 e "
              "790/94 - CONTRAN e suas alterações)"},
        {"7", "7=SUFRAMA"},
        {"8", "8=Venda a Órgão Público"},
        {"9", "9=Outros"},
        {"10", "10=Deficiente Condutor (Convênio ICMS 38/12)"},
        {"11", "11=Deficiente Não Condutor (Convênio ICMS 38/12)"},
        {"12", "12=Órgão de fomento e desenvolvimento agropecuário"},
        {"90", "90-Solicitado Pelo Fisco"},
    };
    return Descricoes.value(motivo);
}

} // namespace

bool VaiParaC500(const QString& modelo, const QString& cfop)
{
    return NaLista(CFOPsC500, cfop) || NaLista(ModelosC500, modelo);
}

QString RetornaBlocoPisCofins(const QString& modeloDoc, const QString& cfop)
{
    if (modeloDoc == u"SERVICO")
        return "A100";
    if (NaLista(ModelosC100, modeloDoc))
        return "C100";
    if (VaiParaC500(modeloDoc, cfop))
        return "C500";
    if (NaLista(ModelosD100, modeloDoc))
        return "D100";
    if (NaLista(CFOPsD500, cfop))
        return "D500";
    return "F";
}

QString fRetornaModeloNF(const TNotaModelo& nota)
{
    if (nota.SERIE_NOTA_FISCAL == u"ECF")
        return "2D";
    const QString& modelo = nota.COD_MODELO_NF_USOFISCAL;
    if (modelo == u"65" || modelo == u"59")
        return modelo;

    const bool mantem =
        nota.ChamadoDe == u"SpedFiscal"
            ? Contem(u" '21', '22' ", modelo) || (Contem(u" '62' ", modelo) && nota.VersaoLayOut >= u"17")
                  || Contem(ModelosC500, modelo)
            : NaLista(ModelosD100, modelo) || VaiParaC500(modelo, nota.CFOP) || NaLista(CFOPsD500, nota.CFOP);
    if (mantem)
        return modelo;

    const QString armazenado = modelo.isEmpty() ? QString("01") : modelo;
    if (!nota.NFE_CHAVE_ACESSO.isEmpty())
        return "55";
    if (!nota.ChamadoDe.isEmpty())
        return armazenado;
    if (!nota.NFSE_CHAVE_ACESSO.isEmpty() || nota.TOT_servicos > 0)
        return "SERVICO";
    return armazenado;
}

bool VerificaMotivoDesoneracaoPorCST(const QString& cst, const QString& motivoDesoneracao, QString& erro)
{
    static const std::pair<QString, QString> Aceitos[] = {
        {"20", ",3,9,12,"}, {"30", ",6,7,9,"}, {"40", ",1,3,4,5,6,7,8,9,10,11,"}, {"70", ",3,9,12,"}};
    erro.clear();

    QString aceitos;
    for (int motivo = 1; motivo <= 12; ++motivo) {
        const QString marca = u',' + QString::number(motivo) + u',';
        bool algum = false;
        bool todos = true;
        for (const auto& [codigo, lista] : Aceitos) {
            if (!cst.contains(codigo))
                continue;
            algum = true;
            if (!lista.contains(marca)) {
                todos = false;
                break;
            }
        }
        if (algum && todos)
            aceitos += aceitos.isEmpty() ? marca : marca.mid(1);
    }
    if (aceitos.isEmpty() || aceitos.contains(u',' + motivoDesoneracao + u','))
        return true;

    QStringList descricoes;
    for (const QString& motivo : aceitos.split(u',', Qt::SkipEmptyParts)) {
        const QString descricao = DescricaoMotivo(motivo);
        if (!descricao.isEmpty() && !descricoes.contains(descricao))
            descricoes << descricao;
    }
    erro = "Motivo da Desoneração informada \"" + DescricaoMotivo(motivoDesoneracao) + "\" Incorreta." + "\r\r"
           + "Informe os seguintes motivos aceitos para esta(s) CST(s) \"" + cst + "\":" + "\r"
           + descricoes.join(u'\r');
    return false;
}

QString RetornaCSTPisCofinsPorRegra(double basePisCofins, const QString& cfop, const QString& subTipo,
                                    const QString& pessoaFisJur)
{
    static const QString ListaA = "1351,1353,1360,1932,2351,2353,2932";
    static const QString ListaB =
        "1101,1102,1111,1113,1116,1117,1118,1120,1121,1122,1124,1125,1126,1128,1201,1202,1203,1204,1251,1252,1253,"
        "1254,1255,1256,1257,1351,1352,1353,1354,1355,1356,1401,1403,1407,1410,1411,1556,1651,1652,1653,1660,1661,"
        "1662,1922,1932,1933,2101,2102,2111,2113,2116,2117,2118,2120,2121,2122,2124,2125,2126,2128,2201,2202,2251,"
        "2252,2253,2254,2255,2256,2257,2351,2352,2353,2354,2355,2356,2401,2403,2407,2410,2411,2556,2651,2652,2653,"
        "2660,2661,2662,2922,2932,2933,3101,3102,3126,3128,3251,3351,3352,3353,3356,3556,3651,3652,3653,1303,1360,"
        "1932,2353,2932";
    const bool empresa = pessoaFisJur == u"J";
    const bool emA = Contem(ListaA, cfop);
    const bool emB = Contem(ListaB, cfop);
    if (basePisCofins > 0 && !empresa && emA)
        return emB ? "60" : "70";
    if (basePisCofins > 0 && empresa)
        return emB ? "50" : "70";
    if (basePisCofins > 0 && emB)
        return subTipo == u"D" ? "50" : "98";
    return "73";
}

QString RetornaNatBCCreditoPISCOFINSPorRegra(const QString& cst)
{
    if (cst == u"70")
        return "13";
    const int codigo = ParseInteger(cst);
    if ((codigo >= 50 && codigo <= 56) || (codigo >= 60 && codigo <= 66))
        return "03";
    return {};
}

} // namespace Impostos
