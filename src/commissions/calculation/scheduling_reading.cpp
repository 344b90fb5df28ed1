#include "commissions/calculation/scheduling_reading.h"

#include "platform/error.h"

#include <QStringList>

namespace {

/// Exact amounts as the database multiplies them: a price and a quantity of four decimals each make a product of
/// eight decimals, and so does their sum. None where a product or a sum goes past what those numbers hold, which the
/// database fails, but only in a statement that needs it.
using TExato = std::optional<qint64>;

/// A sum of exact amounts, null until a line adds to it.
struct TSomaExata
{
    TExato soma;
    bool excedida = false;

    void Acumula(TExato parcela);
    /// Null as 0; none when it went past.
    TExato Valor() const { return excedida ? std::nullopt : TExato(soma.value_or(0)); }
};

/// An order's sums of price times quantity, while its lines are read: of all of them, and of each kind of service.
struct TSomasAgendamento
{
    TSomaExata pecas;
    TSomaExata servicos;
    /// By the kinds of `tiposDeServico`.
    std::array<TSomaExata, tiposDeServico.size()> pecasDoTipo;
    std::array<TSomaExata, tiposDeServico.size()> servicosDoTipo;
};

/// By the kinds of `tiposDeServico`: whether the order ended that kind in the period.
using TTerminados = std::array<bool, tiposDeServico.size()>;

TExato SomaExata(TExato a, TExato b)
{
    qint64 soma = 0;
    if (!a || !b || __builtin_add_overflow(*a, *b, &soma))
        return std::nullopt;
    return soma;
}

void TSomaExata::Acumula(TExato parcela)
{
    if (excedida)
        return;
    soma = soma ? SomaExata(soma, parcela) : parcela;
    excedida = !soma;
}

/// Cast to numeric(12, 2) as the database rounds: half away from zero.
TExato EmCentavos(TExato exato)
{
    if (!exato)
        return std::nullopt;
    const qint64 unidades8 = *exato;
    constexpr qint64 porCentavo = 1'000'000;
    const qint64 centavos = unidades8 / porCentavo;
    const qint64 resto = unidades8 % porCentavo;
    if (resto >= porCentavo / 2)
        return centavos + 1;
    if (resto <= -porCentavo / 2)
        return centavos - 1;
    return centavos;
}

/// The column `nome` is 1 when `coluna` lies in the period: its days, or with `comHora` its hours.
QString NoPeriodo(const QString& coluna, const QString& nome, bool comHora = false)
{
    return QString(", case when %1 between %2 then 1 else 0 end %3")
        .arg(coluna, comHora ? ":INICIO_HORA and :FIM_HORA" : ":INICIO and :FIM", nome);
}

void LeContatosAgendados(const TSelecao& selecao, const TIntervalos& faixas, TAgendamentosDoPeriodo& lidos)
{
    const QString contatos = "select CC.EMPRESA, CC.REVENDA, CC.CONTATO, CC.CLIENTE, CC.TIPO_CONTATO, "
                             "CC.TIPO_REVISAO_SERVICO, CC.USUARIO_ABRIU, CC.ATIVO_PASSIVO, CC.DTA_CONTATO"
                             + NoPeriodo("CC.DTA_CONTATO", "NO_PERIODO", true)
                             + De("CAC_CONTATO CC", faixas.Filtro("CC", "CONTATO") + " and CC.ORIGEM in ('O', 'R')");
    for (TRegistro linha = selecao.Abre(contatos); linha.Proximo();) {
        const TNumeroNaRevenda chave = NumeroNaRevenda(linha, "CONTATO");
        if (linha.Inteiro("NO_PERIODO") == 1)
            lidos.contatados.insert(chave);
        lidos.contatos.emplace(chave, TContatoAgendado{
                                          .cliente = linha.InteiroOuNulo("CLIENTE"),
                                          .tipoContato = linha.InteiroOuNulo("TIPO_CONTATO"),
                                          .tipoRevisao = linha.InteiroOuNulo("TIPO_REVISAO_SERVICO"),
                                          .usuarioAbriu = linha.InteiroOuNulo("USUARIO_ABRIU"),
                                          .ativoPassivo = linha["ATIVO_PASSIVO"],
                                          .dtaContato = linha["DTA_CONTATO"],
                                      });
    }
    const QString atendimentos = "select ATE.EMPRESA, ATE.REVENDA, ATE.CONTATO, ATE.DEPARTAMENTO, ATE.STATUS, "
                                 "ATE.DTA_AGENDAMENTO"
                                 + NoPeriodo("ATE.DTA_AGENDAMENTO", "NO_PERIODO", true)
                                 + De("OFI_ATENDIMENTO ATE", faixas.Filtro("ATE", "CONTATO"));
    for (TRegistro linha = selecao.Abre(atendimentos); linha.Proximo();) {
        const TNumeroNaRevenda chave = NumeroNaRevenda(linha, "CONTATO");
        if (linha.Inteiro("NO_PERIODO") == 1)
            lidos.agendados.insert(chave);
        lidos.atendimentos.emplace(chave, TAtendimentoAgendado{
                                              .departamento = linha["DEPARTAMENTO"],
                                              .status = linha["STATUS"],
                                              .dtaAgendamento = linha["DTA_AGENDAMENTO"],
                                          });
    }
}

/// All orders of the contacts, over the index of their contacts; `terminados` takes, by the place of each in
/// `ordens`, the kinds of service that it ended in the period.
TIntervalos LeOrdens(const TSelecao& selecao, const TIntervalos& faixas, TAgendamentosDoPeriodo& lidos,
                     std::vector<TTerminados>& terminados)
{
    QString sql = "select OS.EMPRESA, OS.REVENDA, OS.NRO_OS, OS.CONTATO, OS.CATEGORIA_OS, OS.SITUACAO_OS, "
                  "OS.DTA_ENCERRAMENTO, coalesce(OS.DTA_FIM_EXTERNO, OS.DTA_FIM_REVISAO, OS.DTA_FIM_GARANTIA, "
                  "OS.DTA_FIM_INTERNO) FIM_DO_SERVICO"
                  + NoPeriodo("OS.DTA_ENCERRAMENTO", "ENCERRADA");
    for (const auto& [letra, nome] : tiposDeServico)
        sql += NoPeriodo("OS.DTA_FIM_" + QString(nome), "FIM_" + QString(nome));
    sql += De("OFI_ORDEM_SERVICO OS", faixas.Filtro("OS", "CONTATO"));

    constexpr int colunasDaOrdem = 9;
    TIntervalos numeros;
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        TTerminados terminadas{};
        for (size_t tipo = 0; tipo < tiposDeServico.size(); ++tipo)
            terminadas[tipo] = linha.NaPosicao(colunasDaOrdem + int(tipo)).AsInteger() == 1;
        TOrdemAgendada ordem{.empresa = linha.Inteiro("EMPRESA"),
                             .revenda = linha.Inteiro("REVENDA"),
                             .numero = linha.Inteiro("NRO_OS"),
                             .contato = linha.InteiroOuNulo("CONTATO"),
                             .categoria = linha.InteiroOuNulo("CATEGORIA_OS"),
                             .situacao = linha.InteiroOuNulo("SITUACAO_OS"),
                             .encerramento = linha["DTA_ENCERRAMENTO"],
                             .encerradaNoPeriodo = linha.Inteiro("ENCERRADA") == 1,
                             .fimDoServico = linha["FIM_DO_SERVICO"],
                             .terminadaNoPeriodo = std::ranges::any_of(terminadas, std::identity())};
        numeros.Inclui(ordem.empresa, ordem.revenda, ordem.numero);
        if (ordem.contato)
            lidos.ordensDoContato[{ordem.empresa, ordem.revenda, *ordem.contato}].push_back(lidos.ordens.size());
        lidos.ordens.push_back(std::move(ordem));
        terminados.push_back(terminadas);
    }
    return numeros;
}

/// Sums each line, price times quantity, into the sums of its order, by the place of the order: a line whose price
/// or quantity is null adds nothing.
void SomaLinhas(const TSelecao& selecao, const QString& tabela, const char* preco, const TIntervalos& numeros,
                const std::map<TNumeroNaRevenda, size_t>& posicoes, std::vector<TSomasAgendamento>& somas,
                TSomaExata TSomasAgendamento::*total,
                std::array<TSomaExata, tiposDeServico.size()> TSomasAgendamento::*doTipo)
{
    const QHash<TChave, QString>& tiposServico = CadastrosDosAgendamentos(selecao).tiposServico;
    const QString sql = QString("select OPO.EMPRESA, OPO.REVENDA, OPO.NRO_OS, OPO.TIPO_SERVICO, OPO.QUANTIDADE, "
                                "OPO.%1 PRECO")
                            .arg(preco)
                        + De(tabela + " OPO", numeros.Filtro("OPO", "NRO_OS"));
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        const std::optional<TNumeroNaRevenda> chave =
            CodigoNaRevenda(linha.NaPosicao(0), linha.NaPosicao(1), linha.NaPosicao(2));
        if (!chave)
            continue;
        const auto posicao = posicoes.find(*chave);
        const TUnidades quantidade = Unidades(linha["QUANTIDADE"]);
        const TUnidades valor = Unidades(linha["PRECO"]);
        if (posicao == posicoes.end() || !quantidade || !valor)
            continue;
        qint64 unidades = 0;
        const TExato produto = __builtin_mul_overflow(*quantidade, *valor, &unidades) ? std::nullopt : TExato(unidades);
        TSomasAgendamento& daOrdem = somas[posicao->second];
        (daOrdem.*total).Acumula(produto);
        const QString* tipo = Busca(tiposServico, {chave->empresa, chave->revenda, linha["TIPO_SERVICO"]});
        for (size_t letra = 0; tipo && letra < tiposDeServico.size(); ++letra) {
            if (*tipo == QChar(tiposDeServico[letra].letra))
                (daOrdem.*doTipo)[letra].Acumula(produto);
        }
    }
}

void LeSomas(const TSelecao& selecao, const TIntervalos& numeros, const std::vector<TTerminados>& terminados,
             TAgendamentosDoPeriodo& lidos)
{
    std::map<TNumeroNaRevenda, size_t> posicoes;
    for (size_t posicao = 0; posicao < lidos.ordens.size(); ++posicao) {
        const TOrdemAgendada& ordem = lidos.ordens[posicao];
        posicoes.emplace(TNumeroNaRevenda{ordem.empresa, ordem.revenda, ordem.numero}, posicao);
    }
    std::vector<TSomasAgendamento> somas(lidos.ordens.size());
    SomaLinhas(selecao, "OFI_PECA_OS", "VAL_UNITARIO", numeros, posicoes, somas, &TSomasAgendamento::pecas,
               &TSomasAgendamento::pecasDoTipo);
    SomaLinhas(selecao, "OFI_SERVICO_OS", "VAL_SERVICO", numeros, posicoes, somas, &TSomasAgendamento::servicos,
               &TSomasAgendamento::servicosDoTipo);
    for (size_t posicao = 0; posicao < lidos.ordens.size(); ++posicao) {
        const TSomasAgendamento& daOrdem = somas[posicao];
        TOrdemAgendada& ordem = lidos.ordens[posicao];
        ordem.valor = SomaExata(daOrdem.pecas.Valor(), daOrdem.servicos.Valor());
        for (size_t tipo = 0; tipo < tiposDeServico.size(); ++tipo) {
            if (!terminados[posicao][tipo])
                continue;
            ordem.centavosTerminados =
                SomaExata(ordem.centavosTerminados, EmCentavos(daOrdem.pecasDoTipo[tipo].Valor()));
            ordem.centavosTerminados =
                SomaExata(ordem.centavosTerminados, EmCentavos(daOrdem.servicosDoTipo[tipo].Valor()));
        }
    }
}

/// The ranges of the numbers of the contacts whose attendance was scheduled, that were opened or whose orders closed
/// some kind of service in the period.
TIntervalos FaixasDosContatos(const TSelecao& selecao, const TRegra& regra)
{
    QStringList fechadas{"OS.DTA_ENCERRAMENTO between :INICIO and :FIM"};
    for (const auto& [letra, nome] : tiposDeServico)
        fechadas.append(QString("OS.DTA_FIM_%1 between :INICIO and :FIM").arg(nome));
    const QStringList contatos{
        "select ATE.EMPRESA, ATE.REVENDA, ATE.CONTATO"
            + De("OFI_ATENDIMENTO ATE", FiltroRevendas(regra, "ATE") + FiltroPeriodoComHora("ATE.DTA_AGENDAMENTO")),
        "select CC.EMPRESA, CC.REVENDA, CC.CONTATO"
            + De("CAC_CONTATO CC", FiltroRevendas(regra, "CC") + FiltroPeriodoComHora("CC.DTA_CONTATO")),
        "select OS.EMPRESA, OS.REVENDA, OS.CONTATO"
            + De("OFI_ORDEM_SERVICO OS", FiltroRevendas(regra, "OS") + " and (" + fechadas.join(" or ") + ")"),
    };
    const QString sql = "select T.EMPRESA, T.REVENDA, min(T.CONTATO) PRIMEIRO, max(T.CONTATO) ULTIMO from ("
                        + contatos.join("\n union all ") + ") T group by T.EMPRESA, T.REVENDA";
    TIntervalos faixas;
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        for (const char* coluna : {"PRIMEIRO", "ULTIMO"})
            faixas.Inclui(linha.Inteiro("EMPRESA"), linha.Inteiro("REVENDA"), linha.InteiroOuNulo(coluna));
    }
    return faixas;
}

TAgendamentosDoPeriodo LeAgendamentos(const TSelecao& selecao, const TRegra& regra)
{
    TAgendamentosDoPeriodo lidos;
    const TIntervalos faixas = FaixasDosContatos(selecao, regra);
    if (faixas.Vazias())
        return lidos;

    LeContatosAgendados(selecao, faixas, lidos);
    std::vector<TTerminados> terminados;
    const TIntervalos numeros = LeOrdens(selecao, faixas, lidos, terminados);
    if (!numeros.Vazias())
        LeSomas(selecao, numeros, terminados, lidos);

    return lidos;
}

} // namespace

const TAgendamentosDoPeriodo& AgendamentosDoPeriodo(const TSelecao& selecao, const TRegra& regra)
{
    return selecao.leituras.Le<TAgendamentosDoPeriodo>("agendamentos" + FiltroRevendas(regra, "ATE"),
                                                       [&] { return LeAgendamentos(selecao, regra); });
}

const TCadastrosDosAgendamentos& CadastrosDosAgendamentos(const TSelecao& selecao)
{
    return selecao.leituras.Le<TCadastrosDosAgendamentos>("cadastros dos agendamentos", [&] {
        TCadastrosDosAgendamentos lidos;
        LeNomes(selecao, "select CTC.EMPRESA, CTC.TIPO_CONTATO, CTC.DES_TIPO_CONTATO from CAC_TIPO_CONTATO CTC", 2,
                lidos.desTiposContato);
        LeTabela(selecao,
                 "select TS.EMPRESA, TS.REVENDA, TS.TIPO_SERVICO, TS.TIPO_SERVICO_OS from OFI_TIPO_SERVICO TS where "
                 "TS.TIPO_SERVICO_OS is not null",
                 3, lidos.tiposServico,
                 [](QString& tipo, const TRegistro& linha) { tipo = SemBrancos(linha.Texto("TIPO_SERVICO_OS")); });
        return lidos;
    });
}

const QHash<TChave, Value>& RevisoesDeServico(const TSelecao& selecao)
{
    return selecao.leituras.Le<QHash<TChave, Value>>("revisões de serviço", [&] {
        QHash<TChave, Value> revisoes;
        LeNomes(selecao, "select ORS.TIPO_REVISAO_SERVICO, ORS.DES_REVISAO_SERVICO from OFI_REVISAO_SERVICO ORS", 1,
                revisoes);
        return revisoes;
    });
}
