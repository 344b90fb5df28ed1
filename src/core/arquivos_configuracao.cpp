#include "core/arquivos_configuracao.h"

#include "core/aplicacao.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/windows1252.h"
#include "utils/passwords.h"
#include "utils/text.h"

#include <QFileInfo>

#include <span>

namespace {

using Regra = std::function<void(TInstalacao&, const QString& valor)>;

/// The suite's other programs read the same file the same way: a key counts anywhere in a line, and its value is
/// what follows the line's first "=", untrimmed and cut to `tamanho`.
struct TChave
{
    const char* texto;
    Regra regra;
    int tamanho = 100;
};

Regra UltimaVale(QString TInstalacao::*campo)
{
    return [campo](TInstalacao& instalacao, const QString& valor) { instalacao.*campo = valor; };
}

Regra PrimeiraVale(QString TInstalacao::*campo)
{
    return [campo](TInstalacao& instalacao, const QString& valor) {
        if ((instalacao.*campo).isEmpty())
            instalacao.*campo = valor;
    };
}

Regra Sim(bool TInstalacao::*campo)
{
    return [campo](TInstalacao& instalacao, const QString& valor) { instalacao.*campo = valor.trimmed() == "S"; };
}

Regra Inteiro(int TInstalacao::*campo, int padrao)
{
    return [campo, padrao](TInstalacao& instalacao, const QString& valor) {
        instalacao.*campo = TryParseInteger(valor).value_or(padrao);
    };
}

Regra Credencial(QString TCredenciais::*campo)
{
    return [campo](TInstalacao& instalacao, const QString& valor) { instalacao.Credenciais.*campo = valor; };
}

Regra AntesDeURLAzure(Regra regra)
{
    return [regra = std::move(regra)](TInstalacao& instalacao, const QString& valor) {
        if (instalacao.URLAzure.isEmpty())
            regra(instalacao, valor);
    };
}

void Autentica(TInstalacao& instalacao, const QString& valor)
{
    instalacao.AutenticaZavorGVX = QELUtils::StrParaBool(valor);
}

void ListaServidor(TInstalacao& instalacao, const QString& valor)
{
    instalacao.lstServers << valor;
}

void UsuarioPadraoFirebird(TInstalacao& instalacao, const QString& valor)
{
    instalacao.UsuarioPadraoFirebird = valor.trimmed().toUpper() != "NAO";
}

void Memoria(TInstalacao& instalacao, const QString& valor)
{
    const int percentual = TryParseInteger(valor).value_or(0);
    instalacao.PctMaxMemoriaUsada = percentual < 10 ? TInstalacao::MemoriaPadrao : percentual;
}

const TChave ChaveMemoria{"[MEMORIA]", Memoria};
const TChave ChaveUsuarioOracle{"[USUARIO_ORACLE]", Credencial(&TCredenciais::UsuarioOracle)};

const TChave ChavesConexao[] = {
    {"[BANCODADOS]", UltimaVale(&TInstalacao::BancoDados), 20},
    {"[DATABASE]", PrimeiraVale(&TInstalacao::DataBase)},
    {"[ESPELHADO]", PrimeiraVale(&TInstalacao::Espelhado)},
    {"[DESENVOLVIMENTO]", PrimeiraVale(&TInstalacao::Desenvolvimento)},
    {"[URL_AZURE]", PrimeiraVale(&TInstalacao::URLAzure), 150},
    {"[AutenticaZavorGVX]", AntesDeURLAzure(Autentica), 150},
    {"[URL_API_ZAVOR]", AntesDeURLAzure(UltimaVale(&TInstalacao::URL_API_ZAVOR)), 150},
    {"[DATABASE]=", ListaServidor, 150},
    {"[REDIRECIONADOR]", UltimaVale(&TInstalacao::Redirecionador)},
    ChaveUsuarioOracle,
    {"[TEMPO_LOCK]", Inteiro(&TInstalacao::TempoLock, -1)},
    {"[LOGINPADRAO]", UltimaVale(&TInstalacao::LoginPadrao)},
    {"[SENHAPADRAO]", UltimaVale(&TInstalacao::SenhaPadrao)},
    {"[DIRATUALIZACAO]", UltimaVale(&TInstalacao::DirAtualizacao)},
    {"[DIRATUALIZACAOSCRIPT]", UltimaVale(&TInstalacao::DirAtualizacaoScript)},
    {"[EDITOR]", UltimaVale(&TInstalacao::EditorPadrao)},
    {"[USUARIOPADRAOFIREBIRD]", UsuarioPadraoFirebird, 3},
    {"[MODULO_DANFE]", UltimaVale(&TInstalacao::ModuloDanfe)},
    {"[URL_CARRINHO_FENLOR]", UltimaVale(&TInstalacao::URLCarrinhoFenlor), 150},
    ChaveMemoria,
    {"[IDIOMA]", Inteiro(&TInstalacao::Idioma, 1)},
    {"[NAVEGADOR]", UltimaVale(&TInstalacao::NavegadorPadrao)},
    {"[MONITORSQL]", Sim(&TInstalacao::MonitorSQLNaAbertura)},
    {"[ABRIR_MENUSWEB_NODESKTOP]", Sim(&TInstalacao::AbrirMenusWebNoDesktop)},
    {"[PASTA_TESTE_DISTRIBUICAO]", UltimaVale(&TInstalacao::PastaTesteDistribuicao)},
    {"[CHAVE_INTEGRADOR_SAT]", UltimaVale(&TInstalacao::ChaveIntegradorSat)},
    {"[URL_RELAY_DATALAKE]", UltimaVale(&TInstalacao::URLRelayDataLake), 150},
    {"[URL_PADRAO_DATALAKE]", UltimaVale(&TInstalacao::URLPadraoDataLake), 150},
    {"[USUARIO_PADRAO_DATALAKE]", UltimaVale(&TInstalacao::UsuarioPadraoDataLake)},
    {"[SENHA_PADRAO_DATALAKE]", UltimaVale(&TInstalacao::SenhaPadraoDataLake)},
    {"[RAIZ_CNPJ_TESTE_DATALAKE]", UltimaVale(&TInstalacao::RaizCNPJTesteDataLake)},
};

const TChave ChavesCredenciais[] = {
    {"[USUARIO_BANCO]", Credencial(&TCredenciais::UsuarioBanco)},
    ChaveUsuarioOracle,
    {"[SENHA_BANCO]", Credencial(&TCredenciais::SenhadoBanco)},
    {"[USUARIO_FIREBIRD]", Credencial(&TCredenciais::UsuarioFirebird)},
    {"[SENHA_PADRAO_FIREBIRD]", Credencial(&TCredenciais::SenhaPadraoFirebird)},
    {"[SENHA_FIREBIRD]", Credencial(&TCredenciais::SenhaFirebird)},
};

/// At least one, which may be empty.
QStringList Linhas(const QString& caminho)
{
    return FromUtf8OrWindows1252(ReadFile(caminho)).remove(u'\r').split(u'\n');
}

void Aplica(const TChave& chave, const QString& linha, TInstalacao& instalacao)
{
    if (linha.contains(QLatin1String(chave.texto)))
        chave.regra(instalacao, linha.mid(linha.indexOf(u'=') + 1, chave.tamanho));
}

void LeChaves(const QString& caminho, std::span<const TChave> chaves, TInstalacao& instalacao)
{
    for (const QString& linha : Linhas(caminho)) {
        if (linha.startsWith("//"))
            continue;
        for (const TChave& chave : chaves)
            Aplica(chave, linha, instalacao);
    }
}

void SenhaEmbaralhada(TInstalacao& instalacao, const QString& linha)
{
    instalacao.Credenciais.SenhadoBanco = QELUtils::EmbaralhaTexto(linha);
}

void LinhaDeMemoria(TInstalacao& instalacao, const QString& linha)
{
    Aplica(ChaveMemoria, linha, instalacao);
}

/// In the suite's encoding, unless that would lose a character of the path.
void GravaLinha(const QString& caminho, const QString& texto)
{
    const QString linha = texto + "\r\n";
    const QByteArray bytes = ToWindows1252(linha);
    SaveFile(caminho, FromUtf8OrWindows1252(bytes) == linha ? bytes : linha.toUtf8());
}

QString NaPasta(const QString& pasta, const QString& arquivo)
{
    return pasta.endsWith(u'/') ? pasta + arquivo : pasta + u'/' + arquivo;
}

} // namespace

bool TArquivosConfiguracao::AbriArqIni(const PerguntaLocalServidor& pergunta)
{
    return TentaArquivo(m_aplicacao.JuntoAoExecutavel(ArquivoIni), [&](const QString& caminho) {
        if (!QFileInfo::exists(caminho) && pergunta) {
            if (const std::optional<QString> pasta = pergunta())
                GravaLinha(caminho, *pasta);
        }
        m_aplicacao.Instalacao.LocalServidor = Linhas(caminho).first();
    });
}

bool TArquivosConfiguracao::AbriArqDat()
{
    // The credentials are defaults that "conexao.dat" overrides; yet a wrong server directory is what to report first.
    const QString conexao = NaPasta(m_aplicacao.Instalacao.LocalServidor, ArquivoConexao);
    TInstalacao lida{
        .LocalServidor = m_aplicacao.Instalacao.LocalServidor, .Porta = "211", .UsuarioPadraoFirebird = true};
    const auto le = [&](const QString& caminho, std::span<const TChave> chaves) {
        return TentaArquivo(caminho, [&](const QString& arquivo) { LeChaves(arquivo, chaves, lida); });
    };
    if (QFileInfo::exists(conexao) && !le(CaminhoDasCredenciais(), ChavesCredenciais))
        return false;
    if (!le(conexao, ChavesConexao))
        return false;
    m_aplicacao.Instalacao = std::move(lida);
    return LeDiretorioAtualizacao();
}

bool TArquivosConfiguracao::ValidaLocalServidor(const QString& pasta)
{
    const bool valido = QFileInfo::exists(NaPasta(pasta, ArquivoConexao));
    if (!valido)
        ShowWarning(QString("Caminho inválido. Arquivo [%1] não foi encontrado.").arg(ArquivoConexao));
    return valido;
}

bool TArquivosConfiguracao::TentaArquivo(const QString& caminho, const std::function<void(const QString&)>& acao) const
{
    try {
        acao(caminho);
        return true;
    } catch (const Error&) {
        m_aplicacao.AvisaFalha(QString("[Erro 2001] Não foi possível abrir o arquivo [%1].").arg(caminho));
        return false;
    }
}

QString TArquivosConfiguracao::CaminhoDasCredenciais() const
{
    const QString noServidor = NaPasta(m_aplicacao.Instalacao.LocalServidor, ArquivoCredenciais);
    return QFileInfo::exists(noServidor) ? noServidor : m_aplicacao.JuntoAoExecutavel(ArquivoCredenciais);
}

bool TArquivosConfiguracao::LeDiretorioAtualizacao()
{
    TInstalacao& instalacao = m_aplicacao.Instalacao;
    if (instalacao.DirAtualizacao.isEmpty())
        return true;
    const auto lePrimeiraLinha = [&](const char* arquivo, const Regra& regra) {
        const QString caminho = NaPasta(instalacao.DirAtualizacao, arquivo);
        return !QFileInfo::exists(caminho)
               || TentaArquivo(caminho, [&](const QString& lido) { regra(instalacao, Linhas(lido).first()); });
    };
    return lePrimeiraLinha("senhabd.dat", SenhaEmbaralhada) && lePrimeiraLinha("memoria.txt", LinhaDeMemoria);
}
