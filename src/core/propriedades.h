#pragma once

// The properties of the application context, one struct per theme. They are plain values: whoever fills one says so in
// the struct's comment, and all do it on the main thread.

#include <QDateTime>
#include <QStringList>

#include <array>

/// The database logins that ship with the program, from "credenciais.dat".
struct TCredenciais
{
    /// For SQL Server and DB2.
    QString UsuarioBanco;
    QString UsuarioOracle;
    /// For every kind but Firebird. "senhabd.dat" replaces it.
    QString SenhadoBanco;
    QString UsuarioFirebird;
    /// `UsuarioPadraoFirebird` chooses between these two.
    QString SenhaPadraoFirebird;
    QString SenhaFirebird;
};

/// From the configuration files.
struct TInstalacao
{
    static constexpr int MemoriaPadrao = 85;

    QString LocalServidor;
    /// "ORACLE", "SQLSERVER", "INTERBASE" or "DB2".
    QString BancoDados;
    QString DataBase;
    QString Espelhado;
    QString Porta;
    QStringList lstServers;
    TCredenciais Credenciais;
    bool UsuarioPadraoFirebird = false;
    QString Redirecionador = "N";
    int TempoLock = -1;
    bool MonitorSQLNaAbertura = false;

    QString LoginPadrao;
    QString SenhaPadrao;

    QString DirAtualizacao;
    QString DirAtualizacaoScript;
    QString EditorPadrao;
    QString NavegadorPadrao;
    QString ModuloDanfe;
    /// "S" marks a development installation.
    QString Desenvolvimento;
    int PctMaxMemoriaUsada = MemoriaPadrao;
    /// 1 Portuguese, 2 Spanish.
    int Idioma = 1;

    /// Overrides the dealership's address of the web back end.
    QString URLAzure;
    QString URL_API_ZAVOR;
    bool AutenticaZavorGVX = false;
    bool AbrirMenusWebNoDesktop = false;

    /// A folder whose fixed files stand in for the distribution service's answers; empty outside tests of a site.
    QString PastaTesteDistribuicao;
    /// The access key of the SAT/MFE integrator, for terminals that have none of their own.
    QString ChaveIntegradorSat = "70142037-0214-7720-4103-170203741082";
    /// The origin ("https://host") of the shopping-cart and payment-timer pages that the payment hub links to;
    /// empty: no pre-checkout is sent.
    QString URLCarrinhoFenlor;

    /// The data-lake relay's origin ("https://host"), which takes the sends; empty: nothing is built, sent or marked.
    QString URLRelayDataLake;
    /// What a company without its own data-lake settings is given.
    QString URLPadraoDataLake;
    QString UsuarioPadraoDataLake;
    QString SenhaPadraoDataLake = "5aq8ubnhoe31d925lkm";
    /// The CNPJ root of the in-house test companies, whose sends go as a demonstration; empty: none.
    QString RaizCNPJTesteDataLake;
};

/// What is known of the database server once connected.
struct TServidor
{
    QString VersaoBD;
    QString ReleaseBD = "0";
    int VersaoSQLServer = 0;
    double VersaoOracle = 12;
    /// Its clock, as the last dealership load read it.
    QDateTime DataDB;
};

/// From the login; the seller, department, mechanic and cash register also follow the dealership.
struct TDadosUsuario
{
    QString LoginUsuario;
    QString NomeUsuario;
    QString StatusUsuario;
    int GrupoUsu = 0;
    int Gerente = 0;
    int TempoMaximo = 0;
    /// The discounts that the user may grant on parts and on labour.
    double Pct_Usuario = 0;
    double Pct_Usuario_MO = 0;
    double Limite_Credito_Usu = 0;
    QString RamalUsuario;

    /// In the clear, for the web back end's token.
    QString sPbSenhaUsuario;
    QDate DtaUltTrocaSenha;
    bool UsuarioSenhaExpirada = false;
    /// The user, asked about an expiring password, chose to change it now.
    bool UsuarioTrocaSenha = false;

    int VendedorUsuario = 0;
    int DepartamentoUsuario = 0;
    /// Of the user's department.
    QString Modalidade;
    int MecanicoUsuario = 0;
    int CaixaUsuarioRevenda = -1;
    int ImpressoraUsuarioRomaneio = -1;
};

struct TUsuarioAutenticacaoFederada
{
    int Usuario = -1;
    QString Login;
    QString Passwd;
};

/// The Microsoft sign-in, from company 1.
struct TAutenticacaoFederada
{
    bool UtilizaAutenticacaoFederada = false;
    QString Tenand_id;
    QString Application_id;
    QString scopo;
    QString Url_Callback_Desktop;
    QString Url_Callback_Web;
};

/// From the dealership load.
struct TDadosRevenda
{
    /// The name of the company's dealership 1.
    QString NomeEmpresa;
    QString RazaoSocial;
    QString NomeFantasia;
    /// Whichever of the two names the dealership prints in footers.
    QString RevendaRodape;
    QString CNPJ;
    QString UFRevenda;
    /// The dealership's own customer code.
    int ClienteRevenda = 0;
    QString RevendaMontadora = "N";
    QString Marca;
    QString TipoMarca;
    /// Hours to add to the database server's clock.
    int QtdHorasDifServidor = 0;
    bool Homologacao = false;
    bool IntegraICarros = false;

    QString DirArquivos;
    QString DirArquivosWeb;
    QString DirArquivosWebPadrao = "DocumentosWeb/";
    /// Payroll files and grid exports go here.
    QString DirArquivosExportacao;
    QString Extensao_agendaProc;
    QString URLZavorGVX;

    bool KorvanVW() const { return (Marca == "VW" && TipoMarca == "A") || Marca == "AUDI"; }
    bool MostrarAGCO() const { return Marca == "MASS" || Marca == "FEND" || Marca == "VALT"; }
};

/// The price policies of parts sales.
struct TPoliticasPreco
{
    struct TPolitica
    {
        /// A fraction: 0.05 for 5 %.
        double Fator = 0;
        QString Descricao;
    };

    /// Policy 1 comes first.
    std::array<TPolitica, 4> Politica;
    bool Usa_Politica_Preco = false;
    /// 1 to 4; 0 for none.
    int Politica_Atual = 0;
    /// The only policy that the user may apply, when there is one.
    QString Politica_Unica;
};

/// Of the dealership's parts, workshop and vehicle departments.
struct TParametros
{
    TPoliticasPreco Politicas;
    /// The last closing of the parts stock.
    QDate DataEncerramento;
    bool Bitributacao = false;
    bool Regime_Pecas_ST = false;
    bool Tributa_IPI_Pecas = false;
    bool Usa_Preco_Pacote = false;
    bool Usa_Preco_Edicao = false;
    bool Usa_FordSEIS = false;
    bool UsaPPSoJSON = false;
    QString NomeLogXMLPPSo;
    /// The customer of factory-warranty work orders.
    int ClienteOSGarantiaFabrica = 0;
};

/// The workshop's agenda, in working days after the processing date, and the scheduled job being run. A date
/// that counts no working day is the moment it was worked out.
struct TAgenda
{
    QDateTime DataLembrar;
    QDateTime DataPreAgendado;
    QDateTime DataToleranciaPre;
    QDateTime DataToleranciaLem;
    int ProcessoAgenda = 0;
    QString AgendDest;
};

/// One fiscal authority's web services.
struct TServicosNfe
{
    QString Versao;
    QString Sincronia;
    QString WsNfeRecepcao;
    QString WsNfeRetRecepcao;
    QString WsNfeCancelamento;
    QString WsNfeInutilizacao;
    QString WsNfeConsultaProtocolo;
    QString WsNfeStatusServico;
    QString WsNfeEvento;
    QString WsNfeCartaCorrecao;
};

/// Loaded when a fiscal operation needs them, but for the first five, which come with the dealership.
struct TFiscal
{
    bool UsaNFCe = false;
    QString UrlVqxClient;
    /// The kind of SAT equipment; 0 for none.
    int SistemaSAT = 0;
    bool UsaPAFECF = false;
    bool DownloadDocCnpjRevenda = false;

    /// 1 is production; anything else is the test environment.
    int NfeAmbiente = 0;
    int NfeCodigoUf = 0;
    QString NfeTipoUtilizacao;
    QString WsIntegracaoNfe;
    QString PathSchemaNfe;
    QString NfeCertificado;
    QString PathCertificado;
    QString PasswordCertificado;
    QString PathNfeEmitida;
    QString DiretorioTxtContigencia;
    QString sPbCodigoMD5;

    TServicosNfe Origem;
    QString WsNfeManifestoDest;
    QString WsNfeDistribuicaoDFe;
    QString WsNfeDistribuicaoCTe;
    QString WsRecepcaoDpec;

    /// "S" asks for the contingency authority.
    QString TipoContingenciaNFe;
    QString TipoContingenciaSVC;
    TServicosNfe SVC;
};

/// How this run of the program was started, and by which of the suite's modules.
struct TExecucao
{
    /// The workstation's address.
    QString IP;
    QString Sistema;
    int UltimoMenuChamado = 0;
    int Codigo_do_Cliente = 0;
    bool ELoginAutomatico = false;
    QString MenuLoginAutomatico;
    QString ProcessoLoginAutomatico;
    /// Closing a maintenance window ends the program.
    bool FecharAposExecucao = false;
    /// Nobody watches: the loads write their refusals to "logeis.txt".
    bool OcultoEIS = false;
};

/// Which makers' panels and icons the windows show.
struct TExibicao
{
    /// The offset of cascading windows, whatever was recorded.
    static constexpr int PosicaoForm = 20;
    /// What the windows record: the top of a maintenance window as it closed, the offset raised by 30 for each
    /// multi-select search dialog, 60 after a switch of environment, which closes them all. Nothing reads it back.
    int PosicaoFormGravada = 30;

    bool MostrarParametrosVW = false;
    bool MostrarParametrosHPE = false;
    bool MostrarParametrosToyota = false;
    bool MostrarParametrosVarnoque = false;
    bool PodeAtualizarIcone = true;
};
