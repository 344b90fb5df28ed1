#include "components/forms/form_manutencao.h"

#include "components/edits/field_binding.h"
#include "components/edits/radio_group.h"
#include "components/forms/icons.h"
#include "components/grids/grid_widget.h"
#include "core/aplicacao.h"
#include "platform/error.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QStatusBar>
#include <QToolButton>

namespace {

using enum TDBNavigator::Action;

const QStringList DicasDoNavegador{"Primeiro registro-Ctrl+Home",
                                   "Registro anterior-Seta para Cima",
                                   "Próximo registro-Seta para Baixo",
                                   "Último registro-Ctrl+End",
                                   "Inclui registro-F3",
                                   "Exclui registro-Ctrl+Delete",
                                   "Altera registro",
                                   "Grava registro-F2",
                                   "Cancela alteração-F9",
                                   "Relê tabela"};

constexpr std::pair<QKeyCombination, TDBNavigator::Action> TeclasDoRegistro[] = {
    {Qt::Key_Down, nbNext},
    {Qt::Key_Up, nbPrior},
    {Qt::CTRL | Qt::Key_Home, nbFirst},
    {Qt::CTRL | Qt::Key_End, nbLast},
    {Qt::CTRL | Qt::Key_Delete, nbDelete},
};

QKeyCombination Combinacao(const QKeyEvent& tecla)
{
    return QKeyCombination(tecla.modifiers() & ~Qt::KeypadModifier, Qt::Key(tecla.key()));
}

} // namespace

TFormManutencao::TFormManutencao(const QString& nomeDoNavegador, QWidget* parent)
    : QWidget(parent),
      pnlCentral(new QWidget(this)),
      pnlNavigator(new QWidget(this)),
      btnFechar(new QToolButton(this)),
      barMsg(new QStatusBar(this)),
      m_navegador(new TDBNavigator(this))
{
    pnlCentral->setObjectName("pnlCentral");
    pnlNavigator->setObjectName("pnlNavigator");
    barMsg->setObjectName("barMsg");
    barMsg->setSizeGripEnabled(false);
    barMsg->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_navegador->setObjectName(nomeDoNavegador);
    m_navegador->SetHints(DicasDoNavegador);
    m_navegador->OnClick(this, [this](TDBNavigator::Action acao) {
        if (acao == nbInsert)
            FocaPrimeiroCampo();
    });

    btnFechar->setObjectName("btnFechar");
    btnFechar->setText("Fechar");
    btnFechar->setIcon(Icon("exit"));
    btnFechar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnFechar->setMinimumHeight(m_navegador->sizeHint().height());
    btnFechar->setFocusPolicy(Qt::NoFocus);
    connect(btnFechar, &QToolButton::clicked, this, &QWidget::close);

    auto* botoes = new QHBoxLayout(pnlNavigator);
    botoes->addWidget(m_navegador);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    pnlNavigator->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

Dataset& TFormManutencao::Cadastro() const
{
    if (!m_cadastro)
        throw Error("A janela não está ligada a um cadastro.");
    return *m_cadastro;
}

void TFormManutencao::LigaCadastro(Dataset& cadastro)
{
    m_cadastro = &cadastro;
    m_navegador->SetDataset(&cadastro);
    cadastro.On(DatasetEvent::BeforePost, this, [this] { ValidaRegistro(); });
    connect(&cadastro, &Dataset::StateChanged, this, [this] {
        if (std::exchange(m_estado, m_cadastro->State()) != m_cadastro->State())
            Guarded([this] { dtsCadastroStateChange(); });
    });
}

void TFormManutencao::FormShow()
{
    AtribuiTeclas(*this);
}

void TFormManutencao::dtsCadastroStateChange()
{
    Dataset& cadastro = Cadastro();
    barMsg->clearMessage();
    if (!cadastro.IsEditing())
        return;

    const bool inserindo = cadastro.State() == DatasetState::Insert;
    barMsg->showMessage(inserindo ? "INSERINDO" : "ALTERANDO");
    if (inserindo) {
        for (const auto& [campo, valor] : {std::pair("EMPRESA", Aplicacao->Empresa), {"REVENDA", Aplicacao->Revenda}})
            if (cadastro.FindField(campo) && RecebeDoContexto(campo))
                cadastro[campo].Set(valor);
        FocaPrimeiroCampo();
    }
    AjustaCampoIndeterminado(*this);
}

void TFormManutencao::Recusa(const QString& aviso, QWidget* controle)
{
    ShowWarning(aviso);
    if (controle)
        controle->setFocus();
    throw Aborted();
}

void TFormManutencao::ExigeCampo(QWidget* controle, const QString& nome)
{
    if (const FormField* campo = FormField::Of(*controle); !campo || !campo->HasValue())
        Recusa(QString("Campo requerido não informado. [%1]").arg(nome), controle);
}

QWidget* TFormManutencao::PrimeiroControle(const QString& trechoDoNome) const
{
    for (const FormField* campo : FormField::Under(*pnlCentral)) {
        QWidget& controle = campo->Widget();
        if (campo->Binding() && controle.isVisibleTo(pnlCentral) && controle.isEnabled()
            && controle.objectName().contains(trechoDoNome, Qt::CaseInsensitive))
            return &controle;
    }
    return nullptr;
}

void TFormManutencao::AtribuiTeclas(const QWidget& pai)
{
    const auto naGrade = [&pai](const QWidget& controle) {
        for (const QWidget* acima = controle.parentWidget(); acima && acima != &pai; acima = acima->parentWidget())
            if (qobject_cast<const GridWidget*>(acima))
                return true;
        return false;
    };
    for (const FormField* campo : FormField::Under(pai)) {
        QWidget& controle = campo->Widget();
        // The arrows are a radio group's only keys; a grid's own edits keep theirs.
        if (!qobject_cast<TRadioGroup*>(&controle) && !naGrade(controle))
            (controle.focusProxy() ? controle.focusProxy() : &controle)->installEventFilter(this);
    }
}

bool TFormManutencao::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& tecla = static_cast<const QKeyEvent&>(*event);
    return TeclaDaJanela(tecla) || TeclaDoRegistro(tecla);
}

void TFormManutencao::keyPressEvent(QKeyEvent* event)
{
    if (!TeclaDaJanela(*event))
        QWidget::keyPressEvent(event);
}

bool TFormManutencao::TeclaDaJanela(const QKeyEvent& tecla)
{
    if (Combinacao(tecla).keyboardModifiers() != Qt::NoModifier)
        return false;
    if (Editando()) {
        switch (tecla.key()) {
        case Qt::Key_Escape:
        case Qt::Key_F9: return Aciona(nbCancel);
        case Qt::Key_F2: return Aciona(nbPost);
        default: return false;
        }
    }
    switch (tecla.key()) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_F3: return Aciona(nbInsert);
    case Qt::Key_F8: Guarded([this] { VaiParaProcura(); }); return true;
    default: return false;
    }
}

bool TFormManutencao::TeclaDoRegistro(const QKeyEvent& tecla)
{
    const auto* atalho =
        std::ranges::find_if(TeclasDoRegistro, [&](auto& it) { return it.first == Combinacao(tecla); });
    return !Editando() && atalho != std::end(TeclasDoRegistro) && Aciona(atalho->second);
}

/// Always true: the key is used up even when the action is not allowed.
bool TFormManutencao::Aciona(TDBNavigator::Action acao)
{
    if (acao == nbCancel || !m_navegador->Button(acao)->isHidden())
        m_navegador->BtnClick(acao);
    return true;
}

void TFormManutencao::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_mostrado, true))
        Guarded([this] { FormShow(); });
}

void TFormManutencao::closeEvent(QCloseEvent* event)
{
    if (!EncerraEdicao("Registro ainda não foi gravado. Deseja salvar ?")) {
        event->ignore();
        FocaPrimeiroCampo();
        return;
    }
    Guarded([this] { FormClose(); });
    Aplicacao->Exibicao.PosicaoFormGravada = isWindow() ? y() : parentWidget()->y();
}

bool TFormManutencao::EncerraEdicao(const QString& pergunta)
{
    if (!Editando())
        return true;
    if (!Confirm(pergunta))
        return m_navegador->BtnClick(nbCancel);
    m_navegador->BtnClick(nbPost);
    return !Editando() && Cadastro().ChangeCount() == 0;
}
