// The consultation desk over the main data module as the program holds it: a logged
// user linked to a professional, one patient, the parameters of each test, and the desk
// created after them (creation reads the settings).
#pragma once

#include <QVariantMap>
#include <memory>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace mesatest {

class MesaTest : public dadostest::ProgramaTest {
protected:
    static constexpr int kMedico = 5;     // the logged user's professional
    static constexpr int kOutroMedico = 9;
    static constexpr int kPaciente = 100;

    MesaTest() : ProgramaTest(1) {}

    void SetUp() override;
    void TearDown() override;
    QVariantMap colunasConvenio() const override { return {{"AMBULATORIO", "S"}, {"EMERGENCIA", "S"}}; }
    // The attendance rules the program attaches to the shared datasets.
    void ligaRegras() override;

    // The parameter cache back to empty.
    void limpaParametros();
    // A professional with the given flags over active outpatient and emergency defaults.
    void medico(int codigo, const QString& nome, const QVariantMap& flags = {});
    // An attendance of the patient under `medresp`; returns its key.
    int atendimento(const QVariantMap& colunas = {});
    // Dados->CPS1 on that attendance.
    void posiciona(int codigocps);
    // Creates the desk (FormCreate) and, unless told, runs its first activation.
    TCad_CPSMed& criaMesa(bool ativa = true);
    // The desk (its rows committed first) on its attendance list read with these filters,
    // standing on `codigocps` when it is listed (0: wherever the list opens).
    struct FiltrosLista {
        bool eletivo = false, verTudo = false, finalizados = false, confere = true;
    };
    TCad_CPSMed& mesaNaListaDe(int codigocps, const FiltrosLista& filtros);
    // The desk (created) on a page of the attendance's record, its professional list on
    // `profissional`; a page already shown is shown again.
    TCad_CPSMed& mesaNaPagina(QWidget* (TCad_CPSMed::*pagina)() const, int profissional = kMedico);

    std::unique_ptr<TCad_CPSMed> mesa;
    ui::testing::ScriptedModal modal;
    GanchosCPSMed ganchosAntes;
};

}  // namespace mesatest
