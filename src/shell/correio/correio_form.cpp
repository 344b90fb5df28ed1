#include "shell/correio/correio_form.h"

#include "components/forms/icons.h"
#include "components/forms/widgets.h"
#include "components/grids/grid_view.h"
#include "components/grids/grid_widget.h"
#include "components/grids/print/grid_report.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/prompts.h"
#include "services/general/direitos.h"
#include "services/general/geral.h"
#include "services/general/geral_bd.h"
#include "shell/correio/nova_mensagem_form.h"
#include "shell/correio/opcoes_correio_form.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

namespace {

constexpr auto TituloRelatorio = "Email´s do Correio Eletrônico do Zavor GVX";

QPushButton* Botao(const QString& nome, const QString& texto, const QString& icone)
{
    auto* botao = Named<QPushButton>(nome, texto);
    botao->setIcon(Icon(icone));
    return botao;
}

std::vector<GridColumn> Colunas(TCaixaCorreio caixa)
{
    const bool enviados = caixa == TCaixaCorreio::Enviados;
    return {{.field = "LIDA", .caption = "Lida", .checkBox = true},
            {.field = enviados ? "ENVIADOPARA" : "ENVIADOPOR", .caption = enviados ? "Enviado para" : "Enviado por"},
            {.field = "ASSUNTO", .caption = "Assunto"},
            {.field = "DTA_MENSAGEM", .caption = "Data Mensagem", .format = "dd/mm/yyyy hh:nn:ss"},
            {.field = "USUARIO_ORIGEM", .caption = "Usuário origem"},
            {.field = "USUARIO_DESTINO", .caption = "Usuário destino"}};
}

} // namespace

TfrmCorreio::TfrmCorreio(QWidget* parent)
    : QWidget(parent),
      m_correio(*dmGeralBD, *dmConexao),
      ckbTodas(Named<QCheckBox>("ckbTodas", "Todas as Mensagens")),
      pgeCaixa(Named<QTabWidget>("pgeCaixa")),
      mmoMensagem(Named<QPlainTextEdit>("mmoMensagem"))
{
    setObjectName("frmCorreio");
    setWindowTitle("Correio Eletrônico");

    pgeCaixa->addTab(grdEntrada = CriaGrade("grdEntrada", TCaixaCorreio::Entrada), Icon("mail"), "&Entrada");
    pgeCaixa->addTab(grdEnviados = CriaGrade("grdEnviados", TCaixaCorreio::Enviados), Icon("reply"), "En&viados");
    pgeCaixa->addTab(grdLixeira = CriaGrade("grdLixeira", TCaixaCorreio::Lixeira), Icon("trash"), "Li&xeira");
    mmoMensagem->setReadOnly(true);

    auto* divisao = new QSplitter(Qt::Vertical);
    divisao->addWidget(pgeCaixa);
    divisao->addWidget(mmoMensagem);
    divisao->setStretchFactor(0, 3);
    divisao->setStretchFactor(1, 2);
    divisao->setChildrenCollapsible(false);

    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(CriaBotoes());
    coluna->addWidget(divisao, 1);

    connect(pgeCaixa, &QTabWidget::currentChanged, this, [this] { Guarded([this] { pgeCaixaChange(); }); });
    connect(ckbTodas, &QCheckBox::toggled, this, [this] { Guarded([this] { btnReceberClick(); }); });
    mmoMensagem->installEventFilter(this);
    connect(&m_correio.Recebidas(), &Dataset::CurrentChanged, this, [this] { MostraMensagem(); });
    connect(&m_correio.Enviadas(), &Dataset::CurrentChanged, this, [this] { MostraMensagem(); });

    btnReceberClick();
    pgeCaixaChange();
}

TfrmCorreio::~TfrmCorreio()
{
    m_correio.Recebidas().disconnect(this);
    m_correio.Enviadas().disconnect(this);
}

QSize TfrmCorreio::sizeHint() const
{
    return fontMetrics().height() * QSize(46, 30);
}

QLayout* TfrmCorreio::CriaBotoes()
{
    auto* linha = new QHBoxLayout;
    const auto adiciona = [&](QPushButton*& botao, QPushButton* novo, void (TfrmCorreio::*acao)()) {
        botao = novo;
        linha->addWidget(botao);
        if (acao)
            connect(botao, &QPushButton::clicked, this, [this, acao] { Guarded([this, acao] { (this->*acao)(); }); });
    };
    adiciona(btnNova, Botao("btnNova", "&Nova", "add"), &TfrmCorreio::btnNovaClick);
    adiciona(btnResponder, Botao("btnResponder", "&Responder", "reply"), &TfrmCorreio::btnResponderClick);
    adiciona(btnEncaminhar, Botao("btnEncaminhar", "Encamin&har", "next"), &TfrmCorreio::btnEncaminharClick);
    adiciona(btnExcluir, Botao("btnExcluir", "Ex&cluir", "delete"), &TfrmCorreio::btnExcluirClick);
    adiciona(btnReceber, Botao("btnReceber", "Rece&ber", "refresh"), &TfrmCorreio::btnReceberClick);
    adiciona(btnImprimeEmail, Botao("btnImprimeEmail", "Imprimir ", "print"), &TfrmCorreio::btnImprimeEmailClick);
    adiciona(btnOpcoes, Botao("btnOpcoes", "&Opções", "edit"), &TfrmCorreio::btnOpcoesClick);
    linha->addSpacing(8);
    linha->addWidget(ckbTodas);
    linha->addStretch();
    adiciona(btnFechar, Botao("btnFechar", "&Fechar", "exit"), nullptr);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    return linha;
}

GridWidget* TfrmCorreio::CriaGrade(const QString& nome, TCaixaCorreio caixa)
{
    auto* grade = Named<GridWidget>(nome);
    GridView& vista = grade->AddView({.name = "vw" + nome.mid(3),
                                      .columns = Colunas(caixa),
                                      .options = {.incrementalSearch = false, .cellSelection = false}});
    vista.SetDataset(&m_correio.DaCaixa(caixa));
    connect(grade, &GridWidget::EscapePressed, this, &QWidget::close);
    // A message is read once the user has gone to it in the inbox.
    if (caixa == TCaixaCorreio::Entrada) {
        connect(grade, &GridWidget::FocusedLineChanged, this, [this] { MarcaLidaNaEntrada(); });
        // A click on the row that is already current changes no line.
        grade->Viewport()->installEventFilter(this);
    }
    return grade;
}

TCaixaCorreio TfrmCorreio::Caixa() const
{
    return TCaixaCorreio(pgeCaixa->currentIndex());
}

GridWidget& TfrmCorreio::Grade() const
{
    return *static_cast<GridWidget*>(pgeCaixa->currentWidget());
}

void TfrmCorreio::MostraMensagem()
{
    const Dataset& mensagens = m_correio.DaCaixa(Caixa());
    mmoMensagem->setPlainText(mensagens.IsEmpty() ? QString() : mensagens["MENSAGEM"].AsString());
}

void TfrmCorreio::btnReceberClick()
{
    m_correio.Carrega(ckbTodas->isChecked(), Caixa() == TCaixaCorreio::Enviados);
    m_correio.Filtra(Caixa());
    MostraMensagem();
}

void TfrmCorreio::pgeCaixaChange()
{
    const TCaixaCorreio caixa = Caixa();
    m_correio.Filtra(caixa);
    const bool lixeira = caixa == TCaixaCorreio::Lixeira;
    btnExcluir->setEnabled(!lixeira
                           || dmGeral->Direitos().PermissaoFuncao(Aplicacao->Usuario, TCorreio::FuncaoExcluiLixeira));
    btnExcluir->setText(lixeira ? "Ex&cluir (342)" : "Ex&cluir");
    btnResponder->setEnabled(caixa != TCaixaCorreio::Enviados);
    MostraMensagem();
    Grade().setFocus();
}

void TfrmCorreio::Compoe(const std::optional<TMensagemNova>& mensagem)
{
    if (!mensagem)
        return;
    TfrmNovaMensagem compoe(m_correio, this);
    compoe.Preenche(*mensagem);
    if (compoe.exec() == QDialog::Accepted) {
        btnReceberClick();
        pgeCaixaChange();
    }
}

void TfrmCorreio::btnNovaClick()
{
    Compoe(m_correio.Nova());
}

void TfrmCorreio::btnResponderClick()
{
    Compoe(m_correio.Responde());
}

void TfrmCorreio::btnEncaminharClick()
{
    Compoe(m_correio.Encaminha(Caixa()));
}

void TfrmCorreio::btnExcluirClick()
{
    const TCaixaCorreio caixa = Caixa();
    if (m_correio.DaCaixa(caixa).IsEmpty())
        return;
    if (caixa == TCaixaCorreio::Lixeira
        && (!dmGeral->Direitos().PermissaoFuncao(Aplicacao->Usuario, TCorreio::FuncaoExcluiLixeira)
            || !Confirm("Deseja excluir permanentemente esta mensagem?")))
        return;
    m_correio.Exclui(caixa);
    MostraMensagem();
}

void TfrmCorreio::btnOpcoesClick()
{
    TfrmOpcoesCorreio(this).exec();
}

void TfrmCorreio::btnImprimeEmailClick()
{
    const TCaixaCorreio caixa = Caixa();
    const Dataset& mensagens = m_correio.DaCaixa(caixa);
    if (mensagens.IsEmpty()) {
        ShowWarning("Mensagem a ser impressa não encontrada!");
        return;
    }
    const Row mensagem = mensagens.Current();
    const QDateTime data = mensagem["DTA_MENSAGEM"].AsDateTime();

    // One row per line of the text: the report wraps those that are wider than the page.
    Dataset cdsMensagem(std::vector<FieldDef>{{.name = "MENSAGEM", .label = "Mensagem"}});
    for (const QString& linha : mensagem["MENSAGEM"].AsString().split(u'\n'))
        cdsMensagem.AppendRow({linha.isEmpty() ? QString(" ") : linha});
    GridWidget rlrPadrao;
    rlrPadrao.setObjectName("rlrPadrao");
    rlrPadrao
        .AddView({.name = "vwMensagem",
                  .columns = {{.field = "MENSAGEM", .caption = ""}},
                  .options = {.indicator = false, .stretchLastColumn = true}})
        .SetDataset(&cdsMensagem);

    const QString titulo = caixa == TCaixaCorreio::Enviados  ? "Mensagem Enviada"
                           : caixa == TCaixaCorreio::Entrada ? "Mensagem Recebida"
                                                             : "Mensagem";
    GridReport relatorio{.autoWidth = true, .headers = false, .footers = false, .filterBar = false};
    SetStandardPage(relatorio,
                    {.title = TituloRelatorio,
                     .user = Aplicacao->DadosUsuario.NomeUsuario,
                     .company = Aplicacao->DadosRevenda.NomeEmpresa,
                     .dealership = Aplicacao->DadosRevenda.RazaoSocial,
                     .filters = {titulo, "De: " + m_correio.BuscaNomeUsuario(mensagem["USUARIO_ORIGEM"].AsInteger()),
                                 "Para: " + m_correio.BuscaNomeUsuario(mensagem["USUARIO_DESTINO"].AsInteger()),
                                 "Assunto: " + mensagem["ASSUNTO"].AsString(),
                                 "Data: " + DiaDaSemanaEHora(data, Aplicacao->Instalacao.Idioma)}});
    PreviewGrid(rlrPadrao, relatorio);
}

void TfrmCorreio::MarcaLidaNaEntrada()
{
    if (Caixa() == TCaixaCorreio::Entrada && grdEntrada->hasFocus())
        Guarded([this] { m_correio.MarcaMensagemLida(); });
}

bool TfrmCorreio::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == grdEntrada->Viewport())
        QMetaObject::invokeMethod(this, &TfrmCorreio::MarcaLidaNaEntrada, Qt::QueuedConnection);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
