// The prescription window over the main data module as the program holds it: a logged
// user linked to a professional allowed to prescribe, one patient, the parameters of each
// test, a clock the test sets, and the window created after them (creation reads the
// settings).
#pragma once

#include <QDateTime>
#include <QVariantMap>
#include <memory>

#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace notamedtest {

class NotaMedTest : public dadostest::ProgramaTest {
protected:
    static constexpr int kMedico = 5;
    static constexpr int kPaciente = 100;

    NotaMedTest() : ProgramaTest(1) {}

    void SetUp() override;
    void TearDown() override;

    // Today at that hour and minute.
    static QDateTime hoje(int hora, int minuto = 0) { return QDateTime(QDate::currentDate(), QTime(hora, minuto)); }
    static QDateTime amanha(int hora, int minuto = 0) { return hoje(hora, minuto).addDays(1); }

    // An attendance of the patient of that type (2 emergency, 3 inpatient ...).
    int atendimento(int tipo, const QVariantMap& colunas = {});
    // A stored prescription of the attendance by the logged user, dated now unless told.
    int prescricao(int codigocps, const QVariantMap& colunas = {});
    // The window, created with the clock at `agora`, opened by the main window for the attendance.
    TCad_NotaMed& abre(int codigocps, const QDateTime& agora = hoje(14));
    QVariant coluna(int prescricao, const char* nome);
    // The parameter cache back to empty.
    void limpaParametrosNotaMed();
    // A parameter of this program set anew, whether or not the test set it before.
    void trocaParametro(const QString& chave, const QString& valor);

    std::unique_ptr<TCad_NotaMed> form;
    ui::testing::ScriptedModal modal;
};

}  // namespace notamedtest
