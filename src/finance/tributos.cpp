#include "finance/tributos.h"

#include "finance/consultas.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/valores.h"
#include "platform/sql/database.h"
#include "utils/message_callback.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Financeiro {

QDate VencimentoTributo(QChar base, int dias, QDate processamento, QDate entradaSaida, QDate documento)
{
    const QDate inicio = base == 'P' ? processamento : base == 'E' ? entradaSaida : documento;
    return inicio.addDays(dias);
}

} // namespace Financeiro

namespace {

/// Who must be set for a title to be written: the creditor of the dealership's state, of the client's state, or the
/// first for entry notes and the second for exit notes.
enum class TExige { Nada, Revenda, Cliente, PorTipo };

/// Whom the titles are paid to.
enum class TCredor {
    /// The client state's creditor of an exit note when set, else the dealership state's.
    ClienteNaSaida,
    /// The dealership state's creditor of an entry note when set, else the client state's.
    RevendaNaEntrada,
    /// Always the dealership state's.
    Revenda,
};

struct TValorTributo
{
    /// The amount, as an expression over the note (`CAPA`).
    const char* expressao;
    const char* historicoSaida;
    const char* historicoEntrada;
    TExige exige = TExige::Nada;
    /// A parameter that must be "S" for this amount to be paid; none for always.
    const char* chave = nullptr;
};

struct TRegraTributo
{
    /// The parameters that must all be "S" for the tax to be paid.
    std::vector<const char*> ligado;
    std::vector<TValorTributo> valores;
    /// The parameter that also makes the titles of transfer notes; none for none.
    const char* transferencia = nullptr;
    /// Entry notes only when they sell no vehicle.
    bool entradaSemVeiculo = false;
    /// The ending of the tax's own origin, bank, transaction and group parameters; none for none.
    const char* sufixo = nullptr;
    TCredor credor = TCredor::Revenda;
    /// Only titles to a client of another state than the session's dealership; for exit notes only with
    /// `ufSoNaSaida`.
    bool outraUf = true;
    /// The dealership state's creditor is that of the session dealership's state, not the note dealership's.
    bool credorDaSessao = false;
    bool ufSoNaSaida = false;
    /// Always the entry notes' condition and origin.
    bool sempreEntrada = false;
    /// Whether a share that already has its title among the note's titles of the tax is left alone.
    bool confereEscritos = false;
    /// The bank is the condition's and must be set.
    bool exigeBanco = false;
    /// A bank of 0 is none: written as null and asked for as -1.
    bool bancoZeroNulo = false;
    /// The field named by the message of a forecast title without the note's forecast.
    const char* campoPrevisao = "[Origem ICMS ST / NF Saída], da aba [Geração de Títulos de ICMS ST]";
    /// The message of a missing creditor, with the state in place of %1; none for an error without asking.
    const char* fornecedor = nullptr;
};

const char* const FornecedorIcmsST =
    "O Fornecedor para Faturamento de ICMS ST (campo \"Fornecedor Faturamento ICMS ST\") não está definido no"
    " Cadastro de Estados para a UF \"%1\" e não será possível gerar o título a pagar.";

const TRegraTributo& Regra(TTributo tributo)
{
    static const TRegraTributo icmsST{
        .ligado = {"CALCGERA_TIT_ICMSST_NAO_DESTAC"},
        .valores = {{"coalesce(CAPA.VAL_ICMS_RETIDO, 0)",
                     "LANCAMENTO REF. AO VALOR DE ICMS ST DA(S) NOTA(S) FISCAL(IS) : ", nullptr},
                    {"coalesce(CAPA.VALORST_NAO_DESTACADO, 0)", nullptr,
                     "LANCAMENTO REF. A DIF. DE VALOR DE ICMS ST DA(S) NOTA(S) FISCAL(IS) : "}},
        .transferencia = "GERA_TITULO_TRANSF_ICMS_ST",
        .credor = TCredor::ClienteNaSaida,
        .outraUf = false,
        .credorDaSessao = true,
        .bancoZeroNulo = true};
    static const TRegraTributo difal{
        .ligado = {"GERA_TITULO_PAGAR_DIFAL"},
        .valores = {{"coalesce(CAPA.VAL_ICMS_PARTIL_UF_REM, 0)",
                     "LANCAMENTO REF. AO VALOR DE DIFAL DA(S) NOTA(S) FISCAL(IS): ",
                     "LANCAMENTO REF. A DIF. DE VALOR DE DIFAL DA(S) NOTA(S) FISCAL(IS): ", TExige::Revenda},
                    {"coalesce(CAPA.VAL_ICMS_PARTIL_UF_DEST, 0)",
                     "LANCAMENTO REF. AO VALOR DE DIFAL DA(S) NOTA(S) FISCAL(IS): ",
                     "LANCAMENTO REF. A DIF. DE VALOR DE DIFAL DA(S) NOTA(S) FISCAL(IS): ", TExige::Cliente}},
        .sufixo = "DIFAL",
        .credor = TCredor::RevendaNaEntrada,
        .confereEscritos = true,
        .fornecedor = FornecedorIcmsST};
    static const TRegraTributo fcp{
        .ligado = {"GERA_TITULO_PAGAR_FCP"},
        .valores = {{"coalesce(CAPA.VAL_FCP_ST, 0)", "LANCAMENTO REF. AO VALOR FCP ST/FECOP DA(S) NOTA(S) FISCAL(IS): ",
                     "LANCAMENTO REF. AO FCP ST/FECOP DA(S) NOTA(S) FISCAL(IS): ", TExige::PorTipo},
                    {"coalesce(CAPA.VAL_ICMS_COMB_POBREZA, 0)",
                     "LANCAMENTO REF. AO VALOR FCP/FECOP DA(S) NOTA(S) FISCAL(IS): ",
                     "LANCAMENTO REF. AO FCP/FECOP DA(S) NOTA(S) FISCAL(IS): ", TExige::PorTipo},
                    {"coalesce(CAPA.VAL_FCP_ST_ARECOLHER, 0)",
                     "LANCAMENTO REF. AO VALOR FCP ST A RECOLHER DA(S) NOTA(S) FISCAL(IS): ",
                     "LANCAMENTO REF. AO FCP ST A RECOLHER DA(S) NOTA(S) FISCAL(IS): ", TExige::PorTipo,
                     "GERA_TIT_PAGAR_FCPST_ARECOLHER"}},
        .transferencia = "GERA_TITULO_TRANSF_FCP",
        .entradaSemVeiculo = true,
        .sufixo = "FCP",
        .credor = TCredor::RevendaNaEntrada,
        .fornecedor = "O Fornecedor para Faturamento de FCP (campo \"Fornecedor Faturamento FCP\") não está definido no"
                      " Cadastro de Estados para a UF \"%1\" e não será possível gerar o título a pagar."};
    static const TRegraTributo antecipado{
        .ligado = {"GERA_TITULO_PAGAR_ICMS_ANTEC"},
        .valores = {{"coalesce(CAPA.VAL_ICMS_ANTECIPADO, 0)",
                     "LANCAMENTO REF. AO VALOR ICMS ANTECIPADO DA(S) NOTA(S) FISCAL(IS): ",
                     "LANCAMENTO REF. AO ICMS ANTECIPADO DA(S) NOTA(S) FISCAL(IS): ", TExige::Revenda}},
        .sufixo = "ICMS_ANTEC",
        .campoPrevisao = "[Origem  / NF Entrada], da aba [Geração de Títulos ANTECIPAÇÃO]",
        .fornecedor = FornecedorIcmsST};
    static const TRegraTributo retido{
        .ligado = {"CALCGERA_TIT_ICMSST_NAO_DESTAC", "GERA_TITULO_PAGAR_ICMS_RAR"},
        .valores = {{"coalesce(CAPA.VALOR_ICMSRET_ARECOLHER, 0)",
                     "LANCAMENTO REF. AO VALOR ICMS RETIDO A RECOLHER DA(S) NOTA(S) FISCAL(IS): ",
                     "LANCAMENTO REF. AO ICMS RETIDO A RECOLHER DA(S) NOTA(S) FISCAL(IS): ", TExige::Revenda}},
        .transferencia = "GERA_TITULO_TRANSF_ICMS_ST",
        .ufSoNaSaida = true,
        .sempreEntrada = true,
        .exigeBanco = true,
        .campoPrevisao = "[Origem / NF Entrada], da aba [Geração de Títulos Retido a Recolher]",
        .fornecedor = "O Fornecedor para Faturamento de ICMS Retido a Recolher não está definido no Cadastro de"
                      " Estados para a UF \"%1\" e não será possível gerar o título a pagar."};
    static const TRegraTributo funrural{
        .ligado = {"GERA_TITULO_PAGAR_FUNRURAL"},
        .valores = {{"coalesce(CAPA.VAL_INSS_FUNRURAL, 0) + coalesce(CAPA.VAL_RAT_FUNRURAL, 0)"
                     " + coalesce(CAPA.VAL_SENAR_FUNRURAL, 0)",
                     "LANCAMENTO REF. AO VALOR DE FUNRURAL DA(S) NOTA(S) FISCAL(IS): ",
                     "LANCAMENTO REF. A DIF. DE VALOR DE FUNRURAL DA(S) NOTA(S) FISCAL(IS): ", TExige::Revenda}},
        .sufixo = "FUNRURAL",
        .fornecedor = "O Fornecedor para Faturamento de FUNRURAL (campo \"Fornecedor Faturamento ICMS ST\") não está"
                      " definido no Cadastro de Estados para a UF \"%1\" e não será possível gerar o título a pagar."};
    switch (tributo) {
    case TTributo::IcmsST: return icmsST;
    case TTributo::Difal: return difal;
    case TTributo::Fcp: return fcp;
    case TTributo::IcmsAntecipado: return antecipado;
    case TTributo::IcmsRetido: return retido;
    case TTributo::Funrural: return funrural;
    }
    return icmsST;
}

/// A parameter of the note's dealership, trimmed; empty when unset.
QString Parametro(TParametrosRevenda& parametros, const TArgumentosIntegracao& argumentos, const QString& coluna)
{
    return parametros.Financeiro(argumentos.empresa, argumentos.revenda, coluna).AsString().trimmed();
}

/// Whether the dealership pays the tax at all: every switch of the rule is on.
bool Ligado(TParametrosRevenda& parametros, const TArgumentosIntegracao& argumentos, const TRegraTributo& regra)
{
    for (const char* chave : regra.ligado)
        if (Parametro(parametros, argumentos, chave) != u"S")
            return false;
    return true;
}

/// 'E' entry, 'S' exit, or none for a note that pays no title of the tax.
QChar TipoNota(const TNotasEmEscrita& notas, TParametrosRevenda& parametros, const TRegraTributo& regra)
{
    const TLinha& nota = notas.Nota();
    const QString tipo = nota.Texto("TIPO");
    const QString subtipo = nota.Texto("SUBTIPO_TRANSACAO");
    if (tipo == u"E" && subtipo == u"N")
        return regra.entradaSemVeiculo && nota.Texto("NOTA_VEICULO") != u"N" ? QChar() : QChar('E');
    if (tipo == u"S" && subtipo == u"N")
        return 'S';
    if (tipo == u"S" && subtipo == u"T" && regra.transferencia
        && Parametro(parametros, notas.argumentos, regra.transferencia) == u"S")
        return 'S';
    return {};
}

/// A positive whole number of a row, or 0.
int Codigo(const TLinha& linha, const QString& coluna)
{
    const std::optional<int> valor = Escrita::Inteiro(linha[coluna]);
    return valor && *valor > 0 ? *valor : 0;
}

/// One tax of one note, writing through the parts of `escritor`.
class TEscritaTributo : TEscritorTitulos
{
public:
    TEscritaTributo(const TNotasEmEscrita& nota, const TEscritorTitulos& escritor, const TRegraTributo& regra,
                    QChar tipo)
        : TEscritorTitulos(escritor), m_nota(nota), m_regra(regra), m_tipo(tipo)
    {}

    std::vector<TLinha> Carrega();
    void Escreve(const TLinha& linha);

private:
    /// The amounts of the note's kind, in the order of the rule's table.
    std::vector<const TValorTributo*> Valores() const;
    static QString Coluna(std::size_t indice) { return QString("VALOR_%1").arg(indice); }
    /// False when the row's creditor is missing and the user does not go on (the run then fails).
    bool TemCredor(const TLinha& linha, TExige exige, bool& escreve);
    int Credor(const TLinha& linha) const;
    void Grava(const TLinha& linha, double valor, int credor, const QString& historico);
    /// Whether the share has a title written before this run, which it then takes so that no other share matches it.
    bool JaEscrito(int credor, double valor);

    const TNotasEmEscrita& m_nota;
    const TRegraTributo& m_regra;
    const QChar m_tipo;
    /// Creditor and amount of the note's titles of the tax that no share has matched yet.
    std::vector<std::pair<int, double>> m_escritos;
};

std::vector<const TValorTributo*> TEscritaTributo::Valores() const
{
    std::vector<const TValorTributo*> valores;
    for (const TValorTributo& valor : m_regra.valores)
        if (m_tipo == 'S' ? valor.historicoSaida != nullptr : valor.historicoEntrada != nullptr)
            valores.push_back(&valor);
    return valores;
}

std::vector<TLinha> TEscritaTributo::Carrega()
{
    const bool entrada = m_tipo == 'E' || m_regra.sempreEntrada;
    const QString condicao = entrada ? "FIN.COND_PAGTO_ICMSST_DF_GNRE" : "FIN.COND_PAGTO_ICMSST_ND_GNRE";
    const QString origem = entrada ? "FIN.ORIGEM_ICMSST_DF_GNRE" : "FIN.ORIGEM_PAGTO_ICMSST_ND_GNRE";
    QString sql = "select CAPA.DTA_ENTRADA_SAIDA, CAPA.DTA_DOCUMENTO, " + condicao + " as CONDICAO, " + origem
                  + " as ORIGEM, EST_REV.FORNEC_TIT_ICMSST_NAO_DECLAR as CLIENTE_REVENDA,"
                    " EST_CLI.FORNEC_TIT_ICMSST_NAO_DECLAR as CLIENTE, REV.UF as UF_REVENDA, CAPA.UF_CLIENTE,"
                    " PAG.DTA_BASE_PAGAMENTO";
    QStringList positivo;
    const std::vector<const TValorTributo*> valores = Valores();
    for (std::size_t i = 0; i < valores.size(); ++i) {
        sql += QString(", %1 as %2").arg(valores[i]->expressao, Coluna(i));
        positivo << QString(valores[i]->expressao) + " > 0";
        if (valores[i]->chave)
            sql += QString(", FIN.%1").arg(valores[i]->chave);
    }
    if (m_regra.sufixo)
        sql += QString(", FIN.ORIGEM_%1 as ORIGEM_TRIBUTO, FIN.BANCO_%1 as BANCO_TRIBUTO,"
                       " FIN.TRANSACAO_%1 as TRANSACAO_TRIBUTO, FIN.GRUPO_%1 as GRUPO_TRIBUTO")
                   .arg(m_regra.sufixo);
    const TArgumentosIntegracao& argumentos = m_nota.argumentos;
    const TContextoFinanceiro& sessao = m_nota.contexto;
    Parameters parametros;
    QString revenda = "CAPA.EMPRESA and REV.REVENDA = CAPA.REVENDA";
    if (m_regra.credorDaSessao) {
        revenda = "? and REV.REVENDA = ?";
        parametros.Add(sessao.empresa);
        parametros.Add(sessao.revenda);
    }
    sql += " from FIN_PARAMETRO FIN join FAT_MOVIMENTO_CAPA CAPA on CAPA.EMPRESA = FIN.EMPRESA"
           " and CAPA.REVENDA = FIN.REVENDA join FAT_CONDICAO_PAGAMENTO PAG on PAG.EMPRESA = FIN.EMPRESA"
           " and PAG.CONDICAO = "
           + condicao + " left join GER_REVENDA REV on REV.EMPRESA = " + revenda
           + " left join GER_ESTADO EST_REV on EST_REV.UF = REV.UF"
             " left join GER_ESTADO EST_CLI on EST_CLI.UF = CAPA.UF_CLIENTE"
             " where CAPA.EMPRESA = ? and CAPA.REVENDA = ? and CAPA.FATOPERACAO = ? and ("
           + positivo.join(" or ") + ")";
    parametros.Add(argumentos.empresa);
    parametros.Add(argumentos.revenda);
    parametros.Add(argumentos.fatOperacao);
    if (m_regra.outraUf && (!m_regra.ufSoNaSaida || m_tipo == 'S')) {
        sql += " and CAPA.UF_CLIENTE <> coalesce((select SES.UF from GER_REVENDA SES where SES.EMPRESA = ?"
               " and SES.REVENDA = ?), '')";
        parametros.Add(sessao.empresa);
        parametros.Add(sessao.revenda);
    }
    if (m_regra.confereEscritos) {
        Cursor escritos = m_banco.Query("select CLIENTE, VAL_TITULO from FIN_TITULO where EMPRESA = ? and REVENDA = ?"
                                        " and FATOPERACAO = ? and STATUS <> 'CA' and HISTORICO like ?",
                                        {argumentos.empresa, argumentos.revenda, argumentos.fatOperacao,
                                         "%VALOR DE DIFAL DA(S) NOTA(S) FISCAL(IS)%"});
        while (escritos.Next())
            m_escritos.emplace_back(escritos["CLIENTE"].AsInteger(), escritos["VAL_TITULO"].AsFloat());
    }
    Cursor cursor = m_banco.Query(sql, parametros);
    return CarregaLinhas(cursor);
}

bool TEscritaTributo::JaEscrito(int credor, double valor)
{
    const auto achado = std::find_if(m_escritos.begin(), m_escritos.end(), [&](const std::pair<int, double>& titulo) {
        return titulo.first == credor && std::abs(titulo.second - valor) < 0.001;
    });
    if (achado == m_escritos.end())
        return false;
    m_escritos.erase(achado);
    return true;
}

bool TEscritaTributo::TemCredor(const TLinha& linha, TExige exige, bool& escreve)
{
    escreve = true;
    if (exige == TExige::PorTipo)
        exige = m_tipo == 'E' ? TExige::Revenda : TExige::Cliente;
    if (exige == TExige::Nada)
        return true;
    const bool revenda = exige == TExige::Revenda;
    if (Codigo(linha, revenda ? "CLIENTE_REVENDA" : "CLIENTE") > 0)
        return true;
    escreve = false;
    const QString texto =
        QString(m_regra.fornecedor).arg(linha.Texto(revenda ? "UF_REVENDA" : "UF_CLIENTE")) + "\n\nDeseja continuar?";
    if (m_erro.Mensagens().Envia(MessageKind::Confirmation, texto))
        return true;
    m_erro.Falha();
    return false;
}

int TEscritaTributo::Credor(const TLinha& linha) const
{
    const int revenda = Codigo(linha, "CLIENTE_REVENDA");
    const int cliente = Codigo(linha, "CLIENTE");
    switch (m_regra.credor) {
    case TCredor::ClienteNaSaida: return cliente > 0 && m_tipo == 'S' ? cliente : revenda;
    case TCredor::RevendaNaEntrada: return m_tipo == 'E' && revenda > 0 ? revenda : cliente;
    case TCredor::Revenda: return revenda;
    }
    return revenda;
}

void TEscritaTributo::Escreve(const TLinha& linha)
{
    const std::vector<const TValorTributo*> valores = Valores();
    for (std::size_t i = 0; i < valores.size() && !m_erro.Erro(); ++i) {
        const TValorTributo& valor = *valores[i];
        const double quantia = linha[Coluna(i)].AsFloat();
        if (quantia <= 0 || (valor.chave && linha.Texto(valor.chave) != u"S"))
            continue;
        bool escreve = true;
        if (!TemCredor(linha, valor.exige, escreve) || !escreve)
            continue;
        const int credor = Credor(linha);
        if (credor <= 0) {
            m_erro.Falha(QString(FornecedorIcmsST).arg(linha.Texto(m_tipo == 'S' ? "UF_CLIENTE" : "UF_REVENDA")));
            return;
        }
        // Run again, a share written before is not written twice, whether or not the other share was.
        if (m_regra.confereEscritos && JaEscrito(credor, quantia))
            continue;
        Grava(linha, quantia, credor, m_tipo == 'S' ? valor.historicoSaida : valor.historicoEntrada);
    }
}

void TEscritaTributo::Grava(const TLinha& linha, double valor, int credor, const QString& prefixo)
{
    Database& banco = m_banco;
    const int empresa = m_nota.argumentos.empresa;
    const int revenda = m_nota.argumentos.revenda;
    const int fatOperacao = m_nota.argumentos.fatOperacao;
    const TLinha& nota = m_nota.Nota();
    const qint64 numero = nota["NUMERO_NOTA_FISCAL"].AsLargeInt();

    m_contadores.parcelasProcessadas = Escrita::ParcelaLivreDesde(
        banco, {.empresa = empresa, .revenda = revenda, .titulo = numero, .cliente = credor, .tipo = "CP"},
        m_contadores.parcelasProcessadas);

    QString origem = m_regra.sufixo ? linha.Texto("ORIGEM_TRIBUTO") : QString();
    if (origem.isEmpty())
        origem = linha.Texto("ORIGEM");
    if (origem.isEmpty())
        origem = nota.Texto("ORIGEM");

    QString previsao = "S";
    if (!origem.isEmpty())
        previsao = BuscaTituloPrevisaoCliente(banco, QString::number(credor)) == u"S"
                           && BuscaGerarPrevisaoPagarOrigem(banco, empresa, revenda, origem) == u"S"
                       ? "S"
                       : "N";
    QString duplicata = Financeiro::FormataDuplicata(m_contadores.parcelasProcessadas);
    if (previsao == u"S") {
        const QString fixa = Parametro(m_parametros, m_nota.argumentos, "DUPLICATA_PREVISAO");
        if (nota.Texto("PREVISAO").isEmpty()) {
            m_erro.Falha(QString("É necessário informar uma origem no campo %1 nos parâmetros do Financeiro")
                             .arg(m_regra.campoPrevisao));
            return;
        }
        previsao = nota.Texto("PREVISAO").left(1);
        if (m_contadores.parcelasProcessadas < 2 && !fixa.isEmpty() && fixa.toUpper() != u"NN"
            && banco.Scalar("select count(*) from FIN_TITULO where EMPRESA = ? and REVENDA = ? and TITULO = ?"
                            " and DUPLICATA = ? and TIPO = 'CP'",
                            {empresa, revenda, numero, fixa})
                       .AsInteger()
                   == 0)
            duplicata = fixa;
    }

    // The tax's own bank when set, 0 included; else the condition's.
    std::optional<int> bancoTributo = m_regra.sufixo ? Escrita::Inteiro(linha["BANCO_TRIBUTO"]) : std::nullopt;
    int numeroBanco = bancoTributo.value_or(0);
    if (!bancoTributo)
        numeroBanco = banco
                          .Scalar("select coalesce(max(BANCO), 0) from FAT_REF_CONDICAO_BANCO where EMPRESA = ?"
                                  " and REVENDA = ? and CONDICAO = ?",
                                  {m_nota.contexto.empresa, m_nota.contexto.revenda, linha["CONDICAO"]})
                          .AsInteger();
    if (numeroBanco == 0 && m_regra.exigeBanco) {
        m_erro.Mensagens().Envia(
            MessageKind::Warning,
            "Não foi encontrado o banco para realizar o lançamento do ICMS Retido a Recolher. \n\nInforme um banco"
            " para a condição de pagamento em [Faturamento - Cadastros - Condições Pagamento] \n\nÉ possível"
            " consultar a condição de pagamento selecionada para geração do ICMS Retido a Recolher em: [Financeiro -"
            " Parâmetros - Aba Geração de Títulos de ICMS ST] campo [Condição de Pagamento dos títulos de Tributos"
            " Estaduais]. ");
        m_erro.Falha();
        return;
    }

    const std::optional<int> numeroOrigem = Escrita::Inteiro(origem);
    const int dias = banco
                         .Scalar("select min(QUANTIDADE_DIAS) from FAT_CONDICAO_DIAS where EMPRESA = ?"
                                 " and CONDICAO = ?",
                                 {empresa, linha["CONDICAO"]})
                         .AsInteger();

    TTitulo titulo = Escrita::TituloDaNota(m_nota.Nota(), m_nota.dataAtual,
                                           {.empresa = empresa,
                                            .revenda = revenda,
                                            .titulo = numero,
                                            .duplicata = duplicata,
                                            .cliente = credor,
                                            .tipo = "CP"},
                                           "P");
    titulo.tipoCobranca = "S";
    const bool semBanco = !bancoTributo && numeroBanco == 0 && m_regra.bancoZeroNulo;
    if (!semBanco)
        titulo.banco = numeroBanco;
    titulo.origem = numeroOrigem;
    titulo.dtaVencimento =
        Financeiro::VencimentoTributo(linha.Letra("DTA_BASE_PAGAMENTO"), dias, m_nota.dataAtual,
                                      nota["DTA_ENTRADA_SAIDA"].AsDate(), nota["DTA_DOCUMENTO"].AsDate());
    titulo.historico = prefixo + nota.Texto("NUMERO_NOTA_FISCAL") + " OPERACAO: " + QString::number(fatOperacao);
    titulo.valTitulo = valor;
    titulo.outrasColunas = {
        {"FATOPERACAO", fatOperacao}, {"PREVISAO", previsao}, {"REVENDA_COMPROMISSO", nota["REVENDA_COMPROMISSO"]}};
    if (m_regra.sufixo) {
        // A group of 0 is written as 0: only null means none.
        titulo.outrasColunas.emplace_back("GRUPO", linha["GRUPO_TRIBUTO"]);
        titulo.outrasColunas.emplace_back("TRANSACAO", Escrita::TextoOuNulo(linha, "TRANSACAO_TRIBUTO"));
    }
    if (m_regra.credor != TCredor::ClienteNaSaida)
        titulo.outrasColunas.emplace_back("EXCLUI_TITULO_NA_DEVOLUCAO", "S");

    titulo.refCruzada = Escrita::RefCruzada(banco, m_erro,
                                            {.empresa = empresa,
                                             .revenda = revenda,
                                             .banco = semBanco ? -1 : numeroBanco,
                                             .origem = numeroOrigem.value_or(-1),
                                             .tipoTitulo = "CP",
                                             .tipoMovimento = "LC",
                                             .tipoCobranca = "S",
                                             .pagarReceber = "P"});
    if (!titulo.refCruzada || !Escrita::Insere(m_titulos, m_erro, titulo))
        return;
    Escrita::LancaTitulo(banco, m_erro, titulo);
}

} // namespace

void TTitulosTributo::Gera(TTributo tributo)
{
    const TRegraTributo& regra = Regra(tributo);
    if (!Ligado(m_parametros, m_nota.argumentos, regra))
        return;
    const QChar tipo = TipoNota(m_nota, m_parametros, regra);
    if (tipo.isNull())
        return;
    TEscritaTributo escrita(m_nota, *this, regra, tipo);
    for (const TLinha& linha : escrita.Carrega()) {
        escrita.Escreve(linha);
        if (m_erro.Erro())
            return;
    }
}
