#pragma once

// The exports of a grid's button bar: where each file goes, in which format, and what happens once it is written.
// Failures throw.

#include "components/grids/language.h"

#include <functional>

class GridWidget;
class TcxDBGridPanelQEL;
class TcxDBGridQEL;

class ExportacaoDaBarra
{
public:
    ExportacaoDaBarra(const TcxDBGridPanelQEL& barra, TcxDBGridQEL& grade) : m_barra(barra), m_grade(grade) {}

    /// As CSV when the grid has more rows than a sheet.
    void Excel();
    void ExcelEmLinhaUnica();
    void Html();

private:
    struct Destino
    {
        QString nome;
        /// "xls" or "html".
        QString extensao;
        QString daGrade;
        QString daBarra;
        /// The dealership's export directory, when it has one, overrides the two paths above.
        bool usaDiretorioDeExportacao = true;
    };

    QString Caminho(const Destino& destino) const;
    void Grava(const std::function<void(GridWidget&)>& exporta);

    const TcxDBGridPanelQEL& m_barra;
    TcxDBGridQEL& m_grade;
};
