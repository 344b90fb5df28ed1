#include "components/edits/mes_ano_edit.h"

#include "components/edits/digit_mask.h"
#include "components/edits/drop_down.h"
#include "components/forms/icons.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "platform/prompts.h"
#include "utils/component_dates.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int MesesPorLinha = 4;

QString DataParaMesAno(QDate data)
{
    return FormatDateTime(u"mm/yyyy", data);
}

QString NomeMes(int mes, QStringView formato)
{
    const QString nome = FormatDateTime(formato, QDate(2000, mes, 1));
    return nome.left(1).toUpper() + nome.mid(1);
}

} // namespace

TMesAnoEdit::TMesAnoEdit(QWidget* parent) : QLineEdit(parent), LineEditField(static_cast<QLineEdit&>(*this))
{
    setValidator(new DigitMask("99/9999", this));
    setPlaceholderText("__/____");
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    AddDropDownButton(*this, "calendar", "Selecione o mês", [this] { AbreCalendarioMes(); });
    setText(DataParaMesAno(Clock::Today()));
}

QDate TMesAnoEdit::Mes() const
{
    const auto mes = TryParseInteger(text().left(2));
    const auto ano = TryParseInteger(text().mid(3, 4));
    const QDate data = mes && ano ? QDate(*ano, *mes, 1) : QDate();
    return data.isValid() ? QDate(ZavorUtilsComponentes::AnoDaData(data), *mes, 1) : QDate();
}

QSize TMesAnoEdit::sizeHint() const
{
    return {WidthFor(*this, "00/0000"), QLineEdit::sizeHint().height()};
}

void TMesAnoEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (LeavesControl(*event) && isVisible())
        ValidaMesAno();
}

void TMesAnoEdit::AbreCalendarioMes()
{
    TFCalMes calendario(Mes().isValid() ? Mes() : Clock::Today(), this);
    PlaceDropDown(calendario);
    if (calendario.exec() == QDialog::Accepted)
        SetText(DataParaMesAno(calendario.VData()));
}

void TMesAnoEdit::ValidaMesAno() const
{
    if (!Mes().isValid())
        ShowWarning(QString("[%1] não é um Mês/Ano válido.").arg(text()));
}

TFCalMes::TFCalMes(QDate data, QWidget* parent) : QDialog(parent, Qt::Popup), m_data(data), m_lblAno(new QLabel(this))
{
    setWindowTitle("Calendario");
    setAttribute(Qt::WA_NoMouseReplay);

    auto* moldura = new QFrame(this);
    moldura->setFrameStyle(QFrame::StyledPanel);
    auto* conteudo = new QVBoxLayout(moldura);
    conteudo->addLayout(CriaBarraDoAno());
    conteudo->addLayout(CriaMeses());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(moldura);
    MudaAno(0);
    auto* atual = findChild<QPushButton*>("Btn" + NomeMes(data.month(), u"mmm"));
    atual->setDefault(true);
    atual->setFocus();
}

QLayout* TFCalMes::CriaBarraDoAno()
{
    const auto seta = [this](const QString& nome, const QString& icone, const QString& dica, int anos) {
        auto* botao = new QToolButton(this);
        botao->setObjectName(nome);
        botao->setIcon(Icon(icone));
        botao->setToolTip(dica);
        botao->setAutoRaise(true);
        botao->setAutoRepeat(true);
        connect(botao, &QToolButton::clicked, this, [this, anos] { Guarded([&] { MudaAno(anos); }); });
        return botao;
    };
    QFont negrito = font();
    negrito.setBold(true);
    m_lblAno->setObjectName("LblAno");
    m_lblAno->setFont(negrito);

    auto* barra = new QHBoxLayout;
    barra->addWidget(seta("BtnAnoAnt", "previous", "Ano anterior", -1));
    barra->addWidget(m_lblAno, 1, Qt::AlignCenter);
    barra->addWidget(seta("BtnProxAno", "next", "Próximo ano", 1));
    return barra;
}

QLayout* TFCalMes::CriaMeses()
{
    auto* meses = new QGridLayout;
    meses->setSpacing(4);
    for (int mes = 1; mes <= 12; ++mes) {
        auto* botao = new QPushButton(NomeMes(mes, u"mmm").toUpper(), this);
        botao->setObjectName("Btn" + NomeMes(mes, u"mmm"));
        botao->setToolTip(NomeMes(mes, u"mmmm"));
        botao->setFixedSize(fontMetrics().height() * QSize(3, 2));
        connect(botao, &QPushButton::clicked, this, [this, mes] {
            // In the year the label shows, a two-digit one completed.
            m_data = QDate(ZavorUtilsComponentes::AnoDaData(m_data), mes, 1);
            accept();
        });
        meses->addWidget(botao, (mes - 1) / MesesPorLinha, (mes - 1) % MesesPorLinha);
    }
    return meses;
}

void TFCalMes::MudaAno(int anos)
{
    m_data = ZavorUtilsComponentes::SomaAnos(anos, m_data);
    m_lblAno->setNum(ZavorUtilsComponentes::AnoDaData(m_data));
}
