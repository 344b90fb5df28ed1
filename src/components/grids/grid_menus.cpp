#include "components/grids/grid_menus.h"

#include "components/forms/icons.h"
#include "components/grids/grid_canvas.h"
#include "platform/prompts.h"

#include <QMenu>
#include <QMouseEvent>

namespace {

/// Stays open while its items are ticked.
class TickMenu : public QMenu
{
public:
    using QMenu::QMenu;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QAction* action = actionAt(event->pos());
        if (action && action->isCheckable())
            action->trigger();
        else
            QMenu::mouseReleaseEvent(event);
    }
};

QMenu* NewMenu(const QString& name, QWidget& parent)
{
    auto* menu = new TickMenu(&parent);
    menu->setObjectName(name);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

void AddColumnBoxes(QMenu& menu, GridView& view)
{
    for (const GridColumn& column : view.Definition().columns) {
        if (!view.Definition().HasRoomFor(column))
            continue;
        QString caption = view.CaptionOf(column);
        if (view.Definition().bands.size() > 1 && !column.band.isEmpty())
            caption.prepend(column.band + " › ");
        QAction* box = menu.addAction(caption.replace('&', "&&"));
        box->setCheckable(true);
        box->setObjectName(column.field);
        box->setChecked(column.visible);
        QObject::connect(box, &QAction::triggered, &view, [&view, box, field = column.field](bool visible) {
            if (!visible && view.Definition().ShownColumns().size() == 1)
                box->setChecked(true);
            else
                Guarded([&] { view.SetColumnVisible(field, visible); });
        });
    }
}

} // namespace

QMenu* NewColumnsMenu(GridView& view, QWidget& parent)
{
    QMenu* menu = NewMenu("mnuColunas", parent);
    AddColumnBoxes(*menu, view);
    return menu;
}

QMenu* NewHeaderMenu(GridView& view, const QString& field, QWidget& parent)
{
    QMenu* menu = NewMenu("mnuCabecalho", parent);
    const auto offer = [&](const QString& text, bool enabled, std::function<void(ViewDefinition&)> change) {
        QAction* action = menu->addAction(text, &view, [&view, change] { Guarded([&] { view.Change(change); }); });
        action->setEnabled(enabled);
        return action;
    };
    const auto sortBy = [field](Qt::SortOrder order) {
        return [=](ViewDefinition& it) { it.sorting = {{field, order}}; };
    };
    const ViewDefinition& definition = view.Definition();
    const bool onColumn = !field.isEmpty();
    const bool canLeave = onColumn && definition.ShownColumns().size() > 1;

    offer("Ordem &crescente", onColumn, sortBy(Qt::AscendingOrder))->setIcon(Icon("up"));
    offer("Ordem &decrescente", onColumn, sortBy(Qt::DescendingOrder))->setIcon(Icon("down"));
    offer("&Limpar ordenação", !definition.sorting.empty(), [](ViewDefinition& it) { it.sorting.clear(); });
    menu->addSeparator();
    if (definition.options.groupByBox)
        offer("A&grupar por esta coluna", canLeave, [field](ViewDefinition& it) { it.GroupBy(field); });
    offer("&Ocultar coluna", canLeave, [field](ViewDefinition& it) { it.Column(field).visible = false; });
    offer("&Ajustar largura das colunas", true, [](ViewDefinition& it) {
        for (GridColumn& column : it.columns)
            column.width = 0;
    });
    auto* columns = new TickMenu("Colu&nas", menu);
    AddColumnBoxes(*columns, view);
    menu->addMenu(columns)->setIcon(Icon("layout"));
    return menu;
}

QMenu* NewRowMenu(GridCanvas& canvas)
{
    QMenu* menu = NewMenu("mnuLinha", canvas);
    menu->addAction(Icon("copy"), "&Copiar\tCtrl+C", &canvas, [&canvas] { Guarded([&] { canvas.Copy(); }); });
    menu->addAction("Selecionar &tudo\tCtrl+A", &canvas, [&canvas] {
        canvas.Outline().SelectAll();
        canvas.viewport()->update();
    });
    return menu;
}
