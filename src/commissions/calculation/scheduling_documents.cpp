#include "commissions/calculation/scheduling_documents.h"

#include "commissions/amounts.h"
#include "commissions/calculation/scheduling_reading.h"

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

    /// `chave` makes the row's key, only when the list has to be looked at.
    template <typename Chave>
    static bool NaLista(const QSet<TChave>& lista, Chave chave)
    {
        if (lista.isEmpty())
            return true;
        const TChave valores = chave();
        return Casavel(valores) && lista.contains(SemBrancos(valores));
    }
};

/// The value of an order: its parts plus its labour, price times quantity. By the end of its services, only the
/// kinds that ended in the period count, in cents.
double ValorDaOrdem(const TOrdemAgendada* ordem, Data data)
{
    if (!ordem)
        return 0;
    if (data == Data::FimDoServico)
        return SemRuido(double(ordem->centavosTerminados) / 100);
    return SemRuido(double(ordem->valor) / 1e8);
}

class TMontagem
{
public:
    TMontagem(const TSelecao& selecao, const TRegraAgendamento& regra)
        : m_regra(regra),
          m_lidos(AgendamentosDoPeriodo(selecao, regra)),
          m_cadastros(CadastrosDasNotas(selecao)),
          m_descricoes(CadastrosDosAgendamentos(selecao)),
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
            ordem ? Busca(m_descricoes.desCategoriasOS, {ordem->empresa, ordem->revenda, Value(ordem->categoria)})
                  : nullptr;
        const auto chaveCategoria = [&] {
            return categoria ? TChave{ordem->empresa, ordem->revenda, *ordem->categoria} : TChave{Value()};
        };
        if ((m_listas.vendedores && !m_listas.vendedores->contains(*cc.usuarioAbriu))
            || !TListasAgendamento::NaLista(m_listas.departamentos,
                                            [&] {
                                                return TChave{chave.empresa, chave.revenda, ate.departamento};
                                            })
            || !TListasAgendamento::NaLista(m_listas.categoriasOS, chaveCategoria)
            || !TListasAgendamento::NaLista(m_listas.status, [&] { return TChave{ate.status}; })
            || !TListasAgendamento::NaLista(m_listas.tiposRevisao, [&] { return TChave{Value(cc.tipoRevisao)}; })
            || !TListasAgendamento::NaLista(m_listas.iniciativa, [&] { return TChave{cc.ativoPassivo}; }))
            return;

        TDocumentoAgendamento documento;
        documento.contato = chave.numero;
        TAnaliticoAgendamento& analitico = documento.analitico;
        analitico.tipoVenda = QStringLiteral("AD");
        analitico.desTipoVenda = QStringLiteral("AGENDAMENTO");
        analitico.vendedorVenda = *cc.usuarioAbriu;
        analitico.nomeVendedor = Texto(usuario->AsString());
        analitico.dtaVenda = DataDeVenda(cc, ate, ordem).AsDateTime();
        analitico.cliente = Texto(cc.cliente ? m_cadastros.nomesClientes.value(*cc.cliente) : QString());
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
    std::ranges::stable_sort(documentos, {}, [](const TDocumentoAgendamento& documento) {
        return std::pair(documento.analitico.vendedorVenda, documento.contato);
    });
    return documentos;
}
