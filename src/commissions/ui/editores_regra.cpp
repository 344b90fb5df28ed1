#include "commissions/ui/editores_regra.h"

#include "commissions/ui/comuns.h"
#include "commissions/ui/seletores.h"
#include "components/edits/check_list_box.h"
#include "components/edits/edit_numero.h"
#include "components/edits/field_binding.h"
#include "components/pickers/campo_selecao.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>

namespace {

using TItens = QList<TRadioGroup::Item>;

const TItens incidencia = {{"Individual", "I"}, {"Depto/Equipe", "D"}};
const TItens tipoComissaoVendedor = {{"Vendedor", "N"}, {"Vendedor Agregado", "A"}};
const QStringList impostosPecas = {"PIS", "COFINS", "ICMS", "IPI", "OUTROS"};

std::function<TSelRegistro(const QWidget&)> De(TSelRegistro (*seletor)())
{
    return [seletor](const QWidget&) { return seletor(); };
}

TCampoRegra Lista(const char* coluna, const QString& titulo, TSelRegistro (*seletor)())
{
    return {.controle = TControle::Seletor, .coluna = coluna, .titulo = titulo, .seletor = De(seletor)};
}

TCampoRegra Marcas(const char* coluna, const QString& titulo, const QStringList& marcas)
{
    return {.controle = TControle::Marcas, .coluna = coluna, .titulo = titulo, .marcas = marcas};
}

TCampoRegra Opcoes(const char* coluna, const QString& titulo, const TItens& opcoes)
{
    return {.controle = TControle::Opcoes, .coluna = coluna, .titulo = titulo, .opcoes = opcoes};
}

TCampoRegra Numero(const char* coluna, const QString& titulo)
{
    return {.controle = TControle::Numero, .coluna = coluna, .titulo = titulo};
}

TCampoRegra Ano(const char* coluna, const QString& titulo)
{
    return {.controle = TControle::Numero, .coluna = coluna, .titulo = titulo, .mascara = "###0"};
}

TCampoRegra Caixa(const char* coluna, const QString& titulo)
{
    return {.controle = TControle::Caixa, .coluna = coluna, .titulo = titulo};
}

/// A parts rule's payment conditions: of the rule's companies, and never in both lists.
TCampoRegra Condicoes(const char* coluna, const char* outra, const QString& titulo)
{
    return {
        .controle = TControle::Seletor, .coluna = coluna, .titulo = titulo, .seletor = [outra](const QWidget& editor) {
            const auto texto = [&](const QString& nome) {
                auto* controle = editor.findChild<QWidget*>(NomeDoControle("P", nome));
                const FormField* campo = controle ? FormField::Of(*controle) : nullptr;
                return campo ? campo->Text() : QString();
            };
            return Seletor::CondicoesDePagamento(texto("EMPRESA_REVENDA"), texto(outra));
        }};
}

TFaixasRegra Faixas(int quantas, QList<std::pair<QString, QString>> valores)
{
    valores.prepend({"Fim", "FAIXA%1_FIM"});
    valores.prepend({"Início", "FAIXA%1_INI"});
    return {quantas, valores};
}

std::vector<TEditorTipo> Descreve()
{
    return {
        {"V",
         "Veículos ",
         {Lista("EMPRESA_REVENDA", "Empresa/Revenda", Seletor::Revendas),
          Lista("DEPARTAMENTO", "Departamento", Seletor::Departamentos), Lista("MODELO", "Modelo", Seletor::Modelos),
          Lista("VEICULO", "Veículo", Seletor::Veiculos),
          Lista("EQUIPE_VENDEDORES", "Equipe de Vendedores", Seletor::Usuarios),
          Lista("TRANSACAO_VENDA", "Transação Venda", Seletor::TransacoesDeSaida),
          Lista("TRANSACAO_DEVOLUCAO", "Transação Devolução", Seletor::TransacoesDeEntrada),
          Lista("TRANSACAO_COMPRA", "Transação Compra Usados", Seletor::TransacoesDeEntrada),
          Ano("ANO_MOD_INI", "Ano Modelo Inicial"), Ano("ANO_MOD_FIM", "Ano Modelo Final"),
          Ano("ANO_FAB_INI", "Ano Fabricação Inicial"), Ano("ANO_FAB_FIM", "Ano Fabricação Final"),
          Marcas("NOVO_USADO", "Tipo Veículo", {"Novos", "Usados"}),
          Marcas("TIPO_VENDA", "Tipo Venda", {"Normal", "Direta"})},
         {Opcoes("TIPO_COMISSAO", "Tipo Comissão", tipoComissaoVendedor),
          Opcoes("TIPO_DATA_SELECAO", "Data Seleção", {{"Data da Venda", "V"}, {"Data da Entrega", "E"}}),
          Opcoes("TIPO_CALCULO", "Tipo Cálculo", {{"Total", "T"}, {"Veículo", "V"}}),
          Opcoes("INCIDENCIA", "Incidência", incidencia),
          Opcoes("APLICAR_SOBRE", "Aplicar Sobre", {{"Valor Venda", "V"}, {"Valor Pago", "P"}, {"Valor Lucro", "L"}}),
          Opcoes("LUCRO_APLICAR_SOBRE", "Tipo Lucro",
                 {{"Lucro %", "P"}, {"Lucro Bruto", "B"}, {"Lucro Gerencial", "G"}}),
          Opcoes("COMISSAO_VENDA_DIRETA", "Comissão Venda Direta",
                 {{"Cadastro do veículo", "V"}, {"Percentual Informado", "P"}}),
          Opcoes("TIPO_FAIXA", "Tipo Faixa",
                 {{"Valor Venda", "V"},
                  {"Quantidade Venda", "Q"},
                  {"Valor Lucro", "L"},
                  {"% Lucro", "P"},
                  {"% Desconto", "S"}}),
          Numero("PER_COMISSAO", "% Comissão Fixo"), Numero("VAL_COMISSAO", "Valor p/ Unidade")},
         Faixas(6, {{"%", "PER_FAIXA%1"}, {"Valor", "VAL_FAIXA%1"}})},
        {"P",
         "Peças",
         {Lista("EMPRESA_REVENDA", "Empresa/Revenda", Seletor::Revendas),
          Lista("DEPARTAMENTO", "Departamento", Seletor::Departamentos),
          Lista("GRUPO", "Grupo de Peças", Seletor::GruposDePecas),
          Lista("EQUIPE_VENDEDORES", "Equipe de Vendedores", Seletor::Usuarios),
          Lista("CATEGORIA", "Categoria de Peças", Seletor::CategoriasDePecas),
          Lista("TRANSACAO_VENDA", "Transação Venda", Seletor::TransacoesDeSaida),
          Lista("TRANSACAO_DEVOLUCAO", "Transação Devolução", Seletor::TransacoesDeEntrada),
          Condicoes("CONDICAO_AVISTA", "CONDICAO_APRAZO", "Condições de Pagamento À Vista"),
          Condicoes("CONDICAO_APRAZO", "CONDICAO_AVISTA", "Condições de Pagamento A Prazo"),
          Marcas("IMPOSTOS_PECAS", "Impostos Peças Venda", impostosPecas),
          Marcas("IMPOSTOS_PECAS_RENTABILIDADE", "Impostos Peças Rentabilidade", impostosPecas)},
         {Opcoes("TIPO_COMISSAO", "Tipo Comissão", tipoComissaoVendedor),
          Opcoes("TIPO_VENDA", "Tipo Venda", {{"Normal", "N"}, {"Promoção", "P"}, {"Todos", "T"}}),
          Opcoes("TIPO_CALCULO", "Tipo Cálculo", {{"Total", "T"}, {"Item", "I"}}),
          Opcoes("INCIDENCIA", "Incidência", incidencia),
          Opcoes("APLICAR_SOBRE", "Aplicar Sobre", {{"Valor Venda", "V"}, {"Valor Rentabilidade", "L"}}),
          Opcoes("TIPO_FAIXA", "Tipo Faixa",
                 {{"Valor Venda", "V"},
                  {"Valor Rentabilidade", "L"},
                  {"% Rentabilidade", "P"},
                  {"Valor Desconto", "D"},
                  {"Quantidade", "Q"},
                  {"% Desconto", "E"}}),
          Caixa("TRATAR_TIPO_CALCULO_QTD", "Considerar quantidade total de vendas das notas"),
          Caixa("IGNORAR_VENDAS_INTERNAS", "Ignorar Vendas Internas"), Numero("PER_COMISSAO", "% Comissão Fixo"),
          Numero("PER_IMPOSTO_OUTROS", "% Imposto Outros")},
         Faixas(6, {{"%", "PER_FAIXA%1"},
                    {"Valor", "VAL_FAIXA%1"},
                    {"% À Vista", "PER_FAIXA%1_AVISTA"},
                    {"% A Prazo", "PER_FAIXA%1_APRAZO"}})},
        {"O",
         "Oficina",
         {Lista("EMPRESA_REVENDA", "Empresa/Revenda", Seletor::Revendas),
          Lista("DEPARTAMENTO", "Departamento", Seletor::Departamentos),
          Lista("CATEGORIA_SERVICO", "Categoria de Serviço", Seletor::CategoriasDeServico),
          Lista("CATEGORIA_OS", "Categoria de O.S.", Seletor::CategoriasDeOS),
          Lista("EQUIPE_VENDEDORES", "Equipe de Vendedores", Seletor::Usuarios),
          Lista("CATEGORIA_PECA", "Categoria de Peças", Seletor::CategoriasDePecas),
          Marcas("TIPO_OS", "Tipo Serviço", {"Externo", "Interno", "Garantia", "Revisão", "Franquia"}),
          Marcas("CONSIDERAR_PECA_SERVICO", "Considerar", {"Peças", "Serviços"}),
          Marcas("IMPOSTOS_PECAS", "Impostos Peças", impostosPecas),
          Marcas("IMPOSTOS_SERVICOS", "Impostos Serviços", {"PIS", "COFINS", "ISSQN", "CSLL", "IRRF", "OUTROS"})},
         {Opcoes("TIPO_COMISSAO", "Tipo Comissão", {{"Consultor", "C"}, {"Mecânico", "M"}, {"Agregado", "A"}}),
          Opcoes("TIPO_FAIXA", "Tipo Faixa", {{"Valor Total", "T"}, {"Valor Serviços", "S"}, {"Valor Peças", "P"}}),
          Opcoes("APLICAR_SOBRE", "Aplicar Sobre",
                 {{"Valor Total", "T"}, {"Valor Peças", "P"}, {"Valor Serviços", "S"}}),
          Opcoes("INCIDENCIA", "Aplicar Sobre", incidencia),
          Caixa("NAO_SUBTRAIR_FRANQUIA", "Não subtrair o valor da franquia dos itens"),
          Numero("PER_COMISSAO_PECA", "% Comissão Fixo Peças"),
          Numero("PER_COMISSAO_SERVICO", "% Comissão Fixo Serviços"),
          Numero("PER_COMISSAO_TOTAL", "% Comissão Fixo Total"),
          Numero("PER_IMPOSTO_OUTROS_PEC", "% Imposto Outros Peças"),
          Numero("PER_IMPOSTO_OUTROS_SERV", "% Imposto Outros Serviços")},
         Faixas(6, {{"% Peças", "PER_PECA_FAIXA%1"},
                    {"% Serviços", "PER_SERVICO_FAIXA%1"},
                    {"% Total", "PER_TOTAL_FAIXA%1"}})},
        {"B",
         "Boqueta",
         {Lista("EMPRESA_REVENDA", "Empresa/Revenda", Seletor::Revendas),
          Lista("DEPARTAMENTO", "Departamento", Seletor::Departamentos),
          Lista("CATEGORIA_OS", "Categoria de O.S.", Seletor::CategoriasDeOS),
          Lista("EQUIPE_VENDEDORES", "Equipe de Vendedores", Seletor::Usuarios),
          Lista("CATEGORIA_PECA", "Categoria de Peças", Seletor::CategoriasDePecas),
          Marcas("TIPO_OS", "Tipo Serviço O.S.", {"Externo", "Interno", "Garantia", "Revisão"})},
         {Opcoes("INCIDENCIA", "Incidência", incidencia),
          Caixa("NAO_SUBTRAIR_FRANQUIA", "Não subtrair o valor da franquia dos itens"),
          Caixa("CONSIDERA_DESCONTO", "Considera desconto no valor da venda"),
          Numero("PER_COMISSAO_TOTAL", "% Comissão Fixo")},
         Faixas(6, {{"%", "PER_TOTAL_FAIXA%1"}})},
        {"A",
         "Agendamento",
         {Lista("EMPRESA_REVENDA", "Empresa/Revenda", Seletor::Revendas),
          Lista("DEPARTAMENTO", "Departamento", Seletor::Departamentos),
          Lista("CATEGORIA_OS", "Categoria de O.S.", Seletor::CategoriasDeOS),
          Lista("EQUIPE_VENDEDORES", "Equipe de Operadores", Seletor::Usuarios),
          Lista("TIPO_REVISAO_SERVICO", "Serviços Períodicos", Seletor::ServicosPeriodicos),
          Marcas("STATUS", "Status",
                 {"Agendamento Efetivo", "Agendamento Não Efetivo", "Passante", "Não Compareceu", "Serviço Sem O.S.",
                  "Serviço Não Executado", "Orçamento Não Autorizado"})},
         {Opcoes("INICIATIVA", "Iniciativa", {{"Ativo", "A"}, {"Passivo", "P"}, {"Ambos", "T"}}),
          Opcoes("TIPO_DATA_SELECAO", "Data Seleção",
                 {{"Agendamento", "A"},
                  {"Contato", "C"},
                  {"Encerramento O.S.", "O"},
                  {"Encerramento do Tipo de O.S.", "T"}}),
          Opcoes("TIPO_FAIXA", "Tipo Faixa", {{"Valor Venda", "V"}, {"Quantidade Contatos", "Q"}}),
          Opcoes("INCIDENCIA", "Incidência", incidencia), Numero("PER_COMISSAO", "% Comissão"),
          Numero("VAL_POR_CONTATO", "Valor p/ Contato")},
         Faixas(6, {{"%", "PER_FAIXA%1"}, {"Valor", "VALOR_FAIXA%1"}})},
        {"D", "DSR", {}, {}, Faixas(5, {{"%", "PER_FAIXA%1"}})},
    };
}

QWidget* CriaControle(const TEditorTipo& tipo, const TCampoRegra& campo, QWidget& editor, Dataset& detalhe)
{
    const QString nome = NomeDoControle(tipo.letra, campo.coluna);
    QWidget* controle = nullptr;
    switch (campo.controle) {
    case TControle::Seletor: {
        const auto seletor = campo.seletor;
        controle = new TCampoSelecao(std::function<TSelRegistro()>([seletor, &editor] { return seletor(editor); }));
        break;
    }
    case TControle::Marcas: {
        auto* marcas = new TCheckListBox(campo.marcas);
        // A long list goes down, so that two lists fit side by side.
        if (campo.marcas.size() <= 6)
            marcas->setFlow(QListView::LeftToRight);
        controle = marcas;
        break;
    }
    case TControle::Opcoes:
        controle = new TRadioGroup(campo.titulo, campo.opcoes, std::min<int>(campo.opcoes.size(), 3));
        break;
    case TControle::Numero: {
        auto* numero = new TDBEditNumero;
        numero->SetMascaraEdicao(campo.mascara);
        numero->setMaximumWidth(110);
        controle = numero;
        break;
    }
    case TControle::Caixa: controle = new QCheckBox(campo.titulo); break;
    }
    controle->setObjectName(nome);
    Bind(controle, detalhe, campo.coluna);
    return controle;
}

QWidget* Faixas(const TEditorTipo& tipo, Dataset& detalhe)
{
    auto* grpFaixas = Nomeado<QGroupBox>(NomeDoControle(tipo.letra, "grpFaixas"), "Faixas %");
    auto* grade = new QGridLayout(grpFaixas);
    grade->setVerticalSpacing(3);
    for (int coluna = 0; coluna < tipo.faixas.colunas.size(); ++coluna)
        grade->addWidget(new QLabel(tipo.faixas.colunas[coluna].first), 0, coluna + 1, Qt::AlignCenter);
    for (int faixa = 1; faixa <= tipo.faixas.quantas; ++faixa) {
        grade->addWidget(new QLabel(QString("Faixa %1").arg(faixa)), faixa, 0);
        for (int coluna = 0; coluna < tipo.faixas.colunas.size(); ++coluna) {
            const QString nomeDaColuna = tipo.faixas.colunas[coluna].second.arg(faixa);
            auto* numero = new TDBEditNumero;
            numero->SetMascaraEdicao("###,###,##0.00");
            numero->setObjectName(NomeDoControle(tipo.letra, nomeDaColuna));
            numero->setMinimumWidth(64);
            numero->setMinimumHeight(numero->sizeHint().height());
            Bind(numero, detalhe, nomeDaColuna);
            grade->addWidget(numero, faixa, coluna + 1);
        }
    }
    return grpFaixas;
}

QWidget* Parametros(const TEditorTipo& tipo, QWidget& editor, Dataset& detalhe)
{
    auto* pagina = Nomeado<QWidget>(NomeDoControle(tipo.letra, "tabParametros"));
    auto* grade = new QGridLayout(pagina);
    // Two to a row: a picker or a number with its label, or a check list in its box.
    int vaga = 0;
    bool listas = false;
    for (const TCampoRegra& campo : tipo.parametros) {
        QWidget* controle = CriaControle(tipo, campo, editor, detalhe);
        if (campo.controle == TControle::Seletor || campo.controle == TControle::Numero) {
            grade->addWidget(Nomeado<QLabel>(controle->objectName() + "_rotulo", campo.titulo), vaga / 2,
                             (vaga % 2) * 2);
            grade->addWidget(controle, vaga / 2, (vaga % 2) * 2 + 1);
            ++vaga;
            continue;
        }
        if (!std::exchange(listas, true))
            vaga += vaga % 2;
        auto* grupo = Nomeado<QGroupBox>(NomeDoControle(tipo.letra, QString("grp") + campo.coluna), campo.titulo);
        (new QVBoxLayout(grupo))->addWidget(controle);
        grade->addWidget(grupo, vaga / 2, (vaga % 2) * 2, 1, 2, Qt::AlignTop);
        ++vaga;
    }
    const int linha = (vaga + 1) / 2;
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    grade->setRowStretch(linha, 1);
    return pagina;
}

QWidget* Comissao(const TEditorTipo& tipo, QWidget& editor, Dataset& detalhe)
{
    auto* pagina = Nomeado<QWidget>(NomeDoControle(tipo.letra, "tabTiposComissao"));
    auto* opcoes = new QGridLayout;
    auto* numeros = new QGridLayout;
    int numero = 0;
    auto* caixas = new QVBoxLayout;
    int posicao = 0;
    for (const TCampoRegra& campo : tipo.comissao) {
        QWidget* controle = CriaControle(tipo, campo, editor, detalhe);
        switch (campo.controle) {
        case TControle::Opcoes:
            opcoes->addWidget(controle, posicao / 2, posicao % 2);
            ++posicao;
            break;
        case TControle::Numero: {
            auto* rotulo = Nomeado<QLabel>(controle->objectName() + "_rotulo", campo.titulo);
            numeros->addWidget(rotulo, numero / 2, (numero % 2) * 2);
            numeros->addWidget(controle, numero / 2, (numero % 2) * 2 + 1);
            ++numero;
            break;
        }
        default: caixas->addWidget(controle);
        }
    }
    // With more than three rows of options the numbers go under the bands, so that the page fits the screen.
    const bool numerosAbaixoDasFaixas = (posicao + 1) / 2 > 3;
    auto* direita = new QVBoxLayout;
    direita->addWidget(Faixas(tipo, detalhe));
    direita->addLayout(caixas);
    if (numerosAbaixoDasFaixas)
        direita->addLayout(numeros);
    direita->addStretch();
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(opcoes);
    if (!numerosAbaixoDasFaixas)
        esquerda->addLayout(numeros);
    esquerda->addStretch();
    auto* layout = new QHBoxLayout(pagina);
    layout->addLayout(esquerda, 1);
    layout->addLayout(direita, 1);
    return pagina;
}

/// Pages scroll rather than clip on a small screen.
QWidget* Rolavel(QWidget* pagina)
{
    auto* rolagem = new QScrollArea;
    rolagem->setObjectName(pagina->objectName() + "_rolagem");
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    // Tab goes from the tabs straight to the first field.
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->setWidget(pagina);
    return rolagem;
}

} // namespace

const std::vector<TEditorTipo>& EditoresDeTipo()
{
    static const std::vector<TEditorTipo> editores = Descreve();
    return editores;
}

QString NomeDoControle(const char* letra, const QString& coluna)
{
    return QString("%1_%2").arg(letra, coluna);
}

QWidget* CriaEditorTipo(const TEditorTipo& tipo, Dataset& detalhe)
{
    auto* editor = Nomeado<QTabWidget>(NomeDoControle(tipo.letra, "pgeTipo"));
    if (!tipo.parametros.empty())
        editor->addTab(Rolavel(Parametros(tipo, *editor, detalhe)), "Parâmetros");
    editor->addTab(Rolavel(Comissao(tipo, *editor, detalhe)), "Tipos de Comissão");
    return editor;
}
