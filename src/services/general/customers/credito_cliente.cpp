#include "services/general/customers/credito_cliente.h"

#include "core/aplicacao.h"
#include "core/conexao_server.h"
#include "services/general/customers/sql_titulos.h"
#include "utils/dates.h"
#include "utils/rounding.h"

namespace {

/// The markers that every query of these checks may use; each takes what it needs.
struct TConsulta
{
    const TdmConexaoServer& conexao;
    /// The customer's group when it is judged with it, else 0.
    int grupo = 0;
    Parameters valores;

    TConsulta(const TdmConexaoServer& banco, int cliente, int grupoCliente) : conexao(banco), grupo(grupoCliente)
    {
        valores.Set("Cliente", cliente).Set("Grupo", grupoCliente);
    }

    QString Cliente(const QString& coluna) const { return SqlTitulos::DoCliente(coluna, grupo > 0); }
    void Janela(QDate inicio, QDate fim) { valores.Set("Ini", inicio).Set("Fim", fim); }
    double Soma(const QString& sql) const { return conexao.Escalar(sql, valores).AsFloat(); }
};

/// Type codes are ours, never the user's.
QString ListaTipos(const QStringList& tipos)
{
    if (tipos.isEmpty())
        return "NOT IN ('CR', 'CT', 'CH','AD','BC','CX','CP')";
    return "IN (" + ("'" + tipos.join("', '") + "'") + ")";
}

using SqlTitulos::MesmoTitulo;
const QString VendaDeVeiculo = SqlTitulos::VendaDeVeiculo();

struct TParametrosCredito
{
    bool grupo = false;
    bool mensal = false;
    QStringList tiposCredito;
    QStringList tiposCheque;
    int limiteDias = -1;
};

TParametrosCredito LeParametros(const TdmConexaoServer& conexao, int empresa, int revenda, bool oficina)
{
    Cursor linha = conexao.Consulta(
        "select UTILIZAR_LIMITE_GRUPO, LIMITE_CREDITO_MENSAL, CONS_LIMITECRED_CARTAO, CONS_LIMITECRED_CHEQUE,"
        " CONS_LIMITECRED_CTARECEBER, DIAS_BLOQUEIO_CREDITO, DIAS_BLOQUEIO_CREDITO_OFICINA,"
        " DIAS_BLOQUEIO_CREDITO_BALCAO from FIN_PARAMETRO where EMPRESA = ? and REVENDA = ?",
        {empresa, revenda});
    linha.Next();
    TParametrosCredito parametros{.grupo = linha[0].AsBoolean(), .mensal = linha[1].AsBoolean()};
    if (linha[2].AsBoolean())
        parametros.tiposCredito << "CT";
    for (const auto& [coluna, tipo] : {std::pair{3, "CH"}, std::pair{4, "CR"}}) {
        if (linha[coluna].AsBoolean()) {
            parametros.tiposCredito << tipo;
            parametros.tiposCheque << tipo;
        }
    }
    if (!linha[5].IsNull() && linha[oficina ? 6 : 7].AsBoolean())
        parametros.limiteDias = linha[5].AsInteger();
    return parametros;
}

bool AtendimentoDeOficina(const TdmConexaoServer& conexao, const TVendaCredito& venda)
{
    return conexao
               .Escalar("select D.IDENTIFICACAO from OFI_ATENDIMENTO A join GER_DEPARTAMENTO D"
                        " on D.EMPRESA = A.EMPRESA and D.REVENDA = A.REVENDA and D.DEPARTAMENTO = A.DEPARTAMENTO"
                        " where A.EMPRESA = ? and A.REVENDA = ? and A.CONTATO = ?",
                        {venda.Empresa, venda.Revenda, venda.Contato})
               .AsString()
           == "O";
}

/// The newest approval of the sale's attendance, or of its work order's.
bool AprovacaoConcedida(const TdmConexaoServer& conexao, const TVendaCredito& venda)
{
    int contato = venda.Contato;
    if (venda.Nro_OS >= 1) {
        const Value daOS =
            conexao.Escalar("select CONTATO from OFI_ORDEM_SERVICO where EMPRESA = ? and REVENDA = ? and NRO_OS = ?",
                            {venda.Empresa, venda.Revenda, venda.Nro_OS});
        if (daOS.IsNull())
            return false;
        contato = daOS.AsInteger();
    }
    return conexao
        .Escalar("select APROVADO from GER_APROVACAO where EMPRESA = ? and REVENDA = ? and CONTATO = ?"
                 " and APROVACAO = (select max(APROVACAO) from GER_APROVACAO where EMPRESA = ? and REVENDA = ?"
                 " and CONTATO = ?)",
                 {venda.Empresa, venda.Revenda, contato, venda.Empresa, venda.Revenda, contato})
        .AsBoolean();
}

bool VendaAPrazo(const TdmConexaoServer& conexao, const TVendaCredito& venda)
{
    const Value balcao = conexao.Escalar(
        "select count(*) from OFI_FORMA_PAGAMENTO OFP join FAT_CONDICAO_PAGAMENTO FCP on FCP.EMPRESA = OFP.EMPRESA"
        " and FCP.CONDICAO = OFP.CONDICAO where OFP.EMPRESA = ? and OFP.REVENDA = ? and OFP.CONTATO = ?"
        " and OFP.CONTADOR = ? and FCP.TIPO_PAGTO in ('P', 'F', 'N')",
        {venda.Empresa, venda.Revenda, venda.Contato, venda.Contador});
    if (balcao.AsInteger() > 0)
        return true;
    return conexao
               .Escalar("select count(*) from OFI_FORMA_PAGAMENTO_OS OFP join FAT_CONDICAO_PAGAMENTO FCP"
                        " on FCP.EMPRESA = OFP.EMPRESA and FCP.CONDICAO = OFP.CONDICAO where OFP.EMPRESA = ?"
                        " and OFP.REVENDA = ? and OFP.NRO_OS = ? and OFP.TIPO_SERVICO_OS = ?"
                        " and FCP.TIPO_PAGTO in ('P', 'F', 'N')",
                        {venda.Empresa, venda.Revenda, venda.Nro_OS, venda.Tipo_Servico_OS})
               .AsInteger()
           > 0;
}

/// The payment lines of the sale itself: its work order's, or the counter sale's.
double ValorDaVenda(const TdmConexaoServer& conexao, const TVendaCredito& venda)
{
    if (venda.Nro_OS >= 1) {
        return conexao
            .Escalar("select sum(VALOR) from OFI_FORMA_PAGAMENTO_OS where EMPRESA = ? and REVENDA = ? and NRO_OS = ?"
                     " and TIPO_SERVICO_OS = ? and ORIGEM = 'G'",
                     {venda.Empresa, venda.Revenda, venda.Nro_OS, venda.Tipo_Servico_OS})
            .AsFloat();
    }
    return conexao
        .Escalar("select sum(VALOR) from OFI_FORMA_PAGAMENTO where EMPRESA = ? and REVENDA = ? and CONTATO = ?"
                 " and CONTADOR = ? and ORIGEM = 'P'",
                 {venda.Empresa, venda.Revenda, venda.Contato, venda.Contador})
        .AsFloat();
}

/// Payments and returns of the customer's titles that are not from vehicle sales: in a window, of the titles that
/// fall due in it.
double SomaSobreTitulos(const TConsulta& consulta, const QString& tabela, const QString& coluna,
                        const QStringList& tipos, bool janela)
{
    const QString alias = "MOV";
    const QString titulos =
        janela
            ? "exists (select 1 from FIN_TITULO FTI where " + MesmoTitulo(alias)
                  + " and FTI.DTA_VENCIMENTO between :Ini and :Fim and not " + VendaDeVeiculo + ")"
            : "not exists (select 1 from FIN_TITULO FTI where " + MesmoTitulo(alias) + " and " + VendaDeVeiculo + ")";
    return consulta.Soma(QString("select sum(MOV.%1) from %2 MOV where %3 and MOV.TIPO %4 and %5")
                             .arg(coluna, tabela, consulta.Cliente("MOV.CLIENTE"), ListaTipos(tipos), titulos));
}

double Exposicao(const TConsulta& consulta, const TParametrosCredito& parametros, bool janela)
{
    const double titulos = consulta.Soma(
        "select sum(FTI.VAL_TITULO) from FIN_TITULO FTI where " + consulta.Cliente("FTI.CLIENTE")
        + (janela ? " and FTI.DTA_VENCIMENTO between :Ini and :Fim" : "") + " and FTI.STATUS <> 'CA' and FTI.TIPO "
        + ListaTipos(parametros.tiposCredito) + " and not " + VendaDeVeiculo);
    const double pagamentos =
        SomaSobreTitulos(consulta, "FIN_TITULO_PAGAMENTO", "VAL_PAGAMENTO", parametros.tiposCredito, janela);
    const double devolucoes =
        SomaSobreTitulos(consulta, "FIN_DEVOLUCAO", "VAL_DEVOLUCAO", parametros.tiposCredito, janela);
    const double cheques =
        SomaSobreTitulos(consulta, "FIN_DEVOLUCAO_CHEQUE", "VAL_DEVOLUCAO", parametros.tiposCheque, janela);
    return titulos - (pagamentos + devolucoes) + cheques;
}

/// The first and last day of the month in which an instalment so many days ahead falls due.
std::pair<QDate, QDate> MesDaParcela(QDate data, int dias)
{
    const QDate vencimento = data.addDays(dias);
    return {QELUtils::PrimeiroDiaTdt(vencimento), QELUtils::UltimoDiaTdt(vencimento)};
}

/// The first day that a title due on it is not yet overdue at `momento`.
QDate PrimeiroDiaEmDia(const QDateTime& momento)
{
    return momento.time() == QTime(0, 0) ? momento.date() : momento.date().addDays(1);
}

bool ClienteSemMovimento(const TdmConexaoServer& conexao, const TVendaCredito& venda)
{
    Cursor oficina =
        conexao.Consulta("select BLOQUEAR_CLIENTE_SEM_CREDITO, BLOQUEAR_SEM_ORCAMENTO, BLOQUEAR_PF_SEM_PASSAGEM,"
                         " BLOQUEAR_PJ_SEM_PASSAGEM from OFI_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                         {venda.Empresa, venda.Revenda});
    if (!oficina.Next() || !(oficina[0].AsBoolean() || oficina[1].AsBoolean()))
        return false;
    Cursor cliente =
        conexao.Consulta("select FISJUR, DTA_ULTIMO_MOVIMENTO from FAT_CLIENTE where CLIENTE = ?", {venda.Cliente});
    if (!cliente.Next())
        return false;
    std::optional<int> dias;
    if (!cliente[1].IsNull())
        dias = int(cliente[1].AsDate().daysTo(venda.DataProcessamento.date()));
    return SemMovimentoRecente(cliente[0].AsString(), dias, oficina[2].AsInteger(), oficina[3].AsInteger());
}

} // namespace

namespace LeiturasCredito {

int GrupoDoCliente(const TdmConexaoServer& conexao, int cliente)
{
    return std::max(0,
                    conexao.Escalar("select GRUPO_CLIENTE from FAT_CLIENTE where CLIENTE = ?", {cliente}).AsInteger());
}

TRegistroCredito LeRegistroCredito(const TdmConexaoServer& conexao, int cliente, int grupo)
{
    Cursor linha = grupo > 0 ? conexao.Consulta("select SITUACAO_CREDITO, BLOQUEIO_CREDITO, LIMITE_CREDITO"
                                                " from FAT_GRUPO_CLIENTE where GRUPO_CLIENTE = ?",
                                                {grupo})
                             : conexao.Consulta("select SITUACAO_CREDITO, BLOQUEIO_CREDITO, LIMITE_CREDITO"
                                                " from FAT_CLIENTE where CLIENTE = ?",
                                                {cliente});
    linha.Next();
    return {.situacao = linha[0].AsString(), .bloqueio = linha[1].AsString(), .limite = linha[2].AsFloat()};
}

} // namespace LeiturasCredito

bool AcimaDoLimite(double valor, double limite)
{
    return QELUtils::ArredondaDecimais(valor - limite, -2) > 0;
}

int DecideCredito(const TFigurasCredito& figuras)
{
    using namespace CodigoCredito;
    int codigo = SemRestricao;
    if (!figuras.bloqueio.isEmpty() && figuras.bloqueio != "0") {
        const QChar bloqueio = figuras.bloqueio.front();
        if (bloqueio >= u'2' && bloqueio <= u'5')
            codigo = Bloqueio2 + (bloqueio.unicode() - u'2');
        if (figuras.vendaAPrazo) {
            if (figuras.situacao == "0")
                codigo = Situacao0;
            else if (figuras.situacao == "1" && figuras.bloqueio != "1")
                codigo = Situacao1;
            if (std::ranges::any_of(figuras.exposicoes,
                                    [&](double valor) { return AcimaDoLimite(valor, figuras.limite); }))
                codigo = LimiteExcedido;
        }
        const bool testaDias = figuras.status == 1 || figuras.status == 4
                               || ((figuras.status == 2 || figuras.status == 3) && figuras.vendaAPrazo);
        if (testaDias) {
            if (figuras.maiorAtraso && figuras.limiteDias >= 0 && *figuras.maiorAtraso >= figuras.limiteDias)
                codigo = TitulosVencidos;
            if (codigo != TitulosVencidos && figuras.chequeDevolvido)
                codigo = ChequesDevolvidos;
        }
    }
    if (figuras.semMovimento)
        codigo = SemMovimento;
    return codigo;
}

bool SemMovimentoRecente(const QString& fisJur, std::optional<int> diasSemMovimento, int limitePF, int limitePJ)
{
    const int limite = fisJur == "F" ? limitePF : fisJur == "J" ? limitePJ : 0;
    return limite > 0 && (!diasSemMovimento || *diasSemMovimento > limite);
}

std::vector<int> DiasDasParcelas(const QString& parcelas)
{
    std::vector<int> dias;
    for (const QString& linha : parcelas.split(QRegularExpression("\r?\n|\r"), Qt::SkipEmptyParts)) {
        const qsizetype separador = linha.indexOf("||");
        bool inteiro = false;
        const int valor = separador < 0 ? 0 : linha.left(separador).trimmed().toInt(&inteiro);
        if (!inteiro)
            throw Error(QString("Parcela inválida: \"%1\". Informe os dias, \"||\" e o valor.").arg(linha));
        dias.push_back(valor);
    }
    return dias;
}

int DecideExposicao(const TFigurasExposicao& figuras)
{
    return figuras.bloqueio != "0" && AcimaDoLimite(figuras.prazo, figuras.limite)
               ? CodigoCredito::ExposicaoAcimaDoLimite
               : CodigoCredito::SemRestricao;
}

bool ConsultaRegras(int codigo, int status)
{
    return codigo != CodigoCredito::ExposicaoAcimaDoLimite || status == 4;
}

int CombinaCodigos(int codigoExposicao, int codigoRegras, int status)
{
    const bool vencidos = status == 4 && codigoRegras == CodigoCredito::TitulosVencidos;
    return vencidos || (codigoExposicao == CodigoCredito::SemRestricao && codigoRegras > 0) ? codigoRegras
                                                                                            : codigoExposicao;
}

int TCreditoCliente::VerificaCreditoClienteA(const TVendaCredito& venda) const
{
    const bool oficina = AtendimentoDeOficina(m_conexao, venda);
    if (venda.Status == 3 && AprovacaoConcedida(m_conexao, venda))
        return CodigoCredito::SemRestricao;

    const TParametrosCredito parametros = LeParametros(m_conexao, venda.Empresa, venda.Revenda, oficina);
    const int grupo = parametros.grupo ? LeiturasCredito::GrupoDoCliente(m_conexao, venda.Cliente) : 0;
    const LeiturasCredito::TRegistroCredito registro =
        LeiturasCredito::LeRegistroCredito(m_conexao, venda.Cliente, grupo);
    TFigurasCredito figuras{.status = venda.Status,
                            .bloqueio = registro.bloqueio,
                            .situacao = registro.situacao,
                            .limite = registro.limite,
                            .limiteDias = parametros.limiteDias};

    if (!registro.bloqueio.isEmpty() && registro.bloqueio != "0") {
        TConsulta consulta(m_conexao, venda.Cliente, grupo);
        figuras.vendaAPrazo = VendaAPrazo(m_conexao, venda);
        if (figuras.vendaAPrazo) {
            const QDate hoje = venda.DataProcessamento.date();
            if (parametros.mensal && !venda.pParcelas.trimmed().isEmpty()) {
                for (const int dias : DiasDasParcelas(venda.pParcelas)) {
                    const auto [inicio, fim] = MesDaParcela(hoje, dias);
                    consulta.Janela(inicio, fim);
                    figuras.exposicoes.push_back(Exposicao(consulta, parametros, true));
                    if (AcimaDoLimite(figuras.exposicoes.back(), figuras.limite))
                        break;
                }
            } else {
                figuras.exposicoes.push_back(Exposicao(consulta, parametros, false) + ValorDaVenda(m_conexao, venda));
            }
        }
        const QString cheques = ListaTipos(parametros.tiposCheque);
        consulta.valores.Set("Vence", PrimeiroDiaEmDia(venda.DataProcessamento));
        const Value maisAntigo = m_conexao.Escalar(
            "select min(FTI.DTA_VENCIMENTO) from FIN_TITULO FTI where " + consulta.Cliente("FTI.CLIENTE")
                + " and FTI.STATUS in ('EM', 'PP', 'CD') and FTI.TIPO " + cheques + " and FTI.DTA_VENCIMENTO < :Vence",
            consulta.valores);
        if (!maisAntigo.IsNull())
            figuras.maiorAtraso = int(std::max<qint64>(0, maisAntigo.AsDate().daysTo(venda.DataProcessamento.date())));
        figuras.chequeDevolvido =
            consulta.Soma("select count(*) from FIN_TITULO FTI where " + consulta.Cliente("FTI.CLIENTE")
                          + " and FTI.STATUS = 'CD' and FTI.TIPO " + cheques)
            > 0;
    }
    figuras.semMovimento = oficina && ClienteSemMovimento(m_conexao, venda);
    return DecideCredito(figuras);
}
