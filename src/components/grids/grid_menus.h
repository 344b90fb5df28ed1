#pragma once

// A grid's pop-up menus. Each deletes itself once closed.

class GridCanvas;
class GridView;
class QMenu;
class QString;
class QWidget;

/// A check box for each column; it stays open while they are ticked. The last column shown cannot be hidden.
QMenu* NewColumnsMenu(GridView& view, QWidget& parent);
/// `field` is empty beside the columns.
QMenu* NewHeaderMenu(GridView& view, const QString& field, QWidget& parent);
QMenu* NewRowMenu(GridCanvas& canvas);
