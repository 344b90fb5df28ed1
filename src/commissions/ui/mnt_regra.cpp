#include "commissions/ui/mnt_regra.h"

#include "commissions/maintenance/comissoes_customizadas.h"
#include "commissions/maintenance/tipos_regra.h"
#include "commissions/ui/comuns.h"
#include "commissions/ui/editores_regra.h"
#include "commissions/ui/seletores.h"
#include "components/edits/check_list_box.h"
#include "components/edits/edit_numero.h"
#include "components/edits/field_binding.h"
#include "components/edits/navigator.h"
#include "components/forms/icons.h"
#include "components/forms/widgets.h"
#include "components/grids/grid_view.h"
#include "components/grids/grid_widget.h"
#include "components/pickers/campo_selecao.h"
#include "platform/prompts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

constexpr auto ErroDuplicacao = "[Erro 2459] Erro durante a geração das referências.";

void Zera(Field* campo)
{
    if (campo && campo->Owner().IsEditing() && !campo->IsNull() && campo->AsFloat() != 0)
        campo->Set(0);
}

} // namespace

TfrmMntRegra::TfrmMntRegra() : TfrmMntRegra(*dmComissoesCustomizadas) {}

TfrmMntRegra::TfrmMntRegra(TdmComissoesCustomizadas& modulo, QWidget* parent)
    : TfrmMntPadraoAvaCxGrid(parent), m_regras(modulo.Regras)
{
    setObjectName("frmMntRegra");
    setWindowTitle("Manutenção de Regras de Comissões");
    sPbTituloRelatorio = "Regras de Comissões";

    (new QVBoxLayout(pnlFiltro))->addWidget(CriaFiltro());
    pgeTipos = Nomeado<QTabWidget>("pgeTipos");
    for (const TEditorTipo& tipo : EditoresDeTipo()) {
        QWidget* editor = CriaEditorTipo(tipo, m_regras.Detalhe(tipo.letra));
        if (QString(tipo.letra) == "V")
            static_cast<QTabWidget*>(editor)->addTab(CriaFormulaCusteio(), "Fórmula Custeio");
        pgeTipos->addTab(editor, tipo.titulo);
    }
    auto* layout = new QVBoxLayout(pnlCentral);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(CriaRegra());
    layout->addWidget(pgeTipos, 1);
    // Before a type is chosen the tabs are hidden and the record's fields stay at the top.
    layout->addStretch();

    Dataset& regra = m_regras.cdsRegra;
    FormCreate(regra, {{.field = "COD_REGRA", .caption = "Regra", .width = 70},
                       {.field = "DES_REGRA", .caption = "Descrição", .width = 400},
                       {.field = "DES_TIPO", .caption = "Tipo"}});
    m_regras.Abre();
    connect(&regra, &Dataset::CurrentChanged, this, [this] { MostraTipo(); });
    connect(&regra, &Dataset::FieldChanged, this, [this, &regra](int campo) {
        if (regra.FieldAt(campo).Name() == "TIPO_REGRA")
            MostraTipo();
    });
    LigaDependencias();
    // The costing lines reopen with the rule's vehicle detail, under the hourglass; should an open fail, the next
    // turn of the event loop restores the cursor.
    auto espera = std::make_shared<std::optional<WaitCursor>>();
    m_regras.cdsFormulaCusteio.On(DatasetEvent::BeforeOpen, this, [espera] {
        espera->emplace();
        QTimer::singleShot(0, [espera] { espera->reset(); });
    });
    m_regras.cdsFormulaCusteio.On(DatasetEvent::AfterOpen, this, [espera] { espera->reset(); });
    MostraTipo();
    PrimeiroCampoConsulta = edtRegraCon;
    resize(1200, 640);
}

QWidget* TfrmMntRegra::CriaFiltro()
{
    edtRegraCon = Nomeado<TCampoSelecao>("edtRegraCon", Seletor::RegrasDoFiltro());
    edtTipoCon = Nomeado<TCampoSelecao>("edtTipoCon", Seletor::TiposDeRegra());
    edtTipoCon->Botao()->setToolTip("Selecionar Vendedor");
    chkSomenteAtivas = Nomeado<QCheckBox>("chkSomenteAtivas", "Somente Ativas");
    auto* filtro = new QWidget;
    auto* campos = new QFormLayout(filtro);
    campos->addRow("Regra", edtRegraCon);
    campos->addRow("Tipo Regra", edtTipoCon);
    campos->addRow(chkSomenteAtivas);
    campos->addRow(Nomeado<QCheckBox>("chkTodos", "Todos"));
    return filtro;
}

QWidget* TfrmMntRegra::CriaRegra()
{
    Dataset& regra = m_regras.cdsRegra;
    auto* edtCodigo = Nomeado<QLineEdit>("edtChaveCodigo");
    edtCodigo->setMaximumWidth(90);
    auto* edtDescricao = Nomeado<QLineEdit>("edtDescricao");
    edtDescricao->setMaxLength(100);
    QList<TRadioGroup::Item> tipos;
    for (const TTipoMantido& tipo : tiposMantidos)
        if (TipoOferecido(tipo))
            tipos.append(TRadioGroup::Item{tipo.nome, tipo.letra});
    rdgTipoRegra = Nomeado<TRadioGroup>("rdgTipoRegra", "Tipo Regra", tipos, int(tipos.size()));
    auto* chkAtiva = Nomeado<QCheckBox>("chkAtiva", "Ativa");
    auto* edtVerba = Nomeado<QLineEdit>("edtVerba");
    edtVerba->setMaxLength(5);
    edtVerba->setMaximumWidth(90);
    btnDuplicar = Nomeado<QPushButton>("btnDuplicar", Icon("copy"), "Duplicar");
    btnDuplicar->setToolTip("Duplica origem para outras revendas.");
    connect(btnDuplicar, &QPushButton::clicked, this, [this] { Guarded([this] { btnDuplicarClick(); }); });

    Bind(edtCodigo, regra, "COD_REGRA");
    Bind(edtDescricao, regra, "DES_REGRA");
    Bind(rdgTipoRegra, regra, "TIPO_REGRA");
    Bind(chkAtiva, regra, "ATIVA");
    Bind(edtVerba, regra, "VERBA");

    auto* painel = Nomeado<QWidget>("pnlRegra");
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins({});
    grade->addWidget(new QLabel("Código"), 0, 0);
    grade->addWidget(edtCodigo, 0, 1);
    grade->addWidget(new QLabel("Descrição"), 0, 2);
    grade->addWidget(edtDescricao, 0, 3);
    grade->addWidget(chkAtiva, 0, 4);
    grade->addWidget(new QLabel("Verba p/ Exportar RH"), 1, 0, 1, 2);
    grade->addWidget(edtVerba, 1, 2);
    grade->addWidget(rdgTipoRegra, 1, 3);
    grade->addWidget(btnDuplicar, 1, 4);
    grade->setColumnStretch(3, 1);
    return painel;
}

QWidget* TfrmMntRegra::CriaFormulaCusteio()
{
    Dataset& linhas = m_regras.cdsFormulaCusteio;
    auto* grdCusteio = Nomeado<GridWidget>("grdFormulaCusteio");
    grdCusteio
        ->AddView({.name = "vwFormulaCusteio",
                   .columns = {{.field = "FORMULA", .caption = "Fórmula", .readOnly = true},
                               {.field = "LINHA_FORMULA", .caption = "Linha", .readOnly = true},
                               {.field = "DESCRICAO", .caption = "Descrição", .width = 260, .readOnly = true},
                               {.field = "TIPO", .caption = "Tipo", .readOnly = true},
                               {.field = "PER_COMISSAO", .caption = "% Comissão", .readOnly = true},
                               {.field = "TIPO_VALOR", .caption = "Tipo Valor", .readOnly = true}},
                   .options = {.stretchLastColumn = true}})
        .SetDataset(&linhas);
    auto* navCusteio = Nomeado<TDBNavigator>("navFormulaCusteio");
    navCusteio->SetDataset(&linhas);
    navCusteio->SetVisibleButtons({TDBNavigator::nbFirst, TDBNavigator::nbPrior, TDBNavigator::nbNext,
                                   TDBNavigator::nbLast, TDBNavigator::nbInsert, TDBNavigator::nbDelete,
                                   TDBNavigator::nbPost, TDBNavigator::nbCancel});

    auto* rdgTipo =
        Nomeado<TRadioGroup>("V_CUSTEIO_TIPO", "Tipo Cálculo",
                             QList<TRadioGroup::Item>{{"Aplicar % sobre valor", "P"}, {"Usar o valor", "V"}}, 2);
    auto* edtLinha = Nomeado<TCampoSelecao>("V_CUSTEIO_CHAVE_FORMULA", Seletor::LinhaDeCusteio());
    edtLinha->OnSelect([&linhas](TSelRegistro& escolha) {
        const QStringList partes = escolha.Selecionados.split('.');
        if (partes.size() != 3)
            return;
        if (!linhas.IsEditing())
            linhas.Edit();
        linhas["EMPRESA_FORMULA"].Set(partes[0].toInt());
        linhas["FORMULA"].Set(partes[1].toInt());
        linhas["LINHA_FORMULA"].Set(partes[2].toInt());
        linhas["DESCRICAO"].Set(escolha.DescSelecionados);
    });
    auto* edtPercentual = Nomeado<TDBEditNumero>("V_CUSTEIO_PER_COMISSAO");
    edtPercentual->SetMascaraEdicao("###,##0.00");
    edtPercentual->setMaximumWidth(110);
    auto* rdgTipoValor =
        Nomeado<TRadioGroup>("V_CUSTEIO_TIPO_VALOR", "Tipo Valor",
                             QList<TRadioGroup::Item>{{"Valor Presente", "P"}, {"Valor Histórico", "H"}}, 2);
    Bind(rdgTipo, linhas, "TIPO");
    Bind(edtLinha, linhas, "CHAVE_FORMULA");
    Bind(edtPercentual, linhas, "PER_COMISSAO");
    Bind(rdgTipoValor, linhas, "TIPO_VALOR");

    auto* campos = new QFormLayout;
    campos->addRow("Linha", edtLinha);
    campos->addRow("% Comissão", edtPercentual);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(rdgTipo);
    opcoes->addWidget(rdgTipoValor);
    opcoes->addLayout(campos, 1);
    auto* pagina = Nomeado<QWidget>("V_tabFormulaCusteio");
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(grdCusteio, 1);
    layout->addWidget(navCusteio, 0, Qt::AlignLeft);
    layout->addLayout(opcoes);
    return pagina;
}

QWidget& TfrmMntRegra::Controle(const char* letra, const QString& coluna) const
{
    auto* controle = findChild<QWidget*>(NomeDoControle(letra, coluna));
    if (!controle)
        throw Error("A janela de regras não tem o campo " + coluna + ".");
    return *controle;
}

/// The handler runs whenever the detail shows another record or one of its values changes.
void TfrmMntRegra::AoMudar(Dataset& detalhe, std::function<void()> atualiza)
{
    for (const auto sinal : {&Dataset::CurrentChanged, &Dataset::StateChanged})
        connect(&detalhe, sinal, this, [atualiza] { Guarded(atualiza); });
    connect(&detalhe, &Dataset::FieldChanged, this, [atualiza] { Guarded(atualiza); });
    atualiza();
}

void TfrmMntRegra::LigaDependencias()
{
    AoMudar(m_regras.Detalhe("V"), [this] { HabilitaControles(); });
    AoMudar(m_regras.Detalhe("P"), [this] { HabilitaControles(); });

    // The profit list of parts has no percentage of its own: the sales list decides.
    LigaOutrosImpostos("P", "IMPOSTOS_PECAS", 4, "PER_IMPOSTO_OUTROS");
    LigaOutrosImpostos("O", "IMPOSTOS_PECAS", 4, "PER_IMPOSTO_OUTROS_PEC");
    LigaOutrosImpostos("O", "IMPOSTOS_SERVICOS", 5, "PER_IMPOSTO_OUTROS_SERV");
    LigaValorOuPercentual();
}

/// The other-tax percentage applies only while "OUTROS" is ticked; unticking it zeroes the percentage alone.
void TfrmMntRegra::LigaOutrosImpostos(const char* letra, const QString& lista, int outros, const QString& percentual)
{
    Dataset& detalhe = m_regras.Detalhe(letra);
    QWidget* numero = &Controle(letra, percentual);
    QWidget* rotulo = findChild<QWidget*>(numero->objectName() + "_rotulo");
    AoMudar(detalhe, [&detalhe, numero, rotulo, lista, outros, percentual] {
        const bool mostra = detalhe.Active() && detalhe[lista].AsString().mid(outros, 1) == "1";
        numero->setVisible(mostra);
        if (rotulo)
            rotulo->setVisible(mostra);
        if (!mostra && detalhe.Active())
            Zera(&detalhe[percentual]);
    });
}

/// A parts band pays either percentages or a value: leaving one clears the other.
void TfrmMntRegra::LigaValorOuPercentual()
{
    Dataset& peca = m_regras.Detalhe("P");
    for (int faixa = 1; faixa <= 6; ++faixa) {
        const QString valor = QString("VAL_FAIXA%1").arg(faixa);
        const QStringList percentuais = {QString("PER_FAIXA%1").arg(faixa), QString("PER_FAIXA%1_AVISTA").arg(faixa),
                                         QString("PER_FAIXA%1_APRAZO").arg(faixa)};
        const auto limpa = [&peca](const QStringList& colunas) {
            if (!peca.IsEditing())
                return;
            for (const QString& coluna : colunas)
                if (!peca[coluna].IsNull())
                    peca[coluna].Clear();
        };
        auto* edtValor = static_cast<TDBEditNumero*>(&Controle("P", valor));
        connect(edtValor, &QLineEdit::editingFinished, this, [edtValor, limpa, percentuais] {
            if (!edtValor->Text().isEmpty())
                Guarded([&] { limpa(percentuais); });
        });
        for (const QString& percentual : percentuais) {
            auto* edtPercentual = static_cast<TDBEditNumero*>(&Controle("P", percentual));
            connect(edtPercentual, &QLineEdit::editingFinished, this, [edtPercentual, limpa, valor] {
                if (!edtPercentual->Text().isEmpty())
                    Guarded([&] { limpa({valor}); });
            });
        }
    }
}

/// The detail is changed only while the rule is being edited; its pages can still be looked through.
void TfrmMntRegra::HabilitaControles()
{
    const bool editando = m_regras.cdsRegra.IsEditing();
    for (int posicao = 0; posicao < pgeTipos->count(); ++posicao)
        for (FormField* campo : FormField::Under(*pgeTipos->widget(posicao)))
            campo->Widget().setEnabled(editando);

    // On paid value the bands do not apply.
    const Dataset& veiculo = m_regras.Detalhe("V");
    const bool faixas = !veiculo.Active() || veiculo["APLICAR_SOBRE"].AsString() != "P";
    Controle("V", "grpFaixas").setEnabled(faixas);
    Controle("V", "TIPO_FAIXA").setEnabled(editando && faixas);
    const Dataset& peca = m_regras.Detalhe("P");
    Controle("P", "TRATAR_TIPO_CALCULO_QTD")
        .setEnabled(editando && peca.Active() && peca["TIPO_FAIXA"].AsString() == "Q");
}

void TfrmMntRegra::MostraTipo()
{
    const Dataset& regra = m_regras.cdsRegra;
    const bool temRegra = regra.Active() && !regra.IsEmpty() && !regra["COD_REGRA"].IsNull();
    const QString tipo = temRegra ? regra["TIPO_REGRA"].AsString() : QString();
    const std::vector<TEditorTipo>& editores = EditoresDeTipo();
    const QString mostrada = temRegra ? regra["COD_REGRA"].AsString() + ' ' + tipo : QString();
    const bool outra = std::exchange(m_mostrada, mostrada) != mostrada;
    for (int posicao = 0; posicao < int(editores.size()); ++posicao) {
        const bool mostra = tipo == editores[posicao].letra;
        pgeTipos->setTabVisible(posicao, mostra);
        if (!mostra)
            continue;
        pgeTipos->setCurrentIndex(posicao);
        if (outra)
            static_cast<QTabWidget*>(pgeTipos->widget(posicao))->setCurrentIndex(0);
    }
    pgeTipos->setVisible(std::ranges::any_of(editores, [&](const TEditorTipo& it) { return tipo == it.letra; }));
    HabilitaControles();
    btnDuplicar->setEnabled(temRegra && !m_soConsulta && regra.State() != DatasetState::Insert);
}

void TfrmMntRegra::dtsCadastroStateChange()
{
    TfrmMntPadraoAvaCxGrid::dtsCadastroStateChange();
    MostraTipo();
}

void TfrmMntRegra::btnProcurarClick()
{
    {
        const WaitCursor espera;
        m_regras.Procura({.codigos = edtRegraCon->Text(),
                          .tipos = edtTipoCon->Text(),
                          .somenteAtivas = chkSomenteAtivas->isChecked()});
    }
    if (!MostraResultado())
        VerificaGravacao();
    MostraTipo();
}

void TfrmMntRegra::MostraRegra(int codigo, bool soConsulta)
{
    VerificaGravacao();
    // Once the calculation window made it a consultation, it stays one until the window closes.
    if (soConsulta)
        SetSoConsulta(true);
    setWindowTitle("Consulta Regras de Comissões");
    ProcuraRegra(codigo);
}

void TfrmMntRegra::ProcuraRegra(int codigo)
{
    // The other filters stay as the user left them.
    edtRegraCon->SetText(QString::number(codigo));
    btnProcurarClick();
}

void TfrmMntRegra::SetSoConsulta(bool soConsulta)
{
    m_soConsulta = soConsulta;
    m_regras.SetSoConsulta(soConsulta);
    using enum TDBNavigator::Action;
    if (soConsulta)
        Navegador().SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
    else
        Navegador().SetVisibleButtons(
            {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh});
    if (auto* navCusteio = findChild<TDBNavigator*>("navFormulaCusteio"))
        navCusteio->setEnabled(!soConsulta);
    MostraTipo();
}

void TfrmMntRegra::btnDuplicarClick()
{
    if (m_soConsulta)
        return;
    QDialog dialogo(this);
    dialogo.setObjectName("frmDuplica");
    dialogo.setWindowTitle("Duplicação da Regra");
    auto* edtDescricaoDup = Nomeado<QLineEdit>("edtDescricaoDup");
    edtDescricaoDup->setMaxLength(100);
    edtDescricaoDup->setMinimumWidth(360);
    auto* btnGerar = Nomeado<QPushButton>("btnGerar", Icon("copy"), "Duplicar");
    auto* btnFecharDup = Nomeado<QPushButton>("btnFecharDup", Icon("exit"), "&Fechar");
    connect(btnFecharDup, &QPushButton::clicked, &dialogo, &QDialog::reject);
    connect(btnGerar, &QPushButton::clicked, &dialogo, [&] {
        if (edtDescricaoDup->text().trimmed().isEmpty()) {
            ShowWarning("Nenhuma opção foi selecionada");
        } else {
            const QString descricao = edtDescricaoDup->text().trimmed();
            dialogo.reject();
            Guarded([&] { Duplica(descricao); });
        }
        dialogo.reject();
    });
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnFecharDup);
    auto* layout = new QVBoxLayout(&dialogo);
    auto* campos = new QFormLayout;
    campos->addRow("Descrição", edtDescricaoDup);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    dialogo.exec();
}

void TfrmMntRegra::Duplica(const QString& descricao)
{
    int codigo = 0;
    try {
        const WaitCursor espera;
        codigo = m_regras.DuplicaRegra(descricao);
    } catch (const Aborted&) {
        throw;
    } catch (const Error& erro) {
        ShowError(QString(ErroDuplicacao) + "\r\n" + erro.Message());
        return;
    }
    // The source may hold changes that the copy took and the search would drop.
    VerificaGravacao();
    btnLimparClick();
    ProcuraRegra(codigo);
}

void TfrmMntRegra::FormShow()
{
    TfrmMntPadraoAvaCxGrid::FormShow();
    auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!moldura || moldura->isMaximized() || !moldura->mdiArea())
        return;
    // At 10, 10 when it fits there; a window that cannot shrink enough comes closer to the corner rather than
    // reach past the workspace's edges.
    const QSize area = moldura->mdiArea()->viewport()->size();
    const QSize tamanho = moldura->size().boundedTo(area - QSize(10, 10)).expandedTo(moldura->minimumSizeHint());
    const auto canto = [](int livre) { return std::clamp(livre, 0, 10); };
    moldura->setGeometry(
        QRect({canto(area.width() - tamanho.width()), canto(area.height() - tamanho.height())}, tamanho));
}

void TfrmMntRegra::FormClose()
{
    TfrmMntPadraoAvaCxGrid::FormClose();
    m_regras.Fecha();
}
