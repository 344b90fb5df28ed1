#pragma once

// Fiscal printers (ECF). Each keeps a control file beside the cash register's configuration: line 1 its serial number
// and line 2 its grand total (GT), both enciphered, line 3 the program's integrity code. Before a register prints, the
// printer registered for it must match that file and the day's Z reduction must not have been issued; where the
// printer's counters show that the file may be rebuilt, it is rewritten. The GT is written and compared in one form:
// its cents, zero-filled to 18 digits.

#include <QDate>
#include <QString>

class TdmConexao;
class TMessageCallback;

/// The last Z reduction of a printer; counters "0" and a null date when there is none.
struct TReducaoZ
{
    QDate dataReducao;
    QString contadorReducaoZ = "0";
    QString contadorCOO = "0";
    QString contadorCRO = "0";
    QString vendaBruta = "0";
};

class TImpressoraFiscal
{
public:
    explicit TImpressoraFiscal(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Whether the register's printer may print now. Each refusal is told but two, which answer false in silence: a
    /// register without printer, and, under the fiscal-printer regulation, a control file whose integrity code is not
    /// the program's.
    [[nodiscard]] bool ImpressoraFiscalOK(const QString& caixa, const TMessageCallback& mensagens) const;
    /// Rewrites the control file, which must exist, with the serial number, this GT and the integrity code.
    void AtualizaVendaBrutaEcf(const QString& pastaArqCriptECF, const QString& serieECF, double grandeTotal) const;
    TReducaoZ RetornaDadosUltimaRedZKorvan(int impressora) const;
    /// Whether the file may be rebuilt from the printer's registration: `serieOuValor` "S" for a serial line that
    /// differs, "V" for a GT line.
    bool PodeRecomporArquivoEcfSC(int contadorReducaoZ, int contadorCRO, double vendaBruta, const QString& conteudo,
                                  const QString& serieOuValor, int impressora) const;

    /// The 18 digits of a GT.
    static QString TextoGrandeTotal(double grandeTotal);
    /// The control file of a printer in its folder; empty when the serial number cannot name one.
    static QString ArquivoDeControle(const QString& pasta, const QString& serie);

private:
    TdmConexao& m_conexao;
};
