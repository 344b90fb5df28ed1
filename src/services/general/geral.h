#pragma once

// The general module. Both halves live in one process, so it extends its server twin rather than forward to it, and
// adds the opening of the database and the themes that talk to the user. Each theme has its header in this folder.

#include "platform/sql/database.h"
#include "services/general/geral_server.h"

class Dataset;
class TCadastrosGerais;
class TAprovacoes;
class TCatalogos;
class TChecagensPecas;
class TCatalogoMenus;
class TConsultasAvulsas;
class TLogLgpd;
class TPaginasParceiros;
class TPagamentoOnline;
class TMenusWeb;
class TSenhas;
class TSkinUsuario;
class TTransacoesPermitidas;
struct TConsultaNomeada;
struct TDlgFrontend;

/// "[Erro 2004]", with the reason beneath it: without it a stopped server, a wrong password and a wrong path look
/// alike.
QString MensagemSemConexao(const QString& motivo);

class TdmGeral : public TdmGeralServer
{
public:
    /// The connection need not be open yet. Throws when a library refuses the database's version.
    explicit TdmGeral(TdmConexao& conexao);
    ~TdmGeral();

    /// Opens the database, trying twice, and reads the server's version. A failure is shown, unless
    /// `bPbNaoMostraTela`, and leaves its reason in the connection's `GetMensagemErro`.
    [[nodiscard]] bool ConexaoOK();
    bool bPbNaoMostraTela = false;

    /// One of consultas_gerais.h. Each post and delete goes to its table at once.
    std::unique_ptr<Dataset> Abre(const TConsultaNomeada& consulta, const Parameters& parametros = {});

    /// For the user who has just logged in: `TUsuarios::AtualizaVarLogin`, then the user's skin.
    void AtualizaVarLogin();

    /// Wrong passwords and password history: senhas.h.
    TSenhas& Senhas();
    /// The kinds of invoice that a user may issue: transacoes_permitidas.h.
    TTransacoesPermitidas& Transacoes();
    /// catalogo_menus.h.
    TCatalogoMenus& Menus();
    /// The suite's web front end: menus_web.h.
    TMenusWeb& MenusWeb();
    /// skin_usuario.h.
    TSkinUsuario& Skin();
    /// Personal data sent out, logged for the data-protection law: log_lgpd.h.
    TLogLgpd& LogLgpd();
    /// Partners' pages in the browser: paginas_parceiros.h.
    TPaginasParceiros& Parceiros();
    /// The online payment page and the card-terminal conditions: pagamento_online.h.
    TPagamentoOnline& PagamentoOnline();
    /// One-query look-ups: consultas_avulsas.h.
    TConsultasAvulsas& Avulsas();
    /// Registers that maintenance windows edit: cadastros_gerais.h.
    TCadastrosGerais& Cadastros();
    /// The shared registers, with their defaults, checks and audit: catalogos.h.
    TCatalogos& Catalogos();
    /// Approval requests, warranty service time and reconditioned parts: aprovacoes.h.
    TAprovacoes& Aprovacoes();
    /// Parts in storage, the parts reports' block, transfers' transaction types: checagens_pecas.h.
    TChecagensPecas& ChecagensPecas();

    using TdmGeralServer::ValidaItensNotaEntrada;
    /// Consolidates the note of the current row of `dtsNota`, with the import declaration's rows of `dtsNCMsDaDI`
    /// (`NUMERO_ADICAO`, `POSICAO_FISCAL`, `VAL_BASE_PIS_COFINS`, `VAL_PIS`, `VAL_COFINS`), and writes the note as
    /// the server answered it back into that row, its key as it was. `opcoes` gives the switches; its packets are
    /// this call's own. The server tells the user through the module's `MessageCallback` and sets
    /// `bPbNotaEntradaERRO` on an error; the answer is its own. A consolidated or cancelled note and a failure of the
    /// call are warnings of `MsgFront` that stop the process, and answer false.
    bool ValidaItensNotaEntrada(Dataset& dtsNota, Dataset& dtsItens, Dataset& dtsNCMsDaDI, TOpcoesNotaEntrada opcoes,
                                TDlgFrontend& MsgFront);
    /// Set by the consolidation of an inbound note that met an error, and never cleared by it.
    bool bPbNotaEntradaERRO = false;

    /// Hands the module to the web host and answers the host's code.
    int ShowModalZavor();

private:
    struct Temas;
    std::unique_ptr<Temas> m_temas;
};

/// For windows and start-up, which sets it. Logic takes the module, or just a theme, through its constructor.
inline TdmGeral* dmGeral = nullptr;
