#include "commissions/calculation/work_order_reading.h"

#include <QStringList>

#include <map>

namespace {

std::vector<TOrdem> LeOrdens(const TSelecao& selecao)
{
    QString sql = "select OS.EMPRESA, OS.REVENDA, OS.NRO_OS, OS.CONTATO, OS.CATEGORIA_OS";
    QStringList fechamentos;
    for (const auto& [letra, nome] : tiposDeServico) {
        sql += QString(", OS.SERVICO_%1, OS.DTA_FIM_%1").arg(nome);
        fechamentos.append(QString("OS.SERVICO_%1 = 9 and OS.DTA_FIM_%1 between :INICIO and :FIM").arg(nome));
    }
    sql += De("OFI_ORDEM_SERVICO OS", " and OS.SITUACAO_OS <> 7 and (" + fechamentos.join(" or ") + ")");

    const Value inicio(selecao.periodo.inicio);
    const Value fim(selecao.periodo.fim);
    constexpr int colunasDaOrdem = 5;
    std::vector<TOrdem> ordens;
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        TOrdem ordem{.empresa = linha.Inteiro("EMPRESA"),
                     .revenda = linha.Inteiro("REVENDA"),
                     .numero = linha.Inteiro("NRO_OS"),
                     .contato = linha.InteiroOuNulo("CONTATO"),
                     .categoria = linha.InteiroOuNulo("CATEGORIA_OS"),
                     .fechamentos = {},
                     .pagamentoComissionado = false,
                     .atendimento = {},
                     .doContato = {},
                     .desCategoriaOs = nullptr};
        for (size_t tipo = 0; tipo < tiposDeServico.size(); ++tipo) {
            const Value estado = linha.NaPosicao(colunasDaOrdem + 2 * int(tipo));
            const Value data = linha.NaPosicao(colunasDaOrdem + 1 + 2 * int(tipo));
            if (InteiroOuNulo(estado) == 9 && !data.IsNull() && inicio <= data && data <= fim)
                ordem.fechamentos[tipo] = data;
        }
        ordens.push_back(std::move(ordem));
    }
    return ordens;
}

/// The orders by company, dealership and number, and the ranges of their numbers.
struct TNumerosDasOrdens
{
    std::map<TNumeroNaRevenda, size_t> posicoes;
    TIntervalos faixas;

    explicit TNumerosDasOrdens(const std::vector<TOrdem>& ordens)
    {
        for (size_t posicao = 0; posicao < ordens.size(); ++posicao) {
            const TOrdem& ordem = ordens[posicao];
            posicoes.emplace(TNumeroNaRevenda{ordem.empresa, ordem.revenda, ordem.numero}, posicao);
            faixas.Inclui(ordem.empresa, ordem.revenda, ordem.numero);
        }
    }

    /// Of a row that begins with EMPRESA, REVENDA and NRO_OS. Other orders share the ranges: only the period's own
    /// take their rows.
    std::optional<size_t> DaLinha(const TRegistro& linha) const
    {
        const std::optional<TNumeroNaRevenda> chave =
            CodigoNaRevenda(linha.NaPosicao(0), linha.NaPosicao(1), linha.NaPosicao(2));
        if (!chave)
            return std::nullopt;
        const auto achada = posicoes.find(*chave);
        return achada == posicoes.end() ? std::nullopt : std::optional(achada->second);
    }
};

void LePagamentos(const TSelecao& selecao, std::vector<TOrdem>& ordens)
{
    const TNumerosDasOrdens numeros(ordens);
    const TChaves condicoes = CodigosComissionados(selecao);
    const QString sql = "select OFP.EMPRESA, OFP.REVENDA, OFP.NRO_OS, OFP.CONDICAO"
                        + De("OFI_FORMA_PAGAMENTO_OS OFP", numeros.faixas.Filtro("OFP", "NRO_OS"));
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        const std::optional<size_t> ordem = numeros.DaLinha(linha);
        if (ordem && condicoes.contains(TChave{linha["EMPRESA"], linha["CONDICAO"]}))
            ordens[*ordem].pagamentoComissionado = true;
    }
}

QString ColunasDaNota(const QString& alias)
{
    return alias + u'.' + QString(chaveNota).replace(", ", ", " + alias + u'.');
}

/// The note's key in the first columns of a row; none when a column is null, which no join matches.
std::optional<TChaveNota> ChaveNaPosicao(const TRegistro& registro)
{
    std::array<Value, 6> colunas;
    for (size_t coluna = 0; coluna < colunas.size(); ++coluna) {
        colunas[coluna] = registro.NaPosicao(int(coluna));
        if (colunas[coluna].IsNull())
            return std::nullopt;
    }
    return TChaveNota{colunas[0].AsInteger(), colunas[1].AsInteger(), colunas[2].AsInteger(),
                      colunas[3].AsString(),  colunas[4].AsString(),  colunas[5].AsInteger()};
}

/// The columns of a note that billed an order's lines, after its key.
const QString colunasDaNotaOS = ", FMC.CONTATO, FMC.TIPO_OS, FMC.TOT_MERCADORIA";
constexpr int colunasDaNotaNaLinha = 9;

/// Where a note stands among those of its contact.
struct TLugarDaNota
{
    std::vector<TNotaOS>* doContato = nullptr;
    size_t posicao = 0;

    TNotaOS& Nota() const { return (*doContato)[posicao]; }
};

/// The note of a row that begins with its key and `colunasDaNotaOS`, among those of its contact. A note without its
/// contact bills no line.
std::optional<TLugarDaNota> IncluiNota(TNotasDaOficina& lidas, const TRegistro& registro, const TChaveNota& chave)
{
    const Value contato = registro.NaPosicao(6);
    if (contato.IsNull())
        return std::nullopt;
    std::vector<TNotaOS>& doContato = lidas.doContato[{chave.empresa, chave.revenda, contato.AsInteger()}];
    const QString tipoOs = SemBrancos(registro.NaPosicao(7)).AsString();
    doContato.push_back({.tipoOs = tipoOs.size() == 1 ? tipoOs.at(0).toLatin1() : '\0',
                         .numero = chave.numero,
                         .comMercadorias = Unidades(registro.NaPosicao(8)).value_or(0) > 0,
                         .linhas = {},
                         .somas = {}});
    return TLugarDaNota{&doContato, doContato.size() - 1};
}

/// The services' notes alone, and then their services as scans of the ranges of the notes' numbers, which the
/// database joins by the note's key without the trailing blanks of its texts.
TNotasDaOficina LeNotasDosServicos(const TSelecao& selecao, const QString& filtro)
{
    TNotasDaOficina lidas;
    QHash<TChaveNota, TLugarDaNota> lugares;
    TIntervalos numeros;
    const QString sqlNotas = "select " + ColunasDaNota("FMC") + colunasDaNotaOS + De("FAT_MOVIMENTO_CAPA FMC", filtro);
    for (TRegistro registro = selecao.Abre(sqlNotas); registro.Proximo();) {
        const std::optional<TChaveNota> chave = ChaveNaPosicao(registro);
        if (!chave)
            continue;
        if (const std::optional<TLugarDaNota> lugar = IncluiNota(lidas, registro, *chave)) {
            lugares.insert(ChaveDeJuncao(*chave), *lugar);
            numeros.Inclui(chave->empresa, chave->revenda, chave->numero);
        }
    }
    if (numeros.Vazias())
        return lidas;

    const QString sqlServicos =
        "select " + ColunasDaNota("FMS")
        + ", FMS.VAL_PIS, FMS.VAL_COFINS, FMS.VAL_ICMS, FMS.VAL_ISSQN, FMS.VAL_CSLL, FMS.VAL_DESCONTO_IRRF"
        + De("FAT_MOVIMENTO_SERVICO FMS", numeros.Filtro("FMS", "NUMERO_NOTA_FISCAL"));
    for (TRegistro registro = selecao.Abre(sqlServicos); registro.Proximo();) {
        const std::optional<TChaveNota> chave = ChaveNaPosicao(registro);
        // Other notes share the ranges: only those read take their services.
        const auto lugar = chave ? lugares.constFind(ChaveDeJuncao(*chave)) : lugares.cend();
        if (lugar == lugares.cend())
            continue;
        TNotaOS& nota = lugar->Nota();
        TLinhaDaNotaOS servico;
        for (size_t valor = 0; valor < 6; ++valor) {
            servico.valores[valor] = Unidades(registro.NaPosicao(6 + int(valor)));
            Soma(nota.somas[valor], servico.valores[valor]);
        }
        nota.linhas.push_back(servico);
    }
    return lidas;
}

/// Each note with its items, which the database joins by the note's key.
TNotasDaOficina LeNotasDasPecas(const TSelecao& selecao, const QString& filtro)
{
    TNotasDaOficina lidas;
    QHash<TChaveNota, TLugarDaNota> lugares;
    const QString sql =
        "select " + ColunasDaNota("FMC") + colunasDaNotaOS
        + ", DET.EMPRESA EMPRESA_DETALHE, DET.ITEM_ESTOQUE, DET.VAL_UNITARIO_ITEM_4CASAS, DET.VAL_PIS,"
          " DET.VAL_COFINS, DET.VAL_ICMS, DET.VAL_IPI"
        + De("FAT_MOVIMENTO_CAPA FMC", JuntaSeHouver("FAT_MOVIMENTO_ITEM DET", "FMC", chaveNota) + filtro);
    // A note's items come one after another: each row looks for the note of the row before it first.
    std::optional<TChaveNota> anterior;
    std::optional<TLugarDaNota> lugar;
    for (TRegistro registro = selecao.Abre(sql); registro.Proximo();) {
        std::optional<TChaveNota> chave = ChaveNaPosicao(registro);
        if (!chave)
            continue;
        if (chave != anterior) {
            const auto lida = lugares.constFind(*chave);
            lugar = lida != lugares.cend() ? std::optional(*lida) : IncluiNota(lidas, registro, *chave);
            if (lugar && lida == lugares.cend())
                lugares.insert(*chave, *lugar);
            anterior = std::move(chave);
        }
        if (!lugar || registro.NaPosicao(colunasDaNotaNaLinha).IsNull())
            continue;
        TLinhaDaNotaOS item{.item = InteiroOuNulo(registro.NaPosicao(colunasDaNotaNaLinha + 1)),
                            .unitario = Unidades(registro.NaPosicao(colunasDaNotaNaLinha + 2)),
                            .valores = {}};
        for (size_t valor = 0; valor < 4; ++valor)
            item.valores[valor] = Unidades(registro.NaPosicao(colunasDaNotaNaLinha + 3 + int(valor)));
        lugar->Nota().linhas.push_back(item);
    }
    return lidas;
}

/// Reads a table by company, dealership and contact, its first columns; `le` fills the entry of a row's key from the
/// row, the last row of a key prevailing. A key with a null matches nothing.
template <typename Valor, typename Le>
void LePorContato(const TSelecao& selecao, const QString& sql, std::map<TNumeroNaRevenda, Valor>& mapa, Le le)
{
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        if (const auto chave = CodigoNaRevenda(linha.NaPosicao(0), linha.NaPosicao(1), linha.NaPosicao(2)))
            le(mapa[*chave], linha);
    }
}

/// The contacts of the period's orders, from the least to the greatest of each company and dealership.
TIntervalos ContatosDasOrdens(const TOficinaDoPeriodo& oficina)
{
    TIntervalos contatos;
    for (const TOrdem& ordem : oficina.ordens)
        contatos.Inclui(ordem.empresa, ordem.revenda, ordem.contato);
    return contatos;
}

} // namespace

const TOficinaDoPeriodo& OficinaDoPeriodo(const TSelecao& selecao)
{
    return selecao.leituras.Le<TOficinaDoPeriodo>("ordens de serviço", [&] {
        TOficinaDoPeriodo lida;
        lida.ordens = LeOrdens(selecao);
        if (lida.ordens.empty())
            return lida;
        LePagamentos(selecao, lida.ordens);

        const TIntervalos contatos = ContatosDasOrdens(lida);
        if (!contatos.Vazias()) {
            std::map<TNumeroNaRevenda, TAtendimentoOS> atendimentos;
            LePorContato(selecao,
                         "select ATE.EMPRESA, ATE.REVENDA, ATE.CONTATO, ATE.DEPARTAMENTO, ATE.VENDEDOR"
                             + De("OFI_ATENDIMENTO ATE", contatos.Filtro("ATE", "CONTATO")),
                         atendimentos, [](TAtendimentoOS& atendimento, const TRegistro& linha) {
                             atendimento = {InteiroOuNulo(linha.NaPosicao(3)), InteiroOuNulo(linha.NaPosicao(4))};
                         });
            std::map<TNumeroNaRevenda, TContatoOS> doContato;
            LePorContato(selecao,
                         "select CCO.EMPRESA, CCO.REVENDA, CCO.CONTATO, CCO.CLIENTE"
                             + De("CAC_CONTATO CCO", contatos.Filtro("CCO", "CONTATO")),
                         doContato, [](TContatoOS& contato, const TRegistro& linha) {
                             contato = {InteiroOuNulo(linha.NaPosicao(3))};
                         });
            for (TOrdem& ordem : lida.ordens) {
                if (!ordem.contato)
                    continue;
                const TNumeroNaRevenda contato{ordem.empresa, ordem.revenda, *ordem.contato};
                if (const auto atendimento = atendimentos.find(contato); atendimento != atendimentos.end())
                    ordem.atendimento = atendimento->second;
                if (const auto daOrdem = doContato.find(contato); daOrdem != doContato.end())
                    ordem.doContato = daOrdem->second;
            }
        }
        const QHash<TChave, Value>& descricoes = DescricoesCategoriasOS(selecao);
        for (TOrdem& ordem : lida.ordens)
            ordem.desCategoriaOs = Busca(descricoes, {ordem.empresa, ordem.revenda, ordem.categoria});
        return lida;
    });
}

const QHash<TChave, Value>& DescricoesCategoriasOS(const TSelecao& selecao)
{
    return selecao.leituras.Le<QHash<TChave, Value>>("categorias das OS", [&] {
        QHash<TChave, Value> descricoes;
        LeNomes(selecao,
                "select COS.EMPRESA, COS.REVENDA, COS.CATEGORIA_OS, COS.DES_CATEGORIA from OFI_CATEGORIA_OS COS", 3,
                descricoes);
        return descricoes;
    });
}

const QHash<TChave, Value>& UsuariosDosMecanicos(const TSelecao& selecao)
{
    return selecao.leituras.Le<QHash<TChave, Value>>("usuários dos mecânicos", [&] {
        QHash<TChave, Value> usuarios;
        LeNomes(selecao, "select MEC.EMPRESA, MEC.REVENDA, MEC.MECANICO, MEC.USUARIO from OFI_MECANICO MEC", 3,
                usuarios);
        return usuarios;
    });
}

const QHash<TChave, QList<Value>>& VendedoresAgregados(const TSelecao& selecao)
{
    return selecao.leituras.Le<QHash<TChave, QList<Value>>>("vendedores agregados", [&] {
        QHash<TChave, QList<Value>> agregados;
        const TIntervalos contatos = ContatosDasOrdens(OficinaDoPeriodo(selecao));
        if (contatos.Vazias())
            return agregados;
        LeTabela(selecao,
                 "select OVA.EMPRESA, OVA.REVENDA, OVA.CONTATO, OVA.VENDEDOR"
                     + De("OFI_VENDEDOR_AGREGADO OVA", contatos.Filtro("OVA", "CONTATO")),
                 3, agregados,
                 [](QList<Value>& vendedores, const TRegistro& linha) { vendedores.append(linha["VENDEDOR"]); });
        return agregados;
    });
}

const TLinhasDaOficina& LinhasDaOficina(const TSelecao& selecao, TLinhasOS tipo)
{
    const bool servicos = tipo == TLinhasOS::Servicos;
    return selecao.leituras.Le<TLinhasDaOficina>(servicos ? "serviços das ordens" : "peças das ordens", [&] {
        const TOficinaDoPeriodo& oficina = OficinaDoPeriodo(selecao);
        TLinhasDaOficina lidas;
        lidas.daOrdem.resize(oficina.ordens.size());
        const TNumerosDasOrdens numeros(oficina.ordens);
        if (!oficina.ordens.empty()) {
            const QString sql =
                servicos ? "select SOS.EMPRESA, SOS.REVENDA, SOS.NRO_OS, SOS.CONTATO, SOS.SERVICO ITEM, SOS.MECANICO,"
                           " SOS.TIPO_SERVICO, SOS.QUANTIDADE, SOS.VAL_SERVICO VALOR, SOS.VAL_DESCONTO,"
                           " SOS.VAL_DESCONTO_FRANQUIA from OFI_SERVICO_OS SOS"
                         : "select SOS.EMPRESA, SOS.REVENDA, SOS.NRO_OS, SOS.CONTATO, SOS.ITEM_ESTOQUE ITEM,"
                           " SOS.TIPO_SERVICO, SOS.QUANTIDADE, SOS.VAL_UNITARIO VALOR, SOS.VAL_DESCONTO,"
                           " SOS.VAL_DESCONTO_FRANQUIA, SOS.QTD_DEVOLVIDA from OFI_PECA_OS SOS";
            // The mechanic's column, of labour alone, follows the item.
            const int depoisDoItem = servicos ? 1 : 0;
            const QString filtro = " where SOS.SITUACAO = 'N'" + numeros.faixas.Filtro("SOS", "NRO_OS");
            for (TRegistro linha = selecao.Abre(sql + filtro); linha.Proximo();) {
                if (const std::optional<size_t> ordem = numeros.DaLinha(linha)) {
                    lidas.daOrdem[*ordem].push_back(
                        {.contato = InteiroOuNulo(linha.NaPosicao(3)),
                         .item = InteiroOuNulo(linha.NaPosicao(4)),
                         .mecanico = servicos ? InteiroOuNulo(linha.NaPosicao(5)) : std::nullopt,
                         .tipoServico = TextoOuNulo(linha.NaPosicao(5 + depoisDoItem)),
                         .quantidade = Unidades(linha.NaPosicao(6 + depoisDoItem)),
                         .valor = Unidades(linha.NaPosicao(7 + depoisDoItem)),
                         .desconto = Unidades(linha.NaPosicao(8 + depoisDoItem)),
                         .descontoFranquia = Unidades(linha.NaPosicao(9 + depoisDoItem)),
                         .devolvida = servicos ? std::nullopt : Unidades(linha.NaPosicao(10)),
                         .categoria = nullptr,
                         .desCategoria = nullptr});
                }
            }
            for (std::vector<TLinhaOS>& daOrdem : lidas.daOrdem)
                daOrdem.shrink_to_fit();
        }
        if (servicos) {
            LeNomes(selecao, "select SER.EMPRESA, SER.SERVICO, SER.CATEGORIA_SERVICO from OFI_SERVICO SER", 2,
                    lidas.categoriasDosItens);
            LeNomes(selecao,
                    "select CAT.EMPRESA, CAT.CATEGORIA_SERVICO, CAT.DES_CATEGORIA from OFI_CATEGORIA_SERVICO CAT", 2,
                    lidas.desCategorias);
        } else {
            LeNomes(selecao, "select PIE.EMPRESA, PIE.ITEM_ESTOQUE, PIE.CATEGORIA from PEC_ITEM_ESTOQUE PIE", 2,
                    lidas.categoriasDosItens);
            LeNomes(selecao, "select CAT.EMPRESA, CAT.CATEGORIA, CAT.DES_CATEGORIA from PEC_CATEGORIA CAT", 2,
                    lidas.desCategorias);
        }
        // The tables keep their entries where they are when they move with the reading.
        for (size_t ordem = 0; ordem < lidas.daOrdem.size(); ++ordem) {
            const int empresa = oficina.ordens[ordem].empresa;
            for (TLinhaOS& linha : lidas.daOrdem[ordem]) {
                linha.categoria = Busca(lidas.categoriasDosItens, {empresa, linha.item});
                if (linha.categoria)
                    linha.desCategoria = Busca(lidas.desCategorias, {empresa, *linha.categoria});
            }
        }
        return lidas;
    });
}

const TRequisicoesDaOficina& RequisicoesDaOficina(const TSelecao& selecao)
{
    return selecao.leituras.Le<TRequisicoesDaOficina>("requisições das ordens", [&] {
        const TOficinaDoPeriodo& oficina = OficinaDoPeriodo(selecao);
        TRequisicoesDaOficina lidas;
        if (oficina.ordens.empty())
            return lidas;
        const TNumerosDasOrdens numeros(oficina.ordens);
        const QString sql = "select ROM.EMPRESA, ROM.REVENDA, ROM.NRO_OS, ROM.ITEM_ESTOQUE, ROM.SOLICITANTE, ROM.TIPO"
                            + De("PEC_ROMANEIO ROM", numeros.faixas.Filtro("ROM", "NRO_OS"));
        using Tipo = TRequisicaoOS::Tipo;
        for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
            const Value item = linha.NaPosicao(3);
            const Value solicitante = linha.NaPosicao(4);
            if (item.IsNull() || solicitante.IsNull())
                continue;
            const std::optional<size_t> ordem = numeros.DaLinha(linha);
            if (!ordem)
                continue;
            // The database compares texts without their trailing blanks.
            const QString tipo = SemBrancos(linha.NaPosicao(5)).AsString();
            std::vector<TRequisicaoOS>& doItem = lidas.doItem[{*ordem, item.AsInteger()}];
            doItem.push_back({solicitante.AsInteger(), tipo == u"V"   ? Tipo::Saida
                                                       : tipo == u"D" ? Tipo::Devolucao
                                                                      : Tipo::Outra});
        }
        // A part handed back counts only against whoever also requested it.
        for (auto& doItem : lidas.doItem) {
            for (TRequisicaoOS& requisicao : doItem) {
                if (requisicao.tipo == Tipo::Devolucao && std::ranges::none_of(doItem, [&](const TRequisicaoOS& outra) {
                        return outra.solicitante == requisicao.solicitante && outra.tipo == Tipo::Saida;
                    }))
                    requisicao.tipo = Tipo::Outra;
            }
        }
        return lidas;
    });
}

const std::vector<TRequisicaoOS>* TRequisicoesDaOficina::DoItem(size_t ordem, std::optional<int> item) const
{
    if (!item)
        return nullptr;
    const auto requisicoes = doItem.constFind({ordem, *item});
    return requisicoes == doItem.cend() ? nullptr : &*requisicoes;
}

const TNotasDaOficina& NotasDaOficina(const TSelecao& selecao, TLinhasOS tipo)
{
    const bool servicos = tipo == TLinhasOS::Servicos;
    return selecao.leituras.Le<TNotasDaOficina>(servicos ? "notas dos serviços" : "notas das peças", [&] {
        const TOficinaDoPeriodo& oficina = OficinaDoPeriodo(selecao);
        const TLinhasDaOficina& linhas = LinhasDaOficina(selecao, tipo);
        TIntervalos contatos;
        for (size_t ordem = 0; ordem < oficina.ordens.size(); ++ordem) {
            for (const TLinhaOS& linha : linhas.daOrdem[ordem])
                contatos.Inclui(oficina.ordens[ordem].empresa, oficina.ordens[ordem].revenda, linha.contato);
        }
        if (contatos.Vazias())
            return TNotasDaOficina();

        // Only the kinds of service of the orders count.
        QStringList tiposOs;
        for (const auto& [letra, nome] : tiposDeServico)
            tiposOs.append(QString("'%1'").arg(letra));
        const QString filtro = QString(" and FMC.STATUS <> 'C' and FMC.TIPO_OS in (%1)").arg(tiposOs.join(", "))
                               + (servicos ? " and FMC.TOT_SERVICOS > 0" : "") + contatos.Filtro("FMC", "CONTATO");
        return servicos ? LeNotasDosServicos(selecao, filtro) : LeNotasDasPecas(selecao, filtro);
    });
}

const std::vector<TNotaOS>* TNotasDaOficina::DoContato(int empresa, int revenda, std::optional<int> contato) const
{
    if (!contato)
        return nullptr;
    const auto notas = doContato.find({empresa, revenda, *contato});
    return notas == doContato.end() ? nullptr : &notas->second;
}
