#include "services/functions/layout_txt.h"

#include "platform/data/dataset.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/windows1252.h"
#include "utils/text.h"

#include <QFileInfo>

namespace {

QString TextoSemPreenchimento(const Value& valor, const Value& padrao)
{
    if (valor.AsString().isEmpty())
        return padrao.AsString();
    const bool fracionario = valor.Type() == ValueType::Float && valor.AsFloat() > std::trunc(valor.AsFloat());
    return fracionario && valor.AsFloat() > 0 ? FormatFixed(valor.AsFloat(), 2) : valor.AsString();
}

QString TextoPreenchido(const Value& valor, const TLayoutTxt::TColuna& coluna)
{
    const bool positivo = QELUtils::IsNumber(valor.AsString()) && TryParseFloat(valor.AsString()) > 0;
    const Value& escolhido = positivo ? valor : coluna.ValorDefault;
    const QString texto =
        escolhido.Type() == ValueType::Float ? FormatFixed(escolhido.AsFloat(), 2).remove(u',') : escolhido.AsString();
    if (texto.size() >= coluna.Tamanho)
        return texto;
    return (coluna.strPad.repeated(coluna.Tamanho) + texto).right(coluna.Tamanho);
}

QString TextoDaColuna(const Value& valor, const TLayoutTxt::TColuna& coluna)
{
    const QString texto =
        coluna.strPad.isEmpty() ? TextoSemPreenchimento(valor, coluna.ValorDefault) : TextoPreenchido(valor, coluna);
    return texto.left(std::max(coluna.Tamanho, 0));
}

} // namespace

IJsonNode TLayoutTxt::TColuna::AsJSONObject(bool universalTime) const
{
    // Of a default, only its text and whether it is an amount or a date decide what is written; a date goes as its
    // moment, so that it reads back the same from either time.
    const ValueType tipo = ValorDefault.Type();
    const QString data = tipo == ValueType::Date ? "D" : tipo == ValueType::DateTime ? "DH" : "";
    QString padrao = ValorDefault.AsString();
    if (!data.isEmpty()) {
        const QDateTime momento =
            tipo == ValueType::Date ? LocalMoment(ValorDefault.AsDate()) : ValorDefault.AsDateTime();
        padrao = universalTime ? momento.toUTC().toString("yyyy-MM-ddTHH:mm:ss.zzzZ")
                               : momento.toLocalTime().toString("yyyy-MM-ddTHH:mm:ss.zzz");
    }
    return TJsonNameTable({{"NomeColuna", NomeColuna},
                           {"FieldName", FieldName},
                           {"Tamanho", Tamanho},
                           {"strPad", strPad},
                           {"ValorDefault", padrao},
                           {"DefaultDecimal", tipo == ValueType::Float},
                           {"DefaultData", data}},
                          JsonOrder::Insertion);
}

QString TLayoutTxt::TColuna::AsJSON(bool ident, bool universalTime) const
{
    return AsJSONObject(universalTime).AsJSon({.indent = ident, .escape = true});
}

void TLayoutTxt::TColuna::AssignFromJSON(const QString& json)
{
    AssignFromJSON(JsonParse(json));
}

void TLayoutTxt::TColuna::AssignFromJSON(const IJsonNode& json)
{
    const QString texto = json.GetS("ValorDefault");
    const QString data = json.GetS("DefaultData");
    Value padrao = texto;
    if (json.GetB("DefaultDecimal")) {
        padrao = padrao.AsFloat();
    } else if (!data.isEmpty()) {
        const QDateTime momento = QDateTime::fromString(texto, Qt::ISODateWithMs).toLocalTime();
        padrao = data == u"D" ? Value(momento.date()) : Value(momento);
    }
    *this = {json.GetS("NomeColuna"), json.GetS("FieldName"), int(json.GetI("Tamanho")), json.GetS("strPad"), padrao};
}

TLayoutTxt& TLayoutTxt::AddColuna(const QString& coluna, const QString& fieldName, int tamanho, const QString& strPad,
                                  const Value& valorDefault)
{
    m_colunas.push_back({coluna, fieldName, tamanho, strPad, valorDefault});
    return *this;
}

TLayoutTxt::TColuna* TLayoutTxt::ColunaPorID(int indice)
{
    return indice >= 0 && indice < Count() ? &m_colunas[indice] : nullptr;
}

TLayoutTxt::TColuna* TLayoutTxt::ColunaPorFieldName(const QString& fieldName)
{
    return Busca(&TColuna::FieldName, fieldName);
}

TLayoutTxt::TColuna* TLayoutTxt::ColunaPorNomeColuna(const QString& nomeColuna)
{
    return Busca(&TColuna::NomeColuna, nomeColuna);
}

TLayoutTxt::TColuna* TLayoutTxt::Busca(QString TColuna::*nome, const QString& procurado)
{
    const auto coluna = std::ranges::find_if(
        m_colunas, [&](const TColuna& cada) { return (cada.*nome).compare(procurado, Qt::CaseInsensitive) == 0; });
    return coluna == m_colunas.end() ? nullptr : &*coluna;
}

QString TLayoutTxt::TextoLayout() const
{
    QString texto = "LAYOUT\r\n";
    for (const TColuna& coluna : m_colunas) {
        texto +=
            QString("%1 - %2 %3\r\n")
                .arg(coluna.NomeColuna, QString::number(coluna.Tamanho), coluna.Tamanho > 1 ? "posições" : "posição");
    }
    return texto;
}

QByteArray TLayoutTxt::Linhas(Dataset* registros) const
{
    if (!registros)
        return {};
    QString linhas;
    for (const Row registro : registros->Rows()) {
        QStringList valores;
        for (const TColuna& coluna : m_colunas) {
            const Field* campo = registros->FindField(coluna.FieldName);
            valores.append(TextoDaColuna(campo ? registro[*campo] : Value(), coluna));
        }
        linhas += valores.join(m_separador) + "\r\n";
    }
    registros->Last();
    registros->Next();
    return ToWindows1252(linhas);
}

bool TLayoutTxt::GeraArquivo(Dataset* registros, QIODevice& arquivo) const
{
    const QByteArray linhas = Linhas(registros);
    if (arquivo.write(linhas) != linhas.size())
        throw Error(arquivo.errorString());
    return !linhas.isEmpty();
}

bool TLayoutTxt::GeraArquivo(Dataset* registros, const QString& arquivo) const
{
    const QFileInfo destino(arquivo);
    if (destino.suffix().trimmed().isEmpty())
        throw Error("Arquivo inválido!");
    const QByteArray linhas = Linhas(registros);
    CreateFolder(destino.absolutePath());
    SaveFile(arquivo, linhas);
    return !linhas.isEmpty();
}
