#include "commissions/ui/dialogos_folha.h"

#include "components/edits/date_picker.h"
#include "components/forms/icons.h"
#include "components/forms/modal.h"
#include "components/forms/widgets.h"
#include "platform/prompts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPlainTextEdit>

namespace {

QDialog* Dialogo(QWidget* janela, const QString& nome, const QString& titulo)
{
    auto* dialogo = Named<QDialog>(nome, janela ? janela : FrontWindow());
    dialogo->setWindowTitle(titulo);
    dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
    return dialogo;
}

QDialogButtonBox* OkCancelar(QDialog& dialogo)
{
    auto* botoes = new QDialogButtonBox;
    QPushButton* ok = botoes->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOk");
    ok->setIcon(Icon("ok"));
    ok->setDefault(true);
    QPushButton* cancelar = botoes->addButton("Cancelar", QDialogButtonBox::RejectRole);
    cancelar->setObjectName("btnCancelar");
    cancelar->setIcon(Icon("cancel"));
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    return botoes;
}

} // namespace

TTipoFolha EscolheTipoFolha(QWidget* janela)
{
    std::unique_ptr<QDialog> dialogo(Dialogo(janela, "pnlFolha", "Tipo de Folha"));
    auto* botoes = new QVBoxLayout(dialogo.get());
    const auto adiciona = [&](const char* nome, const QString& titulo, const char* icone, TTipoFolha tipo) {
        auto* botao = Named<QPushButton>(nome, titulo);
        botao->setIcon(Icon(icone));
        botao->setMinimumWidth(botao->fontMetrics().horizontalAdvance(u'M') * 18);
        QObject::connect(botao, &QPushButton::clicked, dialogo.get(),
                         [&dialogo, tipo] { dialogo->done(static_cast<int>(tipo)); });
        botoes->addWidget(botao);
    };
    adiciona("btnArquivoTexto", "Arquivo &Texto", "export", TTipoFolha::Texto);
    adiciona("btnMetadados", "&Metadados On Line", "payroll", TTipoFolha::Metadados);
    adiciona("btnArquivoCsv", "Arquivo &CSV", "excel", TTipoFolha::Csv);
    adiciona("btnRoreverWebServ", "&Integração Rorever", "refresh", TTipoFolha::Rorever);
    const int resultado = RunModal(*dialogo);
    for (const TTipoFolha tipo : {TTipoFolha::Metadados, TTipoFolha::Csv, TTipoFolha::Rorever}) {
        if (resultado == static_cast<int>(tipo))
            return tipo;
    }
    return TTipoFolha::Texto;
}

std::optional<TDatasFolha> PedeDatasFolha(QWidget* janela)
{
    std::unique_ptr<QDialog> dialogo(Dialogo(janela, "pnlDatas", "Datas para Exportação Folha Online"));
    auto* vencimento = Named<TDatePicker>("edtDataVencimento");
    auto* lancamento = Named<TDatePicker>("edtDataLancamento");
    vencimento->SetDate({});
    lancamento->SetDate({});
    auto* layout = new QFormLayout(dialogo.get());
    layout->addRow("Data de &Vencimento", vencimento);
    layout->addRow("Data de &Lançamento", lancamento);
    layout->addRow(OkCancelar(*dialogo));
    if (RunModal(*dialogo) != QDialog::Accepted)
        return std::nullopt;
    return TDatasFolha{vencimento->Date(), lancamento->Date()};
}

std::optional<QString> PedeArquivoFolha(QWidget* janela, const QString& dirExportacao, TFormatoFolha formato)
{
    std::unique_ptr<QDialog> dialogo(Dialogo(janela, "pnlArquivo", "Diretório/Nome do Arquivo Exportação para Folha"));
    auto* arquivo = Named<QLineEdit>("edtArqFolha", dirExportacao);
    arquivo->setToolTip("Arquivo texto");
    arquivo->setMinimumWidth(arquivo->fontMetrics().horizontalAdvance(u'M') * 36);
    auto* procura = Named<QToolButton>("btnProcuraArquivo");
    procura->setIcon(Icon("folder"));
    procura->setToolTip("Procurar");
    QObject::connect(procura, &QToolButton::clicked, dialogo.get(), [arquivo, formato] {
        const bool csv = formato == TFormatoFolha::Csv;
        const std::optional<QString> escolhido = Prompts::Current().AskFile({
            .mode = FilePrompt::Save,
            .caption = "Salvar",
            .path = arquivo->text(),
            .filter = csv ? "Arquivo CSV (*.csv);;Todos (*)" : "Arquivo texto (*.txt);;Todos (*)",
            .defaultSuffix = csv ? "csv" : "txt",
        });
        if (escolhido)
            arquivo->setText(*escolhido);
    });
    auto* linha = new QHBoxLayout;
    linha->addWidget(arquivo, 1);
    linha->addWidget(procura);
    auto* layout = new QVBoxLayout(dialogo.get());
    auto* rotulo = new QLabel("&Arquivo:");
    rotulo->setBuddy(arquivo);
    layout->addWidget(rotulo);
    layout->addLayout(linha);
    layout->addWidget(OkCancelar(*dialogo));
    if (RunModal(*dialogo) != QDialog::Accepted)
        return std::nullopt;
    return arquivo->text();
}

void MostraMensagem(QWidget* janela, const QString& titulo, const QString& texto, int largura, int altura)
{
    std::unique_ptr<QDialog> dialogo(Dialogo(janela, "pnlMensagem", titulo));
    auto* memo = Named<QPlainTextEdit>("memMensagem", texto);
    memo->setReadOnly(true);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok);
    botoes->button(QDialogButtonBox::Ok)->setObjectName("btnOk");
    QObject::connect(botoes, &QDialogButtonBox::accepted, dialogo.get(), &QDialog::accept);
    auto* layout = new QVBoxLayout(dialogo.get());
    layout->addWidget(memo);
    layout->addWidget(botoes);
    dialogo->resize(largura, altura);
    RunModal(*dialogo);
}
