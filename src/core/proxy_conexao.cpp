#include "core/proxy_conexao.h"

#include "core/conexao_server.h"
#include "core/sessao_usuario.h"
#include "platform/error.h"

#include <functional>

namespace {

using enum TTipoParametro;
constexpr auto Var = TDirecao::EntradaSaida;
constexpr auto Out = TDirecao::Saida;

const TParametroServidor Sender{"Sender", Objeto};
const TParametroServidor DataSet{"DataSet", Dataset};
const TParametroServidor ProviderName{"ProviderName", Texto};
const TParametroServidor OwnerDataStream{"OwnerDataStream", Stream, Var};
const TParametroServidor ParamReader{"ParamReader", Stream, Var};

const std::vector<TMetodoServidor> Metodos = {
    {"DSServerModuleCreate", {Sender}},
    {"sdsPadraoBeforeOpen", {DataSet}},
    {"DSServerModuleDestroy", {Sender}},
    {"dspGravaRegistroGetTableName", {Sender, DataSet, {"TableName", Texto, Var}}},
    {"tmrSessoesTimer", {Sender}},
    {"SQLConnection1BeforeDisconnect", {Sender}},
    {"SQLConnectionAfterConnect", {Sender}},
    {"sdsPadraoAfterOpen", {DataSet}},
    {"sdsConsultaAfterOpen", {DataSet}},
    {"sdsAgendaAfterOpen", {DataSet}},
    {"dspExecutaDMLParamDSAfterExecute", {Sender, {"OwnerData", Variante, Var}}},
    {"cdsPadraoAfterPost", {DataSet}},
    {"cdsPadraoAfterCancel", {DataSet}},
    {"cdsPadraoAfterDelete", {DataSet}},
    {"tmrMemoriaTimer", {Sender}},
    {"RemoveListaConexao", {{"iPfConexao", Inteiro}}},
    {"SQLConnection", {}, Objeto},
    {"AtribuiConexao", {}, Texto},
    {"ConectaBanco",
     {{"bPfConecta", Booleano},
      {"pBancoDados", Texto, Var},
      {"pDriverBanco", Texto, Var},
      {"pDataBase", Texto, Var},
      {"pEspelhado", Texto, Var}},
     Booleano},
    {"HabilitaMonitor", {{"pAtivar", Booleano}}},
    {"MostraMonitor", {{"pID", Texto}, {"pFileStr", Stream, Out}}, Booleano},
    {"SetaConexao", {{"apl", Objeto}}},
    {"EmTransacao", {}, Booleano},
    {"SetMensagemErro", {{"sPfMensagemErro", Texto}}},
    {"IncluiSessaoUsuario", {{"Usuario", Inteiro}, {"pExeName", Texto}}},
    {"RemoveSessaoAtiva", {}},
    {"RetornaIDSessaoUsuario", {}, Double},
    {"ExecutaDML", {{"sPfComando", Texto}, {"pClonaConexao", Booleano}}, Booleano},
    {"ExecutaDMLParam", {{"sdsPfDataset", Objeto, Var}}, Booleano},
    {"ExecutaSQLString", {{"sPfComando", Texto}}, Texto},
    {"ExecutaSQLInteger", {{"sPfComando", Texto}}, Inteiro},
    {"ExecutaSQLFloat", {{"sPfComando", Texto}}, Double},
    {"IniciaTransacao", {}, Booleano},
    {"ComitaTransacao", {}, Booleano},
    {"RollbackTransacao", {}, Booleano},
    {"GetMensagemErro", {}, Texto},
    {"VerificaAtividadeCliente", {}},
    {"CriadmServer", {}},
    {"FechaSds", {{"pNomeSds", Texto}}},
    {"ApplyUpdatesMem", {{"pDelta", Variante}, {"pTabela", Texto}, {"pMaxErro", Inteiro}, {"pChave", Texto}}, Booleano},
    {"RetornaIDBD", {}, Texto},
    {"SetChaveSdsConsulta", {{"pChave", Texto}}},
    {"RetornaIDGeralBD", {}, Double},
    {"ExecutaDireto", {{"sPfComando", Texto}}, Booleano},
    {"GravaBanco", {{"pJson", Texto}}},
    {"AS_ApplyUpdates",
     {ProviderName, {"DeltaStream", Variante}, {"MaxErrors", Inteiro}, {"ErrorCount", Inteiro, Out}, OwnerDataStream},
     Variante},
    {"AS_GetRecords",
     {ProviderName,
      {"Count", Inteiro},
      {"RecsOut", Inteiro, Out},
      {"Options", Inteiro},
      {"CommandText", Texto},
      ParamReader,
      OwnerDataStream},
     Variante},
    {"AS_DataRequest", {ProviderName, {"DataStream", Variante}}, Variante},
    {"AS_GetProviderNames", {}, Texto},
    {"AS_GetParams", {ProviderName, OwnerDataStream}, Variante},
    {"AS_RowRequest", {ProviderName, {"RowStream", Variante}, {"RequestType", Inteiro}, OwnerDataStream}, Variante},
    {"AS_Execute", {ProviderName, {"CommandText", Texto}, ParamReader, OwnerDataStream}},
};

const TMetodoServidor& Metodo(QStringView nome)
{
    const auto achado = std::ranges::find_if(
        Metodos, [&](const TMetodoServidor& metodo) { return nome == QLatin1String(metodo.nome); });
    if (achado == Metodos.end())
        throw Error(QString("O servidor não tem o método %1.").arg(nome));
    return *achado;
}

bool DoTipo(const QVariant& valor, TTipoParametro tipo)
{
    switch (tipo) {
    case Texto: return valor.metaType() == QMetaType::fromType<QString>();
    case Booleano: return valor.metaType() == QMetaType::fromType<bool>();
    case Inteiro: return valor.metaType() == QMetaType::fromType<int>();
    case Double: return valor.metaType() == QMetaType::fromType<double>();
    case Variante: return true;
    case Objeto: return valor.isNull() || valor.metaType() == QMetaType::fromType<QString>();
    case Dataset: return valor.isNull() || valor.canConvert<QObject*>();
    case Stream: return valor.isNull() || valor.metaType() == QMetaType::fromType<QByteArray>();
    }
    return false;
}

/// A method of the twin, over the values of one call.
using TExecucao = std::function<void(TdmConexaoServer&, TValores&)>;

class TComandoLocal : public IComandoServidor
{
public:
    TComandoLocal(TdmConexaoServer& servidor, TExecucao execucao)
        : m_servidor(servidor), m_execucao(std::move(execucao))
    {}

    void Executa(TValores& valores) override { m_execucao(m_servidor, valores); }

private:
    TdmConexaoServer& m_servidor;
    TExecucao m_execucao;
};

QString Texto0(const TValores& valores)
{
    return valores[0].toString();
}

const std::map<QString, TExecucao, std::less<>>& MetodosLocais()
{
    static const std::map<QString, TExecucao, std::less<>> metodos = {
        {"EmTransacao", [](TdmConexaoServer& s, TValores& v) { v[0] = s.EmTransacao(); }},
        {"SetMensagemErro", [](TdmConexaoServer& s, TValores& v) { s.SetMensagemErro(Texto0(v)); }},
        {"IncluiSessaoUsuario",
         [](TdmConexaoServer& s, TValores& v) { s.Sessao().IncluiSessaoUsuario(v[0].toInt(), v[1].toString()); }},
        {"RemoveSessaoAtiva", [](TdmConexaoServer& s, TValores&) { s.Sessao().RemoveSessaoAtiva(); }},
        {"RetornaIDSessaoUsuario",
         [](TdmConexaoServer& s, TValores& v) { v[0] = double(s.Sessao().RetornaIDSessaoUsuario()); }},
        {"tmrSessoesTimer", [](TdmConexaoServer& s, TValores&) { s.Sessao().RenovaSessao(); }},
        {"ExecutaDML", [](TdmConexaoServer& s, TValores& v) { v[2] = s.ExecutaDML(Texto0(v), {}, v[1].toBool()); }},
        {"ExecutaSQLString", [](TdmConexaoServer& s, TValores& v) { v[1] = s.ExecutaSQLString(Texto0(v)); }},
        {"ExecutaSQLInteger", [](TdmConexaoServer& s, TValores& v) { v[1] = s.ExecutaSQLInteger(Texto0(v)); }},
        {"ExecutaSQLFloat", [](TdmConexaoServer& s, TValores& v) { v[1] = s.ExecutaSQLFloat(Texto0(v)); }},
        {"IniciaTransacao", [](TdmConexaoServer& s, TValores& v) { v[0] = s.IniciaTransacao(); }},
        {"ComitaTransacao", [](TdmConexaoServer& s, TValores& v) { v[0] = s.ComitaTransacao(); }},
        {"RollbackTransacao", [](TdmConexaoServer& s, TValores& v) { v[0] = s.RollbackTransacao(); }},
        {"GetMensagemErro", [](TdmConexaoServer& s, TValores& v) { v[0] = s.GetMensagemErro(); }},
        {"RetornaIDBD", [](TdmConexaoServer& s, TValores& v) { v[0] = s.Sessao().RetornaIDBD(); }},
        {"RetornaIDGeralBD", [](TdmConexaoServer& s, TValores& v) { v[0] = double(s.Sessao().RetornaIDGeralBD()); }},
        {"ExecutaDireto", [](TdmConexaoServer& s, TValores& v) { v[1] = s.ExecutaDireto(Texto0(v)); }},
        {"GravaBanco", [](TdmConexaoServer& s, TValores& v) { s.GravaBanco(Texto0(v)); }},
    };
    return metodos;
}

} // namespace

std::span<const TMetodoServidor> MetodosDoServidor()
{
    return Metodos;
}

TdmConexaoServerClient::TdmConexaoServerClient(ITransporte& transporte) : m_transporte(transporte) {}

TdmConexaoServerClient::~TdmConexaoServerClient() = default;

TValores TdmConexaoServerClient::Chama(const QString& nome, TValores entradas)
{
    const TMetodoServidor& metodo = Metodo(nome);
    if (entradas.size() != metodo.parametros.size())
        throw Error(QString("O método %1 tem %2 parâmetros.").arg(nome).arg(metodo.parametros.size()));
    for (std::size_t ordem = 0; ordem < entradas.size(); ++ordem) {
        const TParametroServidor& parametro = metodo.parametros[ordem];
        if (parametro.direcao == TDirecao::Saida)
            entradas[ordem] = QVariant();
        else if (!DoTipo(entradas[ordem], parametro.tipo))
            throw Error(QString("O parâmetro %1 de %2 não é do tipo esperado.").arg(parametro.nome, nome));
    }
    if (metodo.resultado)
        entradas.emplace_back();

    auto comando = m_comandos.find(nome);
    if (comando == m_comandos.end())
        comando = m_comandos.emplace(nome, m_transporte.Prepara(metodo.Comando())).first;
    comando->second->Executa(entradas);
    return entradas;
}

bool TdmConexaoServerClient::ExecutaDML(const QString& sPfComando, bool pClonaConexao)
{
    return Chama("ExecutaDML", {sPfComando, pClonaConexao}).back().toBool();
}

int TdmConexaoServerClient::ExecutaSQLInteger(const QString& sPfComando)
{
    return Chama("ExecutaSQLInteger", {sPfComando}).back().toInt();
}

bool TdmConexaoServerClient::IniciaTransacao()
{
    return Chama("IniciaTransacao", {}).back().toBool();
}

bool TdmConexaoServerClient::ComitaTransacao()
{
    return Chama("ComitaTransacao", {}).back().toBool();
}

bool TdmConexaoServerClient::RollbackTransacao()
{
    return Chama("RollbackTransacao", {}).back().toBool();
}

QString TdmConexaoServerClient::GetMensagemErro()
{
    return Chama("GetMensagemErro", {}).back().toString();
}

std::unique_ptr<IComandoServidor> TTransporteLocal::Prepara(const QString& comando)
{
    const QString prefixo = "TdmConexaoServer.";
    const auto metodo = MetodosLocais().find(comando.mid(prefixo.size()));
    if (!comando.startsWith(prefixo) || metodo == MetodosLocais().end())
        throw Error(QString("Método não disponível no servidor local: %1.").arg(comando));
    return std::make_unique<TComandoLocal>(m_servidor, metodo->second);
}
