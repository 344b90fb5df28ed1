#include "components/edits/calculator_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int KeypadColumns = 4;
constexpr QStringView Keys = u"C\b%/789*456-123+±0,=";
constexpr QStringView Captions = u"C←%÷789×456−123+±0,=";

} // namespace

CalculatorDialog::CalculatorDialog(double initial, QWidget* parent)
    : QDialog(parent), m_calculator(initial), m_display(new QLineEdit(m_calculator.Display(), this))
{
    setWindowTitle("Calculadora");

    QFont large = font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    m_display->setObjectName("edtVisor");
    m_display->setFont(large);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setReadOnly(true);
    m_display->setFocusPolicy(Qt::NoFocus);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_display);
    layout->addLayout(CreateKeypad());
    layout->addWidget(buttons);
}

void CalculatorDialog::Press(QChar key)
{
    m_calculator.Press(key);
    m_display->setText(m_calculator.Display());
}

void CalculatorDialog::accept()
{
    Press(u'=');
    QDialog::accept();
}

void CalculatorDialog::keyPressEvent(QKeyEvent* event)
{
    const QString key =
        event->key() == Qt::Key_Delete ? Calculator::ClearKey : event->text().toUpper().replace(u'.', u',');
    if (key.size() == 1 && Keys.contains(key))
        Press(key.front());
    else
        QDialog::keyPressEvent(event);
}

QLayout* CalculatorDialog::CreateKeypad()
{
    auto* keypad = new QGridLayout;
    keypad->setSpacing(4);
    for (int i = 0; i < Keys.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setText(Captions[i]);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(fontMetrics().height() * QSize(3, 2));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QToolButton::clicked, this, [this, i] { Press(Keys[i]); });
        keypad->addWidget(button, i / KeypadColumns, i % KeypadColumns);
    }
    return keypad;
}
