#include "commissions/calculation/vehicle_sales.h"

#include "commissions/amounts.h"
#include "commissions/calculation/period_notes.h"

#include <QStringList>

#include <cmath>
#include <map>

namespace {

bool NosAnos(const std::optional<TAnos>& anos, const Value& ano)
{
    return !anos || (!ano.IsNull() && anos->inicio <= ano.AsInteger() && ano.AsInteger() <= anos->fim);
}

struct TLinhaVeiculo
{
    Value veiculo;
    double desconto = 0;
};

/// By the place of its note in the period's notes, the note's vehicle lines FMV in the table's order.
using TLinhasVeiculo = QHash<size_t, std::vector<TLinhaVeiculo>>;

const TLinhasVeiculo& LinhasVeiculo(const TSelecao& selecao, const TRegra& regra, const TNotasDoPeriodo& notas)
{
    return selecao.leituras.Le<TLinhasVeiculo>("linhas de veículo" + FiltroRevendas(regra, "FMC"), [&] {
        TLinhasVeiculo linhas;
        if (notas.notas.empty())
            return linhas;
        const QString sql = "select FMV.EMPRESA, FMV.REVENDA, FMV.NUMERO_NOTA_FISCAL, FMV.SERIE_NOTA_FISCAL,"
                            " FMV.TIPO_TRANSACAO, FMV.CONTADOR, FMV.VEICULO, FMV.VAL_DESCONTO"
                            + De("FAT_MOVIMENTO_VEICULO FMV", FaixasDasNotas(notas.notas, "FMV"));
        for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
            const TChaveNota chave{linha.NaPosicao(0).AsInteger(), linha.NaPosicao(1).AsInteger(),
                                   linha.NaPosicao(2).AsInteger(), linha.NaPosicao(3).AsString(),
                                   linha.NaPosicao(4).AsString(),  linha.NaPosicao(5).AsInteger()};
            if (const TNotaDoPeriodo* nota = notas.Busca(chave))
                linhas[size_t(nota - notas.notas.data())].push_back(
                    {linha.NaPosicao(6), SemRuido(linha.NaPosicao(7).AsFloat())});
        }
        return linhas;
    });
}

struct TVeiculo
{
    Value empresa;
    Value veiculo;
    Value modelo;
    Value novoUsado;
    Value chassi;
    Value revendaOrigem;
    Value notificacaoCredito;
};

struct TModelo
{
    Value desModelo;
    Value familia;
};

struct TProposta
{
    Value empresa;
    Value revenda;
    Value proposta;
    Value negociacaoFinal;
};

struct TFicha
{
    Value anoFabricacao;
    Value anoModelo;
};

struct TPagamento
{
    Value empresa;
    Value condicao;
    Value valor;
};

/// A key of a company's code as the tables join it: none when a part is null, and texts without their trailing
/// blanks.
using TCodigoNaEmpresa = std::pair<int, QString>;

std::optional<TCodigoNaEmpresa> CodigoNaEmpresa(const Value& empresa, const Value& codigo)
{
    if (empresa.IsNull() || codigo.IsNull())
        return std::nullopt;
    return TCodigoNaEmpresa{empresa.AsInteger(), SemBrancos(codigo.AsString())};
}

std::optional<std::pair<int, int>> Numeros(const Value& primeiro, const Value& segundo)
{
    if (primeiro.IsNull() || segundo.IsNull())
        return std::nullopt;
    return std::pair{primeiro.AsInteger(), segundo.AsInteger()};
}

/// The entry of a key, when the key has no null.
template <typename Mapa, typename Chave>
const typename Mapa::mapped_type* BuscaChave(const Mapa& mapa, const std::optional<Chave>& chave)
{
    if (!chave)
        return nullptr;
    const auto achado = mapa.constFind(*chave);
    return achado == mapa.cend() ? nullptr : &*achado;
}

template <typename Chave>
bool ContemChave(const QSet<Chave>& conjunto, const std::optional<Chave>& chave)
{
    return chave && conjunto.contains(*chave);
}

/// The vehicles, their models and families, the proposals by contact with their negotiations and payments, and the
/// follow-up sheets, read whole once per run. A row with a null in its key joins nothing and is left out.
struct TCadastrosVeiculos
{
    QHash<TCodigoNaEmpresa, TVeiculo> veiculos;
    QHash<TCodigoNaEmpresa, TModelo> modelos;
    QSet<std::pair<int, int>> familias;
    QSet<std::pair<int, int>> parametros;
    /// By company, dealership and contact, in the table's order.
    QHash<TNumeroNaRevenda, std::vector<TProposta>> propostasDoContato;
    /// Company, dealership and proposal, and the negotiation.
    QSet<std::pair<TNumeroNaRevenda, int>> negociacoes;
    /// By company, dealership and proposal, in all negotiations.
    QHash<TNumeroNaRevenda, std::vector<TPagamento>> pagamentos;
    /// By chassis.
    QHash<QString, TFicha> fichas;
};

const TCadastrosVeiculos& CadastrosVeiculos(const TSelecao& selecao)
{
    return selecao.leituras.Le<TCadastrosVeiculos>("cadastros de veículos", [&] {
        TCadastrosVeiculos lidos;
        const auto le = [&](const QString& sql, auto lida) {
            for (TRegistro linha = selecao.Abre(sql); linha.Proximo();)
                lida(linha);
        };
        le("select VEI.EMPRESA, VEI.VEICULO, VEI.MODELO, VEI.NOVO_USADO, VEI.CHASSI, VEI.REVENDA_ORIGEM,"
           " VEI.DTA_NOTIFICACAO_CREDITO from VEI_VEICULO VEI",
           [&](const TRegistro& linha) {
               if (const auto chave = CodigoNaEmpresa(linha.NaPosicao(0), linha.NaPosicao(1)))
                   lidos.veiculos[*chave] = {linha.NaPosicao(0), linha.NaPosicao(1), linha.NaPosicao(2),
                                             linha.NaPosicao(3), linha.NaPosicao(4), linha.NaPosicao(5),
                                             linha.NaPosicao(6)};
           });
        le("select VMO.EMPRESA, VMO.MODELO, VMO.DES_MODELO, VMO.FAMILIA from VEI_MODELO VMO",
           [&](const TRegistro& linha) {
               if (const auto chave = CodigoNaEmpresa(linha.NaPosicao(0), linha.NaPosicao(1)))
                   lidos.modelos[*chave] = {linha.NaPosicao(2), linha.NaPosicao(3)};
           });
        le("select VFA.EMPRESA, VFA.FAMILIA from VEI_FAMILIA VFA", [&](const TRegistro& linha) {
            if (const auto chave = Numeros(linha.NaPosicao(0), linha.NaPosicao(1)))
                lidos.familias.insert(*chave);
        });
        le("select PAR.EMPRESA, PAR.REVENDA from VEI_PARAMETRO PAR", [&](const TRegistro& linha) {
            if (const auto chave = Numeros(linha.NaPosicao(0), linha.NaPosicao(1)))
                lidos.parametros.insert(*chave);
        });
        le("select VPR.EMPRESA, VPR.REVENDA, VPR.CONTATO, VPR.PROPOSTA, VPR.NEGOCIACAO_FINAL from VEI_PROPOSTA VPR",
           [&](const TRegistro& linha) {
               if (const auto chave = CodigoNaRevenda(linha.NaPosicao(0), linha.NaPosicao(1), linha.NaPosicao(2)))
                   lidos.propostasDoContato[*chave].push_back(
                       {linha.NaPosicao(0), linha.NaPosicao(1), linha.NaPosicao(3), linha.NaPosicao(4)});
           });
        le("select VNE.EMPRESA, VNE.REVENDA, VNE.PROPOSTA, VNE.NEGOCIACAO from VEI_NEGOCIACAO VNE",
           [&](const TRegistro& linha) {
               const auto proposta = CodigoNaRevenda(linha.NaPosicao(0), linha.NaPosicao(1), linha.NaPosicao(2));
               if (const Value negociacao = linha.NaPosicao(3); proposta && !negociacao.IsNull())
                   lidos.negociacoes.insert({*proposta, negociacao.AsInteger()});
           });
        le("select VP.EMPRESA, VP.REVENDA, VP.PROPOSTA, VP.CONDICAO, VP.VAL_PAGAMENTO from VEI_PAGAMENTO VP",
           [&](const TRegistro& linha) {
               if (const auto chave = CodigoNaRevenda(linha.NaPosicao(0), linha.NaPosicao(1), linha.NaPosicao(2)))
                   lidos.pagamentos[*chave].push_back({linha.NaPosicao(0), linha.NaPosicao(3), linha.NaPosicao(4)});
           });
        le("select OFS.CHASSI, OFS.ANO_FABRICACAO, OFS.ANO_MODELO from OFI_FICHA_SEGUIMENTO OFS",
           [&](const TRegistro& linha) {
               if (const Value chassi = linha.NaPosicao(0); !chassi.IsNull())
                   lidos.fichas[SemBrancos(chassi.AsString())] = {linha.NaPosicao(1), linha.NaPosicao(2)};
           });
        return lidos;
    });
}

/// Of the negotiation a proposal ended in, when it has one.
bool Negociada(const TCadastrosVeiculos& cadastros, const TProposta& proposta)
{
    const auto chave = CodigoNaRevenda(proposta.empresa, proposta.revenda, proposta.proposta);
    return chave && !proposta.negociacaoFinal.IsNull()
           && cadastros.negociacoes.contains({*chave, proposta.negociacaoFinal.AsInteger()});
}

/// The sum of the proposal's payments whose condition counts, which the database keeps to the fourth decimal; none
/// when no payment's condition counts.
std::optional<TUnidades> PagamentosComissionados(const TCadastrosVeiculos& cadastros, const TProposta& proposta,
                                                 const QSet<TChave>& condicoes)
{
    const auto* pagamentos =
        BuscaChave(cadastros.pagamentos, CodigoNaRevenda(proposta.empresa, proposta.revenda, proposta.proposta));
    if (!pagamentos)
        return std::nullopt;
    std::optional<TUnidades> soma;
    for (const TPagamento& pagamento : *pagamentos) {
        if (!NaLista(condicoes, pagamento.empresa, pagamento.condicao))
            continue;
        if (!soma)
            soma = TUnidades();
        if (!pagamento.valor.IsNull())
            *soma = soma->value_or(0) + std::llround(pagamento.valor.AsFloat() * unidadesPorReal);
    }
    return soma;
}

struct TPagamentoTitulo
{
    Value titulo;
    Value duplicata;
    QDateTime data;
    /// Less its discount.
    TUnidades valor;
};

/// By company, dealership and operation, the payments within the period of the operation's titles FT, title after
/// title, each title's in the table's order.
using TPagamentosTitulos = QHash<TChave, std::vector<TPagamentoTitulo>>;

const TPagamentosTitulos& PagamentosTitulos(const TSelecao& selecao, const TRegra& regra, const TNotasDoPeriodo& notas)
{
    return selecao.leituras.Le<TPagamentosTitulos>("títulos pagos" + FiltroRevendas(regra, "FMC"), [&] {
        TPagamentosTitulos pagamentos;
        TMomentos momento;
        TIntervalos faixas;
        for (const TNotaDoPeriodo& nota : notas.notas)
            faixas.Inclui(nota.chave.empresa, nota.chave.revenda, nota.operacao);
        if (faixas.Vazias())
            return pagamentos;
        // The titles of the ranges of the notes' operations, a scan of the period's part of the table.
        const QString sql = "select FT.EMPRESA, FT.REVENDA, FT.OPERACAO, FT.TITULO, FT.DUPLICATA, FTP.DTA_PAGAMENTO,"
                            " FTP.VAL_PAGAMENTO, FTP.VAL_DESCONTO"
                            + De("FIN_TITULO FT", JuntaSeHouver("FIN_TITULO_PAGAMENTO FTP", "FT",
                                                                "EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO",
                                                                FiltroPeriodo("FTP.DTA_PAGAMENTO"))
                                                      + faixas.Filtro("FT", "OPERACAO"));
        for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
            const Value data = linha.NaPosicao(5);
            if (data.IsNull())
                continue;
            const TUnidades pago = Unidades(linha.NaPosicao(6));
            pagamentos[{linha.NaPosicao(0), linha.NaPosicao(1), linha.NaPosicao(2)}].push_back({
                .titulo = linha.NaPosicao(3),
                .duplicata = linha.NaPosicao(4),
                .data = momento(data),
                .valor = pago ? TUnidades(*pago - Unidades(linha.NaPosicao(7)).value_or(0)) : std::nullopt,
            });
        }
        return pagamentos;
    });
}

/// The operations (company, dealership, operation) that a billed note of the period returns.
QSet<TChave> OperacoesDevolvidas(const TNotasDoPeriodo& notas)
{
    QSet<TChave> devolvidas;
    for (const TNotaDoPeriodo& nota : notas.notas) {
        if (nota.status == u"F" && nota.fatoperacaoOriginal)
            devolvidas.insert({nota.chave.empresa, nota.chave.revenda, *nota.fatoperacaoOriginal});
    }
    return devolvidas;
}

} // namespace

std::vector<TDocumentoVeiculo> JuntaVendasVeiculos(const TSelecao& selecao, const TRegraVeiculo& regra,
                                                   const TVendasVeiculos& vendas)
{
    const QString fase = "Vendas Normais de Veículos ...";
    selecao.aoProgredir(fase, 0, 0);
    std::vector<TDocumentoVeiculo> documentos;
    if (vendas.transacoes.isEmpty() || vendas.condicoes.isEmpty()) {
        selecao.aoProgredir(fase, 0, 0);
        return documentos;
    }
    const TNotasDoPeriodo& notas = NotasDoPeriodo(selecao, regra);
    const TLinhasVeiculo& linhasVeiculo = LinhasVeiculo(selecao, regra, notas);
    const TCadastrosDasNotas& cadastros = CadastrosDasNotas(selecao);
    const TCadastrosVeiculos& veiculos = CadastrosVeiculos(selecao);
    const std::optional<QSet<int>> vendedores = selecao.VendedoresDaRegra(regra);
    const QSet<TChave> transacoes = ConjuntoSemBrancos(vendas.transacoes);
    const QSet<TChave> condicoes = ConjuntoSemBrancos(vendas.condicoes);
    const QSet<TChave> departamentos = ConjuntoSemBrancos(regra.departamentos);
    const QSet<TChave> modelos = ConjuntoSemBrancos(regra.modelos);
    const QSet<TChave> veiculosDaRegra = ConjuntoSemBrancos(regra.veiculos);
    const QSet<TChave> novoUsado = ConjuntoSemBrancos(regra.novoUsado);
    const QSet<TChave> tiposVendedor = ConjuntoSemBrancos(regra.tipoVendedor);
    // A sale returned within the period never counted.
    const QSet<TChave> devolvidas = OperacoesDevolvidas(notas);
    const TPagamentosTitulos* titulos = vendas.comPagamentos ? &PagamentosTitulos(selecao, regra, notas) : nullptr;

    QSet<QString> textos;
    const auto repetido = [&](const Value& valor) { return *textos.insert(valor.AsString()); };
    // A proposal counts, with the same payments, for every seller and line of its contact's notes.
    QHash<const TProposta*, std::optional<TUnidades>> pagosDasPropostas;
    const auto pagoDaProposta = [&](const TProposta& proposta) {
        return UmaVez(pagosDasPropostas, &proposta, [&] {
            return Negociada(veiculos, proposta) ? PagamentosComissionados(veiculos, proposta, condicoes)
                                                 : std::nullopt;
        });
    };
    for (size_t posicao = 0; posicao < notas.notas.size(); ++posicao) {
        const auto achadas = linhasVeiculo.constFind(posicao);
        if (achadas == linhasVeiculo.cend())
            continue;
        const TNotaDoPeriodo& nota = notas.notas[posicao];
        const TChaveNota& chave = nota.chave;
        const TChave departamento{chave.empresa, chave.revenda, nota.departamento};
        const Value* nomeDepartamento = Busca(cadastros.nomesDepartamentos, departamento);
        if (nota.status != u"F" || !transacoes.contains({SemBrancos(chave.tipoTransacao)}) || !nomeDepartamento
            || !NaLista(departamentos, chave.empresa, chave.revenda, nota.departamento)
            || !veiculos.parametros.contains({chave.empresa, chave.revenda})
            || (nota.fatoperacao && devolvidas.contains({chave.empresa, chave.revenda, *nota.fatoperacao})))
            continue;
        const auto* propostas =
            nota.contato ? BuscaChave(veiculos.propostasDoContato,
                                      std::optional(TNumeroNaRevenda{chave.empresa, chave.revenda, *nota.contato}))
                         : nullptr;
        const std::vector<TPagamentoTitulo>* pagos =
            titulos ? Busca(*titulos, {chave.empresa, chave.revenda, nota.operacao}) : nullptr;
        if (!propostas || (titulos && !pagos))
            continue;

        for (const TLinhaVeiculo& linha : *achadas) {
            const TVeiculo* veiculo = BuscaChave(veiculos.veiculos, CodigoNaEmpresa(chave.empresa, linha.veiculo));
            if (!veiculo)
                continue;
            const TModelo* modelo = BuscaChave(veiculos.modelos, CodigoNaEmpresa(veiculo->empresa, veiculo->modelo));
            const TFicha* ficha =
                veiculo->chassi.IsNull()
                    ? nullptr
                    : BuscaChave(veiculos.fichas, std::optional(SemBrancos(veiculo->chassi.AsString())));
            if (!modelo || !ContemChave(veiculos.familias, Numeros(veiculo->empresa, modelo->familia)) || !ficha
                || !NaLista(modelos, veiculo->empresa, veiculo->modelo)
                || !NaLista(veiculosDaRegra, veiculo->empresa, veiculo->veiculo)
                || !NosAnos(regra.anosFabricacao, ficha->anoFabricacao) || !NosAnos(regra.anosModelo, ficha->anoModelo)
                || !NaLista(novoUsado, veiculo->novoUsado))
                continue;

            for (const TVendedorNota& vendedor : nota.vendedores) {
                const Value* usuario = cadastros.Usuario(chave, vendedor);
                if (!usuario || cadastros.EmFerias(*usuario, nota.data)
                    || (vendedores && !vendedores->contains(usuario->AsInteger()))
                    || !NaLista(tiposVendedor, vendedor.tipoVendedor))
                    continue;

                for (const TProposta& proposta : *propostas) {
                    const std::optional<TUnidades> pago = pagoDaProposta(proposta);
                    if (!pago)
                        continue;

                    TDocumentoVeiculo documento;
                    documento.fase = TFaseVeiculo::Venda;
                    documento.empresaVeiculo = veiculo->empresa.AsInteger();
                    documento.valorVenda = ValorDasUnidades(*pago);
                    documento.desconto = linha.desconto;
                    TAnaliticoVeiculo& analitico = documento.analitico;
                    analitico.tipoVenda = QStringLiteral("VV");
                    analitico.desTipoVenda = QStringLiteral("VENDAS VEÍCULOS");
                    analitico.vendedorVenda = usuario->AsInteger();
                    analitico.nomeVendedor = repetido(*Busca(cadastros.nomesUsuarios, {*usuario}));
                    LeAnaliticoDaNota(nota, analitico);
                    analitico.cliente = repetido(cadastros.NomeCliente(nota.cliente));
                    analitico.nomeDepartamento = repetido(*nomeDepartamento);
                    analitico.veiculo = veiculo->veiculo.AsString();
                    analitico.codModelo = repetido(veiculo->modelo);
                    analitico.desModelo = repetido(modelo->desModelo);
                    analitico.totNotaFiscal = SemRuido(nota.totNotaFiscal.value_or(0));
                    analitico.proposta = proposta.proposta.AsString();
                    analitico.novoUsado = repetido(veiculo->novoUsado);
                    analitico.anoFabricacao = InteiroOuNulo(ficha->anoFabricacao);
                    analitico.anoModelo = InteiroOuNulo(ficha->anoModelo);
                    if (!pagos) {
                        documentos.push_back(std::move(documento));
                        continue;
                    }
                    for (const TPagamentoTitulo& pagamento : *pagos) {
                        TDocumentoVeiculo pago = documento;
                        pago.pagamento = ValorDasUnidades(pagamento.valor);
                        pago.analitico.dtaPagamento = pagamento.data;
                        if (const qint64 titulo = pagamento.titulo.AsLargeInt(); titulo != 0) {
                            pago.analitico.titulo = titulo;
                            pago.analitico.duplicata = pagamento.duplicata.AsString();
                        }
                        documentos.push_back(std::move(pago));
                    }
                }
            }
        }
    }
    selecao.aoProgredir(fase, int(documentos.size()), int(documentos.size()));
    return documentos;
}

namespace {

int Sinal(const QString& marca)
{
    return marca.startsWith(u'+') ? 1 : marca.startsWith(u'-') ? -1 : 0;
}

/// The dealerships of a rule as its filter takes them: one that lists none takes company and dealership 0.
QSet<TChave> Revendas(const TRegra& regra)
{
    QSet<TChave> revendas;
    for (const TChave& revenda : regra.revendas)
        revendas.insert({revenda.first(), revenda.last()});
    if (revendas.isEmpty())
        revendas.insert({0, 0});
    return revendas;
}

} // namespace

TLinhaCusteio LinhaDaFormula(const TRegistro& linha)
{
    const QString tipo = linha.Texto("TIPO");
    return {
        .valHistorico = 0,
        .valorFixo = linha.Valor("VALOR_FIXO"),
        .usaValorFixo = linha.Texto("INCIDENCIA") == u"*",
        .conta = linha.Texto("STATUS") == u"A" && tipo != u"C" && tipo != u"B",
        .lucroBruto = Sinal(linha.Texto("LUCRO_BRUTO")),
        .margemContribuicao = Sinal(linha.Texto("MARGEM_CONTRIBUICAO")),
        .custoTotal = Sinal(linha.Texto("CUSTO_TOTAL")),
    };
}

namespace {

/// The vehicles (company and vehicle, without trailing blanks) of the period's notes and of the direct sales of the
/// period: those whose costing any phase of a rule with these dealerships can look up.
QSet<TChave> VeiculosDoPeriodo(const TSelecao& selecao, const TRegra& regra)
{
    const TNotasDoPeriodo& notas = NotasDoPeriodo(selecao, regra);
    const TLinhasVeiculo& linhasVeiculo = LinhasVeiculo(selecao, regra, notas);
    QSet<TChave> doPeriodo;
    for (auto linhas = linhasVeiculo.cbegin(); linhas != linhasVeiculo.cend(); ++linhas) {
        for (const TLinhaVeiculo& linha : *linhas)
            doPeriodo.insert(SemBrancos(TChave{notas.notas[linhas.key()].chave.empresa, linha.veiculo}));
    }
    const QSet<TChave> revendas = Revendas(regra);
    const Value inicio(selecao.periodo.inicio);
    const Value fim(selecao.periodo.fim);
    for (const TVeiculo& veiculo : CadastrosVeiculos(selecao).veiculos) {
        if (revendas.contains({veiculo.empresa, veiculo.revendaOrigem})
            && Entre(veiculo.notificacaoCredito, inicio, fim))
            doPeriodo.insert(SemBrancos(TChave{veiculo.empresa, veiculo.veiculo}));
    }
    return doPeriodo;
}

struct THistoricoCusteio
{
    Value veiculo;
    TChave linhaFormula;
    Value valHistorico;
    Value valPresente;
};

} // namespace

TCusteio JuntaCusteio(const TSelecao& selecao, const TRegraVeiculo& regra)
{
    const QSet<TChave> doPeriodo = VeiculosDoPeriodo(selecao, regra);
    TCusteio custeio;
    if (doPeriodo.isEmpty())
        return custeio;
    QHash<TChave, TLinhaCusteio> formulas;
    LeTabela(selecao,
             "select FL.EMPRESA, FL.FORMULA, FL.LINHA_FORMULA, FL.VALOR_FIXO, FL.INCIDENCIA, FL.STATUS, FL.TIPO,"
             " FL.LUCRO_BRUTO, FL.MARGEM_CONTRIBUICAO, FL.CUSTO_TOTAL from VEI_FORMULA_LINHA FL",
             3, formulas, [](TLinhaCusteio& linha, const TRegistro& lida) { linha = LinhaDaFormula(lida); });
    const QString sql = "select VC.EMPRESA, VC.VEICULO, VC.FORMULA, VC.LINHA_FORMULA, VC.VAL_HISTORICO"
                        " from VEI_VEICULO_CUSTEIO VC";
    // A vehicle's lines mostly follow one another: the list of the last row's vehicle is taken again, while no other
    // vehicle has been added since.
    std::pair<int, QString> ultimo;
    QList<TLinhaCusteio>* doUltimo = nullptr;
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        const Value empresa = linha.NaPosicao(0);
        const Value veiculo = linha.NaPosicao(1);
        // As the database joins: a null vehicle matches none, not even a sold line's null vehicle.
        if (!Casavel({empresa, veiculo}) || !doPeriodo.contains(SemBrancos(TChave{empresa, veiculo})))
            continue;
        const TLinhaCusteio* formula = Busca(formulas, {empresa, linha.NaPosicao(2), linha.NaPosicao(3)});
        if (!formula)
            continue;
        TLinhaCusteio lida = *formula;
        lida.valHistorico = SemRuido(linha.NaPosicao(4).AsFloat());
        std::pair<int, QString> chave{empresa.AsInteger(), veiculo.AsString()};
        if (!doUltimo || chave != ultimo) {
            doUltimo = &custeio[chave];
            ultimo = std::move(chave);
        }
        doUltimo->append(lida);
    }
    return custeio;
}

void JuntaFormulaCusteio(const TSelecao& selecao, const TRegraVeiculo& regra,
                         QHash<QString, QList<TLinhaFormulaCusteio>>& formulaCusteio)
{
    // The history is of a vehicle whatever its company.
    const auto& historicos =
        selecao.leituras.Le<std::vector<THistoricoCusteio>>("histórico do custeio" + FiltroRevendas(regra, "FMC"), [&] {
            QSet<TChave> veiculos;
            for (const TChave& veiculo : VeiculosDoPeriodo(selecao, regra))
                veiculos.insert({veiculo.last()});
            std::vector<THistoricoCusteio> lidos;
            const QString sql = "select VC.EMPRESA, VC.VEICULO, VC.FORMULA, VC.LINHA_FORMULA, VC.VAL_HISTORICO,"
                                " VC.VAL_PRESENTE from VEI_VEICULO_CUSTEIO_HISTORICO VC";
            for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
                const Value veiculo = linha["VEICULO"];
                if (Casavel({veiculo}) && veiculos.contains({SemBrancos(veiculo)})) {
                    lidos.push_back({veiculo,
                                     {linha["EMPRESA"], linha["FORMULA"], linha["LINHA_FORMULA"]},
                                     linha["VAL_HISTORICO"],
                                     linha["VAL_PRESENTE"]});
                }
            }
            return lidos;
        });
    if (historicos.empty())
        return;

    struct TLinhaDaRegra
    {
        bool pagaPercentual = false;
        QString tipoValor;
        double perComissao = 0;
    };
    QHash<TChave, std::vector<TLinhaDaRegra>> daRegra;
    const QString sql = QString("select MFC.EMPRESA_FORMULA, MFC.FORMULA, MFC.LINHA_FORMULA, MFC.TIPO, MFC.TIPO_VALOR,"
                                " MFC.PER_COMISSAO from MCC_REGRA_FORMULA_CUSTEIO MFC"
                                " where MFC.COD_REGRA = %1 and MFC.TIPO in ('P', 'V')")
                            .arg(regra.codRegra);
    LeTabela(selecao, sql, 3, daRegra, [](std::vector<TLinhaDaRegra>& linhas, const TRegistro& linha) {
        linhas.push_back({linha.Texto("TIPO") == u"P", linha.Texto("TIPO_VALOR"), linha.Valor("PER_COMISSAO")});
    });
    for (const THistoricoCusteio& historico : historicos) {
        const auto* linhas = Busca(daRegra, historico.linhaFormula);
        if (!linhas)
            continue;
        for (const TLinhaDaRegra& linha : *linhas) {
            const Value valor = linha.tipoValor == u"H"   ? historico.valHistorico
                                : linha.tipoValor == u"P" ? historico.valPresente
                                                          : Value();
            formulaCusteio[historico.veiculo.AsString()].append({
                .pagaPercentual = linha.pagaPercentual,
                .valor = SemRuido(valor.AsFloat()),
                .perComissao = linha.perComissao,
            });
        }
    }
}
