#include "utils/documents.h"

#include "utils/text.h"

#include <QRegularExpression>

namespace QELUtils {
namespace {

QString Formata(const QString& numero, const QString& mascara)
{
    const QString completo = numero.rightJustified(mascara.count(u'#'), u'0').trimmed();
    return PreencheDaDireita(completo, mascara, u'#').replace(u'#', u' ');
}

} // namespace

QString FormataCNPJ(QString cnpj)
{
    return Formata(cnpj.remove(u'.').remove(u'-').remove(u'/'), "##.###.###/####-##");
}

QString FormataCPF(const QString& cpf)
{
    return Formata(cpf, "###.###.###-##");
}

bool ValidaCNPJ(const QString& cnpj)
{
    static const QRegularExpression soDigitos(QRegularExpression::anchoredPattern(R"(\d{14})"));
    const QString completo = cnpj.rightJustified(14, u'0');
    const auto confere = [&](int posicao) {
        return completo[posicao].digitValue() == DigitoModulo11(completo.left(posicao));
    };
    return soDigitos.match(completo).hasMatch() && confere(12) && confere(13);
}

int DigitoModulo11(QStringView digitos)
{
    int soma = 0;
    for (int i = 0; i < digitos.size(); ++i)
        soma += (digitos[digitos.size() - 1 - i].unicode() - u'0') * (2 + i % 8);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace QELUtils
