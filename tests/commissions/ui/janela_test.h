#pragma once

// Drives the commission windows as a user does: by their controls and navigators, and through the pickers' dialogs.

#include "components/edits/form_field.h"
#include "components/edits/navigator.h"
#include "components/edits/radio_group.h"
#include "components/forms/form_manutencao.h"
#include "components/grids/grid_view.h"
#include "components/grids/grid_widget.h"
#include "support/gui.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>

inline void Preenche(QWidget& janela, const QString& controle, const QString& texto)
{
    FormField* campo = FormField::Of(Child(janela, controle));
    if (!campo)
        throw std::runtime_error("Not a form field: " + controle.toStdString());
    campo->SetText(texto);
}

inline QString Texto(QWidget& janela, const QString& controle)
{
    return FormField::Of(Child(janela, controle))->Text();
}

inline bool Aciona(TFormManutencao& janela, TDBNavigator::Action acao)
{
    return janela.Navegador().BtnClick(acao);
}

inline void Aperta(QWidget& janela, const QString& botao)
{
    Click(Child<QAbstractButton>(janela, botao));
}

/// The rows that a picker's dialog offers.
inline Dataset& Oferecidos(QWidget& dialogo)
{
    return *Child<GridWidget>(dialogo, "grdConsulta").RootView().BoundDataset();
}

/// Ticks the picker's rows whose first column holds one of the keys, and confirms.
inline void Marca(QWidget& dialogo, const QStringList& chaves)
{
    GridWidget& grade = Child<GridWidget>(dialogo, "grdConsulta");
    Dataset& linhas = Oferecidos(dialogo);
    for (int linha = 0; linha < linhas.RowCount(); ++linha)
        if (chaves.contains(linhas.RowAt(linha)[1].AsString()))
            QTest::mouseClick(grade.Viewport(), Qt::LeftButton, {}, grade.CellRect(linha, "Sel").center());
    Aperta(dialogo, "btnOK");
}

/// For each statement that holds `trecho` while `acao` runs, whether the hourglass was showing.
template <typename Banco>
QList<bool> SobAmpulheta(Banco& banco, const QString& trecho, const std::function<void()>& acao)
{
    QList<bool> ampulheta;
    banco->SetTrace([&](const QString& sql) {
        if (sql.contains(trecho, Qt::CaseInsensitive))
            ampulheta << (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    acao();
    banco->SetTrace({});
    return ampulheta;
}
