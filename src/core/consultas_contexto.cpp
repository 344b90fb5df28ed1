#include "core/consultas_contexto.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/files.h"
#include "platform/formats.h"

#include <QDir>

namespace {

constexpr double Tolerancia = 0.00001;

void LePoliticas(const Cursor& parametro, TPoliticasPreco& politicas)
{
    int numero = 0;
    for (TPoliticasPreco::TPolitica& politica : politicas.Politica) {
        const QString n = QString::number(++numero);
        const double percentual = parametro["PCT_POLITICA_" + n].AsFloat();
        const double garantia = parametro["PCT_POLITICA" + n + "_GAR"].AsFloat();
        politica = {.Fator = percentual / 100, .Descricao = parametro["DES_POLITICA_" + n].AsString()};
        if (std::abs(percentual) > Tolerancia || std::abs(garantia) > Tolerancia)
            politicas.Usa_Politica_Preco = true;
    }
}

bool PerguntaSeTrocaSenha(MessageKind tipo, const QString& aviso)
{
    return Prompts::Current().Show({.kind = tipo,
                                    .text = aviso + "\r\nDeseja alterá-la agora?",
                                    .buttons = {Button::Yes, Button::No},
                                    .defaultButton = Button::No})
           == Button::Yes;
}

} // namespace

Cursor TConsultasContexto::DaRevenda(const QString& colunas, const QString& tabela) const
{
    return m_aplicacao.Conexao().Consulta(
        QString("select %1 from %2 where EMPRESA = ? and REVENDA = ?").arg(colunas, tabela),
        {m_aplicacao.Empresa, m_aplicacao.Revenda});
}

Value TConsultasContexto::ValorDaRevenda(const QString& coluna, const QString& tabela) const
{
    Cursor linha = DaRevenda(coluna, tabela);
    return linha.Next() ? linha[0] : Value();
}

void TConsultasContexto::VerificaPolitica()
{
    TPoliticasPreco novas;
    novas.Politica_Unica =
        m_aplicacao.Conexao()
            .Escalar("select POLITICA_VENDAPC from GER_USUARIO where USUARIO = ?", {m_aplicacao.Usuario})
            .AsString();
    Cursor parametro = DaRevenda("PCT_POLITICA_1, PCT_POLITICA1_GAR, DES_POLITICA_1, "
                                 "PCT_POLITICA_2, PCT_POLITICA2_GAR, DES_POLITICA_2, "
                                 "PCT_POLITICA_3, PCT_POLITICA3_GAR, DES_POLITICA_3, "
                                 "PCT_POLITICA_4, PCT_POLITICA4_GAR, DES_POLITICA_4",
                                 "PEC_PARAMETRO");
    if (parametro.Next())
        LePoliticas(parametro, novas);

    const int anterior = m_aplicacao.Parametros.Politicas.Politica_Atual;
    const std::optional<int> unica = TryParseInteger(novas.Politica_Unica);
    if (unica && std::ranges::any_of(novas.Politica, [](const auto& politica) { return politica.Fator > Tolerancia; }))
        novas.Politica_Atual = *unica;
    else if (novas.Usa_Politica_Preco && anterior >= 1 && anterior <= 4)
        novas.Politica_Atual = anterior;
    m_aplicacao.Parametros.Politicas = std::move(novas);
}

void TConsultasContexto::VerificaUsaPPSoJSON()
{
    m_aplicacao.Parametros.UsaPPSoJSON = ValorDaRevenda("USA_PPSO_JSON", "GER_PARAMETRO_PPS").AsBoolean();
}

void TConsultasContexto::VerificaParametrosVeiculos()
{
    Cursor parametro = DaRevenda("UTILIZA_PRECO_PACOTE, UTILIZA_PRECO_EDICAO", "VEI_PARAMETRO");
    const bool existe = parametro.Next();
    m_aplicacao.Parametros.Usa_Preco_Pacote = existe && parametro["UTILIZA_PRECO_PACOTE"].AsBoolean();
    m_aplicacao.Parametros.Usa_Preco_Edicao = existe && parametro["UTILIZA_PRECO_EDICAO"].AsBoolean();
}

void TConsultasContexto::VerificaDataEncerramento()
{
    Cursor parametro = DaRevenda("DATA_ENCERRAMENTO, PECA_MAIS_DE_UMA_TRIBUTACAO", "PEC_PARAMETRO");
    if (!parametro.Next())
        return;
    m_aplicacao.Parametros.DataEncerramento = parametro["DATA_ENCERRAMENTO"].AsDate();
    m_aplicacao.Parametros.Bitributacao = parametro["PECA_MAIS_DE_UMA_TRIBUTACAO"].AsBoolean();
}

bool TConsultasContexto::VerificaFordSEIS() const
{
    const Value utiliza = ValorDaRevenda("UTILIZA_FORDSEIS", "FOR_PARAMETRO");
    return !utiliza.IsNull() && utiliza.AsString() != "N";
}

bool TConsultasContexto::NaoUsaContabilidade()
{
    const std::pair revenda{m_aplicacao.Empresa, m_aplicacao.Revenda};
    if (const auto sabida = m_naoUsaContabilidade.find(revenda); sabida != m_naoUsaContabilidade.end())
        return sabida->second;
    Cursor linha = DaRevenda("NAO_USA_CONTABILIDADE", "GER_REVENDA");
    if (!linha.Next())
        return false;
    const bool naoUsa = linha[0].AsBoolean();
    m_naoUsaContabilidade = {{revenda, naoUsa}};
    return naoUsa;
}

bool TConsultasContexto::VerificaTrocaSenha()
{
    TDadosUsuario& usuario = m_aplicacao.DadosUsuario;
    usuario.UsuarioSenhaExpirada = false;
    const auto politica =
        m_aplicacao.Conexao().AbreDataset("select TROCA_SENHA_PERIODICA, QTDE_DIAS_TROCA_SENHA, QTDE_DIAS_AVISA_TROCA"
                                          " from GER_REVENDA where EMPRESA = 1 and REVENDA = 1");
    const Row regra = politica->Current();
    if (!regra["TROCA_SENHA_PERIODICA"].AsBoolean() || !usuario.DtaUltTrocaSenha.isValid())
        return false;

    const QDate limite = usuario.DtaUltTrocaSenha.addDays(regra["QTDE_DIAS_TROCA_SENHA"].AsInteger());
    const qint64 dias = m_aplicacao.Conexao().Relogio().date().daysTo(limite);
    usuario.UsuarioSenhaExpirada = dias <= 0;
    if (usuario.UsuarioSenhaExpirada)
        usuario.UsuarioTrocaSenha = PerguntaSeTrocaSenha(MessageKind::Warning, "Sua Senha expirou.");
    else if (dias <= regra["QTDE_DIAS_AVISA_TROCA"].AsInteger())
        usuario.UsuarioTrocaSenha =
            PerguntaSeTrocaSenha(MessageKind::Confirmation, QString("Sua Senha expira em [%1] dias.").arg(dias));
    else
        return false;
    return true;
}

QString TConsultasContexto::VerificaDiretorioWeb() const
{
    const TDadosRevenda& revenda = m_aplicacao.DadosRevenda;
    const QString relativa =
        revenda.DirArquivosWebPadrao + QString("%1.%2/").arg(m_aplicacao.Empresa).arg(m_aplicacao.Revenda);
    CreateFolder(revenda.DirArquivosWeb);
    CreateFolder(QDir(revenda.DirArquivosWeb).filePath(relativa));
    return relativa;
}
