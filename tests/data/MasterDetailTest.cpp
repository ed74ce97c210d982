// The details follow their master: when it moves, they reopen with its values.
#include "fixtures/dados/DadosFixture.h"
#include "fixtures/Rows.h"

namespace dadostest {
namespace {

class MasterDetail : public DadosTest {};

TEST_F(MasterDetail, planPricesFollowThePlanAsItScrolls)
{
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", 1}, {"A_NOME", "PARTICULAR"}});
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", 2}, {"A_NOME", "UNIMED"}});
    support::insertRow(db(), "PRECOS", {{"CONVENIO", 1}, {"A_CODIGOAMB", "10101012"}, {"CODIGO", 1}, {"A_QUANTIDA", 1.0}});
    support::insertRow(db(), "PRECOS", {{"CONVENIO", 2}, {"A_CODIGOAMB", "20101010"}, {"CODIGO", 1}, {"A_QUANTIDA", 2.0}});
    support::insertRow(db(), "PRECOS", {{"CONVENIO", 2}, {"A_CODIGOAMB", "20101020"}, {"CODIGO", 1}, {"A_QUANTIDA", 3.0}});

    // The plans open on the first one, which has a single price; the second has two, so the record
    // count tells which plan the details belong to.
    Dados->Convenio->open();
    Dados->Precos->open();
    ASSERT_EQ(Dados->Precos->recordCount(), 1);
    EXPECT_EQ(Dados->Precos->field("A_CODIGOAMB").asString(), QStringLiteral("10101012"));

    // Only the master is moved. Precos is not touched, so going from one row to two shows that it
    // reopened by itself with CONVENIO 2.
    Dados->Convenio->next();
    EXPECT_EQ(Dados->Precos->recordCount(), 2);
    EXPECT_EQ(Dados->Precos->field("CONVENIO").asInteger(), 2);

    Dados->Convenio->prior();
    EXPECT_EQ(Dados->Precos->recordCount(), 1);
}

TEST_F(MasterDetail, attendanceItemsFollowTheAttendanceHeader)
{
    // The first attendance gets one item and the second gets two, so the counts below show which
    // header the items follow.
    const QVariant a = support::insertRow(db(), "CPS1", {{"CONVENIO", 1}, {"CODIGOPLA", 1}}, "CODIGOCPS");
    const QVariant b = support::insertRow(db(), "CPS1", {{"CONVENIO", 1}, {"CODIGOPLA", 2}}, "CODIGOCPS");
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", a}, {"CODIGOAMB", "10101012"}});
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", b}, {"CODIGOAMB", "40301010"}});
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", b}, {"CODIGOAMB", "40301020"}});

    // Until re-aimed, the header shows the attendance created last.
    Dados->CPS1->open();
    Dados->CPS2->open();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").value().toLongLong(), b.toLongLong());
    EXPECT_EQ(Dados->CPS2->recordCount(), 2);

    // The callers' way: the condition line (index 4) replaced and the header reopened.
    Dados->CPS1->close();
    // The replacement goes by position, so a line added above the condition in the header's SQL
    // would make this overwrite the wrong one. The parameter is set after the text that names it
    // and before the opening that reads it.
    Dados->CPS1->sql().setLine(4, QStringLiteral("WHERE CPS1.CODIGOCPS = :CODIGOCPS"));
    Dados->CPS1->param("CODIGOCPS").setValue(a);
    Dados->CPS1->open();
    // Nobody reopened CPS2: closing and opening the header must be enough to bring it back active,
    // now with the one item of the first attendance.
    ASSERT_TRUE(Dados->CPS2->active());
    EXPECT_EQ(Dados->CPS2->recordCount(), 1);
    EXPECT_EQ(Dados->CPS2->field("CODIGOAMB").asString(), QStringLiteral("10101012"));
}

TEST_F(MasterDetail, theHeaderShowsNothingWhenTheLastAttendanceWasDeleted)
{
    const QVariant a = support::insertRow(db(), "CPS1", {{"CONVENIO", 1}, {"CODIGOPLA", 1}}, "CODIGOCPS");
    // The key has been handed out but its row is gone; the opening must then give an empty dataset
    // and not an error.
    db::exec(db(), "DELETE FROM CPS1 WHERE CODIGOCPS = :K", {{"K", a}});
    Dados->CPS1->open();
    EXPECT_TRUE(Dados->CPS1->isEmpty());
}

TEST_F(MasterDetail, theHeaderJoinsItsPatientAndProfessional)
{
    const QVariant pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "MARIA DA SILVA"}, {"APELIDO", "MARIAZINHA"},
                                                              {"SEXO", "F"}}, "CODIGOPAC");
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 3}, {"A_NOME", "DR. JOAO"}, {"A_CPF", "12345678909"}});
    // CODIGOPAC and MEDRESP are the links through which the header finds the patient's and the
    // professional's columns.
    support::insertRow(db(), "CPS1", {{"CONVENIO", 1}, {"CODIGOPLA", 1}, {"CODIGOPAC", pac}, {"MEDRESP", 3}});
    Dados->CPS1->open();
    // On the header A_NOME holds the patient's APELIDO, here "MARIAZINHA", and the name as
    // registered is in NOMEREAL. Code that needs the registered name must not read A_NOME.
    EXPECT_EQ(Dados->CPS1->field("A_NOME").asString(), QStringLiteral("MARIAZINHA"));
    EXPECT_EQ(Dados->CPS1->field("NOMEREAL").asString(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(Dados->CPS1->field("SEXO").asString(), QStringLiteral("F"));
    EXPECT_EQ(Dados->CPS1->field("NOMEMEDICO").asString(), QStringLiteral("DR. JOAO"));
    EXPECT_EQ(Dados->CPS1->field("CPFMEDICO").asString(), QStringLiteral("12345678909"));
}

}  // namespace
}  // namespace dadostest
