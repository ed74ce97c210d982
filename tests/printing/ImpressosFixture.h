// The documents frame over the main data module: a user linked to a professional, one
// patient with an attendance standing in CPS1, the user.ini lines of each test, and the
// prints captured instead of printed.
#pragma once

#include <QStringList>
#include <memory>

#include "printing/documents/xfrImpresso.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace impressostest {

class ImpressosTest : public dadostest::ProgramaTest {
protected:
    static constexpr int kMedico = 5;
    static constexpr int kOutroMedico = 9;
    static constexpr int kPaciente = 100;

    ImpressosTest() : ProgramaTest(1) {}
    void SetUp() override;
    void TearDown() override;
    // One key of user.ini [relatorios].
    void ajuste(const QString& chave, const QString& valor);

    int modelo(const QString& titulo, const QByteArray& texto, int medico = 0, const QString& papel = {},
               const QString& tipo = QStringLiteral("RECEITA"));
    TfrImpresso& criaFrame();
    // A company of its own for every plan, the shared plans and companies read again.
    void empresaDoPlano(int codigo, const QString& razao);
    // The text pdftotext reads from the last captured print.
    QString textoDoPdf(report::Report& relatorio);

    int codigocps = 0;
    std::unique_ptr<TfrImpresso> frame;
    ui::testing::ScriptedModal modal;
    QStringList impressos;   // layout titles, in print order
    QString ultimoTexto;     // pdftotext of the last print
};

}  // namespace impressostest
