#include "screenshots.h"

#include "components/grids/grid_widget.h"
#include "components/grids/layouts/cx_db_grid_qel.h"

#include <QApplication>
#include <QLineEdit>

namespace {

void ShowCalculation(TestProgram& program)
{
    program.LogIn();
    QWidget& janela = program.Open(TJanela::Calculo);
    // The period picker, newest first, on the second row after one Down from its find box.
    {
        const NextDialog periodos([](QWidget& dialogo) {
            auto& grade = Child<GridWidget>(dialogo, "grdConsulta");
            Press(*grade.FindEdit(), Qt::Key_Down);
            Shoot(dialogo, "calculo-periodos");
            Press(grade, Qt::Key_Return);
        });
        Click(Child(janela, "btnSelPeriodo"));
    }
    if (Child<QLineEdit>(janela, "edtPeriodo").text() != "2")
        throw Error("Down and Enter in the period picker did not pick period 2.");
    Click(Child(janela, "btnTodos"));
    Click(Child(janela, "chkMostrarZerados"));
    Shoot(janela, "calculo-formulas");

    // The progress panel paints while the run holds the event loop.
    bool emAndamento = false;
    QTimer::singleShot(0, &janela, [&] {
        emAndamento = true;
        Shoot(janela, "calculo-progresso");
    });
    Click(Child(janela, "btnExecutar"));
    if (!emAndamento)
        throw Error("The run showed no progress.");
    auto& grade = Child<TcxDBGridQEL>(janela, "grdComissao");
    // The first seller of the vehicles, his rule and its documents.
    const QStringList linhas = grade.LineTexts();
    const auto vendedor = std::ranges::find_if(linhas, [](const QString& linha) { return linha.startsWith("101 |"); });
    if (vendedor != linhas.end()) {
        const int linha = int(vendedor - linhas.begin());
        grade.ExpandLine(linha, true);
        grade.ExpandLine(linha + 2, true);
        grade.FocusLine(linha + 5);
    }
    Shoot(janela, "calculo-resultado");

    // The chooser, and the file and dates dialogs that its buttons lead to.
    QTimer dialogos;
    QPointer<QWidget> visto;
    QString tipo = "btnArquivoTexto";
    dialogos.callOnTimeout([&] {
        QWidget* dialogo = QApplication::activeModalWidget();
        if (!dialogo || dialogo == visto)
            return;
        visto = dialogo;
        const bool escolha = dialogo->objectName() == "pnlFolha";
        if (escolha && tipo == "btnArquivoTexto")
            Shoot(*dialogo, "calculo-tipo-folha");
        else if (!escolha)
            Shoot(*dialogo, dialogo->objectName() == "pnlDatas" ? "calculo-datas-folha" : "calculo-arquivo-folha");
        Click(Child(*dialogo, escolha ? tipo : "btnCancelar"));
    });
    dialogos.start(5);
    Click(Child(janela, "btnExportarTodos"));
    tipo = "btnMetadados";
    Click(Child(janela, "btnExportarTodos"));
}

const Scene calculation("calculo", ShowCalculation);

} // namespace
