#pragma once

// The parties of a note and their places.

#include "nfe/model/codigos.h"
#include "nfe/model/texto_limpo.h"

struct TEndereco
{
    TextoSemAcentos xLgr;
    TextoSemAcentos nro;
    TextoSemAcentos xCpl;
    TextoSemAcentos xBairro;
    int cMun = 0;
    TextoSemAcentos xMun;
    /// "EX" for an address abroad.
    TextoSemAcentos UF;
    int CEP = 0;
    int cPais = 0;
    TextoSemAcentos xPais;
    QString fone;
};

struct TEmitente
{
    TextoCNPJ CNPJ;
    TextoCPF CPF;
    TextoSemAcentos xNome;
    TextoSemAcentos xFant;
    TEndereco enderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    TextoSemAcentos Email;
    /// "3" is the normal tax regime; the others are the Simples Nacional.
    QString CRT;
};

class TDestinatario
{
public:
    const QString& CNPJCPF() const { return m_cnpjCpf; }
    /// `TipoPessoa` chooses the width, so set that first.
    void SetCNPJCPF(const QString& documento);

    QString idEstrangeiro;
    TTipoPessoa TipoPessoa{};
    TextoComEComercial xNome;
    TEndereco enderDest;
    QString indIEDest;
    TextoSemEspacos IE;
    QString ISUF;
    QString IM;
    TextoSemAcentos Email;
    /// A natural person who is a rural producer.
    bool TpFisProdRural = false;

private:
    QString m_cnpjCpf;
};

/// Where the goods are picked up or delivered.
struct TLocal
{
    QString CpfCnpj;
    TextoSemAcentos Nome;
    TextoSemAcentos Logradouro;
    QString Numero;
    TextoSemAcentos Complemento;
    TextoSemAcentos Bairro;
    QString CodMunicipio;
    TextoSemAcentos NomeMunicipio;
    QString UF;
    QString CEP;
    QString CodPais;
    QString NomePais;
    QString Telefone;
    QString Email;
    QString IE;
};

/// Someone who may obtain the note's XML from the tax authority.
class TautXML
{
public:
    const QString& CNPJCPF() const { return m_cnpjCpf; }
    /// A blank document changes nothing.
    void SetCNPJCPF(const QString& documento);

private:
    QString m_cnpjCpf;
};

/// The group `transp`: carrier, ICMS withheld on the transport, vehicle and first volume.
class TFrete
{
public:
    /// The carrier's CNPJ or CPF.
    const QString& CNPFCPF() const { return m_cnpjCpf; }
    /// `TipoPessoa` chooses the width, so set that first. A blank document changes nothing.
    void SetCNPFCPF(const QString& documento);

    TModalidadeFrete modFrete{};
    TTipoPessoa TipoPessoa{};
    TextoSemAcentos xNome;
    TextoSemEspacos IE;
    TextoSemAcentos xEnder;
    TextoSemAcentos xMun;
    QString UF;

    double vServ = 0;
    double vBCRet = 0;
    double pICMSRet = 0;
    double vICMSRet = 0;
    QString CFOP;
    int cMunFG = 0;

    QString placa;
    QString UFPlaca;
    QString RNTC;

    int qVol = 0;
    QString esp;
    QString marca;
    QString nVol;
    double pesoL = 0;
    double pesoB = 0;

private:
    QString m_cnpjCpf;
};
