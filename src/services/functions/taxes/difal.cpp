#include "services/functions/taxes/difal.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/functions/taxes/aliquotas.h"
#include "suite/geral01.h"
#include "utils/rounding.h"

#include <cmath>

namespace Impostos {
namespace {

double R(double valor)
{
    return QELUtils::ArredondaDecimais(valor, -2);
}

double Pct(double taxa, double valor)
{
    return taxa / 100 * valor;
}

double Divide(double valor, double divisor)
{
    return divisor == 0 ? 0 : valor / divisor;
}

/// A customer code typed as text; what is not a number matches no customer.
std::optional<int> Codigo(const QString& texto)
{
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    return ok ? std::optional(codigo) : std::nullopt;
}

/// A customer in the current dealership, with its legal person, category, the additional data of a sale's contact
/// for an origin and the contact's form. Bound: customer, contact, origin, contact, then what `extra` binds, then
/// company, dealership.
QString PerfilDoCliente(const QString& extra = {})
{
    return " from GER_REVENDA R"
           " join FAT_CLIENTE C on C.CLIENTE = ?"
           " left join FAT_PESSOA_JURIDICA PJ on PJ.CLIENTE = C.CLIENTE"
           " left join FAT_CATEGORIA_CLIENTE CAT on CAT.CATEGORIA = C.CATEGORIA"
           " left join FAT_DADO_ADICIONAL FDA on FDA.EMPRESA = R.EMPRESA and FDA.REVENDA = R.REVENDA"
           "  and FDA.CONTATO = ? and FDA.ORIGEM = ?"
           " left join CAC_CONTATO CC on CC.EMPRESA = R.EMPRESA and CC.REVENDA = R.REVENDA and CC.CONTATO = ?"
           " left join CAC_FORMA_CONTATO FC on FC.EMPRESA = CC.EMPRESA and FC.FORMA_CONTATO = CC.FORMA_CONTATO"
           + extra + " where R.EMPRESA = ? and R.REVENDA = ?";
}

} // namespace

TValoresDifal CalculaValoresDifal(const TEntradaDifal& e)
{
    const double ad = e.AliqICMSUFDest;
    const double ae = e.AliqICMSUFEnvol;
    const double af = e.AliqICMSCombPobre;
    TValoresDifal r{.BCFCP = e.BCFCP, .AliqICMSUFDest = ad, .AliqICMSUFEnvol = ae, .PctPartilha = e.PctPartilha};
    double v = e.ValorLiq + e.ValIPI;
    if (e.PctBase > 0)
        v = R(Pct(e.PctBase, v));

    double& base = r.VBCUFDest;
    double& dest = r.ValICMSDest;
    double& orig = r.ValICMSOrig;
    const QString& forma = e.Forma;
    if (forma == u"D") {
        base = R(Divide(v, 1 - ad / 100));
        dest = ad > 0 ? R(Pct(ad, base)) : 0;
        orig = ae > 0 ? R(Pct(ae, R(Divide(v, 1 - ae / 100)))) : 0;
    } else if (forma == u"U") {
        base = R(Divide(v, 1 - ad / 100));
        dest = ad > 0 ? R(Pct(ad, base)) : 0;
        orig = ae > 0 ? R(Pct(ae, base)) : 0;
    } else if (forma == u"F") {
        base = v;
        dest = ad > 0 ? R(Pct(ad, v)) : 0;
        orig = ae > 0 ? R(Pct(ae, v)) : 0;
    } else if (forma == u"S") {
        base = v;
        orig = ae > 0 ? R(Pct(ae, v)) : 0;
        dest = ad > 0 ? R(Pct(ad, v)) - orig : 0;
        r.Difal = dest;
    } else if (forma == u"M") {
        base = ad > 0 ? R(Divide(v, 1 - (ad + af) / 100)) : 0;
        dest = R(Pct(ad + af, base));
        orig = ae > 0 ? R(Pct(ae, base)) : 0;
    } else if (forma == u"B") {
        base = R(Divide(v, 1 - ad / 100));
        dest = R(Pct(ad - ae, base));
        r.Difal = dest;
    } else if (forma == u"N") {
        const double w = R((1 - ae / 100) * v);
        base = ad > 0 ? R(Divide(w, 1 - ad / 100)) : w;
        dest = ad > 0 ? R(Pct(ad, base)) : 0;
        orig = ae > 0 ? R(Pct(ae, v)) : 0;
    } else if (forma == u"P") {
        base = ae > 0 && ad > 0 ? R(Divide(v, 1 - ad / 100)) : 0;
        dest = R(Pct(ad, base));
        orig = R(Pct(ae, base));
    }

    if (r.BCFCP <= 0)
        r.BCFCP = base;
    if (af > 0) {
        r.ValICMSCombPobreza = R(Pct(af, r.BCFCP));
    } else {
        r.BCFCP = 0;
    }

    const bool formaP = forma == u"P";
    if (formaP) {
        if (ae <= 0 || ad <= 0) {
            base = dest = orig = 0;
            r.AliqICMSUFDest = r.AliqICMSUFEnvol = 0;
        }
        r.ValICMSNormal = R(Pct(ae, base));
        r.ValICMSPartilUFDest = std::abs(dest - r.ValICMSNormal);
    }

    const double fcp = r.ValICMSCombPobreza;
    if (e.PctFCPDiferido > 0 && fcp > 0)
        r.ValFCPDiferido = R(Pct(e.PctFCPDiferido, fcp));
    r.ValFCPEfetivo = fcp - r.ValFCPDiferido;

    if (dest > 0 && forma != u"S" && !formaP && orig > 0)
        r.Difal = std::abs(dest - orig);
    if (forma == u"M" && fcp > 0 && r.Difal > 0)
        r.Difal -= fcp;

    if (!formaP) {
        if (dest > 0 && r.Difal > 0 && e.PctPartilha > 0) {
            r.ValICMSPartilUFDest = R(Pct(e.PctPartilha, r.Difal));
            r.ValICMSPartilUFRem =
                qFuzzyCompare(r.ValICMSPartilUFDest, r.Difal) ? 0 : std::abs(r.Difal - r.ValICMSPartilUFDest);
        } else {
            r.VBCUFDest = r.ValICMSPartilUFRem = r.ValICMSPartilUFDest = r.PctPartilha = 0;
        }
    }
    return r;
}

TICMSOperInter TDifal::VeSeCalcICMSOperInter(const TOperacaoInter& op) const
{
    const TAplicacao& app = m_conexao.Contexto();
    TICMSOperInter resultado;
    // The caller's FCP base is in and out: it stays unless a sale to another state or the calculation replaces it.
    resultado.valores.BCFCP = op.BCFCP;
    const QString origem = op.TipoOS.isEmpty() ? op.Origem : op.TipoOS;
    const std::optional<int> cliente = Codigo(op.Cliente);
    if (!cliente)
        return resultado;

    // The delivery place, of this dealership's own additional data only.
    bool entregaPropria = false;
    QString ufEntrega;
    const QString localEntrega = m_conexao
                                     .Escalar("select COD_LOCAL_ENTREGA from FAT_DADO_ADICIONAL"
                                              " where CONTATO = ? and EMPRESA = ? and REVENDA = ?",
                                              {op.Contato, app.Empresa, app.Revenda})
                                     .AsString()
                                     .trimmed();
    if (!localEntrega.isEmpty()) {
        TClienteEntrega entrega;
        ConfereEnderecoEntrega(localEntrega, origem, op.Contato, entrega);
        const QString ie = entrega.Contribuinte.trimmed();
        entregaPropria =
            entrega.ConsumidorFinal == u"S" && (ie.isEmpty() || ie == u"ISENTO") && entrega.IndicadorPresenca != u"1";
        ufEntrega = entrega.UF;
    }

    Cursor perfil = m_conexao.Consulta(
        "select C.UF_ENTREGA, C.UF_COBRANCA, C.INDICADOR_IE, C.FISJUR, C.ENDERECO_MALA, R.UF,"
        " R.PCT_PARTILHA_ICMS_INTER, PJ.INSCRICAO_ESTADUAL,"
        " coalesce(FDA.CONSUMIDOR_FINAL, CAT.CONSUMIDOR_FINAL) CONSUMIDOR_FINAL_FDA,"
        " coalesce(FDA.INDICADOR_PRESENCA, FC.INDICADOR_PRESENCA) INDICADOR_PRESENCA,"
        " LOCAL_ENTREGA.UF_ENTREGA UF_ENTREGA_CONTATO"
            + PerfilDoCliente(
                // The delivery place belongs to the contact's additional data of any origin; the
                // row of the sale's own origin comes first, then the others by origin.
                " left join FAT_DADO_ADICIONAL FDE on FDE.EMPRESA = R.EMPRESA"
                "  and FDE.REVENDA = R.REVENDA and FDE.CONTATO = ?"
                " left join FAT_CLIENTE LOCAL_ENTREGA on LOCAL_ENTREGA.CLIENTE = FDE.COD_LOCAL_ENTREGA")
            + " order by case when FDE.ORIGEM = ? then 0 else 1 end, FDE.ORIGEM",
        {*cliente, op.Contato, origem, op.Contato, op.Contato, app.Empresa, app.Revenda, origem});
    if (!perfil.Next())
        return resultado;

    const QString ufRevenda = perfil["UF"].AsString();
    const QString presenca = perfil["INDICADOR_PRESENCA"].AsString();
    const QString ufContato = perfil["UF_ENTREGA_CONTATO"].AsString();
    QString destino;
    if (!ufContato.isEmpty() && ufContato != ufRevenda && presenca == u"1") {
        destino = ufContato;
    } else {
        const int mala = perfil["ENDERECO_MALA"].AsInteger();
        destino = mala == 1   ? perfil["UF_ENTREGA"].AsString()
                  : mala == 2 ? perfil["UF_COBRANCA"].AsString()
                              : ufRevenda;
    }
    if (destino.isEmpty())
        destino = ufRevenda;

    double partilha = perfil["PCT_PARTILHA_ICMS_INTER"].AsFloat();
    if (op.AnoDevolucao >= 2016)
        partilha = op.AnoDevolucao == 2016 ? 40 : op.AnoDevolucao == 2017 ? 60 : op.AnoDevolucao == 2018 ? 80 : 100;

    QString forma =
        m_conexao.Escalar("select FORMA_CALC_IMPOSTOS_NT2015_03 from GER_ESTADO where UF = ?", {destino}).AsString();
    if (forma.isEmpty())
        forma = m_conexao
                    .Escalar("select FORMA_CALC_IMPOSTOS_NT2015_03 from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                             {app.Empresa, app.Revenda})
                    .AsString();
    if (forma.isEmpty())
        forma = "F";
    resultado.Forma = forma;

    if (destino != app.DadosRevenda.UFRevenda)
        resultado.valores.BCFCP = 0;

    const QString ie = perfil["INSCRICAO_ESTADUAL"].AsString().trimmed();
    const bool naoContribuinte = ie == u"ISENTO" || ie.isEmpty()
                                 || (perfil["FISJUR"].AsString() == u"J" && perfil["INDICADOR_IE"].AsString() == u"9");
    const bool consumidorFinal = perfil["CONSUMIDOR_FINAL_FDA"].AsString() == u"S";
    const bool formaSP = forma == u"S" || forma == u"P";
    const bool aplica = ((naoContribuinte || consumidorFinal) && !formaSP)
                        || (destino == ufRevenda && ufRevenda == u"RJ")
                        || (naoContribuinte && consumidorFinal && presenca != u"1" && formaSP);
    if (aplica) {
        resultado.CalcICMSOperInter = true;
        if (entregaPropria)
            destino = ufEntrega;
        TEntradaDifal entrada{.Forma = forma,
                              .ValorLiq = op.ValorLiq,
                              .ValIPI = op.ValIPI,
                              .PctPartilha = partilha,
                              .BCFCP = resultado.valores.BCFCP};
        Cursor aliquotas = m_conexao.Consulta(
            "select U.ALIQ_ICMS_UF_DESTINO, U.ALIQ_ICMS_UF_ENVOLVI, U.ALIQ_ICMS_COMB_POBRE, U.PCT_BASE,"
            " O.ALIQ_DIFERIMENTO_ICMS"
            " from FAT_CFOP_UF U"
            " join FAT_CODFISCAL_OPERACAO O on O.EMPRESA = U.EMPRESA and O.REVENDA = U.REVENDA"
            "  and O.CODFISCAL_OPERACAO = U.CODFISCAL_OPERACAO"
            " where U.EMPRESA = ? and U.REVENDA = ? and U.CODFISCAL_OPERACAO = ? and U.UF = ?",
            {app.Empresa, app.Revenda, Codigo(op.CodCFOP), destino});
        if (aliquotas.Next()) {
            entrada.AliqICMSUFDest = aliquotas["ALIQ_ICMS_UF_DESTINO"].AsFloat();
            entrada.AliqICMSUFEnvol = aliquotas["ALIQ_ICMS_UF_ENVOLVI"].AsFloat();
            entrada.AliqICMSCombPobre = aliquotas["ALIQ_ICMS_COMB_POBRE"].AsFloat();
            entrada.PctBase = aliquotas["PCT_BASE"].AsFloat();
            if (entrada.AliqICMSCombPobre > 0)
                entrada.PctFCPDiferido = aliquotas["ALIQ_DIFERIMENTO_ICMS"].AsFloat();
        }
        resultado.valores = CalculaValoresDifal(entrada);
        resultado.PctFCPDiferido = entrada.PctFCPDiferido;
        resultado.AliqICMSCombPobre = entrada.AliqICMSCombPobre;
        if (forma == u"P") {
            resultado.FormaCalcImpostosNT201503 = "P";
            resultado.ValICMSInterUFEnv = resultado.valores.ValICMSOrig;
        }
    }
    resultado.UFCliente = destino;
    return resultado;
}

bool TDifal::ConfereEnderecoEntrega(const QString& cliente, const QString& origem, int contato,
                                    TClienteEntrega& entrega) const
{
    const TAplicacao& app = m_conexao.Contexto();
    Cursor linha = m_conexao.Consulta("select PJ.INSCRICAO_ESTADUAL IE_CLIENTE_ENTREGA,"
                                      " coalesce(FDA.CONSUMIDOR_FINAL, CAT.CONSUMIDOR_FINAL) CONSUMIDOR_FINAL_ENTREGA,"
                                      " FDA.UF_ENTREGA UF_CLIENTE_ENTREGA,"
                                      " coalesce(FDA.INDICADOR_PRESENCA, FC.INDICADOR_PRESENCA) INDICADOR_PRESENCA"
                                          + PerfilDoCliente(),
                                      {Codigo(cliente), contato, origem, contato, app.Empresa, app.Revenda});
    if (!linha.Next())
        return false;
    entrega.Contribuinte = linha["IE_CLIENTE_ENTREGA"].AsString();
    entrega.ConsumidorFinal = linha["CONSUMIDOR_FINAL_ENTREGA"].AsString();
    entrega.UF = linha["UF_CLIENTE_ENTREGA"].AsString();
    entrega.IndicadorPresenca = linha["INDICADOR_PRESENCA"].AsString();
    return true;
}

double TDifal::RetornaAliqFCPST(int empresa, int revenda, int cfop, int cliente, const QString& ufRevenda) const
{
    const std::optional<TClienteFiscal> fiscal = BuscaClienteFiscal(m_conexao, cliente);
    if (!fiscal)
        return 0;
    const QString uf = fiscal->UFDestino(ufRevenda);
    return TAliquotas(m_conexao).BuscaAliquotaFCPSTARecolher(empresa, revenda, cfop, uf);
}

QString TDifal::FlagEstado(const QString& coluna, const QString& uf) const
{
    // The column is one of this class's own names, never outside input.
    return m_conexao.Escalar("select " + coluna + " from GER_ESTADO where UF = ?", {uf}).AsString();
}

bool TDifal::RetornaICMSSTPelaDIFAL(const QString& ufCliente) const
{
    return FlagEstado("ICMSST_PELA_DIFAL", ufCliente) == u"S";
}

bool TDifal::CalculaStVeiculoNovoPorDIFAL(const QString& ufCliente) const
{
    return RetornaICMSSTPelaDIFAL(ufCliente) && FlagEstado("ICMSST_DIFAL_VEI_NOVO", ufCliente) == u"S";
}

bool TDifal::RetornaFCPCompoeICMSSTDIFAL(const QString& ufCliente) const
{
    return FlagEstado("FCP_COMPOE_ICMSST_DIFAL", ufCliente) == u"S";
}

void TDifal::RetornaIndicadorPresencaConsumidorFinal(int empresa, int revenda, int contato, const QString& origem,
                                                     int& indicadorPresenca, bool& consumidorFinal) const
{
    Cursor c = m_conexao.Consulta("select CONSUMIDOR_FINAL, INDICADOR_PRESENCA from FAT_DADO_ADICIONAL"
                                  " where EMPRESA = ? and REVENDA = ? and CONTATO = ? and ORIGEM = ?",
                                  {empresa, revenda, contato, origem});
    if (c.Next()) {
        consumidorFinal = c["CONSUMIDOR_FINAL"].AsString() == u"S";
        indicadorPresenca = c["INDICADOR_PRESENCA"].AsInteger();
    } else {
        consumidorFinal = true;
        indicadorPresenca = 0;
    }
}

int TDifal::RetornaIndTotCFOP(int empresa, int revenda, int cfop) const
{
    const Value indicador = m_conexao.Escalar("select coalesce(INDTOT, 1) INDTOT from FAT_CODFISCAL_OPERACAO"
                                              " where EMPRESA = ? and REVENDA = ? and CODFISCAL_OPERACAO = ?",
                                              {empresa, revenda, cfop});
    return indicador.IsNull() ? 1 : indicador.AsInteger();
}

QString TDifal::RetornaUFCliente(int empresa, int revenda, int cliente) const
{
    Cursor c = m_conexao.Consulta("select C.UF_ENTREGA, C.UF_COBRANCA, C.ENDERECO_MALA, R.UF"
                                  " from FAT_CLIENTE C left join GER_REVENDA R on R.EMPRESA = ? and R.REVENDA = ?"
                                  " where C.CLIENTE = ?",
                                  {empresa, revenda, cliente});
    if (!c.Next())
        return {};
    const int mala = c["ENDERECO_MALA"].AsInteger();
    const QString uf = mala == 1 ? c["UF_ENTREGA"].AsString() : mala == 2 ? c["UF_COBRANCA"].AsString() : QString();
    return uf.isEmpty() ? c["UF"].AsString() : uf;
}

bool TDifal::ClienteAptoParaDifal(int cliente) const
{
    Cursor c = m_conexao.Consulta("select C.FISJUR, C.PRODUTOR_RURAL, C.INDICADOR_IE,"
                                  " PF.INSCRICAO_ESTADUAL IE_FISICA, PJ.INSCRICAO_ESTADUAL IE_JURIDICA"
                                  " from FAT_CLIENTE C"
                                  " left join FAT_PESSOA_FISICA PF on PF.CLIENTE = C.CLIENTE"
                                  " left join FAT_PESSOA_JURIDICA PJ on PJ.CLIENTE = C.CLIENTE"
                                  " where C.CLIENTE = ?",
                                  {cliente});
    if (!c.Next())
        return false;
    const QString fisJur = c["FISJUR"].AsString();
    const Value indicador = c["INDICADOR_IE"];
    const bool naoContribuinte = indicador.AsString() == u"9";
    if (fisJur == u"F" && c["PRODUTOR_RURAL"].AsString() == u"S" && !c["IE_FISICA"].AsString().trimmed().isEmpty()
        && !naoContribuinte)
        return true;
    if (fisJur == u"J" && !naoContribuinte && !c["IE_JURIDICA"].AsString().trimmed().isEmpty())
        return true;
    if (indicador.AsString() == u"1")
        return true;
    return fisJur == u"F" && !naoContribuinte && !indicador.IsNull();
}

bool TDifal::TestaSomarAoTotalNF(const QString& codCFO) const
{
    const std::optional<int> cfop = Codigo(codCFO);
    if (!cfop)
        return false;
    const TAplicacao& app = m_conexao.Contexto();
    const Value indicador = m_conexao.Escalar("select coalesce(INDTOT, 1) INDTOT from FAT_CODFISCAL_OPERACAO"
                                              " where EMPRESA = ? and REVENDA = ? and CODFISCAL_OPERACAO = ?",
                                              {app.Empresa, app.Revenda, *cfop});
    return !indicador.IsNull() && indicador.AsInteger() == 1;
}

} // namespace Impostos
