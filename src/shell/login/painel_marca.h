#pragma once

#include <QWidget>

struct TExibicao;

/// The coloured half of the login window. It bears the suite's name, or those of the makers whose panels are shown;
/// the parameter "/MARCA=name" chooses among the brands of one maker.
class TPainelMarca : public QWidget
{
public:
    TPainelMarca(const TExibicao& exibicao, const QStringList& parametros);

protected:
    void paintEvent(QPaintEvent* event) override;
};
