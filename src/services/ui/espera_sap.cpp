#include "services/ui/espera_sap.h"

#include "services/functions/ampulheta.h"
#include "services/functions/customers/parametros_venda.h"
#include "services/functions/funcoes_gerais.h"
#include "services/ui/centro_da_tela.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

class TJanelaEspera
{
public:
    TJanelaEspera() : m_janela(nullptr, Qt::FramelessWindowHint | Qt::Dialog)
    {
        m_janela.setObjectName("frmEsperaSAP");
        auto* painel = new QFrame(&m_janela);
        painel->setObjectName("pnlEspera");
        painel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        painel->setLineWidth(2);
        painel->setMinimumSize(330, 80);
        painel->setAutoFillBackground(true);
        painel->setBackgroundRole(QPalette::Button);
        auto* texto = new QLabel("Aguardando Verificação de crédito no SAP...", painel);
        texto->setObjectName("lblEspera");
        texto->setAlignment(Qt::AlignCenter);
        QFont fonte = texto->font();
        fonte.setPointSize(12);
        texto->setFont(fonte);
        // Teal; the theme's palette would take over a colour set there.
        texto->setStyleSheet("QLabel { color: #008080; }");
        (new QVBoxLayout(painel))->addWidget(texto);
        auto* layout = new QVBoxLayout(&m_janela);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(painel);
        m_janela.adjustSize();
        CentraNaTela(m_janela);
        m_janela.show();
        QApplication::processEvents();
    }
    ~TJanelaEspera()
    {
        m_janela.close();
        QApplication::processEvents();
    }
    TJanelaEspera(const TJanelaEspera&) = delete;
    TJanelaEspera& operator=(const TJanelaEspera&) = delete;

private:
    // Before the window, which it outlives.
    const Ampulheta m_ampulheta;
    QWidget m_janela;
};

} // namespace

bool VerificaClienteSAP(TdmFuncoesGerais& funcoes, int pCliente, TCreditoSAP& credito)
{
    const TJanelaEspera espera;
    return funcoes.ParametrosVenda().VerificaClienteSAP(pCliente, credito);
}
