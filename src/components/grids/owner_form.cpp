#include "components/grids/owner_form.h"

#include <QMdiSubWindow>

QString RetornaNomeFormPai(const QWidget& grid)
{
    const QWidget* form = &grid;
    while (!form->isWindow() && !qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        form = form->parentWidget();
    return form->objectName();
}
