#pragma once

// The row of buttons under a grid: layouts, exports, print, collapse and expand, chart. It speaks the bound grid's
// language. The buttons' object names are "btnConfiguracao", "btnExcel", "btnHTML", "btnImprimir", "btnSalvarConf",
// "btnRestaurarConf", "btnAgrupa", "btnDesagrupa" and "btnGrafico".

#include "components/grids/print/grid_report.h"

#include <QPointer>
#include <QWidget>

class ExportacaoDaBarra;
class GridChart;
class QMenu;
class QToolButton;
class TcxDBGridQEL;

enum gTipoGrafico { gValor, gQuantidade, gPercentuais, gTodos };
enum gTipoExpansao { teGrupo, teMasterDetail, teTodos };
enum gPSOrientacao { PSRetrato, PSPaisagem };

class TcxDBGridPanelQEL : public QWidget
{
    Q_OBJECT

public:
    enum Botao { Configuracao, Excel, HTML, Impressao, SalvarConf, RestaurarConf, Agrupa, Desagrupa, ExibeGrafico };

    explicit TcxDBGridPanelQEL(QWidget* parent = nullptr);

    TcxDBGridQEL* cxDBGridQEL() const;
    void SetcxDBGridQEL(TcxDBGridQEL* grade);
    /// Offers a choice among the grids inside that widget, when there are several. An unbound bar takes the first.
    void SetComponentePaiGrid(QWidget* pai);
    /// The print button opens it instead of printing.
    void SetPopUpImprimir(QMenu* menu);
    /// Only the layout and chart buttons.
    bool PanelSimples() const { return m_panelSimples; }
    void SetPanelSimples(bool simples);
    void SetVisibleBtnGrafico(bool visivel);
    /// The Excel button also offers one line per detail record.
    void SetExpExcelRegistroUnico(bool oferece);
    /// To enable or disable one.
    QToolButton& Button(Botao botao) const { return *m_botoes[botao]; }

    // Export

    bool FormatoNativo = true;
    QString ArqExcelExporta;
    QString ArqHTMLExporta;
    QString NomeAbaExcel;

    // Print

    QString TituloRelatorio;
    QString DescEmpresa;
    QString DescRevenda;
    QString NomeUsuario;
    /// The bytes of a picture file.
    QByteArray LogoTipo;
    QString TextoFootNotes;
    gPSOrientacao RelOrientacao = PSRetrato;
    bool AjustarAPagina = false;
    bool EncolherAPagina = false;
    bool ImprimirUmGrupoPorPagina = false;
    bool ImprimirBandHeaders = true;
    bool ImprimirGroupFooters = true;
    bool ImprimirCaption = true;
    bool ImprimirHeaders = true;
    bool ImprimirFooters = true;
    bool ImprimirFilterBar = true;

    /// The modal preview, without the check of right 340 that the button makes. Failures throw.
    void Imprimir();
    /// The page that `Imprimir` uses.
    GridReport Relatorio() const;

    // Groups and chart

    gTipoExpansao TipoAgrupaExpande = teGrupo;
    bool HabilitarBotoesAgrupamentoAutomatico = true;
    GridChart* Grafico = nullptr;
    gTipoGrafico TipoGrafico = gTodos;
    bool SetarGraficoPadrao = true;

    /// Enables the collapse and expand buttons when the grid is grouped or lets the user group it.
    void AjustaOpcoesAgrupamento();
    /// Opens or closes every master row, asking first when there are many; a click on the bar cancels.
    void ExpandeLinhas(bool expandir);
    void MostraGrafico(gTipoGrafico tipo);

    /// Whether the bound grid's user holds that function; false without a grid or a connection.
    bool PossuiPermissao(int funcao) const;

protected:
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void CriaBotoes();
    void Atualiza();
    void AjustaIdioma();
    int Idioma() const;
    QList<TcxDBGridQEL*> GradesOferecidas() const;
    /// These three throw the message for the user.
    TcxDBGridQEL& Grade() const;
    void ExigePermissao(int funcao) const;
    ExportacaoDaBarra Exportacao() const;

    void Executa(Botao botao);
    void AbreMenuDe(Botao botao);
    void MontaPopUpGrid(QMenu& menu);
    void MontaPopUpExcel(QMenu& menu);
    void MontaPopUpAbrirConf(QMenu& menu);
    void MontaPopUpSalvarConf(QMenu& menu);
    void AbreConfiguracoes();
    void GravaLayout(int contador, bool somenteUpdate);
    void RestauraLayout(int contador);
    void AgrupaOuExpande(bool expandir);

    QPointer<TcxDBGridQEL> m_grade;
    QPointer<QWidget> m_componentePaiGrid;
    QPointer<QMenu> m_popUpImprimir;
    bool m_panelSimples = false;
    bool m_visibleBtnGrafico = true;
    bool m_expExcelRegistroUnico = false;
    QToolButton* m_seletor = nullptr;
    QList<QToolButton*> m_botoes;
};
