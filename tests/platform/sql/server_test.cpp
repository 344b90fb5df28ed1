#include "platform/files.h"
#include "support/portas.h"
#include "support/printers.h"
#include "support/test_database.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool Answers(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected();
}

} // namespace

TEST(FirebirdServer, ChecksThePasswordAndServesOverTcp)
{
    // The database keeps its own users, so that the machine's are never touched.
    const TestDatabase file;
    const QString path = file.Settings().database;
    const quint16 port = PortaLivre();
    const QTemporaryDir root;
    SaveFile(root.filePath("firebird.conf"),
             QString("RemoteBindAddress = 127.0.0.1\nRemoteServicePort = %1\nSecurityDatabase = %2\n")
                 .arg(port)
                 .arg(path)
                 .toUtf8());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FIREBIRD", root.path());
    environment.insert("FIREBIRD_LOCK", root.path());

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start("isql-fb", {"-user", "SYSDBA", path});
    process.write("create user SYSDBA password 'segredo'; commit;\n");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished() && process.exitCode() == 0) << process.readAllStandardError().constData();

    process.start("/usr/sbin/firebird", QStringList());
    const auto stop = qScopeGuard([&] {
        process.kill();
        process.waitForFinished();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return Answers(port); }, 30'000));

    ConnectionSettings settings{
        .database = QString("127.0.0.1/%1:%2").arg(port).arg(path), .user = "sysdba", .password = "errada"};
    EXPECT_THROW(Database{settings}, DatabaseError);
    settings.password = "segredo";
    Database database(settings);
    database.Execute("create table T (NAME varchar(5), AMOUNT numeric(15,2), NOTES blob sub_type text)");
    Statement insert = database.Prepare("insert into T values (?, ?, ?)");
    insert.Execute({{}, 1, {}});
    EXPECT_EQ(insert.Execute({"ação", 1.005, "ç"}), 1);
    EXPECT_EQ(database.Scalar("select NAME || AMOUNT || NOTES from T where AMOUNT > ?", {1}), Value("ação1.01ç"));

    process.kill();
    process.waitForFinished();
    EXPECT_THROW(database.Scalar("select 1 from T"), DatabaseError);
}
