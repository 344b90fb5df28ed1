#include "commissions/calculation/run.h"

#include "commissions/amounts.h"
#include "commissions/calculation/calculators.h"
#include "commissions/periods/paid_period.h"

namespace {

constexpr int limiteDeVendedores = 1000;

/// A formula that is not fit to be calculated; the message is complete as it stands.
class EFormulaInvalida : public Error
{
public:
    using Error::Error;
};

struct TRegraDaFormula
{
    int codRegra = 0;
    TTipoRegra tipo{};
    QString desRegra;
};

struct TConfiguracaoFormula
{
    /// As stored.
    QString vendedores;
    std::vector<TRegraDaFormula> regras;
};

void ValidaVendedores(const TFormula& formula, const QString& vendedores)
{
    const QString nome = QString("Fórmula %1").arg(formula.chave.codComissao);
    if (vendedores.trimmed().isEmpty())
        throw EFormulaInvalida(nome + " não possui vendedor cadastrado !");
    if (vendedores.count(u',') >= limiteDeVendedores) {
        throw EFormulaInvalida(nome
                               + " possui mais de 1000 vendedores associados!\n"
                                 "Altere a fórmula para limitar o número de vendedores.");
    }
}

template <typename Regra>
constexpr auto calculadora = nullptr;
template <>
constexpr auto calculadora<TRegraVeiculo> = CalculaRegraVeiculo;
template <>
constexpr auto calculadora<TRegraPecas> = CalculaRegraPecas;
template <>
constexpr auto calculadora<TRegraOficina> = CalculaRegraOficina;
template <>
constexpr auto calculadora<TRegraBoqueta> = CalculaRegraBoqueta;
template <>
constexpr auto calculadora<TRegraAgendamento> = CalculaRegraAgendamento;

/// The calculation of one period. What its formulas share is read once, when first needed.
class TCalculoPeriodo
{
public:
    TCalculoPeriodo(Database& banco, const TPeriodo& periodo, const TOpcoesCalculo& opcoes,
                    const TAoProgredir& aoProgredir)
        : m_banco(banco), m_periodo(periodo), m_opcoes(opcoes), m_aoProgredir(aoProgredir)
    {}

    TResultadoFormula Calcula(const TFormula& formula)
    {
        const TConfiguracaoFormula configuracao = LeConfiguracao(formula.chave);
        if (configuracao.regras.empty())
            return {m_periodo, formula, {}, {}};
        ValidaVendedores(formula, configuracao.vendedores);

        TApuracaoFormula apuracao(m_periodo, formula, Usuarios(),
                                  formula.calcDsr ? DiasUteis(formula.chave) : TDiasUteis());
        apuracao.CarregaVendedoresFormula(configuracao.vendedores);
        for (const TRegraDaFormula& regra : configuracao.regras)
            CalculaRegra(formula, regra, apuracao);
        return std::move(apuracao).Conclui();
    }

private:
    TRegistro Abre(const QString& sql) { return TRegistro(m_banco.Query(sql, ParametrosDoPeriodo(m_periodo))); }

    TConfiguracaoFormula LeConfiguracao(const TChaveFormula& chave)
    {
        const TClausulas clausulas = Junta("MCC_COMISSAO_REGRA MCR", "MCO", "EMPRESA, REVENDA, COD_COMISSAO")
                                     + Junta("MCC_REGRA MRE", "MCR", "COD_REGRA") + " and MRE.TIPO_REGRA <> 'D'"
                                     + (m_opcoes.soAtivas ? " and MRE.ATIVA = 'S'" : "")
                                     + FiltroChaves({"MCO.EMPRESA", "MCO.REVENDA", "MCO.COD_COMISSAO"},
                                                    {TChave{chave.empresa, chave.revenda, chave.codComissao}});
        const QString sql = "select MCO.VENDEDOR, MRE.COD_REGRA, MRE.TIPO_REGRA, MRE.DES_REGRA"
                            + De("MCC_COMISSAO MCO", clausulas) + " order by MRE.COD_REGRA";

        TConfiguracaoFormula configuracao;
        for (TRegistro linha = Abre(sql); linha.Proximo();) {
            configuracao.vendedores = linha.Texto("VENDEDOR");
            configuracao.regras.push_back({linha.Inteiro("COD_REGRA"),
                                           OpcaoDaLetra<TTipoRegra>(linha.Texto("TIPO_REGRA")),
                                           linha.Texto("DES_REGRA")});
        }
        return configuracao;
    }

    void CalculaRegra(const TFormula& formula, const TRegraDaFormula& cadastro, TApuracaoFormula& apuracao)
    {
        const std::optional<TRegraDetalhada> detalhada = CarregaRegra(m_banco, cadastro.codRegra, cadastro.tipo);
        if (!detalhada)
            return;

        const auto progride = [&](const QString& fase, int feitos, int total) {
            if (m_aoProgredir)
                m_aoProgredir({formula.descricao, cadastro.desRegra, fase, feitos, total});
        };
        const TSelecao selecao{
            .banco = m_banco,
            .tipoBanco = m_banco.Settings().kind,
            .periodo = m_periodo,
            .vendedoresFormula = apuracao.Vendedores(),
            .considerarOSsemFormaPagamento = m_opcoes.considerarOSsemFormaPagamento,
            .existeTabela = [this](const QString& tabela) { return ExisteTabela(tabela); },
            .chaves = [this](const QString& sql) { return Chaves(sql); },
            .aoProgredir = progride,
            .leituras = m_leituras,
        };
        const auto calcula = [&]<typename Regra>(const Regra& regra) {
            auto documentos = BuscaDocumentos(selecao, regra);
            progride("Calculando Comissão...", 0, 0);
            calculadora<Regra>(regra, std::move(documentos), apuracao);
        };
        std::visit(calcula, *detalhada);
    }

    bool ExisteTabela(const QString& tabela)
    {
        if (!m_tabelas)
            m_tabelas = m_banco.Tables();
        return m_tabelas->contains(tabela);
    }

    const TChaves& Chaves(const QString& sql)
    {
        return m_leituras.Le<TChaves>("chaves " + sql, [&] {
            TChaves chaves;
            for (TRegistro linha = Abre(sql); linha.Proximo();) {
                TChave chave;
                for (int coluna = 0; coluna < linha.Colunas(); ++coluna)
                    chave.append(linha.NaPosicao(coluna));
                chaves.append(chave);
            }
            return chaves;
        });
    }

    const TUsuarios& Usuarios()
    {
        if (!m_usuarios.isEmpty())
            return m_usuarios;
        const QString sql = R"(
            select USU.USUARIO, USU.NOME, USU.CODIGO_FUNCIONAL, USU.CPF, GUR.EMPRESA, GUR.REVENDA
              from GER_USUARIO USU
              left join GER_USUARIO_REVENDA GUR on (GUR.USUARIO = USU.USUARIO and GUR.PADRAO = 'S'))";
        for (TRegistro linha = Abre(sql); linha.Proximo();) {
            if (const int usuario = linha.Inteiro("USUARIO"); !m_usuarios.contains(usuario)) {
                m_usuarios.insert(usuario, {linha.Texto("NOME"), linha.Texto("CODIGO_FUNCIONAL"), linha.Texto("CPF"),
                                            linha.Inteiro("EMPRESA"), linha.Inteiro("REVENDA")});
            }
        }
        return m_usuarios;
    }

    TDiasUteis DiasUteis(const TChaveFormula& chave)
    {
        const auto [dias, nova] = m_diasPorRevenda.try_emplace({chave.empresa, chave.revenda});
        if (nova)
            dias->second = BuscaDiasUteis(chave.empresa, chave.revenda);
        return dias->second;
    }

    TDiasUteis BuscaDiasUteis(int empresa, int revenda)
    {
        const QString sql =
            "select CAL.TIPO_DA_DATA, PAR.VALOR_MEIO_TURNO"
            + De("GER_CALENDARIO CAL", JuntaSeHouver("PEC_PARAMETRO PAR", "CAL", "EMPRESA, REVENDA")
                                           + FiltroPeriodo("CAL.DTA_CALENDARIO")
                                           + FiltroChaves({"CAL.EMPRESA", "CAL.REVENDA"}, {TChave{empresa, revenda}}));
        TDiasUteis dias;
        for (TRegistro dia = Abre(sql); dia.Proximo();) {
            const QString tipo = dia.Texto("TIPO_DA_DATA");
            if (tipo == "N")
                Acumula(dias.uteis, 1);
            else if (tipo == "1" || tipo == "2")
                Acumula(dias.uteis, dia.Valor("VALOR_MEIO_TURNO"));
            else if (tipo == "F")
                Acumula(dias.descanso, 1);
        }
        return dias;
    }

    Database& m_banco;
    const TPeriodo& m_periodo;
    const TOpcoesCalculo& m_opcoes;
    const TAoProgredir& m_aoProgredir;

    TUsuarios m_usuarios;
    std::map<std::pair<int, int>, TDiasUteis> m_diasPorRevenda;
    std::optional<QStringList> m_tabelas;
    TLeiturasDoPeriodo m_leituras;
};

} // namespace

QString ValidaExecucao(const TListaFormulas& marcadas)
{
    const QString aviso = "O campo %1 deve ser preenchido.";
    if (marcadas.formulas.empty())
        return aviso.arg("código da fórmula ");
    if (!marcadas.periodo.inicio.isValid() || !marcadas.periodo.fim.isValid())
        return aviso.arg("período ");
    return {};
}

TCalculoComissao::TCalculoComissao(Database& banco, TOpcoesCalculo opcoes, TAoProgredir aoProgredir)
    : m_banco(banco), m_opcoes(opcoes), m_aoProgredir(std::move(aoProgredir))
{}

TExecucaoCalculo TCalculoComissao::Executa(const TListaFormulas& marcadas) const
{
    TExecucaoCalculo execucao;
    TCalculoPeriodo calculo(m_banco, marcadas.periodo, m_opcoes, m_aoProgredir);
    try {
        // The queries must agree with each other, whatever is billed or reopened meanwhile, and the formulas share
        // what they read. A formula is finished once the next one begins, and the last once the reading ends well.
        Transaction leitura(m_banco);
        std::optional<TResultadoFormula> anterior;
        for (const TFormula& formula : marcadas.formulas) {
            if (anterior)
                execucao.resultados.push_back(*std::move(anterior));
            anterior =
                formula.paga ? TPeriodoPago(m_banco).Recarrega(marcadas.periodo, formula) : calculo.Calcula(formula);
        }
        leitura.Commit();
        if (anterior)
            execucao.resultados.push_back(*std::move(anterior));
    } catch (const EFormulaInvalida& erro) {
        execucao.erro = erro.Message();
    } catch (const Error& erro) {
        execucao.erro = "Erro ao executar fórmula: " + erro.Message();
    }
    return execucao;
}
