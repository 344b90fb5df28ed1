#include "platform/windows1252.h"

#include <QStringDecoder>

namespace {

// The only bytes that differ from Latin-1. The five unassigned ones stand for themselves, so any bytes round-trip.
constexpr char16_t firstSpecial = 0x80;
constexpr QStringView specials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(specials.size() == 32);

bool IsSpecial(char16_t code)
{
    return code >= firstSpecial && code < firstSpecial + specials.size();
}

char Encode(QChar character)
{
    if (character.unicode() <= 0xFF && !IsSpecial(character.unicode()))
        return character.toLatin1();
    const qsizetype index = specials.indexOf(character);
    return index < 0 ? '?' : char(firstSpecial + index);
}

} // namespace

QByteArray ToWindows1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::ranges::transform(text, bytes.begin(), Encode);
    return bytes;
}

QString FromWindows1252(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        if (IsSpecial(character.unicode()))
            character = specials[character.unicode() - firstSpecial];
    }
    return text;
}

QString FromUtf8OrWindows1252(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? FromWindows1252(bytes) : text;
}
