#include "core/carga_contexto.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/consultas_contexto.h"
#include "core/icone_marca.h"
#include "core/projetos.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "utils/dates.h"
#include "utils/passwords.h"

namespace {

constexpr int FuncaoAlterarDataProcessamento = 247;

constexpr auto PeriodoInvalido =
    "Mês/Ano da Data de processamento não pode ser superior a dois meses que a data de encerramento. \r\n\r\n"
    "Altere o login para Mês/Ano [%1] e execute a classificação em: [Peças - Gerenciamento do Estoque - Planejamento - "
    "Classificação por frequência e valor] selecione as empresas e clique em [Executar].";

constexpr auto SqlRevendas =
    "select REVENDA, RAZAO_SOCIAL, CNPJ, CLIENTE, REVENDA_MONTADORA, NOME_FANTASIA, USA_NOME_FANTASIA_RODAPE,"
    " QDT_HORAS_DIF_SERVIDOR, MARCA, TIPO_MARCA, DIR_ARQUIVOS, DIR_ARQUIVOS_WEB, DIR_ARQUIVOS_EXPORTACAO,"
    " EXTENSAO_RELATORIO, UF, ESTPECAS_ST, IPI_VENDA, USA_PAF_ECF, HOMOLOGACAO, ID_NO_ICARROS, USA_NFCE,"
    " NFCE_ENDERECO, SISTEMA_SAT, URL_ZAVOR_GVX, DOWNLOAD_DOC_CNPJ_REVENDA, TIPO_LOJA"
    " from GER_REVENDA where EMPRESA = ? order by REVENDA";

Prompt Recusa(const QString& texto)
{
    return {.kind = MessageKind::Error, .text = texto};
}

bool PodeAlterarDataProcessamento(const TAplicacao& aplicacao)
{
    return aplicacao.Usuario == 0
           || !aplicacao.Conexao()
                   .Escalar("select USUARIO from GER_FUNCAO_USUARIO where USUARIO = ? and FUNCAO = ?",
                            {aplicacao.Usuario, FuncaoAlterarDataProcessamento})
                   .IsNull();
}

/// These modules of the suite do not move the parts stock.
bool DispensaEncerramento(const QString& sistema)
{
    return QStringList{"AFX", "PDM", "NFE", "GMA"}.contains(sistema);
}

} // namespace

bool TCargaContexto::BuscaRevendaPadraoUsuario(const QString& empresaAutomatico, const QString& revendaAutomatico,
                                               bool exibeMsg)
{
    QString mensagem;
    const bool achou = BuscaRevendaPadraoUsuarioWeb(empresaAutomatico, revendaAutomatico, mensagem);
    if (!achou && exibeMsg)
        m_aplicacao.AvisaFalha(mensagem);
    return achou;
}

bool TCargaContexto::BuscaRevendaPadraoUsuarioWeb(const QString& empresaAutomatico, const QString& revendaAutomatico,
                                                  QString& mensagem)
{
    const auto vinculos = m_aplicacao.Conexao().AbreDataset(
        "select EMPRESA, REVENDA, CAIXA, IMPRESSORA, PADRAO from GER_USUARIO_REVENDA where USUARIO = ?",
        {m_aplicacao.Usuario});
    if (vinculos->IsEmpty()) {
        mensagem = SemRevenda;
        return false;
    }

    std::optional<Row> vinculo;
    if (!empresaAutomatico.isEmpty() && !revendaAutomatico.isEmpty()) {
        m_aplicacao.Empresa = ParseInteger(empresaAutomatico);
        m_aplicacao.Revenda = ParseInteger(revendaAutomatico);
        vinculo = vinculos->Find("EMPRESA;REVENDA", {m_aplicacao.Empresa, m_aplicacao.Revenda});
    } else {
        vinculo = vinculos->Find("PADRAO", {"S"}, {.caseInsensitive = true}).value_or(vinculos->RowAt(0));
        m_aplicacao.Empresa = (*vinculo)["EMPRESA"].AsInteger();
        m_aplicacao.Revenda = (*vinculo)["REVENDA"].AsInteger();
    }
    if (vinculo) {
        m_aplicacao.DadosUsuario.CaixaUsuarioRevenda = (*vinculo)["CAIXA"].AsInteger();
        m_aplicacao.DadosUsuario.ImpressoraUsuarioRomaneio = (*vinculo)["IMPRESSORA"].AsInteger();
    }
    return true;
}

bool TCargaContexto::BuscaDadosRevenda(bool exibeMsg)
{
    m_recusa = {};
    const std::optional<Prompt> recusa = CarregaRevenda();
    if (!recusa)
        return true;
    m_recusa = *recusa;
    if (exibeMsg)
        m_aplicacao.AvisaFalha(recusa->text, recusa->kind);
    return false;
}

bool TCargaContexto::BuscaDadosRevendaWeb(QString& mensagem)
{
    const bool carregou = BuscaDadosRevenda(false);
    mensagem = m_recusa.text;
    return carregou;
}

std::optional<Prompt> TCargaContexto::CarregaRevenda()
{
    TDadosRevenda& dados = m_aplicacao.DadosRevenda;
    dados.RazaoSocial = dados.NomeFantasia = dados.RevendaRodape = QString();
    dados.QtdHorasDifServidor = 0;

    TdmConexao& conexao = m_aplicacao.Conexao();
    const auto empresas = conexao.AbreDataset("select EMPRESA from GER_EMPRESA");
    m_aplicacao.Consultas().VerificaDataEncerramento();
    if (empresas->IsEmpty())
        return Recusa("[Erro 2005] Nenhuma empresa cadastrada.");
    if (!empresas->Find("EMPRESA", {m_aplicacao.Empresa}))
        return Recusa(QString("[Erro 2006] Empresa não encontrada. Código [%1]").arg(m_aplicacao.Empresa));

    const auto revendas = conexao.AbreDataset(SqlRevendas, {m_aplicacao.Empresa});
    if (revendas->IsEmpty())
        return Recusa("[Erro 2007] Nenhuma revenda cadastrada.");
    dados.NomeEmpresa = revendas->Lookup("REVENDA", {1}, "RAZAO_SOCIAL").AsString();
    const std::optional<Row> revenda = revendas->Find("REVENDA", {m_aplicacao.Revenda});
    if (!revenda)
        return Recusa(QString("[Erro 2008] Revenda não encontrada. Código [%1]").arg(m_aplicacao.Revenda));

    if (std::optional<Prompt> recusa = ConfereDataProcessamento((*revenda)["QDT_HORAS_DIF_SERVIDOR"].AsInteger()))
        return recusa;
    CopiaRevenda(*revenda);
    CarregaParametros(*revenda);
    return std::nullopt;
}

std::optional<Prompt> TCargaContexto::ConfereDataProcessamento(int horasDifServidor)
{
    m_aplicacao.Servidor.DataDB = m_aplicacao.Conexao().Relogio();
    const QDate hoje = m_aplicacao.Servidor.DataDB.addSecs(horasDifServidor * 3600).date();
    if (m_aplicacao.DataProcessamento != hoje && !PodeAlterarDataProcessamento(m_aplicacao))
        return Recusa("[Erro 2454] Usuário não possui permissão para alterar a Data de Processamento.(Função 247)");

    // A stock that was never closed counts as closed on day zero, long ago.
    const QDate encerramento = DateFromDaySerial(ToDaySerial(m_aplicacao.Parametros.DataEncerramento));
    if (DispensaEncerramento(m_aplicacao.Execucao.Sistema)
        || PeriodoValido(m_aplicacao.DataProcessamento, encerramento, hoje))
        return std::nullopt;
    return Prompt{.kind = MessageKind::Warning,
                  .text = QString(PeriodoInvalido).arg(FormatDateTime(u"mm/yyyy", encerramento.addMonths(1)))};
}

bool TCargaContexto::PeriodoValido(QDate processamento, QDate encerramento, QDate servidor)
{
    const int mesProcessamento = QELUtils::DifMes(processamento, encerramento);
    const int mesServidor = QELUtils::DifMes(servidor, encerramento);
    return (mesProcessamento == 0 && mesServidor == 0) || (mesProcessamento == 1 && mesServidor >= 1);
}

void TCargaContexto::CopiaRevenda(const Row& linha)
{
    const auto texto = [&](const char* coluna) { return linha[coluna].AsString(); };
    const QString& urlAzure = m_aplicacao.Instalacao.URLAzure;

    TDadosRevenda& dados = m_aplicacao.DadosRevenda;
    dados.RazaoSocial = texto("RAZAO_SOCIAL");
    dados.NomeFantasia = texto("NOME_FANTASIA");
    dados.RevendaRodape = linha["USA_NOME_FANTASIA_RODAPE"].AsBoolean() ? dados.NomeFantasia : dados.RazaoSocial;
    dados.CNPJ = texto("CNPJ");
    dados.UFRevenda = texto("UF");
    dados.ClienteRevenda = linha["CLIENTE"].AsInteger();
    dados.RevendaMontadora = texto("REVENDA_MONTADORA");
    dados.Marca = texto("MARCA") == "LX" ? "ZUDI" : texto("MARCA");
    dados.TipoMarca = texto("TIPO_MARCA");
    m_aplicacao.IconeMarca().KorvanVWGravado();
    dados.QtdHorasDifServidor = linha["QDT_HORAS_DIF_SERVIDOR"].AsInteger();
    dados.Homologacao = linha["HOMOLOGACAO"].AsBoolean();
    dados.IntegraICarros = !linha["ID_NO_ICARROS"].IsNull();
    dados.DirArquivos = texto("DIR_ARQUIVOS");
    dados.DirArquivosWeb = texto("DIR_ARQUIVOS_WEB");
    dados.DirArquivosExportacao = texto("DIR_ARQUIVOS_EXPORTACAO");
    dados.Extensao_agendaProc = linha["EXTENSAO_RELATORIO"].AsInteger() != 0 ? ".pdf" : ".rpf";
    dados.URLZavorGVX = urlAzure.trimmed().isEmpty() ? texto("URL_ZAVOR_GVX") : urlAzure;
    m_aplicacao.LojaQMV = texto("TIPO_LOJA").trimmed() == u"L";

    TFiscal& fiscal = m_aplicacao.Fiscal;
    fiscal.UsaNFCe = linha["USA_NFCE"].AsBoolean();
    fiscal.UrlVqxClient = texto("NFCE_ENDERECO");
    fiscal.SistemaSAT = linha["SISTEMA_SAT"].AsInteger();
    fiscal.UsaPAFECF = linha["USA_PAF_ECF"].AsBoolean();
    fiscal.DownloadDocCnpjRevenda = linha["DOWNLOAD_DOC_CNPJ_REVENDA"].AsBoolean();
}

void TCargaContexto::CarregaParametros(const Row& linha)
{
    TParametros& parametros = m_aplicacao.Parametros;
    parametros.Regime_Pecas_ST = linha["ESTPECAS_ST"].AsBoolean();
    parametros.Tributa_IPI_Pecas = linha["IPI_VENDA"].AsBoolean();

    // An answer given between the switch and this load was for the previous brand.
    m_aplicacao.Projetos().RelerParametros_GERProjeto();
    TConsultasContexto& consultas = m_aplicacao.Consultas();
    consultas.VerificaPolitica();
    consultas.VerificaParametrosVeiculos();
    consultas.VerificaUsaPPSoJSON();
    if (m_aplicacao.DadosRevenda.Marca == "FORD")
        parametros.Usa_FordSEIS = consultas.VerificaFordSEIS();
}

bool TCargaContexto::BuscaUsuarioAutenticacaoFederada(const QString& email)
{
    m_aplicacao.UsuarioAutenticacaoFederada = {};
    // A sign-in without an address must not find the users who have none.
    if (email.trimmed().isEmpty())
        return false;
    Cursor usuario = m_aplicacao.Conexao().Consulta(
        "select USUARIO, LOGIN, SENHA from GER_USUARIO where upper(EMAIL) = ?", {email.toUpper()});
    if (!usuario.Next())
        return false;
    const TUsuarioAutenticacaoFederada encontrado{.Usuario = usuario["USUARIO"].AsInteger(),
                                                  .Login = usuario["LOGIN"].AsString(),
                                                  .Passwd = QELUtils::Descriptografa(usuario["SENHA"].AsString())};
    // Taking either of two users would sign in somebody whom the account may not belong to.
    if (usuario.Next())
        throw Error(QString("Mais de um usuário com o e-mail [%1]. Acesso não permitido.").arg(email.trimmed()));
    m_aplicacao.UsuarioAutenticacaoFederada = encontrado;
    return true;
}

void TCargaContexto::VersaoBDValida()
{
    m_aplicacao.AutenticacaoFederada = {};
    std::unique_ptr<Dataset> empresa;
    // A database without these columns predates the federated sign-in: it stays off and start-up goes on.
    if (!m_aplicacao.Conexao().RetornaDataset(
            empresa, "select AUTENTICACAO_FEDERADA, TENANT_ID, APPLICATION_ID, URL_CALLBACK_WEB, URL_CALLBACK_DESKTOP,"
                     " ESCOPO_AUTH_FEDERADA from GER_EMPRESA where EMPRESA = 1")
        || empresa->IsEmpty())
        return;
    const Row linha = empresa->Current();
    m_aplicacao.AutenticacaoFederada = {.UtilizaAutenticacaoFederada = linha["AUTENTICACAO_FEDERADA"].AsBoolean(),
                                        .Tenand_id = linha["TENANT_ID"].AsString(),
                                        .Application_id = linha["APPLICATION_ID"].AsString(),
                                        .scopo = linha["ESCOPO_AUTH_FEDERADA"].AsString(),
                                        .Url_Callback_Desktop = linha["URL_CALLBACK_DESKTOP"].AsString(),
                                        .Url_Callback_Web = linha["URL_CALLBACK_WEB"].AsString()};
}

QString TCargaContexto::BuscaCnpjBase(const QString& cnpj)
{
    QString base = cnpj.trimmed();
    base.chop(6);
    return base;
}
