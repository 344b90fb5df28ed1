// The groups `ide`, `emit`, `dest`, `retirada`, `entrega` and `autXML`.

#include "nfe/writer/escritor.h"

#include "platform/formats.h"
#include "utils/accents.h"
#include "utils/text.h"

#include <cmath>

namespace {

constexpr char NomeEmHomologacao[] = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
constexpr char CNPJEmHomologacao[] = "99999999000191";

bool PrevisaoDeEntrega(const TNotaFiscalEletronica& nota)
{
    const TIde& ide = nota.Identificacao;
    const TModalidadeFrete frete = nota.Frete.modFrete;
    return ide.dtPrevEntrega.isValid() && ide.modNF == "55"
           && (ide.finNFe == TFinalidade::fnNormal || ide.finNFe == TFinalidade::fnDevolucaoRetorno)
           && frete != TModalidadeFrete::pcDestinatario && frete != TModalidadeFrete::pcProprioDestinataio
           && frete != TModalidadeFrete::pcSemFrete;
}

QString IdEstrangeiro(const QString& id)
{
    return id.left(20).rightJustified(20, u'0');
}

} // namespace

void EscritorNFe::Ide()
{
    const TIde& ide = m_nota.Identificacao;
    Abre("ide");
    Inteiro("cUF", ide.cUF, 2);
    Inteiro("cNF", std::llround(ide.cNF), 8);
    Texto("natOp", ide.natOp);
    if (!V400())
        Sempre("indPag", CodigoXml(ide.indPag));
    Sempre("mod", ide.modNF);
    Inteiro("serie", ide.serie);
    Inteiro("nNF", std::llround(ide.nNF));
    if (V200()) {
        Data("dEmi", ide.dhEmi.date());
        if (ide.dhSaiEnt.isValid())
            Data("dSaiEnt", ide.dhSaiEnt.date());
    } else {
        Sempre("dhEmi", DataHoraFuso(ide.dhEmi));
        if (ide.dhSaiEnt.isValid() && !m_d.modeloConsumidor)
            Sempre("dhSaiEnt", DataHoraFuso(ide.dhSaiEnt));
    }
    if (V400() && PrevisaoDeEntrega(m_nota))
        Data("dPrevEntrega", ide.dtPrevEntrega);
    Sempre("tpNF", CodigoXml(ide.tpNF));
    if (!V200())
        Sempre("idDest", m_d.idDest);
    Inteiro("cMunFG", ide.cMunFG);
    if (V200())
        Referencias();
    Sempre("tpImp", m_d.modeloConsumidor ? "4" : "1");
    Sempre("tpEmis", m_d.tpEmis);
    Inteiro("cDV", ide.cDV);
    Sempre("tpAmb", m_d.homologacao ? "2" : "1");
    Sempre("finNFe", m_d.finNFe);
    if (V400() && m_nota.GeraTagsReforma) {
        TextoSePreenchido("tpNFDebito", ide.tpNFDebito);
        TextoSePreenchido("tpNFCredito", ide.tpNFCredito);
    }
    if (!V200()) {
        Sempre("indFinal", ide.indFinal);
        Sempre("indPres", ide.indPres);
    }
    if (V400() && QStringView(u"2349").contains(ide.indPres.left(1)) && !ide.indPres.isEmpty() && ide.indIntermed != -1)
        Inteiro("indIntermed", ide.indIntermed);
    Sempre("procEmi", CodigoXml(ide.procEmi));
    Texto("verProc", ide.verProc);
    if (!m_d.xJust.isEmpty()) {
        Sempre("dhCont", m_d.dhCont);
        Sempre("xJust", m_d.xJust);
    }
    if (!V200())
        Referencias();
    if (V400()) {
        if (m_nota.EhOrgaoPublico && ide.gCompraGov.tpEnteGov != 0) {
            Abre("gCompraGov");
            Inteiro("tpEnteGov", ide.gCompraGov.tpEnteGov);
            Valor("pRedutor", ide.gCompraGov.pRedutor);
            Inteiro("tpOperGov", ide.gCompraGov.tpOperGov);
            Fecha();
        }
        if (!ide.gPagAntecipado.refNFe.isEmpty()) {
            Abre("gPagAntecipado");
            Sempre("refNFe", ide.gPagAntecipado.refNFe);
            Fecha();
        }
    }
    Fecha();
}

void EscritorNFe::Referencias()
{
    // The schemas give each referenced document an `NFref` of its own.
    const auto referencia = [this](const char* nome, const QString& valor) {
        Abre("NFref");
        Sempre(nome, valor);
        Fecha();
    };
    // In layout 2.00 a blank key refers to nothing.
    for (const TNFref& ref : m_nota.Identificacao.NFref) {
        if (!ref.refNFe.isEmpty() && !BrancoV200(ref.refNFe))
            referencia("refNFe", ref.refNFe);
        if (ref.RefNF.cUF != 0) {
            Abre("NFref");
            Abre("refNF");
            Inteiro("cUF", ref.RefNF.cUF);
            Texto("AAMM", ref.RefNF.AAMM);
            Texto("CNPJ", ref.RefNF.CNPJ);
            Texto("mod", ref.RefNF.modelo);
            Inteiro("serie", ref.RefNF.serie);
            Inteiro("nNF", ref.RefNF.nNF);
            Fecha();
            Fecha();
        }
        if (ref.RefNFP.cUF != 0) {
            Abre("NFref");
            Abre("refNFP");
            Inteiro("cUF", ref.RefNFP.cUF);
            Texto("AAMM", ref.RefNFP.AAMM);
            Documento(ref.RefNFP.CNPJCPF);
            Texto("IE", ref.RefNFP.IE);
            Texto("mod", ref.RefNFP.modelo);
            Inteiro("serie", ref.RefNFP.serie);
            Inteiro("nNF", ref.RefNFP.nNF);
            Fecha();
            Fecha();
        }
        if (!ref.refCTe.isEmpty() && !BrancoV200(ref.refCTe))
            referencia("refCTe", ref.refCTe);
        if (!ref.RefECF.modelo.isEmpty()) {
            Abre("NFref");
            Abre("refECF");
            Texto("mod", ref.RefECF.modelo);
            Texto("nECF", ref.RefECF.nECF);
            Texto("nCOO", ref.RefECF.nCOO);
            Fecha();
            Fecha();
        }
        if (V400() && !ref.RefNFeSig.isEmpty())
            referencia("refNFeSig", ref.RefNFeSig);
    }
}

void EscritorNFe::Emitente()
{
    const TEmitente& emitente = m_nota.Emitente;
    Abre("emit");
    Texto("CNPJ", emitente.CNPJ);
    Texto("xNome", Limpo(emitente.xNome));
    TextoSePreenchido("xFant", Limpo(emitente.xFant));
    Endereco("enderEmit", emitente.enderEmit);
    TextoSePreenchido("IE", emitente.IE.trimmed().isEmpty() ? QString() : emitente.IE);
    TextoSePreenchido("IEST", emitente.IEST.trimmed().isEmpty() ? QString() : emitente.IEST);
    if (!emitente.IM.isEmpty()) {
        Texto("IM", emitente.IM);
        TextoSePreenchido("CNAE", emitente.CNAE);
    }
    TextoSePreenchido("CRT", emitente.CRT);
    Fecha();
}

void EscritorNFe::Endereco(const char* grupo, const TEndereco& ender)
{
    // The schemas refuse an empty country, name or telephone, and the country 0.
    Abre(grupo);
    Texto("xLgr", Limpo(ender.xLgr));
    Texto("nro", ender.nro);
    TextoSePreenchido("xCpl", Limpo(ender.xCpl));
    Texto("xBairro", Limpo(ender.xBairro));
    Inteiro("cMun", ender.cMun);
    Texto("xMun", Limpo(ender.xMun));
    Texto("UF", ender.UF);
    Inteiro("CEP", ender.CEP, 8);
    if (ender.cPais != 0)
        Inteiro("cPais", ender.cPais);
    TextoSePreenchido("xPais", ender.xPais);
    TextoSePreenchido("fone", ender.fone);
    Fecha();
}

void EscritorNFe::Destinatario()
{
    if (!m_d.escreveDestinatario)
        return;
    TDestinatario& dest = m_nota.Destinatario;
    const TEndereco& ender = dest.enderDest;
    const bool exterior = m_d.destinatarioNoExterior;
    const bool cnpj = EhCNPJ(dest.CNPJCPF());
    const QString ie = QELUtils::RetiraFormatacao(dest.IE);

    Abre("dest");
    if (V200()) {
        if (m_d.homologacao)
            Sempre("CNPJ", !exterior && cnpj ? CNPJEmHomologacao : "");
        else if (exterior)
            Sempre("CNPJ", "");
        else
            Documento(dest.CNPJCPF());
    } else if (exterior) {
        Sempre("idEstrangeiro", IdEstrangeiro(dest.idEstrangeiro));
    } else if (cnpj || !m_d.homologacao) {
        Documento(dest.CNPJCPF());
    } else {
        Sempre("CNPJ", CNPJEmHomologacao);
    }
    TextoSePreenchido("xNome", m_d.homologacao ? QString(NomeEmHomologacao) : *dest.xNome);

    if (V200() || m_nota.Identificacao.modNF == "55" || (m_d.modeloConsumidor && !Limpo(ender.xLgr).isEmpty())) {
        Endereco("enderDest", ender);
    }

    if (V200()) {
        Sempre("IE", m_d.homologacao ? QString() : ie);
        Texto("ISUF", dest.ISUF);
        Fecha();
        return;
    }

    Sempre("indIEDest", m_d.indIEDest);
    if (!m_d.modeloConsumidor && !ie.isEmpty() && dest.IE != "ISENTO") {
        const bool produtorRural = V400() && dest.TpFisProdRural;
        if (!m_d.homologacao || (!exterior && cnpj) || produtorRural)
            Sempre("IE", ie);
    }
    TextoSePreenchido("ISUF", dest.ISUF);
    TextoSePreenchido("IM", dest.IM);
    TextoSePreenchido("email", dest.Email);
    Fecha();

    // A test note must not carry a real person's registration.
    if (m_d.homologacao && (exterior || !cnpj))
        dest.IE = QString();
}

void EscritorNFe::Locais()
{
    Local("retirada", m_nota.LocalRetirada);
    if (!m_d.modeloConsumidor)
        Local("entrega", m_nota.LocalEntrega);
}

void EscritorNFe::Local(const char* grupo, const TLocal& local)
{
    if (local.CpfCnpj.isEmpty())
        return;
    Abre(grupo);
    Documento(local.CpfCnpj);
    TextoSePreenchido("xNome", local.Nome);
    Sempre("xLgr", local.Logradouro);
    Sempre("nro", local.Numero);
    TextoSePreenchido("xCpl", Limpo(local.Complemento));
    Sempre("xBairro", local.Bairro);
    Sempre("cMun", local.CodMunicipio);
    Sempre("xMun", local.NomeMunicipio);
    Sempre("UF", local.UF);
    if (const QString cep = local.CEP.trimmed(); QELUtils::IsNumber(cep))
        Inteiro("CEP", cep.toInt(), 8);
    TextoSePreenchido("cPais", local.CodPais);
    TextoSePreenchido("xPais", local.NomePais);
    TextoSePreenchido("fone", local.Telefone);
    TextoSePreenchido("IE", local.IE);
    Fecha();
}

void EscritorNFe::LocaisV310()
{
    const TIde& ide = m_nota.Identificacao;
    const TEndereco& emitente = m_nota.Emitente.enderEmit;
    const QString ufDestino = m_nota.Destinatario.enderDest.UF;
    const bool presencial = ide.indPres == "1";
    const char* grupo = nullptr;
    if (ide.tpNF == TTipoNota::tnEntrada && presencial && m_d.idDest == "1" && !m_d.destinatarioNoExterior)
        grupo = "retirada";
    else if (!m_d.modeloConsumidor && presencial
             && (m_d.idDest == "2" || (m_d.idDest == "1" && *emitente.UF != ufDestino && !m_d.destinatarioNoExterior)))
        grupo = "entrega";
    if (!grupo)
        return;

    // The emitter's own address, for the recipient who takes or receives the goods there.
    Abre(grupo);
    Documento(m_nota.Destinatario.CNPJCPF());
    Sempre("xLgr", Limpo(emitente.xLgr));
    Sempre("nro", emitente.nro);
    TextoSePreenchido("xCpl", Limpo(emitente.xCpl));
    Sempre("xBairro", Limpo(emitente.xBairro));
    Inteiro("cMun", emitente.cMun);
    Sempre("xMun", Limpo(emitente.xMun));
    Sempre("UF", emitente.UF);
    Fecha();
}

void EscritorNFe::AutorizadosXml()
{
    for (const TautXML& autorizado : m_nota.AutXML) {
        Abre("autXML");
        Documento(autorizado.CNPJCPF());
        Fecha();
    }
}
