#pragma once

// Under the data-protection law, the record of which personal data of a customer went to which outside institution.
// An operation collects its records under a key of its own choosing and sends them to the back end in one batch at
// its end; sent or not, the batch is then dropped. Until a log is created no record is kept, and once the last batch
// has been sent none is kept until one is created again.

#include "utils/json/serializer.h"

#include <map>
#include <optional>
#include <vector>

class TRequisicoesWeb;
class TdmConexao;

struct TGerLogLgpdDadosEnviadosModel
{
    QString Nome;
    QString Endereco;
    QString Cidade;
    QString Bairro;
    QString UF;
    QString Cep;
    QString Telefone;

    static constexpr auto JsonFields()
    {
        using T = TGerLogLgpdDadosEnviadosModel;
        return std::tuple{JsonField{"Nome", &T::Nome},
                          JsonField{"Endereco", &T::Endereco},
                          JsonField{"Cidade", &T::Cidade},
                          JsonField{"Bairro", &T::Bairro},
                          JsonField{"UF", &T::UF},
                          JsonField{"Cep", &T::Cep},
                          JsonField{"Telefone", &T::Telefone}};
    }
};

/// The header of one transmission.
struct TGerLogLgpdCapaModel
{
    int Sequencia = 0;
    int Empresa = 0;
    int Revenda = 0;
    int Usuario = 0;
    /// "yyyy-mm-dd hh:mm:ss", local time.
    QString DataEnvio;
    int Cliente = 0;
    /// The process that sent the data.
    QString Processo;

    static constexpr auto JsonFields()
    {
        using T = TGerLogLgpdCapaModel;
        return std::tuple{JsonField{"Sequencia", &T::Sequencia}, JsonField{"Empresa", &T::Empresa},
                          JsonField{"Revenda", &T::Revenda},     JsonField{"Usuario", &T::Usuario},
                          JsonField{"DataEnvio", &T::DataEnvio}, JsonField{"Cliente", &T::Cliente},
                          JsonField{"Processo", &T::Processo}};
    }
};

/// What was sent and to whom.
struct TGerLogInformacaoModel
{
    std::vector<TGerLogLgpdDadosEnviadosModel> DadosEnviados;
    QString Instituicao;
    QString Cnpj;
    QString TipoDeInformacao;

    void AdicionaDadosEnviados(TGerLogLgpdDadosEnviadosModel dado) { DadosEnviados.push_back(std::move(dado)); }
    void AdicionaDadosEnviados(const std::vector<TGerLogLgpdDadosEnviadosModel>& lista)
    {
        DadosEnviados.insert(DadosEnviados.end(), lista.begin(), lista.end());
    }

    static constexpr auto JsonFields()
    {
        using T = TGerLogInformacaoModel;
        return std::tuple{JsonField{"DadosEnviados", &T::DadosEnviados}, JsonField{"Instituicao", &T::Instituicao},
                          JsonField{"Cnpj", &T::Cnpj}, JsonField{"TipoDeInformacao", &T::TipoDeInformacao}};
    }
};

struct TGerLogLgpd
{
    TGerLogLgpdCapaModel Capa;
    TGerLogInformacaoModel Item;

    static constexpr auto JsonFields()
    {
        using T = TGerLogLgpd;
        return std::tuple{JsonField{"Capa", &T::Capa}, JsonField{"Item", &T::Item}};
    }
};

/// The records of one operation, in the order added: the body that the back end receives.
struct TGerLogLgpdContainer
{
    std::vector<TGerLogLgpd> Filtro;

    void AdicionaLog(TGerLogLgpdCapaModel capa, TGerLogInformacaoModel info)
    {
        Filtro.push_back({std::move(capa), std::move(info)});
    }
    void AdicionaLog(TGerLogLgpd info) { Filtro.push_back(std::move(info)); }
    void AdicionaLog(const std::vector<TGerLogLgpd>& lista) { Filtro.insert(Filtro.end(), lista.begin(), lista.end()); }

    static constexpr auto JsonFields() { return std::tuple{JsonField{"Filtro", &TGerLogLgpdContainer::Filtro}}; }
};

/// One transmission, as the caller describes it.
struct TRegistroLgpd
{
    int empresa = 0;
    int revenda = 0;
    int usuario = 0;
    int cliente = 0;
    QString processo;
    QString tipoDeInformacao;
    QString instituicao;
    QString cnpj;
    /// A `TGerLogLgpdDadosEnviadosModel` as JSON (`MontaDadosEnviadosLgpd`); empty, or unreadable, for none.
    QString jsonDadosEnviados;
};

class TLogLgpd
{
public:
    TLogLgpd(TdmConexao& conexao, TRequisicoesWeb& web) : m_conexao(conexao), m_web(web) {}

    /// Makes sure that `chave` has a log; one that exists is kept.
    void CriaLogLgpd(int chave);
    /// Adds a record under `chave`, creating its log, unless no log exists at all.
    void AdicionaLogLgpd(int chave, const TRegistroLgpd& registro);
    /// Posts the records of `chave` and drops them, whatever the outcome. False when there were none, or the post
    /// failed.
    bool EnviaLogLgpd(int chave);
    static QString MontaDadosEnviadosLgpd(const TGerLogLgpdDadosEnviadosModel& dados);

    /// The customer that the back end's data-protection service knows by this CPF; 0 when none, or on any failure.
    int BuscaCodCliente(const QString& cpf);

    /// For tests: the records waiting under `chave`, or none.
    const TGerLogLgpdContainer* Log(int chave) const;

private:
    TdmConexao& m_conexao;
    TRequisicoesWeb& m_web;
    std::optional<std::map<int, TGerLogLgpdContainer>> m_logs;
};
