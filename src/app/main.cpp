#include "components/forms/theme.h"
#include "components/forms/widget_prompts.h"
#include "shell/programa.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QApplication::setApplicationName(TPrograma::Titulo);
    ApplyTheme();
    const WidgetPrompts prompts;

    TPrograma programa(
        {.executavel = QApplication::applicationFilePath(), .parametros = QApplication::arguments().mid(1)});
    return programa.Executa();
}
