#pragma once

// The life of an export period (a menu's export for a company, a dealership and a date range): its status, one
// movement per status change, the file that finishing it produced, and the last screen saved for it with a log of the
// controls that changed since the screen saved before. Statuses: 'F' finished, 'A' open, 'C' cancelled (ignored by
// every look-up but `BuscaSituacaoPeriodo`), and 'G', which saves the screen and leaves the period open.
//
// A saved screen is a state text (estado_controles.h) plus the rows of the window's datasets as JSON, by dataset name.
// Windows are read and restored by services/ui/tela_periodo.h.

#include "services/general/estado_controles.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TdmConexao;

struct TChavePeriodo
{
    int empresa = 0;
    int revenda = 0;
    int menu = 0;
    QDate inicio;
    QDate fim;
};

/// One entry of a screen being saved.
struct TEntradaTela
{
    TEntradaEstado entrada;
    /// What the change log calls it; blank: the entry's name.
    QString descricao;
    /// The change log's text for a value of this entry; none: the value itself.
    std::function<QString(const QString&)> exibicao;
};

struct TDadosTela
{
    QString nome;
    /// An array of row objects.
    QString json;
};

struct TTelaSalva
{
    QList<TEntradaTela> entradas;
    QList<TDadosTela> dados;
};

/// A screen as it was stored.
struct TTelaGravada
{
    QString texto;
    QList<TDadosTela> dados;

    /// Empty when there are none.
    QString Dados(const QString& nome) const;
};

class TPeriodos
{
public:
    explicit TPeriodos(TdmConexao& conexao) : m_conexao(conexao) {}

    /// 'F' and 'G' create the period when it is missing; 'A' and 'C' change only one that exists. `tela` is read for
    /// 'G' and `arquivo`, when it names a file, for 'F'. Another status does nothing. All or nothing.
    void SalvaPeriodo(const TChavePeriodo& periodo, const QString& status, const TTelaSalva& tela = {},
                      const QString& arquivo = {});
    /// Writes the file of the newest movement of a finished period into `pasta`, under its stored name without any
    /// folder, and answers its full name; empty when there is none, or for a blank folder.
    QString BaixaArquivoPeriodo(const TChavePeriodo& periodo, const QString& pasta);
    QString BaixaArquivoPeriodo(double idMovimentacao, const QString& pasta);
    /// Of the newest period of the key, whatever its status; empty when there is none.
    QString BuscaSituacaoPeriodo(const TChavePeriodo& periodo);

    /// The newest screen saved for a period that is not cancelled; none when its rows were removed.
    std::optional<TTelaGravada> TelaGravada(const TChavePeriodo& periodo);
    /// Removes the saved screens of every period with that key, and of no other. Throws on failure.
    void LimpaTelas(const TChavePeriodo& periodo);

    /// A configuration file: "[janela]", then one line per stored row, "Components" for the state text, with CR LF
    /// written as "$|#". False, writing nothing, when the period has no saved screen.
    bool GravaConfig(const QString& arquivo, const TChavePeriodo& periodo, const QString& janela);
    /// Throws when the file cannot be read.
    static TTelaGravada LeConfig(const QString& arquivo);

private:
    TdmConexao& m_conexao;
};
