// Eight workstations for a few seconds on one server, one of them killed with -9 and the
// server stopped and started again in the middle (half the users attach again at the
// handler's question, the others restart the program): nothing committed may be lost or
// doubled, and every invariant of the checker must hold. Then six workstations through
// the server's own faults. Times are not asserted here: the full run
// (bench/load/roda-carga) measures them.
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The run's output; the run itself must end with the checker's 0.
QString roda(const QStringList& opcoes)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral(WS_SOURCE_DIR "/bench/load/roda-carga"),
              opcoes + QStringList{QStringLiteral("-b"), QStringLiteral(WS_BINARY_DIR)});
    EXPECT_TRUE(run.waitForStarted());
    EXPECT_TRUE(run.waitForFinished(300000));
    const QString saida = QString::fromUtf8(run.readAll());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << saida.toStdString();
    return saida;
}

// Work was done and each invariant, by name, holds.
void confereInvariantes(const QString& saida)
{
    const QRegularExpressionMatch todas = QRegularExpression(QStringLiteral("^todas\\s+(\\d+)"),
                                                             QRegularExpression::MultilineOption)
                                              .match(saida);
    ASSERT_TRUE(todas.hasMatch());
    EXPECT_GT(todas.captured(1).toInt(), 20);
    for (const char* invariante :
         {"operações feitas ausentes ou com outros valores (perdidas)", "linhas dobradas ou sem operação no diário",
          "dois agendamentos do profissional no mesmo minuto", "dois ocupantes no mesmo leito ao mesmo tempo",
          "chaves repetidas ou detalhes sem mestre", "itens de conta com preço dobrado ou gravados pela metade",
          "exceções inesperadas ou operações sem desfecho",
          "atendimentos exportados sem um só contas a receber, ou cujo valor e parcelas não são os recibos"}) {
        const QRegularExpression linha(QRegularExpression::escape(QString::fromUtf8(invariante)) +
                                       QStringLiteral("\\s+violações: (\\d+)"));
        const QRegularExpressionMatch m = linha.match(saida);
        ASSERT_TRUE(m.hasMatch()) << invariante;
        EXPECT_EQ(m.captured(1).toInt(), 0) << invariante;
    }
}

TEST(CargaCurta, eightWorkstationsWithAKillAndARestartKeepEveryInvariant)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/firebird")))
        GTEST_SKIP() << "no Firebird server installed (scripts/setup installs it)";
    const QString saida = roda({QStringLiteral("-n"), QStringLiteral("8"), QStringLiteral("-t"), QStringLiteral("10"),
                                QStringLiteral("-k"), QStringLiteral("3"), QStringLiteral("-K"), QStringLiteral("1"),
                                QStringLiteral("-r"), QStringLiteral("-y")});
    SCOPED_TRACE(saida.toStdString());

    // The faults were injected.
    EXPECT_TRUE(saida.contains(QStringLiteral("Faltas injetadas: 1 kill -9, 1 reinício do servidor")));
    // Each fault was followed by a check of what was done and refused by then, the server's
    // restart among them, and none found a violation.
    EXPECT_TRUE(saida.contains(QRegularExpression(QStringLiteral("Conferências durante a carga: [1-9][0-9]*, com violações: 0,"))));
    EXPECT_TRUE(saida.contains(QRegularExpression(QStringLiteral("^conferência depois de [^:]*reinicio"),
                                                  QRegularExpression::MultilineOption)));
    EXPECT_FALSE(saida.contains(QRegularExpression(QStringLiteral("^conferência depois de .*(ausentes|gravadas|receber) [1-9]"),
                                                   QRegularExpression::MultilineOption)));
    // Half the users answer "Sim" when asked to try the lost server again (a workstation
    // caught in the server's own shutdown is told it was disconnected, and its user starts
    // the program again instead): whoever said it went on working.
    if (!saida.contains(QStringLiteral("Reconexões aceitas pelo usuário: 0 estações"))) {
        EXPECT_TRUE(saida.contains(QRegularExpression(QStringLiteral("Reconexões a pedido do usuário: [1-9]"))));
    }
    confereInvariantes(saida);
}

// The server frozen for 20 s, killed with -9 and started again, its database's disk full
// for 15 s: every failure is classified by its code and no invariant breaks.
TEST(CargaCurta, theServersOwnFaultsKeepEveryInvariant)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/firebird")))
        GTEST_SKIP() << "no Firebird server installed (scripts/setup installs it)";
    const QString saida = roda({QStringLiteral("-n"), QStringLiteral("6"), QStringLiteral("-t"), QStringLiteral("60"),
                                QStringLiteral("-y"), QStringLiteral("-C"), QStringLiteral("-M"), QStringLiteral("-D")});
    SCOPED_TRACE(saida.toStdString());

    EXPECT_TRUE(saida.contains(
        QStringLiteral("Faltas do servidor: 1 congelado (SIGSTOP), 1 kill -9 e reinício, 1 disco cheio")));
    // The kill -9 dropped the workstations' connections, each failure named by its code.
    EXPECT_TRUE(saida.contains(QRegularExpression(QStringLiteral("^  conexao\\s+3355447\\d\\d\\s"),
                                                  QRegularExpression::MultilineOption)));
    EXPECT_FALSE(saida.contains(QRegularExpression(QStringLiteral("^  \\?\\s"), QRegularExpression::MultilineOption)))
        << "a failure the workstation did not classify";
    confereInvariantes(saida);
}

}  // namespace
