#include "commissions/calculation/scheduling_documents.h"

#include "commissions/amounts.h"
#include "commissions/calculation/scheduling_reading.h"
#include "commissions/calculation/work_order_reading.h"

namespace {

using Data = TRegraAgendamento::Data;

QString DescricaoStatus(const QString& codigo)
{
    for (const TStatusAtendimento& status : statusDeAtendimento) {
        if (codigo.compare(QLatin1String(status.codigo), Qt::CaseInsensitive) == 0)
            return status.descricao;
    }
    return {};
}

QString DescricaoIniciativa(const QString& codigo)
{
    return codigo == u"A" ? "Ativo " : codigo == u"P" ? "Passivo " : "";
}

/// The rule's lists, which everything passes when empty and only keys without nulls when full.
struct TListasAgendamento
{
    QSet<TChave> departamentos;
    QSet<TChave> categoriasOS;
    QSet<TChave> status;
    QSet<TChave> tiposRevisao;
    QSet<TChave> iniciativa;
    std::optional<QSet<int>> vendedores;
};

/// The value of an order: its parts plus its labour, price times quantity. By the end of its services, only the
/// kinds that ended in the period count, in cents.
double ValorDaOrdem(const TOrdemAgendada* ordem, Data data)
{
    if (!ordem)
        return 0;
    const bool emCentavos = data == Data::FimDoServico;
    const std::optional<qint64>& valor = emCentavos ? ordem->centavosTerminados : ordem->valor;
    if (!valor)
        throw Error(QString("O valor da OS %1 da empresa %2, revenda %3, passa do que os números exatos do banco de "
                            "dados comportam.")
                        .arg(ordem->numero)
                        .arg(ordem->empresa)
                        .arg(ordem->revenda));
    return SemRuido(double(*valor) / (emCentavos ? 100 : 1e8));
}

class TMontagem
{
public:
    TMontagem(const TSelecao& selecao, const TRegraAgendamento& regra)
        : m_regra(regra),
          m_lidos(AgendamentosDoPeriodo(selecao, regra)),
          m_cadastros(CadastrosDasNotas(selecao)),
          m_descricoes(CadastrosDosAgendamentos(selecao)),
          m_categorias(DescricoesCategoriasOS(selecao)),
          m_revisoes(regra.tiposRevisao.isEmpty() ? nullptr : &RevisoesDeServico(selecao)),
          m_listas{.departamentos = ConjuntoSemBrancos(regra.departamentos),
                   .categoriasOS = ConjuntoSemBrancos(regra.categoriasOS),
                   .status = ConjuntoSemBrancos(regra.status),
                   .tiposRevisao = ConjuntoSemBrancos(regra.tiposRevisao),
                   .iniciativa = ConjuntoSemBrancos(regra.iniciativa),
                   .vendedores = selecao.VendedoresDaRegra(regra)}
    {}

    std::vector<TDocumentoAgendamento> Monta()
    {
        switch (m_regra.tipoDataSelecao) {
        case Data::Agendamento: PorContato(m_lidos.agendados); break;
        case Data::Contato: PorContato(m_lidos.contatados); break;
        case Data::Encerramento: {
            std::set<TNumeroNaRevenda> encerrados;
            for (const TOrdemAgendada& ordem : m_lidos.ordens) {
                if (ordem.encerradaNoPeriodo && ordem.contato)
                    encerrados.insert({ordem.empresa, ordem.revenda, *ordem.contato});
            }
            PorContato(encerrados);
            break;
        }
        case Data::FimDoServico: PorFimDoServico(); break;
        }
        return std::move(m_documentos);
    }

private:
    /// Each contact in the order of its key, once with each of its orders, or once alone when it has none.
    void PorContato(const std::set<TNumeroNaRevenda>& contatos)
    {
        for (const TNumeroNaRevenda& contato : contatos) {
            const auto ordens = m_lidos.ordensDoContato.find(contato);
            if (ordens == m_lidos.ordensDoContato.end()) {
                Inclui(contato, nullptr);
                continue;
            }
            for (const size_t posicao : ordens->second)
                Inclui(contato, &m_lidos.ordens[posicao]);
        }
    }

    /// Each order, in the table's order, that was not cancelled (7) and ended some kind of service in the period.
    void PorFimDoServico()
    {
        for (const TOrdemAgendada& ordem : m_lidos.ordens) {
            if (ordem.contato && ordem.situacao && *ordem.situacao != 7 && ordem.terminadaNoPeriodo)
                Inclui({ordem.empresa, ordem.revenda, *ordem.contato}, &ordem);
        }
    }

    void Inclui(const TNumeroNaRevenda& chave, const TOrdemAgendada* ordem)
    {
        const auto contato = m_lidos.contatos.find(chave);
        const auto atendimento = m_lidos.atendimentos.find(chave);
        if (contato == m_lidos.contatos.end() || atendimento == m_lidos.atendimentos.end())
            return;
        const TContatoAgendado& cc = contato->second;
        const TAtendimentoAgendado& ate = atendimento->second;
        const Value* usuario = cc.usuarioAbriu ? Busca(m_cadastros.nomesUsuarios, {*cc.usuarioAbriu}) : nullptr;
        const Value* tipo = m_revisoes ? Busca(*m_revisoes, {Value(cc.tipoRevisao)})
                                       : Busca(m_descricoes.desTiposContato, {chave.empresa, Value(cc.tipoContato)});
        if (!usuario || !tipo)
            return;
        const Value* categoria =
            ordem ? Busca(m_categorias, {ordem->empresa, ordem->revenda, Value(ordem->categoria)}) : nullptr;
        // Without a category of the table, the rule's full list of categories takes none.
        const bool naCategoria = categoria
                                     ? NaLista(m_listas.categoriasOS, ordem->empresa, ordem->revenda, ordem->categoria)
                                     : m_listas.categoriasOS.isEmpty();
        if ((m_listas.vendedores && !m_listas.vendedores->contains(*cc.usuarioAbriu))
            || !NaLista(m_listas.departamentos, chave.empresa, chave.revenda, ate.departamento) || !naCategoria
            || !NaLista(m_listas.status, ate.status) || !NaLista(m_listas.tiposRevisao, cc.tipoRevisao)
            || !NaLista(m_listas.iniciativa, cc.ativoPassivo))
            return;

        TDocumentoAgendamento documento;
        documento.contato = chave.numero;
        TAnaliticoAgendamento& analitico = documento.analitico;
        analitico.tipoVenda = QStringLiteral("AD");
        analitico.desTipoVenda = QStringLiteral("AGENDAMENTO");
        analitico.vendedorVenda = *cc.usuarioAbriu;
        analitico.nomeVendedor = Texto(usuario->AsString());
        analitico.dtaVenda = m_momentos(DataDeVenda(cc, ate, ordem));
        analitico.cliente = Texto(m_cadastros.NomeCliente(cc.cliente));
        const Value* departamento =
            Busca(m_cadastros.nomesDepartamentos, {chave.empresa, chave.revenda, ate.departamento});
        analitico.nomeDepartamento = Texto(departamento ? departamento->AsString() : QString());
        analitico.empresaContato = chave.empresa;
        analitico.revendaContato = chave.revenda;
        analitico.contato = QString::number(chave.numero);
        analitico.nroOs = QString::number(ordem ? ordem->numero : 0);
        analitico.desTipoContato = Texto(tipo->AsString());
        analitico.desCategoriaOs = Texto(categoria ? categoria->AsString() : QString());
        analitico.status = DescricaoStatus(ate.status.AsString());
        analitico.iniciativa = DescricaoIniciativa(cc.ativoPassivo.AsString());
        analitico.valVenda = ValorDaOrdem(ordem, m_regra.tipoDataSelecao);
        m_documentos.push_back(std::move(documento));
    }

    Value DataDeVenda(const TContatoAgendado& cc, const TAtendimentoAgendado& ate, const TOrdemAgendada* ordem) const
    {
        switch (m_regra.tipoDataSelecao) {
        case Data::Agendamento: return ate.dtaAgendamento;
        case Data::Contato: return cc.dtaContato;
        case Data::Encerramento: return ordem ? ordem->encerramento : Value();
        case Data::FimDoServico: break;
        }
        return ordem ? ordem->fimDoServico : Value();
    }

    QString Texto(const QString& texto) { return *m_textos.insert(texto); }

    const TRegraAgendamento& m_regra;
    const TAgendamentosDoPeriodo& m_lidos;
    const TCadastrosDasNotas& m_cadastros;
    const TCadastrosDosAgendamentos& m_descricoes;
    const QHash<TChave, Value>& m_categorias;
    TMomentos m_momentos;
    /// Only for a rule that names revision kinds, whose contacts take their description from them.
    const QHash<TChave, Value>* m_revisoes;
    TListasAgendamento m_listas;
    QSet<QString> m_textos;
    std::vector<TDocumentoAgendamento> m_documentos;
};

} // namespace

std::vector<TDocumentoAgendamento> BuscaDocumentos(const TSelecao& selecao, const TRegraAgendamento& regra)
{
    const QString fase = "Agendamento ...";
    selecao.aoProgredir(fase, 0, 0);
    std::vector<TDocumentoAgendamento> documentos = TMontagem(selecao, regra).Monta();
    selecao.aoProgredir(fase, int(documentos.size()), int(documentos.size()));
    const auto chave = [](const TDocumentoAgendamento& documento) {
        return std::pair(documento.analitico.vendedorVenda, documento.contato);
    };
    OrdenaPorLugares(documentos, [&](const TDocumentoAgendamento& a, const TDocumentoAgendamento& b) {
        return chave(a) < chave(b);
    });
    return documentos;
}
