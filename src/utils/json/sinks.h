#pragma once

// Where the writer sends a value's text, piece by piece (`IJsonNode::WriteTo`). A sink that fails is given nothing
// more, and the write answers false.

#include "utils/json/json.h"

class TJsonWriter
{
public:
    virtual ~TJsonWriter() = default;
    /// False when the sink could not take the text.
    virtual bool Append(QStringView text) = 0;
};

/// Builds the text.
class TJsonWriterString : public TJsonWriter
{
public:
    bool Append(QStringView text) override;
    QString Take() { return std::move(m_data); }

private:
    QString m_data;
};

/// Counts the characters of the text without building it.
class TJsonWriterFake : public TJsonWriter
{
public:
    bool Append(QStringView text) override;
    qsizetype Size() const { return m_size; }

private:
    qsizetype m_size = 0;
};
