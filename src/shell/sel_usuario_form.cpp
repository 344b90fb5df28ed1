#include "shell/sel_usuario_form.h"

#include "components/edits/check_list_box.h"
#include "components/forms/icons.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "services/general/consultas_gerais.h"
#include "services/general/geral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

constexpr int PapelEmpresa = Qt::UserRole + 1;

} // namespace

TfrmSelUsuario::TfrmSelUsuario(QWidget* parent)
    : TDialogo("frmSelUsuario", "Seleção de Usuários", parent), clbUsuarios(Novo<TCheckListBox>("clbUsuarios"))
{
    clbUsuarios->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* grade = new QGridLayout(this);
    grade->addWidget(clbUsuarios, 0, 0, 2, 1);
    grade->addWidget(CriaOpcoes(), 0, 1);
    grade->addLayout(CriaMarcadores(), 2, 0);
    grade->addLayout(CriaBotoes(), 2, 1);
    grade->setColumnStretch(0, 1);
    grade->setRowStretch(1, 1);

    ListaGrupos();
    PreencheUsuarios();

    // The dealerships are listed afresh at every choice of the option, the context's one chosen again.
    connect(radRevenda, &QRadioButton::clicked, this, [this] { Guarded([this] { ListaRevendas(); }); });
    const auto atualiza = [this] { Guarded([this] { PreencheUsuarios(); }); };
    for (QRadioButton* opcao : findChildren<QRadioButton*>())
        connect(opcao, &QRadioButton::clicked, this, atualiza);
    connect(chkInativos, &QCheckBox::toggled, this, atualiza);
    connect(cbxGrupo, &QComboBox::currentIndexChanged, this, atualiza);
    connect(cbxRevenda, &QComboBox::currentIndexChanged, this, atualiza);
    resize(fontMetrics().height() * QSize(38, 24));
}

QWidget* TfrmSelUsuario::CriaOpcoes()
{
    auto* quadro = new QGroupBox("&Exibir Usuários");
    auto* opcoes = new QFormLayout(quadro);
    opcoes->addRow(Novo<QRadioButton>("radTodos", "&Todos"));
    opcoes->addRow(radLogados = Novo<QRadioButton>("radLogados", "&Logados"));
    opcoes->addRow(radGrupo = Novo<QRadioButton>("radGrupo", "Do &Grupo"), cbxGrupo = Novo<QComboBox>("cbxGrupo"));
    opcoes->addRow(radRevenda = Novo<QRadioButton>("radRevenda", "Da &Revenda"),
                   cbxRevenda = Novo<QComboBox>("cbxRevenda"));
    opcoes->addRow(rbtAcaoCorretiva = Novo<QRadioButton>("rbtAcaoCorretiva", "Recebem &Ação Corretiva"));
    opcoes->addRow(chkInativos = Novo<QCheckBox>("chkInativos", "Incluir Inativos"));
    return quadro;
}

QLayout* TfrmSelUsuario::CriaMarcadores()
{
    auto* linha = new QHBoxLayout;
    const auto adiciona = [&](const char* nome, const char* dica, const char* icone, bool marca) {
        auto* botao = Novo<QToolButton>(nome);
        botao->setToolTip(dica);
        botao->setIcon(Icon(icone));
        connect(botao, &QToolButton::clicked, this, [this, marca] {
            for (int item = 0; item < clbUsuarios->count(); ++item)
                clbUsuarios->SetChecked(item, marca);
        });
        linha->addWidget(botao, 0, Qt::AlignBottom);
    };
    adiciona("btnMarcaTodos", "Marca todos", "ok", true);
    adiciona("btnDesmarcaTodos", "Desmarca todos", "clear", false);
    linha->addStretch();
    return linha;
}

void TfrmSelUsuario::ListaGrupos()
{
    const auto grupos = dmGeral->Abre(ConsultasGerais::cdsGrupoCon);
    for (const Row grupo : grupos->Rows())
        cbxGrupo->addItem(grupo["DES_GRUPO"].AsString(), grupo["GRUPO"].AsInteger());
    cbxGrupo->setCurrentIndex(std::max(0, cbxGrupo->findData(Aplicacao->DadosUsuario.GrupoUsu)));
}

void TfrmSelUsuario::ListaRevendas()
{
    const QSignalBlocker quieto(cbxRevenda);
    cbxRevenda->clear();
    const auto revendas = dmGeral->Abre(ConsultasGerais::cdsRevendaCon);
    for (const Row revenda : revendas->Rows()) {
        const int item = cbxRevenda->count();
        cbxRevenda->addItem(revenda["NOME_FANTASIA"].AsString(), revenda["REVENDA"].AsInteger());
        cbxRevenda->setItemData(item, revenda["EMPRESA"].AsInteger(), PapelEmpresa);
        if (revenda["EMPRESA"] == Aplicacao->Empresa && revenda["REVENDA"] == Aplicacao->Revenda)
            cbxRevenda->setCurrentIndex(item);
    }
}

QString TfrmSelUsuario::Condicao(Parameters& parametros) const
{
    if (radLogados->isChecked())
        return " and U.IP is not null";
    if (rbtAcaoCorretiva->isChecked())
        return " and U.RECEBE_ACAO_CORRETIVA = 'S'";
    if (radGrupo->isChecked()) {
        parametros.Add(Value::FromVariant(cbxGrupo->currentData()));
        return " and U.GRUPO = ?";
    }
    if (radRevenda->isChecked()) {
        parametros.Add(Value::FromVariant(cbxRevenda->currentData(PapelEmpresa)));
        parametros.Add(Value::FromVariant(cbxRevenda->currentData()));
        return " and U.USUARIO in (select USUARIO from GER_USUARIO_REVENDA where EMPRESA = ? and REVENDA = ?)";
    }
    return {};
}

void TfrmSelUsuario::PreencheUsuarios()
{
    cbxGrupo->setEnabled(radGrupo->isChecked());
    cbxRevenda->setEnabled(radRevenda->isChecked());

    Parameters parametros;
    const QString sql = "select U.LOGIN from GER_USUARIO U where U.USUARIO >= 0" + Condicao(parametros)
                        + (chkInativos->isChecked() ? "" : " and U.ATIVO = 'S'") + " order by U.LOGIN";
    QStringList logins;
    for (Cursor usuario = dmConexao->Consulta(sql, parametros); usuario.Next();)
        logins << usuario["LOGIN"].AsString();
    clbUsuarios->SetItems(logins);
}

bool TfrmSelUsuario::Confirma()
{
    m_marcados.clear();
    for (int item = 0; item < clbUsuarios->count(); ++item) {
        if (clbUsuarios->Checked(item))
            m_marcados << clbUsuarios->item(item)->text();
    }
    return true;
}
