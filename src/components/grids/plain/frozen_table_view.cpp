#include "components/grids/plain/frozen_table_view.h"

#include <QHeaderView>
#include <QScrollBar>

FrozenTableView::FrozenTableView(QWidget* parent) : QTableView(parent), m_overlay(new QTableView(this))
{
    m_overlay->setObjectName("colunasCongeladas");
    m_overlay->setFrameShape(NoFrame);
    m_overlay->setFocusProxy(this);
    m_overlay->setAutoScroll(false);
    m_overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overlay->verticalHeader()->hide();
    m_overlay->hide();
    for (QTableView* pane : Panes()) {
        pane->setHorizontalScrollMode(ScrollPerPixel);
        pane->setVerticalScrollMode(ScrollPerPixel);
    }

    QScrollBar* sideways = m_overlay->horizontalScrollBar();
    connect(sideways, &QScrollBar::valueChanged, this, [sideways] { sideways->setValue(0); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_overlay->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_overlay->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
}

void FrozenTableView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    m_overlay->setModel(model);
    m_overlay->setSelectionModel(selectionModel());
}

void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int before = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    const int left = horizontalHeader()->sectionPosition(index.column());
    horizontalScrollBar()->setValue(
        left < m_frozenWidth ? before : std::min(horizontalScrollBar()->value(), left - m_frozenWidth));
}

void FrozenTableView::SetFrozenWidth(int width)
{
    m_frozenWidth = width;
    m_overlay->setVisible(width > 0);
    m_overlay->raise();
    updateGeometries();
}

void FrozenTableView::updateGeometries()
{
    QTableView::updateGeometries();
    QRect area = viewport()->geometry();
    area.setTop(horizontalHeader()->y());
    area.setWidth(std::min(m_frozenWidth, area.width()));
    m_overlay->setGeometry(area);
    m_overlay->verticalScrollBar()->setValue(verticalScrollBar()->value());
}
