// The program ends when the system tells it to, also with a database attached (the
// embedded engine takes over both signals at its attach) and from inside a modal dialog.
#include <QDialog>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "startup/xEncerramentoPorSinal.h"
#include "support/DatabaseTest.h"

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
                         [](const auto& info) { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT"); });

}  // namespace
