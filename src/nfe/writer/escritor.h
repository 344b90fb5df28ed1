#pragma once

// Writes one note as the `NFe` element of layout 4.00, 3.10 or 2.00. The layout is a value that the groups consult;
// what later groups read back from earlier ones is settled before the first element, so the text is written once, in
// document order. Numbers are written with "." and halves rounded away from zero; failures throw `Error`.

#include "nfe/model/nota_fiscal.h"

#include <QDateTime>
#include <QHash>
#include <QXmlStreamWriter>

class EscritorNFe
{
public:
    /// `agora` is the time of writing, for a contingency that gives none. The writer changes the note it is given:
    /// an empty `modNF` becomes "55" (layout 2.00: always), a recipient in homologation loses the `IE` that would give
    /// it away, and layout 4.00 reconciles the last payment, the last instalment and the change with the total.
    EscritorNFe(TNotaFiscalEletronica& nota, const QHash<QString, QString>& nt2016001, const QDateTime& agora);

    /// The `NFe` element, without an XML declaration.
    QString Escreve();

private:
    /// What the groups read from one another, settled before writing.
    struct Derivados
    {
        QString tpEmis;
        QString finNFe;
        QString idDest;
        QString indIEDest;
        bool homologacao = false;
        bool modeloConsumidor = false;
        bool destinatarioNoExterior = false;
        bool escreveDestinatario = true;
        bool contingencia = false;
        QString dhCont;
        QString xJust;
        bool deveGerarFCP = true;
        bool geraImpostosAtuais = true;
    };

    bool V400() const { return m_versao == TVersao::tv400; }
    bool V310() const { return m_versao == TVersao::tv310; }
    bool V200() const { return m_versao == TVersao::tv200; }

    // The derivation (escritor.cpp)
    void Deriva();
    QString DataHoraFuso(const QDateTime& momento) const;

    // Element helpers (escritor.cpp)
    void Abre(const char* nome) { m_xml.writeStartElement(QLatin1String(nome)); }
    void Fecha() { m_xml.writeEndElement(); }
    /// Layout 2.00 writes no element for a blank value.
    void Texto(const char* nome, const QString& valor);
    /// A value that layout 2.00 writes no element for: blank after trimming.
    bool BrancoV200(const QString& valor) const { return V200() && valor.trimmed().isEmpty(); }
    /// An element even for an empty value.
    void Sempre(const char* nome, const QString& valor);
    void TextoSePreenchido(const char* nome, const QString& valor);
    void Valor(const char* nome, double valor, int casas = 2);
    void ValorSePositivo(const char* nome, double valor, int casas = 2);
    /// Leaves out what rounds to zero, as the schemas refuse a zero there.
    void ValorSeNaoZero(const char* nome, double valor, int casas = 2);
    void Data(const char* nome, QDate data);
    void Inteiro(const char* nome, qint64 valor, int digitos = 1);
    void Documento(const QString& documento);

    // Identification and parties (identificacao.cpp)
    void Ide();
    void Referencias();
    void Emitente();
    void Endereco(const char* grupo, const TEndereco& endereco);
    void Destinatario();
    void Locais();
    void Local(const char* grupo, const TLocal& local);
    void LocaisV310();
    void AutorizadosXml();

    // Items (itens.cpp)
    void Itens();
    void Item(const TProduto& produto, int numero);
    void Prod(const TProduto& produto);
    void DeclaracaoImportacao(const TProduto& produto);
    void Veiculo(const TVeiculos& veiculo);
    void Combustivel(const TProduto& produto);
    void Impostos(const TProduto& produto);

    // ICMS (icms.cpp)
    void Icms(const TProduto& produto);
    void IcmsNormal(const TProduto& produto);
    void IcmsSimples(const TIcms& icms);
    void IcmsPart(const TIcms& icms);
    void IcmsST(const TProduto& produto);
    void Icms60(const TIcms& icms);
    void OrigemECst(const TIcms& icms, const char* nomeCst = "CST");
    void OperacaoPropria(const TIcms& icms, bool reducaoSempre);
    void FcpPropria(const TIcms& icms, bool comBase = true);
    void Substituicao(const TIcms& icms);
    void FcpSubstituicao(const TIcms& icms);
    void Desoneracao(const TIcms& icms, bool comDeducao);
    /// Tax substitution charged earlier, and its FCP.
    void Retido(const TIcms& icms, bool substitutoSempre);
    void FcpRetido(double base, double aliquota, double valor);
    void Efetivos(const TIcms& icms);
    void ModalidadeST(const TIcms& icms);
    void CreditoSimplesZero();

    // Federal taxes and the service tax (impostos.cpp)
    bool ItemDeServico(const TProduto& produto) const;
    void Ipi(const TProduto& produto);
    void ImpostoImportacao(const TProduto& produto);
    void PisCofins(const TProduto& produto);
    void Issqn(const TProduto& produto);
    void IcmsUFDestino(const TProduto& produto);

    // The tax reform (reforma.cpp)
    void Reforma(const TProduto& produto);
    void TotaisReforma();

    // Totals (totais.cpp)
    void Totais();
    bool ZeraIpiTotal() const;

    // Transport, billing and payment (transporte.cpp)
    void Transporte();
    void CobrancaPagamento();
    void CobrancaSemReconciliacao();
    void PagamentoV310();
    void DetalhePagamento(const TTPag& pagamento);

    // Closing groups (adicionais.cpp)
    void Intermediador();
    void InformacoesAdicionais();
    void Exportacao();
    void Compra();
    void ResponsavelTecnico();

    TNotaFiscalEletronica& m_nota;
    const QHash<QString, QString>& m_nt2016001;
    const QDateTime m_agora;
    const TVersao m_versao;
    Derivados m_d;
    QString m_texto;
    QXmlStreamWriter m_xml{&m_texto};
};

/// The text without accents, as the layouts' free texts take it.
QString Limpo(const QString& texto);
/// More than a thousandth either way; anything less counts as zero.
bool NaoZero(double valor);
/// The number with at least `digitos` digits, as a digit format writes it: a negative one keeps its sign in front of
/// the padded digits (-5 in seven digits is "-0000005").
QString ComDigitos(qint64 valor, int digitos);

/// The hash of the technical responsible's secret with the key, as `hashCSRT` carries it; a value that already is one
/// (the Base64 of 20 bytes) passes unchanged.
QString HashCSRT(const QString& csrt, const QString& chave);

/// The taxable unit of technical note 2016.001 for an export; `padrao` for anything else.
QString BuscaCodigoNT2016(const QHash<QString, QString>& tabela, const QString& cfop, const QString& ncm,
                          const QString& padrao);
