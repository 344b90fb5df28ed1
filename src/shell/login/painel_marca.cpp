#include "shell/login/painel_marca.h"

#include "components/forms/icons.h"
#include "core/propriedades.h"
#include "shell/visual.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

struct TLogotipo
{
    const char* nome;
    const char* texto;
};

QString MarcaPedida(const QStringList& parametros)
{
    QString marca;
    for (const QString& parametro : parametros) {
        if (parametro.contains(u'=') && parametro.section(u'=', 0, 0).toUpper() == "/MARCA")
            marca = parametro.trimmed().section(u'=', 1).toUpper();
    }
    return marca;
}

TLogotipo LogotipoHPE(const QString& marca)
{
    if (marca == "MITSUBISHI")
        return {"imgMit", "Mitsubishi"};
    return marca == "SUZUKI" ? TLogotipo{"imgSuz", "Suzuki"} : TLogotipo{"imgHPE", "HPE"};
}

std::vector<TLogotipo> Logotipos(const TExibicao& exibicao, const QString& marca)
{
    std::vector<TLogotipo> logotipos;
    if (exibicao.MostrarParametrosToyota)
        logotipos.push_back({"imgToyota", "Toyota"});
    if (exibicao.MostrarParametrosVW)
        logotipos.push_back({"imgVW", "VW"});
    if (exibicao.MostrarParametrosHPE)
        logotipos.push_back(LogotipoHPE(marca));
    if (exibicao.MostrarParametrosVarnoque)
        logotipos.push_back({"imgVarnoque", "Varnoque"});
    if (logotipos.empty())
        logotipos.push_back({"imgZavor", NomeDaSuite});
    return logotipos;
}

} // namespace

TPainelMarca::TPainelMarca(const TExibicao& exibicao, const QStringList& parametros)
{
    setObjectName("pnlGeral");
    setMinimumWidth(fontMetrics().height() * 18);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(32, 32, 32, 28);
    coluna->setSpacing(2);
    coluna->addStretch(2);
    coluna->addWidget(Figura(Icon("logo"), 56));
    coluna->addSpacing(14);
    for (const auto& [nome, texto] : Logotipos(exibicao, MarcaPedida(parametros))) {
        QLabel* logotipo = Rotulo(texto, {.escala = 2.4, .peso = QFont::Bold, .cor = Qt::white});
        logotipo->setObjectName(nome);
        coluna->addWidget(logotipo);
    }
    coluna->addWidget(Rotulo(NomeDoModulo, {.escala = 1.2, .cor = TextoSobreAMarca}));
    coluna->addStretch(3);

    QLabel* lblVersoes = Rotulo("V 5.19", {.cor = TextoSobreAMarca});
    lblVersoes->setObjectName("lblVersoes");
    coluna->addWidget(lblVersoes);
}

void TPainelMarca::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), FundoDaMarca(rect()));

    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(255, 255, 255, 12));
    for (const double raio : {0.35, 0.6, 0.85})
        pintor.drawEllipse(QPointF(width(), height()), width() * raio, width() * raio);
}
