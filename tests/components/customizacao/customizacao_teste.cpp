// What a dealership's library might do: suggest a name in capitals when the name is left, and copy the code into the
// note at a button's press. It answers the request it got in "edtPedido", for the tests to read.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray resposta;

const char* Responde(const QJsonObject& objeto)
{
    resposta = QJsonDocument(objeto).toJson(QJsonDocument::Compact);
    return resposta.constData();
}

} // namespace

extern "C" Q_DECL_EXPORT const char* DLLListaCamposBotoes()
{
    return Responde(
        {{"INCLUIREVENTOBTN", QJsonArray{QJsonObject{{"CAMPO", "edtNome"}}, QJsonObject{{"CAMPO", "edtAusente"}}}},
         {"BOTAOCUSTOMIZADO", QJsonArray{QJsonObject{{"TEXTO", "Copiar código"}, {"EVENTO", "btnCopia"}}}}});
}

#ifndef SEM_DLL_CUSTOMIZADO
extern "C" Q_DECL_EXPORT const char* DLLCustomizado(const char* pedido)
{
    const QJsonObject objeto = QJsonDocument::fromJson(pedido).object();
    const QJsonObject valores = objeto["VALORESCAMPOS"].toArray().first().toObject();
    QJsonObject retorno{{"edtPedido", QString::fromUtf8(pedido)}, {"edtInexistente", "x"}};
    if (objeto["CAMPOCHAMADADLL"].toString() == "edtNome")
        retorno["edtNome"] = valores["edtNome"].toString().toUpper() + " – revisado";
    else {
        retorno["edtObs"] = "Código " + valores["edtCodigo"].toString();
        // Lists and options are answered by the names before their "=".
        for (const char* lista : {"cboSigla", "cboEstado", "rdgSigla", "rdgEstado"})
            retorno[lista] = "SP";
    }
    return Responde({{"CAMPORETORNO", QJsonArray{retorno}}});
}
#endif
