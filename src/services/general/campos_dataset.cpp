#include "services/general/campos_dataset.h"

#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/data/provider.h"
#include "platform/prompts.h"

namespace {

/// The name under which the other programs of the suite report a field type that they do not copy.
QString NaoPrevisto(FieldType tipo)
{
    switch (tipo) {
    case FieldType::Time: return "TTimeField";
    case FieldType::Boolean: return "TBooleanField";
    default: return {};
    }
}

} // namespace

bool PreparaCamposSds(const Dataset& origem, Dataset& destino)
{
    for (const Field* campo : origem.Fields()) {
        if (const QString classe = NaoPrevisto(campo->Type()); !classe.isEmpty()) {
            ShowError(QString("Campo do tipo [%1] encontrado e não previsto!").arg(classe));
            return false;
        }
        destino.AddField({.name = campo->Name(), .type = campo->Type(), .size = campo->Size()});
    }
    return true;
}

bool PreparaCamposSds(TdmConexao& conexao, const QString& comando, Dataset& destino)
{
    Dataset origem(conexao.Provedor(comando));
    origem.Open();
    return PreparaCamposSds(origem, destino);
}

bool EncontrouCampo(const QString& lista, const QString& campo)
{
    const QStringList itens = lista.split(u',');
    return std::ranges::any_of(itens, [&](const QString& item) { return item.trimmed().remove(u'\'') == campo; });
}
