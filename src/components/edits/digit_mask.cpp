#include "components/edits/digit_mask.h"

QValidator::State DigitMask::validate(QString& text, int& caret) const
{
    const auto takesDigit = [this](qsizetype place) { return place < m_pattern.size() && m_pattern[place] == u'9'; };

    QString shaped;
    qsizetype place = 0;
    for (const QChar character : std::as_const(text)) {
        const bool digit = character >= u'0' && character <= u'9';
        while (!digit && takesDigit(place))
            ++place;
        if (digit && place < m_pattern.size() && !takesDigit(place))
            shaped += m_pattern[place++];
        if (place == m_pattern.size() || (!digit && character != m_pattern[place]))
            return Invalid;
        shaped += character;
        ++place;
    }
    if (shaped == text)
        return Acceptable;
    // In the middle of the text, a new separator would push digits into the wrong group.
    if (caret < text.size())
        return Invalid;
    text = shaped;
    caret = int(text.size());
    return Acceptable;
}
