#include "services/ui/selecao_campos_arquivo.h"

#include "components/forms/modal.h"
#include "components/pickers/find_registro.h"
#include "services/functions/reports/exportacao_texto.h"
#include "services/general/campos_dataset.h"

void SelecionaCamposArquivo(TExportacaoTexto& exportacao, const Dataset& tabela, bool tabelaMaster,
                            const QString& nomeTabela, QWidget* janela)
{
    QString& lista = tabelaMaster ? exportacao.CamposTabelaMaster : exportacao.CamposTabelaDetalhe;

    Dataset campos{{{.name = "ORDEM", .type = FieldType::Integer}, {.name = "CAMPO", .size = 70}}};
    campos.Open();
    for (const TCampoArquivo& campo : CamposArquivo(tabela))
        campos.AppendRecord({campo.ordem, campo.campo});

    TfrmFindRegistro dialogo(janela ? janela : FrontWindow());
    dialogo.setWindowTitle("Selecione os Campos " + nomeTabela);
    dialogo.SelecaoMultipla = true;
    dialogo.Povoa(campos, {{"Ordem", 8}, {"Campo", 40}},
                  [&](const Row& linha) { return EncontrouCampo(lista, linha["Campo"].AsString()); });
    if (RunModal(dialogo) != QDialog::Accepted) {
        lista = SelecaoCancelada;
        return;
    }
    QStringList nomes;
    for (const Row& linha : dialogo.Marcados())
        nomes << linha[TfrmFindRegistro::NomeDoCampo("Campo")].AsString();
    lista = ListaCamposSelecionados(nomes);
}
