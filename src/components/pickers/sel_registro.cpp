#include "components/pickers/sel_registro.h"

#include "components/forms/modal.h"
#include "components/pickers/filtro_inativos.h"
#include "components/pickers/find_registro.h"
#include "components/pickers/propriedades_sel_registro.h"
#include "core/aplicacao.h"
#include "platform/prompts.h"
#include "utils/sql/tradutor.h"

#include <QRegularExpression>

namespace {

const QString EntreCampos = "<|>";
/// For pickers under this function, ticking nothing means everything.
constexpr int FuncaoQueEscolheTodos = 284;

bool TemPermissao(const TSelRegistro& seletor)
{
    if (seletor.FuncaoPermissao == 0 || seletor.Usuario == 0)
        return true;
    return seletor.Connection
        ->Consulta("select USUARIO from GER_FUNCAO_USUARIO where USUARIO = ? and FUNCAO = ?",
                   {seletor.Usuario, seletor.FuncaoPermissao})
        .Next();
}

QString MensagemSemPermissao(int funcao, int idioma)
{
    const QString texto =
        idioma == 2 ? "Usuario no tiene permiso en la Función [%1]\nnecesaria para la modificación de este campo."
                    : "Usuário não possui permissão na Função [%1]\nnecessária para alteração deste campo.";
    return texto.arg(funcao, 4, 10, QChar('0'));
}

/// Showing inactive records is better than showing none.
QString SemInativos(const TSelRegistro& seletor)
{
    try {
        return VerificaColunaInativo(*seletor.Connection, seletor.CommandText);
    } catch (const Error&) {
        return seletor.CommandText;
    }
}

/// On SQL Server the picker's text goes through the components' own translation, before the connection's. Prices are
/// those of the current dealership, as everywhere else.
QString TraduzidoParaOSeletor(const TSelRegistro& seletor, const QString& sql)
{
    if (seletor.Connection->Sql().Kind() != DatabaseKind::SqlServer)
        return sql;
    return ZavorUtilsComponentes::ConverteSQLBanco(sql, "SQLSERVER", seletor.Connection->Contexto().Revenda, false)
        .trimmed();
}

QStringList NomesDosCampos(const QString& titulos)
{
    QStringList nomes = titulos.split(';');
    std::ranges::transform(nomes, nomes.begin(), TfrmFindRegistro::NomeDoCampo);
    nomes.removeAll(QString());
    return nomes;
}

QString ChaveDe(const Row& linha, const QStringList& campos)
{
    QStringList valores;
    for (const QString& campo : campos)
        valores << linha[campo].AsString();
    return valores.join(EntreCampos);
}

QSet<QString> LeSelecionados(const TSelRegistro& seletor)
{
    QSet<QString> chaves;
    for (QString registro : seletor.Selecionados.trimmed().split(seletor.SeparadorRegistros, Qt::SkipEmptyParts))
        chaves << registro.remove('\'');
    return chaves;
}

QString ComSeparador(const TSelRegistro& seletor, QString chave)
{
    return chave.replace(EntreCampos, seletor.SeparadorCampos);
}

QString TextoDasChaves(const TSelRegistro& seletor, const QStringList& chaves)
{
    QStringList registros;
    for (const QString& chave : chaves)
        registros << QString(seletor.ChaveTipoString ? "'%1'" : "%1").arg(ComSeparador(seletor, chave));
    return registros.join(seletor.SeparadorRegistros);
}

/// Whether the query ends in an ORDER BY of its own, not one of a sub-query.
bool Ordenada(const QString& sql)
{
    static const QRegularExpression ordem(R"(\border\s+by\b)", QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch& achada : ordem.globalMatch(sql)) {
        const QStringView antes = QStringView(sql).left(achada.capturedStart());
        if (antes.count(u'(') == antes.count(u')'))
            return true;
    }
    return false;
}

/// Answers the names of the key's fields.
QStringList Povoa(TfrmFindRegistro& dialogo, const TSelRegistro& seletor)
{
    Dataset linhas;
    linhas.Load(seletor.Connection->Consulta(TraduzidoParaOSeletor(seletor, SemInativos(seletor)), seletor.Parametros));

    QStringList chave = NomesDosCampos(seletor.CampoChave);
    const QSet<QString> selecionados = LeSelecionados(seletor);
    // Keys are compared as written, so that a separator inside a value does not lose its tick.
    dialogo.Povoa(linhas, seletor.Columns, [&](const Row& linha) {
        const QStringList campos = chave.size() > 1 ? chave : QStringList(dialogo.Coluna(seletor.Indice).Name());
        return selecionados.contains(ComSeparador(seletor, ChaveDe(linha, campos)).remove('\''));
    });
    if (chave.isEmpty())
        chave << dialogo.Coluna(seletor.Indice).Name();

    // A query that orders its rows (periods newest first) keeps its order; any other goes by the key.
    const QStringList ordem = NomesDosCampos(seletor.CamposOrdenacao);
    Dataset& lista = dialogo.cdsConsRegistro;
    if (!ordem.isEmpty() && lista.FindField(ordem.first()))
        lista.SetIndexFieldNames(ordem.join(';'));
    else if (!Ordenada(seletor.CommandText))
        lista.SetIndexFieldNames(chave.join(';'));
    lista.First();
    return chave;
}

QString Descricao(const TSelRegistro& seletor, const Row& linha)
{
    return ChaveDe(linha, NomesDosCampos(seletor.CampoDescricao));
}

void Pesquisa(TSelRegistro& seletor, const Dataset& lista, const QString& campo)
{
    const auto linhas = lista.Rows();
    const auto achada = std::ranges::find(linhas, seletor.Selecionados.trimmed(),
                                          [&](const Row& linha) { return linha[campo].AsString(); });
    const bool existe = achada != linhas.end();
    seletor.Selecionados = existe ? (*achada)[campo].AsString() : QString();
    seletor.DescSelecionados = existe ? Descricao(seletor, *achada) : QString();
}

std::vector<Row> Escolhidos(const TSelRegistro& seletor, const TfrmFindRegistro& dialogo)
{
    if (!seletor.MultiplaEscolha)
        return {dialogo.cdsConsRegistro.Current()};
    std::vector<Row> linhas = dialogo.Marcados();
    if (!linhas.empty())
        return linhas;
    if (seletor.FuncaoPermissao == FuncaoQueEscolheTodos)
        std::ranges::copy(dialogo.cdsConsRegistro.Rows(), std::back_inserter(linhas));
    // OK on a highlighted row, with nothing ticked, means that row.
    else if (const std::optional<Row> destacada = dialogo.Destacada())
        linhas.push_back(*destacada);
    return linhas;
}

} // namespace

bool TSelRegistro::Execute(QWidget* janela)
{
    if (!TemPermissao(*this)) {
        ShowError(MensagemSemPermissao(FuncaoPermissao, Idioma));
        return false;
    }

    TfrmFindRegistro dialogo(janela);
    dialogo.setWindowTitle(Caption);
    dialogo.resize(Largura, dialogo.height());
    dialogo.SelecaoMultipla = MultiplaEscolha;
    const QStringList chave = Povoa(dialogo, *this);
    const Dataset& lista = dialogo.cdsConsRegistro;

    if (SoPesquisa && !MultiplaEscolha && !lista.IsEmpty()) {
        Pesquisa(*this, lista, chave.first());
        return true;
    }
    if (RunModal(dialogo) != QDialog::Accepted)
        return false;

    DescSelecionados = MultiplaEscolha ? QString() : Descricao(*this, lista.Current());
    ListaSelecionados.clear();
    for (const Row& linha : Escolhidos(*this, dialogo))
        ListaSelecionados << (lista.IsEmpty() ? QString() : ChaveDe(linha, chave));
    Selecionados = TextoDasChaves(*this, ListaSelecionados);
    return true;
}

TPropriedadesSelResgistro TSelRegistro::BuscaRegistro() const
{
    return {.Caption = Caption,
            .MultiplaEscolha = MultiplaEscolha,
            .ChaveTipoString = ChaveTipoString,
            .SeparadorCampos = SeparadorCampos,
            .SeparadorRegistros = SeparadorRegistros,
            .Indice = Indice,
            .CampoChave = NomesDosCampos(CampoChave).join(';'),
            .CampoDescricao = TfrmFindRegistro::NomeDoCampo(CampoDescricao),
            .Selecionados = Selecionados,
            .ListaSelecao = Connection->AbreDataset(CommandText, Parametros)};
}
