// Eight workstations for a few seconds on one server, one of them killed with -9 and the
// server stopped and started again in the middle (half the users attach again at the
// handler's question, the others restart the program): nothing committed may be lost or
// doubled, and every invariant of the checker must hold. Times are not asserted here:
// the full run (bench/load/roda-carga) measures them.
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(CargaCurta, eightWorkstationsWithAKillAndARestartKeepEveryInvariant)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/firebird")))
        GTEST_SKIP() << "no Firebird server installed (scripts/setup installs it)";
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral(WS_SOURCE_DIR "/bench/load/roda-carga"),
              {QStringLiteral("-n"), QStringLiteral("8"), QStringLiteral("-t"), QStringLiteral("10"), QStringLiteral("-k"),
               QStringLiteral("3"), QStringLiteral("-K"), QStringLiteral("1"), QStringLiteral("-r"), QStringLiteral("-y"),
               QStringLiteral("-b"),
               QStringLiteral(WS_BINARY_DIR)});
    ASSERT_TRUE(run.waitForStarted());
    ASSERT_TRUE(run.waitForFinished(240000));
    const QString saida = QString::fromUtf8(run.readAll());
    SCOPED_TRACE(saida.toStdString());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);

    // The faults were injected.
    EXPECT_TRUE(saida.contains(QStringLiteral("Faltas injetadas: 1 kill -9, 1 reinício do servidor")));
    // Half the users answered "Sim" to the lost server's question and went on working.
    EXPECT_TRUE(saida.contains(QRegularExpression(QStringLiteral("Reconexões a pedido do usuário: [1-9]"))));
    // Work was done: the total line's done operations.
    const QRegularExpressionMatch todas = QRegularExpression(QStringLiteral("^todas\\s+(\\d+)"),
                                                             QRegularExpression::MultilineOption)
                                              .match(saida);
    ASSERT_TRUE(todas.hasMatch());
    EXPECT_GT(todas.captured(1).toInt(), 20);
    // Each invariant, by name, with no violation.
    for (const char* invariante :
         {"operações feitas ausentes ou com outros valores (perdidas)", "linhas dobradas ou sem operação no diário",
          "dois agendamentos do profissional no mesmo minuto", "dois ocupantes no mesmo leito ao mesmo tempo",
          "chaves repetidas ou detalhes sem mestre", "itens de conta com preço dobrado ou gravados pela metade",
          "exceções inesperadas ou operações sem desfecho"}) {
        const QRegularExpression linha(QRegularExpression::escape(QString::fromUtf8(invariante)) +
                                       QStringLiteral("\\s+violações: (\\d+)"));
        const QRegularExpressionMatch m = linha.match(saida);
        ASSERT_TRUE(m.hasMatch()) << invariante;
        EXPECT_EQ(m.captured(1).toInt(), 0) << invariante;
    }
}

}  // namespace
