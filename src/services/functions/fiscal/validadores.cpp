#include "services/functions/fiscal/validadores.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "nfe/model/nota_fiscal.h"
#include "platform/data/dataset.h"
#include "platform/error.h"
#include "platform/prompts.h"
#include "services/functions/fiscal/documentos_fiscais.h"
#include "services/functions/fiscal/parametros_nfe.h"
#include "utils/accents.h"
#include "utils/text.h"

#include <QScopeGuard>

namespace {

struct FaixaCep
{
    const char* estado;
    std::vector<std::pair<int, int>> prefixos;
    const char* texto;
};

const FaixaCep FaixasCep[] = {
    {"SP", {{10, 199}}, "01000-000 a 19999-999"},
    {"RJ", {{200, 289}}, "20000-000 a 28999-999"},
    {"ES", {{290, 299}}, "29000-000 a 29999-999"},
    {"MG", {{300, 399}}, "30000-000 a 39999-999"},
    {"BA", {{400, 489}}, "40000-000 a 48999-999"},
    {"SE", {{490, 499}}, "49000-000 a 49999-999"},
    {"PE", {{500, 569}}, "50000-000 a 56999-999"},
    {"AL", {{570, 579}}, "57000-000 a 57999-999"},
    {"PB", {{580, 589}}, "58000-000 a 58999-999"},
    {"RN", {{590, 599}}, "59000-000 a 59999-999"},
    {"CE", {{600, 639}}, "60000-000 a 63999-999"},
    {"PI", {{640, 649}}, "64000-000 a 64999-999"},
    {"MA", {{650, 659}}, "65000-000 a 65999-999"},
    {"PA", {{660, 688}}, "66000-000 a 68899-999"},
    {"AP", {{689, 689}}, "68900-000 a 68999-999"},
    {"AM", {{690, 692}, {694, 698}}, "69000-000 a 69299-999 e 69400-000 a 69899-999"},
    {"RR", {{693, 693}}, "69300-000 a 69399-999"},
    {"AC", {{699, 699}}, "69900-000 a 69999-999"},
    {"DF", {{700, 727}, {730, 736}}, "70000-000 a 72799-999 e 73000-000 a 73699-999"},
    {"GO", {{728, 729}, {737, 767}}, "72800-000 a 72999-999 e 73700-000 a 76799-999"},
    {"RO", {{768, 769}}, "76800-000 a 76999-999"},
    {"TO", {{770, 779}}, "77000-000 a 77999-999"},
    {"MT", {{780, 788}}, "78000-000 a 78899-999"},
    {"MS", {{790, 799}}, "79000-000 a 79999-999"},
    {"PR", {{800, 879}}, "80000-000 a 87999-999"},
    {"SC", {{880, 899}}, "88000-000 a 89999-999"},
    {"RS", {{900, 999}}, "90000-000 a 99999-999"},
    {"EX", {{0, 999}}, "Intervalo não definido"},
};

const FaixaCep* FaixaDe(const QString& estado)
{
    for (const FaixaCep& faixa : FaixasCep)
        if (estado == QLatin1String(faixa.estado))
            return &faixa;
    return nullptr;
}

void AvisaChaveInvalida(const QString& status, const QString& motivo)
{
    ShowWarning(
        QString("[Erro 2647] Não foi possível validar a chave de acesso.\r\nMotivo [%1] - [%2] ").arg(status, motivo));
}

/// The value as a number not above zero.
double NaoPositivo(double valor)
{
    return valor > 0 ? -valor : valor;
}

double ValorDaConta(Dataset& dataset, const QString& conta)
{
    if (!dataset.Locate("CODIGO", {Value(conta)}))
        return 0;
    return NaoPositivo(dataset.FieldByName("VALOR").AsFloat());
}

QString Sem(QString texto, QStringView caracteres)
{
    for (const QChar c : caracteres)
        texto.remove(c);
    return texto;
}

/// All but the last `mantidos` characters become `mascara`.
QString MascaraInicio(const QString& texto, int mantidos, QChar mascara)
{
    const qsizetype mascarados = std::max<qsizetype>(texto.size() - mantidos, 0);
    return QString(mascarados, mascara) + texto.right(texto.size() - mascarados);
}

} // namespace

bool TValidadores::ChecaCEP(int cep, const QString& estado)
{
    if (cep < 1000000)
        return false;
    const FaixaCep* faixa = FaixaDe(estado);
    if (faixa == nullptr)
        return false;
    const int prefixo = QString::number(cep).rightJustified(8, u'0').left(3).toInt();
    return std::ranges::any_of(faixa->prefixos,
                               [&](const auto& par) { return prefixo >= par.first && prefixo <= par.second; });
}

QString TValidadores::FaixaCEPValidos(const QString& estado)
{
    const FaixaCep* faixa = FaixaDe(estado);
    return faixa == nullptr ? QString() : QString::fromUtf8(faixa->texto);
}

bool TValidadores::ValidaChaveAcesso(int empresa, int revenda, const QString& chaveAcesso) const
{
    if (chaveAcesso.isEmpty() || chaveAcesso.mid(20, 2) != u"55")
        return true;
    bool digitoConfere = false;
    try {
        digitoConfere =
            chaveAcesso.size() == 44 && CalculaDigitoModulo11(chaveAcesso.left(43), 9, false) == chaveAcesso.mid(43, 1);
    } catch (const Error&) {
        digitoConfere = false;
    }
    if (!digitoConfere) {
        AvisaChaveInvalida("99", "Chave de Acesso da Nota Fiscal Eletrônica inválida.");
        return false;
    }

    TSituacaoServico situacao;
    if (!m_parametros.VerificaServidoNFeQEL(empresa, revenda, situacao, false, "NFe")) {
        AvisaChaveInvalida(situacao.status, situacao.descricao);
        return false;
    }

    TFiscal& fiscal = m_conexao.Contexto().Fiscal;
    const auto restaura =
        qScopeGuard([&fiscal, endereco = fiscal.Origem.WsNfeConsultaProtocolo, uf = fiscal.NfeCodigoUf] {
            fiscal.Origem.WsNfeConsultaProtocolo = endereco;
            fiscal.NfeCodigoUf = uf;
        });
    const int ufDaChave = chaveAcesso.left(2).toInt();
    Cursor linha = m_conexao.Consulta("select WEB.PRO_NFECONSULTAPROTOCOLO, WEB.HOM_NFECONSULTAPROTOCOLO "
                                      "from GER_NFE_WEBSERVICE WEB join GER_ESTADO EST on EST.UF = WEB.WS_UF "
                                      "where EST.COD_UF = ?",
                                      {ufDaChave});
    const bool achou = linha.Next();
    fiscal.Origem.WsNfeConsultaProtocolo = achou ? linha[fiscal.NfeAmbiente == 1 ? 0 : 1].AsString() : QString();
    fiscal.NfeCodigoUf = ufDaChave;

    const TRespostaConsulta resposta = m_documentos.ConsultaNfe(chaveAcesso);
    if (resposta.status == u"100" || resposta.status == u"150" || resposta.status == u"124")
        return true;
    AvisaChaveInvalida(resposta.status, resposta.motivo);
    return false;
}

bool TValidadores::ValidaMarca() const
{
    const QString& marca = m_conexao.Contexto().DadosRevenda.Marca;
    static const QStringList ComDN{"CHRY", "JEEP", "PEUG", "CITR", "VW"};
    return QELUtils::EhMarcaLeapFiat(marca, true) || ComDN.contains(marca);
}

QString TValidadores::ValidarFormatoAnoMes(const QString& anoMes)
{
    if (anoMes.isEmpty() || anoMes.mid(4, 1) == u"-")
        return {};
    return "Formato inválido [" + anoMes + "].\rO formato correto é AAAA-MM";
}

QString TValidadores::ValidarNumeroDN(const QString& numeroDN, const QString& digitoDN, const QString& marca,
                                      bool exibeMensagem, const QString& mensagem) const
{
    const QString brand = QELUtils::MaiusculaAcentuada(marca);
    const QString digito = brand == u"LEAP" && digitoDN.isEmpty() ? QString("-1") : digitoDN;
    QString resultado;
    const auto acusa = [&](const QString& parte) { resultado += "\n" + parte + mensagem; };
    const auto comeca = [&](QChar c) {
        if (!numeroDN.startsWith(c))
            acusa(QString("    Código DN deve começar com dígito %1. ").arg(c));
    };
    const auto termina = [&](QChar c) {
        if (!numeroDN.isEmpty() && !numeroDN.endsWith(c))
            acusa(QString("    Código DN SINCOM deve terminar com a letra \"%1\". ").arg(c));
    };
    if (brand == u"FIAT")
        comeca(u'9');
    else if (brand == u"JEEP" || brand == u"CHRY")
        comeca(u'7');
    else if (brand == u"LEAP")
        comeca(u'8');
    else if (brand == u"PEUG")
        termina(u'P');
    else if (brand == u"CITR")
        termina(u'C');
    if (numeroDN.isEmpty())
        acusa("    Código DN ");
    if (digito.isEmpty())
        acusa("    Digito DN ");

    const QString& marcaRevenda = m_conexao.Contexto().DadosRevenda.Marca;
    if (exibeMensagem && !resultado.isEmpty()
        && (brand == u"JEEP" || brand == u"CHRY" || QELUtils::EhMarcaLeapFiat(marcaRevenda, true) || brand == u"PEUG"))
        ShowWarning("Informações Obrigatórias no Módulo: " + resultado);
    return resultado;
}

QString TValidadores::FormataNumeroDN(const QString& numeroDN, const QString&, bool formata) const
{
    static const QStringList Completam{"JEEP", "LEAP", "FIAT", "CHRY"};
    if (formata && numeroDN.size() < 6 && Completam.contains(m_conexao.Contexto().DadosRevenda.Marca))
        return numeroDN.rightJustified(6, u'0');
    return numeroDN;
}

QString TValidadores::FormataCNPJCPF(const QString& cnpjCpf)
{
    if (cnpjCpf.trimmed().isEmpty())
        return {};
    if (cnpjCpf.size() > 11) {
        QString texto = cnpjCpf.rightJustified(15, u'0');
        if (!texto.contains(u'.'))
            texto.insert(3, u'.').insert(7, u'.').insert(11, u'/').insert(16, u'-');
        return texto;
    }
    return cnpjCpf.rightJustified(11, u'0').insert(3, u'.').insert(7, u'.').insert(11, u'-');
}

bool TValidadores::ProcuraStringEmString(const QString& campo, const QString& caracter)
{
    if (caracter.isEmpty() || !campo.contains(caracter))
        return false;
    ShowWarning(QString("Campo não pode conter o(s) caracter(es) [%1].").arg(caracter));
    return true;
}

QString TValidadores::RetiraZeros(const QString& codigo)
{
    qsizetype inicio = 0;
    while (inicio < codigo.size() - 1 && codigo[inicio] == u'0')
        ++inicio;
    return codigo.mid(inicio);
}

double TValidadores::SnapOn_ObtemValorContaNegativa(const QString* textoEdit, Dataset* dtsValor, const QString& conta,
                                                    Dataset* cdsValor)
{
    try {
        double resultado = 0;
        if (textoEdit != nullptr)
            resultado = NaoPositivo(QELUtils::StrParaFloat(*textoEdit));
        if (dtsValor != nullptr)
            resultado = ValorDaConta(*dtsValor, conta);
        if (cdsValor != nullptr)
            resultado = ValorDaConta(*cdsValor, conta);
        return resultado;
    } catch (const std::exception&) {
        return 0;
    }
}

QString TValidadores::RetornaAnonimizado(const QString& informacao, TTipoCampoAnonimizacao tipo) const
{
    const TDadosRevenda& revenda = m_conexao.Contexto().DadosRevenda;
    // The group is brand VW with type "A" alone: an Audi dealership masks as any other brand.
    const bool vwA = revenda.Marca == u"VW" && revenda.TipoMarca == u"A";
    const bool leap = revenda.Marca == u"LEAP";
    const bool mss = revenda.Marca == u"MITS" || revenda.Marca == u"SUZU" || revenda.Marca == u"SUZ";

    switch (tipo) {
    case TTipoCampoAnonimizacao::tcaEndereco: return vwA ? QString() : informacao;
    case TTipoCampoAnonimizacao::tcaNomes: {
        const qsizetype espaco = informacao.indexOf(u' ');
        if (vwA)
            return espaco < 0 ? informacao : informacao.left(espaco);
        if (leap)
            return espaco < 0 ? informacao : informacao.left(espaco + 2);
        return informacao;
    }
    case TTipoCampoAnonimizacao::tcaCPF:
        if (vwA)
            return FormataCNPJCPF(MascaraInicio(Sem(informacao, u".-/"), 4, u'X'));
        if (leap) {
            QString texto = informacao;
            for (const int posicao : {5, 6, 7, 13, 14})
                if (posicao <= texto.size())
                    texto[posicao - 1] = u'*';
            return texto;
        }
        if (mss) {
            const QString digitos = Sem(informacao, u".-/").rightJustified(11, u'0');
            return digitos.left(3) + "******" + digitos.right(2);
        }
        return informacao;
    case TTipoCampoAnonimizacao::tcaFoneCelular: {
        if (informacao.isEmpty() || informacao.endsWith("XX"))
            return {};
        const QString t = Sem(informacao.startsWith(u'(') ? informacao.mid(4) : informacao, u"()- ");
        if (mss)
            return t.size() == 8 ? "XX" + t.mid(2, 2) + "-" + t.mid(4, 2) + "XX"
                                 : "XXX" + t.mid(3, 2) + "-" + t.mid(5, 2) + "XX";
        if (vwA)
            return t.size() == 8 ? "XXXX-" + t.mid(4, 4) : "XXXXX-" + t.mid(5, 4);
        return t;
    }
    case TTipoCampoAnonimizacao::tcaPlacaVeiculo: {
        if (!vwA && !leap)
            return informacao;
        const QString placa = Sem(informacao, u"- ");
        return QString(std::max<qsizetype>(placa.size() - 4, 0), u'*') + "-" + placa.right(4);
    }
    case TTipoCampoAnonimizacao::tcaChassi:
        if (revenda.Marca == u"VW")
            return informacao;
        if (mss)
            return informacao.left(2) + QString(12, u'*') + informacao.mid(14, 2) + "*";
        return {};
    }
    return {};
}
