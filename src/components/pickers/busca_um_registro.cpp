#include "components/pickers/busca_um_registro.h"

#include "core/aplicacao.h"

#include "components/forms/icons.h"
#include "components/grids/grid_view.h"
#include "components/grids/grid_widget.h"
#include "platform/prompts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>

namespace {

QStringList Itens(const QString& lista)
{
    static const QRegularExpression separador(R"(\s*[;,]\s*)");
    return QString(lista).remove('\'').trimmed().split(separador, Qt::SkipEmptyParts);
}

QPushButton* AcrescentaBotao(QBoxLayout& layout, const QString& nome, const QString& texto, std::function<void()> acao)
{
    auto* botao = new QPushButton(texto);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    QObject::connect(botao, &QPushButton::clicked, botao, [acao = std::move(acao)] { Guarded(acao); });
    layout.addWidget(botao);
    return botao;
}

/// Enter presses the button, and never reaches the dialog's OK.
class TEditBusca : public QLineEdit
{
public:
    QPushButton* botao = nullptr;

private:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            botao->click();
        else
            QLineEdit::keyPressEvent(event);
    }
};

} // namespace

TfrmBuscaUmRegistro::TfrmBuscaUmRegistro(QWidget* parent, TdmConexao* conexao)
    : TfrmFindRegistro(parent), m_conexao(conexao)
{
    setObjectName("frmBuscaUmRegistro");
    resize(631, 480);
    if (Aplicacao)
        Aplicacao->Exibicao.PosicaoFormGravada = TExibicao::PosicaoForm + 30;
}

Field& TfrmBuscaUmRegistro::CriaCampos(const QString& nome, FieldType tipo, int tamanho, const QString& campoSQL)
{
    if (EscolhaSelecao) {
        SelecaoMultipla = false;
        cdsSelecionado.AddField({nome, tipo, tamanho});
    }
    Field& campo = TfrmFindRegistro::CriaCampos(nome, tipo, tamanho);
    if (!campoSQL.isEmpty())
        LstCampos[campo.Index()] = campoSQL;
    return campo;
}

Field& TfrmBuscaUmRegistro::CriaCamposDetalhe(const QString& nome, FieldType tipo, int tamanho, const QString& campoSQL)
{
    Field& campo = cdsConsDetalhe.AddField({nome, tipo, tamanho});
    if (!campoSQL.isEmpty())
        LstCamposDetalhe[campo.Index()] = campoSQL;
    return campo;
}

void TfrmBuscaUmRegistro::CriaDataSet()
{
    TfrmFindRegistro::CriaDataSet();
    if (TemDetalhes)
        cdsConsDetalhe.Open();
    if (EscolhaSelecao && !cdsSelecionado.Active())
        cdsSelecionado.Open();
}

void TfrmBuscaUmRegistro::CriaIndice(const QString& indice)
{
    TfrmFindRegistro::CriaIndice(indice);
    for (Dataset* lista : {&cdsConsDetalhe, &cdsSelecionado})
        if (lista->Active())
            lista->SetIndexFieldNames(indice);
}

QString TfrmBuscaUmRegistro::SQL_Busca() const
{
    QStringList partes{LinhaSELECT, LinhaJOIN};
    if (!CampoBUSCA.isEmpty())
        partes << (LinhaJOIN.isEmpty() ? "WHERE" : "AND") << CampoBUSCA << "LIKE ?";
    return (partes << LinhaORDEM).join(' ');
}

void TfrmBuscaUmRegistro::FormShow()
{
    if (!CampoBUSCA.isEmpty())
        SelecaoMultipla = false;
    cdsConsRegistro.First();
    TfrmFindRegistro::FormShow();
    grdConsulta->RootView().Change([](ViewDefinition& vista) { vista.options.filterRow = true; });

    if (EscolhaSelecao)
        MostraEscolha();
    else if (TemDetalhes)
        MostraDetalhes();

    if (LinhaSELECT.isEmpty())
        return;
    if (CampoBUSCA.isEmpty())
        Busca();
    else
        MostraBusca();
}

void TfrmBuscaUmRegistro::MostraBusca()
{
    auto* edit = new TEditBusca;
    edit->setObjectName("edtBusca");
    auto* linha = new QHBoxLayout;
    m_layout->insertLayout(0, linha);
    linha->addWidget(new QLabel("Seleciona"));
    linha->addWidget(edit);

    QPushButton* botao = AcrescentaBotao(*linha, "btnBusca", {}, [this] { Busca(); });
    botao->setIcon(Icon("search"));
    botao->setToolTip("Selecionar cliente através do filtro");
    botao->setEnabled(false);
    connect(edit, &QLineEdit::textChanged, botao,
            [botao](const QString& texto) { botao->setEnabled(!texto.trimmed().isEmpty()); });
    edit->botao = botao;
    edit->setFocus();
    edtBusca = edit;
}

void TfrmBuscaUmRegistro::MostraDetalhes()
{
    m_paineis->addWidget(CriaLista("grdDetalhe", cdsConsDetalhe));
    cdsConsRegistro.On(DatasetEvent::AfterScroll, this, [this] { FiltraDetalhes(); });
    FiltraDetalhes();
}

void TfrmBuscaUmRegistro::MostraEscolha()
{
    m_duploCliqueConfirma = false;
    auto* painel = new QWidget;
    auto* layout = new QVBoxLayout(painel);
    layout->setContentsMargins(0, 4, 0, 0);
    auto* botoes = new QHBoxLayout;
    layout->addLayout(botoes);
    layout->addWidget(CriaLista("grdSelecionado", cdsSelecionado));
    m_paineis->addWidget(painel);

    botoes->addStretch();
    QList<QPushButton*> comLinhas{
        AcrescentaBotao(*botoes, "btnSeleciona", "Seleciona", [this] { Seleciona(cdsConsRegistro.Current()); })};
    AcrescentaBotao(*botoes, "btnRemove", "Remove", [this] {
        if (!cdsSelecionado.IsEmpty())
            cdsSelecionado.Delete();
    });
    if (PermiteSelTodos) {
        comLinhas << AcrescentaBotao(*botoes, "btnSelecionaTodos", "Seleciona Todos", [this] { SelecionaTodos(); });
        AcrescentaBotao(*botoes, "btnRemoveTodos", "Remove Todos", [this] { cdsSelecionado.EmptyDataSet(); });
    }
    botoes->addStretch();

    for (QPushButton* botao : comLinhas) {
        botao->setEnabled(!cdsConsRegistro.IsEmpty());
        connect(&cdsConsRegistro, &Dataset::Reset, botao,
                [this, botao] { botao->setEnabled(!cdsConsRegistro.IsEmpty()); });
    }
}

GridWidget* TfrmBuscaUmRegistro::CriaLista(const QString& nome, Dataset& dataset)
{
    auto* lista = new GridWidget;
    lista->setObjectName(nome);
    ViewDefinition vista = VistaDe(dataset);
    vista.options.cellSelection = false;
    lista->AddView(vista).SetDataset(&dataset);
    return lista;
}

void TfrmBuscaUmRegistro::Busca()
{
    Cursor linhas = m_conexao->Consulta(SQL_Busca(), edtBusca ? Parameters{edtBusca->text() + "%"} : Parameters{});
    const QStringList selecionados = SelecaoMultipla ? Itens(CamposSelecionados) : QStringList();
    const bool marca = !selecionados.isEmpty() && !NomeCampoSelecionados.isEmpty();
    {
        const Dataset::QuietScope quieto(cdsConsRegistro);
        const Dataset::QuietScope detalheQuieto(cdsConsDetalhe);
        CriaDataSet();
        std::vector<RowId> aMarcar;
        while (linhas.Next()) {
            const RowId id = Acrescenta(cdsConsRegistro, LstCampos, linhas);
            if (marca && selecionados.contains(linhas[NomeCampoSelecionados].AsString()))
                aMarcar.push_back(id);
        }
        Marca(aMarcar, true);
        if (TemDetalhes && !cdsConsRegistro.IsEmpty())
            for (Cursor detalhes = m_conexao->Consulta(LinhaSELECT_Detalhe); detalhes.Next();)
                Acrescenta(cdsConsDetalhe, LstCamposDetalhe, detalhes);
        cdsConsRegistro.First();
        FiltraDetalhes();
    }
    if (cdsConsRegistro.IsEmpty())
        ShowWarning("Nenhum registro foi encontrado para as opções informadas.");
}

RowId TfrmBuscaUmRegistro::Acrescenta(Dataset& destino, const TOrigens& origens, const Cursor& linha)
{
    Cells celulas(destino.FieldCount());
    for (const auto& [campo, coluna] : origens.asKeyValueRange())
        celulas[campo] = linha[coluna];
    return destino.AppendRow(std::move(celulas));
}

void TfrmBuscaUmRegistro::FiltraDetalhes()
{
    if (!TemDetalhes || cdsConsRegistro.IsEmpty())
        return;
    std::vector<std::pair<QString, Value>> chave;
    for (const QString& nome : Itens(CamposChave))
        if (const Field* campo = cdsConsRegistro.FindField(nome))
            chave.emplace_back(nome, campo->Get());
    cdsConsDetalhe.SetPredicate([chave](const Row& detalhe) {
        return std::ranges::all_of(chave, [&](const auto& parte) { return detalhe[parte.first] == parte.second; });
    });
}

void TfrmBuscaUmRegistro::Seleciona(const Row& linha)
{
    Cells chave;
    for (const QString& nome : Itens(vIndice))
        chave.push_back(linha[nome]);
    if (!chave.empty() && cdsSelecionado.Find(vIndice, chave))
        return;
    Cells celulas;
    for (const Field* campo : cdsSelecionado.Fields())
        celulas.push_back(linha[campo->Name()]);
    cdsSelecionado.AppendRow(std::move(celulas));
}

void TfrmBuscaUmRegistro::SelecionaTodos()
{
    constexpr int SemPerguntar = 99;
    const int total = cdsConsRegistro.RecordCount();
    const QString aviso = "A Consulta atual tem %1 registros. Selecionar todos eles é uma operação que pode ser "
                          "demorada.\r\nContinuar mesmo assim?";
    if (total > SemPerguntar
        && Prompts::Current().Show({MessageKind::Warning, aviso.arg(total), {Button::Yes, Button::No}}) != Button::Yes)
        return;
    const Dataset::QuietScope quieto(cdsSelecionado);
    for (const Row linha : cdsConsRegistro.Rows())
        Seleciona(linha);
}
