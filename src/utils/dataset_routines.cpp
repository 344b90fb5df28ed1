#include "utils/dataset_routines.h"

#include "platform/data/dataset.h"
#include "utils/lists.h"

std::unique_ptr<Dataset> QELUtils::CopiaDataSet(const Dataset& origem)
{
    if (!origem.Active())
        return nullptr;
    auto copia = std::make_unique<Dataset>();
    copia->CopyFrom(origem);
    return copia;
}

void TStringLista::CarregaDataSet(const Dataset& dados, int campo)
{
    clear();
    if (campo >= dados.FieldCount())
        return;
    for (const Row linha : dados.Rows())
        append(linha[campo].AsString());
    removeDuplicates();
    if (isEmpty())
        append(QString());
}

void TStringLista::CarregaQueryGrupo(const Dataset& consulta, int campo, int campoGrupo, const QString& separador)
{
    clear();
    if (std::max(campo, campoGrupo) >= consulta.FieldCount())
        return;
    QHash<QString, QStringList> colunas;
    for (const Row linha : consulta.Rows())
        colunas[linha[campoGrupo].AsString()] << linha[campo].AsString();

    TStringLista grupos;
    grupos.CarregaQuery(consulta, campoGrupo);
    append(colunas.value(grupos.takeFirst()));
    removeAll(QString());
    for (const QString& grupo : grupos) {
        const QStringList& coluna = colunas[grupo];
        for (qsizetype i = 0; i < coluna.size(); ++i) {
            if (i < size())
                (*this)[i] += separador + coluna[i];
            else
                append(coluna[i]);
        }
    }
}
