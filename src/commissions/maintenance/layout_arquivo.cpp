#include "commissions/maintenance/layout_arquivo.h"

#include "platform/sql/database.h"

#include <QScopeGuard>

namespace {

constexpr auto sqlCatalogo = "select * from MCC_LAYOUT_ARQUIVO order by COD_CAMPO";

} // namespace

QString AvisoDeCampoLayout(const QString& campo, int tamanho, int decimais)
{
    if (tamanho > MaiorTamanhoLayout)
        return QString("O tamanho do campo %1 não pode passar de %2.").arg(campo).arg(MaiorTamanhoLayout);
    if (decimais > MaisDecimaisLayout)
        return QString("O campo %1 não pode ter mais de %2 decimais.").arg(campo).arg(MaisDecimaisLayout);
    return {};
}

TLayoutArquivo::TLayoutArquivo(Database& banco) : m_banco(banco)
{
    cdsDisponiveis.setObjectName("cdsDisponiveis");
    cdsSelecionados.setObjectName("cdsSelecionados");
}

void TLayoutArquivo::Abre()
{
    cdsDisponiveis.SetFilter({});
    cdsSelecionados.SetFilter({});
    cdsDisponiveis.Load(m_banco.Query(sqlCatalogo));
    cdsSelecionados.CopyFrom(cdsDisponiveis);
    cdsDisponiveis.SetIndexFieldNames("COD_CAMPO");
    cdsSelecionados.SetIndexFieldNames("ORDEM;COD_CAMPO");
    cdsDisponiveis.SetFilter("SELECIONADO <> 'S'");
    cdsSelecionados.SetFilter("SELECIONADO = 'S'");
}

void TLayoutArquivo::Seleciona(int campo)
{
    Marca(campo, "S");
}

void TLayoutArquivo::Remove(int campo)
{
    Marca(campo, "N");
}

void TLayoutArquivo::Marca(int campo, const QString& selecionado)
{
    for (Dataset* copia : {&cdsSelecionados, &cdsDisponiveis}) {
        copia->CheckBrowseMode();
        const QString filtro = copia->Filter();
        copia->SetFilter({});
        if (copia->Locate("COD_CAMPO", {campo})) {
            copia->Edit();
            (*copia)["SELECIONADO"].Set(selecionado);
            copia->Post();
        }
        copia->SetFilter(filtro);
        copia->Locate("COD_CAMPO", {campo});
    }
}

void TLayoutArquivo::Grava()
{
    cdsSelecionados.CheckBrowseMode();
    // The filter shows the chosen fields only, the ones that the file will carry.
    for (const Row linha : cdsSelecionados.Rows()) {
        if (const QString aviso = AvisoDeCampoLayout(linha["DES_CAMPO"].AsString(), linha["TAMANHO"].AsInteger(),
                                                     linha["DECIMAIS"].AsInteger());
            !aviso.isEmpty())
            throw Error(aviso);
    }
    Transaction transacao(m_banco);
    Statement gravacao = m_banco.Prepare(
        "update MCC_LAYOUT_ARQUIVO set SELECIONADO = ?, TAMANHO = ?, DECIMAIS = ?, ORDEM = ? where COD_CAMPO = ?");
    const QString filtro = cdsSelecionados.Filter();
    cdsSelecionados.SetFilter({});
    const auto restaura = qScopeGuard([&] { cdsSelecionados.SetFilter(filtro); });
    for (const Row linha : cdsSelecionados.Rows()) {
        const int campo = linha["COD_CAMPO"].AsInteger();
        if (gravacao.Execute({linha["SELECIONADO"], linha["TAMANHO"], linha["DECIMAIS"], linha["ORDEM"], campo}) != 1)
            throw Error(QString("O campo %1 do layout não existe mais.").arg(campo));
    }
    transacao.Commit();
    cdsSelecionados.MergeChangeLog();
    cdsDisponiveis.MergeChangeLog();
}
