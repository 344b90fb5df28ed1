#pragma once

// The search dialog with three further modes: a box whose text the query searches for, a detail list that follows the
// current row, and a list of chosen rows filled by buttons. Set the modes first, then make the fields.

#include "components/pickers/find_registro.h"
#include "core/conexao.h"

class QLineEdit;

class TfrmBuscaUmRegistro : public TfrmFindRegistro
{
public:
    explicit TfrmBuscaUmRegistro(QWidget* parent = nullptr, TdmConexao* conexao = dmConexao);

    /// The rows are chosen into `cdsSelecionado`, not ticked.
    bool EscolhaSelecao = false;
    bool PermiteSelTodos = false;
    bool TemDetalhes = false;
    /// The parts of a query that the dialog runs by itself. `LinhaJOIN` begins with its "where".
    QString LinhaSELECT;
    QString LinhaJOIN;
    QString LinhaORDEM;
    /// The column that must begin with the typed text. With it, the choice is single.
    QString CampoBUSCA;
    QString LinhaSELECT_Detalhe;
    /// The fields, separated by ";" or ",", that tie detail rows to the current row.
    QString CamposChave;
    /// Found rows are ticked when their column `NomeCampoSelecionados` is an item of this list.
    QString CamposSelecionados;
    QString NomeCampoSelecionados;

    Dataset cdsConsDetalhe;
    Dataset cdsSelecionado;

    /// `campoSQL` is the column of the dialog's own query that fills the field.
    Field& CriaCampos(const QString& nome, FieldType tipo, int tamanho = 0, const QString& campoSQL = {});
    Field& CriaCamposDetalhe(const QString& nome, FieldType tipo, int tamanho = 0, const QString& campoSQL = {});
    void CriaDataSet() override;
    /// Orders the lists by these fields, which also tell one chosen row from another.
    void CriaIndice(const QString& indice) override;
    /// The typed text is bound to its "?".
    QString SQL_Busca() const;

private:
    /// The query's column for each field that has one, by the field's index.
    using TOrigens = QMap<int, QString>;

    void FormShow() override;
    void MostraBusca();
    void MostraDetalhes();
    void MostraEscolha();
    GridWidget* CriaLista(const QString& nome, Dataset& dataset);

    void Busca();
    static RowId Acrescenta(Dataset& destino, const TOrigens& origens, const Cursor& linha);
    void FiltraDetalhes();
    void Seleciona(const Row& linha);
    void SelecionaTodos();

    TdmConexao* m_conexao;
    TOrigens LstCampos;
    TOrigens LstCamposDetalhe;
    QLineEdit* edtBusca = nullptr;
};
