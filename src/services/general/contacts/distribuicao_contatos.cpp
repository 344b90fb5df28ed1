#include "services/general/contacts/distribuicao_contatos.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "services/general/contacts/contatos_campanha.h"
#include "utils/message_callback.h"

namespace {

/// Days ahead that the agenda looks for room.
constexpr int JanelaAgenda = 120;

/// Company, dealership and a third key.
struct TTripla
{
    int empresa = 0;
    int revenda = 0;
    int codigo = 0;
};

/// The lists of the request, read before anything is written.
struct TListas
{
    std::vector<int> rodizio;
    std::vector<TTripla> preferidos;
    std::vector<TTripla> departamentos;
};

/// Throws with the offending entry.
std::vector<TTripla> LeTriplas(const QString& lista, const QString& nome)
{
    std::vector<TTripla> triplas;
    for (const QString& entrada : QString(lista).remove('\'').split(',', Qt::SkipEmptyParts)) {
        const QStringList partes = entrada.split('.');
        std::array<int, 3> numeros{};
        bool ok = partes.size() == 3;
        for (int i = 0; ok && i < 3; ++i)
            numeros[i] = partes[i].trimmed().toInt(&ok);
        if (!ok)
            throw Error(QString("[%1] \"%2\" não é empresa, revenda e código separados por ponto.")
                            .arg(nome, entrada.trimmed()));
        triplas.push_back({numeros[0], numeros[1], numeros[2]});
    }
    return triplas;
}

TListas LeListas(const TPedidoDistribuicao& pedido)
{
    TListas listas;
    for (const QString& linha : pedido.plstVendedorCampanha.split(QRegularExpression("\r?\n|\r"), Qt::SkipEmptyParts)) {
        bool ok = false;
        listas.rodizio.push_back(linha.trimmed().toInt(&ok));
        if (!ok)
            throw Error(QString("[Vendedores do rodízio] \"%1\" não é um vendedor.").arg(linha.trimmed()));
    }
    listas.preferidos = LeTriplas(pedido.pedtSelVendedorCampanha, "Vendedores");
    listas.departamentos = LeTriplas(pedido.ListaDepartamentos, "Departamentos");
    return listas;
}

/// A stop that the user has already been told about.
struct TInterrompida
{};

/// The working state of one distribution.
class TDistribuicao
{
public:
    TDistribuicao(TdmConexao& conexao, const TContatosCampanha& contatos, const TMessageCallback& mensagens,
                  const TPedidoDistribuicao& pedido, TListas listas)
        : m_conexao(conexao),
          m_aplicacao(conexao.Contexto()),
          m_contatos(contatos),
          m_mensagens(mensagens),
          m_pedido(pedido),
          m_listas(std::move(listas)),
          m_inicio(pedido.pDataInicialContato.isValid() ? pedido.pDataInicialContato : m_aplicacao.DataProcessamento),
          m_tipoRevisao(pedido.piLcTipoRevisaoServico)
    {
        m_cota = m_conexao
                     .Escalar("select UTILIZAR_NRO_CONTATOS from CAC_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                              {m_aplicacao.Empresa, m_aplicacao.Revenda})
                     .AsBoolean();
        if (m_cota) {
            Cursor dia = m_conexao.Consulta(
                "select DTA_CALENDARIO from GER_CALENDARIO where EMPRESA = ?"
                " and REVENDA = ? and TIPO_DA_DATA = 'N' and DTA_CALENDARIO between ? and ?"
                " order by DTA_CALENDARIO",
                {m_aplicacao.Empresa, m_aplicacao.Revenda, m_inicio, m_inicio.addDays(JanelaAgenda)});
            while (dia.Next())
                m_calendario.push_back(dia[0].AsDate());
        }
    }

    void Cliente(const Row& linha)
    {
        const int cliente = linha["CLIENTE"].AsInteger();
        if (m_pedido.psLcOrigem == "R" && m_pedido.pClientes->FindField("TIPO_REVISAO_SERVICO"))
            m_tipoRevisao = linha["TIPO_REVISAO_SERVICO"].AsInteger();
        TContatoCampanha contato = Veiculo(linha, cliente);
        if (m_pedido.pckbVerificarContatoAberto && TemContatoAberto(cliente, contato.pChassi))
            return;
        const int escolhido = EscolheVendedorContato(cliente);
        const QDate data = m_cota ? ProximaDataAgendaVendedor(escolhido > 0 ? escolhido : VendedorDaVez()) : QDate();
        contato.pDataInicialContato = data.isValid() ? data : m_pedido.pDataInicialContato;

        if (!m_pedido.pedtSelCampanha.isEmpty()) {
            contato.Empresa = m_aplicacao.Empresa;
            contato.Revenda = m_aplicacao.Revenda;
            contato.Campanha = m_pedido.pCampanha;
            if (m_pedido.pDestino == "A" || m_pedido.pDestino == "T") {
                Grava(contato, escolhido > 0 ? escolhido : VendedorDaVez());
                Avanca();
            }
            if (m_pedido.pDestino == "M" || m_pedido.pDestino == "T")
                Grava(contato, m_aplicacao.DadosUsuario.VendedorUsuario);
            return;
        }
        contato.Origem = m_pedido.psLcOrigem;
        contato.Descricao = m_pedido.pedtDescricaoContatoGerado;
        if (m_pedido.psLcOrigem == "R")
            contato.Descricao += DescricaoRevisaoServico();
        const bool daOrigem = m_pedido.psLcOrigem == "R" && m_tipoRevisao > 0 && escolhido == 0
                              && Inteiro(linha, "EMPRESA_ORIGEM") > 0 && Inteiro(linha, "REVENDA_ORIGEM") > 0;
        contato.Empresa = daOrigem ? Inteiro(linha, "EMPRESA_ORIGEM") : m_aplicacao.Empresa;
        contato.Revenda = daOrigem ? Inteiro(linha, "REVENDA_ORIGEM") : m_aplicacao.Revenda;
        Grava(contato, escolhido > 0 ? escolhido : VendedorDaVez());
        Avanca();
    }

    int Gravados() const { return m_gravados; }

private:
    /// -1 when the dataset lacks the field, or the row the value.
    static int Inteiro(const Dataset& dados, const Row& linha, const QString& campo)
    {
        return dados.FindField(campo) && !linha[campo].IsNull() ? linha[campo].AsInteger() : -1;
    }
    int Inteiro(const Row& linha, const QString& campo) const { return Inteiro(*m_pedido.pClientes, linha, campo); }

    /// The contact's attributes that come from the request, and the customer's vehicle and pending repair.
    TContatoCampanha Veiculo(const Row& linha, int cliente) const
    {
        TContatoCampanha contato{.Cliente = cliente,
                                 .pTipoRevisaoServico = m_tipoRevisao,
                                 .pTipoContato = m_pedido.piLcTipoContato,
                                 .pSubTipoContato = m_pedido.piLcSubTipoContato,
                                 .Ano_Agenda = m_pedido.piLcAno,
                                 .Mes_Agenda = m_pedido.piLcMes,
                                 .pFormaContato = m_pedido.piLcFormaContato,
                                 .pOrigemTrafego = m_pedido.piLcOrigemTrafego};
        if (m_pedido.pClientes->FindField("CONTATO")) {
            contato.pChassi = linha["CHASSI"].AsString();
            contato.pContatoReparoPendente = Inteiro(linha, "CONTATO");
            contato.pEmpresaReparoPendente = Inteiro(linha, "EMPRESA_ORIGEM");
            contato.pRevendaReparoPendente = Inteiro(linha, "REVENDA_ORIGEM");
        } else if (m_pedido.pVeiculos && m_pedido.pVeiculos->Active()) {
            if (const auto veiculo = m_pedido.pVeiculos->Find("CLIENTE", {cliente})) {
                contato.pChassi = (*veiculo)["CHASSI"].AsString();
                if (Inteiro(*m_pedido.pVeiculos, *veiculo, "CONTATO_REPARO_PEND") > 0) {
                    contato.pContatoReparoPendente = Inteiro(*m_pedido.pVeiculos, *veiculo, "CONTATO_REPARO_PEND");
                    contato.pEmpresaReparoPendente = Inteiro(*m_pedido.pVeiculos, *veiculo, "EMPRESA");
                    contato.pRevendaReparoPendente = Inteiro(*m_pedido.pVeiculos, *veiculo, "REVENDA");
                }
            }
        }
        return contato;
    }

    bool TemContatoAberto(int cliente, const QString& chassi) const
    {
        if (m_pedido.psLcOrigem == "R") {
            return m_conexao
                       .Escalar("select count(*) from CAC_CONTATO where CLIENTE = ? and ORIGEM = ?"
                                " and TIPO_REVISAO_SERVICO = ? and CHASSI = ?",
                                {cliente, m_pedido.psLcOrigem, m_tipoRevisao, chassi})
                       .AsInteger()
                   > 0;
        }
        return m_conexao
                   .Escalar("select count(*) from CAC_CONTATO where CLIENTE = ? and ORIGEM = ? and SITUACAO = 'A'"
                            " and TIPO_CONTATO = ? and SUB_TIPO_CONTATO = ? and FORMA_CONTATO = ?"
                            " and ORIGEM_TRAFEGO = ?",
                            {cliente, m_pedido.psLcOrigem, m_pedido.piLcTipoContato, m_pedido.piLcSubTipoContato,
                             m_pedido.piLcFormaContato, m_pedido.piLcOrigemTrafego})
                   .AsInteger()
               > 0;
    }

    /// The linked seller, or the last user's when the rule and its priority say so; 0 for none.
    int EscolheVendedorContato(int cliente) const
    {
        int vendedor = 0;
        for (const TTripla& preferido : m_listas.preferidos) {
            if (m_pedido.pcdsVenCliente
                && m_pedido.pcdsVenCliente->Find("EMPRESA;REVENDA;VENDEDOR;CLIENTE",
                                                 {preferido.empresa, preferido.revenda, preferido.codigo, cliente})) {
                vendedor = preferido.codigo;
                break;
            }
        }
        if (!m_pedido.pckbEncaminharUltimoUsuario
            || (vendedor != 0 && m_pedido.pPrioridadeEncaminhamento != TPrioridadeEncaminhamento::UltimoUsuario))
            return vendedor;
        QString sql = "select FVE.VENDEDOR, coalesce(FVE.ATIVO, 'S') ATIVO from CAC_CONTATO CCO, FAT_VENDEDOR FVE"
                      " where CCO.EMPRESA = ? and CCO.REVENDA = ? and CCO.CLIENTE = ? and FVE.EMPRESA = CCO.EMPRESA"
                      " and FVE.REVENDA = CCO.REVENDA and FVE.USUARIO = CCO.USUARIO_ENCAMINHADO_ORIGINAL";
        Parameters valores{m_aplicacao.Empresa, m_aplicacao.Revenda, cliente};
        if (m_pedido.pTipoEncaminhamento == TTipoEncaminhamento::Operador)
            sql += " and FVE.FUNCAO = 'O'";
        else if (m_pedido.pTipoEncaminhamento == TTipoEncaminhamento::Vendedor)
            sql += " and FVE.FUNCAO = 'V'";
        if (!m_listas.departamentos.empty()) {
            QStringList chaves;
            for (const TTripla& departamento : m_listas.departamentos) {
                chaves << "(FVE.EMPRESA = ? and FVE.REVENDA = ? and FVE.DEPARTAMENTO = ?)";
                valores.Add(departamento.empresa).Add(departamento.revenda).Add(departamento.codigo);
            }
            sql += " and (" + chaves.join(" or ") + ")";
        }
        Cursor ultimo = m_conexao.Consulta(sql + " order by CCO.CONTATO desc", valores);
        if (ultimo.Next() && ultimo[1].AsBoolean())
            vendedor = ultimo[0].AsInteger();
        return vendedor;
    }

    /// The earliest day of the window on which the seller's user has contacts but fewer than the quota; else the
    /// first working day with room. None without a quota or room.
    QDate ProximaDataAgendaVendedor(int vendedor) const
    {
        Cursor cadastro = m_conexao.Consulta("select USUARIO, NRO_CONTATOS from FAT_VENDEDOR where EMPRESA = ?"
                                             " and REVENDA = ? and VENDEDOR = ?",
                                             {m_aplicacao.Empresa, m_aplicacao.Revenda, vendedor});
        cadastro.Next();
        const int usuario = std::max(0, cadastro[0].AsInteger());
        const int cota = std::max(0, cadastro[1].AsInteger());
        if (cota < 1)
            return {};
        // A contact belongs to its day whatever its time: the visit planning writes them at midnight.
        const QString dia =
            m_conexao.Sql().Kind() == DatabaseKind::Oracle ? "trunc(DTA_CONTATO)" : "cast(DTA_CONTATO as date)";
        std::map<QDate, int> porDia;
        Cursor contato = m_conexao.Consulta(
            QString("select %1, count(CONTATO) from CAC_CONTATO where DTA_CONTATO between ? and ?"
                    " and USUARIO_ENCAMINHADO = ? group by %1")
                .arg(dia),
            {QDateTime(m_inicio, QTime(0, 1)), QDateTime(m_inicio.addDays(JanelaAgenda), QTime(23, 59)), usuario});
        while (contato.Next())
            porDia[contato[0].AsDate()] = contato[1].AsInteger();
        for (const auto& [dia, quantos] : porDia)
            if (quantos < cota)
                return dia;
        for (const QDate dia : m_calendario)
            if (porDia[dia] < cota)
                return dia;
        return {};
    }

    QString DescricaoRevisaoServico() const
    {
        const Value descricao = m_conexao.Escalar(
            "select DES_REVISAO_SERVICO from OFI_REVISAO_SERVICO where TIPO_REVISAO_SERVICO = ?", {m_tipoRevisao});
        return descricao.IsNull() ? QString() : " - " + descricao.AsString();
    }

    int VendedorDaVez() const
    {
        if (m_listas.rodizio.empty()) {
            m_mensagens.Envia(MessageKind::Error, "Informe os vendedores que se revezam nos contatos.");
            throw TInterrompida();
        }
        return m_listas.rodizio[m_indice];
    }

    void Avanca()
    {
        if (!m_listas.rodizio.empty())
            m_indice = (m_indice + 1) % m_listas.rodizio.size();
    }

    void Grava(TContatoCampanha contato, int vendedor)
    {
        contato.Vendedor = vendedor;
        if (!m_contatos.GravaContatoCampanha(contato))
            throw TInterrompida();
        ++m_gravados;
    }

    TdmConexao& m_conexao;
    const TAplicacao& m_aplicacao;
    const TContatosCampanha& m_contatos;
    const TMessageCallback& m_mensagens;
    const TPedidoDistribuicao& m_pedido;
    const TListas m_listas;
    const QDate m_inicio;
    bool m_cota = false;
    std::vector<QDate> m_calendario;
    size_t m_indice = 0;
    /// The screen's, until a revision's row gives its own.
    int m_tipoRevisao = 0;
    int m_gravados = 0;
};

} // namespace

bool TDistribuicaoContatos::DistribuiContatos(const TPedidoDistribuicao& pedido) const
{
    TListas listas;
    try {
        listas = LeListas(pedido);
    } catch (const Error& erro) {
        m_mensagens.Envia(MessageKind::Error, erro.Message());
        return false;
    }
    Transaction transacao(m_conexao.Banco());
    TDistribuicao distribuicao(m_conexao, m_contatos, m_mensagens, pedido, std::move(listas));
    try {
        if (pedido.pClientes)
            for (const Row linha : pedido.pClientes->Rows())
                distribuicao.Cliente(linha);
    } catch (const TInterrompida&) {
        return false;
    }
    transacao.Commit();
    return true;
}
