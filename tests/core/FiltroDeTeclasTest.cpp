// A box's keys reach the form's handler; a key the handler takes never reaches the box,
// and a failing handler goes to the central guard instead of out of the event loop (its
// key then types as any key the handler left).
#include "core/xFiltroDeTeclas.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/ui/Application.h"

namespace {

TEST(FiltroDeTeclas, theHandlerTakesOrLeavesEachKey)
{
    QLineEdit caixa;
    QList<int> vistas;
    caixa.installEventFilter(new FiltroDeTeclas(&caixa, [&vistas](QKeyEvent* e) {
        vistas << e->key();
        return e->key() == Qt::Key_F1;
    }));
    QTest::keyClick(&caixa, Qt::Key_F1);
    QTest::keyClick(&caixa, Qt::Key_A);
    EXPECT_EQ(vistas, (QList<int>{Qt::Key_F1, Qt::Key_A}));
    EXPECT_EQ(caixa.text(), "a");
}

TEST(FiltroDeTeclas, aFailingHandlerGoesToTheGuard)
{
    QString recebida;
    const auto anterior = ui::Application::setExceptionHandler([&recebida](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            recebida = QString::fromUtf8(x.what());
        }
    });
    QLineEdit caixa;
    caixa.installEventFilter(new FiltroDeTeclas(&caixa, [](QKeyEvent*) -> bool { throw std::runtime_error("falhou"); }));
    QTest::keyClick(&caixa, Qt::Key_B);
    ui::Application::setExceptionHandler(anterior);
    EXPECT_EQ(recebida, "falhou");
    EXPECT_EQ(caixa.text(), "b");
}

}  // namespace
