#include "components/grids/grid_panels.h"

#include "components/forms/icons.h"
#include "components/forms/theme.h"
#include "platform/prompts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr std::chrono::milliseconds FindDelay{500};
constexpr int FindEditWidth = 420;
constexpr QSize SmallIcon{12, 12};

QToolButton* NewSmallButton(const QString& name, const QString& icon, const QString& hint)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(Icon(icon));
    button->setIconSize(SmallIcon);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

/// Gives way, and is cut, rather than widen the grid.
QLabel* NewNote(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

GridPanel::GridPanel(Qt::Edge ruled, QWidget* parent) : QWidget(parent), m_ruled(ruled), m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(6, 4, 6, 5);
    m_row->setSpacing(6);
    hide();
}

void GridPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.fillRect(0, m_ruled == Qt::TopEdge ? 0 : height() - 1, width(), 1, Theme::Border);
}

FindPanel::FindPanel(QWidget* parent)
    : GridPanel(Qt::BottomEdge, parent), m_edit(new QLineEdit), m_delay(new QTimer(this))
{
    m_edit->setObjectName("edtBuscaGrade");
    m_edit->setPlaceholderText("Informe um texto para busca...");
    m_edit->setToolTip("palavras   \"frase exata\"   -excluir   coluna:texto");
    m_edit->addAction(Icon("search"), QLineEdit::LeadingPosition);
    m_edit->setClearButtonEnabled(true);
    m_edit->setMaximumWidth(FindEditWidth);
    Row().addWidget(m_edit, 1);
    Row().addStretch();

    m_delay->setSingleShot(true);
    m_delay->setInterval(FindDelay);
    connect(m_delay, &QTimer::timeout, this, &FindPanel::Apply);
    connect(m_edit, &QLineEdit::returnPressed, this, &FindPanel::Flush);
}

void FindPanel::Bind(GridView& view)
{
    m_view = &view;
    connect(m_edit, &QLineEdit::textChanged, m_delay, qOverload<>(&QTimer::start));
    connect(&view, &GridView::FindTextChanged, this, [this] {
        if (m_edit->text() != m_view->FindText())
            m_edit->setText(m_view->FindText());
    });
}

void FindPanel::Flush()
{
    if (m_delay->isActive())
        Apply();
}

void FindPanel::Apply()
{
    m_delay->stop();
    m_view->SetFindText(m_edit->text());
    emit Applied();
}

void FindPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down) {
        Flush();
        emit Left();
    } else if (event->key() == Qt::Key_Escape && !m_edit->text().isEmpty()) {
        m_edit->clear();
        Flush();
    } else {
        event->ignore();
    }
}

GroupByBox::GroupByBox(QWidget* parent)
    : GridPanel(Qt::BottomEdge, parent),
      m_hint(NewNote("Arraste o título de uma coluna aqui para agrupar por essa coluna"))
{
    setObjectName("pnlAgrupamento");
    QPalette muted = m_hint->palette();
    muted.setColor(QPalette::WindowText, Theme::MutedText);
    m_hint->setPalette(muted);
    m_hint->setMinimumHeight(fontMetrics().height() + 10);
    Row().addWidget(m_hint, 1);
}

void GroupByBox::Show(const std::vector<GridView*>& views)
{
    std::vector<Chip> chips;
    bool offered = false;
    for (GridView* view : views) {
        if (!view->Options().groupByBox)
            continue;
        offered = true;
        for (const SortKey& key : view->Definition().grouping)
            if (const GridColumn* column = view->Definition().FindColumn(key.field))
                chips.push_back({view, key, view->CaptionOf(*column)});
    }
    setVisible(offered);
    if (chips == m_chips)
        return;

    m_chips = std::move(chips);
    qDeleteAll(std::exchange(m_chipWidgets, {}));
    for (const Chip& chip : m_chips) {
        m_chipWidgets.push_back(NewChip(chip));
        Row().insertWidget(Row().count() - 1, m_chipWidgets.back());
    }
}

QWidget* GroupByBox::NewChip(const Chip& chip)
{
    const QString field = chip.key.field;
    const auto onClick = [this, view = chip.view](QToolButton* button, std::function<void(ViewDefinition&)> change) {
        connect(button, &QToolButton::clicked, this, [=] { Guarded([&] { view->Change(change); }); });
    };
    QToolButton* reverse = NewSmallButton("btnInverteGrupo", chip.key.order == Qt::AscendingOrder ? "up" : "down",
                                          "Inverter a ordem dos grupos");
    reverse->setText(QString(chip.caption).replace('&', "&&"));
    reverse->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    onClick(reverse, [field](ViewDefinition& view) {
        for (SortKey& key : view.grouping)
            if (key.field == field)
                key.Reverse();
    });
    QToolButton* remove = NewSmallButton("btnDesagrupaColuna", "close", "Desagrupar");
    onClick(remove, [field](ViewDefinition& view) { view.Ungroup(field); });

    auto* frame = new QWidget;
    QPalette tinted = palette();
    tinted.setColor(QPalette::Window, Theme::AccentTint.darker(105));
    frame->setPalette(tinted);
    frame->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins({});
    row->setSpacing(0);
    row->addWidget(reverse);
    row->addWidget(remove);
    frame->setFixedHeight(m_hint->minimumHeight());
    return frame;
}

FilterBar::FilterBar(QWidget* parent) : GridPanel(Qt::TopEdge, parent), m_description(NewNote({}))
{
    QToolButton* clear = NewSmallButton("btnLimpaFiltro", "close", "Limpar");
    connect(clear, &QToolButton::clicked, this,
            [this] { Guarded([this] { m_view->Change([](ViewDefinition& view) { view.filters.clear(); }); }); });
    Row().setContentsMargins(2, 2, 6, 1);
    Row().addWidget(clear);
    Row().addWidget(m_description, 1);
}

void FilterBar::Show(GridView& view)
{
    m_view = &view;
    m_description->setText(view.FilterDescription());
    setVisible(!m_description->text().isEmpty());
}
