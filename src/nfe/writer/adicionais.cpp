// The closing groups: `infIntermed`, `infAdic`, `exporta`, `compra` and `infRespTec`.

#include "nfe/writer/escritor.h"

#include "utils/accents.h"

namespace {

/// The schemas allow ten taxpayer observations.
constexpr int MaximoDeObservacoes = 10;
/// The observations about payments that layout 4.00 numbers.
constexpr int MaximoDePagamentos = 9;

bool DePagamento(const TObsCont& obs)
{
    return obs.xCampo == QLatin1String(ObsPrefixoPagamento);
}

/// The print options as "KEY=value" pairs between semicolons; layout 2.00 also keeps the payments there.
QString OpcoesDeImpressao(const QList<TObsCont>& observacoes, bool comPagamentos)
{
    QStringList pares;
    for (const TObsCont& obs : observacoes) {
        if (comPagamentos || !DePagamento(obs))
            pares << obs.xCampo + "=" + Limpo(obs.xTexto);
    }
    return pares.join(u';');
}

} // namespace

void EscritorNFe::Intermediador()
{
    if (m_nota.Identificacao.indIntermed != 1 || m_nota.InfIntermed.isEmpty())
        return;
    // The layout has one intermediary; the last one given stands.
    const TInfIntermed& intermediador = m_nota.InfIntermed.last();
    Abre("infIntermed");
    Sempre("CNPJ", intermediador.CNPJ);
    Sempre("idCadIntTran", intermediador.idCadIntTran);
    Fecha();
}

void EscritorNFe::InformacoesAdicionais()
{
    const TNotaFiscalEletronica& n = m_nota;
    const QString opcoes = OpcoesDeImpressao(n.ObsCont, V200());
    QList<std::pair<QString, QString>> observacoes;
    if (V200()) {
        if (!n.ObsCont.isEmpty())
            observacoes.append({ObsOpcoesDeImpressao, opcoes});
    } else {
        QList<std::pair<QString, QString>> pagamentos;
        for (qsizetype i = 0; i < n.ObsCont.size(); ++i) {
            // An observation must say something: a payment entry without text is left out.
            const QString texto = Limpo(n.ObsCont[i].xTexto);
            if (DePagamento(n.ObsCont[i]) && !texto.isEmpty())
                pagamentos.append({ObsPrefixoPagamento + QString::number(V400() ? pagamentos.size() + 1 : i), texto});
        }
        const int fixas = int(!opcoes.isEmpty()) + int(!n.RegDpec.isEmpty());
        pagamentos = pagamentos.first(
            std::min<qsizetype>(pagamentos.size(), std::min(MaximoDeObservacoes - fixas,
                                                            V400() ? MaximoDePagamentos : MaximoDeObservacoes)));
        if (V400())
            observacoes = pagamentos;
        if (!opcoes.isEmpty())
            observacoes.append({ObsOpcoesDeImpressao, opcoes});
        if (V310())
            observacoes += pagamentos;
        if (!n.RegDpec.isEmpty())
            observacoes.append({ObsRegistroDpec, n.RegDpec});
    }
    // Layout 2.00 writes no text of a blank registration, and so no observation for it; nor does a registration
    // alone open the additional data, which that layout writes for a text or an observation of the note.
    const bool regDpecNoFisco = V200() && !BrancoV200(n.RegDpec);
    const bool comFisco = V400() && !n.ObsFisco.isEmpty();
    const bool comProcesso = V400() && !n.NProc.isEmpty();

    if (!n.infAdFisco->isEmpty() || !n.infCpl->isEmpty() || !observacoes.isEmpty() || comFisco || comProcesso) {
        Abre("infAdic");
        // Only layout 4.00 keeps the "&" of the tax office's text.
        if (!n.infAdFisco->isEmpty())
            Texto("infAdFisco", V400() ? QELUtils::RemoveAcentos(n.infAdFisco, {}, true) : Limpo(n.infAdFisco));
        TextoSePreenchido("infCpl", Limpo(n.infCpl));
        for (const auto& [campo, texto] : observacoes) {
            Abre("obsCont");
            m_xml.writeAttribute("xCampo", campo);
            Sempre("xTexto", texto);
            Fecha();
        }
        const auto fisco = [this](const QString& campo, const QString& texto) {
            Abre("obsFisco");
            m_xml.writeAttribute("xCampo", campo);
            Sempre("xTexto", texto);
            Fecha();
        };
        if (regDpecNoFisco)
            fisco(ObsRegistroDpec, n.RegDpec);
        if (comFisco) {
            for (const TObsFisco& obs : n.ObsFisco)
                fisco(obs.xCampo, obs.xTexto);
        }
        if (comProcesso) {
            for (qsizetype inicio = 0; inicio < n.NProc.size(); inicio += 55) {
                Abre("procRef");
                Sempre("nProc", n.NProc.mid(inicio, 55));
                Inteiro("indProc", n.IndProc);
                TextoSePreenchido("tpAto", n.TpAto);
                Fecha();
            }
        }
        Fecha();
    }
    Exportacao();
}

void EscritorNFe::Exportacao()
{
    const TExporta& exporta = m_nota.Exporta;
    if (exporta.UFEmbarq.trimmed().isEmpty() && exporta.xLocEmbarq.trimmed().isEmpty())
        return;
    Abre("exporta");
    TextoSePreenchido(V200() ? "UFEmbarq" : "UFSaidaPais", exporta.UFEmbarq);
    TextoSePreenchido(V200() ? "xLocEmbarq" : "xLocExporta", exporta.xLocEmbarq);
    Fecha();
}

void EscritorNFe::Compra()
{
    if (m_nota.xNEmp.isEmpty())
        return;
    Abre("compra");
    Sempre("xNEmp", m_nota.xNEmp);
    Fecha();
}

void EscritorNFe::ResponsavelTecnico()
{
    const TRespTec& resp = m_nota.RespTecnico;
    if (resp.CNPJ.isEmpty() && resp.XContato.isEmpty() && resp.Email.isEmpty() && resp.Fone.isEmpty())
        return;
    Abre("infRespTec");
    Sempre("CNPJ", resp.CNPJ);
    Sempre("xContato", resp.XContato);
    Sempre("email", resp.Email);
    Sempre("fone", resp.Fone);
    if (!resp.IdCSRT.isEmpty()) {
        Sempre("idCSRT", resp.IdCSRT);
        // The secret itself never travels: only its hash with the key.
        Sempre("hashCSRT", HashCSRT(resp.CSRT, m_nota.ChaveDeAcesso()));
    }
    Fecha();
}
