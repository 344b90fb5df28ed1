#include "components/forms/reconcile_error_form.h"

#include "platform/data/dataset.h"
#include "platform/data/provider.h"
#include "support/printers.h"
#include "support/test_database.h"

#include <QTableWidget>

namespace {

class ReconcileErrorFormTest : public testing::Test
{
protected:
    ReconcileErrorFormTest()
    {
        database.Run("create table PESSOA (ID integer not null primary key, NOME varchar(10), FOTO blob);"
                     "insert into PESSOA (ID, NOME) values (1, 'Ana')");
        people.setObjectName("cdsPessoa");
        people.Open();
        people.OnReconcileError(
            [this](RefusedChange& change) { return answer = ReconcileError::HandleReconcileError(change); });
    }

    /// Applies the changes, looks at the dialog that comes up and presses one of its buttons.
    void Apply(const char* button, const std::function<void()>& look)
    {
        QTimer::singleShot(0, [&] {
            form = QApplication::activeModalWidget();
            ASSERT_TRUE(form);
            look();
            form->findChild<QPushButton*>(button)->click();
        });
        EXPECT_EQ(people.ApplyUpdates(), 1);
    }

    QCheckBox& Box(const char* name) const { return *form->findChild<QCheckBox*>(name); }

    /// The captions and then each row, with "|" between the cells.
    QStringList Grid() const
    {
        const QAbstractItemModel& model = *form->findChild<QTableWidget*>("UpdateData")->model();
        QStringList lines;
        for (int row = -1; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column)
                cells.append(
                    (row < 0 ? model.headerData(column, Qt::Horizontal) : model.index(row, column).data()).toString());
            lines.append(cells.join('|'));
        }
        return lines;
    }

    DialogReconciler reconciler;
    TestDatabase database;
    Dataset people{
        Provider{.database = database, .sql = "select * from PESSOA", .keys = {"ID"}, .mode = UpdateMode::WhereAll}};
    QWidget* form = nullptr;
    ReconcileAction answer = ReconcileAction::Correct;
};

TEST_F(ReconcileErrorFormTest, ARefusedInsertShowsTheConflictFirst)
{
    people.AppendRecord({1, "Bia", QByteArray("x")});
    Apply("OKBtn", [&] {
        EXPECT_EQ(form->windowTitle(), "Problema na alteração - cdsPessoa");
        EXPECT_EQ(Grid(), QStringList({"Nome do Campo|Inclusão Valor|Valor Conflitante", "NOME|Bia|Ana",
                                       "FOTO|(Binário)|(Binário)"}));
        Box("ConflictsOnly").click();
        EXPECT_EQ(Grid()[1], "ID|1|<Não Modificado>");
    });
    EXPECT_EQ(answer, ReconcileAction::Skip);
    EXPECT_EQ(people.ChangeCount(), 1);
}

TEST_F(ReconcileErrorFormTest, BothFiltersMayLeaveNothing)
{
    database.Run("update PESSOA set NOME = 'Alice'");
    people.Edit();
    people["ID"].Set(2);
    people.Post();
    Apply("CancelBtn", [&] {
        EXPECT_EQ(Grid(), QStringList({"Nome do Campo|Alteração Valor|Valor Conflitante|Valor Original",
                                       "NOME|<Não Modificado>|Alice|Ana"}));
        Box("ChangedOnly").click();
        EXPECT_EQ(Grid()[1], "<Nenhum Registro>|||");
    });
    EXPECT_EQ(answer, ReconcileAction::Abort);
}

TEST_F(ReconcileErrorFormTest, ARefusedDeleteShowsOnlyTheOriginalValues)
{
    database.Run("delete from PESSOA");
    people.Delete();
    Apply("OKBtn", [&] {
        EXPECT_EQ(Grid().first(3), QStringList({"Nome do Campo|Valor Original", "ID|1", "NOME|Ana"}));
        EXPECT_FALSE(Box("ChangedOnly").isEnabled() || Box("ConflictsOnly").isEnabled());
    });
}

} // namespace
