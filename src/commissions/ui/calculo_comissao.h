#pragma once

// "Cálculo de Comissões": the user picks a period, ticks formulas, calculates, pays, reopens and exports them. The
// window only holds widgets, and what it works on lies in `TEstadoCalculo`: the run driver calculates, the period store
// pays, reopens and reloads, and the payroll exporters write. Results remember the period that they were made for, and
// only that one is paid or exported; picking another period drops them. While a run, a payment or an export is going
// on, nothing else starts and the window does not close. This file builds the widgets; calculo_comissao/ holds what the
// window does with them: the selection of the period and its formulas, the run, the result, paying and reopening, and
// the export.

#include "commissions/ui/calculo_comissao/estado.h"

#include <QWidget>

#include <memory>

struct GridRow;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TcxDBGridPanelQEL;
class TcxDBGridQEL;
class TDatePicker;
class TGradeResultado;
struct TProgresso;

class TfrmCalculoComissao : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmCalculoComissao(QWidget* parent = nullptr);
    ~TfrmCalculoComissao() override;

    /// Those of the last run, in the order of the list.
    const std::vector<TResultadoFormula>& Resultados() const { return m_estado.resultados; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* CriaAbaCalculo();
    QWidget* CriaAbaResultado();
    QWidget* CriaProgresso();
    QLayout* CriaBotoes();

    // The list of formulas
    /// The states of the period's formulas, after paying or reopening.
    void RecarregaFormulas();
    void MarcaTodas(bool marca);

    // The period
    void SelecionaPeriodo();
    void PeriodoDigitado();
    void UsaPeriodo(const std::optional<TPeriodo>& periodo);
    void LimpaCampos();

    void Calcula();
    void MostraProgresso(const TProgresso& progresso);
    void MostraResultado(const TListaFormulas& marcadas);
    void PagaComissao();
    void ReabreComissao();
    void Exporta();
    /// After a file or table export: the rule rows follow "Mostrar Vendedores com Comissão Zerada".
    void FiltraRegrasExportadas();
    void ExportaRorever(const std::vector<TChaveFormula>& marcadas);
    void DescartaResultados();
    /// A double click on a rule code shows that rule in the rule window.
    void AbreRegra(const GridRow& linha, const QString& campo);

    /// Runs one of the long actions, with the other buttons off and the window kept open until it ends.
    void Ocupado(const std::function<void()>& acao);
    void AtualizaBotoes();

    TEstadoCalculo m_estado;

    QTabWidget* pgeConsulta;
    QWidget* tabFiltro;
    QWidget* tabResultado;
    TcxDBGridQEL* grdFormulas;
    QLineEdit* edtPeriodo;
    QPushButton* btnSelPeriodo;
    TDatePicker* edtDataIni;
    TDatePicker* edtDataFim;
    QWidget* grbTxtRodape;
    QPlainTextEdit* memTxtRodape;
    QWidget* gbxOpcoesCalculo;
    QCheckBox* chkMostrarZerados;
    QCheckBox* chkSoAtivas;
    QCheckBox* chkMostrarRegrasZeradas;
    QCheckBox* chkConsiderarOSsemFormaPagamento;
    QWidget* pnlProgressao;
    QLabel* Label3;
    QLabel* Label19;
    QLabel* lblFase;
    QProgressBar* pbProgressao;
    TcxDBGridPanelQEL* pnlComissao;
    TcxDBGridQEL* grdComissao;
    QCheckBox* chkQuebraPagina;
    std::unique_ptr<TGradeResultado> m_grade;
    QPushButton* btnExecutar;
    QPushButton* btnLimpar;
    QPushButton* btnGravar;
    QPushButton* btnReabrir;
    QPushButton* btnExportarTodos;
    QPushButton* btnFechar;
};
