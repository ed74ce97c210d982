// A failure that the program goes past is written to its log with what failed and why.
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

#include "core/xRegistroFalhas.h"

namespace {

// A Qt message handler is a plain function and cannot carry a list with it, so the test lends its
// own through this pointer.
QStringList* capturadas = nullptr;

void captura(QtMsgType, const QMessageLogContext&, const QString& texto)
{
    if (capturadas)
        capturadas->append(texto);
}

TEST(RegistroFalhas, theFailureAndItsMessageGoToTheLog)
{
    QStringList linhas;
    capturadas = &linhas;
    const QtMessageHandler anterior = qInstallMessageHandler(captura);
    try {
        throw std::runtime_error("lock conflict on no wait transaction\r\ndeadlock");
    } catch (...) {
        // The call passes no exception, so it has to be made inside the catch, while there is a
        // current one to read.
        RegistraFalha(QStringLiteral("Registro da entrada em LOGUSUARIO"));
    }
    try {
        throw 7;
    } catch (...) {
        RegistraFalha(QStringLiteral("Registro da saída em LOGUSUARIO"));
    }
    // Put back before the assertions, because a failed ASSERT leaves the test at once.
    qInstallMessageHandler(anterior);
    capturadas = nullptr;

    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], "workstation: Registro da entrada em LOGUSUARIO: lock conflict on no wait transaction deadlock");
    EXPECT_EQ(linhas[1], "workstation: Registro da saída em LOGUSUARIO: erro desconhecido");
}

}  // namespace
