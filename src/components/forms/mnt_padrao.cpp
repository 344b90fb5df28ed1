#include "components/forms/mnt_padrao.h"

#include "components/forms/icons.h"
#include "components/forms/widgets.h"
#include "components/grids/export/grid_export.h"
#include "components/grids/grid_view.h"
#include "components/grids/grid_widget.h"
#include "components/grids/print/grid_report.h"
#include "core/aplicacao.h"
#include "platform/data/provider.h"
#include "platform/launcher.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>

namespace {

QToolButton* BotaoDaLista(const QString& nome, const QString& icone, const QString& dica, std::function<void()> acao)
{
    auto* botao = new QToolButton;
    botao->setObjectName(nome);
    botao->setIcon(Icon(icone));
    botao->setIconSize({18, 18});
    botao->setMinimumSize(32, 28);
    botao->setToolTip(dica);
    botao->setAccessibleName(dica);
    botao->setFocusPolicy(Qt::NoFocus);
    QObject::connect(botao, &QToolButton::clicked, botao, [acao = std::move(acao)] { Guarded(acao); });
    return botao;
}

QString TituloDoRelatorio(QString titulo)
{
    static const QRegularExpression manutencao("Manutenção( d(e|as?|os?) )?");
    return titulo.remove(manutencao).trimmed();
}

} // namespace

TfrmMntPadrao::TfrmMntPadrao(QWidget* parent, bool webservice)
    : TFormManutencao("navCadastro", parent), edtChave(new QLineEdit(pnlCentral)), cxGrdMntPadrao(new GridWidget)
{
    edtChave->setObjectName("edtChave");
    btnFechar->setToolTip("Fecha janela-ESC");

    auto* direita = new QWidget;
    auto* registro = new QVBoxLayout(direita);
    registro->setContentsMargins({});
    registro->addWidget(pnlCentral, 1);
    registro->addWidget(pnlNavigator);

    auto* splCentral = new QSplitter;
    splCentral->setObjectName("splCentral");
    splCentral->setChildrenCollapsible(false);
    splCentral->addWidget(CriaLista());
    splCentral->addWidget(direita);
    splCentral->setSizes({360, 480});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(splCentral, 1);
    layout->addWidget(barMsg);
    resize(840, 480);

    if (webservice)
        CriaBotoesWeb();
}

QWidget* TfrmMntPadrao::CriaLista()
{
    cxGrdMntPadrao->setObjectName("cxGrdMntPadrao");
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(2);
    botoes->addWidget(
        BotaoDaLista("btnExcelNovoMntPadrao", "excel", "Exportar para Excel", [this] { ExportaExcel(); }));
    botoes->addWidget(BotaoDaLista("btnImpressoraNovoMntPadrao", "print", "Imprimir", [this] { Imprime(); }));
    botoes->addStretch();

    auto* pnlEsquerdo = new QWidget;
    pnlEsquerdo->setObjectName("pnlEsquerdo");
    auto* layout = new QVBoxLayout(pnlEsquerdo);
    layout->addWidget(cxGrdMntPadrao, 1);
    layout->addLayout(botoes);
    return pnlEsquerdo;
}

void TfrmMntPadrao::CriaBotoesWeb()
{
    constexpr std::tuple<const char*, const char*, TDBNavigator::Action> Botoes[] = {
        {"btnIncluiPadrao", "Inclui", TDBNavigator::nbInsert},  {"btnAlteraPadrao", "Altera", TDBNavigator::nbEdit},
        {"btnGravaPadrao", "Grava", TDBNavigator::nbPost},      {"btnCancelaPadrao", "Cancela", TDBNavigator::nbCancel},
        {"btnExcluirPadrao", "Exclui", TDBNavigator::nbDelete},
    };
    Navegador().hide();
    for (int posicao = 0; const auto& [nome, texto, acao] : Botoes) {
        auto* botao = new QPushButton(texto);
        botao->setObjectName(nome);
        connect(botao, &QPushButton::clicked, this, [this, acao] { Navegador().BtnClick(acao); });
        static_cast<QBoxLayout*>(pnlNavigator->layout())->insertWidget(posicao++, botao);
    }
}

void TfrmMntPadrao::FormCreate(Dataset& cadastro, std::vector<GridColumn> colunas)
{
    LigaCadastro(cadastro);
    if (cadastro.HasProvider()) {
        for (const auto& [nome, valor] : {std::pair("EMPRESA", Aplicacao->Empresa), {"REVENDA", Aplicacao->Revenda}})
            if (RecebeDoContexto(nome))
                cadastro.Source().parameters.Set(nome, valor);
        cadastro.Open();
    }

    GridView& lista = cxGrdMntPadrao->AddView({.name = "grdCadastroTV",
                                               .columns = std::move(colunas),
                                               .options = {.filterRow = true, .stretchLastColumn = true}});
    lista.SetDataset(&cadastro);
    connect(&lista, &GridView::SortingChanged, this, [this, &lista] { Guarded([&] { Ordena(lista); }); });
    connect(&lista, &GridView::FilterChanged, this,
            [this, &lista] { Guarded([&] { Cadastro().SetFilter(lista.FilterExpression(), Qt::CaseInsensitive); }); });
}

void TfrmMntPadrao::FormShow()
{
    TFormManutencao::FormShow();
    FocaPrimeiroCampo();
}

void TfrmMntPadrao::dtsCadastroStateChange()
{
    const bool inserindo = Cadastro().State() == DatasetState::Insert;
    TFormManutencao::dtsCadastroStateChange();
    if (inserindo && Cadastro().State() != DatasetState::Insert)
        Cadastro().Insert();
}

void TfrmMntPadrao::FormClose()
{
    Cadastro().SetFilter({});
    if (Aplicacao->Execucao.FecharAposExecucao)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TfrmMntPadrao::FocaPrimeiroCampo()
{
    QWidget* controle = edtChave->isVisibleTo(this) && edtChave->isEnabled() ? edtChave : PrimeiroControle();
    if (controle && !VCom_Tabs)
        controle->setFocus();
}

void TfrmMntPadrao::VaiParaProcura()
{
    for (const GridColumn* coluna : cxGrdMntPadrao->RootView().Definition().ShownColumns())
        if (QLineEdit* filtro = cxGrdMntPadrao->FilterEdit(coluna->field))
            return filtro->setFocus();
}

bool TfrmMntPadrao::RecebeDoContexto(const QString& campo) const
{
    return Cadastro().HasProvider() && ParameterNames(Cadastro().Source().sql).contains(campo, Qt::CaseInsensitive);
}

/// The navigator walks the dataset, so the list keeps only a sort that the dataset can follow.
void TfrmMntPadrao::Ordena(GridView& lista)
{
    std::vector<SortKey> chaves = lista.Definition().sorting;
    const auto removidas = std::erase_if(chaves, [this](const SortKey& chave) {
        return chave.order != Qt::AscendingOrder || !Cadastro()[chave.field].IsData();
    });
    if (removidas > 0)
        lista.SetSorting(chaves);
    else if (!chaves.empty())
        Cadastro().SetIndexFieldNames(chaves.back().field);
}

void TfrmMntPadrao::ExportaExcel()
{
    const std::optional<QString> arquivo =
        Prompts::Current().AskFile({.mode = FilePrompt::Save,
                                    .caption = "Exportação Arquivo XLS",
                                    .path = Aplicacao->JuntoAoExecutavel("ArquivoExportação.xls"),
                                    .filter = "Arquivo XLS (*.xls);;Otros (*)",
                                    .defaultSuffix = "xls"});
    if (!arquivo)
        return;
    const WaitCursor espera;
    ExportGridToExcel(*cxGrdMntPadrao, *arquivo);
    if (!Launcher::Current().OpenFile(*arquivo))
        throw Error(QString("O arquivo %1 foi gravado, mas não pôde ser aberto.").arg(*arquivo));
}

void TfrmMntPadrao::Imprime()
{
    GridReport relatorio{.autoWidth = true};
    SetStandardPage(relatorio, {.title = TituloDoRelatorio(windowTitle()),
                                .user = Aplicacao->DadosUsuario.NomeUsuario,
                                .company = QString("%1.%2").arg(Aplicacao->Empresa).arg(Aplicacao->Revenda),
                                .dealership = Aplicacao->DadosRevenda.RazaoSocial});
    PreviewGrid(*cxGrdMntPadrao, relatorio);
}
