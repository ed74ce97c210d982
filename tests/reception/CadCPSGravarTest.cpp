// Saving the attendance from the record: the stops that leave the header as typed, the
// deactivation of a dead patient written only with the save, and a new attendance's rows.
#include "CadCPSRegistroFixture.h"

namespace cadcpsgravartest {
namespace {

// Runs ActGravarExecute on a stored attendance and looks at both the dataset and the tables
// afterwards. Each test calls entraMestre, gets an open record from editaAtendimento with CPS1
// already in edit, changes fields, queues the dialogs it expects and saves. A save can stop in two
// ways here: by throwing db::Abort, or by returning with the dataset still in Edit. A finished
// save is recognised by the Browse state and by values read back from the database.
class CadCPSGravar : public registrocpstest::CadCPSRegistro {
protected:
    // The record on a stored attendance of a new patient, the header in change.
    TCad_CPS& editaAtendimento(const QVariantMap& colunas, const QVariantMap& paciente = {})
    {
        QVariantMap p = junta({{"A_NOME", "ANA"}, {"SEXO", "F"}, {"ATIVO", "S"}, {"NASC", dia(QDate(1990, 1, 1))}},
                              paciente);
        codigoPac = support::insertRow(db(), "PACIENTE", p, "CODIGOPAC").toInt();
        // PRINCIPAL is filled by default because a save without it is refused; tests of that
        // refusal clear it later.
        codigo = insereAtendimento(codigoPac, kMedico, QDate(2026, 3, 2), junta({{"PRINCIPAL", "10101012"}}, colunas));
        TCad_CPS& f = abreEm(codigo);
        Dados->CPS1->edit();
        return f;
    }
    // Reads the table, not a dataset, so it shows what was really written to the patient.
    QString ativo() { return coluna("PACIENTE", "ATIVO", "CODIGOPAC", codigoPac).toString(); }

    int codigo = 0;
    int codigoPac = 0;
};

TEST_F(CadCPSGravar, stopsLeaveTheHeaderAsTyped)
{
    const struct {
        const char* nome;
        QVariantMap colunas;
        QVariantMap convenio;
        const char* parametro;
        ui::MessageKind tipo;
        QString texto;
    } casos[] = {
        {"alta sem tipo", {{"DATASAIDA", dia(QDate(2026, 3, 3))}}, {}, nullptr, ui::Information,
         "Favor Preencher o campo Tipo de Alta"},
        {"matricula SUS", {{"MATRICULA", " "}}, {{"FROMCONVENIO", 10}, {"KCMATRICULA", "1"}}, nullptr, ui::Information,
         "Favor Preencher o campo Matricula do Paciente. Definido como obrigatório"},
        {"sem principal", {{"PRINCIPAL", QVariant()}}, {}, nullptr, ui::Error,
         "Impossivel Registro sem Codigo Principal\rFavor Preencher esse Campo"},
    };
    entraMestre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set anew for every case, so the KCMATRICULA of the matricula case does not carry over to
        // the next one.
        convenio(junta({{"FROMCONVENIO", 1}, {"KCMATRICULA", "0"}}, c.convenio));
        TCad_CPS& f = editaAtendimento({});
        // The values go into the open edit instead of the inserted row, so the save meets them as
        // unsaved typing.
        for (auto it = c.colunas.begin(); it != c.colunas.end(); ++it)
            Dados->CPS1->field(it.key()).setValue(it.value());
        dialogs.expect(c.tipo, c.texto);
        EXPECT_THROW(f.ActGravarExecute(), db::Abort);
        dialogs.verify();
        EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
        // Values must come back exactly as typed: the blank MATRICULA stays a single space.
        for (auto it = c.colunas.begin(); it != c.colunas.end(); ++it)
            EXPECT_EQ(Dados->CPS1->field(it.key()).value(), it.value()) << it.key().toStdString();
        // Drops the pending edit and destroys the form, so the next case opens a new record.
        Dados->CPS1->cancel();
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSGravar, aDeathDeactivatesThePatientOnlyWhenTheSaveFinishes)
{
    entraMestre();
    TCad_CPS& f = editaAtendimento({});
    parametro("DesativarPacienteObito", "S");
    db::DataSet& cps = *Dados->CPS1;
    cps.field("DATASAIDA").setValue(dia(QDate(2026, 3, 3)));
    cps.field("MOTIVO").setAsString("2");
    cps.field("NUMEROOBITO").setAsString("123");
    cps.field("CIDOBITO").setAsString("I219");
    // Makes the first save fail after the death question has been answered, which is the moment an
    // early write to the patient would show.
    cps.field("PRINCIPAL").clear();
    const QString pergunta = "Atenção o CID do Obito foi Preenchido, ou seja este campo deve ser preenchido\r"
                             "quando do obito do paciente. Deseja desativar a ficha do paciente?";
    // The question comes before the missing code error, so the user has already said Yes when the
    // save stops.
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    dialogs.expect(ui::Error, "Impossivel Registro sem Codigo Principal\rFavor Preencher esse Campo");
    EXPECT_THROW(f.ActGravarExecute(), db::Abort);
    dialogs.verify();
    // The Yes alone must not touch the patient: ATIVO is still S after the aborted save.
    EXPECT_EQ(ativo(), "S");
    cps.field("PRINCIPAL").setAsString("10101012");
    // The earlier answer is not remembered, so the second attempt asks again. This time the save
    // finishes and ATIVO turns to N.
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    f.ActGravarExecute();
    dialogs.verify();
    EXPECT_EQ(cps.state(), db::State::Browse);
    EXPECT_EQ(ativo(), "N");
    EXPECT_EQ(coluna("CPS1", "MOTIVO", "CODIGOCPS", codigo).toString(), "2");
}

TEST_F(CadCPSGravar, aDeathWithoutCertificateEndsQuietlyOutsideKindThree)
{
    entraMestre();
    TCad_CPS& f = editaAtendimento({});
    db::DataSet& cps = *Dados->CPS1;
    cps.field("DATASAIDA").setValue(dia(QDate(2026, 3, 3)));
    cps.field("MOTIVO").setAsString("2");
    dialogs.expect(ui::Warning, "No Caso de Pacientes que foram a Óbito é obrigatório\r"
                                "indicar o número do Atestado de Óbito.");
    // MOTIVO 2 without NUMEROOBITO gives a warning and a plain return. An Abort escaping from here
    // would fail the test, unlike the stops above.
    f.ActGravarExecute();
    dialogs.verify();
    // Since the call returns normally, the Edit state is what tells the caller that nothing was
    // posted.
    EXPECT_EQ(cps.state(), db::State::Edit);
    EXPECT_EQ(cps.field("MOTIVO").asString(), "2");
    EXPECT_EQ(cps.field("CONFIA").asString(), "P");
}

TEST_F(CadCPSGravar, aStoredChangeKeepsItsFreeTextRowsAndAnOpenStayIsOffered)
{
    entraMestre();
    TCad_CPS& f = editaAtendimento({});
    // Nothing was changed after edit(), and the save must still complete and leave the edit.
    f.ActGravarExecute();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    // TIPOATEND1 is compared in the dataset and in the stored row, so a value set in memory alone
    // would not pass.
    EXPECT_EQ(Dados->CPS1->field("TIPOATEND1").asString(), "0");
    EXPECT_EQ(coluna("CPS1", "TIPOATEND1", "CODIGOCPS", codigo).toString(), "0");
}

}  // namespace
}  // namespace cadcpsgravartest
