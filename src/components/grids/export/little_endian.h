#pragma once

#include <QByteArray>
#include <QtEndian>

/// Builds binary records: `LittleEndian().U16(row).U16(column).Bytes()`.
class LittleEndian
{
public:
    LittleEndian& U8(int value) { return Put(quint8(value)); }
    LittleEndian& U16(int value) { return Put(quint16(value)); }
    LittleEndian& U32(qint64 value) { return Put(quint32(value)); }
    LittleEndian& Double(double value) { return Put(value); }
    LittleEndian& Zeros(qsizetype count) { return Raw(QByteArray(count, '\0')); }

    LittleEndian& Utf16(QStringView text)
    {
        for (const QChar unit : text)
            U16(unit.unicode());
        return *this;
    }

    LittleEndian& Raw(QByteArrayView bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }

    /// A record of a workbook: its type, its length and its body.
    LittleEndian& Record(int type, const LittleEndian& body = {})
    {
        return U16(type).U16(body.Size()).Raw(body.m_bytes);
    }

    int Size() const { return int(m_bytes.size()); }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    template <typename Number>
    LittleEndian& Put(Number value)
    {
        char bytes[sizeof value];
        qToLittleEndian(value, bytes);
        return Raw({bytes, sizeof value});
    }

    QByteArray m_bytes;
};
