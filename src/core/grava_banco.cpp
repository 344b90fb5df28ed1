#include "core/grava_banco.h"

#include "platform/data/change_writer.h"
#include "platform/formats.h"
#include "utils/json/dataset_json.h"
#include "utils/text.h"

namespace {

/// The key columns that the rows carry.
QStringList Chaves(Database& banco, const QELUtils::PedidoTabela& pedido)
{
    QStringList chaves;
    for (const QString& nome : QELUtils::QuebraString(pedido.where.trimmed(), u','))
        chaves << nome.trimmed();
    std::ranges::for_each(chaves, CheckIdentifier);
    if (chaves.isEmpty())
        chaves = banco.PrimaryKey(pedido.tabela);
    chaves.removeIf([&](const QString& nome) { return !pedido.dataset->FindField(nome); });
    return chaves;
}

/// Requests write numbers with a decimal point and dates with the year first.
Value ValorPara(const Field& campo, const Value& recebido)
{
    const QString texto = recebido.AsString();
    if (IsTextual(campo.Type()))
        return recebido;
    if (texto.isEmpty())
        return {};
    if (IsNumeric(campo.Type())) {
        const std::optional<qint64> inteiro = TryParseLargeInt(texto);
        return inteiro ? Value(*inteiro) : Value(ParseFloat(texto, Notation::Invariant));
    }
    const std::optional<QDateTime> momento = IsTemporal(campo.Type()) ? TryParseIsoDateTime(texto) : std::nullopt;
    return campo.Convert(momento ? Value(*momento) : recebido);
}

void Localiza(Dataset& registro, const QStringList& chaves, const Row& linha)
{
    Parameters valores;
    for (const QString& chave : chaves)
        valores.Add(ValorPara(registro[chave], linha[chave]));
    registro.Source().parameters = std::move(valores);
    registro.Open();
}

void Copia(const Dataset& linhas, const Row& linha, Dataset& registro, TCopiaCampos copia)
{
    if (copia == TCopiaCampos::PorPosicao && linhas.FieldCount() > registro.FieldCount())
        throw Error("Os registros têm mais campos do que a tabela.");
    for (const Field* origem : linhas.Fields()) {
        Field* destino =
            copia == TCopiaCampos::PorNome ? registro.FindField(origem->Name()) : &registro.FieldAt(origem->Index());
        if (destino)
            destino->Set(ValorPara(*destino, linha[*origem]));
    }
}

} // namespace

void GravaPedido(Database& banco, const QString& json, Dataset& registro, TCopiaCampos copia)
{
    const QELUtils::PedidoTabela pedido = QELUtils::LeJSONTabela(json);
    CheckIdentifier(pedido.tabela);
    const QStringList chaves = Chaves(banco, pedido);
    const QString selecao = "select * from " + pedido.tabela + " where ";

    // Opened empty first, for the types of the key columns.
    registro.SetProvider({.database = banco, .sql = selecao + "1 = 0", .mode = UpdateMode::WhereAll});
    registro.Open();
    if (!chaves.isEmpty())
        registro.Source().sql = selecao + chaves.join(" = ? and ") + " = ?";

    Transaction transacao(banco);
    for (const Row linha : pedido.dataset->Rows()) {
        Localiza(registro, chaves, linha);
        if (pedido.acao != "E") {
            registro.Edit();
            Copia(*pedido.dataset, linha, registro, copia);
            registro.Post();
        } else if (!registro.IsEmpty()) {
            registro.Delete();
        }
        if (registro.ApplyUpdates(0) > 0)
            throw Error(registro.LastError());
    }
    transacao.Commit();
}
