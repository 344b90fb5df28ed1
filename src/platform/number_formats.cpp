#include "platform/formats.h"

#include "platform/decimal.h"
#include "platform/error.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>

namespace {

QChar DecimalMark(Notation notation)
{
    return notation == Notation::Brazilian ? u',' : u'.';
}

QChar ThousandsSeparator(Notation notation)
{
    return notation == Notation::Brazilian ? u'.' : u',';
}

bool IsQuote(QChar character)
{
    return character == u'"' || character == u'\'';
}

/// One section of a number mask.
class MaskSection
{
public:
    /// Takes its section, and the ";" that ends it, off the front of `mask`.
    explicit MaskSection(QStringView& mask);

    bool IsEmpty() const { return m_tokens.isEmpty(); }
    Decimal Round(double value) const { return Decimal(value).Rounded(m_fractionPlaces, Rounding::HalfAwayFromZero); }
    /// Without the sign.
    QString Write(const Decimal& value, Notation notation) const;

private:
    enum class Kind { Literal, WholeDigit, Mark, FractionDigit };
    struct Token
    {
        Kind kind;
        QChar literal;
    };

    void AddUnquoted(QChar character);
    void AddDigit(bool required);
    void WriteWholeDigits(QString& text, const QString& digits, qsizetype from, qsizetype to, Notation notation) const;

    QVarLengthArray<Token, 32> m_tokens;
    int m_wholePlaces = 0;
    int m_requiredWholePlaces = 0;
    int m_fractionPlaces = 0;
    int m_requiredFractionPlaces = 0;
    bool m_hasMark = false;
    bool m_grouped = false;
};

MaskSection::MaskSection(QStringView& mask)
{
    QChar quote;
    while (!mask.isEmpty()) {
        const QChar character = mask.front();
        mask = mask.sliced(1);
        if (!quote.isNull() && character != quote)
            m_tokens.append({Kind::Literal, character});
        else if (IsQuote(character))
            quote = quote.isNull() ? character : QChar();
        else if (character == u';')
            return;
        else
            AddUnquoted(character);
    }
}

void MaskSection::AddUnquoted(QChar character)
{
    if (character == u'0' || character == u'#') {
        AddDigit(character == u'0');
    } else if (character == u',') {
        m_grouped = true;
    } else if (character != u'.') {
        m_tokens.append({Kind::Literal, character});
    } else if (!m_hasMark) {
        if (m_wholePlaces == 0)
            AddDigit(false);
        m_hasMark = true;
        m_tokens.append({Kind::Mark});
    }
}

void MaskSection::AddDigit(bool required)
{
    m_tokens.append({m_hasMark ? Kind::FractionDigit : Kind::WholeDigit});
    if (m_hasMark) {
        ++m_fractionPlaces;
        if (required)
            m_requiredFractionPlaces = m_fractionPlaces;
    } else {
        ++m_wholePlaces;
        if (required || m_requiredWholePlaces > 0)
            ++m_requiredWholePlaces;
    }
}

void MaskSection::WriteWholeDigits(QString& text, const QString& digits, qsizetype from, qsizetype to,
                                   Notation notation) const
{
    for (qsizetype i = from; i < to; ++i) {
        text += digits[i];
        const qsizetype following = digits.size() - i - 1;
        if (m_grouped && following > 0 && following % 3 == 0)
            text += ThousandsSeparator(notation);
    }
}

QString MaskSection::Write(const Decimal& value, Notation notation) const
{
    const QString whole = value.WholeDigits().rightJustified(m_requiredWholePlaces, u'0');
    const QString fraction = value.FractionDigits().leftJustified(m_requiredFractionPlaces, u'0');

    QString text;
    qsizetype placesLeft = m_wholePlaces;
    qsizetype wholeWritten = 0;
    qsizetype fractionWritten = 0;
    for (const Token& token : m_tokens) {
        if (token.kind == Kind::Literal) {
            text += token.literal;
        } else if (token.kind == Kind::WholeDigit) {
            // The first place also takes the digits for which the mask is too short.
            const qsizetype to = std::max<qsizetype>(0, whole.size() - --placesLeft);
            WriteWholeDigits(text, whole, std::exchange(wholeWritten, to), to, notation);
        } else if (fractionWritten < fraction.size()) {
            text += token.kind == Kind::Mark ? DecimalMark(notation) : fraction[fractionWritten++];
        }
    }
    return text;
}

QString WritePlain(const Decimal& value, int leastDecimals, Notation notation)
{
    QString text = value.WholeDigits().rightJustified(1, u'0');
    const QString fraction = value.FractionDigits().leftJustified(leastDecimals, u'0');
    if (!fraction.isEmpty())
        text += DecimalMark(notation) + fraction;
    return value.IsNegative() ? u'-' + text : text;
}

template <typename Number>
std::optional<Number> ReadNumber(QByteArrayView text)
{
    if (text.startsWith('+') && !text.startsWith("+-"))
        text = text.sliced(1);
    Number number{};
    const auto [end, failure] = std::from_chars(text.begin(), text.end(), number);
    if (failure != std::errc() || end != text.end() || !std::isfinite(number))
        return {};
    return number;
}

template <typename Integer>
Integer RequireInteger(std::optional<Integer> number, QStringView text)
{
    if (!number)
        throw ConversionError(QString("'%1' não é um número inteiro válido.").arg(text));
    return *number;
}

} // namespace

QString FormatNumber(double value, Notation notation)
{
    const double size = std::abs(value);
    if (size == 0 || !std::isfinite(value))
        return WritePlain(Decimal(value), 0, notation);
    // The fixed form holds at most 15 digits before the mark once the value is rounded to its 15 significant digits.
    if (const Decimal digits(value); size >= 1e-5 && digits.WholeDigits().size() <= 15)
        return WritePlain(digits, 0, notation);

    const QStringList parts = QString::number(value, 'e', 14).split(u'e');
    return WritePlain(Decimal(parts[0].toDouble()), 0, notation) + u'E' + QString::number(parts[1].toInt());
}

QString FormatFixed(double value, int decimals, Notation notation)
{
    return WritePlain(Decimal(value).Rounded(decimals, Rounding::HalfAwayFromZero), decimals, notation);
}

QString FormatMoney(double value)
{
    return FormatFloat(u"#,##0.00", value);
}

QString FormatFloat(QStringView mask, double value, Notation notation)
{
    const MaskSection positive(mask);
    const MaskSection negative(mask);
    const MaskSection zero(mask);
    if (positive.IsEmpty())
        return FormatNumber(value, notation);

    const bool signInMask = value < 0 && !negative.IsEmpty();
    const MaskSection& section = signInMask ? negative : positive;
    const Decimal rounded = section.Round(value);
    if (rounded.IsZero())
        return (zero.IsEmpty() ? positive : zero).Write(rounded, notation);
    const QString text = section.Write(rounded, notation);
    return value < 0 && !signInMask ? u'-' + text : text;
}

std::optional<double> TryParseFloat(QStringView text, Notation notation)
{
    if (text.contains(ThousandsSeparator(notation)))
        return {};
    return ReadNumber<double>(text.trimmed().toLatin1().replace(',', '.'));
}

double ParseFloat(QStringView text, Notation notation)
{
    if (const auto number = TryParseFloat(text, notation))
        return *number;
    throw ConversionError(QString("'%1' não é um número válido.").arg(text));
}

std::optional<int> TryParseInteger(QStringView text)
{
    return ReadNumber<int>(text.trimmed().toLatin1());
}

int ParseInteger(QStringView text)
{
    return RequireInteger(TryParseInteger(text), text);
}

std::optional<qint64> TryParseLargeInt(QStringView text)
{
    return ReadNumber<qint64>(text.trimmed().toLatin1());
}

qint64 ParseLargeInt(QStringView text)
{
    return RequireInteger(TryParseLargeInt(text), text);
}

QString WithoutThousands(QString number)
{
    static const QRegularExpression grouped(R"(\A\s*[-+]?[1-9]\d{0,2}(\.\d{3})+(,\d*)?\s*\z)");
    return grouped.match(number).hasMatch() ? number.remove('.') : number;
}
