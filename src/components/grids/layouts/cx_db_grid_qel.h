#pragma once

// The grid of the query windows: it keeps each user's layouts in GER_GRID_USUARIO. A layout belongs to a user, a
// window, a view and a number; number 0 is restored by itself when its view first shows. The window's object name and
// the view's name are part of that key. The window sets `Usuario` and `SQLConnection` before the grid shows.

#include "components/grids/grid_widget.h"
#include "components/grids/language.h"
#include "components/grids/layouts/layout_settings.h"

class Database;
class GridChart;
class QTabBar;
class StoredLayouts;

class TcxDBGridQEL : public GridWidget
{
    Q_OBJECT

public:
    explicit TcxDBGridQEL(QWidget* parent = nullptr);

    int Usuario = 0;
    /// The layout that the next restore or save works on.
    int Contador = 0;
    int Idioma = Portuguese;
    /// Without one, layouts are neither read nor written.
    Database* SQLConnection = nullptr;
    QString ArqExcelExporta;
    QString ArqHTMLExporta;
    /// Empty: the object name of the window that holds the grid.
    QString NomeFormPai;
    /// The grid's title among several that share a bar.
    QString HelpKeyword;
    /// Off: views show as designed.
    bool RestauraConfig = true;

    // Layouts of the active view. Failures throw, saying which operation failed.

    /// These two answer false when there is no connection. A missing row is no failure.
    [[nodiscard]] bool RestauraPadraoGrid();
    /// With `somenteUpdate`, only replaces the layout of a row that exists.
    [[nodiscard]] bool GravaPadraoGrid(bool somenteUpdate = false);
    /// Back to the designed layout and the default colours; nothing is stored.
    void LimpaConfiguracao();
    /// The rows of the user, the window and the active view. Throws when there is no connection.
    StoredLayouts LayoutsGravados();
    /// Without the settings text.
    QByteArray LayoutAtual();

    // Look

    const LayoutSettings& ConfigAuxiliar() const { return m_configAuxiliar; }
    void AplicaConfigAuxiliar(const LayoutSettings& config);
    QString StringConfigAuxiliar() const { return m_configAuxiliar.ToText(); }
    void SetarVariaveisPadrao() { AplicaConfigAuxiliar({}); }
    bool Zebrar() const { return Colors().zebra.isValid(); }
    void AjustaZebra(bool zebrar);

    // Chart: a second top level, which a tab above the grid leads to once it has been shown

    /// Takes the chart in and makes it the active view.
    void MostraNivelDoGrafico(GridChart& grafico);
    /// Null while a table is the active view.
    GridChart* GraficoAtivo() const;
    void SetarPadraoGraficoQEL(GridChart& grafico);

signals:
    /// After each restore that did not fail.
    void AfterRestore();
    /// The table gave way to the chart, or the chart to the table.
    void ActiveLevelChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// A table or a chart, as far as layouts go.
    struct Vista
    {
        QString nome;
        std::function<QByteArray()> armazena;
        std::function<void(const QByteArray&)> restaura;
    };

    static Vista VistaDe(GridView& view);
    static Vista VistaDe(GridChart& grafico);
    Vista VistaAtiva() const;
    StoredLayouts LayoutsDe(const Vista& vista);
    bool Restaura(const Vista& vista, int contador);
    void RestauraConfiguracaoPadrao(const Vista& vista);
    void AjustaPropriedadesDefault();
    void MostraNivelAtivo();
    void PosicionaGrafico();

    LayoutSettings m_configAuxiliar;
    /// The designed layout of each view that has shown, by its name.
    QHash<QString, QByteArray> m_layoutsDeProjeto;
    QPointer<GridChart> m_grafico;
    QTabBar* m_niveis = nullptr;
};
