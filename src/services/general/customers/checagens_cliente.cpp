#include "services/general/customers/checagens_cliente.h"

#include "core/aplicacao.h"
#include "core/conexao_server.h"

namespace {

/// Digits alone, as a number; none for any other text.
std::optional<qint64> SoDigitos(const QString& texto)
{
    static const QRegularExpression digitos("^\\d{1,15}$");
    const QString limpo = texto.trimmed();
    if (!digitos.match(limpo).hasMatch())
        return {};
    return limpo.toLongLong();
}

} // namespace

int SituacaoDoAprovado(const Value& aprovado)
{
    using namespace SituacaoAprovacao;
    if (aprovado.IsNull())
        return Aguardando;
    const QString estado = aprovado.AsString();
    if (estado == "N" || estado == "C")
        return Recusada;
    if (estado == "S" || estado == "B")
        return Aprovada;
    return Nenhuma;
}

int TChecagensCliente::ValidaClienteFaturamento(int Empresa, int Revenda, int Contato, int Nro_os, int ClienteFat,
                                                const QString& Tipo_Servico_os) const
{
    const int cliente =
        (Nro_os <= 0 ? m_conexao.Escalar("select CLIENTE_ATENDIMENTO from PEC_PECA_BALCAO where EMPRESA = ?"
                                         " and REVENDA = ? and ATENDE_BALCAO = ?",
                                         {Empresa, Revenda, Contato})
                     : m_conexao.Escalar("select CLIENTE from CAC_CONTATO where EMPRESA = ? and REVENDA = ?"
                                         " and CONTATO = ?",
                                         {Empresa, Revenda, Contato}))
            .AsInteger();
    if (cliente == ClienteFat)
        return 0;
    const Value aVista =
        Nro_os <= 0
            ? m_conexao.Escalar("select count(*) from OFI_FORMA_PAGAMENTO OFP left join FAT_CONDICAO_PAGAMENTO FCP"
                                " on FCP.EMPRESA = OFP.EMPRESA and FCP.CONDICAO = OFP.CONDICAO where OFP.EMPRESA = ?"
                                " and OFP.REVENDA = ? and OFP.CONTATO = ? and FCP.TIPO_PAGTO = 'A'",
                                {Empresa, Revenda, Contato})
            : m_conexao.Escalar("select count(*) from OFI_FORMA_PAGAMENTO_OS OFP left join FAT_CONDICAO_PAGAMENTO FCP"
                                " on FCP.EMPRESA = OFP.EMPRESA and FCP.CONDICAO = OFP.CONDICAO where OFP.EMPRESA = ?"
                                " and OFP.REVENDA = ? and OFP.NRO_OS = ? and OFP.TIPO_SERVICO_OS = ?"
                                " and FCP.TIPO_PAGTO = 'A'",
                                {Empresa, Revenda, Nro_os, Tipo_Servico_os});
    if (aVista.AsInteger() == 0)
        return 0;
    int aprovacao = 0;
    return 1 + BuscaSituacaoAprovacao(Empresa, Revenda, Contato, FuncaoClienteFaturamento, aprovacao, -1, 0);
}

int TChecagensCliente::BuscaSituacaoAprovacao(int Empresa, int Revenda, int Contato, int Funcao, int& Aprovacao,
                                              int Condicao, double Valor_aprovacao) const
{
    Aprovacao = 0;
    Parameters valores = Parameters::Named({{"Empresa", Empresa},
                                            {"Revenda", Revenda},
                                            {"Contato", Contato},
                                            {"Funcao", Funcao},
                                            {"Condicao", Condicao},
                                            {"Valor", Valor_aprovacao}});
    const QString mesmaCondicao = Condicao >= 0 ? " and CONDICAO = :Condicao" : "";
    Cursor linha = m_conexao.Consulta(
        "select GA.APROVACAO, GA.APROVADO from GER_APROVACAO GA where GA.EMPRESA = :Empresa and GA.REVENDA = :Revenda"
        " and GA.CONTATO = :Contato and GA.FUNCAO = :Funcao"
            + (Condicao >= 0 ? QString(" and GA.CONDICAO = :Condicao") : QString())
            + (Valor_aprovacao > 0 ? " and GA.VAL_SOLICITADO = :Valor" : "")
            + " and GA.APROVACAO = (select max(APROVACAO) from GER_APROVACAO where EMPRESA = :Empresa"
              " and REVENDA = :Revenda and CONTATO = :Contato and FUNCAO = :Funcao"
            + mesmaCondicao + ")",
        valores);
    if (!linha.Next())
        return SituacaoAprovacao::Nenhuma;
    const int situacao = SituacaoDoAprovado(linha[1]);
    if (situacao != SituacaoAprovacao::Nenhuma)
        Aprovacao = linha[0].AsInteger();
    return situacao;
}

bool TChecagensCliente::BloqueiaCondicaoZerada(int pContato) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const Value devolucao = m_conexao.Escalar(
        "select count(*) from FAT_MOVIMENTO_CAPA FMC join FAT_TIPO_TRANSACAO FTT on FTT.TIPO_TRANSACAO = "
        "FMC.TIPO_TRANSACAO"
        " join OFI_PARAMETRO OPA on OPA.EMPRESA = FMC.EMPRESA and OPA.REVENDA = FMC.REVENDA"
        " where FMC.EMPRESA = ? and FMC.REVENDA = ? and FMC.CONTATO = ? and FTT.TIPO = 'E'"
        " and FTT.SUBTIPO_TRANSACAO = 'D' and OPA.BLOQUEAR_OS_ZERADA = 'N'"
        " and exists (select 1 from FAT_MOVIMENTO_CAPA FMC3 where FMC3.EMPRESA = FMC.EMPRESA"
        " and FMC3.REVENDA = FMC.REVENDA and FMC3.FATOPERACAO = FMC.FATOPERACAO_ORIGINAL)"
        " and (select coalesce(sum(FMC2.TOT_NOTA_FISCAL), 0) - coalesce(sum(FMC2.VALDESCONTO), 0)"
        " from FAT_MOVIMENTO_CAPA FMC2 where FMC2.EMPRESA = FMC.EMPRESA and FMC2.REVENDA = FMC.REVENDA"
        " and FMC2.FATOPERACAO = FMC.FATOPERACAO_ORIGINAL) = 0",
        {aplicacao.Empresa, aplicacao.Revenda, pContato});
    return devolucao.AsInteger() == 0;
}

QString TChecagensCliente::OutroCliente(const QString& condicao, const Parameters& valores, int CodCli) const
{
    Parameters todos = valores;
    todos.Set("CodCli", CodCli);
    Cursor linha = m_conexao.Consulta("select NOME from FAT_CLIENTE where CLIENTE <> :CodCli"
                                      " and (TIPO_DEPENDENTE = 'T' or TIPO_DEPENDENTE is null) and ("
                                          + condicao + ") order by CLIENTE",
                                      todos);
    return linha.Next() ? linha[0].AsString() : QString();
}

QString TChecagensCliente::Procura_Email(const QString& email_casa, const QString& email_trabalho, int CodCli) const
{
    QString nome;
    for (const QString& email : {email_casa, email_trabalho}) {
        if (nome.isEmpty() && !email.isEmpty())
            nome = OutroCliente("E_MAIL_CASA = :Email or E_MAIL_TRABALHO = :Email",
                                Parameters::Named({{"Email", email}}), CodCli);
    }
    return nome;
}

QString TChecagensCliente::Procura_Telefones(const QString& ddd, const QString& telefone, const QString& dddcelular,
                                             const QString& celular, int CodCli) const
{
    QString nome;
    for (const auto& [area, numero, colunas] :
         {std::tuple{ddd, telefone, "DDD_TELEFONE = :Ddd and TELEFONE = :Numero"},
          std::tuple{dddcelular, celular, "DDD_CELULAR = :Ddd and CELULAR = :Numero"}}) {
        const auto codigoArea = SoDigitos(area);
        const auto digitos = SoDigitos(numero);
        if (nome.isEmpty() && codigoArea && digitos)
            nome = OutroCliente(colunas, Parameters::Named({{"Ddd", *codigoArea}, {"Numero", *digitos}}), CodCli);
    }
    return nome;
}

QString TChecagensCliente::BuscaNomeCliente(int Cliente) const
{
    return m_conexao.Escalar("select NOME from FAT_CLIENTE where CLIENTE = ?", {Cliente}).AsString();
}
