#pragma once

// Checks that the suite runs at fixed moments: whether the database is running out of space and its update service
// still fetches scripts, whether each rental fiscal note bills what its contract moved, and, at a cash closing, the
// counter sales that never reached the cash register, whose parts go back to the balance of their entry note.

#include <QDate>
#include <QList>
#include <QString>

class TdmGeralServer;
class TMessageCallback;

/// One tablespace or data file, in megabytes.
struct TEspacoTablespace
{
    QString nome;
    bool autoExtensivel = false;
    double tamanhoMaximo = 0;
    double espacoOcupado = 0;
    double percentualLivre = 0;
};

/// The space warnings for threshold `pctLivre` (a percentage of free space) and the database's maximum size
/// `tamanhoMaximoBD`, which 0 or less leaves out.
QStringList AvisosEspaco(const QList<TEspacoTablespace>& espacos, double pctLivre, double tamanhoMaximoBD);

/// The table of rental notes whose total differs from their billed movements, cut to what a message holds.
struct TNotaLocacao
{
    int empresa = 0;
    int revenda = 0;
    int numero = 0;
    QString serie;
    QString transacao;
    int contador = 0;
};
QString RelatorioInconsistenciasLocacao(const QList<TNotaLocacao>& notas);

class TChecagensPeriodicas
{
public:
    explicit TChecagensPeriodicas(TdmGeralServer& geral) : m_geral(geral) {}

    /// Each finding is one warning through the callback. On Firebird and DB2, which have no space query, only the
    /// update service is checked.
    void VerificaTablespaces(const TMessageCallback& cbPfMensagem);
    /// Through the general module's callback.
    void VerificaTablespaces();

    /// By the dealership's `METODO_CONSISTE_MOV`, posts the inconsistent rental notes to user 0 and warns.
    void ConsisteMovimentosLocacoes(const TMessageCallback& cbPfMensagem);
    void ConsisteMovimentosLocacoes();

    /// Each counter sale of the day's attendances still 'N', with an entry note, when the cash register exists: its
    /// quantity goes back to the entry note's balance and the sale is deleted, both or neither. A failure is reported
    /// and the next sale follows; a sale that failed is still there for the next closing.
    void VerificaAtendemintosBalcaoPendentes(int sPCaixa, QDate sPDataCaixa);

private:
    QList<TEspacoTablespace> LeEspacos();
    QString MontaRelatorio();
    void GravaMensagemInterna(int origem, int destino, const QString& assunto, const QString& texto, bool lida,
                              bool substitui);
    void VerificaServicoAtualizador(const TMessageCallback& cbPfMensagem);

    TdmGeralServer& m_geral;
};
