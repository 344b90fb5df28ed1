#include "commissions/maintenance/layout_arquivo.h"

#include "platform/sql/database.h"

#include <QScopeGuard>

#include <limits>
#include <utility>

namespace {

constexpr auto sqlCatalogo = "select * from MCC_LAYOUT_ARQUIVO order by COD_CAMPO";

} // namespace

QString AvisoDeCampoLayout(const TMedidaLayout& campo)
{
    for (const auto& [coluna, valor] : {std::pair{"TAMANHO", campo.tamanho}, {"DECIMAIS", campo.decimais}}) {
        if (!std::in_range<qint32>(valor))
            return QString("O campo %1 não pode ter %2 em %3: a coluna guarda de %4 a %5.")
                .arg(campo.campo)
                .arg(valor)
                .arg(coluna)
                .arg(std::numeric_limits<qint32>::min())
                .arg(std::numeric_limits<qint32>::max());
    }
    // In the text file the decimals are implied in the width, which must keep a place for the units.
    if (campo.tamanho > 0 && campo.tipo == "D" && campo.decimais >= campo.tamanho)
        return QString("O campo %1 tem tamanho %2 e %3 decimais: não sobra lugar no arquivo para a parte inteira.")
            .arg(campo.campo)
            .arg(campo.tamanho)
            .arg(campo.decimais);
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
    cdsDisponiveis.SetFilter("SELECIONADO = 'N'");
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
        if (const QString aviso = AvisoDeCampoLayout({linha["DES_CAMPO"].AsString(), linha["TIPO"].AsString(),
                                                      linha["TAMANHO"].AsLargeInt(), linha["DECIMAIS"].AsLargeInt()});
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
