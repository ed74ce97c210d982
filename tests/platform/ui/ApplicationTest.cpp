/*
 * Checks how an exception thrown in a slot or in guarded work ends up at an application-wide
 * handler, and how the terminate flag rules the event loop. The guard tests set a handler, make
 * something throw, then look at what was recorded and at the returned result. Handler and flag
 * belong to the whole process, so a test that changes one has to put it back, or the next test
 * starts from the wrong state.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "platform/db/EngineError.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

// Installs a handler that records what reaches it.
class RecordingHandler {
public:
    RecordingHandler()
    {
        // The lambda holds `this`, so the handler must not outlive this object: the destructor
        // puts the previous one back.
        previous_ = ui::Application::setExceptionHandler([this](std::exception_ptr e) {
            try {
                // An exception_ptr cannot be inspected, so it is thrown again to sort it by type.
                // EngineError is tried first so that its code is recorded rather than its text.
                std::rethrow_exception(e);
            } catch (const db::EngineError& error) {
                caught << "engine " + QString::number(error.gdscode());
            } catch (const std::exception& error) {
                caught << QString::fromStdString(error.what());
            } catch (...) {
                caught << "other";
            }
        });
    }
    ~RecordingHandler() { ui::Application::setExceptionHandler(previous_); }
    QStringList caught;

private:
    ui::Application::ExceptionHandler previous_;
};

// Has no Q_OBJECT: connecting by member pointer needs no entry in the meta-object.
class Receiver : public QObject {
public:
    void failOnToggle(bool checked)
    {
        if (checked)
            throw std::runtime_error("marcado");
    }
};

}  // namespace

TEST(ExceptionGuard, exceptionFromASlotReachesTheHandlerAndAbortDoesNot)
{
    RecordingHandler handler;
    QPushButton button;
    int step = 0;
    // Click 1 throws a plain error, click 2 an Abort, click 3 an engine error. Reaching step 3
    // shows that the connection outlives a throw; three throws but two records show that Abort is
    // swallowed silently.
    ui::connect(&button, &QPushButton::clicked, &button, [&] {
        ++step;
        if (step == 1)
            throw std::runtime_error("falhou");
        if (step == 2)
            throw db::Abort();
        throw db::EngineError(335544665, -803, "violation");
    });
    button.click();
    button.click();
    button.click();
    EXPECT_EQ(step, 3);
    EXPECT_EQ(handler.caught, (QStringList{"falhou", "engine 335544665"}));
}

TEST(ExceptionGuard, memberSlotsAndSlotsWithFewerArgumentsThanTheSignal)
{
    RecordingHandler handler;
    QPushButton button;
    button.setCheckable(true);
    Receiver receiver;
    ui::connect(&button, &QPushButton::toggled, &receiver, &Receiver::failOnToggle);
    int calls = 0;
    // Takes no argument although toggled carries a bool. It is connected after the slot that
    // throws, so calls == 2 also shows that the first slot's exception does not keep the second
    // from running.
    ui::connect(&button, &QPushButton::toggled, &receiver, [&] { ++calls; });
    button.toggle();   // checked: throws
    button.toggle();   // unchecked: fine
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(handler.caught, QStringList{"marcado"});
}

TEST(ExceptionGuard, guardedReportsWhetherTheWorkFinished)
{
    RecordingHandler handler;
    bool after = false;
    EXPECT_TRUE(ui::guarded([] {}));
    EXPECT_FALSE(ui::guarded([] { throw db::Abort(); }));
    if (ui::guarded([] { throw std::logic_error("x"); }))
        after = true;
    EXPECT_FALSE(after);
    EXPECT_EQ(handler.caught, QStringList{"x"});
}

TEST(ExceptionGuard, aFailingHandlerDoesNotEscape)
{
    // If the handler's own exception got out of guarded(), the next line would fail instead of
    // seeing false.
    auto previous = ui::Application::setExceptionHandler([](std::exception_ptr) { throw std::runtime_error("again"); });
    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("first"); }));
    ui::Application::setExceptionHandler(previous);
}

TEST(Application, terminateEndsTheLoopAndIsObservable)
{
    ui::Application::resetTerminated();
    bool ranBefore = false;
    // The timer fires once exec() is running, so terminate() meets a live loop.
    QTimer::singleShot(0, [&] {
        ranBefore = true;
        ui::Application::terminate();
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(ranBefore);
    EXPECT_TRUE(ui::Application::terminated());
    // Once terminated, the loop is not entered again.
    bool ranAfter = false;
    QTimer::singleShot(0, [&] { ranAfter = true; });
    EXPECT_EQ(ui::Application::run(), 0);
    EXPECT_FALSE(ranAfter);
    ui::Application::resetTerminated();
    // The second timer is still pending and writes to ranAfter by reference. It is fired here,
    // while that variable exists, and not in the loop of a later test.
    QCoreApplication::processEvents();
}

TEST(Application, terminateOutsideALoopOnlySetsTheFlag)
{
    ui::Application::resetTerminated();
    ui::Application::terminate();
    EXPECT_TRUE(ui::Application::terminated());
    ui::Application::resetTerminated();
    // A later modal loop still runs.
    bool ran = false;
    // Would return at once, with ran still false, if terminate() had left a quit pending.
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
        ran = true;
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(ran);
}
