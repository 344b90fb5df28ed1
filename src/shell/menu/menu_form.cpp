#include "shell/menu/menu_form.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/general/direitos.h"
#include "services/general/geral.h"
#include "shell/ambiente/ambiente_form.h"
#include "shell/atualizacao.h"
#include "shell/login/login_form.h"
#include "shell/menu/area_janelas.h"
#include "shell/menu/barra_ambiente.h"
#include "shell/menu/barra_botoes.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>

using namespace std::chrono_literals;

namespace {

constexpr int FuncaoManutencaoComissoes = 197;

bool ExisteParaOUsuario(const QString& sql)
{
    return dmConexao->Consulta(sql, {Aplicacao->Usuario}).Next();
}

} // namespace

TfrmMenu::TfrmMenu(TFuncoesMenu funcoes, QStringList parametros, QString executavel)
    : m_funcoes(std::move(funcoes)),
      m_parametros(std::move(parametros)),
      m_executavel(std::move(executavel)),
      m_defaults(*dmConexao),
      pnlBarraBotoes(new TBarraBotoes(m_funcoes)),
      m_area(new TAreaJanelas),
      barAmbiente(new TBarraAmbiente)
{
    setObjectName("frmMenu");
    setWindowTitle("Zavor GVX Comissões");
    setMenuWidget(pnlBarraBotoes);
    setCentralWidget(m_area);
    setStatusBar(barAmbiente);
    resize(screen()->availableSize());
    CriaMenuDoMonitor();

    auto* LabVersao = new QLabel("Versão 1.01", this);
    LabVersao->setObjectName("LabVersao");
    LabVersao->hide();

    connect(pnlBarraBotoes, &TBarraBotoes::Escolhida, this,
            [this](TJanela janela) { Guarded([&] { AbreComPermissao(janela); }); });
    connect(pnlBarraBotoes, &TBarraBotoes::Sair, this, &QWidget::close);
    connect(barAmbiente, &TBarraAmbiente::Clicada, this, [this] { Guarded([this] { TrocaAmbiente(); }); });
    connect(m_area, &QMdiArea::subWindowActivated, this, [this] { pnlBarraBotoes->Acende(m_area->DaFrente()); });

    tmrIntervaloMsg.setObjectName("tmrIntervaloMsg");
    tmrIntervaloMsg.setInterval(10s);
    tmrIntervaloMsg.callOnTimeout(this, [this] { Guarded([this] { VerificaMensagens(); }); });
}

TfrmMenu::~TfrmMenu()
{
    // The function windows go first, while they can still reach this one.
    m_area->disconnect(this);
    qDeleteAll(m_area->subWindowList());

    dmConexao->HabilitaMonitor(false);
    if (Aplicacao->JaLogou)
        LiberaEstacao(*dmConexao);
}

void TfrmMenu::CriaMenuDoMonitor()
{
    QAction* monitor = addAction("Monitor de SQL (monitor.txt)");
    monitor->setObjectName("MonitordeSQLmonitortxt1");
    monitor->setCheckable(true);
    connect(monitor, &QAction::toggled, this, [this](bool ligado) {
        dmConexao->HabilitaMonitor(ligado);
        barAmbiente->IndicaMonitor(ligado);
    });
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool TfrmMenu::ExecutaLogin(const TPedidoLogin& automatico)
{
    m_logado = TfrmLogin(m_parametros).LogaUsuario(automatico);
    if (m_logado) {
        barAmbiente->Atualiza();
        pnlBarraBotoes->setFocus();
        showMaximized();
    }
    return m_logado;
}

void TfrmMenu::spbTrocaLoginClick()
{
    if (VerificaAtualizacao(m_executavel, Aplicacao->Instalacao.DirAtualizacao) || !ExecutaLogin())
        close();
}

void TfrmMenu::DisplayHint(const QString& dica)
{
    constexpr QStringView Prefixo = u"MenuOpcao:";
    constexpr int Comprimento = 20;
    barAmbiente->MostraOpcao(dica.startsWith(Prefixo) ? dica.mid(Prefixo.size(), Comprimento) : QString());
}

void TfrmMenu::TrocaAmbiente()
{
    m_area->FechaTodas();
    Aplicacao->Exibicao.PosicaoFormGravada = 60;
    TfrmMntAmbiente frmMntAmbiente(this);
    if (frmMntAmbiente.exec() == QDialog::Accepted && TTrocaAmbiente(*dmGeral).Troca(frmMntAmbiente.NovoAmbiente()))
        barAmbiente->Atualiza();
}

const TFuncaoMenu& TfrmMenu::Funcao(TJanela janela) const
{
    return *std::ranges::find(m_funcoes, janela, &TFuncaoMenu::janela);
}

void TfrmMenu::AbreComPermissao(TJanela janela)
{
    const TAcesso acesso = Funcao(janela).acesso;
    if (acesso == TAcesso::Livre || dmGeral->Direitos().PermissaoFuncao(Aplicacao->Usuario, FuncaoManutencaoComissoes))
        AbreJanela(janela);
    else if (acesso == TAcesso::Restrito)
        ShowError("Usuário não possui permissão para executar a função.");
}

QWidget& TfrmMenu::AbreJanela(TJanela janela)
{
    if (!m_logado)
        throw Error("Nenhum usuário está logado.");
    return m_area->Abre(Funcao(janela));
}

bool TfrmMenu::JaExiste(TJanela janela) const
{
    return m_area->Procura(janela) != nullptr;
}

void TfrmMenu::MostraPeriodo(const QString& texto)
{
    pnlBarraBotoes->MostraPeriodo(texto);
}

void TfrmMenu::GravaDefault(const QWidget& form, const QWidget& pai, bool soEmMemoria)
{
    m_defaults.GravaDefault(form, pai, soEmMemoria);
}

void TfrmMenu::RestauraDefault(const QWidget& form, const QWidget& pai, bool soEmMemoria)
{
    m_defaults.RestauraDefault(form, pai, soEmMemoria);
}

void TfrmMenu::VerificaMensagens()
{
    if (!JaExiste(TJanela::Correio)
        && ExisteParaOUsuario(
            "select distinct SITUACAO from GER_MENSAGEM where USUARIO_DESTINO = ? and SITUACAO = 'N'"))
        AbreJanela(TJanela::Correio);

    const TExecucao& execucao = Aplicacao->Execucao;
    const bool automatico = !execucao.MenuLoginAutomatico.isEmpty() && !execucao.ProcessoLoginAutomatico.isEmpty();
    if (automatico
        || !ExisteParaOUsuario("select APROVADO from GER_APROVACAO where USUARIO_APROV = ? and APROVADO is null"))
        return;
    tmrIntervaloMsg.stop();
    ShowInformation("Existem solicitações de autorização a serem avaliadas no Zavor GVX.");
    activateWindow();
    tmrIntervaloMsg.start();
}

void TfrmMenu::closeEvent(QCloseEvent* event)
{
    event->setAccepted(m_area->FechaTodas());
}
