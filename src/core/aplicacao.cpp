#include "core/aplicacao.h"

#include "core/arquivos_configuracao.h"
#include "core/carga_contexto.h"
#include "core/conexao.h"
#include "core/consultas_contexto.h"
#include "core/icone_marca.h"
#include "core/mensagens_web.h"
#include "core/projetos.h"
#include "core/revisao_serie_vw.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "utils/logs.h"
#include "utils/messages.h"

#include <QCoreApplication>
#include <QDir>

struct TAplicacao::Temas
{
    TAplicacao& aplicacao;
    TArquivosConfiguracao arquivos{aplicacao};
    TCargaContexto carga{aplicacao};
    TConsultasContexto consultas{aplicacao};
    TProjetos projetos{aplicacao};
    TRevisaoSerieVW revisaoSerieVW{aplicacao};
    TMensagensWeb mensagensWeb{};
    TIconeMarca iconeMarca{aplicacao};
};

TAplicacao::TAplicacao() : TAplicacao(QCoreApplication::applicationDirPath()) {}

TAplicacao::TAplicacao(QString pastaExecutavel)
    : DataProcessamento(Clock::Today()),
      m_pastaExecutavel(std::move(pastaExecutavel)),
      m_temas(std::make_unique<Temas>(*this))
{}

TAplicacao::~TAplicacao() = default;

TArquivosConfiguracao& TAplicacao::Arquivos()
{
    return m_temas->arquivos;
}

TCargaContexto& TAplicacao::Carga()
{
    return m_temas->carga;
}

TConsultasContexto& TAplicacao::Consultas()
{
    return m_temas->consultas;
}

TProjetos& TAplicacao::Projetos()
{
    return m_temas->projetos;
}

TRevisaoSerieVW& TAplicacao::RevisaoSerieVW()
{
    return m_temas->revisaoSerieVW;
}

TMensagensWeb& TAplicacao::MensagensWeb()
{
    return m_temas->mensagensWeb;
}

TIconeMarca& TAplicacao::IconeMarca()
{
    return m_temas->iconeMarca;
}

TdmConexao& TAplicacao::Conexao() const
{
    if (!m_conexao)
        throw Error("A conexão com o banco de dados não foi criada.");
    return *m_conexao;
}

QString TAplicacao::JuntoAoExecutavel(const QString& arquivo) const
{
    return QDir(m_pastaExecutavel).filePath(arquivo);
}

QString TAplicacao::APIZavorGVX() const
{
    if (!Instalacao.URL_API_ZAVOR.isEmpty())
        return Instalacao.URL_API_ZAVOR;
    return QString(DadosRevenda.URLZavorGVX).replace("ZavorGVXPrincipal", "ZavorGVX");
}

QDateTime TAplicacao::DataHora(bool dataBanco, bool fusoHorario) const
{
    const QDateTime momento = Conexao().Relogio(fusoHorario ? DadosRevenda.QtdHorasDifServidor : 0);
    return dataBanco ? momento : LocalMoment(DataProcessamento, momento.time());
}

Button TAplicacao::MensagemDlg(const QString& texto, MessageKind tipo, const QList<Button>& botoes)
{
    const Button resposta = QELUtils::MensagemDlg(texto, tipo, botoes);
    m_mensagemWebService = texto;
    return resposta;
}

void TAplicacao::AvisaFalha(const QString& texto, MessageKind tipo) const
{
    if (Execucao.OcultoEIS)
        QELUtils::GravaLogTexto(JuntoAoExecutavel("logeis.txt"), texto);
    else
        QELUtils::MensagemDlg(texto, tipo);
}

int ShowModalWeb(const QString& nomeModulo)
{
    return Aplicacao ? Aplicacao->MensagensWeb().ShowModalWeb(nomeModulo) : TMensagemWebConfirmacao::Cancelada;
}
