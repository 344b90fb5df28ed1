#include "services/functions/textos_gerais.h"

#include "platform/error.h"

#include <QFontMetrics>

namespace TextosGerais {

namespace {

bool LetraOuDigito(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

QString PrimeiraPalavra(const QString& nome)
{
    const qsizetype espaco = nome.indexOf(u' ');
    return espaco < 0 ? nome : nome.left(espaco);
}

int ParteOu(const QString& texto, qsizetype inicio, qsizetype tamanho, int padrao)
{
    bool ok = false;
    const int valor = texto.mid(inicio, tamanho).toInt(&ok);
    return ok ? valor : padrao;
}

} // namespace

QString AjustaNomeClienteLGPD(const QString& pNome, const QString& sLcMarca)
{
    if (sLcMarca == u"AUDI") {
        const qsizetype espaco = pNome.indexOf(u' ');
        if (espaco < 0)
            return pNome;
        QString resultado = pNome.left(espaco + 1);
        for (qsizetype i = espaco + 1; i < pNome.size() && ContaCaracter(u'*', resultado) < 3; ++i)
            resultado += LetraOuDigito(pNome[i]) ? QChar(u'*') : pNome[i];
        return resultado;
    }
    QString resultado = PrimeiraPalavra(pNome);
    if (sLcMarca == u"MBB") {
        QString aparado = pNome;
        while (aparado.endsWith(u' '))
            aparado.chop(1);
        const qsizetype ultimo = aparado.lastIndexOf(u' ');
        if (ultimo >= 0)
            resultado += u' ' + aparado.mid(ultimo + 1, 1) + u'.';
    }
    return resultado;
}

QString AjustaPlacaLGPD(const QString& Placa)
{
    if (Placa.size() <= 4)
        return Placa;
    return QString(Placa.size() - 4, u'*') + Placa.right(4);
}

int ContaCaracter(QChar caracter, const QString& texto)
{
    return static_cast<int>(texto.count(caracter, Qt::CaseInsensitive));
}

QString CompletaCaracter(const QString& texto, int quantidade, QChar caracter)
{
    return quantidade <= 0 ? texto : texto + QString(quantidade, caracter);
}

int ChassiValido(const QString& chassi, const QString& tipoMarca)
{
    if (tipoMarca == u"Q" || tipoMarca == u"T")
        return 0;
    if (chassi.size() != 17)
        return 2;
    static const QString Proibidos = QStringLiteral("!@#$%\"&¨*()<>,.;:] }[{?/°ª=§´`^~+-_|");
    for (const QChar c : chassi)
        if (Proibidos.contains(c))
            return 3;
    return 0;
}

QString ExtraiDigito7DoNumeroDN(const QString& sPfNumeroDN)
{
    const QString numero = sPfNumeroDN.trimmed();
    if (numero.isEmpty())
        return {};
    bool ok = false;
    const qlonglong valor = numero.toLongLong(&ok);
    if (!ok)
        throw ConversionError(QString("'%1' não é um número inteiro válido.").arg(numero));
    QString texto = QString::number(valor);
    if (texto.startsWith(u'7') || texto.startsWith(u'8'))
        texto.remove(0, 1);
    return texto;
}

QString IncluiDigito7NoNumeroDN(const QString& sPfNumeroDN, const QString& sPfTabela)
{
    const QString numero = sPfNumeroDN.trimmed();
    if (sPfTabela == u"CHR_PARAMETROS")
        return u'7' + numero;
    if (sPfTabela == u"LEAPMOTOR")
        return u'8' + numero;
    return numero;
}

QString BuscaValorCampo(const QString& LinhaArq, QChar Separador, int Campo)
{
    int numero = 1;
    QString campo;
    for (const QChar c : LinhaArq) {
        if (c == Separador) {
            if (numero == Campo)
                return campo;
            ++numero;
            campo.clear();
        } else if (c != u'.') {
            campo += c;
        }
    }
    return numero == Campo ? campo : QString();
}

QString DefineNumeroNota(const QString& sPfNumeroNF)
{
    return sPfNumeroNF.size() < 10 ? sPfNumeroNF : sPfNumeroNF.right(9);
}

QDateTime StrParaData(const QString& pTexto)
{
    const QDate data(ParteOu(pTexto, 0, 4, 1980), ParteOu(pTexto, 5, 2, 1), ParteOu(pTexto, 8, 2, 1));
    if (!data.isValid())
        throw ConversionError(QString("'%1' não é uma data válida.").arg(pTexto));
    return QDateTime(data, QTime(0, 0));
}

QString ReplaceString(const QString& Value, const QString& Search, const QString& Replace)
{
    if (Value.isEmpty())
        return {};
    if (Search.isEmpty())
        return Value;
    QString resultado = Value;
    return resultado.replace(Search, Replace, Qt::CaseSensitive);
}

QSize LarguraMediaCaractere(const QFont& fonte)
{
    const QSize letras =
        QFontMetrics(fonte).size(Qt::TextSingleLine, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {letras.width() / 52, letras.height()};
}

} // namespace TextosGerais
