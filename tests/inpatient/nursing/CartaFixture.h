// The nursing chart over the main data module as the program holds it: a logged nurse
// linked to a professional, one patient admitted three days ago on a plan priced by the
// account rules, the parameters of each test, and the chart created after them.
#pragma once

#include <QDateTime>
#include <QVariantMap>
#include <memory>

#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace cartatest {

class CartaTest : public dadostest::ProgramaTest {
protected:
    static constexpr int kConvenio = 10;
    static constexpr int kPaciente = 100;
    static constexpr int kMedico = 5;        // the logged user's professional
    static constexpr int kOutroMedico = 9;
    static constexpr int kColega = 8;        // another user, linked to kOutroMedico
    static constexpr int kTabelaHon = 1;

    CartaTest() : ProgramaTest(kConvenio) {}

    void SetUp() override;
    void TearDown() override;
    QVariantMap colunasConvenio() const override;
    void preparaBanco() override;
    void ligaRegras() override;

    // The logged user becomes `usuario` (kUsuario or kColega), as a new login does.
    void entraComo(int usuario);
    // The parameter cache back to empty.
    void limpaParametros();
    // An inpatient attendance (type 3 unless told) admitted at 08:00 three days ago,
    // with Dados->CPS1 standing on it.
    int internacao(const QVariantMap& colunas = {});
    // A note stored directly.
    int nota(int usuario, const QDateTime& quando, const QString& tipo, const QVariantMap& mais = {});
    // A procedure of the plan's fee table.
    void servico(const QString& codigo);
    // Creates the chart and, unless told, activates it as the window does.
    TCad_Enfermagem& criaCarta(bool ativa = true);
    // Counts rows with a condition on :C (the attendance).
    int linhas(const char* sql);

    static QDate admissao() { return QDate::currentDate().addDays(-3); }

    int codigocps = 0;
    std::unique_ptr<TCad_Enfermagem> carta;
    ui::testing::ScriptedModal modal;
};

}  // namespace cartatest
