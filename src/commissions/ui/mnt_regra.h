#pragma once

// The commission rules: the rule, the detail row of its type and, for vehicles, its costing lines, all kept by
// `TCadastroRegras`. One editor per type shows the detail of the current rule.

#include "components/forms/mnt_padrao_ava_cx_grid.h"

class QCheckBox;
class QPushButton;
class QTabWidget;
class TCadastroRegras;
class TCampoSelecao;
class TdmComissoesCustomizadas;
class TRadioGroup;

class TfrmMntRegra : public TfrmMntPadraoAvaCxGrid
{
public:
    explicit TfrmMntRegra(TdmComissoesCustomizadas& modulo, QWidget* parent = nullptr);
    /// Over the program's module.
    TfrmMntRegra();

    void btnProcurarClick() override;
    /// Searches that one rule. Read-only, every change is refused.
    void MostraRegra(int codigo, bool soConsulta);
    /// Asks for the description of a copy of the current rule.
    void btnDuplicarClick();
    /// Makes the copy, and shows it.
    void Duplica(const QString& descricao);

protected:
    /// The window opens at the top left of the workspace.
    void FormShow() override;
    void FormClose() override;
    void dtsCadastroStateChange() override;

private:
    /// Clears the filter and searches that one rule.
    void ProcuraRegra(int codigo);
    QWidget* CriaFiltro();
    QWidget* CriaRegra();
    QWidget* CriaFormulaCusteio();
    void AoMudar(Dataset& detalhe, std::function<void()> atualiza);
    void LigaDependencias();
    void LigaOutrosImpostos(const char* letra, const QString& lista, int outros, const QString& percentual);
    void LigaValorOuPercentual();
    void HabilitaControles();
    void MostraTipo();
    void SetSoConsulta(bool soConsulta);
    /// The control of a column in a type's editor.
    QWidget& Controle(const char* letra, const QString& coluna) const;

    TCadastroRegras& m_regras;
    TCampoSelecao* edtRegraCon = nullptr;
    TCampoSelecao* edtTipoCon = nullptr;
    QCheckBox* chkSomenteAtivas = nullptr;
    TRadioGroup* rdgTipoRegra = nullptr;
    QPushButton* btnDuplicar = nullptr;
    QTabWidget* pgeTipos = nullptr;
    bool m_soConsulta = false;
    /// The rule and type whose editor shows, so that another one opens on its first page.
    QString m_mostrada;
};
