#pragma once

// The application context: who is working, in which company and dealership, on which date, and what the installation
// and the dealership have configured. It holds the values; the small classes that it owns fill them and answer
// questions, each from a header of its own. Those that read the database need a `TdmConexao` made over this context.

#include "core/propriedades.h"
#include "platform/prompts.h"

#include <memory>

class TArquivosConfiguracao;
class TCargaContexto;
class TConsultasContexto;
class TdmConexao;
class TIconeMarca;
class TMensagensWeb;
class TProjetos;
class TRevisaoSerieVW;

class TAplicacao
{
public:
    /// Lives in the running executable's folder.
    TAplicacao();
    explicit TAplicacao(QString pastaExecutavel);
    ~TAplicacao();
    TAplicacao(const TAplicacao&) = delete;
    TAplicacao& operator=(const TAplicacao&) = delete;

    int Empresa = 0;
    int Revenda = 0;
    /// User 0 holds every right, and is also the value before the login.
    int Usuario = 0;
    QDate DataProcessamento;
    bool JaLogou = false;
    /// The dealership is a store (its `GER_REVENDA.TIPO_LOJA` is "L"), whose records are copied to the mirror
    /// companies that its master company lists.
    bool LojaQMV = false;

    TInstalacao Instalacao;
    TServidor Servidor;
    TExecucao Execucao;
    TDadosUsuario DadosUsuario;
    TAutenticacaoFederada AutenticacaoFederada;
    TUsuarioAutenticacaoFederada UsuarioAutenticacaoFederada;
    TDadosRevenda DadosRevenda;
    TParametros Parametros;
    TAgenda Agenda;
    TFiscal Fiscal;
    TExibicao Exibicao;

    /// The menus that every user may open.
    static constexpr std::array LstMenuSempreVisivel{10000, 19000, 980000, 982000, 983000, 984000, 990000, 999000};

    /// The configuration files: core/arquivos_configuracao.h.
    TArquivosConfiguracao& Arquivos();
    /// The user's dealership and its data: core/carga_contexto.h.
    TCargaContexto& Carga();
    /// Parameter look-ups: core/consultas_contexto.h.
    TConsultasContexto& Consultas();
    /// Projects and cached switches: core/projetos.h.
    TProjetos& Projetos();
    /// core/revisao_serie_vw.h.
    TRevisaoSerieVW& RevisaoSerieVW();
    /// Questions to a web host: core/mensagens_web.h.
    TMensagensWeb& MensagensWeb();
    /// The maker's application icon: core/icone_marca.h.
    TIconeMarca& IconeMarca();

    /// Throws when none was made over this context.
    TdmConexao& Conexao() const;

    const QString& PastaExecutavel() const { return m_pastaExecutavel; }
    /// The path of a file in the executable's folder.
    QString JuntoAoExecutavel(const QString& arquivo) const;
    /// The base address of the suite's REST API.
    QString APIZavorGVX() const;

    /// The database server's clock, in the dealership's time with `fusoHorario`. Without `dataBanco`, that time of day
    /// on the processing date, which is how logs and documents are stamped.
    QDateTime DataHora(bool dataBanco = false, bool fusoHorario = true) const;

    /// Answers the button that was pressed.
    Button MensagemDlg(const QString& texto, MessageKind tipo, const QList<Button>& botoes = {Button::Ok});
    /// The last text that `MensagemDlg` showed.
    const QString& MensagemWebService() const { return m_mensagemWebService; }
    /// Tells the user why a file or the dealership did not load.
    void AvisaFalha(const QString& texto, MessageKind tipo = MessageKind::Error) const;

private:
    friend class TdmConexao;
    struct Temas;

    QString m_pastaExecutavel;
    QString m_mensagemWebService;
    TdmConexao* m_conexao = nullptr;
    std::unique_ptr<Temas> m_temas;
};

/// For windows and start-up, which sets it. Logic takes the context through its constructor.
inline TAplicacao* Aplicacao = nullptr;

/// Has the web host show the data module `nomeModulo` (`TMensagensWeb::ShowModalWeb`) through the running program's
/// context; cancelled when there is none. For the modules that are made without one.
int ShowModalWeb(const QString& nomeModulo);
