#include "shell/ambiente/ambiente_form.h"

#include "components/edits/date_picker.h"
#include "components/forms/theme.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/general/geral.h"
#include "shell/visual.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

QString UsuarioELocal(const TInstalacao& instalacao)
{
    const bool oracle = dmConexao->Sql().Kind() == DatabaseKind::Oracle;
    return (oracle ? instalacao.Credenciais.UsuarioOracle : "QEL") + " - " + instalacao.DataBase;
}

} // namespace

TfrmMntAmbiente::TfrmMntAmbiente(QWidget* parent)
    : TDialogo("frmMntAmbiente", "Ambiente", parent),
      m_troca(*dmGeral),
      m_revendas(m_troca.Revendas()),
      dtpData(Novo<TDatePicker>("dtpData")),
      cbxRevenda(Novo<QComboBox>("cbxRevenda"))
{
    dtpData->SetDate(m_troca.Atual().data);
    dtpData->setSizePolicy(cbxRevenda->sizePolicy());
    ListaRevendas();

    auto* grade = new QGridLayout(this);
    grade->setSizeConstraint(QLayout::SetFixedSize);
    grade->setHorizontalSpacing(12);
    grade->addWidget(new QLabel("Data de Processamento"), 0, 0);
    grade->addWidget(dtpData, 1, 0);
    grade->addWidget(new QLabel("Revenda"), 0, 1);
    grade->addWidget(cbxRevenda, 1, 1);
    grade->setRowMinimumHeight(2, 6);
    grade->addWidget(CriaQuadro(" Banco de Dados ", "lblBanco", Aplicacao->Instalacao.BancoDados), 3, 0);
    grade->addWidget(CriaQuadro("Usuário - Local", "lblLocal", UsuarioELocal(Aplicacao->Instalacao)), 3, 1);
    grade->addLayout(CriaBotoes(), 4, 0, 1, 2);

    btnOk->setEnabled(!m_revendas.isEmpty());
    btnOk->setFocus();
}

void TfrmMntAmbiente::ListaRevendas()
{
    const TAmbiente atual = m_troca.Atual();
    for (const auto& [empresa, revenda, nome] : std::as_const(m_revendas)) {
        cbxRevenda->addItem(QString("[%1.%2] %3").arg(empresa).arg(revenda).arg(nome));
        if (empresa == atual.empresa && revenda == atual.revenda)
            cbxRevenda->setCurrentIndex(cbxRevenda->count() - 1);
    }
}

QWidget* TfrmMntAmbiente::CriaQuadro(const QString& titulo, const QString& nome, const QString& texto)
{
    QLabel* rotulo = Rotulo(texto, {.cor = Theme::MutedText});
    rotulo->setObjectName(nome);
    auto* quadro = new QGroupBox(titulo);
    (new QVBoxLayout(quadro))->addWidget(rotulo);
    return quadro;
}

bool TfrmMntAmbiente::Confirma()
{
    const TRevendaDoUsuario& escolhida = m_revendas.at(cbxRevenda->currentIndex());
    m_novo = {.data = DataProcessamentoInformada(*dtpData), .empresa = escolhida.empresa, .revenda = escolhida.revenda};
    if (m_troca.Permite(m_novo))
        return true;
    reject();
    return false;
}
