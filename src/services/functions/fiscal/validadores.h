#pragma once

// Small checks and text transformations that the screens of the suite call: postal codes (CEP) by state, the access
// key of an NF-e, the brands that use dealer codes (DN), year-month texts, CNPJ/CPF display, forbidden characters,
// character strippers, and the masking of personal data by the brand's rules (LGPD). Checks that show a message
// show a warning; the others return the message to the caller.

#include <QString>

class Dataset;
class TdmConexao;
class TDocumentosFiscais;
class TParametrosNfe;

enum class TTipoCampoAnonimizacao { tcaEndereco, tcaNomes, tcaCPF, tcaFoneCelular, tcaPlacaVeiculo, tcaChassi };

class TValidadores
{
public:
    TValidadores(TdmConexao& conexao, const TParametrosNfe& parametros, const TDocumentosFiscais& documentos)
        : m_conexao(conexao), m_parametros(parametros), m_documentos(documentos)
    {}

    static bool ChecaCEP(int cep, const QString& estado);
    /// For the user; empty for a state outside the table.
    static QString FaixaCEPValidos(const QString& estado);
    /// True for an empty key and for a model other than 55. Otherwise the check digit, the service and the
    /// authority must all accept it; a refusal is shown. The context's settings are as before.
    bool ValidaChaveAcesso(int empresa, int revenda, const QString& chaveAcesso) const;
    /// Whether the dealership's brand uses dealer codes.
    bool ValidaMarca() const;
    static QString ValidarFormatoAnoMes(const QString& anoMes);
    /// What is wrong with a dealer code, one line per fault; empty when valid.
    QString ValidarNumeroDN(const QString& numeroDN, const QString& digitoDN, const QString& marca, bool exibeMensagem,
                            const QString& mensagem) const;
    QString FormataNumeroDN(const QString& numeroDN, const QString& digitoDN, bool formata) const;
    /// A CNPJ is padded to 15 digits, 0dd.ddd.ddd/dddd-dd, as peers expect; a CPF reads ddd.ddd.ddd-dd.
    static QString FormataCNPJCPF(const QString& cnpjCpf);
    /// True, after a warning, when `campo` holds `caracter`.
    static bool ProcuraStringEmString(const QString& campo, const QString& caracter);
    /// Drops leading zeros, but never the last character.
    static QString RetiraZeros(const QString& codigo);
    static QString RetiraBarras(QString codigo) { return codigo.remove(u'/'); }
    static QString RetiraEspacos(QString codigo) { return codigo.remove(u' '); }
    static QString RetiraPontos(QString codigo) { return codigo.remove(u'.'); }
    static QString Retiratraco(QString codigo) { return codigo.remove(u'-'); }
    /// The account's value as a non-positive number, from the edit's text and then from each dataset given, a later
    /// source replacing an earlier one; 0 when it cannot be read.
    static double SnapOn_ObtemValorContaNegativa(const QString* textoEdit, Dataset* dtsValor, const QString& conta,
                                                 Dataset* cdsValor);

    /// One piece of personal data masked by the rules of the dealership's brand.
    QString RetornaAnonimizado(const QString& informacao, TTipoCampoAnonimizacao tipo) const;

private:
    TdmConexao& m_conexao;
    const TParametrosNfe& m_parametros;
    const TDocumentosFiscais& m_documentos;
};
