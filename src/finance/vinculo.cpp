#include "finance/vinculo.h"

#include "finance/consultas.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

namespace {

/// The proposal payments of the contacts of the operation's notes, with the receivable each was launched as. Each
/// payment comes once, however many notes the operation carries.
const char* const PagamentosDaNota =
    " from VEI_PROPOSTA PP"
    " inner join VEI_PAGAMENTO PG on PG.EMPRESA = PP.EMPRESA and PG.REVENDA = PP.REVENDA"
    " and PG.PROPOSTA = PP.PROPOSTA and PG.NEGOCIACAO = PP.NEGOCIACAO_FINAL"
    " inner join FIN_TITULO CR on CR.EMPRESA = PG.EMPRESA and CR.REVENDA = PG.REVENDA_TITULO"
    " and CR.TITULO = PG.TITULO and CR.DUPLICATA = PG.DUPLICATA and CR.CLIENTE = PG.CLIENTE and CR.TIPO = PG.TIPO";

const char* const DaOperacao =
    " where PP.EMPRESA = ? and PP.REVENDA = ? and exists (select 1 from FAT_MOVIMENTO_CAPA MC"
    " where MC.EMPRESA = PP.EMPRESA and MC.REVENDA = PP.REVENDA and MC.CONTATO = PP.CONTATO and MC.OPERACAO = ?)";

const char* const ColunasReceber =
    "select PG.PROPOSTA, PG.NEGOCIACAO, PG.NUMERO_PAGAMENTO, PG.IDENTIFICACAO, PG.VAL_PAGAMENTO, PG.DES_PAGAMENTO,"
    " CR.EMPRESA as CR_EMPRESA, CR.REVENDA as CR_REVENDA, CR.TITULO as CR_TITULO, CR.DUPLICATA as CR_DUPLICATA,"
    " CR.CLIENTE as CR_CLIENTE, CR.TIPO as CR_TIPO, CR.ORIGEM as ORIGEM_CR, CR.OPERACAO as OPERACAO_CR";

TPedidoRefCruzada PedidoPagamento(int empresa, int revenda, const Value& origem, const QString& tipoTitulo)
{
    return {.empresa = empresa,
            .revenda = revenda,
            .origem = origem.IsNull() ? -1 : origem.AsInteger(),
            .tipoTitulo = tipoTitulo,
            .tipoMovimento = "PG",
            .tipoCobranca = "P"};
}

/// The columns that name the mirror payment of a used-vehicle offset.
TOutrasColunas Espelho(const TChaveTitulo& chave, int numero)
{
    return {{"EMPRESA_PGTO", chave.empresa},     {"REVENDA_PGTO", chave.revenda}, {"TITULO_PGTO", chave.titulo},
            {"DUPLICATA_PGTO", chave.duplicata}, {"CLIENTE_PGTO", chave.cliente}, {"TIPO_PGTO", chave.tipo},
            {"NRO_PAGAMENTO_PGTO", numero}};
}

/// An offset's payment records the cross reference without its dealership.
void SoRefCruzada(TPagamentoTitulo& pagamento, const TRefCruzada& referencia)
{
    pagamento.outrasColunas.emplace_back("REFCRUZADA", referencia.refCruzada);
}

/// Inserts an offset's payment; a refusal fails the run, which still goes on inserting the rest of its payments.
void InsereGuardado(TArmazemTitulos& titulos, TErroExecucao& erro, const TPagamentoTitulo& pagamento)
{
    try {
        titulos.InserePagamento(pagamento);
    } catch (const DatabaseError& recusa) {
        erro.Falha(recusa);
    }
}

bool VendaNormal(const TLinha& nota)
{
    return nota.Texto("TIPO") == u"S" && nota.Texto("SUBTIPO_TRANSACAO") == u"N";
}

} // namespace

bool TVinculoPagamentoVeiculo::VinculaTituloPagamentoVeiculo(const TLinha& nota, const TLinha& condicao,
                                                             const TPedidoVinculo& pedido)
{
    MarcaPagamentoVeiculoUsadoCP(m_banco, m_erro, nota, pedido.empresa, pedido.revenda);
    if (m_erro.Erro())
        return false;
    QString sql = "select PA.PROPOSTA, PA.NEGOCIACAO, PA.NUMERO_PAGAMENTO, PA.DESCONTO_AGREGADO from VEI_PAGAMENTO PA"
                  " inner join VEI_PROPOSTA PR on PR.EMPRESA = PA.EMPRESA and PR.REVENDA = PA.REVENDA"
                  " and PR.PROPOSTA = PA.PROPOSTA and PA.NEGOCIACAO = PR.NEGOCIACAO_FINAL"
                  " where PR.EMPRESA = ? and PR.REVENDA = ? and PR.CONTATO = ? and PA.VAL_PAGAMENTO = ?";
    Parameters valores{pedido.empresa, pedido.revenda, pedido.contato, RoundDecimal(pedido.valor, 2)};
    if (!condicao.Texto("IDENTIFICACAO").isEmpty()) {
        sql += " and PA.IDENTIFICACAO = ?";
        valores.Add(condicao.Texto("IDENTIFICACAO"));
    }
    if (condicao["NUMERO_PAGAMENTO"].AsInteger() >= 1) {
        sql += " and PA.NUMERO_PAGAMENTO = ?";
        valores.Add(condicao["NUMERO_PAGAMENTO"].AsInteger());
    } else if (condicao.Letra("TIPO_PAGTO") != 'F') {
        sql += " and PA.DTA_VENCIMENTO = ?";
        valores.Add(pedido.vencimento);
    }
    Cursor pagamento = m_banco.Query(sql + " order by PA.NUMERO_PAGAMENTO", valores);
    bool descontoAgregado = false;
    if (pagamento.Next()) {
        descontoAgregado = pagamento["DESCONTO_AGREGADO"].AsString().trimmed() == u"S";
        const bool liga = pedido.modo == 'N';
        const TChaveTitulo& chave = pedido.titulo;
        try {
            m_banco.Execute(
                "update VEI_PAGAMENTO set REVENDA_TITULO = ?, TITULO = ?, DUPLICATA = ?, CLIENTE = ?, TIPO = ?"
                " where EMPRESA = ? and REVENDA = ? and PROPOSTA = ? and NEGOCIACAO = ? and NUMERO_PAGAMENTO = ?",
                {liga ? Value(pedido.revenda) : Value(), liga ? Value(chave.titulo) : Value(),
                 liga ? Value(chave.duplicata) : Value(), liga ? Value(chave.cliente) : Value(),
                 liga ? Value(chave.tipo) : Value(), pedido.empresa, pedido.revenda, pagamento["PROPOSTA"],
                 pagamento["NEGOCIACAO"], pagamento["NUMERO_PAGAMENTO"]});
        } catch (const DatabaseError& recusa) {
            m_erro.Falha(recusa);
        }
    }
    if (!m_erro.Erro() && pedido.modo == 'N' && VendaNormal(nota))
        BaixaAvaliacaoUsado(nota, pedido.empresa, pedido.revenda, pedido.operacao);
    if (!m_erro.Erro() && descontoAgregado && pedido.modo == 'N' && VendaNormal(nota))
        BaixaDescontoAgregado(nota, pedido.empresa, pedido.revenda, pedido.operacao);
    return !m_erro.Erro();
}

void TVinculoPagamentoVeiculo::BaixaAvaliacaoUsado(const TLinha& nota, int empresa, int revenda, int operacao)
{
    Cursor linhas = m_banco.Query(
        QString(ColunasReceber)
            + ", PG.USADO_CP_EMPRESA, PG.USADO_CP_REVENDA, PG.USADO_CP_TITULO, PG.USADO_CP_DUPLICATA,"
              " PG.USADO_CP_CLIENTE, PG.USADO_CP_TIPO, CP.OPERACAO as OPERACAO_CP, CP.ORIGEM as ORIGEM_CP"
            + PagamentosDaNota
            + " inner join FIN_TITULO CP on CP.EMPRESA = PG.USADO_CP_EMPRESA and CP.REVENDA = PG.USADO_CP_REVENDA"
              " and CP.TITULO = PG.USADO_CP_TITULO and CP.DUPLICATA = PG.USADO_CP_DUPLICATA"
              " and CP.CLIENTE = PG.USADO_CP_CLIENTE and CP.TIPO = PG.USADO_CP_TIPO"
            + DaOperacao
            + " and PG.AVALIACAO is not null"
              " and CR.TIPO = 'CR' and CR.STATUS = 'EM' and CP.TIPO = 'CP' and CP.STATUS = 'EM'"
              " order by PG.NUMERO_PAGAMENTO",
        {empresa, revenda, operacao});
    const std::vector<TLinha> usados = CarregaLinhas(linhas);
    if (usados.empty())
        return;
    const int usuario = nota["USUARIO"].AsInteger();
    const int departamento = nota["DEPARTAMENTO"].AsInteger();
    const int novaOperacao =
        m_titulos.NovaOperacao({.empresa = empresa, .revenda = revenda, .data = m_dataAtual, .usuario = usuario});
    for (const TLinha& usado : usados) {
        const TChaveTitulo receber = Escrita::ChaveDe(usado, "CR_", "CR_REVENDA");
        const TChaveTitulo pagar = Escrita::ChaveDe(usado, "USADO_CP_", "USADO_CP_REVENDA");
        const int numeroReceber = m_titulos.ProximoPagamento(receber);
        const int numeroPagar = m_titulos.ProximoPagamento(pagar);
        const double valor = usado["VAL_PAGAMENTO"].AsFloat();

        // Each side is paid by a payment that mirrors the other side's title and payment number.
        const auto paga = [&](const TChaveTitulo& titulo, const Value& origem, const char* tipo,
                              const TChaveTitulo& outro, int numeroOutro) {
            const auto referencia =
                Escrita::RefCruzada(m_banco, m_erro, PedidoPagamento(empresa, revenda, origem, tipo));
            if (!referencia)
                return false;
            TPagamentoTitulo pagamento = Escrita::PagamentoDaNota(nota, titulo, valor, departamento, revenda);
            pagamento.operacao = novaOperacao;
            pagamento.usuario = usuario;
            SoRefCruzada(pagamento, *referencia);
            for (auto& coluna : Espelho(outro, numeroOutro))
                pagamento.outrasColunas.push_back(coluna);
            InsereGuardado(m_titulos, m_erro, pagamento);
            if (!m_erro.Erro())
                Escrita::MarcaPaga(m_banco, m_erro, m_dataAtual, titulo);
            return true;
        };
        if (!paga(receber, usado["ORIGEM_CR"], "CR", pagar, numeroPagar)
            || !paga(pagar, usado["ORIGEM_CP"], "CP", receber, numeroReceber))
            return;
        if (!m_erro.Erro())
            Escrita::Lanca(m_banco, m_erro,
                           {.tipo = "P",
                            .empresa = pagar.empresa,
                            .revenda = revenda,
                            .documento = novaOperacao,
                            .operacao = usado["OPERACAO_CP"].AsInteger(),
                            .usuario = usuario});
    }
}

void TVinculoPagamentoVeiculo::BaixaDescontoAgregado(const TLinha& nota, int empresa, int revenda, int operacao)
{
    Cursor linhas = m_banco.Query(QString(ColunasReceber) + PagamentosDaNota + DaOperacao
                                      + " and PG.DESCONTO_AGREGADO = 'S' and CR.TIPO = 'CR'"
                                        " and CR.STATUS = 'EM' order by PG.NUMERO_PAGAMENTO",
                                  {empresa, revenda, operacao});
    const std::vector<TLinha> descontos = CarregaLinhas(linhas);
    if (descontos.empty())
        return;
    const int usuario = nota["USUARIO"].AsInteger();
    const int novaOperacao =
        m_titulos.NovaOperacao({.empresa = empresa, .revenda = revenda, .data = m_dataAtual, .usuario = usuario});
    for (const TLinha& desconto : descontos) {
        const TChaveTitulo receber = Escrita::ChaveDe(desconto, "CR_", "CR_REVENDA");
        const auto referencia =
            Escrita::RefCruzada(m_banco, m_erro, PedidoPagamento(empresa, revenda, desconto["ORIGEM_CR"], "CR"));
        if (!referencia)
            return;
        TPagamentoTitulo pagamento = Escrita::PagamentoDaNota(nota, receber, desconto["VAL_PAGAMENTO"].AsFloat(),
                                                              nota["DEPARTAMENTO"].AsInteger(), revenda);
        pagamento.operacao = novaOperacao;
        pagamento.usuario = usuario;
        SoRefCruzada(pagamento, *referencia);
        InsereGuardado(m_titulos, m_erro, pagamento);
        if (!m_erro.Erro())
            Escrita::MarcaPaga(m_banco, m_erro, m_dataAtual, receber, desconto.Texto("DES_PAGAMENTO"));
        if (!m_erro.Erro())
            Escrita::Lanca(m_banco, m_erro,
                           {.tipo = "P",
                            .empresa = receber.empresa,
                            .revenda = revenda,
                            .documento = novaOperacao,
                            .operacao = desconto["OPERACAO_CR"].AsInteger(),
                            .usuario = usuario});
    }
}
