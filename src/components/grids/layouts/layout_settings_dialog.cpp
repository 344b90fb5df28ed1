#include "components/grids/layouts/layout_settings_dialog.h"

#include "components/forms/theme.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr QSize SwatchSize{36, 18};

/// The default colour shows struck through.
QIcon Swatch(const QColor& color)
{
    QPixmap picture(SwatchSize);
    picture.fill(color.isValid() ? color : Qt::white);
    QPainter painter(&picture);
    painter.setPen(Theme::Border.darker(120));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing);
    if (!color.isValid())
        painter.drawLine(picture.rect().bottomLeft(), picture.rect().topRight());
    return picture;
}

QComboBox* Choice(const QString& name, const QStringList& items, int chosen)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setCurrentIndex(chosen >= 0 && chosen < items.size() ? chosen : 0);
    return combo;
}

QGroupBox* GroupOf(const QString& title, const QString& label, QComboBox* combo)
{
    auto* group = new QGroupBox(title);
    (new QFormLayout(group))->addRow(label, combo);
    return group;
}

} // namespace

LayoutSettingsDialog::LayoutSettingsDialog(const LayoutSettings& settings, std::optional<GroupFooters> groupFooters,
                                           QWidget* parent)
    : QDialog(parent),
      m_settings(settings),
      m_valueCaption(
          Choice("cbxLegendaValor", {"Não mostrar", "Centro", "Base", "Topo", "Fora da Área"}, settings.valueCaption)),
      m_groupFooters(Choice("cbxSumarizacao", {"Não Exibir", "Exibir Sempre", "Exibir Quanto Expandido"},
                            int(groupFooters.value_or(GroupFooters::Hidden))))
{
    setWindowTitle(parent->windowTitle());
    QGroupBox* chart = GroupOf("Gráfico", "Legenda de Valor", m_valueCaption);
    QGroupBox* summaries = GroupOf("Sumarização por Grupo", "Exibir", m_groupFooters);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("Aplicar", QDialogButtonBox::AcceptRole)->setObjectName("btnAplicar");
    buttons->addButton("Cancelar", QDialogButtonBox::RejectRole)->setObjectName("btnCancelar");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* part : std::initializer_list<QWidget*>{BuildColors(), chart, summaries, buttons})
        layout->addWidget(part);
    (groupFooters ? chart : summaries)->hide();
}

LayoutSettings LayoutSettingsDialog::Settings() const
{
    LayoutSettings settings = m_settings;
    settings.valueCaption = m_valueCaption->currentIndex();
    return settings;
}

GroupFooters LayoutSettingsDialog::GroupFooterMode() const
{
    return GroupFooters(m_groupFooters->currentIndex());
}

QGroupBox* LayoutSettingsDialog::BuildColors()
{
    auto* group = new QGroupBox("Cores");
    auto* layout = new QGridLayout(group);
    layout->addWidget(BuildSwatch("pnlCorCabecalho", "Cabeçalho", m_settings.header), 0, 0);
    layout->addWidget(BuildSwatch("pnlCorTotais", "Totais", m_settings.footer), 0, 1);
    layout->addWidget(BuildSwatch("pnlCorLinhaDetalhe", "Linha Detalhe", m_settings.row), 1, 0);
    layout->addWidget(BuildSwatch("pnlCorGrupo", "Grupo", m_settings.group), 1, 1);
    return group;
}

QWidget* LayoutSettingsDialog::BuildSwatch(const QString& name, const QString& caption, QColor& color)
{
    auto* swatch = new QToolButton;
    swatch->setObjectName(name);
    swatch->setText(caption);
    swatch->setIcon(Swatch(color));
    swatch->setIconSize(SwatchSize);
    swatch->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    swatch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(swatch, &QToolButton::clicked, this, [this, swatch, &color] {
        const QColor chosen = QColorDialog::getColor(color.isValid() ? color : Qt::white, this, swatch->text());
        if (!chosen.isValid())
            return;
        color = chosen;
        swatch->setIcon(Swatch(color));
    });
    return swatch;
}
