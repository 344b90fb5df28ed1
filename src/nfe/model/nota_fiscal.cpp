#include "nfe/model/nota_fiscal.h"

#include "platform/error.h"
#include "platform/formats.h"

#include <ranges>

namespace {

/// A note without a date of issue counts as issued on day zero.
QDate DataDeEmissao(const TIde& ide)
{
    return ide.dhEmi.isValid() ? ide.dhEmi.date() : DateFromDaySerial(0);
}

/// Positions 35 to 43 of the key. Layout 1.10 gave all nine to the numeric code.
QString EmissaoECodigo(const TIde& ide, TVersao versao)
{
    if (versao == TVersao::tv110)
        return FormatFloat(u"000000000", ide.cNF);
    return CodigoXml(ide.tpEmis) + FormatFloat(u"00000000", ide.cNF).right(8);
}

QChar Destaque(double imposto)
{
    return imposto > 0 ? u'1' : u'2';
}

} // namespace

const QString& TNotaFiscalEletronica::ChaveDeAcesso()
{
    GeraChave();
    return m_chaveDeAcesso;
}

void TNotaFiscalEletronica::GeraChave()
{
    if (!m_chaveDeAcesso.isEmpty())
        return;

    const TIde& ide = Identificacao;
    const QString corpo = FormatFloat(u"00", ide.cUF) + FormatDateTime(u"yymm", DataDeEmissao(ide)) + *Emitente.CNPJ
                          + ide.modNF + FormatFloat(u"000", ide.serie) + FormatFloat(u"000000000", ide.nNF)
                          + EmissaoECodigo(ide, Versao);
    const QString digito = CalculaDigitoModulo11(corpo);
    Identificacao.cDV = digito.toInt();
    m_chaveDeAcesso = corpo + digito;
}

QString TNotaFiscalEletronica::DadosAdicionais() const
{
    const QString centavos = FormatFloat(u"000000000000.00", TotalICMS.vNF, Notation::Invariant).remove(u'.');
    const QString corpo = FormatFloat(u"00", Identificacao.cUF) + u'2' + *Emitente.CNPJ + centavos
                          + Destaque(TotalICMS.vICMS) + Destaque(TotalICMS.vST)
                          + FormatDateTime(u"dd", DataDeEmissao(Identificacao));
    return corpo + CalculaDigitoModulo11(corpo);
}

QString CalculaDigitoModulo11(const QString& digitos, int maiorPeso, bool retornaResto)
{
    qint64 soma = 0;
    int peso = 2;
    for (const QChar digito : digitos | std::views::reverse) {
        if (digito < u'0' || digito > u'9')
            throw ConversionError(QString("'%1' não é um número inteiro válido.").arg(digito));
        soma += digito.digitValue() * peso;
        peso = peso < maiorPeso ? peso + 1 : 2;
    }

    const qint64 resto = soma % 11;
    if (resto < 2)
        return "0";
    return QString::number(retornaResto ? resto : 11 - resto);
}
