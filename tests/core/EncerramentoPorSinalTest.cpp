// The program ends when the system tells it to, also with a database attached (the
// embedded engine takes over both signals at its attach) and from inside a modal dialog.
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "core/xEncerramentoPorSinal.h"
#include "fixtures/DatabaseTest.h"

namespace {

class EncerramentoPorSinal : public support::DatabaseTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        RemoveEncerramentoPorSinal();
        ui::Application::resetTerminated();
        support::DatabaseTest::TearDown();
    }

    // Runs the message loop with a real modal dialog open inside it and the signal raised
    // while that dialog waits; a stuck loop gives up after five seconds.
    struct Resultado {
        int codigo = -1;
        bool dialogoVoltou = false;
        bool desistiu = false;
    };
    Resultado rodaComDialogo(int sinal)
    {
        Resultado r;
        QTimer limite;
        limite.setSingleShot(true);
        QObject::connect(&limite, &QTimer::timeout, [&] {
            r.desistiu = true;
            QCoreApplication::exit(99);
        });
        limite.start(5000);
        QTimer::singleShot(0, [&] {
            QDialog dialogo;
            QTimer::singleShot(0, &dialogo, [sinal] { ::raise(sinal); });
            dialogo.exec();
            r.dialogoVoltou = true;
        });
        r.codigo = ui::Application::run();
        return r;
    }
};

TEST_P(EncerramentoPorSinal, endsTheLoopAndTheModalDialogWithADatabaseAttached)
{
    db::scalar(db(), QStringLiteral("SELECT 1 FROM RDB$DATABASE"));   // the engine attaches
    InstalaEncerramentoPorSinal();

    const Resultado r = rodaComDialogo(GetParam());
    EXPECT_FALSE(r.desistiu);
    EXPECT_TRUE(r.dialogoVoltou);
    EXPECT_EQ(r.codigo, 0);
    EXPECT_TRUE(ui::Application::terminated());
}

TEST_P(EncerramentoPorSinal, aSignalBeforeTheLoopEndsItAsSoonAsItRuns)
{
    InstalaEncerramentoPorSinal();
    ::raise(GetParam());
    QTimer limite;
    bool desistiu = false;
    QObject::connect(&limite, &QTimer::timeout, [&] {
        desistiu = true;
        QCoreApplication::exit(99);
    });
    limite.start(5000);
    EXPECT_EQ(ui::Application::run(), 0);
    EXPECT_FALSE(desistiu);
    EXPECT_TRUE(ui::Application::terminated());
}

INSTANTIATE_TEST_SUITE_P(Sinais, EncerramentoPorSinal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& i) { return std::string(i.param == SIGTERM ? "SIGTERM" : "SIGINT"); });

// The missing-database message waits after the very first attach, which failed: the engine
// loaded with it and put its handlers on, and ours must be back before the user (or the
// system) answers. A process of its own, so that the engine loads on that attach.
TEST(EncerramentoPorSinalSemBanco, endsTheLoopAfterTheFirstAttachFailed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            db::Database::setAfterAttachAttempt(InstalaEncerramentoPorSinal);
            InstalaEncerramentoPorSinal();
            QTemporaryDir pasta;
            db::Database ausente(QStringLiteral("ausente"));
            ausente.setDatabaseName(pasta.filePath(QStringLiteral("nao-existe.fdb")));
            try {
                ausente.connect();
            } catch (const db::EngineError&) {
            }
            QTimer limite;
            limite.setSingleShot(true);
            QObject::connect(&limite, &QTimer::timeout, [] { QCoreApplication::exit(99); });
            limite.start(5000);
            bool voltou = false;
            QTimer::singleShot(0, [&] {
                QDialog dialogo;
                QTimer::singleShot(0, &dialogo, [] { ::raise(SIGTERM); });
                dialogo.exec();
                voltou = true;
            });
            const int codigo = ui::Application::run();
            if (!voltou || codigo != 0 || !ui::Application::terminated())
                std::_Exit(3);
            // Only the program's handler ran: the engine was not shut down behind its back.
            db::Database nova(QStringLiteral("nova"));
            nova.setDatabaseName(pasta.filePath(QStringLiteral("nova.fdb")));
            try {
                nova.create();
                db::scalar(nova, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
                nova.drop();
            } catch (const std::exception&) {
                std::_Exit(4);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
