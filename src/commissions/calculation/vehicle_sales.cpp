#include "commissions/calculation/vehicle_sales.h"

#include "commissions/amounts.h"
#include "commissions/calculation/period_notes.h"

#include <QStringList>

#include <cmath>
#include <map>

namespace {

/// The database compares texts without their trailing blanks, and so does a key here.
Value SemBrancos(const Value& valor)
{
    if (valor.Type() != ValueType::Text)
        return valor;
    QString texto = valor.AsString();
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == u' ')
        --fim;
    texto.truncate(fim);
    return texto;
}

TChave SemBrancos(TChave chave)
{
    for (Value& valor : chave)
        valor = SemBrancos(valor);
    return chave;
}

QSet<TChave> ConjuntoSemBrancos(const TChaves& chaves)
{
    QSet<TChave> conjunto;
    for (const TChave& chave : chaves)
        conjunto.insert(SemBrancos(chave));
    return conjunto;
}

/// A rule's list: everything passes an empty one, and only keys without nulls a full one.
bool NaLista(const QSet<TChave>& lista, const TChave& chave)
{
    return lista.isEmpty() || (Casavel(chave) && lista.contains(SemBrancos(chave)));
}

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
            const TChaveNota chave{
                linha.Inteiro("EMPRESA"),         linha.Inteiro("REVENDA"),      linha.Inteiro("NUMERO_NOTA_FISCAL"),
                linha.Texto("SERIE_NOTA_FISCAL"), linha.Texto("TIPO_TRANSACAO"), linha.Inteiro("CONTADOR")};
            if (const TNotaDoPeriodo* nota = notas.Busca(chave))
                linhas[size_t(nota - notas.notas.data())].push_back({linha["VEICULO"], linha.Valor("VAL_DESCONTO")});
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

/// The vehicles, their models and families, the proposals by contact with their negotiations and payments, and the
/// follow-up sheets, read whole once per run. Texts in keys are without trailing blanks.
struct TCadastrosVeiculos
{
    QHash<TChave, TVeiculo> veiculos;
    QHash<TChave, TModelo> modelos;
    QHash<TChave, bool> familias;
    QHash<TChave, bool> parametros;
    /// By company, dealership and contact, in the table's order.
    QHash<TChave, std::vector<TProposta>> propostasDoContato;
    QHash<TChave, bool> negociacoes;
    /// By company, dealership and proposal, in all negotiations.
    QHash<TChave, std::vector<TPagamento>> pagamentos;
    QHash<TChave, TFicha> fichas;
};

template <typename Valor, typename Le>
void LeCadastro(const TSelecao& selecao, const QString& sql, int colunasDaChave, QHash<TChave, Valor>& mapa, Le le)
{
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        TChave chave;
        for (int coluna = 0; coluna < colunasDaChave; ++coluna)
            chave.append(SemBrancos(linha.NaPosicao(coluna)));
        le(mapa[chave], linha);
    }
}

const TCadastrosVeiculos& CadastrosVeiculos(const TSelecao& selecao)
{
    return selecao.leituras.Le<TCadastrosVeiculos>("cadastros de veículos", [&] {
        TCadastrosVeiculos lidos;
        const auto existe = [](bool& existe, const TRegistro&) { existe = true; };
        LeCadastro(
            selecao, "select VEI.EMPRESA, VEI.VEICULO, VEI.MODELO, VEI.NOVO_USADO, VEI.CHASSI from VEI_VEICULO VEI", 2,
            lidos.veiculos, [](TVeiculo& veiculo, const TRegistro& linha) {
                veiculo = {linha["EMPRESA"], linha["VEICULO"], linha["MODELO"], linha["NOVO_USADO"], linha["CHASSI"]};
            });
        LeCadastro(selecao, "select VMO.EMPRESA, VMO.MODELO, VMO.DES_MODELO, VMO.FAMILIA from VEI_MODELO VMO", 2,
                   lidos.modelos, [](TModelo& modelo, const TRegistro& linha) {
                       modelo = {linha["DES_MODELO"], linha["FAMILIA"]};
                   });
        LeCadastro(selecao, "select VFA.EMPRESA, VFA.FAMILIA from VEI_FAMILIA VFA", 2, lidos.familias, existe);
        LeCadastro(selecao, "select PAR.EMPRESA, PAR.REVENDA from VEI_PARAMETRO PAR", 2, lidos.parametros, existe);
        LeCadastro(
            selecao,
            "select VPR.EMPRESA, VPR.REVENDA, VPR.CONTATO, VPR.PROPOSTA, VPR.NEGOCIACAO_FINAL"
            " from VEI_PROPOSTA VPR",
            3, lidos.propostasDoContato, [](std::vector<TProposta>& propostas, const TRegistro& linha) {
                propostas.push_back({linha["EMPRESA"], linha["REVENDA"], linha["PROPOSTA"], linha["NEGOCIACAO_FINAL"]});
            });
        LeCadastro(selecao, "select VNE.EMPRESA, VNE.REVENDA, VNE.PROPOSTA, VNE.NEGOCIACAO from VEI_NEGOCIACAO VNE", 4,
                   lidos.negociacoes, existe);
        LeCadastro(selecao,
                   "select VP.EMPRESA, VP.REVENDA, VP.PROPOSTA, VP.CONDICAO, VP.VAL_PAGAMENTO from VEI_PAGAMENTO VP", 3,
                   lidos.pagamentos, [](std::vector<TPagamento>& pagamentos, const TRegistro& linha) {
                       pagamentos.push_back({linha["EMPRESA"], linha["CONDICAO"], linha["VAL_PAGAMENTO"]});
                   });
        LeCadastro(selecao, "select OFS.CHASSI, OFS.ANO_FABRICACAO, OFS.ANO_MODELO from OFI_FICHA_SEGUIMENTO OFS", 1,
                   lidos.fichas, [](TFicha& ficha, const TRegistro& linha) {
                       ficha = {linha["ANO_FABRICACAO"], linha["ANO_MODELO"]};
                   });
        return lidos;
    });
}

template <typename Mapa>
const typename Mapa::mapped_type* BuscaSemBrancos(const Mapa& mapa, const TChave& chave)
{
    return Busca(mapa, SemBrancos(chave));
}

/// The sum of the proposal's payments whose condition counts, which the database keeps to the fourth decimal; none
/// when no payment's condition counts.
std::optional<TUnidades> PagamentosComissionados(const TCadastrosVeiculos& cadastros, const TProposta& proposta,
                                                 const QSet<TChave>& condicoes)
{
    const auto* pagamentos = Busca(cadastros.pagamentos, {proposta.empresa, proposta.revenda, proposta.proposta});
    if (!pagamentos)
        return std::nullopt;
    std::optional<TUnidades> soma;
    for (const TPagamento& pagamento : *pagamentos) {
        if (!NaLista(condicoes, {pagamento.empresa, pagamento.condicao}))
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
    Value data;
    /// Less its discount.
    TUnidades valor;
};

/// By company, dealership and operation, the payments within the period of the operation's titles FT, title after
/// title, each title's in the table's order.
using TPagamentosTitulos = QHash<TChave, std::vector<TPagamentoTitulo>>;

TUnidades Unidades(const Value& valor)
{
    return valor.IsNull() ? TUnidades() : TUnidades(std::llround(valor.AsFloat() * unidadesPorReal));
}

const TPagamentosTitulos& PagamentosTitulos(const TSelecao& selecao, const TRegra& regra, const TNotasDoPeriodo& notas)
{
    return selecao.leituras.Le<TPagamentosTitulos>("títulos pagos" + FiltroRevendas(regra, "FMC"), [&] {
        TPagamentosTitulos pagamentos;
        std::map<std::pair<int, int>, std::pair<int, int>> faixas;
        for (const TNotaDoPeriodo& nota : notas.notas) {
            if (!nota.operacao)
                continue;
            const auto faixa =
                faixas.try_emplace({nota.chave.empresa, nota.chave.revenda}, *nota.operacao, *nota.operacao).first;
            faixa->second.first = std::min(faixa->second.first, *nota.operacao);
            faixa->second.second = std::max(faixa->second.second, *nota.operacao);
        }
        if (faixas.empty())
            return pagamentos;
        // The titles of the ranges of the notes' operations, a scan of the period's part of the table.
        QStringList condicoes;
        for (const auto& [revenda, operacoes] : faixas) {
            condicoes.append(QString("(FT.EMPRESA = %1 and FT.REVENDA = %2 and FT.OPERACAO between %3 and %4)")
                                 .arg(revenda.first)
                                 .arg(revenda.second)
                                 .arg(operacoes.first)
                                 .arg(operacoes.second));
        }
        const QString sql = "select FT.EMPRESA, FT.REVENDA, FT.OPERACAO, FT.TITULO, FT.DUPLICATA, FTP.DTA_PAGAMENTO,"
                            " FTP.VAL_PAGAMENTO, FTP.VAL_DESCONTO"
                            + De("FIN_TITULO FT", JuntaSeHouver("FIN_TITULO_PAGAMENTO FTP", "FT",
                                                                "EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO",
                                                                FiltroPeriodo("FTP.DTA_PAGAMENTO"))
                                                      + " and (" + condicoes.join(" or ") + ")");
        for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
            const Value data = linha["DTA_PAGAMENTO"];
            if (data.IsNull())
                continue;
            const TUnidades pago = Unidades(linha["VAL_PAGAMENTO"]);
            pagamentos[{linha["EMPRESA"], linha["REVENDA"], linha["OPERACAO"]}].push_back({
                .titulo = linha["TITULO"],
                .duplicata = linha["DUPLICATA"],
                .data = data,
                .valor = pago ? TUnidades(*pago - Unidades(linha["VAL_DESCONTO"]).value_or(0)) : std::nullopt,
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
    for (size_t posicao = 0; posicao < notas.notas.size(); ++posicao) {
        const auto achadas = linhasVeiculo.constFind(posicao);
        if (achadas == linhasVeiculo.cend())
            continue;
        const TNotaDoPeriodo& nota = notas.notas[posicao];
        const TChaveNota& chave = nota.chave;
        const TChave departamento{chave.empresa, chave.revenda, nota.departamento};
        const Value* nomeDepartamento = Busca(cadastros.nomesDepartamentos, departamento);
        if (nota.status != u"F" || !transacoes.contains({SemBrancos(chave.tipoTransacao)}) || !nomeDepartamento
            || !NaLista(departamentos, departamento) || !Busca(veiculos.parametros, {chave.empresa, chave.revenda})
            || (nota.fatoperacao && devolvidas.contains({chave.empresa, chave.revenda, *nota.fatoperacao})))
            continue;
        const auto* propostas = Busca(veiculos.propostasDoContato, {chave.empresa, chave.revenda, nota.contato});
        const std::vector<TPagamentoTitulo>* pagos =
            titulos ? Busca(*titulos, {chave.empresa, chave.revenda, nota.operacao}) : nullptr;
        if (!propostas || (titulos && !pagos))
            continue;

        for (const TLinhaVeiculo& linha : *achadas) {
            const TVeiculo* veiculo = BuscaSemBrancos(veiculos.veiculos, {chave.empresa, linha.veiculo});
            if (!veiculo)
                continue;
            const TModelo* modelo = BuscaSemBrancos(veiculos.modelos, {veiculo->empresa, veiculo->modelo});
            const TFicha* ficha = BuscaSemBrancos(veiculos.fichas, {veiculo->chassi});
            if (!modelo || !Busca(veiculos.familias, {veiculo->empresa, modelo->familia}) || !ficha
                || !NaLista(modelos, {veiculo->empresa, veiculo->modelo})
                || !NaLista(veiculosDaRegra, {veiculo->empresa, veiculo->veiculo})
                || !NosAnos(regra.anosFabricacao, ficha->anoFabricacao) || !NosAnos(regra.anosModelo, ficha->anoModelo)
                || !NaLista(novoUsado, {veiculo->novoUsado}))
                continue;

            for (const TVendedorNota& vendedor : nota.vendedores) {
                const Value* usuario = cadastros.Usuario(chave, vendedor);
                if (!usuario || cadastros.EmFerias(*usuario, nota.data)
                    || (vendedores && !vendedores->contains(usuario->AsInteger()))
                    || (!tiposVendedor.isEmpty() && !NaLista(tiposVendedor, {vendedor.tipoVendedor})))
                    continue;

                for (const TProposta& proposta : *propostas) {
                    if (!Busca(veiculos.negociacoes,
                               {proposta.empresa, proposta.revenda, proposta.proposta, proposta.negociacaoFinal}))
                        continue;
                    const std::optional<TUnidades> pago = PagamentosComissionados(veiculos, proposta, condicoes);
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
                    analitico.dtaVenda = nota.data.AsDateTime();
                    analitico.cliente =
                        repetido(nota.cliente ? cadastros.nomesClientes.value(*nota.cliente) : QString());
                    analitico.nomeDepartamento = repetido(*nomeDepartamento);
                    analitico.departamento = nota.departamento.value_or(0);
                    analitico.empresaFatoperacao = chave.empresa;
                    analitico.revendaFatoperacao = chave.revenda;
                    analitico.fatoperacao = nota.fatoperacao.value_or(0);
                    analitico.tipoTransacao = chave.tipoTransacao;
                    analitico.nota = QString::number(chave.numero) + u'-' + chave.serie;
                    analitico.veiculo = veiculo->veiculo.AsString();
                    analitico.codModelo = repetido(veiculo->modelo);
                    analitico.desModelo = repetido(modelo->desModelo);
                    analitico.totNotaFiscal = SemRuido(nota.totNotaFiscal.value_or(0));
                    analitico.proposta = proposta.proposta.AsString();
                    analitico.novoUsado = repetido(veiculo->novoUsado);
                    analitico.anoFabricacao =
                        ficha->anoFabricacao.IsNull() ? std::nullopt : std::optional(ficha->anoFabricacao.AsInteger());
                    analitico.anoModelo =
                        ficha->anoModelo.IsNull() ? std::nullopt : std::optional(ficha->anoModelo.AsInteger());
                    if (!pagos) {
                        documentos.push_back(std::move(documento));
                        continue;
                    }
                    for (const TPagamentoTitulo& pagamento : *pagos) {
                        TDocumentoVeiculo pago = documento;
                        pago.pagamento = ValorDasUnidades(pagamento.valor);
                        pago.analitico.dtaPagamento = pagamento.data.AsDateTime();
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
