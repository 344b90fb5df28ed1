#pragma once

#include "../edits/edit_form.h"
#include "components/grids/grid_widget.h"
#include "core/support/test_context.h"

#include <QTest>

/// A window to put pickers in, over a table of four shops of two companies.
class PickerTest : public EditForm, public TestContext
{
protected:
    PickerTest()
    {
        db.Run("create table LOJA (EMPRESA integer, LOJA integer, SIGLA varchar(5), NOME varchar(30),"
               "                   META numeric(12,2), INATIVO_CONSULTAS varchar(1));"
               "insert into LOJA values (2, 1, 'SU', 'Sul', 900, null);"
               "insert into LOJA values (1, 12, 'NO', 'Norte', 1234.5, 'N');"
               "insert into LOJA values (1, 1, 'CE', 'Centro', 15000, 'N');"
               "insert into LOJA values (1, 2, 'SJ', 'São José', 0, 'S');");
    }

    static GridWidget& Grid(QWidget& dialog) { return Child<GridWidget>(dialog, "grdConsulta"); }

    static void Tick(QWidget& dialog, int line)
    {
        GridWidget& grid = Grid(dialog);
        QTest::mouseClick(grid.Viewport(), Qt::LeftButton, {}, grid.CellRect(line, "Sel").center());
    }

    static void Push(QWidget& parent, const QString& button) { Click(Child(parent, button)); }
};
