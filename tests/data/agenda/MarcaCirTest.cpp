// Surgery bookings.
#include <gtest/gtest.h>

#include "AgendaFixture.h"
#include "platform/db/EngineError.h"

using namespace agendatest;

namespace {

// Drives the surgery booking dataset the way a form would: append or edit, set fields, post, then
// read the fields back or count rows in MARCACIRURGIA. A refusal is checked in two steps, the
// expected dialog first and then the call that must throw db::Abort. SetUp opens the dataset after
// the base fixture is ready, so rows added later without going through m() show up only after a
// close and a new open.
class MarcaCir : public AgendaTest {
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        m().open();
    }
    db::DataSet& m() { return *Dados->MarcaCir; }
};

TEST_F(MarcaCir, aBookingWithoutProfessionalIsStoredWithCodeZero)
{
    // Zero means that no professional is selected. The booking must hold 0 and not null, because
    // the count at the end filters on A_MEDICOS = 0, which a null would not match.
    selecionaProfissional(0);
    m().append();
    EXPECT_EQ(m().field("A_MEDICOS").asInteger(), 0);
    EXPECT_EQ(m().field("FEITO").asString(), "0");
    // The stamp is today's date at 00:00, not the moment of the append.
    EXPECT_EQ(m().field("CADASTRADOEM").asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    m().post();   // no time needed
    EXPECT_EQ(contaLinhas("MARCACIRURGIA", "A_MEDICOS = 0 AND FEITO = '0'"), 1);
}

TEST_F(MarcaCir, newBookingTakesTheSelectedSurgeon)
{
    m().append();
    EXPECT_EQ(m().field("A_MEDICOS").asInteger(), medico);
}

TEST_F(MarcaCir, theSupplementaryCodeIsLookedUpHere)
{
    m().append();
    // These three codes have no procedure row in this test and still pass. 17120000, one of the
    // free codes for appointments, is looked up here and refused until its row exists.
    for (const char* livre : {"17120012", "17120020", "17120039"})
        m().field("CODIGOAMB").setValue(QString::fromLatin1(livre));
    dialogs.expect(ui::Error, QStringLiteral("Procedimento não Cadastrado!"));
    EXPECT_THROW(m().field("CODIGOAMB").setValue(QStringLiteral("17120000")), db::Abort);
    const int serv = procedimento("17120000", 1, {{"A_NOME", "MATERIAL ESPECIAL"}});
    m().field("CODIGOAMB").setValue(QStringLiteral("17120000"));
    EXPECT_EQ(m().field("CODIGOPROC").asInteger(), serv);
    EXPECT_EQ(m().field("A_NOME1").asString(), "MATERIAL ESPECIAL");
}

TEST_F(MarcaCir, procedureSexAndAgeOnTheBookingDate)
{
    const qint64 pac = paciente(QStringLiteral("RITA"), QStringLiteral("F"), QDate(2010, 5, 10));
    procedimento("31309054", 1, {{"A_SEXO", "M"}});
    procedimento("31303080", 1, {{"A_MINIMO", 16}, {"A_MAXIMO", 90}});
    m().append();
    m().field("CODIGOPAC").setValue(pac);
    EXPECT_EQ(m().field("PACIENTE").asString(), "RITA");
    dialogs.expect(ui::Error, QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\r"
                                             "Procedimento indicado apenas p/ o Sexo Masculino"));
    EXPECT_THROW(m().field("CODIGOAMB").setValue(QStringLiteral("31309054")), db::Abort);

    // The patient was born on 10/05/2010, so she is 15 on 09/05/2026 and 16 a day later. With
    // A_MINIMO 16, that one day turns the refusal into an acceptance. The date is set before the
    // code because the check runs when CODIGOAMB is set.
    m().field("DATA").setValue(QDateTime(QDate(2026, 5, 9), QTime(0, 0)));
    dialogs.expect(ui::Error, QStringLiteral("Imcopatibilidade Procedimento x Idade do Paciente\r"
                                             "Procedimento indicado apenas p/ idade >= 16 e <= 90\r"
                                             "A Idade do Paciente na data do Atendimento é de 15"));
    EXPECT_THROW(m().field("CODIGOAMB").setValue(QStringLiteral("31303080")), db::Abort);
    m().field("DATA").setValue(QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    m().field("CODIGOAMB").setValue(QStringLiteral("31303080"));
}

TEST_F(MarcaCir, suspendedOrUnlinkedPlansAreAccepted)
{
    convenio(4, {{"LIBERADO", "B"}});
    convenio(5, {{"LIBERADO", "C"}});
    m().append();
    // Situations B and C, which stop an ordinary appointment, pass here without a dialog. Only a
    // plan number that does not exist aborts.
    m().field("CONVENIO").setValue(4);
    EXPECT_EQ(m().field("A_NOME").asString(), "PLANO 4");
    m().field("CONVENIO").setValue(5);
    dialogs.expect(ui::Error, QStringLiteral("Convênio não Cadatrado"));
    EXPECT_THROW(m().field("CONVENIO").setValue(99), db::Abort);
}

TEST_F(MarcaCir, theSpecialtyIsCheckedOnceAPatientIsNamed)
{
    linha("ESPECIALIDADE", {{"CODESP", "12"}, {"NOME", "ORTOPEDIA"}});
    m().append();
    m().field("ESPECIALIDADE").setValue(QStringLiteral("99"));   // open booking
    // Naming the patient switches the specialty check on: 99 passed while PACIENTE was empty, and
    // 98 is now refused although neither code exists.
    m().field("PACIENTE").setValue(QStringLiteral("JOSE"));
    dialogs.expect(ui::Error, QStringLiteral("Especialidade não Cadastrado"));
    EXPECT_THROW(m().field("ESPECIALIDADE").setValue(QStringLiteral("98")), db::Abort);
    m().field("ESPECIALIDADE").setValue(QStringLiteral("12"));
    EXPECT_EQ(m().field("NOME").asString(), "ORTOPEDIA");

    dialogs.expect(ui::Information, QStringLiteral("Paciente não Cadastrado!"));
    EXPECT_THROW(m().field("CODIGOPAC").setValue(4242), db::Abort);
}

TEST_F(MarcaCir, arrivalAndTheLock)
{
    m().append();
    m().field("HORA").setValue(QDateTime(QDate(1899, 12, 30), QTime(7, 0)));
    // Both times lie on the same day, so only the clock counts: arrival at 07:30 for a 07:00
    // booking gives K when the row is posted.
    m().field("HORA1").setValue(QDateTime(QDate(1899, 12, 30), QTime(7, 30)));
    m().post();
    EXPECT_EQ(m().field("TIPO").asString(), "K");
    EXPECT_EQ(contaLinhas("MARCACIRURGIA", "TIPO = 'K'"), 1);

    m().edit();
    // The mark can be written because the row was still unlocked when this edit began. The next
    // edit finds it and is refused.
    m().field("ESTADO").setValue(QStringLiteral("\u00CF"));
    m().post();
    dialogs.expect(ui::Warning, QStringLiteral("Atenção\rNão é possivel modificar agendamento\rpois o mesmo se encontra travado!"));
    EXPECT_THROW(m().edit(), db::Abort);
}

TEST_F(MarcaCir, theListNumbersItsRowsInTheirOrder)
{
    // The rows go in as 9, 7, 8. Reading 7, 8, 9 with Ordem 1, 2, 3 shows that the numbers follow
    // the sorted list and not the order of insertion.
    for (int hora : {9, 7, 8})
        linha(QStringLiteral("MARCACIRURGIA"), {{"A_MEDICOS", 0},
                                                {"DATA", QDateTime(QDate(2026, 12, 1), QTime(0, 0))},
                                                {"HORA", QDateTime(QDate(1899, 12, 30), QTime(hora, 0))}});
    m().close();
    m().open();
    QList<int> ordem, horas;
    for (m().first(); !m().eof(); m().next()) {
        ordem << m().field("Ordem").asInteger();
        horas << m().field("HORA").asDateTime().time().hour();
    }
    EXPECT_EQ(horas, QList<int>({7, 8, 9}));
    EXPECT_EQ(ordem, QList<int>({1, 2, 3}));
}

TEST_F(MarcaCir, deletingAsksEveryoneTheMasterUserToo)
{
    entra(1, QStringLiteral("MESTRE"));
    m().append();
    m().post();
    // Two bookings are stored so that the last count tells the answers apart: No keeps both, Yes
    // removes one, and one is left.
    m().append();
    m().post();
    dialogs.expect(ui::Confirmation, QStringLiteral("Eliminar o Registro?"), ui::Button::No);
    EXPECT_THROW(m().remove(), db::Abort);
    dialogs.expect(ui::Confirmation, QStringLiteral("Eliminar o Registro?"), ui::Button::Yes);
    m().remove();
    EXPECT_EQ(contaLinhas("MARCACIRURGIA"), 1);
}

}  // namespace
