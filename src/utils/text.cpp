#include "utils/text.h"

#include "platform/formats.h"

#include <QRegularExpression>

namespace QELUtils {
namespace {

QString PreencheDaEsquerda(QStringView valor, QString mascara)
{
    qsizetype usados = 0;
    for (QChar& lugar : mascara) {
        if (lugar == u'#')
            lugar = usados < valor.size() ? valor[usados++] : QChar(u' ');
    }
    return mascara;
}

std::optional<QString> BuscaElemento(const QString& xml, const QString& nome, bool inteiro)
{
    const QString fechamento = "</" + nome + (inteiro ? ">" : "");
    const qsizetype posicao = xml.indexOf(nome);
    const qsizetype fim = xml.indexOf(fechamento);
    if (fim < 0)
        return {};
    if (inteiro)
        return xml.left(fim + fechamento.size()).mid(posicao - 1);
    return xml.left(fim).mid(xml.indexOf(u'>', posicao) + 1);
}

} // namespace

QString RetiraVirgulas(const QString& texto)
{
    QString resultado = texto.trimmed();
    if (resultado.startsWith(u','))
        resultado.remove(0, 1);
    if (resultado.endsWith(u','))
        resultado.chop(1);
    return resultado.trimmed();
}

QString RetiraEspacos(QString texto)
{
    return texto.remove(u' ');
}

QString RetiraEspacosDuplos(QString texto, bool aparar)
{
    static const QRegularExpression repetidos(" {2,}");
    texto.replace(repetidos, " ");
    return aparar ? texto.trimmed() : texto;
}

QString RetiraFormatacao(QString texto)
{
    return texto.removeIf([](QChar caractere) { return QStringView(u"./\\-,:").contains(caractere); });
}

QString RetiraStrings(const QString& retirar, QString texto)
{
    return texto.remove(retirar);
}

QString VazioParaMenosUm(const QString& texto)
{
    return texto.trimmed().isEmpty() ? "-1" : texto;
}

int NumStr(QStringView texto, QChar caractere)
{
    return int(texto.count(caractere));
}

int ContaOcorrencias(const QString& texto, const QString& busca)
{
    return busca.isEmpty() ? 0 : int(texto.count(busca));
}

int ContaCampos(QStringView texto, QChar separador)
{
    return 1 + NumStr(texto, separador);
}

QString PegaCampo(const QString& texto, int numero, QChar separador)
{
    return numero < 1 ? QString() : texto.section(separador, numero - 1, numero - 1);
}

QStringList QuebraString(const QString& texto, QChar separador)
{
    QStringList partes = texto.split(separador);
    if (partes.last().isEmpty())
        partes.removeLast();
    return partes;
}

QString AlinhaTexto(const QString& texto, int largura, QChar alinhamento)
{
    const bool aDireita = QStringView(u">RD").contains(alinhamento.toUpper());
    return PreencheCampo(aDireita ? texto.trimmed() : texto, largura, aDireita);
}

QString CompletaCampo(const QString& texto, QChar tipo, int largura)
{
    return tipo == u'N' ? PreencheCampo(texto, largura, true, u'0') : PreencheCampo(texto, largura, false);
}

QString PreencheCampo(const QString& texto, int largura, bool aEsquerda, QChar preenchimento)
{
    if (largura <= 0)
        return {};
    if (preenchimento.isNull())
        preenchimento = u' ';
    return aEsquerda ? texto.rightJustified(largura, preenchimento, true)
                     : texto.leftJustified(largura, preenchimento, true);
}

QString AplicaMascara(const QString& valor, QString mascara)
{
    const QString texto = valor.trimmed().left(mascara.size());
    if (mascara.contains(u'#'))
        return PreencheDaEsquerda(texto, mascara);
    if (mascara.contains(u'9'))
        return PreencheDaDireita(texto, mascara.replace(u'9', u' '), u' ');
    if (mascara.contains(u'0') && TryParseLargeInt(texto).value_or(0) < 0)
        return PreencheDaDireita(texto.mid(1), mascara, u'0').replace(0, 1, u'-');
    return PreencheDaDireita(texto, mascara, u'0');
}

QString PreencheDaDireita(QStringView valor, QString mascara, QChar lugar)
{
    for (qsizetype i = mascara.size() - 1; i >= 0 && !valor.isEmpty(); --i) {
        if (mascara[i] == lugar) {
            mascara[i] = valor.back();
            valor.chop(1);
        }
    }
    return mascara;
}

bool IsNumber(const QString& texto)
{
    // A code such as "12E3" is no number here.
    return !texto.contains(u'e', Qt::CaseInsensitive) && TryParseFloat(texto);
}

std::optional<qint64> SoDigitos(const QString& texto)
{
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty() || limpo.size() > 18)
        return std::nullopt;
    for (const QChar c : limpo)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return limpo.toLongLong();
}

double StrParaFloat(const QString& texto)
{
    return texto.isEmpty() ? 0 : ParseFloat(RetiraStrings(".", texto));
}

QString BoolParaStr(bool valor)
{
    return valor ? "True" : "False";
}

bool StrParaBool(const QString& texto)
{
    return texto == u"True";
}

QString PegaValorTagXML(const QString& xml, const QString& nome, bool elementoInteiro)
{
    if (const auto valor = BuscaElemento(xml, nome, elementoInteiro))
        return *valor;
    return BuscaElemento(xml, "ns2:" + nome, elementoInteiro).value_or(QString());
}

QString ZeroAEsquerda(const QString& texto, int digitos)
{
    return texto.rightJustified(digitos, u'0');
}

QString Marcadores(qsizetype quantos)
{
    return quantos > 0 ? QStringList(quantos, "?").join(", ") : QString();
}

QString UltimoComponente(const QString& caminho)
{
    const QString ultimo =
        caminho.sliced(std::max(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\')) + 1).trimmed();
    return ultimo == u"." || ultimo == u".." ? QString() : ultimo;
}

bool EhMarcaLeapFiat(const QString& marca, bool incluiFiat)
{
    return marca == u"LEAP" || (incluiFiat && marca == u"FIAT");
}

} // namespace QELUtils
