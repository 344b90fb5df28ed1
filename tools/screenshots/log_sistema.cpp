#include "screenshots.h"

#include "components/edits/date_picker.h"
#include "shell/log_sistema/consulta_log_form.h"

#include <QTabWidget>

namespace {

/// The database of the demonstration keeps no such log, so the window is made without the main window's check.
void ShowAuditLog(TestProgram& program)
{
    program.LogIn();
    program.Sql("insert into GER_LOG_SISTEMA values (1, 'MCC_REGRA_PECA', '2026-03-02 09:41:00', 'A', 'VENDAS-07',"
                " 'helena', 'comissoes', 1);"
                "insert into GER_LOG_SISTEMA values (2, 'MCC_COMISSAO', '2026-03-02 10:05:00', 'I', 'VENDAS-07',"
                " 'helena', 'comissoes', 1);"
                "insert into GER_LOG_CHAVE_NUMBER values (1, 'REGRA', 12);"
                "insert into GER_LOG_CHAVE_NUMBER values (2, 'COMISSAO', 3);"
                "insert into GER_LOG_SISTEMA_CLOB values (1, 'PCT_COMISSAO', '1,50', '2,00');"
                "insert into GER_LOG_SISTEMA_CLOB values (1, 'VAL_FAIXA_FIM', '10000', '12000')");
    TfrmConsultaLogSistema window;
    window.resize(window.fontMetrics().height() * QSize(50, 30));
    Shoot(window, "log-sistema-filtro");
    Child<TDatePicker>(window, "edtDataConsulta").SetDate({2026, 3, 1});
    Child<TDatePicker>(window, "edtDataConsultaFim").SetDate({2026, 3, 31});
    Click(Child(window, "btnProcurar"));
    Shoot(window, "log-sistema-resultado");
    Child<QTabWidget>(window, "pgePrincipal").setCurrentIndex(1);
    Shoot(window, "log-sistema-manutencao");
}

const Scene auditLog("log-sistema", ShowAuditLog);

} // namespace
