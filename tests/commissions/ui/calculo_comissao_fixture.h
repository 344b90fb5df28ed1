#pragma once

// The calculation window inside the whole program, over the demonstration installation: the dialogs it opens, what
// paying stores and what each export should write.

#include "commissions/calculation/columns.h"
#include "commissions/ui/calculo_comissao.h"
#include "commissions/ui/mnt_regra.h"

#include "components/edits/navigator.h"
#include "components/grids/bar/cx_db_grid_panel_qel.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "components/pickers/campo_selecao.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/files.h"
#include "platform/windows1252.h"
#include "shell/support/test_program.h"
#include "support/http_server.h"
#include "support/printers.h"
#include "support/programs.h"

#include <QPrinter>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace CalculoComissaoTeste {

using testing::ElementsAre;
using testing::IsEmpty;

/// Acts on each modal dialog of the program by its object name, as many times as it comes.
class Dialogos
{
public:
    explicit Dialogos(std::map<QString, std::function<void(QWidget&)>> acoes) : m_acoes(std::move(acoes))
    {
        m_timer.callOnTimeout([this] { Verifica(); });
        m_timer.start(5);
    }

    QStringList vistos;

private:
    void Verifica()
    {
        QWidget* dialogo = QApplication::activeModalWidget();
        if (!dialogo || dialogo == m_ultimo)
            return;
        m_ultimo = dialogo;
        vistos << dialogo->objectName();
        const auto acao = m_acoes.find(dialogo->objectName());
        if (acao == m_acoes.end()) {
            ADD_FAILURE() << "Unexpected dialog " << dialogo->objectName().toStdString();
            dialogo->close();
            return;
        }
        acao->second(*dialogo);
    }

    std::map<QString, std::function<void(QWidget&)>> m_acoes;
    QPointer<QWidget> m_ultimo;
    QTimer m_timer;
};

constexpr auto regrasPagas = R"(
    select MRC.COD_COMISSAO, MRC.VENDEDOR, MRC.COD_REGRA, MRC.TIPO_REGRA, MRC.DES_REGRA, MRC.VERBA, MRC.TOTAL_VENDAS,
           MRC.TOTAL_LUCRO, MRC.TOTAL_DESCONTOS, MRC.PER_LUCRO, MRC.TOTAL_QTDE, MRC.PER_COMISSAO, MRC.TOTAL_COMISSAO,
           MRC.TOTAL_SALARIO
      from MCC_REGRA_COMISSAO_PERIODO MRC where MRC.COD_PERIODO = 2
     order by MRC.EMPRESA, MRC.REVENDA, MRC.COD_COMISSAO, MRC.VENDEDOR, MRC.COD_REGRA)";

/// All that paying period 2 stored, but the payment date.
inline QStringList Armazenado(TestProgram& programa)
{
    QStringList linhas;
    for (const char* tabela : {"MCC_RESUMO_PERIODO", "MCC_REGRA_COMISSAO_PERIODO", "MCC_VEICULOS_PERIODO",
                               "MCC_PECAS_PERIODO", "MCC_OFICINA_PERIODO", "MCC_BOQUETA_PERIODO"}) {
        for (const QString& linha : programa.Rows(QString("select * from %1 where COD_PERIODO = 2").arg(tabela)))
            linhas << QString(tabela) + ": " + linha;
    }
    linhas << programa.Rows("select COD_COMISSAO, DES_COMISSAO from MCC_COMISSAO_PERIODO where COD_PERIODO = 2");
    linhas.sort();
    return linhas;
}

class CalculoComissao : public testing::Test, protected TestProgram
{
protected:
    CalculoComissao()
    {
        LogIn();
        janela = &dynamic_cast<TfrmCalculoComissao&>(Open(TJanela::Calculo));
    }

    QPushButton& Botao(const QString& nome) const { return Child<QPushButton>(*janela, nome); }

    void EscolhePeriodo(const QString& codigo)
    {
        Child<QTabWidget>(*janela, "pgeConsulta").setCurrentIndex(0);
        Retype(Child(*janela, "edtPeriodo"), codigo);
        Press(Child(*janela, "edtPeriodo"), Qt::Key_Tab);
    }

    void MarcaTodas() { Click(Botao("btnTodos")); }

    void Calcula()
    {
        MarcaTodas();
        Click(Botao("btnExecutar"));
    }

    /// Answers the question first.
    void Confirma(const QString& botao)
    {
        prompts.answers << Button::Yes;
        MarcaTodas();
        Click(Botao(botao));
    }

    QByteArray ExportaArquivo(const QString& botaoTipo, const QString& nome)
    {
        const QString arquivo = QDir(pasta.path()).filePath(nome);
        const Dialogos dialogos({{"pnlFolha", [&](QWidget& d) { Click(Child(d, botaoTipo)); }},
                                 {"pnlArquivo", [&](QWidget& d) {
                                      Retype(Child(d, "edtArqFolha"), arquivo);
                                      Click(Child(d, "btnOk"));
                                  }}});
        MarcaTodas();
        Click(Botao("btnExportarTodos"));
        EXPECT_THAT(prompts.TakeTexts(), ElementsAre(QString("Arquivo Texto [%1] gerado.").arg(arquivo)));
        return ReadFile(arquivo);
    }

    void ExportaMetadados()
    {
        const Dialogos dialogos({{"pnlFolha", [](QWidget& d) { Click(Child(d, "btnMetadados")); }},
                                 {"pnlDatas", [](QWidget& d) {
                                      Type(Child(d, "edtDataVencimento"), "10062025");
                                      Click(Child(d, "btnOk"));
                                  }}});
        MarcaTodas();
        Click(Botao("btnExportarTodos"));
        EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Atualização Online Efetuada com Sucesso !"));
    }

    void ExportaRorever(const QString& codigo)
    {
        const Dialogos dialogos({{"pnlFolha", [](QWidget& d) { Click(Child(d, "btnRoreverWebServ")); }}});
        prompts.texts << codigo;
        MarcaTodas();
        Click(Botao("btnExportarTodos"));
    }

    /// The text file that the shipped layout gives for the stored rows, worked out by the database.
    QByteArray ArquivoEsperado()
    {
        const QStringList linhas = Rows(R"(
            select lpad(USU.CPF, 11, '0') || lpad(USU.CODIGO_FUNCIONAL, 10, '0') || rpad(USU.NOME, 40)
                   || lpad(MRC.VERBA, 5, '0') || lpad(cast(MRC.TOTAL_SALARIO * 100 as bigint), 12, '0')
              from MCC_REGRA_COMISSAO_PERIODO MRC join GER_USUARIO USU on (USU.USUARIO = MRC.VENDEDOR)
             where MRC.COD_PERIODO = 2 order by MRC.COD_COMISSAO, MRC.VENDEDOR, MRC.COD_REGRA)");
        return ToWindows1252(linhas.join("\r\n") + "\r\n");
    }

    /// In the order of the results: by formula, seller and rule.
    std::vector<QStringList> Pagas(const QString& colunas)
    {
        std::vector<QStringList> linhas;
        for (const QString& linha : Rows("select " + colunas + R"( from MCC_REGRA_COMISSAO_PERIODO MRC
                   join GER_USUARIO USU on (USU.USUARIO = MRC.VENDEDOR)
                  where MRC.COD_PERIODO = 2 order by MRC.COD_COMISSAO, MRC.VENDEDOR, MRC.COD_REGRA)"))
            linhas.push_back(linha.split(u'|'));
        return linhas;
    }

    QByteArray CsvEsperado()
    {
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        QString csv;
        for (const QStringList& linha : Pagas("MRC.REVENDA, USU.CPF, USU.CODIGO_FUNCIONAL, USU.NOME, MRC.VERBA, "
                                              "cast(MRC.TOTAL_SALARIO * 100 as bigint)")) {
            csv += QString("%1;%2;%3;%4;%5;%6;\r\n")
                       .arg(linha[0], linha[1], QString::number(linha[2].toLongLong()), linha[3].leftJustified(40),
                            linha[4], brasil.toString(linha[5].toLongLong() / 100.0, 'f', 2));
        }
        return ToWindows1252(csv);
    }

    /// With the zeros left out, since "Mostrar Vendedores com Comissão Zerada" is not ticked.
    QByteArray CorpoEsperado(const QString& codigo)
    {
        const QDate hoje = QDate::currentDate();
        QStringList itens;
        for (const QStringList& linha :
             Pagas("MRC.VERBA, cast(MRC.TOTAL_SALARIO * 100 as bigint), USU.CPF, MRC.TOTAL_SALARIO")) {
            if (linha[1] == "0")
                continue;
            itens << QString(R"({"codigoFolha":"%1","competencia":%2,"rubrica":"%3","dataLancamento":"%4",)"
                             R"("lotacao":"","centroCusto":null,"referencia":0,"valor":%5,"cpf":"%6"})")
                         .arg(codigo)
                         .arg(hoje.year() * 100 + hoje.month())
                         .arg(linha[0], hoje.toString("dd\\/MM\\/yyyy"),
                              QString::number(linha[1].toLongLong() / 100.0, 'g', 15), linha[2]);
        }
        return QString(R"({"identificacaoProcesso":"112","itensMovimento":[%1],"continuaProcesso":true})")
            .arg(itens.join(u','))
            .toUtf8();
    }

    /// The questions by their first two words.
    QStringList Respostas()
    {
        QStringList textos = prompts.TakeTexts();
        for (QString& texto : textos)
            texto = texto.section(u' ', 0, texto.startsWith("Ao ") ? 1 : -1);
        return textos;
    }

    QTemporaryDir pasta;
    TfrmCalculoComissao* janela;
};

} // namespace CalculoComissaoTeste
