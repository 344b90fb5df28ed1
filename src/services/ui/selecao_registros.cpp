#include "services/ui/selecao_registros.h"

#include "components/pickers/find_registro.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "services/functions/parts/revenda_precos.h"
#include "services/functions/textos_gerais.h"
#include "services/ui/centro_da_tela.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>

QStringList QuebraLista(const QString& texto)
{
    const QString aparado = texto.trimmed();
    return aparado.isEmpty() ? QStringList() : aparado.split(u';');
}

void TSelecaoRegistros::ApenasConfirmaMultiSelecaoRegistros(const QString& textoJanela)
{
    m_apenasConfirma = true;
    m_textoJanela = textoJanela;
}

bool TSelecaoRegistros::SelecionaRegistros(const TPedidoSelecao& pedido, QStringList& selecao, QWidget* pai)
{
    const auto reinicia = qScopeGuard([this] { m_apenasConfirma = false; });
    constexpr QStringView Unica = u"NOTMULT";
    const bool multipla = !pedido.TituloJanela.startsWith(Unica);

    TfrmFindRegistro dialogo(pai);
    dialogo.setObjectName("frmSelecionaRegistros");
    dialogo.setWindowTitle(multipla ? pedido.TituloJanela : pedido.TituloJanela.mid(Unica.size()));
    dialogo.SelecaoMultipla = multipla;

    TCamposColumns colunas;
    for (const QString& titulo : QuebraLista(pedido.ListaTitulos)) {
        const qsizetype barra = titulo.indexOf(u'|');
        colunas.push_back({.Titulo = barra < 0 ? titulo : titulo.left(barra),
                           .Tamanho = barra < 0 ? 0 : titulo.mid(barra + 1).left(5).toInt()});
    }
    const QStringList chaves = QuebraLista(pedido.CampoChave);
    // The answer always joins the fields named like the keys; the marks are told by the column at `SeleIndex` when
    // there is one key.
    const auto chave = [&](const Row& linha) {
        QStringList valores;
        for (const QString& campo : chaves)
            valores << linha[TfrmFindRegistro::NomeDoCampo(campo)].AsString();
        return valores.join("<|>");
    };
    const auto chaveMarcada = [&](const Row& linha) {
        return chaves.size() == 1 ? linha[dialogo.Coluna(pedido.SeleIndex)].AsString() : chave(linha);
    };

    selecao.sort();
    // A caller's text that reads parts prices reads them as every text of this module does.
    const std::unique_ptr<Dataset> linhas = AbreComPrecos(m_conexao, pedido.SqlString, {});
    dialogo.Povoa(*linhas, colunas, [&](const Row& linha) { return selecao.contains(chaveMarcada(linha)); });
    QStringList indice;
    for (const QString& campo : chaves)
        indice << TfrmFindRegistro::NomeDoCampo(campo);
    dialogo.cdsConsRegistro.SetIndexFieldNames(indice.join(u';'));
    dialogo.cdsConsRegistro.First();
    if (m_apenasConfirma) {
        // The user confirms every row as it stands: the marks are fixed. A single selection has none.
        if (multipla)
            dialogo.MarcaTodos(true);
        dialogo.SelecaoMultipla = false;
        dialogo.setWindowTitle(m_textoJanela.isEmpty() ? "Confirme os dados" : m_textoJanela);
    }

    if (dialogo.exec() != QDialog::Accepted)
        return false;
    QStringList escolhidas;
    if (multipla) {
        for (const Row& linha : dialogo.Marcados())
            escolhidas << chave(linha);
    } else if (!dialogo.cdsConsRegistro.IsEmpty()) {
        escolhidas << chave(dialogo.cdsConsRegistro.Current());
    }
    selecao = escolhidas;
    return true;
}

bool InputComboBox(const QString& caption, const QString& prompt, const QStringList& lista, QString& selecao,
                   QWidget* pai)
{
    QDialog dialogo(pai);
    dialogo.setObjectName("frmInputComboBox");
    dialogo.setWindowTitle(caption);
    // Dialogue units, which follow the font: a quarter of its average character across, an eighth of its height down.
    const QSize media = TextosGerais::LarguraMediaCaractere(dialogo.font());
    const auto x = [&](int unidades) { return int(std::lround(unidades * media.width() / 4.0)); };
    const auto y = [&](int unidades) { return int(std::lround(unidades * media.height() / 8.0)); };

    auto* layout = new QVBoxLayout(&dialogo);
    layout->setSpacing(0);
    layout->setContentsMargins(x(8), y(8), x(180) - x(8) - x(164), 13);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* rotulo = new QLabel(prompt, &dialogo);
    rotulo->setObjectName("lblPrompt");
    rotulo->setWordWrap(true);
    rotulo->setFixedWidth(x(164));
    auto* combo = new QComboBox(&dialogo);
    combo->setObjectName("cbxLista");
    combo->addItems(lista);
    combo->setCurrentIndex(lista.indexOf(selecao));
    combo->setFixedWidth(x(164));
    rotulo->setBuddy(combo);
    const auto botao = [&](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, &dialogo);
        b->setObjectName(nome);
        b->setFixedSize(x(50), y(14));
        return b;
    };
    QPushButton* ok = botao("OK", "btnOK");
    ok->setDefault(true);
    QPushButton* cancelar = botao("Cancelar", "btnCancelar");
    QObject::connect(ok, &QPushButton::clicked, &dialogo, &QDialog::accept);
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(0);
    botoes->addSpacing(x(38) - x(8));
    botoes->addWidget(ok);
    botoes->addSpacing(x(92) - x(38) - x(50));
    botoes->addWidget(cancelar);
    botoes->addStretch();
    layout->addWidget(rotulo);
    layout->addSpacing(5);
    layout->addWidget(combo);
    layout->addSpacing(15);
    layout->addLayout(botoes);

    CentraNaTela(dialogo);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    selecao = combo->currentText();
    return true;
}
