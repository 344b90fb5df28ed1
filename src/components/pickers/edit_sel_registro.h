#pragma once

// An edit for the code of a record, with a search button (or F4) and the description of the code. The query's rows are
// read once, and again when its text or its parameters change. An unknown code is refused on leaving and on posting.
//
//     auto* selRevenda = new TEditSelRegistro({.CommandText = "select REVENDA, NOME from GER_REVENDA where EMPRESA =
//     ?",
//                                              .FieldIndex = "REVENDA",
//                                              .FieldLabel = "NOME",
//                                              .Columns = {{"Cód.", 6}, {"Descrição", 40}}}, this);
//     selRevenda->OnBeforeFind([=](TConsultaCodigo& it) { it.Parametros = {selEmpresa->Text().toInt()}; });
//     Bind(selRevenda, cdsComissao, "REVENDA");

#include "components/edits/form_field.h"
#include "components/pickers/campos_columns.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"

class IJsonNode;
class QLabel;
class QLineEdit;
class QToolButton;

struct TConsultaCodigo
{
    QString Caption = "Selecione um Registro";
    QString CommandText;
    Parameters Parametros;
    /// The query's fields with the code and with the description.
    QString FieldIndex;
    QString FieldLabel;
    /// When none is marked as the key, `FieldIndex` is.
    TCamposColumns Columns;
    QString MensagemInvalido = "Registro não encontrado!";
    /// An unknown code stays, with no message.
    bool LiberaInvalidos = false;
    bool SomenteMaiusculas = false;
    TdmConexao* Connection = dmConexao;
};

enum class TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

class TEditSelRegistro : public QWidget, public FormField
{
public:
    explicit TEditSelRegistro(TConsultaCodigo consulta, QWidget* parent = nullptr);

    /// Runs on entering the code, at every change of its text (to empty too) and before the search, to bring the
    /// query up to date with other controls.
    void OnBeforeFind(std::function<void(TConsultaCodigo&)> handler) { m_antesDeProcurar = std::move(handler); }
    /// Runs when the user leaves, or picks, a code that exists.
    void OnAfterFind(std::function<void()> handler) { m_aoEncontrar = std::move(handler); }
    /// Takes the other's query, when it has one.
    void CopiaPropriedades(const TEditSelRegistro& origem);
    /// Forgets the rows, which the next look-up reads again.
    void Close();
    /// Looks the code up again, as after a change of what `OnBeforeFind` reads.
    void MostraDescricao();

    /// The description of the code; empty when it is unknown.
    QString LabelCaption() const;
    void SetLabelVisible(bool visible);
    /// The control's own, until one is given.
    QFont LabelFont() const;
    void SetLabelFont(const QFont& font);
    /// Sunken at first.
    TStaticBorderStyle LabelBorderStyle() const { return m_estiloBorda; }
    void SetLabelBorderStyle(TStaticBorderStyle estilo);
    /// In pixels.
    void SetEditWidth(int width);
    void SetEditMaxLength(int length);
    /// What a web host is told of this control.
    IJsonNode ToJson() const;

    QString Text() const override;
    void SetText(const QString& text) override;
    void ShowField(Field& field) override;
    void WriteField(Field& field) override;
    bool IsTyped() const override { return true; }
    bool IsReadOnly() const override;
    void SetReadOnly(bool readOnly) override;

    /// The key picked in the last search, between quotes when it is a text.
    QString Selecionados;
    /// Empty after a search.
    QString DescSelecionados;

private:
    class Validador;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void CarregaDados();
    void EditCampoChange();
    void Descreve();
    bool ChaveTipoString() const;
    std::optional<Row> Procura() const;
    void RecusaDesconhecido();
    void EditCampoExit();
    void ExecutaBusca();

    TConsultaCodigo m_consulta;
    std::function<void(TConsultaCodigo&)> m_antesDeProcurar;
    std::function<void()> m_aoEncontrar;
    Dataset m_registros;
    /// The text and the parameters of the last load, whether or not it succeeded.
    std::optional<std::pair<QString, Cells>> m_carregada;
    QLineEdit* m_edit;
    QToolButton* m_botao;
    QLabel* m_descricao;
    TStaticBorderStyle m_estiloBorda = TStaticBorderStyle::sbsSunken;
};

/// `Bind` is all that it takes.
using TDBEditSelRegistro = TEditSelRegistro;
