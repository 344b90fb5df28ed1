#include "core/aplicacao.h"
#include "core/conexao_server.h"
#include "services/general/customers/credito_cliente.h"
#include "services/general/customers/sql_titulos.h"
#include "utils/dates.h"

namespace {

struct TParametrosExposicao
{
    bool grupo = false;
    bool mensal = false;
    bool somaNaoFaturados = false;
    QStringList tipos;
};

TParametrosExposicao LeParametros(const TdmConexaoServer& conexao)
{
    const TAplicacao& aplicacao = conexao.Contexto();
    Cursor linha = conexao.Consulta(
        "select CONS_LIMITECRED_CARTAO, CONS_LIMITECRED_CHEQUE, CONS_LIMITECRED_CTARECEBER, CONS_AD_RECEB_COMPRA_PRAZO,"
        " UTILIZAR_LIMITE_GRUPO, LIMITE_CREDITO_MENSAL, SOMAR_VENDAS_NAOREALIZADAS from FIN_PARAMETRO"
        " where EMPRESA = ? and REVENDA = ?",
        {aplicacao.Empresa, aplicacao.Revenda});
    linha.Next();
    TParametrosExposicao parametros{
        .grupo = linha[4].AsBoolean(), .mensal = linha[5].AsBoolean(), .somaNaoFaturados = linha[6].AsBoolean()};
    for (const auto& [coluna, tipo] : {std::pair{0, "CT"}, {1, "CH"}, {2, "CR"}, {3, "AD"}})
        if (linha[coluna].AsBoolean())
            parametros.tipos << tipo;
    return parametros;
}

/// Sums over the customer's receivable titles `FTI`, and the part of each sum that comes from vehicle sales.
class TSomasTitulos
{
public:
    TSomasTitulos(const TdmConexaoServer& conexao, const TParametrosExposicao& parametros, int cliente, int grupo)
        : m_conexao(conexao)
    {
        m_valores.Set("Cliente", cliente).Set("Grupo", grupo).Set("Hoje", conexao.Contexto().DataProcessamento);
        m_condicoes = (grupo > 0 ? "FTI.CLIENTE in (select CLIENTE from FAT_CLIENTE where GRUPO_CLIENTE = :Grupo)"
                                 : QString("FTI.CLIENTE = :Cliente"))
                      + " and FTI.PAGAR_RECEBER = 'R' and FTI.TIPO <> 'BC' and FTI.TIPO <> 'CX' and FTI.EMPRESA > 0"
                        " and FTI.REVENDA > 0 and FTI.TITULO > 0";
        if (!parametros.tipos.isEmpty())
            m_condicoes += " and FTI.TIPO IN ('CF', 'CP', '" + parametros.tipos.join("', '") + "')";
    }

    void Janela(QDate inicio, QDate fim) { m_valores.Set("Ini", inicio).Set("Fim", fim); }

    struct TSoma
    {
        double total = 0;
        double veiculos = 0;
        double SemVeiculos() const { return total - veiculos; }
    };

    /// `data` restricts the due date, using the markers :Ini, :Fim and :Hoje.
    TSoma Titulos(const QString& status, const QString& data) const
    {
        return Soma("FTI.VAL_TITULO", "FIN_TITULO FTI", status, data);
    }
    TSoma PagamentosParciais(const QString& data) const
    {
        return Soma("FTP.VAL_PAGAMENTO", "FIN_TITULO_PAGAMENTO FTP join FIN_TITULO FTI on " + Mesmo("FTP"), "= 'PP'",
                    data);
    }
    double Devolucoes(const QString& data) const
    {
        return Soma("FDE.VAL_DEVOLUCAO", "FIN_DEVOLUCAO FDE join FIN_TITULO FTI on " + Mesmo("FDE"), "= 'EM'", data,
                    false)
            .total;
    }

private:
    static QString Mesmo(const QString& alias) { return SqlTitulos::MesmoTitulo(alias); }

    TSoma Soma(const QString& valor, const QString& origem, const QString& status, const QString& data,
               bool comVeiculos = true) const
    {
        const QString sql = QString("select sum(%1) from %2 where %3 and FTI.STATUS %4%5")
                                .arg(valor, origem, m_condicoes, status, data.isEmpty() ? "" : " and " + data);
        TSoma soma{.total = m_conexao.Escalar(sql, m_valores).AsFloat()};
        if (comVeiculos) {
            // An open title counts as a vehicle's only when the vehicle was billed to the contact's customer.
            const QString mesmoClienteDaNota = status == "= 'EM'" ? " and FMC.CLIENTE = CCV.CLIENTE" : "";
            soma.veiculos =
                m_conexao
                    .Escalar(sql + " and "
                                 + SqlTitulos::VendaDeVeiculo(" and CCV.CLIENTE = FTI.CLIENTE" + mesmoClienteDaNota),
                             m_valores)
                    .AsFloat();
        }
        return soma;
    }

    const TdmConexaoServer& m_conexao;
    Parameters m_valores;
    QString m_condicoes;
};

/// What partly paid titles still owe; whole when their payments exceed them.
double SaldoParcial(double titulos, double pagamentos)
{
    return titulos >= pagamentos ? titulos - pagamentos : titulos;
}

} // namespace

int TCreditoCliente::VerificaCreditoClienteB(const TVendaCredito& venda, TExposicaoCredito& exposicao,
                                             bool pConsideraContatoAtual) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const TParametrosExposicao parametros = LeParametros(m_conexao);
    const int grupo = parametros.grupo ? LeiturasCredito::GrupoDoCliente(m_conexao, venda.Cliente) : 0;
    const LeiturasCredito::TRegistroCredito registro =
        LeiturasCredito::LeRegistroCredito(m_conexao, venda.Cliente, grupo);
    TFigurasExposicao figuras{.status = venda.Status, .bloqueio = registro.bloqueio, .limite = registro.limite};

    TSomasTitulos somas(m_conexao, parametros, venda.Cliente, grupo);
    const auto naoFaturados = [&] {
        return parametros.somaNaoFaturados
                   ? BuscaValoresNaoFaturados({.pCliente = venda.Cliente,
                                               .pGrupo = grupo,
                                               .pcontato = venda.Contato,
                                               .pConsideraContatoAtual = pConsideraContatoAtual})
                   : 0.0;
    };
    double vencido = 0;
    double ajusteVeiculos = 0;
    double prazo = 0;
    if (parametros.mensal && !venda.pParcelas.trimmed().isEmpty()) {
        for (const int dias : DiasDasParcelas(venda.pParcelas)) {
            const QDate vencimento = aplicacao.DataProcessamento.addDays(dias);
            somas.Janela(QELUtils::PrimeiroDiaTdt(vencimento), QELUtils::UltimoDiaTdt(vencimento));
            const QString noMes = "FTI.DTA_VENCIMENTO between :Ini and :Fim";
            const auto aVencer = somas.Titulos("= 'EM'", noMes);
            prazo = aVencer.total + naoFaturados() - aVencer.veiculos - somas.Devolucoes(noMes);
            prazo += SaldoParcial(somas.Titulos("= 'PP'", noMes).SemVeiculos(),
                                  somas.PagamentosParciais(noMes).SemVeiculos());
            const auto vencidos = somas.Titulos("IN ('EM', 'CD')", "FTI.DTA_VENCIMENTO between :Ini and :Hoje");
            vencido = vencidos.SemVeiculos();
            ajusteVeiculos += vencidos.veiculos;
            if (AcimaDoLimite(prazo, figuras.limite))
                break;
        }
    } else {
        const auto aVencer = somas.Titulos("= 'EM'", "FTI.DTA_VENCIMENTO >= :Hoje");
        prazo = aVencer.total + naoFaturados() - aVencer.veiculos - somas.Devolucoes({});
    }
    // Partly paid titles count whole, also on top of the last instalment month's.
    const auto parciais = somas.Titulos("= 'PP'", {});
    const auto pagos = somas.PagamentosParciais({});
    ajusteVeiculos += parciais.veiculos - pagos.veiculos;
    prazo += SaldoParcial(parciais.SemVeiculos(), pagos.SemVeiculos());
    const auto vencidos = somas.Titulos("IN ('EM', 'CD')", "FTI.DTA_VENCIMENTO < :Hoje");
    vencido = vencidos.SemVeiculos();
    ajusteVeiculos += vencidos.veiculos;

    figuras.prazo = prazo;
    int codigo = DecideExposicao(figuras);
    if (ConsultaRegras(codigo, venda.Status)) {
        TVendaCredito regras = venda;
        regras.DataProcessamento = QDateTime(aplicacao.DataProcessamento, QTime(0, 0));
        codigo = CombinaCodigos(codigo, VerificaCreditoClienteA(regras), venda.Status);
    }
    const bool contaVeiculos = codigo == CodigoCredito::TitulosVencidos && venda.Status == 4;
    exposicao.dPfTotVencido = vencido + (contaVeiculos ? ajusteVeiculos : 0);
    exposicao.dPfTotPrazo = prazo;
    return codigo;
}
