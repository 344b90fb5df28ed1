#include "shell/programa.h"

#include "billing/faturamento/faturamento.h"
#include "billing/faturamento/faturamento2.h"
#include "billing/faturamento/politica_origem.h"
#include "billing/veiculos/veiculo_compartilhado.h"
#include "commissions/maintenance/comissoes_customizadas.h"
#include "components/forms/reconcile_error_form.h"
#include "core/aplicacao.h"
#include "core/arquivos_configuracao.h"
#include "core/carga_contexto.h"
#include "core/conexao.h"
#include "finance/integracao_financeira_geral.h"
#include "finance/registro_nota_entrada.h"
#include "services/functions/funcoes_gerais.h"
#include "services/functions/integrations/datalake.h"
#include "services/general/geral.h"
#include "services/general/geral_bd.h"
#include "services/ui/msg_erro_form.h"
#include "services/ui/selecao_registros.h"
#include "services/ui/skins_qt.h"
#include "shell/atualizacao.h"
#include "shell/local_servidor_form.h"
#include "shell/menu/menu_form.h"
#include "shell/termino_sinal.h"
#include "utils/cipher.h"

#include <QApplication>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QScopedValueRollback>

namespace {

QString EnderecoDaEstacao()
{
    for (const QHostAddress& endereco : QNetworkInterface::allAddresses()) {
        if (endereco.protocol() == QAbstractSocket::IPv4Protocol && !endereco.isLoopback())
            return endereco.toString();
    }
    return QHostAddress(QHostAddress::LocalHost).toString();
}

} // namespace

/// What needs no configuration.
struct TPrograma::TContexto
{
    explicit TContexto(const QString& pastaExecutavel) : aplicacao(pastaExecutavel) {}

    DialogReconciler reconciliador;
    VisorMsgErro visorDeErros;
    SeletorRegistrosUi seletorDeRegistros;
    SkinsQt skins;

    TAplicacao aplicacao;
    TdmConexao conexao{aplicacao};
    QScopedValueRollback<TAplicacao*> aplicacaoGlobal{Aplicacao, &aplicacao};
    QScopedValueRollback<TdmConexao*> conexaoGlobal{dmConexao, &conexao};
};

/// The billing and vehicle modules, which the suite's billing windows expect to exist once a calculation has been
/// opened: the vehicle module first, with its connection, then the billing modules. Making them runs no query and
/// needs no library.
struct TModulosCalculo
{
    explicit TModulosCalculo(TdmConexao& conexao) : veiculo(conexao.Banco()), faturamento2(conexao) {}

    TdmVeiculoCompartilhado veiculo;
    QScopedValueRollback<TdmVeiculoCompartilhado*> veiculoGlobal{dmVeiculoCompartilhado, &veiculo};
    TdmFaturamento faturamento;
    QScopedValueRollback<TdmFaturamento*> faturamentoGlobal{dmFaturamento, &faturamento};
    TdmFaturamento2 faturamento2;
    QScopedValueRollback<TdmFaturamento2*> faturamento2Global{dmFaturamento2, &faturamento2};
};

/// Made before the connection opens.
struct TPrograma::TModulos
{
    explicit TModulos(TdmConexao& conexao)
        : cifra(conexao.Contexto().Instalacao.LocalServidor), geral(conexao), politicaOrigem(conexao)
    {
        geral.DefinePoliticaOrigem(&politicaOrigem);
    }
    ~TModulos()
    {
        dmComissoesCustomizadas = nullptr;
        // The data-lake sends under way get a moment to finish; the module aborts those left.
        (void)funcoesGerais.DataLake().AguardaEnvios(std::chrono::seconds(5));
    }

    KeyFileCipher cifra;
    Cipher::Override cifraEmUso{cifra};

    TdmGeral geral;
    QScopedValueRollback<TdmGeral*> geralGlobal{dmGeral, &geral};
    TdmFuncoesGerais funcoesGerais{geral};
    QScopedValueRollback<TdmFuncoesGerais*> funcoesGeraisGlobal{dmFuncoesGerais, &funcoesGerais};
    TdmGeralBD geralBD{geral.Conexao(), funcoesGerais.Auditoria()};
    QScopedValueRollback<TdmGeralBD*> geralBDGlobal{dmGeralBD, &geralBD};
    /// The parts services' origin-price policy, from the stock module.
    TPoliticaOrigemFaturamento politicaOrigem;
    /// Recording an inbound note moves the stock and integrates it financially.
    TRegistroNotaEntradaModulos registroNotaEntrada{geral, funcoesGerais};
    TRegistroNotaEntrada::Override registroNotaEntradaEmUso{registroNotaEntrada};
    /// The general module's financial integration.
    TIntegracaoFinanceiraModulo integracaoFinanceira{geral.Conexao()};
    TIntegracaoFinanceira::Override integracaoFinanceiraEmUso{integracaoFinanceira};
    /// Once the connection is open.
    std::unique_ptr<TdmComissoesCustomizadas> comissoes;
    /// On the first "Cálculo".
    std::unique_ptr<TModulosCalculo> calculo;
};

TPrograma::TPrograma(TInvocacao invocacao, TFuncoesMenu funcoes)
    : m_termino(std::make_unique<TTerminoPorSinal>()),
      m_invocacao(std::move(invocacao)),
      m_funcoes(std::move(funcoes)),
      m_contexto(std::make_unique<TContexto>(QFileInfo(m_invocacao.executavel).absolutePath()))
{
    m_contexto->aplicacao.Execucao.IP = EnderecoDaEstacao();
    for (TFuncaoMenu& funcao : m_funcoes) {
        if (funcao.janela != TJanela::Calculo)
            continue;
        funcao.cria = [this, cria = std::move(funcao.cria)] {
            if (m_modulos && !m_modulos->calculo)
                m_modulos->calculo = std::make_unique<TModulosCalculo>(m_contexto->conexao);
            return cria();
        };
    }
}

TPrograma::~TPrograma() = default;

int TPrograma::Executa()
{
    const std::optional<int> saida = Inicia();
    // A signal taken while a start-up question was open ended only the loops that ran then: the program ends as soon
    // as it has started, and does not go on working.
    const int status = saida || m_termino->Recebido() ? saida.value_or(EXIT_SUCCESS) : QApplication::exec();
    return m_termino->Recebido() ? EXIT_SUCCESS : status;
}

std::optional<int> TPrograma::Inicia()
{
    std::optional<int> saida = EXIT_FAILURE;
    Guarded([&] {
        if (!LeConfiguracao() || !AbreBanco())
            return;
        if (VerificaAtualizacao(m_invocacao.executavel, m_contexto->aplicacao.Instalacao.DirAtualizacao)) {
            saida = EXIT_SUCCESS;
            return;
        }
        m_frmMenu = std::make_unique<TfrmMenu>(m_funcoes, m_invocacao.parametros, m_invocacao.executavel);
        if (m_frmMenu->ExecutaLogin())
            saida.reset();
    });
    return saida;
}

bool TPrograma::LeConfiguracao()
{
    TArquivosConfiguracao& arquivos = m_contexto->aplicacao.Arquivos();
    if (!arquivos.AbriArqIni(TfrmLocalServidor::Pergunta) || !arquivos.AbriArqDat())
        return false;
    // Stores the kind trimmed before anything reads it. A kind that configures nothing fails when the database is
    // opened, with the message of a connection that cannot be made.
    static_cast<void>(TdmConexao::AtribuiConexao(m_contexto->aplicacao.Instalacao));
    return true;
}

bool TPrograma::AbreBanco()
{
    m_modulos = std::make_unique<TModulos>(m_contexto->conexao);
    m_modulos->cifra.CheckKey();
    if (!m_modulos->geral.ConexaoOK())
        return false;
    m_modulos->comissoes = std::make_unique<TdmComissoesCustomizadas>(m_contexto->conexao);
    dmComissoesCustomizadas = m_modulos->comissoes.get();
    m_contexto->aplicacao.Carga().VersaoBDValida();
    m_modulos->funcoesGerais.VerificaNLSLang();
    return true;
}
