#pragma once

// The data-lake tests' relay on the loopback and the dealership that they post: its company, its address and its
// customer, with the readers of the form posted and the day's trace.

#include "platform/files.h"
#include "services/functions/integrations/datalake.h"
#include "services/support/test_services.h"
#include "support/http_server.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

struct DataLake : ::testing::Test, TestServices
{
    DataLake()
    {
        LogIn();
        aplicacao.DadosRevenda.CNPJ = "11222333000181";
        aplicacao.DadosRevenda.Marca = "GM";
        aplicacao.DadosRevenda.NomeFantasia = "MATRIZ";
        aplicacao.DadosRevenda.RazaoSocial = "AUTO TESTE LTDA";
        aplicacao.Instalacao.URLRelayDataLake = server.Url();
        SaveFile(aplicacao.JuntoAoExecutavel("ZavorGvxDlkNfe.cfg"), "");
        db.Run(R"(
            insert into GER_TIPOVIA (TIPOVIA, DES_TIPOVIA) values (1, 'Rua');
            insert into FAT_CEP (CEP, COD_MUNICIPIO, UF) values ('1310100', '3550308', 'SP');
            insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR, CEP_ENTREGA, DDD_TELEFONE, TELEFONE, E_MAIL_TRABALHO)
                values (10, 'Auto Teste', 'J', '1310100', '11', '33334444', 'loja@auto.com');
            update GER_REVENDA set CLIENTE = 10, TIPOVIA = 1, ENDERECO = 'Augusta', NRO_ENDERECO = '100',
                CEP = '1310100', CIDADE = 'São Paulo', BAIRRO = 'Centro', COD_CNAE_FISCAL = '4511101',
                INSC_ESTADUAL = '123', INSC_MUNICIPAL = '456' where EMPRESA = 1 and REVENDA = 1;
            update GER_EMPRESA set DMN_DATALAKE = 'lago' where EMPRESA = 1;
        )");
    }

    QString Log() const { return QString::fromUtf8(ReadFile(lake.ArquivoLogDataLake())); }
    QStringList Enviados(const QString& tabela)
    {
        return db.Rows("select count(*) from " + tabela + " where ENVIADO_DATALAKE = 'S'");
    }
    static QUrlQuery Formulario(const ReceivedRequest& pedido)
    {
        return QUrlQuery(QString::fromUtf8(pedido.body).replace(u'+', u' '));
    }
    static QString Campo(const ReceivedRequest& pedido, const QString& nome)
    {
        return Formulario(pedido).queryItemValue(nome, QUrl::FullyDecoded);
    }

    FixedClock relogio{QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12, 13))};
    HttpServer server;
    TDataLake lake{conexao};
};
