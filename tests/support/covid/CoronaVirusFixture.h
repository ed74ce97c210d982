// The notification form over the main data module: two patients, each with an inpatient
// attendance, the master user logged in with the rights rows opened, the nationality
// rows, and the message boxes and modal forms scripted.
#pragma once

#include <QMdiArea>

#include "fixtures/dados/ProgramaFixture.h"
#include "platform/ui/testing/ScriptedModal.h"

class TCoronaVirus;

namespace covidtest {

class CoronaVirusTest : public dadostest::ProgramaTest {
protected:
    static constexpr int kPaciente = 300;
    static constexpr int kOutroPaciente = 301;
    static constexpr int kMedico = 40;

    CoronaVirusTest() : ProgramaTest(1) {}
    void SetUp() override;
    void TearDown() override;

    // A notification of `cps` with its inclusion stamps and the given columns; its ID.
    int notificacao(int cps, const QVariantMap& colunas = {});
    // The form opened from the menu's way.
    TCoronaVirus& abre();
    // One column of the stored patient.
    QVariant colunaPaciente(int codigo, const QString& nome);

    int codigocps = 0;
    int outroCodigocps = 0;
    QMdiArea area;
    ui::testing::ScriptedModal modal;
};

}  // namespace covidtest
