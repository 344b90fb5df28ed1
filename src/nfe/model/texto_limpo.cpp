#include "nfe/model/texto_limpo.h"

#include "utils/accents.h"
#include "utils/text.h"

namespace {

QString ComZeros(const QString& texto, int largura)
{
    return QELUtils::PreencheCampo(texto, largura, true, u'0');
}

} // namespace

QString CompletaCNPJ(const QString& documento)
{
    return ComZeros(documento, 14);
}

QString CompletaCPF(const QString& documento)
{
    return ComZeros(documento, 11);
}

bool EhCNPJ(const QString& documento)
{
    return documento.size() > 11;
}

QString CompletaCNPJOuCPF(const QString& documento)
{
    return EhCNPJ(documento) ? CompletaCNPJ(documento) : CompletaCPF(documento);
}

QString Limpeza::SemAcentos(const QString& texto)
{
    return QELUtils::RemoveAcentosPadrao(texto);
}

QString Limpeza::SemAcentosComEComercial(const QString& texto)
{
    return QELUtils::RemoveAcentos(texto, {}, true);
}

QString Limpeza::SemEspacos(const QString& texto)
{
    return QELUtils::RetiraEspacos(texto);
}

QString Limpeza::CodigoNCM(const QString& texto)
{
    return texto.left(8);
}

QString Limpeza::CodigoCST(const QString& texto)
{
    return ComZeros(texto, 2);
}

QString Limpeza::CodigoCSTOuCSOSN(const QString& texto)
{
    return texto.size() == 3 ? texto : CodigoCST(texto);
}
