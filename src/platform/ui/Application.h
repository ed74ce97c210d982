// The application object and the process-wide hooks every form relies on: the handler
// of escaping exceptions and the request to end the program.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // Last line of defence: an exception that still reaches the event dispatch.
    bool notify(QObject* receiver, QEvent* event) override;

    // The event loop; returns at once when terminate() came first (a cancelled login).
    static int run();

    // Ends the loop after the current event. The flag stays set (tests read it).
    static void terminate();
    static bool terminated();
    static void resetTerminated();   // tests

    // The process-wide handler of escaping exceptions; returns the previous one. With
    // none installed, the exception's text is shown in an error box.
    using ExceptionHandler = std::function<void(std::exception_ptr)>;
    static ExceptionHandler setExceptionHandler(ExceptionHandler handler);
    static void handleException(std::exception_ptr error) noexcept;
    // The default: an error box with the exception's text.
    static void showException(std::exception_ptr error);
};

}  // namespace ui
