// The desk's patient page: the record's calculated fields and its refusal of inserts,
// the family-health unit by the installation's rule and the fees page's earlier procedures.
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>

#include "MesaFixture.h"
#include "fixtures/AjudaGravada.h"
#include "core/xPrograma.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Checks the patient page of the desk through the rows it reads and the state of its datasets and
// controls. A test first writes its rows, then calls mesaNaFamilia(), which commits them, has the
// shared patient read again and opens a new desk on the family page; rows written after that call
// are not part of what was loaded. The family list is then read through familia(), and other tests
// work on the record, the procedures panel, the save and cancel buttons and the help button.
class MesaPaciente : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        codigocps = atendimento();
        posiciona(codigocps);
    }
    // The extra columns decide whether the patient belongs to the family, by member number or by
    // address.
    void membro(int codigo, const char* nome, const QVariantMap& colunas)
    {
        support::insertRow(db(), "PACIENTE", junta({{"CODIGOPAC", codigo}, {"A_NOME", nome}}, colunas));
    }
    TCad_CPSMed& mesaNaFamilia()
    {
        // Makes the test's rows visible to other transactions while this one goes on being usable.
        db().defaultTransaction().commitRetaining();
        // The shared patient is read again with what the test wrote.
        Dados->Paciente->close();
        TCad_CPSMed& m = criaMesa();
        m.PageControl5()->setCurrentWidget(m.TabSheet12());
        m.MostraPaginaRegistro(m.TabPacientes());
        // The record is closed to change its parameter and opened again, so that the family page,
        // chosen last, works from kPaciente.
        m.RegistroPaciente()->close();
        m.RegistroPaciente()->param("CODIGOPAC").setValue(kPaciente);
        m.RegistroPaciente()->open();
        m.PageControl7()->setCurrentWidget(m.TabUndFamilia());
        return m;
    }
    QStringList familia(TCad_CPSMed& m)
    {
        QStringList l;
        for (m.UndFamilia()->first(); !m.UndFamilia()->eof() && !m.UndFamilia()->isEmpty(); m.UndFamilia()->next())
            l << m.UndFamilia()->field("A_NOME").asString();
        return l;
    }
    int codigocps = 0;
};

// An empty code and an unknown one such as 9 both fall back to Out, the text of code 5.
TEST_F(MesaPaciente, theShortMaritalStatusOfEachCode)
{
    const std::pair<const char*, const char*> casos[] = {{"1", "Solt"}, {"2", "Cas."}, {"3", "Viu"}, {"4", "Disq"},
                                                         {"5", "Out"},  {"", "Out"},     {"9", "Out"}};
    for (const auto& [codigo, texto] : casos)
        EXPECT_EQ(TCad_CPSMed::EstadoCivilCurto(QString::fromLatin1(codigo)), QString::fromLatin1(texto)) << codigo;
    db::exec(db(), "UPDATE PACIENTE SET CIVIL = '5' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    TCad_CPSMed& m = mesaNaFamilia();
    EXPECT_EQ(m.RegistroPaciente()->field("ESTCIVIL").asString(), "Out");
    EXPECT_FALSE(m.RegistroPaciente()->field("IDADECOMPLETA").asString().isEmpty());
}

TEST_F(MesaPaciente, anInsertIntoThePatientRecordIsRefused)
{
    TCad_CPSMed& m = mesaNaFamilia();
    // The refusal shows this message and then aborts the append, so the record stays in Browse
    // with no half-made row.
    dialogs.expect(ui::Error, QStringLiteral("Selecione primeiro um atendimento"));
    EXPECT_THROW(m.RegistroPaciente()->append(), db::Abort);
    EXPECT_EQ(m.RegistroPaciente()->state(), db::State::Browse);
}

// With the parameter at 1 the family is found by CONVENIO and MATRICULA. Two blank numbers must
// not match, or all patients without a number under CONVENIO 1 would be one family.
TEST_F(MesaPaciente, byMemberNumberAnEmptyNumberGivesNoFamily)
{
    parametro("unidadefamilia", "1");
    membro(201, "SEM MATRICULA A", {{"CONVENIO", 1}});
    membro(202, "SEM MATRICULA B", {{"CONVENIO", 1}});
    TCad_CPSMed& m = mesaNaFamilia();
    // The query is open and has no rows, which is different from not having been run.
    EXPECT_TRUE(m.UndFamilia()->active());
    EXPECT_TRUE(familia(m).isEmpty());
    // The first desk goes away before the patient is changed, and mesaNaFamilia() builds the next
    // one on the new number.
    mesa.reset();

    db::exec(db(), "UPDATE PACIENTE SET CONVENIO = 1, MATRICULA = '777' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    membro(203, "FILHO", {{"CONVENIO", 1}, {"MATRICULA", "777"}, {"NASC", QDateTime(QDate(2010, 1, 1), QTime())}});
    TCad_CPSMed& n = mesaNaFamilia();
    EXPECT_EQ(familia(n), (QStringList{"JOSE DA SILVA", "FILHO"}));
}

TEST_F(MesaPaciente, byAddressTheHouseholdIsListedOldestFirst)
{
    db::exec(db(), "UPDATE PACIENTE SET UF = 'BA', BAIRRO = 'CENTRO', NUMERO = '10' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    // The update above leaves CIDADE and ENDERECO alone, so these two must match what the fixture
    // gives the patient.
    const QVariantMap casa{{"UF", "BA"}, {"CIDADE", "SALVADOR"}, {"BAIRRO", "CENTRO"}, {"ENDERECO", "RUA DAS FLORES"},
                           {"NUMERO", "10"}};
    membro(211, "AVO", junta(casa, {{"NASC", QDateTime(QDate(1940, 1, 1), QTime())}}));
    // Number 12 replaces 10 in the shared address, which is enough to put this patient in another
    // house.
    membro(212, "VIZINHO", junta(casa, {{"NUMERO", "12"}}));
    TCad_CPSMed& m = mesaNaFamilia();
    EXPECT_EQ(familia(m), (QStringList{"AVO", "JOSE DA SILVA"}));
    m.PageControl7()->setCurrentWidget(m.TabDadosPaciente());
    // Leaving the family page closes its query.
    EXPECT_FALSE(m.UndFamilia()->active());
}

// The box opens the procedures and gives the panel a height of 175; unchecking closes them, hides
// the grid and leaves a strip of 20.
TEST_F(MesaPaciente, uncheckingEarlierAttendancesClosesTheirProceduresAndShrinksThePanel)
{
    TCad_CPSMed& m = mesaNaFamilia();
    m.CheckBox11()->click();
    ASSERT_TRUE(m.CheckBox11()->isChecked());
    EXPECT_TRUE(m.Procedimentos()->active());
    EXPECT_EQ(m.PanelProcedimentos()->height(), 175);
    m.CheckBox11()->click();
    EXPECT_FALSE(m.Procedimentos()->active());
    EXPECT_EQ(m.PanelProcedimentos()->height(), 20);
    EXPECT_TRUE(m.GridProcedimentos()->isHidden());
}

TEST_F(MesaPaciente, theFamilyPageSavesOrCancelsTheSharedPatient)
{
    // A patient the data module's rules accept.
    db::exec(db(), "UPDATE PACIENTE SET SEGURADO = A_NOME, GAVETA = 1, GAVETA1 = 1, MAE = 'MARIA', CODIGO = 1, "
                   "A_CODIGO1 = 1, UF = 'BA', CONVENIO = 1, ATIVO = 'S' WHERE CODIGOPAC = :P",
             {{"P", kPaciente}});
    TCad_CPSMed& m = mesaNaFamilia();
    // The button follows the state of the shared patient: disabled in Browse, enabled once an edit
    // has begun.
    EXPECT_FALSE(m.ConfirmarMoradia()->isEnabled());
    Dados->Paciente->edit();
    Dados->Paciente->field("FR1").setValue("S");
    EXPECT_TRUE(m.ConfirmarMoradia()->isEnabled());
    // No means that the changes are kept, so the dataset is still in Edit and can be saved
    // afterwards.
    dialogs.expect(ui::Warning, QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?"), ui::Button::No);
    m.CancelarMoradia()->click();
    EXPECT_EQ(Dados->Paciente->state(), db::State::Edit);
    m.ConfirmarMoradia()->click();
    EXPECT_EQ(Dados->Paciente->state(), db::State::Browse);
    // Trimmed so that padding of a fixed-width column does not matter.
    EXPECT_EQ(db::scalar(db(), "SELECT FR1 FROM PACIENTE WHERE CODIGOPAC = :P", {{"P", kPaciente}}).toString().trimmed(), "S");
}

TEST_F(MesaPaciente, theHelpButtonOpensTheDesksPageOfTheHelpSite)
{
    // Records the pages opened instead of showing them; the topic number, 5 here, is appended to
    // the base address.
    support::AjudaGravada ajuda(QStringLiteral("https://ajuda.local/topico?id="));
    TCad_CPSMed& m = mesaNaFamilia();
    m.SpeedButton10()->click();
    EXPECT_EQ(ajuda.abertas, QStringList{"https://ajuda.local/topico?id=5"});
}

}  // namespace WS_UNIDADE
}  // namespace
