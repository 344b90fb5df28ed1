#include "platform/sql/firebird_row.h"

#include "platform/formats.h"

#include <QScopeGuard>

#include <charconv>
#include <cstring>

namespace Firebird {
namespace {

constexpr short NoCharacterSet = 0;
constexpr short Octets = 1;
constexpr short Utf8 = 4;
constexpr int Utf8BytesPerCharacter = 4;
constexpr qint64 JulianDayOfEpoch = 2400001;
constexpr int TicksPerMillisecond = ISC_TIME_SECONDS_PRECISION / 1000;
constexpr qsizetype SegmentSize = 32000;
constexpr std::array<double, 19> PowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

/// The lowest bit only says whether the variable may be null.
short TypeOf(const XSQLVAR& variable)
{
    return short(variable.sqltype & ~1);
}

short CharacterSetOf(const XSQLVAR& variable)
{
    return short(variable.sqlsubtype & 0xFF);
}

bool IsExact(short type)
{
    return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64;
}

bool IsText(short type)
{
    return type == SQL_TEXT || type == SQL_VARYING;
}

ValueType ValueTypeOf(const XSQLVAR& variable)
{
    const short type = TypeOf(variable);
    if (IsExact(type))
        return variable.sqlscale == 0 ? ValueType::Integer : ValueType::Float;
    if (IsText(type))
        return CharacterSetOf(variable) == Octets ? ValueType::Bytes : ValueType::Text;
    switch (type) {
    case SQL_FLOAT:
    case SQL_DOUBLE: return ValueType::Float;
    case SQL_TYPE_DATE: return ValueType::Date;
    case SQL_TYPE_TIME: return ValueType::Time;
    case SQL_TIMESTAMP: return ValueType::DateTime;
    case SQL_BOOLEAN: return ValueType::Boolean;
    case SQL_BLOB: return variable.sqlsubtype == isc_blob_text ? ValueType::Text : ValueType::Bytes;
    default: return ValueType::Text;
    }
}

Column ColumnOf(const XSQLVAR& variable)
{
    Column column{.name = QString::fromUtf8(variable.aliasname, variable.aliasname_length).toUpper(),
                  .type = ValueTypeOf(variable),
                  .required = (variable.sqltype & 1) == 0};
    if (column.type == ValueType::Text && IsText(TypeOf(variable)))
        column.size = variable.sqllen / (CharacterSetOf(variable) == Utf8 ? Utf8BytesPerCharacter : 1);
    return column;
}

template <typename T>
T Read(const XSQLVAR& variable)
{
    T content;
    std::memcpy(&content, variable.sqldata, sizeof content);
    return content;
}

Value ExactNumber(qint64 units, short scale)
{
    return scale == 0 ? Value(units) : Value(double(units) / PowersOfTen.at(size_t(-scale)));
}

QDate DecodeDate(ISC_DATE date)
{
    return QDate::fromJulianDay(date + JulianDayOfEpoch);
}

QTime DecodeTime(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / TicksPerMillisecond));
}

ISC_DATE EncodeDate(QDate date)
{
    return ISC_DATE(date.toJulianDay() - JulianDayOfEpoch);
}

ISC_TIME EncodeTime(QTime time)
{
    return ISC_TIME(time.msecsSinceStartOfDay() * TicksPerMillisecond);
}

QByteArrayView WithoutPadding(QByteArrayView text)
{
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

QByteArray ReadBlob(ISC_QUAD id, Session session)
{
    Status status;
    isc_blob_handle blob = 0;
    isc_open_blob2(status, session.database, session.transaction, &blob, &id, 0, nullptr);
    status.Check();
    const auto close = qScopeGuard([&] { isc_close_blob(Status(), &blob); });

    QByteArray content;
    std::array<char, SegmentSize> segment;
    for (;;) {
        unsigned short length = 0;
        const ISC_STATUS outcome = isc_get_segment(status, &blob, &length, segment.size(), segment.data());
        if (outcome == isc_segstr_eof)
            return content;
        if (outcome != isc_segment)
            status.Check();
        content.append(segment.data(), length);
    }
}

ISC_QUAD WriteBlob(const QByteArray& content, Session session)
{
    Status status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_create_blob2(status, session.database, session.transaction, &blob, &id, 0, nullptr);
    status.Check();
    auto cancel = qScopeGuard([&] { isc_cancel_blob(Status(), &blob); });

    for (qsizetype at = 0; at < content.size(); at += SegmentSize) {
        isc_put_segment(status, &blob, ushort(std::min(SegmentSize, content.size() - at)), content.constData() + at);
        status.Check();
    }
    isc_close_blob(status, &blob);
    status.Check();
    cancel.dismiss();
    return id;
}

} // namespace

bool Status::Has(ISC_STATUS code) const
{
    for (const ISC_STATUS* item = m_vector; *item != isc_arg_end; item += *item == isc_arg_cstring ? 3 : 2) {
        if (item[0] == isc_arg_gds && item[1] == code)
            return true;
    }
    return false;
}

void Status::Check(const QString& sql) const
{
    if (!Failed())
        return;

    QStringList lines;
    std::array<char, 1024> line;
    for (const ISC_STATUS* next = m_vector; fb_interpret(line.data(), line.size(), &next);)
        lines << QString::fromUtf8(line.data());

    auto cause = DatabaseError::Cause::Other;
    if (Has(isc_unique_key_violation) || Has(isc_no_dup))
        cause = DatabaseError::Cause::DuplicateKey;
    else if (Has(isc_lock_conflict) || Has(isc_lock_timeout) || Has(isc_deadlock) || Has(isc_update_conflict))
        cause = DatabaseError::Cause::LockConflict;
    throw DatabaseError(lines.join(u'\n'), sql, cause);
}

Descriptor::Descriptor(isc_stmt_handle* statement, Describe describe)
{
    Status status;
    short count = 8;
    do {
        Reserve(count);
        describe(status, statement, SQLDA_VERSION1, Get());
        status.Check();
        count = Get()->sqld;
    } while (count > Get()->sqln);
}

void Descriptor::Reserve(short count)
{
    m_storage.assign(XSQLDA_LENGTH(count), {});
    Get()->version = SQLDA_VERSION1;
    Get()->sqln = count;
}

InputRow::InputRow(isc_stmt_handle* statement) : m_descriptor(statement, isc_dsql_describe_bind)
{
    for (XSQLVAR& variable : m_descriptor.Variables())
        m_slots.push_back({.variable = &variable, .expected = TypeOf(variable), .size = ColumnOf(variable).size});
}

bool InputRow::Overflows(size_t marker, const Value& value) const
{
    const int size = marker < m_slots.size() ? m_slots[marker].size : 0;
    return size > 0 && value.Type() == ValueType::Text && value.AsString().size() > size;
}

XSQLDA* InputRow::Bind(BoundValues values, Session session)
{
    if (values.size() != m_slots.size())
        throw Error(QString("O comando espera %1 parâmetro(s) e recebeu %2.").arg(m_slots.size()).arg(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        m_slots[i].Bind(*values[i], session);
    return m_descriptor.Get();
}

template <typename T>
void InputRow::Slot::BindScalar(short type, T content, short scale)
{
    static_assert(sizeof content <= sizeof scalar);
    std::memcpy(scalar.data(), &content, sizeof content);
    variable->sqltype = short(type | 1);
    variable->sqlscale = scale;
    variable->sqllen = sizeof content;
    variable->sqldata = scalar.data();
    if (type != SQL_BLOB)
        variable->sqlsubtype = 0;
}

void InputRow::Slot::Bind(const Value& value, Session session)
{
    null = value.IsNull() ? -1 : 0;
    variable->sqlind = &null;

    if (expected == SQL_BLOB)
        return BindScalar(SQL_BLOB, value.IsNull() ? ISC_QUAD{} : WriteBlob(value.AsBytes(), session));
    // The marker of "? is null" carries no data.
    if (expected == SQL_NULL)
        return BindScalar(SQL_NULL, char(0));

    switch (value.Type()) {
    case ValueType::Null: return BindBytes({}, NoCharacterSet);
    case ValueType::Boolean:
        if (expected == SQL_BOOLEAN)
            return BindScalar(SQL_BOOLEAN, FB_BOOLEAN(value.AsBoolean()));
        return IsText(expected) ? BindText(value) : BindScalar(SQL_INT64, value.AsLargeInt());
    case ValueType::Integer: return BindScalar(SQL_INT64, value.AsLargeInt());
    case ValueType::Float: return BindFloat(value.AsFloat());
    case ValueType::Text: return BindText(value);
    case ValueType::Date: return BindScalar(SQL_TYPE_DATE, EncodeDate(value.AsDate()));
    case ValueType::Time: return BindScalar(SQL_TYPE_TIME, EncodeTime(value.AsTime()));
    case ValueType::DateTime:
        return BindScalar(SQL_TIMESTAMP, ISC_TIMESTAMP{EncodeDate(value.AsDate()), EncodeTime(value.AsTime())});
    case ValueType::Bytes: return BindBytes(value.AsBytes(), NoCharacterSet);
    }
}

void InputRow::Slot::BindFloat(double number)
{
    constexpr int Decimals = 14;
    std::array<char, 32> text{};
    if (IsText(expected))
        return BindBytes(QByteArray::number(number, 'g', Decimals + 1), Utf8);
    // Outside this range 15 digits would not reach the fourth decimal, or the scale would pass the server's limit.
    if (!IsExact(expected) || std::abs(number) < 1e-4 || std::abs(number) >= 1e11)
        return BindScalar(SQL_DOUBLE, number);

    // The server is given the 15-digit decimal value to round, since in binary 1.005 lies below the half.
    char* const end = std::to_chars(text.begin(), text.end(), number, std::chars_format::scientific, Decimals).ptr;
    std::remove(text.begin(), end + 1, '.');
    char* exponent = nullptr;
    const qint64 units = std::strtoll(text.data(), &exponent, 10);
    BindScalar(SQL_INT64, units, short(std::atoi(exponent + 1) - Decimals));
}

void InputRow::Slot::BindText(const Value& value)
{
    const QString text = value.AsString();
    // The server would read "01/03/2024" as 3 January.
    if ((expected == SQL_TYPE_DATE || expected == SQL_TIMESTAMP) && text.contains(u'/'))
        return Bind(value.AsDateTime(), {});
    BindBytes(text.toUtf8(), Utf8);
}

void InputRow::Slot::BindBytes(QByteArray content, short characterSet)
{
    if (content.size() > std::numeric_limits<short>::max())
        throw Error(QString("Um valor de %1 bytes é longo demais para o campo.").arg(content.size()));
    bytes = std::move(content);
    variable->sqltype = SQL_TEXT | 1;
    variable->sqlsubtype = characterSet;
    variable->sqlscale = 0;
    variable->sqllen = short(bytes.size());
    variable->sqldata = const_cast<char*>(bytes.constData());
}

OutputRow::OutputRow(isc_stmt_handle* statement)
    : m_descriptor(statement, isc_dsql_describe), m_variables(m_descriptor.Variables()), m_nulls(m_variables.size())
{
    const auto words = [](const XSQLVAR& variable) { return (variable.sqllen + sizeof(short)) / sizeof(qint64) + 1; };
    size_t total = 0;
    for (const XSQLVAR& variable : m_variables)
        total += words(variable);
    m_data.resize(total);

    qint64* data = m_data.data();
    short* null = m_nulls.data();
    for (XSQLVAR& variable : m_variables) {
        m_columns << ColumnOf(variable);
        variable.sqltype |= 1;
        variable.sqldata = reinterpret_cast<char*>(std::exchange(data, data + words(variable)));
        variable.sqlind = null++;
    }
}

Value OutputRow::At(int column, Session session) const
{
    const XSQLVAR& variable = m_variables[size_t(column)];
    if (*variable.sqlind < 0)
        return {};

    const bool isText = m_columns[column].type == ValueType::Text;
    const auto textOrBytes = [isText](QByteArrayView bytes) {
        return isText ? Value(QString::fromUtf8(bytes)) : Value(bytes.toByteArray());
    };
    switch (TypeOf(variable)) {
    case SQL_SHORT: return ExactNumber(Read<qint16>(variable), variable.sqlscale);
    case SQL_LONG: return ExactNumber(Read<qint32>(variable), variable.sqlscale);
    case SQL_INT64: return ExactNumber(Read<qint64>(variable), variable.sqlscale);
    case SQL_FLOAT: return double(Read<float>(variable));
    case SQL_DOUBLE: return Read<double>(variable);
    case SQL_BOOLEAN: return Read<FB_BOOLEAN>(variable) != 0;
    case SQL_TYPE_DATE: return DecodeDate(Read<ISC_DATE>(variable));
    case SQL_TYPE_TIME: return DecodeTime(Read<ISC_TIME>(variable));
    case SQL_TIMESTAMP: {
        const auto moment = Read<ISC_TIMESTAMP>(variable);
        return LocalMoment(DecodeDate(moment.timestamp_date), DecodeTime(moment.timestamp_time));
    }
    case SQL_TEXT: {
        const QByteArrayView padded(variable.sqldata, variable.sqllen);
        return textOrBytes(isText ? WithoutPadding(padded) : padded);
    }
    case SQL_VARYING: return textOrBytes({variable.sqldata + sizeof(ushort), Read<ushort>(variable)});
    case SQL_BLOB: return textOrBytes(ReadBlob(Read<ISC_QUAD>(variable), session));
    default: throw Error(QString("O tipo da coluna %1 não é suportado.").arg(m_columns[column].name));
    }
}

} // namespace Firebird
