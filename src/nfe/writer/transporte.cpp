// The groups `transp`, `cobr` and `pag`.

#include "nfe/writer/escritor.h"
#include "nfe/writer/pagamento.h"

#include <cmath>

namespace {

/// Layouts 3.10 and 2.00 lack some of the freight codes of 4.00.
QString CodigoFrete(TVersao versao, TModalidadeFrete frete)
{
    using enum TModalidadeFrete;
    if (versao == TVersao::tv310 && (frete == pcProprioRemetente || frete == pcProprioDestinataio))
        return "9";
    if (versao == TVersao::tv200 && frete == pcProprioRemetente)
        return "0";
    if (versao == TVersao::tv200 && frete == pcProprioDestinataio)
        return "1";
    return CodigoXml(frete);
}

double EmReais(qint64 centavos)
{
    return double(centavos) / 100;
}

} // namespace

void EscritorNFe::Transporte()
{
    const TFrete& frete = m_nota.Frete;
    Abre("transp");
    if (!V200() && m_d.modeloConsumidor) {
        Sempre("modFrete", "9");
        Fecha();
        return;
    }
    const QString modFrete = CodigoFrete(m_versao, frete.modFrete);
    Sempre("modFrete", modFrete);
    if (V200() && modFrete == "9") {
        Fecha();
        return;
    }

    const QString documento = frete.CNPFCPF();
    if (!documento.isEmpty() || !frete.xNome->isEmpty() || !frete.xEnder->isEmpty() || !frete.xMun->isEmpty()
        || !frete.UF.isEmpty() || !frete.IE->isEmpty()) {
        Abre("transporta");
        if (!documento.isEmpty() && frete.TipoPessoa == TTipoPessoa::tpPessoaJuridica)
            Texto("CNPJ", documento);
        else if (!documento.isEmpty() && frete.TipoPessoa == TTipoPessoa::tpPessoaFisica)
            Texto("CPF", documento);
        TextoSePreenchido("xNome", Limpo(frete.xNome));
        TextoSePreenchido("IE", frete.IE);
        TextoSePreenchido("xEnder", Limpo(frete.xEnder));
        TextoSePreenchido("xMun", Limpo(frete.xMun));
        TextoSePreenchido("UF", frete.UF);
        Fecha();
    }
    if (!V200() && NaoZero(frete.vServ)) {
        Abre("retTransp");
        Valor("vServ", frete.vServ);
        Valor("vBCRet", frete.vBCRet);
        Valor("pICMSRet", frete.pICMSRet);
        Valor("vICMSRet", frete.vICMSRet);
        Sempre("CFOP", frete.CFOP);
        Inteiro("cMunFG", frete.cMunFG, 7);
        Fecha();
    }
    if (!frete.placa.trimmed().isEmpty()) {
        Abre("veicTransp");
        Texto("placa", frete.placa);
        if (V400())
            TextoSePreenchido("UF", frete.UFPlaca);
        else
            Texto("UF", frete.UFPlaca);
        TextoSePreenchido("RNTC", frete.RNTC);
        Fecha();
    }
    if (frete.qVol > 0 || !frete.esp.isEmpty() || !frete.marca.isEmpty() || !frete.nVol.isEmpty() || frete.pesoL > 0
        || frete.pesoB > 0) {
        Abre("vol");
        if (frete.qVol > 0)
            Inteiro("qVol", frete.qVol);
        TextoSePreenchido("esp", Limpo(frete.esp));
        TextoSePreenchido("marca", Limpo(frete.marca));
        TextoSePreenchido("nVol", frete.nVol);
        ValorSePositivo("pesoL", frete.pesoL, 3);
        ValorSePositivo("pesoB", frete.pesoB, 3);
        Fecha();
    }
    Fecha();
}

void EscritorNFe::CobrancaPagamento()
{
    if (!V400()) {
        CobrancaSemReconciliacao();
        if (V310())
            PagamentoV310();
        return;
    }

    PagamentosNota entrada;
    for (const TTPag& pagamento : m_nota.Pag)
        entrada.pagamentos.append({pagamento.tPag, EmCentavos(pagamento.vPag)});
    for (const TTitulo& titulo : m_nota.Titulos)
        entrada.parcelas.append(EmCentavos(titulo.vDup));
    entrada.total = EmCentavos(m_nota.TotalICMS.vNF);
    const bool ajusteOuDevolucao = m_d.finNFe == "3" || m_d.finNFe == "4";
    entrada.admiteParcelas = !ajusteOuDevolucao && !m_d.modeloConsumidor;
    const Reconciliacao r = Reconcilia(entrada);

    // The corrections stay in the note, as its payment and billing now stand.
    for (qsizetype i = 0; i < r.pagamentos.size(); ++i) {
        if (r.pagamentos[i] != entrada.pagamentos[i].second)
            m_nota.Pag[i].vPag = EmReais(r.pagamentos[i]);
    }
    for (qsizetype i = 0; i < r.parcelas.size(); ++i) {
        if (r.parcelas[i] != entrada.parcelas[i])
            m_nota.Titulos[i].vDup = EmReais(r.parcelas[i]);
    }
    m_nota.vTroco = EmReais(r.troco);

    if (r.pagoEmParcelas > 0) {
        Abre("cobr");
        Abre("fat");
        Inteiro("nFat", std::llround(m_nota.Identificacao.nNF));
        Valor("vOrig", EmReais(r.valorFatura));
        Valor("vDesc", 0);
        Valor("vLiq", EmReais(r.valorFatura));
        Fecha();
        if (r.escreveParcelas) {
            int numero = 0;
            for (qsizetype i = 0; i < r.parcelas.size(); ++i) {
                if (r.parcelas[i] == 0)
                    continue;
                Abre("dup");
                Inteiro("nDup", ++numero, 3);
                Data("dVenc", m_nota.Titulos[i].dVenc);
                Valor("vDup", EmReais(r.parcelas[i]));
                Fecha();
            }
        }
        Fecha();
    }

    Abre("pag");
    if (ajusteOuDevolucao || m_nota.Pag.isEmpty()) {
        Abre("detPag");
        Sempre("tPag", "90");
        Sempre("vPag", "0");
        Fecha();
    } else {
        for (const TTPag& pagamento : m_nota.Pag)
            DetalhePagamento(pagamento);
    }
    if (r.troco > 0)
        Valor("vTroco", EmReais(r.troco));
    Fecha();
}

void EscritorNFe::DetalhePagamento(const TTPag& pagamento)
{
    const int tPag = pagamento.tPag;
    const bool nt2023 = m_nota.Vigencia_NT2023_004;
    const Tcard& card = pagamento.card;
    Abre("detPag");
    Inteiro("tPag", tPag, 2);
    if ((m_d.homologacao || m_nota.PreencherXPag) && !pagamento.xPag.isEmpty() && tPag == 99)
        Sempre("xPag", pagamento.xPag);
    Valor("vPag", pagamento.vPag);
    if (nt2023 && pagamento.dPag.isValid())
        Data("dPag", pagamento.dPag);
    if (nt2023 && !pagamento.CNPJPag.isEmpty() && QList{3, 4, 15, 17, 99}.contains(tPag)) {
        Sempre("CNPJPag", CompletaCNPJ(pagamento.CNPJPag));
        Sempre("UFPag", pagamento.UFPag);
    }

    const bool cartao = tPag == 3 || tPag == 4;
    const bool identificado = !card.CNPJ.isEmpty() && !card.cAut.isEmpty() && card.tpIntegra > 0;
    const auto recebedor = [&] {
        if (card.CNPJReceb.isEmpty())
            return;
        Sempre("CNPJReceb", CompletaCNPJ(card.CNPJReceb));
        TextoSePreenchido("idTermPag", card.idTermPag);
    };
    if (nt2023 && cartao) {
        Abre("card");
        if (identificado && card.tBand > 0) {
            Inteiro("tpIntegra", card.tpIntegra);
            Sempre("CNPJ", CompletaCNPJ(card.CNPJ));
            Inteiro("tBand", card.tBand, 2);
            Sempre("cAut", card.cAut);
        } else {
            // A payment not integrated with the automation gives no acquirer's data.
            Inteiro("tpIntegra", card.tpIntegra > 0 ? card.tpIntegra : 2);
            Inteiro("tBand", card.tBand, 2);
        }
        recebedor();
        Fecha();
    } else if (nt2023 && tPag == 17 && identificado) {
        Abre("card");
        Inteiro("tpIntegra", card.tpIntegra);
        Sempre("CNPJ", CompletaCNPJ(card.CNPJ));
        Sempre("cAut", card.cAut);
        recebedor();
        Fecha();
    } else if (!nt2023 && !card.CNPJ.isEmpty()) {
        Abre("card");
        Sempre("tpIntegra", "1");
        Sempre("CNPJ", CompletaCNPJ(card.CNPJ));
        Inteiro("tBand", card.tBand, 2);
        TextoSePreenchido("cAut", card.cAut);
        Fecha();
    } else if (!nt2023 && cartao) {
        Abre("card");
        Sempre("tpIntegra", "2");
        Inteiro("tBand", card.tBand, 2);
        Fecha();
    }
    Fecha();
}

void EscritorNFe::CobrancaSemReconciliacao()
{
    if (m_nota.Titulos.isEmpty() || (V310() && m_d.modeloConsumidor))
        return;
    if (std::ranges::all_of(m_nota.Titulos, [](const TTitulo& t) { return t.vDup == 0; }))
        return;
    Abre("cobr");
    for (const TTitulo& titulo : m_nota.Titulos) {
        if (titulo.vDup == 0)
            continue;
        Abre("dup");
        Texto("nDup", titulo.nDup);
        Data("dVenc", titulo.dVenc);
        Valor("vDup", titulo.vDup);
        Fecha();
    }
    Fecha();
}

void EscritorNFe::PagamentoV310()
{
    if (!m_d.modeloConsumidor)
        return;
    for (const TTPag& pagamento : m_nota.Pag) {
        Abre("pag");
        Inteiro("tPag", pagamento.tPag, 2);
        Valor("vPag", pagamento.vPag);
        if (const Tcard& card = pagamento.card; !card.CNPJ.isEmpty()) {
            Abre("card");
            Sempre("CNPJ", CompletaCNPJ(card.CNPJ));
            // The layout knows no brand "00": an unset brand is left out.
            if (card.tBand > 0)
                Inteiro("tBand", card.tBand, 2);
            TextoSePreenchido("cAut", card.cAut);
            Fecha();
        }
        Fecha();
    }
}
