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
    return std::ranges::any_of(itens, [&](const QString& item) {
        const QString nome = item.trimmed().remove(u'\'');
        return !nome.isEmpty() && nome == campo;
    });
}

Field& IncluiCampoInteiroCalculado(Dataset& MDataSet, const QString& Nome, const QString& Rotulo,
                                   Field::Calculation calculo)
{
    return MDataSet.AddCalculatedField({.name = Nome, .type = FieldType::Integer, .label = Rotulo}, std::move(calculo));
}

Field& IncluiCampoLargeIntCalculado(Dataset& MDataSet, const QString& Nome, const QString& Rotulo,
                                    Field::Calculation calculo)
{
    return IncluiCampoInteiroCalculado(MDataSet, Nome, Rotulo, std::move(calculo));
}

Field& IncluiCampoDataCalculado(Dataset& MDataSet, const QString& Nome, const QString& Rotulo,
                                Field::Calculation calculo)
{
    return MDataSet.AddCalculatedField({.name = Nome, .type = FieldType::Date, .label = Rotulo}, std::move(calculo));
}

Field& IncluiCampoFloatCalculado(Dataset& MDataSet, const QString& Nome, const QString& Mascara, const QString& Rotulo,
                                 int Precisao, Field::Calculation calculo)
{
    Field& campo = MDataSet.AddCalculatedField(
        {.name = Nome, .type = FieldType::Float, .label = Rotulo, .displayFormat = Mascara}, std::move(calculo));
    if (Mascara.isEmpty() && Precisao > 0) {
        campo.SetFormatter([Precisao](const Value& valor) {
            return valor.IsNull() ? QString() : QString::number(valor.AsFloat(), 'g', Precisao).replace(u'.', u',');
        });
    }
    return campo;
}

Field& IncluiCampoStringCalculado(Dataset& MDataSet, const QString& Nome, const QString& Rotulo, int Tamanho,
                                  Field::Calculation calculo)
{
    return MDataSet.AddCalculatedField({.name = Nome, .type = FieldType::Text, .size = Tamanho, .label = Rotulo},
                                       std::move(calculo));
}

Field& IncluiCampoStringLookUp(Dataset& MDataSet, const Dataset& LkMDataSet, const QString& Nome, const QString& Rotulo,
                               const QString& CampoChave, const QString& LkCampoChave, const QString& LkCampoResultado,
                               int Tamanho)
{
    return MDataSet.AddLookupField({.name = Nome, .type = FieldType::Text, .size = Tamanho, .label = Rotulo},
                                   {.keyFields = CampoChave,
                                    .source = &LkMDataSet,
                                    .sourceKeyFields = LkCampoChave,
                                    .resultField = LkCampoResultado});
}

Field& IncluiCampoDataSet(Dataset& MDataSet, const QString& Nome, const QString& Rotulo)
{
    return MDataSet.AddNestedDatasetField({.name = Nome, .label = Rotulo});
}
