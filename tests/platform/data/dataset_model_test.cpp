#include "listing.h"
#include "platform/data/dataset_model.h"
#include "support/printers.h"
#include "support/seams.h"

#include <QAbstractItemModelTester>
#include <QTableView>
#include <gtest/gtest.h>

#include <random>

namespace {

class DatasetModelTest : public testing::Test
{
protected:
    Dataset dataset{{{"ID", FieldType::Integer}, {"VALOR", FieldType::Currency, 0, "Valor"}}};
    DatasetModel model{dataset};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(DatasetModelTest, ShowsAndEditsCells)
{
    ScriptedPrompts prompts;
    dataset.AppendRow({1, 1234.5});
    dataset.AppendRow({2, 3});
    dataset["ID"].SetReadOnly(true);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(model.index(0, 1).data().toString(), "1.234,50");

    EXPECT_FALSE(model.setData(model.index(1, 0), 7));
    EXPECT_FALSE(model.setData(model.index(1, 1), "abc"));
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(model.setData(model.index(1, 1), "2.000,25"));
    EXPECT_EQ(dataset.State(), DatasetState::Edit);
    EXPECT_EQ(Listing(dataset, "VALOR"), "1234,5,2000,25");
}

TEST_F(DatasetModelTest, AViewThatDrivesTheCursorDoesNotStealItWhenRowsMove)
{
    QTableView view;
    view.setModel(&model);
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged,
                     [&](const QModelIndex& index) { dataset.MoveTo(index.row()); });
    dataset.SetIndexFieldNames("VALOR");
    for (int id : {1, 2, 3})
        dataset.AppendRow({id, id});
    view.setCurrentIndex(model.index(0, 0));

    Alter(dataset, "VALOR", 9);
    EXPECT_EQ(Listing(dataset, "ID"), "2,3,1");
    EXPECT_EQ(dataset["ID"].AsInteger(), 1);
}

TEST_F(DatasetModelTest, RandomEditsAgreeWithSortingAndFilteringAfresh)
{
    std::mt19937 random(7);
    const auto below = [&](int limit) { return int(random() % limit); };
    dataset.SetFilter("VALOR <> 3");
    for (int step = 0; step < 600; ++step) {
        if (step % 150 == 0)
            dataset.SetIndexFieldNames(step % 300 ? "" : "VALOR");
        dataset.MoveTo(below(dataset.RowCount() + 1));
        const int action = below(8);
        if (action == 0 && !dataset.IsEmpty()) {
            dataset.Delete();
        } else if (action == 1) {
            dataset.AppendRow({step, below(8)});
        } else {
            action < 5 ? dataset.Insert() : dataset.Edit();
            dataset["ID"].Set(step);
            dataset["VALOR"].Set(below(8));
            below(5) ? dataset.Post() : dataset.Cancel();
        }
        ASSERT_EQ(dataset.RowAt(dataset.Position()).Id(), dataset.Bookmark());
        if (step % 10 == 9) {
            const QString kept = Listing(dataset, "ID");
            dataset.Refresh();
            ASSERT_EQ(kept, Listing(dataset, "ID")) << step;
        }
    }
    dataset.CancelUpdates();
    dataset.ClearFields();
}

} // namespace
