#include "services/functions/aftersales/classificacao_clientes.h"

#include "core/conexao.h"
#include "platform/formats.h"
#include "services/functions/aftersales/ciclo_sql.h"
#include "services/general/customers/credito_cliente.h"
#include "services/general/geral_server.h"
#include "utils/dates.h"
#include "utils/text.h"

#include <QRegularExpression>

namespace {

/// Each item company.dealership of the list as a condition on the two fields, joined with "or".
QString MontaFiltroEmpresaRevenda(const QString& lista, const QString& campoEmpresa, const QString& separador,
                                  const QString& campoRevenda, std::vector<Value>& valores)
{
    static const QRegularExpression item(R"(^\s*(\d+)\s*\.\s*(\d+)\s*$)");
    QStringList condicoes;
    for (const QString& parte : lista.split(separador, Qt::SkipEmptyParts)) {
        if (parte.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch achado = item.match(parte);
        if (!achado.hasMatch())
            throw Error(QString("O local de compra [%1] não é um par empresa.revenda.").arg(parte.trimmed()));
        condicoes << QString("(%1 = ? and %2 = ?)").arg(campoEmpresa, campoRevenda);
        valores.push_back(achado.captured(1).toInt());
        valores.push_back(achado.captured(2).toInt());
    }
    return condicoes.join(" or ");
}

/// The vehicles that the customer owns now, with their follow-up record, model, family and latest sale.
constexpr auto Veiculos =
    " from OFI_FICHA_PROPRIETARIO FP, OFI_FICHA_SEGUIMENTO FS, VEI_MODELO MO, VEI_FAMILIA FA, VEI_VEICULO VE"
    " where FP.CLIENTE = ? and FP.PROPRIETARIO_ATUAL = 'S' and FS.CHASSI = FP.CHASSI and MO.EMPRESA = FS.EMPRESA"
    " and MO.MODELO = FS.MODELO and FA.EMPRESA = MO.EMPRESA and FA.FAMILIA = MO.FAMILIA and VE.CHASSI = FS.CHASSI"
    " and VE.DTA_VENDA = (select max(V2.DTA_VENDA) from VEI_VEICULO V2 where V2.CHASSI = FS.CHASSI)";

} // namespace

QStringList TClassificacaoClientes::AjustaListaAspas(const QString& lista)
{
    QString texto = lista;
    const qsizetype ultima = texto.lastIndexOf('\'');
    texto.truncate(ultima + 1);
    if (texto.count('\'') % 2 != 0)
        texto.truncate(texto.lastIndexOf('\'', -2) + 1);
    QStringList codigos;
    static const QRegularExpression codigo("'([^']*)'");
    for (auto achado = codigo.globalMatch(texto); achado.hasNext();)
        codigos << achado.next().captured(1);
    return codigos;
}

int TClassificacaoClientes::ClassificaCliente(int Empresa, int Revenda, int Cliente, QDate DataProcessamento) const
{
    Database& banco = m_geral.Conexao().Banco();
    QStringList colunas{"CLASSIFICA_CLIENTE_ESPECIAL"};
    for (int n = 1; n <= 3; ++n) {
        for (const char* coluna : {"NRO_VEICULO_C", "PERIODO_AQUISICAO_C", "CONDICAO_C", "MARCA_C", "MODELO_C",
                                   "LOCAL_COMPRA_C", "TIPO_VEICULO_C", "REVISAO_C"})
            colunas << coluna + QString::number(n);
    }
    Cursor parametro = banco.Query("select " + colunas.join(", ")
                                       + " from CAC_PARAMETRO where EMPRESA = ?"
                                         " and REVENDA = ?",
                                   {Empresa, Revenda});
    if (!parametro.Next() || parametro["CLASSIFICA_CLIENTE_ESPECIAL"].AsString() != "S")
        return 0;
    const int recusa = m_geral.Credito().VerificaCreditoClienteA({.Empresa = Empresa,
                                                                  .Revenda = Revenda,
                                                                  .Cliente = Cliente,
                                                                  .Status = 1,
                                                                  .DataProcessamento = LocalMoment(DataProcessamento)});
    if (recusa > 0)
        return 0;
    int classe = 0;
    for (int n = 1; n <= 3 && classe == 0; ++n) {
        const auto campo = [&](const char* nome) { return parametro[nome + QString::number(n)]; };
        const TFaixaClassificacao faixa{.NroVeiculos = campo("NRO_VEICULO_C").AsInteger(),
                                        .Aquisicao = campo("PERIODO_AQUISICAO_C").AsInteger(),
                                        .Condicao = campo("CONDICAO_C").AsInteger(),
                                        .Marca = campo("MARCA_C").AsString(),
                                        .Modelo = campo("MODELO_C").AsString(),
                                        .Local = campo("LOCAL_COMPRA_C").AsString(),
                                        .NovoUsado = campo("TIPO_VEICULO_C").AsString()};
        if ((faixa.NroVeiculos > 0 || campo("REVISAO_C").AsString() == "S")
            && TestaParametroClassificacao(Cliente, faixa, DataProcessamento))
            classe = n;
    }
    if (classe > 0) {
        banco.Execute("update FAT_CLIENTE set TIPOCLI = ?, DTA_INCLUSAO_ESPECIAL = ? where CLIENTE = ?",
                      {QString::number(classe), DataProcessamento, Cliente});
    } else {
        banco.Execute("update FAT_CLIENTE set TIPOCLI = 'N', DTA_INCLUSAO_ESPECIAL = null where CLIENTE = ?",
                      {Cliente});
    }
    return classe;
}

bool TClassificacaoClientes::TestaParametroClassificacao(int Cliente, const TFaixaClassificacao& faixa,
                                                         QDate DataProcessamento) const
{
    Database& banco = m_geral.Conexao().Banco();
    std::vector<Value> valores{Cliente};
    QString filtro;
    const auto lista = [&](const QString& texto, const char* campo) {
        const QStringList codigos = AjustaListaAspas(texto);
        if (codigos.isEmpty())
            return;
        filtro += QString(" and %1 in (%2)").arg(campo, QELUtils::Marcadores(codigos.size()));
        for (const QString& codigo : codigos)
            valores.push_back(codigo);
    };
    lista(faixa.Marca, "FA.MARCA");
    lista(faixa.Modelo, "MO.MODELO");
    const QString locais = MontaFiltroEmpresaRevenda(faixa.Local, "FS.EMPRESA", ",", "FS.REVENDA", valores);
    if (!locais.isEmpty())
        filtro += " and (" + locais + ")";
    if (faixa.NovoUsado.startsWith('N'))
        filtro += " and VE.NOVO_USADO = 'N'";
    else if (faixa.NovoUsado.startsWith('U'))
        filtro += " and VE.NOVO_USADO = 'U'";
    if (faixa.Aquisicao > 0) {
        filtro += " and FS.DTA_VENDA >= ?";
        valores.push_back(QELUtils::SomaMes(DataProcessamento, -faixa.Aquisicao));
    }
    const Parameters parametros(valores);
    const bool veiculosSuficientes =
        banco.Scalar(QString("select count(FP.CHASSI) NRO_VEICULOS") + Veiculos + filtro, parametros).AsInteger()
        >= faixa.NroVeiculos;
    bool revisoesEmDia = false;
    if (veiculosSuficientes) {
        revisoesEmDia = true;
        Cursor veiculo = banco.Query(QString("select FP.CHASSI") + Veiculos + filtro, parametros);
        while (veiculo.Next()) {
            int devidas = 0;
            if (BuscaNroRevisoes(veiculo[0].AsString(), DataProcessamento, devidas) != devidas)
                revisoesEmDia = false;
        }
    }
    if (faixa.Condicao == 1)
        return veiculosSuficientes && revisoesEmDia;
    if (faixa.Condicao == 2)
        return veiculosSuficientes || revisoesEmDia;
    return false;
}

int TClassificacaoClientes::BuscaNroRevisoes(const QString& Chassi, QDate DataProcessamento, int& TotalRevisoes) const
{
    constexpr double MesMedio = 30.4375;
    Database& banco = m_geral.Conexao().Banco();
    const Dialect sql = banco.Sql();
    TotalRevisoes = 0;
    Cursor ficha = banco.Query(QString("select KM_ATUAL, DTA_ATUALIZACAO_KM, KM_MEDIA, %1 DTA_PRIMEIRA_VENDA"
                                       " from OFI_FICHA_SEGUIMENTO FICHA where CHASSI = ?")
                                   .arg(Ciclo::DataVenda(sql, "FICHA")),
                               {Chassi});
    ficha.Next();
    const QDate primeiraVenda = ficha["DTA_PRIMEIRA_VENDA"].AsDate();
    const int meses = primeiraVenda.isValid() ? int(double(primeiraVenda.daysTo(DataProcessamento)) / MesMedio) : 0;
    const qint64 quilometragem = qint64(ficha["KM_MEDIA"].AsInteger()) * meses;
    const QString doCiclo =
        QString(" from%1 where %2 and FICHA.CHASSI = ?").arg(Ciclo::Tabelas, Ciclo::CicloItens(sql));
    TotalRevisoes =
        banco
            .Scalar("select count(*) NRO_SERVICOS" + doCiclo + " and ((ITENS.KM <= ?) or (ITENS.QTD_MESES <= ?))",
                    {Chassi, quilometragem, meses})
            .AsInteger();
    return banco
        .Scalar(QString("select count(*) NRO_REALIZADOS from%1, CAC_CONTATO CC where %2 and FICHA.CHASSI = ?"
                        " and CC.CHASSI = FICHA.CHASSI and CC.TIPO_REVISAO_SERVICO = ITENS.TIPO_REVISAO_SERVICO"
                        " and ITENS.MAODEOBRA in (select S.MAODEOBRA from OFI_SERVICO_OS SO, OFI_SERVICO S"
                        " where SO.EMPRESA = CC.EMPRESA and SO.REVENDA = CC.REVENDA and SO.CONTATO = CC.CONTATO"
                        " and SO.SITUACAO = 'N' and S.EMPRESA = SO.EMPRESA and S.SERVICO = SO.SERVICO)")
                    .arg(Ciclo::Tabelas, Ciclo::CicloItens(sql)),
                {Chassi})
        .AsInteger();
}
