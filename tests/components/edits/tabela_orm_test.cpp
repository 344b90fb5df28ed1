#include "components/edits/date_picker.h"
#include "components/edits/edit_form.h"
#include "components/edits/edit_numero.h"
#include "components/edits/moeda_edit.h"
#include "components/edits/tabela_orm.h"

namespace {

class TVenda : public TTabela
{
    Q_OBJECT
    Q_CLASSINFO("CampoTabela", "Total")
    Q_CLASSINFO("CampoTabela", "Data")
    Q_PROPERTY(QString Cliente MEMBER cliente)
    Q_PROPERTY(QDate Data MEMBER data)
    Q_PROPERTY(int Itens MEMBER itens)
    Q_PROPERTY(double Total MEMBER total)

public:
    void MoveToObj() override {}

    QString cliente = "Ana";
    QDate data{2024, 3, 1};
    int itens = 1200;
    double total = 1234.56;
};

class TabelaORM : public EditForm
{
protected:
    template <typename Control>
    Control& AddLinked(const QString& property)
    {
        Control& control = Add<Control>(property);
        control.TabelaORM = &binder;
        control.NomeCampo = property;
        return control;
    }

    TZavorTabelaORM binder;
    TVenda venda;
};

TEST_F(TabelaORM, CopiesItsOwnControlsBothWays)
{
    AddLinked<TZavorEditORM>("Falta");
    auto& cliente = AddLinked<TZavorEditORM>("Cliente");
    auto& data = AddLinked<TDatePicker>("Data");
    auto& itens = AddLinked<TEditNumero>("Itens");
    auto& total = AddLinked<TcxMoedaEdit>("Total");
    auto& alheio = AddLinked<TZavorEditORM>("Cliente");
    alheio.TabelaORM = nullptr;
    itens.SetMascaraEdicao("#,##0");

    binder.Abrir(form, venda);
    EXPECT_EQ(prompts.TakeTexts(), QStringList{"Campo Falta da integração ORM inválido."});
    EXPECT_THAT((QStringList{cliente.text(), data.text(), itens.text(), total.text(), alheio.text()}),
                testing::ElementsAre("Ana", "01/03/2024", "1.200", "1.234,56", ""));

    cliente.setText("Bia");
    data.SetDate({2025, 1, 2});
    total.SetValue(4321.09);
    binder.Salvar(form, venda);
    EXPECT_EQ(std::tie(venda.cliente, venda.data, venda.itens, venda.total),
              std::tuple(QString("Bia"), QDate(2025, 1, 2), 1200, 4321.09));

    cliente.NomeCampo = "Itens";
    EXPECT_THROW(binder.Salvar(form, venda), ConversionError);
    EXPECT_EQ(venda.Fields(), (QStringList{"Data", "Total"}));
}

} // namespace

#include "tabela_orm_test.moc"
