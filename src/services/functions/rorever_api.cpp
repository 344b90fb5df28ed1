#include "services/functions/rorever_api.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "services/general/requisicoes_web.h"
#include "utils/json/parser.h"
#include "utils/rest/rest.h"

namespace {

/// The members of an item, in order, and the fields that fill them.
constexpr std::pair<const char*, const char*> membrosDoItem[] = {
    {"codigoFolha", "COD_PGTO"},         {"competencia", "COMPETENCIA"}, {"rubrica", "VERBA"},
    {"dataLancamento", "DT_LANCAMENTO"}, {"lotacao", "COD_LOTACAO"},     {"centroCusto", "COD_CENTRO_CUSTO"},
    {"referencia", "CP_REFERENCIA"},     {"valor", "VALOR_COMISSAO"},
};

Value Campo(const Dataset& registros, const Row& registro, const QString& nome)
{
    const Field* campo = registros.FindField(nome);
    return campo ? registro[*campo] : Value();
}

IJsonNode ParaJson(const Value& valor)
{
    switch (valor.Type()) {
    case ValueType::Integer: return valor.AsLargeInt();
    case ValueType::Float: return valor.AsFloat();
    default: return valor.AsString();
    }
}

bool TemCpf(const QString& cpf)
{
    return std::ranges::any_of(cpf, [](QChar caractere) { return caractere != u'0' && caractere != u' '; });
}

IJsonNode LeJson(const QString& texto)
{
    return ParseString(texto, {.strict = true, .order = JsonOrder::Insertion});
}

} // namespace

TRoreverAPI& TRoreverAPI::AddValorDefault(const QString& nome, const Value& valor)
{
    switch (valor.Type()) {
    case ValueType::Date:
    case ValueType::DateTime: m_valoresDefault.insert(nome, ParaJson(valor.AsDate())); break;
    case ValueType::Integer:
    case ValueType::Float: m_valoresDefault.insert(nome, TJsonCurrency::FromDouble(valor.AsFloat())); break;
    default: m_valoresDefault.insert(nome, ParaJson(valor)); break;
    }
    return *this;
}

bool TRoreverAPI::ImportarMovimento(const QString& identificacaoProcesso, const Dataset* registroMov)
{
    m_nomeArq.clear();
    m_erros.clear();
    m_cpfDoItem.clear();
    if (!registroMov) {
        m_erros.append("Registros não informados.");
        return false;
    }
    m_nomeArq = identificacaoProcesso + ".txt";
    if (registroMov->IsEmpty())
        return false;

    try {
        Envia("POST", "ImportarMovimento",
              TJsonNameTable({{"identificacaoProcesso", identificacaoProcesso},
                              {"itensMovimento", ItensMovimento(*registroMov)},
                              {"continuaProcesso", true}},
                             JsonOrder::Insertion));
    } catch (const Error& erro) {
        m_erros.append(erro.Message());
    }
    return m_erros.isEmpty();
}

bool TRoreverAPI::ExcluirMovimento(const QString& identificacaoProcesso)
{
    m_erros.clear();
    try {
        Envia("DELETE", "ExcluirMovimento",
              TJsonNameTable({{"identificacaoProcesso", identificacaoProcesso}}, JsonOrder::Insertion));
    } catch (const Error& erro) {
        m_erros.append(erro.Message());
    }
    if (m_erros.isEmpty())
        return true;
    m_erros.prepend("Ocorreram erros na execução:\r");
    return false;
}

IJsonNode TRoreverAPI::ItensMovimento(const Dataset& registros)
{
    TJsonNodeArray itens;
    QHash<QString, QString> cpfPorUsuario;
    for (const Row registro : registros.Rows()) {
        TJsonNameTable item(JsonOrder::Insertion);
        for (const auto& [membro, campo] : membrosDoItem) {
            const Value valor = Campo(registros, registro, campo);
            item.PutN(membro, valor.IsNull() ? m_valoresDefault.value(campo) : ParaJson(valor));
        }

        QString cpf = Campo(registros, registro, "CPF").AsString();
        if (!TemCpf(cpf)) {
            const QString usuario = Campo(registros, registro, "USUARIO").AsString().trimmed();
            if (!usuario.isEmpty() && !cpfPorUsuario.contains(usuario))
                cpfPorUsuario.insert(usuario, CpfDoUsuario(usuario));
            cpf = cpfPorUsuario.value(usuario);
        }
        item.PutO("cpf", cpf);
        m_cpfDoItem.insert(QString("itensMovimento[%1]").arg(itens.Add(std::move(item))), cpf);
    }
    return itens;
}

QString TRoreverAPI::CpfDoUsuario(const QString& usuario) const
{
    const Parameters chave{ParseInteger(usuario)};
    const QString doVendedor = m_conexao.Escalar("select CPF from FAT_VENDEDOR where USUARIO = ?", chave).AsString();
    if (!doVendedor.trimmed().isEmpty())
        return doVendedor;
    return m_conexao.Escalar("select coalesce(CPF, '0') from GER_USUARIO where USUARIO = ?", chave).AsString();
}

void TRoreverAPI::Envia(const QString& metodo, const QString& operacao, const IJsonNode& corpo)
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const QString rota = QString("Rorever/%1/%2/%3").arg(operacao).arg(aplicacao.Empresa).arg(aplicacao.Revenda);
    try {
        const QString json = corpo.AsJSon({.escape = true});
        LeResposta(QELUtils::RequisicaoRESTAutenticada(AcessoDoUsuario(m_conexao), rota, metodo, json).texto);
    } catch (const QELUtils::ErroREST& erro) {
        const QString texto = erro.Resposta().texto.trimmed();
        m_erros.append(texto.isEmpty() ? QString("Erro %1").arg(erro.Resposta().codigoRetorno) : texto);
    }
}

/// Only an empty answer and an empty list of refused items mean success.
void TRoreverAPI::LeResposta(QString texto)
{
    if (texto.trimmed().isEmpty())
        return;
    IJsonNode resposta = LeJson(texto);
    if (resposta.IsType(TJsonType::stString) && !resposta.AsString().isEmpty()) {
        texto = resposta.AsString();
        resposta = LeJson(texto);
    }

    if (const TJsonNodeArray* recusados = resposta.GetA("naoImportados")) {
        for (const IJsonNode& item : *recusados) {
            // "menssagem" is how the back end spells it.
            if (item.IsType(TJsonType::stObject))
                m_erros.append("CPF " + item.GetN("cpf").AsJSon() + ": " + item.GetS("menssagem"));
        }
        return;
    }
    if (const TJsonNameTable* erros = resposta.GetO("errors").AsObject())
        LeErrosDeValidacao(*erros);
    else if (const IJsonNode erro = resposta.GetO("error"); erro.IsPresent())
        m_erros.append(erro.AsString().trimmed().isEmpty() ? erro.AsJSon() : erro.AsString());
    if (m_erros.isEmpty())
        m_erros.append(texto);
}

/// Gathers the messages in one line per employee.
void TRoreverAPI::LeErrosDeValidacao(const TJsonNameTable& erros)
{
    for (const auto& [nome, valor] : erros.Members()) {
        const TJsonNodeArray* mensagens = valor.AsArray();
        const QString mensagem = (mensagens ? mensagens->GetO(mensagens->Length() - 1) : valor).AsJSon();
        const auto cpf = m_cpfDoItem.constFind(nome.section(u'.', 0, 0));
        if (cpf == m_cpfDoItem.cend()) {
            m_erros.append(mensagem);
            continue;
        }
        const QString prefixo = "CPF: " + *cpf + ": ";
        const auto linha = std::ranges::find_if(m_erros, [&](const QString& erro) { return erro.startsWith(prefixo); });
        if (linha == m_erros.end())
            m_erros.append(prefixo + mensagem);
        else
            *linha += ", " + mensagem;
    }
}
