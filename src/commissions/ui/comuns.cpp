#include "commissions/ui/comuns.h"

#include "commissions/ui/mnt_regra.h"
#include "components/forms/janela_principal.h"
#include "platform/error.h"

#include <QValidator>

namespace {

class Maiusculas : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

} // namespace

QLineEdit* EditMaiusculo(const QString& nome, int tamanho)
{
    auto* edit = Nomeado<QLineEdit>(nome);
    edit->setMaxLength(tamanho);
    edit->setValidator(new Maiusculas(edit));
    return edit;
}

void MostraRegra(int codigo, bool soConsulta)
{
    QWidget& janela = JanelaPrincipal::Current().AbreJanela(TJanela::Regras);
    auto* regras = dynamic_cast<TfrmMntRegra*>(&janela);
    if (!regras)
        throw Error("A janela de regras não pôde ser aberta.");
    regras->MostraRegra(codigo, soConsulta);
}
