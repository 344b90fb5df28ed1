#include "commissions/rules/rule.h"

#include "platform/sql/database.h"

#include <algorithm>

namespace {

/// A stored check list: one character per choice, "1" when ticked. A position beyond its end is not ticked.
struct TMarcas
{
    QString texto;

    bool operator[](qsizetype posicao) const { return posicao < texto.size() && texto[posicao] == u'1'; }
};

/// The amount of a band that a column holds; "%1" in its name stands for the band's number.
using TColunaFaixa = std::pair<double TFaixa::*, const char*>;

/// A rule's row joined with its detail row, read by the kinds of column that these tables have.
class TLinhaRegra
{
public:
    explicit TLinhaRegra(const Cursor& cursor) : m_cursor(cursor) {}

    Value operator[](const QString& coluna) const { return m_cursor[coluna]; }
    QString Texto(const QString& coluna) const { return m_cursor[coluna].AsString(); }
    double Numero(const QString& coluna) const { return m_cursor[coluna].AsFloat(); }
    bool Sim(const QString& coluna) const { return Texto(coluna) == "S"; }
    TMarcas Marcas(const QString& coluna) const { return {Texto(coluna)}; }

    template <typename Opcoes>
    Opcoes Opcao(const QString& coluna) const
    {
        return OpcaoDaLetra<Opcoes>(Texto(coluna));
    }

    TChaves Lista(const QString& coluna, QStringView formato) const
    {
        try {
            return LeChaves(Texto(coluna), formato);
        } catch (const ConversionError& erro) {
            throw Invalida(coluna, erro.Message());
        }
    }

    /// A range needs both its limits.
    std::optional<TAnos> Anos(const QString& prefixo) const
    {
        const Value inicio = m_cursor[prefixo + "_INI"];
        const Value fim = m_cursor[prefixo + "_FIM"];
        if (inicio.IsNull() || fim.IsNull())
            return std::nullopt;
        return TAnos{inicio.AsInteger(), fim.AsInteger()};
    }

    TFaixas Faixas(std::initializer_list<TColunaFaixa> colunas) const
    {
        TFaixas faixas;
        for (int numero = 1; TFaixa & faixa : faixas) {
            faixa.inicio = Numero(QString("FAIXA%1_INI").arg(numero));
            faixa.fim = Numero(QString("FAIXA%1_FIM").arg(numero));
            for (const auto& [membro, coluna] : colunas)
                faixa.*membro = Numero(QString(coluna).arg(numero));
            ++numero;
        }
        return faixas;
    }

    Error Invalida(const QString& coluna, const QString& motivo) const
    {
        return Error(QString("Regra %1, campo %2: %3.").arg(Texto("COD_REGRA"), coluna, motivo));
    }

private:
    const Cursor& m_cursor;
};

void LeComum(const TLinhaRegra& linha, TRegra& regra)
{
    regra.codRegra = linha["COD_REGRA"].AsInteger();
    regra.desRegra = linha.Texto("DES_REGRA");
    regra.verba = linha.Texto("VERBA");
    regra.revendas = linha.Lista("EMPRESA_REVENDA", u"NN");
    regra.departamentos = linha.Lista("DEPARTAMENTO", u"NNN");
    regra.emEquipe = linha.Texto("INCIDENCIA") == "D";
    if (regra.emEquipe)
        regra.equipeVendedores = linha.Lista("EQUIPE_VENDEDORES", u"N");
}

void LeComumOS(const TLinhaRegra& linha, TRegraOS& regra)
{
    LeComum(linha, regra);
    const TMarcas tipos = linha.Marcas("TIPO_OS");
    for (int posicao = 0; const QChar letra : QStringView(u"EIGR")) {
        if (tipos[posicao++])
            regra.tiposServico += letra;
    }
    regra.categoriasPeca = linha.Lista("CATEGORIA_PECA", u"NN");
    regra.categoriasOS = linha.Lista("CATEGORIA_OS", u"NNN");
    regra.naoSubtrairFranquia = linha.Sim("NAO_SUBTRAIR_FRANQUIA");
    regra.perComissaoTotal = linha.Numero("PER_COMISSAO_TOTAL");
}

TImpostosPecas ImpostosPecas(const TMarcas& marcas, double perOutros)
{
    return {marcas[0], marcas[1], marcas[2], marcas[3], marcas[4] ? perOutros : 0};
}

TImpostosServicos ImpostosServicos(const TMarcas& marcas, double perOutros)
{
    return {marcas[0], marcas[1], marcas[2], marcas[3], marcas[4], marcas[5] ? perOutros : 0};
}

TRegraDetalhada LeVeiculo(const TLinhaRegra& linha)
{
    TRegraVeiculo regra;
    LeComum(linha, regra);
    regra.transacoesVenda = linha.Lista("TRANSACAO_VENDA", u"S");
    regra.transacoesDevolucao = linha.Lista("TRANSACAO_DEVOLUCAO", u"S");
    regra.transacoesCompra = linha.Lista("TRANSACAO_COMPRA", u"S");
    regra.modelos = linha.Lista("MODELO", u"NS");
    regra.veiculos = linha.Lista("VEICULO", u"NS");
    regra.tipoVendedor = linha.Lista("TIPO_COMISSAO", u"S");
    regra.anosFabricacao = linha.Anos("ANO_FAB");
    regra.anosModelo = linha.Anos("ANO_MOD");
    regra.porDataEntrega = linha.Texto("TIPO_DATA_SELECAO") == "E";

    // In both pairs of check marks, ticking neither is the same as ticking both.
    const QString novoUsado = linha.Texto("NOVO_USADO");
    if (novoUsado == "10" || novoUsado == "01")
        regra.novoUsado.append(TChave{novoUsado == "10" ? "N" : "U"});
    regra.vendasNormais = linha.Texto("TIPO_VENDA") != "01";
    regra.vendasDiretas = linha.Texto("TIPO_VENDA") != "10";

    regra.perComissao = linha.Numero("PER_COMISSAO");
    regra.valComissao = linha.Numero("VAL_COMISSAO");
    regra.faixas = linha.Faixas({{&TFaixa::percentual, "PER_FAIXA%1"}, {&TFaixa::valor, "VAL_FAIXA%1"}});
    regra.porVeiculo = linha.Texto("TIPO_CALCULO") == "V";
    regra.tipoFaixa = linha.Opcao<TRegraVeiculo::Medida>("TIPO_FAIXA");
    regra.aplicarSobre = linha.Opcao<TRegraVeiculo::Base>("APLICAR_SOBRE");
    regra.lucroAplicarSobre = linha.Opcao<TRegraVeiculo::Lucro>("LUCRO_APLICAR_SOBRE");
    regra.comissaoVendaDireta = linha.Opcao<TRegraVeiculo::ComissaoDireta>("COMISSAO_VENDA_DIRETA");
    regra.temFormulaCusteio = linha["LINHAS_CUSTEIO"].AsInteger() > 0;
    return regra;
}

TRegraDetalhada LePecas(const TLinhaRegra& linha)
{
    TRegraPecas regra;
    LeComum(linha, regra);
    regra.transacoesVenda = linha.Lista("TRANSACAO_VENDA", u"S");
    regra.transacoesDevolucao = linha.Lista("TRANSACAO_DEVOLUCAO", u"S");
    regra.grupos = linha.Lista("GRUPO", u"SN");
    regra.categorias = linha.Lista("CATEGORIA", u"NN");
    regra.tipoVendedor = linha.Lista("TIPO_COMISSAO", u"S");
    regra.ignorarVendasInternas = linha.Sim("IGNORAR_VENDAS_INTERNAS");
    regra.tipoVenda = linha.Opcao<TRegraPecas::Promocao>("TIPO_VENDA");

    const double perOutros = linha.Numero("PER_IMPOSTO_OUTROS");
    regra.impostosVenda = ImpostosPecas(linha.Marcas("IMPOSTOS_PECAS"), perOutros);
    regra.impostosRentabilidade = ImpostosPecas(linha.Marcas("IMPOSTOS_PECAS_RENTABILIDADE"), perOutros);
    regra.condicoesAVista = linha.Lista("CONDICAO_AVISTA", u"NN");
    regra.condicoesAPrazo = linha.Lista("CONDICAO_APRAZO", u"NN");
    regra.perComissao = linha.Numero("PER_COMISSAO");
    regra.faixas = linha.Faixas({{&TFaixa::percentual, "PER_FAIXA%1"},
                                 {&TFaixa::valor, "VAL_FAIXA%1"},
                                 {&TFaixa::perAVista, "PER_FAIXA%1_AVISTA"},
                                 {&TFaixa::perAPrazo, "PER_FAIXA%1_APRAZO"}});
    regra.sobreLucro = linha.Texto("APLICAR_SOBRE") == "L";
    regra.tipoCalculo = linha.Opcao<TRegraPecas::Calculo>("TIPO_CALCULO");
    regra.tipoFaixa = linha.Opcao<TRegraPecas::Medida>("TIPO_FAIXA");
    regra.tratarTipoCalculoQtd = linha.Sim("TRATAR_TIPO_CALCULO_QTD");
    return regra;
}

TRegraDetalhada LeOficina(const TLinhaRegra& linha)
{
    TRegraOficina regra;
    LeComumOS(linha, regra);
    regra.tipoComissao = linha.Opcao<TRegraOficina::Creditado>("TIPO_COMISSAO");
    regra.consideraPecas = linha.Marcas("CONSIDERAR_PECA_SERVICO")[0];
    regra.consideraServicos = linha.Marcas("CONSIDERAR_PECA_SERVICO")[1];
    regra.consideraFranquia = linha.Marcas("TIPO_OS")[4];
    regra.categoriasServico = linha.Lista("CATEGORIA_SERVICO", u"NN");

    if (const TMarcas marcas = linha.Marcas("IMPOSTOS_PECAS"); !marcas.texto.isEmpty())
        regra.impostosPecas = ImpostosPecas(marcas, linha.Numero("PER_IMPOSTO_OUTROS_PEC"));
    // Five zeros alone mean "no taxes"; the six that the list has today do not.
    if (const TMarcas marcas = linha.Marcas("IMPOSTOS_SERVICOS"); !marcas.texto.isEmpty() && marcas.texto != "00000")
        regra.impostosServicos = ImpostosServicos(marcas, linha.Numero("PER_IMPOSTO_OUTROS_SERV"));

    regra.perComissaoPeca = linha.Numero("PER_COMISSAO_PECA");
    regra.perComissaoServico = linha.Numero("PER_COMISSAO_SERVICO");
    regra.faixas = linha.Faixas({{&TFaixa::percentual, "PER_TOTAL_FAIXA%1"},
                                 {&TFaixa::perPeca, "PER_PECA_FAIXA%1"},
                                 {&TFaixa::perServico, "PER_SERVICO_FAIXA%1"}});
    regra.tipoFaixa = linha.Opcao<TRegraOficina::Valor>("TIPO_FAIXA");
    regra.aplicarSobre = linha.Opcao<TRegraOficina::Valor>("APLICAR_SOBRE");
    return regra;
}

TRegraDetalhada LeBoqueta(const TLinhaRegra& linha)
{
    TRegraBoqueta regra;
    LeComumOS(linha, regra);
    regra.consideraDesconto = linha.Sim("CONSIDERA_DESCONTO");
    regra.faixas = linha.Faixas({{&TFaixa::percentual, "PER_TOTAL_FAIXA%1"}});
    return regra;
}

TRegraDetalhada LeAgendamento(const TLinhaRegra& linha)
{
    TRegraAgendamento regra;
    LeComum(linha, regra);
    regra.categoriasOS = linha.Lista("CATEGORIA_OS", u"NNN");
    regra.tiposRevisao = linha.Lista("TIPO_REVISAO_SERVICO", u"N");
    const TMarcas marcas = linha.Marcas("STATUS");
    for (int posicao = 0; const TStatusAtendimento& status : statusDeAtendimento) {
        if (marcas[posicao++])
            regra.status.append(TChave{status.codigo});
    }
    if (const QString iniciativa = linha.Texto("INICIATIVA"); iniciativa == "A" || iniciativa == "P")
        regra.iniciativa.append(TChave{iniciativa});
    if (!QStringList{"A", "C", "O", "T"}.contains(linha.Texto("TIPO_DATA_SELECAO")))
        throw linha.Invalida("TIPO_DATA_SELECAO", "tipo de data não informado");
    regra.tipoDataSelecao = linha.Opcao<TRegraAgendamento::Data>("TIPO_DATA_SELECAO");

    regra.perComissao = linha.Numero("PER_COMISSAO");
    regra.valPorContato = linha.Numero("VAL_POR_CONTATO");
    regra.faixas = linha.Faixas({{&TFaixa::percentual, "PER_FAIXA%1"}, {&TFaixa::valor, "VALOR_FAIXA%1"}});
    regra.faixaPorValor = linha.Texto("TIPO_FAIXA") == "V";
    return regra;
}

struct TTabelaDetalhe
{
    TTipoRegra tipo;
    const char* nome;
    TRegraDetalhada (*le)(const TLinhaRegra&);
};

constexpr TTabelaDetalhe tabelasDetalhe[] = {
    {TTipoRegra::Veiculos, "MCC_REGRA_VEICULO", LeVeiculo},
    {TTipoRegra::Pecas, "MCC_REGRA_PECA", LePecas},
    {TTipoRegra::Oficina, "MCC_REGRA_OFICINA", LeOficina},
    {TTipoRegra::Boqueta, "MCC_REGRA_BOQUETA", LeBoqueta},
    {TTipoRegra::Agendamento, "MCC_REGRA_AGENDAMENTO", LeAgendamento},
};

} // namespace

bool TRegraVeiculo::PagaPorFaixas() const
{
    const TFaixa& primeira = faixas.front();
    return perComissao == 0 && valComissao == 0
           && (primeira.fim != 0 || primeira.percentual != 0 || primeira.valor != 0);
}

bool VerbaValida(const QString& verba)
{
    return !verba.isEmpty() && std::ranges::all_of(verba, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<TRegraDetalhada> CarregaRegra(Database& banco, int codRegra, TTipoRegra tipo)
{
    const auto* tabela = std::ranges::find(tabelasDetalhe, tipo, &TTabelaDetalhe::tipo);
    if (tabela == std::end(tabelasDetalhe))
        return std::nullopt;

    Cursor cursor = banco.Query(QString(R"(
        select MRV.*, MRE.DES_REGRA, MRE.VERBA,
               (select count(*) from MCC_REGRA_FORMULA_CUSTEIO MFC where MFC.COD_REGRA = MRE.COD_REGRA) LINHAS_CUSTEIO
          from MCC_REGRA MRE
         inner join %1 MRV on (MRV.COD_REGRA = MRE.COD_REGRA)
         where MRE.COD_REGRA = %2)")
                                    .arg(tabela->nome)
                                    .arg(codRegra));
    if (!cursor.Next())
        return std::nullopt;
    return tabela->le(TLinhaRegra(cursor));
}
