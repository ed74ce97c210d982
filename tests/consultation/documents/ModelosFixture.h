// The bulletin, ICU visit and nursing consultation forms over the main data module: a
// patient with an inpatient attendance, a professional, the rights rows of the user as
// the login opens them, and the prints and message boxes scripted.
#pragma once

#include <QDate>

#include "fixtures/dados/ProgramaFixture.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace modelostest {

class ModelosTest : public dadostest::ProgramaTest {
protected:
    static constexpr int kPaciente = 300;
    static constexpr int kMedico = 40;

    ModelosTest() : ProgramaTest(1) {}
    void SetUp() override;
    void TearDown() override;

    // A patient; a null birth date stores none.
    void paciente(int codigo, const QString& nome, const QDate& nascimento = {}, const QVariantMap& colunas = {});
    // An attendance of `paciente` of type `tipo` (2: inpatient).
    int atendimento(int paciente, int tipo = 2, const QVariantMap& colunas = {});
    // The user's rights row for a program, and the rights rows opened as the login does;
    // the rights dataset is left on that row, the current program's.
    void direitos(int usuario, const char* incluir, const char* alterar, const char* excluir);
    // Logs `usuario` in (user 1 is the master) with the rights rows opened.
    void entraCom(int usuario);

    // The program's parameter `chave` set to `valor` (replacing an earlier value).
    void defineParametro(const QString& chave, const QString& valor);

    int codigocps = 0;
    ui::testing::ScriptedModal modal;
};

}  // namespace modelostest
