#include "commissions/calculation/tally.h"

#include "commissions/amounts.h"
#include "platform/error.h"
#include "utils/documents.h"

namespace {

TChaves LeVendedores(const QString& vendedores, const TFormula& formula)
{
    try {
        return LeChaves(vendedores, u"N");
    } catch (const ConversionError& erro) {
        throw Error(QString("Fórmula %1, campo VENDEDOR: %2.").arg(formula.chave.codComissao).arg(erro.Message()));
    }
}

void AcumulaPorTipo(TRegraComissao& linha, const TCredito& credito)
{
    switch (credito.tipo) {
    case TCodigoTipoVenda::NormalNovo:
        Acumula(linha.totalVendaNormal, credito.venda);
        Acumula(linha.totalLucroNormal, credito.lucro);
        break;
    case TCodigoTipoVenda::NormalUsado:
        Acumula(linha.totalVendaUsados, credito.venda);
        Acumula(linha.totalLucroUsados, credito.lucro);
        break;
    case TCodigoTipoVenda::Direta:
        Acumula(linha.totalVendaDireta, credito.venda);
        Acumula(linha.totalLucroDireta, credito.lucro);
        Acumula(linha.totalComissaoDireta, credito.comissaoDireta);
        break;
    case TCodigoTipoVenda::CompraUsado: Acumula(linha.totalCompraUsados, credito.venda); break;
    case TCodigoTipoVenda::Agendamento: linha.totalQtdeContatos += credito.quantidade; break;
    case TCodigoTipoVenda::Outro:
        Acumula(linha.totalPecas, credito.pecas);
        Acumula(linha.totalServicos, credito.servicos);
        Acumula(linha.totalFranquia, credito.franquia);
        break;
    }
}

} // namespace

TApuracaoFormula::TApuracaoFormula(const TPeriodo& periodo, const TFormula& formula, TUsuarios usuarios,
                                   TDiasUteis dias)
    : m_resultado{periodo, formula, {}, {}}, m_usuarios(std::move(usuarios)), m_dias(dias)
{}

void TApuracaoFormula::CarregaVendedoresFormula(const QString& vendedores)
{
    for (const TChave& chave : LeVendedores(vendedores, m_resultado.formula)) {
        const auto usuario = m_usuarios.constFind(chave.first().AsInteger());
        if (usuario == m_usuarios.cend())
            continue;

        const auto [posicao, novo] = m_resumos.try_emplace(usuario.key());
        if (novo)
            m_vendedores.push_back(usuario.key());
        TResumo& resumo = posicao->second;
        Identifica(resumo, usuario.key());
        resumo.desComissao = m_resultado.formula.descricao;
        resumo.nome = usuario->nome;
        resumo.codFuncional = usuario->codFuncional.isEmpty() ? "0" : usuario->codFuncional;
        resumo.cpf = QELUtils::FormataCPF(usuario->cpf.isEmpty() ? "0" : usuario->cpf);
        resumo.empresaUsuario = usuario->empresa;
        resumo.revendaUsuario = usuario->revenda;
    }
    if (m_resumos.empty())
        throw Error(QString("Nenhum Vendedor Selecionada na Fórmula : '%1'").arg(vendedores));
}

TResultadoFormula TApuracaoFormula::Conclui() &&
{
    for (TResumo& resumo : std::views::values(m_resumos)) {
        for (double* total : {&resumo.totalDsr, &resumo.totalComissao, &resumo.totalSalario})
            *total = SemRuido(*total);
        m_resultado.resumos.push_back(std::move(resumo));
    }
    Ordena(m_resultado);
    return std::move(m_resultado);
}

void TApuracaoFormula::Identifica(TLinhaResultado& linha, int vendedor) const
{
    const TChaveFormula& chave = m_resultado.formula.chave;
    linha = {m_resultado.periodo.codigo, chave.empresa, chave.revenda, chave.codComissao, vendedor};
}

double TApuracaoFormula::CalculaDSR(double valor) const
{
    if (m_dias.uteis == 0) {
        const TChaveFormula& chave = m_resultado.formula.chave;
        throw Error(
            QString("O calendário da revenda %1.%2 não tem dias úteis no período; não é possível calcular o DSR.")
                .arg(chave.empresa)
                .arg(chave.revenda));
    }
    return valor / m_dias.uteis * m_dias.descanso;
}

void TApuracaoFormula::FechaRegraComissao(TRegraComissao linha, TResumo& resumo)
{
    const TFormula& formula = m_resultado.formula;
    linha.totalComissao = SemRuido(linha.totalComissao);
    linha.totalSalario = linha.totalComissao + linha.totalExtra;

    // The rest is no decimal fraction, so these sums keep all their digits until the formula is concluded.
    const double dsr = formula.calcDsr ? CalculaDSR(linha.totalComissao) : 0;
    resumo.totalExtra += linha.totalExtra;
    resumo.totalDsr += dsr;
    resumo.totalComissao += linha.totalComissao - (formula.dsrEmbutido ? dsr : 0);
    resumo.totalSalario += linha.totalSalario + (formula.dsrEmbutido ? 0 : dsr);
    m_resultado.regras.push_back(std::move(linha));
}

TApuracaoRegra::TApuracaoRegra(TApuracaoFormula& formula, const TRegra& regra, TTipoRegra tipo,
                               QStringList colunasOcultas)
    : m_formula(formula), m_emEquipe(regra.emEquipe), m_equipe(formula.Vendedores())
{
    m_modelo.codRegra = regra.codRegra;
    m_modelo.desRegra = regra.desRegra;
    m_modelo.verba = regra.verba;
    m_modelo.tipoRegra = Letra(tipo);
    m_modelo.desTipoRegra = DesTipoRegra(tipo);
    m_modelo.colunasOcultas = std::move(colunasOcultas);
}

void TApuracaoRegra::Fecha(const std::function<void(TRegraComissao&, TResumo&)>& calculaComissao)
{
    for (auto& [vendedor, emApuracao] : std::exchange(m_linhas, {})) {
        TRegraComissao& linha = emApuracao.linha;
        // When returns cancel the sales out, the percentages stay as the last document before that left them.
        if (const auto& totais = emApuracao.lucroVendasDescontos) {
            const auto [lucro, vendas, descontos] = *totais;
            linha.perLucro = Centavos(Proporcao(lucro, vendas));
            linha.perDescontos = Centavos(Proporcao(descontos, vendas + descontos));
        }
        // A month's documents stay for the grid and for paying: without the slack of their growth.
        std::visit([](auto& analiticos) { analiticos.shrink_to_fit(); }, linha.analiticos);
        TResumo deQuemNaoEstaNaFormula;
        const auto achado = m_formula.m_resumos.find(vendedor);
        TResumo& resumo = achado == m_formula.m_resumos.end() ? deQuemNaoEstaNaFormula : achado->second;
        calculaComissao(linha, resumo);
        m_formula.FechaRegraComissao(std::move(linha), resumo);
    }
}

TRegraComissao& TApuracaoRegra::AcumulaRegraComissao(int vendedor, const TCredito& credito)
{
    TLinhaEmApuracao& emApuracao = LinhaDoVendedor(vendedor);
    TRegraComissao& linha = emApuracao.linha;
    Acumula(linha.totalVendas, credito.venda);
    Acumula(linha.totalDescontos, credito.desconto);
    Acumula(linha.totalLucro, credito.lucro);
    Acumula(linha.totalPagamento, credito.pago);
    Acumula(linha.totalComissao, credito.comissao);
    linha.totalQtde += credito.quantidade;
    AcumulaPorTipo(linha, credito);

    if (linha.totalVendas != 0)
        emApuracao.lucroVendasDescontos = {linha.totalLucro, linha.totalVendas, linha.totalDescontos};
    return linha;
}

TApuracaoRegra::TLinhaEmApuracao& TApuracaoRegra::LinhaDoVendedor(int vendedor)
{
    const auto [posicao, nova] = m_linhas.try_emplace(vendedor);
    TRegraComissao& linha = posicao->second.linha;
    if (nova) {
        linha = m_modelo;
        const TUsuario usuario = m_formula.m_usuarios.value(vendedor);
        m_formula.Identifica(linha, vendedor);
        linha.nome = usuario.nome;
        linha.codFuncional = usuario.codFuncional;
        linha.cpf = usuario.cpf;
    }
    return posicao->second;
}

void TApuracaoRegra::Numera(TAnalitico& analitico, int vendedor)
{
    m_formula.Identifica(analitico, vendedor);
    analitico.codRegra = m_modelo.codRegra;
    analitico.ordem = ++m_ultimaOrdem;
    analitico.desFormula = m_formula.m_resultado.formula.descricao;
    analitico.desRegra = m_modelo.desRegra;
}
