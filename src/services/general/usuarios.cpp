#include "services/general/usuarios.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "utils/passwords.h"

void TUsuarios::AtualizaVarLogin()
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    try {
        m_conexao.Banco().Execute("update GER_USUARIO set IP = ?, DTA_DIGITACAO_SENHA_ERRADA = null,"
                                  " NRO_DIGITACAO_SENHA_ERRADA = null where USUARIO = ?",
                                  {aplicacao.Execucao.IP, aplicacao.Usuario});
        LeVarLogin();
    } catch (const DatabaseError& erro) {
        m_conexao.SetMensagemErro(erro.Message());
    }
}

void TUsuarios::LeVarLogin()
{
    TAplicacao& aplicacao = m_conexao.Contexto();
    TDadosUsuario& dados = aplicacao.DadosUsuario;
    const auto naRevenda = [&](const QString& sql, int codigo) {
        return m_conexao.Consulta(sql + " and EMPRESA = ? and REVENDA = ?",
                                  {codigo, aplicacao.Empresa, aplicacao.Revenda});
    };

    if (Cursor linha =
            m_conexao.Consulta("select RAMAL_TELEFONICO from GER_USUARIO where USUARIO = ?", {aplicacao.Usuario});
        linha.Next())
        dados.RamalUsuario = linha[0].AsString();
    if (Cursor linha =
            naRevenda("select VENDEDOR, DEPARTAMENTO from FAT_VENDEDOR where USUARIO = ?", aplicacao.Usuario);
        linha.Next()) {
        dados.VendedorUsuario = linha[0].AsInteger();
        dados.DepartamentoUsuario = linha[1].AsInteger();
    }
    if (Cursor linha =
            naRevenda("select MODALIDADE from GER_DEPARTAMENTO where DEPARTAMENTO = ?", dados.DepartamentoUsuario);
        linha.Next())
        dados.Modalidade = linha[0].AsString();
    if (Cursor linha = naRevenda("select MECANICO from OFI_MECANICO where USUARIO = ?", aplicacao.Usuario);
        linha.Next())
        dados.MecanicoUsuario = linha[0].AsInteger();
    if (Cursor linha = m_conexao.Consulta("select TIPO_MARCA from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                                          {aplicacao.Empresa, aplicacao.Revenda});
        linha.Next())
        aplicacao.DadosRevenda.TipoMarca = linha[0].AsString();
}

bool TUsuarios::ValidaSenhaUsuario(int usuario, const QString& senha) const
{
    const QString guardada = Senha(usuario);
    return !guardada.isEmpty() && guardada.toUpper() == senha.toUpper();
}

QString TUsuarios::Senha(int usuario) const
{
    const QString cifrada = m_conexao.Escalar("select SENHA from GER_USUARIO where USUARIO = ?", {usuario}).AsString();
    return cifrada.isEmpty() ? QString() : QELUtils::Descriptografa(cifrada);
}

int TUsuarios::BuscaGerenteUsuario(int usuario) const
{
    return m_conexao.Escalar("select GERENTE from GER_USUARIO where USUARIO = ?", {usuario}).AsInteger();
}

TVendedorUsuario TUsuarios::BuscaVendedorPorUsuario(int empresa, int revenda, int usuario) const
{
    Cursor linha = m_conexao.Consulta(
        "select VENDEDOR, DEPARTAMENTO from FAT_VENDEDOR where EMPRESA = ? and REVENDA = ? and USUARIO = ?",
        {empresa, revenda, usuario});
    linha.Next();
    return {linha[0].AsInteger(), linha[1].AsInteger()};
}

int TUsuarios::BuscaUsuarioPorVendedor(int empresa, int revenda, int vendedor) const
{
    return m_conexao
        .Escalar("select USUARIO from FAT_VENDEDOR where EMPRESA = ? and REVENDA = ? and VENDEDOR = ?",
                 {empresa, revenda, vendedor})
        .AsInteger();
}

int TUsuarios::BuscaUsuarioAprovacao(const TChaveAprovacao& chave) const
{
    const Value aprovador =
        m_conexao.Escalar("select USUARIO_APROV from GER_APROVACAO where EMPRESA = ? and REVENDA = ? and CONTATO = ?"
                          " and FUNCAO = ? and APROVACAO = ?",
                          {chave.empresa, chave.revenda, chave.contato, chave.funcao, chave.aprovacao});
    // Null must not read as user 0, who holds every right.
    if (aprovador.IsNull())
        throw ConversionError(QString("A aprovação [%1] não possui usuário aprovador.").arg(chave.aprovacao));
    return aprovador.AsInteger();
}

TRentabilidadeMinima TUsuarios::RentabilidadeMinAtacVarejPorUsuario(int usuario) const
{
    Cursor linha = m_conexao.Consulta(
        "select PER_MARGEM_MIN_RENT_ATACADO, PER_MARGEM_MIN_RENT_VAREJO from GER_USUARIO where USUARIO = ?", {usuario});
    linha.Next();
    return {.atacado = std::max(linha[0].AsFloat(), 0.0), .varejo = std::max(linha[1].AsFloat(), 0.0)};
}

double TUsuarios::RentabilidadeMinUsuarioDepartamento(int usuario, int departamento) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const TRentabilidadeMinima minima = RentabilidadeMinAtacVarejPorUsuario(usuario);
    const Value modalidade = m_conexao.Escalar(
        "select MODALIDADE from GER_DEPARTAMENTO where EMPRESA = ? and REVENDA = ? and DEPARTAMENTO = ?",
        {aplicacao.Empresa, aplicacao.Revenda, departamento});
    return modalidade.AsString() == "A" ? minima.atacado : minima.varejo;
}
