#include "utils/accents.h"

namespace QELUtils {
namespace {

/// Unaccented letters, digits and `sinais` stay, each of `de` becomes its counterpart in `para`, the rest is blanked.
struct Alfabeto
{
    QStringView sinais;
    QStringView de;
    QStringView para;

    QChar Converte(QChar caractere) const
    {
        if ((caractere.unicode() < 128 && caractere.isLetterOrNumber()) || sinais.contains(caractere))
            return caractere;
        const qsizetype posicao = de.indexOf(caractere);
        return posicao < 0 ? QChar(u' ') : para[posicao];
    }
};

constexpr Alfabeto portugues{
    .sinais = u".:;-\\/[]()*,@_",
    .de = u"àáâãÀÁÂÃéêÉÊíÍóôõÓÔÕúÚçÇ",
    .para = u"aaaaAAAAeeEEiIoooOOOuUcC",
};
static_assert(portugues.de.size() == portugues.para.size());

constexpr Alfabeto fiscal{
    .sinais = u"\"!@#$%*()_+-=\\,.;/[]|<>:?{} ",
    .de = u"&'ªºÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü",
    .para = u"e\"aoAAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu",
};
static_assert(fiscal.de.size() == fiscal.para.size());

} // namespace

QString SubstituiAcentos(QString texto)
{
    for (QChar& caractere : texto)
        caractere = portugues.Converte(caractere);
    return texto;
}

QString RemoveAcentos(QString texto, QStringView permitidos, bool mantemEComercial)
{
    if (texto.contains(u'Ã'))
        texto.replace("Ã§", "c").replace("Ã£", "a").replace("Ãº", "u").replace("Ã‡", "Ç");
    for (QChar& caractere : texto) {
        if (!permitidos.contains(caractere) && !(mantemEComercial && caractere == u'&'))
            caractere = fiscal.Converte(caractere);
    }
    return texto.trimmed();
}

QString RemoveAcentosPadrao(const QString& texto)
{
    return RemoveAcentos(texto);
}

QString MaiusculaAcentuada(QString texto)
{
    for (QChar& caractere : texto) {
        if ((caractere >= u'a' && caractere <= u'z') || (caractere >= u'à' && caractere <= u'ü'))
            caractere = QChar(caractere.unicode() - (u'a' - u'A'));
    }
    return texto;
}

} // namespace QELUtils
