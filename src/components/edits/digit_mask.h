#pragma once

// Admits groups of digits in the shape of a pattern such as "99/99/9999", and supplies the separators. A group may be
// ended early by typing its separator, and the text may stop anywhere.

#include <QValidator>

class DigitMask : public QValidator
{
public:
    DigitMask(QString pattern, QObject* parent) : QValidator(parent), m_pattern(std::move(pattern)) {}

    const QString& Pattern() const { return m_pattern; }
    void SetPattern(const QString& pattern) { m_pattern = pattern; }

    State validate(QString& text, int& caret) const override;

private:
    QString m_pattern;
};
