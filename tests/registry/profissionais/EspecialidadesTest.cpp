// The specialties, health cards and attendance units of a professional.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "ProfissionaisFixture.h"
#include "data/consulta/xConsulta.h"
#include "platform/db/DataSource.h"

namespace profissionaistest {
namespace {

// Checks the rows that belong to a professional: specialties in DEFPROF1, health cards in
// PROFISSIONAL_CNS and units in ACESSO_UNIDADE. For the specialty and card tests abre creates
// professional 3, logs in, activates the form and shows the tab, and rows appended afterwards take
// the professional's number by themselves. A specialty code is checked while the field is being
// set, so a refusal comes before any post. The pickers run a consultation dialog whose scripted
// answer has to be queued before the call.
class Especialidades : public ProfissionalTest {
protected:
    db::DataSet& e() { return *form().EspecialMed; }
    void abre()
    {
        medico(3, "ANA");
        entraMestre();
        form().FormActivate();
        form().PageControl1->setCurrentWidget(form().Tela3);
        ASSERT_TRUE(e().active());
    }
};

TEST_F(Especialidades, aOneDigitCodeIsCompletedStoredAndNamed)
{
    abre();
    e().append();
    e().field("ESPECIALIDADE").setValue("5");
    // The code is completed before the lookup, so "5" finds the specialty stored as "05" and
    // brings its name.
    EXPECT_EQ(e().field("ESPECIALIDADE").asString(), "05");
    EXPECT_EQ(e().field("NOME").asString(), "CARDIOLOGIA");
    e().post();
    EXPECT_EQ(conta("DEFPROF1", "A_MEDICOS = 3 AND ESPECIALIDADE = '05'"), 1);
    // The main data module's list of the professional's specialties was read again.
    EXPECT_TRUE(Dados->EspMed->active());
}

// The set-up file gives codes of up to four letters ("PED", "ENF"): every column that keeps
// a specialty code holds them.
TEST_F(Especialidades, aCodeOfUpToFourLettersAsTheSetUpGivesIsStored)
{
    linha("ESPECIALIDADE", {{"CODESP", "PEDI"}, {"NOME", "PEDIATRIA"}, {"ATIVO", "S"}});
    abre();
    e().append();
    e().field("ESPECIALIDADE").setValue("PEDI");
    EXPECT_EQ(e().field("NOME").asString(), "PEDIATRIA");
    e().post();
    EXPECT_EQ(conta("DEFPROF1", "A_MEDICOS = 3 AND ESPECIALIDADE = 'PEDI'"), 1);
    // In Firebird's system tables RDB$RELATION_FIELDS ties a column to its field definition, and
    // RDB$FIELDS holds the length in characters. A column narrower than four fails here and is
    // named in the message.
    for (const auto& [tabela, coluna] : {std::pair{"DEFPROF1", "ESPECIALIDADE"}, {"SERVICOS", "ESPECIALIDADE"},
                                         {"CPS2", "ESPECIALIDADE"}, {"CPS1", "AIHESPECIALIDADE"}, {"CPS1", "ESPECIALIDADE"}})
        EXPECT_GE(db::scalar(db(), "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                                   "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = :T AND "
                                   "R.RDB$FIELD_NAME = :C",
                             {{"T", tabela}, {"C", coluna}})
                      .toInt(),
                  4)
            << tabela << "." << coluna;
}

// A professional saved with a main specialty of four letters keeps it and gets its row:
// nothing of the save is left behind a refusal. Read back from a second attachment.
TEST_F(Especialidades, aNewProfessionalsFourLetterSpecialtyIsSavedWithItsRow)
{
    linha("ESPECIALIDADE", {{"CODESP", "PEDI"}, {"NOME", "PEDIATRIA"}, {"ATIVO", "S"}});
    // Committed before the form is used, so a rollback during the save could not take the
    // specialty away with it.
    db().defaultTransaction().commitRetaining();
    entraMestre();
    form().FormActivate();
    novo(QStringLiteral("PAULA PEDIATRA"), QStringLiteral("8888"));
    ASSERT_TRUE(form().LookupEspecial->selectKey(QStringLiteral("PEDI")));
    form().ActGravarExecute();

    // Another connection sees only committed data, so a save left open in the first one would show
    // here as a missing row.
    db::Database outra(QStringLiteral("segunda"));
    outra.setDatabaseName(db().databaseName());
    outra.setUser(QStringLiteral("SYSDBA"));
    outra.connect();
    const QVariant medico = db::scalar(outra, "SELECT A_MEDICOS FROM MEDICOS WHERE A_NOME = 'PAULA PEDIATRA' AND ESPECIAL = 'PEDI'");
    // The number is the parameter of the next query, so the test stops here if the professional
    // was not found.
    ASSERT_FALSE(medico.isNull());
    EXPECT_EQ(db::scalar(outra, "SELECT COUNT(*) FROM DEFPROF1 WHERE A_MEDICOS = :M AND ESPECIALIDADE = 'PEDI'", {{"M", medico}}).toInt(), 1);
}

// One refused code with its expected message. The field nome becomes part of the test's name, so
// it must be unique and hold only letters, digits or underscores.
struct CasoRecusa {
    const char* nome;
    const char* codigo;
    const char* mensagem;
};

// Joins the fixture's helpers with the parameter, so each case starts from its own fresh form.
class Recusas : public Especialidades, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(Recusas, aRefusedCodeLeavesTheRowAsItWas)
{
    abre();
    e().append();
    // A row with "05" is posted first to give the duplicate case something to clash with; its "5"
    // is completed to "05" before the comparison.
    e().field("ESPECIALIDADE").setValue("05");
    e().post();
    e().append();
    dialogs.expect(ui::Error, QString::fromUtf8(GetParam().mensagem));
    EXPECT_THROW(e().field("ESPECIALIDADE").setValue(QString::fromLatin1(GetParam().codigo)), db::Abort);
    // The refusal empties only the field: the row stays in insertion and another code can be
    // typed.
    EXPECT_TRUE(e().field("ESPECIALIDADE").isNull());
    EXPECT_EQ(e().state(), db::State::Insert);
}

// The four cases are a code with no row, an inactive specialty, one already held by another row,
// and a lone letter. The last goes through the conversion to a number and fails there, although a
// code such as PEDI is accepted.
INSTANTIATE_TEST_SUITE_P(
    Codigos, Recusas,
    ::testing::Values(CasoRecusa{"inexistente", "42", "Especialidade não Cadatrada"},
                      CasoRecusa{"inativa", "09", "Especialidade HOMEOPATIA não esta ativa"},
                      CasoRecusa{"duplicadaEmOutraLinha", "5", "Especialidade CARDIOLOGIA já definida para este profissional"},
                      CasoRecusa{"letraSozinha", "X", "'X' não é um valor inteiro válido"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Especialidades, reTypingARowsOwnCodeIsAccepted)
{
    abre();
    e().append();
    e().field("ESPECIALIDADE").setValue("05");
    e().post();
    e().edit();
    // The search for duplicates has to leave out the row being edited, or setting its own "05"
    // again would be refused.
    e().field("ESPECIALIDADE").setValue("05");
    e().field("RQE").setValue("123");
    e().post();
    EXPECT_EQ(conta("DEFPROF1", "A_MEDICOS = 3 AND RQE = '123'"), 1);
}

TEST_F(Especialidades, aNewRowOfAnInactiveProfessionalStartsInactive)
{
    medico(4, "BIA", {{"ATIVO", "N"}});
    abre();
    // The form must stand on professional 4 before the append, because the new row takes both its
    // number and its ATIVO value from the current professional.
    form().PosicionaNoCodigo(4);
    e().append();
    EXPECT_EQ(e().field("A_MEDICOS").asInteger(), 4);
    EXPECT_EQ(e().field("ATIVO").asString(), "N");
}

TEST_F(Especialidades, thePickerWritesTheChosenCodeIntoANewRow)
{
    abre();
    CriaConsulta();
    // The key that opened the picker arrives as TeclaInicial. The script moves the dialog's query
    // to code 07 and returns 1, which the picker takes as a choice made.
    modal.answer<TConsulta>([](TConsulta& f) {
        EXPECT_EQ(f.TeclaInicial, "C");
        EXPECT_TRUE(f.DataSource->dataSet()->locate("CODESP", "07"));
        return 1;
    });
    // No append comes before this call: the picker starts the new row itself and leaves it
    // unposted.
    form().EspecialidadePicker("C");
    EXPECT_EQ(e().state(), db::State::Insert);
    EXPECT_EQ(e().field("ESPECIALIDADE").asString(), "07");
    EXPECT_EQ(e().field("NOME").asString(), "CLINICA MEDICA");
}

TEST_F(Especialidades, aHealthCardRowIsStampedAtInsertAndChange)
{
    abre();
    db::DataSet& c = *form().MedicoCNS;
    ASSERT_TRUE(c.active());
    c.append();
    EXPECT_EQ(c.field("PROFISSIONAL").asInteger(), 3);
    EXPECT_EQ(c.field("USER1").asInteger(), kMestre);
    EXPECT_FALSE(c.field("DATAUSER1").isNull());
    c.field("CNS").setValue("898000000043208");
    c.field("VALIDOATE").setValue(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    c.post();
    EXPECT_EQ(conta("PROFISSIONAL_CNS", "PROFISSIONAL = 3"), 1);
    c.edit();
    // Entering edit state is enough to stamp the second user, before a field is changed; the
    // insertion stamp uses the separate USER1 and DATAUSER1.
    EXPECT_EQ(c.field("USER2").asInteger(), kMestre);
    c.post();
    EXPECT_FALSE(coluna("PROFISSIONAL_CNS", "DATAUSER2", "PROFISSIONAL", 3).isNull());
}

TEST_F(Especialidades, theUnitTabFollowsTheParameterAndItsRowsAreOfProfessionals)
{
    linha("UNIDADENEGOCIO", {{"CODIGO", 2}, {"NOME", "UNIDADE CENTRO"}});
    // This row has the same number 3 but type P, so it must not appear among the professional's
    // units, which are stored with type M.
    linha("ACESSO_UNIDADE", {{"PESSOA", 3}, {"PESSOA_TIPO", "P"}, {"UNIDADE", 2}});
    medico(3, "ANA");
    {
        TCad_Medicos& sem = form();
        EXPECT_FALSE(sem.PageControl1->isTabVisible(sem.PageControl1->indexOf(sem.TabSheetUnidade)));
        EXPECT_FALSE(sem.Acesso_Unidade->active());
    }
    // The form is destroyed before the parameter changes, so that the next form() builds a new one
    // that reads it. The inner block above keeps the reference to the old form from being used
    // afterwards.
    form_.reset();
    parametro("ProducaoPorUnidade", "S");
    TCad_Medicos& f = form();
    EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheetUnidade)));
    ASSERT_TRUE(f.Acesso_Unidade->active());
    EXPECT_TRUE(f.Acesso_Unidade->isEmpty());
    CriaConsulta();
    modal.answer<TConsulta>([](TConsulta& c) {
        EXPECT_TRUE(c.DataSource->dataSet()->locate("CODIGO", 2));
        return 1;
    });
    // The picker leaves a new row with the chosen unit, which the test then posts itself.
    f.UnidadePicker();
    f.Acesso_Unidade->post();
    EXPECT_EQ(conta("ACESSO_UNIDADE", "PESSOA = 3 AND PESSOA_TIPO = 'M' AND UNIDADE = 2"), 1);
    EXPECT_EQ(f.Acesso_Unidade->field("NOME").asString(), "UNIDADE CENTRO");
}

}  // namespace
}  // namespace profissionaistest
