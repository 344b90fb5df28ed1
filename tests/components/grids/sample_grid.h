#pragma once

#include "components/grids/grid_widget.h"
#include "platform/data/dataset.h"
#include "support/gui.h"
#include "support/printers.h"
#include "support/seams.h"

#include <QTest>

#include <gmock/gmock.h>

/// An editable grid over five sales, in a window of its own.
class SampleGrid : public testing::Test
{
protected:
    SampleGrid()
    {
        sales.AppendRow({"N", 1, "João da Silva", "Novo", QDate(2024, 3, 15), 1500.5});
        sales.AppendRow({"N", 2, "Álvaro D'Ávila", "Usado", QDate(2024, 2, 20), 200.0});
        sales.AppendRow({"S", 3, "Maria Silva", "Novo", QDate(2024, 3, 1), 30.254});
        sales.AppendRow({"N", 4, "bruno Costa", "Usado", Value(), -5.0});
        sales.AppendRow({"N", 5, "Zélia Costa", "Novo", QDate(2023, 12, 31), 1000.0});
        sales.First();
        view.SetDataset(&sales);
        grid.resize(720, 380);
    }

    QString Codes() const { return grid.ColumnTexts("CODIGO").join(""); }
    int CurrentCode() const { return sales["CODIGO"].AsInteger(); }

    void ClickAt(const QRect& rect, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(grid.Viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(grid.Viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(grid.Viewport(), to);
        QTest::mouseRelease(grid.Viewport(), Qt::LeftButton, {}, to);
    }

    ScriptedPrompts prompts;
    Dataset sales{{{"SEL", FieldType::Text, 1},
                   {"CODIGO", FieldType::Integer},
                   {"NOME"},
                   {"TIPO"},
                   {"DATA", FieldType::DateTime},
                   {"VALOR", FieldType::Float}}};
    GridWidget grid;
    GridView& view = grid.AddView(
        {.name = "vwVendas",
         .columns = {{.field = "SEL", .caption = "Sel.", .checkBox = true},
                     {.field = "CODIGO", .caption = "Código", .readOnly = true, .footer = {SummaryKind::Count}},
                     {.field = "NOME",
                      .caption = "Cliente",
                      .readOnly = true,
                      .footer = {.kind = SummaryKind::Text, .text = "TOTAL GERAL"},
                      .groupFooter = {.kind = SummaryKind::GroupValue, .text = "TOTAL "}},
                     {.field = "TIPO", .caption = "Tipo", .readOnly = true},
                     {.field = "DATA", .caption = "Data Venda", .readOnly = true},
                     {.field = "VALOR",
                      .caption = "Valor",
                      .format = ",0.00",
                      .footer = {SummaryKind::Sum},
                      .groupFooter = {SummaryKind::Sum}}},
         .options = {.findPanel = true,
                     .filterRow = true,
                     .groupByBox = true,
                     .footer = true,
                     .quickColumns = true,
                     .editable = true}});
};
