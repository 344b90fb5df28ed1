#include "services/functions/reports/grade_dtc.h"

#include "core/aplicacao.h"
#include "platform/data/dataset.h"

namespace {

constexpr int CodigosPorGrupo = 6;

QString CampoGrid(int codigo)
{
    return QString("DTC%1").arg(codigo);
}

QString CampoGuardado(int codigo)
{
    return QString("COD_DTC_%1").arg(codigo);
}

} // namespace

void CarregaGridDTC(Dataset& grid, Dataset& fonte, bool criarLinhas)
{
    if (criarLinhas) {
        grid.Close();
        grid.Open();
        grid.EmptyDataSet();
        grid.SetIndexFieldNames("TIPO_DTC");
        for (const TGrupoDTC& grupo : GruposDTC)
            grid.AppendRecord({grupo.tipo, QString(grupo.descricao), {}, {}, {}, {}, {}, {}});
    }
    for (; !fonte.Eof(); fonte.Next()) {
        if (!grid.Locate("TIPO_DTC", {fonte["TIPO_DTC"].Get()}))
            continue;
        grid.Edit();
        for (int codigo = 1; codigo <= CodigosPorGrupo; ++codigo)
            grid[CampoGrid(codigo)].Set(fonte[CampoGuardado(codigo)].Get());
        grid.Post();
    }
    grid.First();
}

bool VerificaDTC(Dataset& grid)
{
    bool achou = false;
    for (grid.First(); !grid.Eof(); grid.Next()) {
        const int tipo = grid["TIPO_DTC"].AsInteger();
        if (tipo != 1 && tipo != 2 && tipo != 3 && tipo != 6)
            continue;
        for (int codigo = 1; codigo <= CodigosPorGrupo && !achou; ++codigo)
            achou = !grid[CampoGrid(codigo)].AsString().isEmpty();
    }
    if (!achou)
        grid.First();
    return achou;
}

void AtualizaDTC(Dataset& grid, Dataset& destino, const TAplicacao& aplicacao, int nroOS, int nroLinha)
{
    for (grid.First(); !grid.Eof(); grid.Next()) {
        const Value tipo = grid["TIPO_DTC"].Get();
        const bool vazio = std::ranges::all_of(std::views::iota(1, CodigosPorGrupo + 1), [&](int codigo) {
            return grid[CampoGrid(codigo)].AsString().isEmpty();
        });
        const bool achou = destino.Locate("TIPO_DTC", {tipo});
        if (achou && vazio) {
            destino.Delete();
            continue;
        }
        if (!achou && vazio)
            continue;
        if (achou) {
            destino.Edit();
        } else {
            destino.Append();
            destino["EMPRESA"].Set(aplicacao.Empresa);
            destino["REVENDA"].Set(aplicacao.Revenda);
            destino["NRO_OS"].Set(nroOS);
            destino["TIPO_DTC"].Set(tipo);
            if (nroLinha != -1) {
                destino["LINHA"].Set(nroLinha);
                destino["SEQUENCIA"].Set(1);
            }
        }
        for (int codigo = 1; codigo <= CodigosPorGrupo; ++codigo)
            destino[CampoGuardado(codigo)].Set(grid[CampoGrid(codigo)].Get());
        destino.Post();
    }
    grid.First();
}
