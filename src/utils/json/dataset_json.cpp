#include "utils/json/dataset_json.h"

#include "platform/error.h"
#include "platform/formats.h"
#include "utils/json/parser.h"
#include "utils/json/serializer.h"

using enum TJsonType;

namespace {

/// What a dataset without fields is written as.
constexpr QStringView noFields = u"[{}]";

IJsonNode ParseStandard(const QString& text)
{
    return ParseString(text, {.strict = true, .order = JsonOrder::Insertion});
}

QString Base64Lines(const QByteArray& bytes)
{
    constexpr qsizetype lineLength = 76;
    const QString digits = QString::fromLatin1(bytes.toBase64());
    QStringList lines;
    for (qsizetype at = 0; at < digits.size(); at += lineLength)
        lines.append(digits.mid(at, lineLength));
    return lines.join("\r\n");
}

QString IsoText(const QDateTime& moment)
{
    return moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

/// Absent for a type that is not written.
IJsonNode CellToJson(FieldType type, const Value& cell)
{
    switch (type) {
    case FieldType::Text: return cell.AsString();
    case FieldType::Memo: return cell.AsString().isEmpty() ? " " : cell.AsString();
    case FieldType::Integer: return cell.AsLargeInt();
    case FieldType::Float:
    case FieldType::Currency: return cell.AsFloat();
    case FieldType::Date: return cell.AsDate().toString(Qt::ISODate);
    case FieldType::DateTime: return IsoText(cell.AsDateTime());
    case FieldType::Blob: return Base64Lines(cell.AsBytes());
    case FieldType::Time:
    case FieldType::Boolean: break;
    }
    return {};
}

/// What is not in a form that JSON gives the type is left as text, for the field to convert or refuse.
Value CellFromJson(FieldType type, const IJsonNode& json)
{
    const QString text = json.AsString();
    if (IsNumeric(type)) {
        if (const auto integer = TryParseLargeInt(text))
            return *integer;
        if (const auto number = TryParseFloat(text, Notation::Invariant))
            return *number;
    } else if (type == FieldType::Date) {
        if (const auto moment = TryParseIsoDateTime(text))
            return moment->date();
    } else if (type == FieldType::DateTime) {
        const auto milliseconds = Iso8601ToUnixMs(text);
        if (!milliseconds)
            throw ConversionError(QString("'%1' não é uma data ISO 8601 válida.").arg(text));
        return UnixMsToDateTime(*milliseconds);
    } else if (type == FieldType::Boolean && json.IsType(stBoolean)) {
        return json.AsBoolean();
    } else if (type == FieldType::Blob) {
        return QByteArray::fromBase64(text.toLatin1());
    }
    return text;
}

int AddFields(const Dataset& dataset, const Row& row, TJsonNameTable& target, bool includeNulls)
{
    int filled = 0;
    for (const Field* field : dataset.Fields()) {
        const Value cell = row[*field];
        const IJsonNode value = cell.IsNull() ? IJsonNode(stNull) : CellToJson(field->Type(), cell);
        if (cell.IsNull() ? includeNulls : value.IsPresent())
            target.PutO(field->Name().toLower(), value);
        filled += !cell.IsNull();
    }
    return filled;
}

const TJsonNodeArray& RequireRows(const IJsonNode& rows)
{
    const auto isObject = [](const IJsonNode& row) { return row.IsType(stObject); };
    if (!rows.IsType(stArray) || !std::ranges::all_of(*rows.AsArray(), isObject))
        throw Error("O texto JSON não é uma lista de registros.");
    return *rows.AsArray();
}

void AppendRecord(Dataset& dataset, const TJsonNameTable& row)
{
    dataset.Append();
    bool assigned = false;
    for (const auto& [name, value] : row.Members()) {
        Field* field = dataset.FindField(name);
        if (!field || !field->IsData() || value.IsType(stNull))
            continue;
        field->Set(CellFromJson(field->Type(), value));
        assigned = true;
    }
    if (assigned)
        dataset.Post();
    else
        dataset.Cancel();
}

void AddTextFields(Dataset& dataset, const TJsonNodeArray& rows)
{
    for (const IJsonNode& row : rows) {
        for (const TJsonMember& member : row.AsObject()->Members()) {
            if (!dataset.FindField(member.name))
                dataset.AddField({.name = member.name});
        }
    }
}

void LoadRows(Dataset& dataset, const TJsonNodeArray& rows, const std::vector<FieldDef>& fields)
{
    dataset.ClearFields();
    for (const FieldDef& field : fields)
        dataset.AddField(field);
    if (fields.empty())
        AddTextFields(dataset, rows);
    dataset.Open();

    for (const IJsonNode& row : rows) {
        Cells cells(dataset.FieldCount());
        for (const auto& [name, value] : row.AsObject()->Members()) {
            if (const Field* field = dataset.FindField(name); field && !value.IsType(stNull))
                cells[field->Index()] = field->Convert(CellFromJson(field->Type(), value));
        }
        dataset.AppendRow(std::move(cells));
    }
    dataset.First();
}

} // namespace

int FieldsToJsonObject(const Dataset& dataset, TJsonNameTable& target, bool includeNulls)
{
    return AddFields(dataset, dataset.Current(), target, includeNulls);
}

IJsonNode DataSetToJsonObject(const Dataset& dataset, const QString& key, bool onlyCurrent)
{
    const IJsonNode rows(stArray);
    const auto add = [&](const Row& row) {
        TJsonNameTable members(JsonOrder::Insertion);
        AddFields(dataset, row, members, true);
        rows.AsArray()->Add(std::move(members));
    };
    if (onlyCurrent || dataset.IsEmpty())
        add(dataset.Current());
    else
        std::ranges::for_each(dataset.Rows(), add);
    return key.isEmpty() ? rows : TJsonNameTable{{key, rows}};
}

QString DataSetToJsonString(const Dataset& dataset, const QString& key, bool onlyCurrent)
{
    return DataSetToJsonObject(dataset, key, onlyCurrent).AsJSon({.escape = true});
}

void DataSetFromJson(Dataset& dataset, const IJsonNode& rows)
{
    if (dataset.FieldCount() == 0)
        return;
    const bool isBlank = !rows.IsType(stArray) && rows.AsString().trimmed().isEmpty();
    const IJsonNode array = isBlank                 ? IJsonNode(stArray)
                            : rows.IsType(stString) ? ParseStandard(rows.AsString())
                                                    : rows;
    const TJsonNodeArray& records = RequireRows(array);

    const Dataset::QuietScope quiet(dataset);
    if (dataset.IsEditing())
        dataset.Cancel();
    dataset.SetFilter({});
    dataset.SetPredicate({});
    dataset.EmptyDataSet();
    for (const IJsonNode& row : records)
        AppendRecord(dataset, *row.AsObject());
}

IJsonNode TJsonRttiContext::WriteRows(const Dataset& dataset, bool somenteLinhaDataSet)
{
    return dataset.FieldCount() == 0 ? noFields.toString() : DataSetToJsonString(dataset, {}, somenteLinhaDataSet);
}

bool TJsonRttiContext::Read(Dataset& target, const IJsonNode& json)
{
    DataSetFromJson(target, json);
    return true;
}

QELUtils::PedidoTabela QELUtils::LeJSONTabela(const QString& texto)
{
    const IJsonNode pedido = ParseStandard(texto);
    if (!pedido.IsType(stObject) || pedido.GetS("tabela").isEmpty() || !pedido.GetA("dataset"))
        throw Error(R"(O pedido de gravação deve ser um objeto JSON com "tabela" e "dataset".)");

    auto dataset = std::make_unique<Dataset>();
    LoadRows(*dataset, RequireRows(pedido.GetO("dataset")), {});
    return {pedido.GetS("tabela"), pedido.GetS("where"), pedido.GetS("acao"), std::move(dataset)};
}

void QELUtils::PreencheDataSetJSON(Dataset& dataset, const QString& texto, const std::vector<FieldDef>& campos)
{
    if (!texto.isEmpty())
        LoadRows(dataset, RequireRows(ParseStandard(texto)), campos);
}
