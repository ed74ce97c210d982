// The large label of model II over the shared attendance: the block's values, the age in
// whole years at the attendance, and Dados.Medicos put back after the print.
#include <QDate>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"
#include "printing/labels/xFicha_CPSMD.h"

namespace fichacpsmdtest {
namespace {

// Fixture for one form over one attendance. A test writes the records and moves Dados->CPS1 to the
// attendance, builds the form, calls Gera and then reads the captions by name.
class FichaCPSMDTest : public dadostest::ProgramaTest {
protected:
    FichaCPSMDTest() : ProgramaTest(5) {}
    // Needs ficha to be built, and Gera to have run if the captions are to be filled.
    QString valor(const char* nome) const { return ficha->valor(QString::fromLatin1(nome))->caption; }
    // Birth date and attendance date are parameters because the age is worked out from the two.
    // The returned key is already the current one in CPS1.
    int atendimento(const QDate& nasc, const QDate& data)
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 61}, {"A_NOME", "DRA. CLARA MENDES"}});
        // A second professional, so that the right name on the label shows a lookup by the
        // attendance's key and not just the only row there is.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 62}, {"A_NOME", "DR. OUTRO"}});
        const int pac = support::insertRow(db(), "PACIENTE",
                                           {{"A_NOME", "ANA LUIZA"}, {"SEXO", "F"}, {"NASC", nasc},
                                            {"ENDERECO", " RUA A "}, {"NUMERO", "10"}, {"BAIRRO", "CENTRO"},
                                            {"COMPLEMENTO", "AP 1"}, {"CIDADE", "RECIFE"}, {"UF", "PE"}},
                                           "CODIGOPAC")
                            .toInt();
        const int cps = insereAtendimento(pac, 61, data);
        db().defaultTransaction().commitRetaining();
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        return cps;
    }
    // Empty until the test has its records in place and builds the form over Dados.
    std::unique_ptr<TFicha_CPSMD> ficha;
};

TEST_F(FichaCPSMDTest, BlockHoldsTheAttendanceAndItsProfessional)
{
    atendimento(QDate(1990, 5, 4), QDate(2026, 5, 3));
    ficha = std::make_unique<TFicha_CPSMD>(*Dados);
    ficha->Gera();
    EXPECT_EQ(valor("A_NOME"), "ANA LUIZA");
    EXPECT_EQ(valor("A_DATAFAT"), "03/05/2026");
    // The day before the birthday: one year less than the difference of the years.
    EXPECT_EQ(valor("IDADE"), "35 anos");
    // The street is stored with spaces around it, which are trimmed before the parts are joined.
    EXPECT_EQ(valor("ENDERECO"), "RUA A, 10, CENTRO AP 1 - RECIFE/PE");
    EXPECT_EQ(valor("MEDICO"), "DRA. CLARA MENDES");
}

TEST_F(FichaCPSMDTest, MedicosIsPutBackAfterThePrint)
{
    // The attendance falls on the birthday itself, which already counts as a full year: 36,
    // against 35 one day earlier.
    atendimento(QDate(1990, 5, 4), QDate(2026, 5, 4));
    db::DataSet& medicos = *Dados->Medicos;
    medicos.close();
    const QStringList antes = medicos.sql().lines();
    medicos.open();
    // Besides the statement and the open state, the row Medicos stood on has to be restored, since
    // other code shares this data set; its key is kept for the comparison.
    const QVariant posicao = medicos.field(QStringLiteral("A_MEDICOS")).value();
    ficha = std::make_unique<TFicha_CPSMD>(*Dados);
    ficha->Gera();
    EXPECT_EQ(valor("IDADE"), "36 anos");
    EXPECT_EQ(medicos.sql().lines(), antes);
    EXPECT_TRUE(medicos.active());
    EXPECT_EQ(medicos.field(QStringLiteral("A_MEDICOS")).value(), posicao);
}

TEST_F(FichaCPSMDTest, PatientWithoutBirthDateIsZeroYears)
{
    // Neither a birth date nor a row for professional 61 exists here. The label must still be
    // produced, with zero years and an empty name.
    const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "SEM DATA"}}, "CODIGOPAC").toInt();
    Dados->PosicionaNaChave(*Dados->CPS1, insereAtendimento(pac, 61, QDate(2026, 1, 2)));
    ficha = std::make_unique<TFicha_CPSMD>(*Dados);
    ficha->Gera();
    EXPECT_EQ(valor("IDADE"), "0 anos");
    EXPECT_EQ(valor("MEDICO"), "");
}

}  // namespace
}  // namespace fichacpsmdtest
