#pragma once

// The weighted moving average of four unit tax values carried by a stock item: the own-operation ICMS, the ICMS
// withheld by substitution (ICMS-ST), its base and the FCP on it. Per item and per day of movement, kept in
// `EFD_MEDIA_MOVEL_PONDERADA` for the states that require it (`GER_ESTADO.USA_MEDIA_MOVEL_PONDERADA`).
//
// Entries average their unit values into the stock's; exits leave the averages and lower the balance. Returns and
// adjustments (subtypes "A" and "D") only raise the balance. A purchase returned in full on the same day counts on
// neither side. Every average is rounded to cents with `QELUtils::ArredondaDecimais`.

#include <QDate>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

class TdmConexao;

namespace Impostos {

/// (W1 × A1 + W2 × A2) / (W1 + W2) in cents; 0 when the weights add up to 0.
double MediaPonderada(double peso1, double media1, double peso2, double valor2);

/// The four averages, or the four unit values of a note.
struct TImpostosUnitarios
{
    double ICMS = 0;
    double ICMSST = 0;
    double BaseICMSST = 0;
    double FCPST = 0;
};

/// One line of an item's movements in a note, its values per unit.
struct TMovimentoEstoque
{
    int ITEM_ESTOQUE = 0;
    QString ITEM_ESTOQUE_PUB;
    QDate DTA_ENTRADA_SAIDA;
    /// "S" exit, anything else entry.
    QString TIPO;
    QString SUBTIPO_TRANSACAO;
    int NUMERO_NOTA_FISCAL = 0;
    QString TIPO_TRANSACAO;
    double QUANTIDADE = 0;
    TImpostosUnitarios unitarios;
    /// The item's opening accounting stock of the period's first month.
    double QTD_CONTABIL = 0;
};

/// The averages of one item after one day. A value that no movement wrote is empty and reads as 0.
struct TMediaDia
{
    QString ITEM_ESTOQUE_PUB;
    std::optional<double> VL_UNIT_ICMS_OP_ESTOQUE;
    std::optional<double> VL_UNIT_ICMS_ST_ESTOQUE;
    std::optional<double> VL_BASE_ICMS_ST_ESTOQUE;
    std::optional<double> VL_UNIT_FCP_ICMS_ST_ESTOQUE;
    QString HISTORICO;
    /// The balance after the day; not stored.
    double QUANTIDADE = 0;

    TImpostosUnitarios Medias() const;
};

/// Item and day.
using TChaveMedia = std::pair<int, QDate>;
using TMediasDiarias = std::map<TChaveMedia, TMediaDia>;

/// What the walk tells a log, line by line: the day row after a movement, and an item's opening balance.
struct TObservadorMedia
{
    std::function<void(const TMovimentoEstoque&, const TMediaDia&)> movimento;
    std::function<void(const TMovimentoEstoque&)> saldoInicial;
};

/// Walks the movements of the period, ordered by item, and answers the day rows. An item whose opening stock is
/// positive starts from it, with the averages that `abertura` gives for it (which may add an opening row to `dias`).
TMediasDiarias
CalculaMediasMoveis(const std::vector<TMovimentoEstoque>& movimentos,
                    const std::function<TImpostosUnitarios(const TMovimentoEstoque&, TMediasDiarias& dias)>& abertura,
                    const TObservadorMedia& observador = {});

class TMediaImpostos
{
public:
    explicit TMediaImpostos(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Rebuilds the averages of the months from `inicio`'s to `fim`'s, for one item (`itemEstoque` 1 or more) or
    /// all. `pastaLog` is a folder, ending in a separator, for three ";"-separated logs, optionally preceded by a
    /// label between "/*" and "*/": with a label, the opening averages come from the latest entries before the
    /// period, and are stored the day before it under that label. All or nothing, inside the caller's transaction
    /// when one is open: a failed insert raises and leaves the averages that were there.
    void BuscaMediaImpostos(int empresa, int revenda, int itemEstoque, const QDate& inicio, const QDate& fim,
                            const QString& pastaLog) const;

private:
    TdmConexao& m_conexao;
};

} // namespace Impostos
