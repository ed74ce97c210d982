// The scale forms' tests: a fresh database, the messages in Portuguese and a user in,
// and a patient of a given age with an attendance.
#pragma once

#include <QDateTime>

#include "core/xMensagens.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"

namespace escalatest {

class EscalaTest : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        TraduzMensagens();
        entra();
    }
    // A patient born `anos` years before today, and the attendance `atendimento` of theirs.
    void pacienteComAnos(int codigoPac, const char* nome, int atendimento, int anos)
    {
        const QDate nascimento = QDate::currentDate().addYears(-anos);
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", codigoPac}, {"A_NOME", nome},
                                              {"NASC", QDateTime(nascimento, QTime(0, 0))}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", atendimento}, {"CODIGOPAC", codigoPac}});
    }
};

}  // namespace escalatest
