#include "services/functions/customers/parametros_venda.h"
#include "services/support/test_services.h"
#include "services/ui/espera_sap.h"
#include "support/gui.h"

#include <QApplication>
#include <QLabel>

using namespace testing;

namespace {

QWidget* JanelaEspera()
{
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (janela->objectName() == "frmEsperaSAP" && janela->isVisible())
            return janela;
    return nullptr;
}

struct WaitForTheErp : Test, TestServices
{
    WaitForTheErp()
    {
        LogIn();
        db.Run("update GER_REVENDA set TEMPOESPERA_SAP = 0");
        db->SetTrace([this](const QString&) {
            if (QWidget* janela = JanelaEspera(); janela && vistas++ == 0) {
                SaveScreenshot(*janela, "espera_sap");
                texto = Child<QLabel>(*janela, "lblEspera").text();
                ampulheta = QApplication::overrideCursor() != nullptr;
            }
        });
    }
    ~WaitForTheErp() override { db->SetTrace({}); }

    int vistas = 0;
    QString texto;
    bool ampulheta = false;
    TCreditoSAP credito;
};

TEST_F(WaitForTheErp, TheWindowStaysOnlyWhileTheServerIsAsked)
{
    // No answer within the dealership's waiting time.
    EXPECT_FALSE(VerificaClienteSAP(funcoes, 7, credito));
    EXPECT_EQ(credito.pVlrLimite, -1);
    EXPECT_EQ(texto, "Aguardando Verificação de crédito no SAP...");
    EXPECT_TRUE(ampulheta);
    EXPECT_EQ(JanelaEspera(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WaitForTheErp, AFailureTakesTheWindowAndTheHourglassAway)
{
    db->FailStatement(1);
    EXPECT_THROW(VerificaClienteSAP(funcoes, 7, credito), Error);
    EXPECT_EQ(JanelaEspera(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
