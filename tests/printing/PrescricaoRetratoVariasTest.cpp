// The report of an attendance's prescriptions: the schedule captions from the start hour,
// the legend of the nurses who scheduled doses, the bed and the prescriptions it skips.
#include <gtest/gtest.h>

#include "FichasAtendimentoFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/util/IniFile.h"
#include "printing/prescriptions/xRelPrescricaoRetratoVarias.h"

namespace fichasatendimentotest {
namespace {

class PrescricaoRetratoTest : public FichasAtendimentoTest {
protected:
    void TearDown() override
    {
        // The report entry may keep its report after printing, so it is released before the base
        // class clears the fixture.
        LiberaPrescricaoRetratoVarias();
        FichasAtendimentoTest::TearDown();
    }
    // Inserts a prescription that the report accepts, flagged "S" and dated 04/05/2026 at 09:00.
    // The given columns go second into junta, and the tests rely on them replacing the defaults,
    // as with IMPRESSO "N".
    int prescricao(const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "NOTAMED",
                                  junta({{"CODIGOCPS", codigocps}, {"A_MEDICOS", kMedico}, {"IMPRESSO", "S"},
                                         {"DATAHORA", QDateTime(QDate(2026, 5, 4), QTime(9, 0))}},
                                        colunas),
                                  "A_NOTAMED")
            .toInt();
    }
    // The QX columns hold the codes of the users who scheduled doses; the legend is built from
    // them.
    void item(int notamed, const char* nome, const QVariantMap& qx = {})
    {
        support::insertRow(db(), "NOTAMED5", junta({{"PRESCRICAO", notamed}, {"MONITORIZACAO", nome}}, qx));
    }
    // The council number goes into MATRICULA, which is where the legend's COREN figure comes from.
    void usuario(int codigo, const char* nome, const char* coren)
    {
        support::insertRow(db(), "USUARIOS", {{"CODIGO", codigo}, {"A_NOME", nome}, {"MATRICULA", coren}, {"ATIVO", "S"}});
    }
};

TEST_F(PrescricaoRetratoTest, TheCaptionsStartAtTheStartHour)
{
    // Twelve captions two hours apart, wrapping at midnight: from 7 the ninth is 23 and the next
    // 01. From 10 the last is 10 + 22 = 32, less 24, so 08.
    EXPECT_EQ(HorasPrescricao(7), QStringList({"07", "09", "11", "13", "15", "17", "19", "21", "23", "01", "03", "05"}));
    EXPECT_EQ(HorasPrescricao(10).first(), "10");
    EXPECT_EQ(HorasPrescricao(10).last(), "08");
    // A stored hour from the record wins when it is a real hour, and 0 counts as midnight, not as
    // missing. A null, 25 or -1 falls back to the parameter, and to 10 when that is empty: -1 with
    // "8" gives 8.
    const struct {
        QVariant hora;
        const char* parametro;
        int inicio;
    } casos[] = {{7, "", 7}, {0, "", 0}, {QVariant(), "", 10}, {QVariant(), "6", 6}, {25, "", 10}, {-1, "8", 8}};
    for (const auto& c : casos) {
        trocaParametro(QStringLiteral("inicioprescricao"), QString::fromLatin1(c.parametro));
        EXPECT_EQ(InicioPrescricao(c.hora), c.inicio) << c.hora.toString().toStdString() << "/" << c.parametro;
    }
    // The last case left the parameter at "8". Emptying it lets the ini line decide, and its 12
    // must win over the built-in 10.
    trocaParametro(QStringLiteral("inicioprescricao"), QString());
    IniConfig->writeString(QStringLiteral("prescricao"), QStringLiteral("inicio"), QStringLiteral("12"));
    EXPECT_EQ(InicioPrescricao(QVariant()), 12);
}

TEST_F(PrescricaoRetratoTest, TheLegendListsEachNurseOnceInFirstAppearanceOrder)
{
    usuario(21, "ENF MARIA", "1111");
    usuario(22, "ENF JOAO", "2222");
    // Items are read one after another, and the QX columns in order within each. The first item
    // has 22 in QX3 and 21 in QX5, so 22 leads; going through QX1 of both items first would put 21
    // ahead. The second item repeats both codes and adds nothing.
    const int a = prescricao();
    item(a, "PA", {{"QX3", 22}, {"QX5", 21}});
    item(a, "FC", {{"QX1", 21}, {"QX2", 22}});
    // Dated a day later, it is expected second, and with no codes in its item its legend must stay
    // empty.
    const int semCodigos = prescricao({{"DATAHORA", QDateTime(QDate(2026, 5, 5), QTime(9, 0))}});
    item(semCodigos, "TEMP");
    // Not flagged for printing, so it must not count among the two prescriptions below.
    prescricao({{"IMPRESSO", "N"}});
    TRelPrescricaoRetratoVarias r;
    r.codigocps = codigocps;
    ASSERT_TRUE(r.Prepara());
    ASSERT_EQ(r.prescricoes().size(), 2u);
    EXPECT_EQ(r.prescricoes()[0].legenda, QStringList({"22 - ENF JOAO COREN: 2222", "21 - ENF MARIA COREN: 1111"}));
    EXPECT_TRUE(r.prescricoes()[1].legenda.isEmpty());
    EXPECT_GE(r.document().pageCount(), 2);
    const QString texto = FichasAtendimentoTest::texto(r);
    // Two prescriptions print but only the first has a legend, so the heading must appear once.
    EXPECT_EQ(texto.count(QString::fromUtf8("Cód. Aprazador")), 1);
}

TEST_F(PrescricaoRetratoTest, UnflaggedPrescriptionsPrintNothing)
{
    // With only an unflagged prescription the print entry must produce no output at all; adding a
    // flagged one to the same attendance then gives one report.
    prescricao({{"IMPRESSO", "N"}});
    ImprimePrescricaoRetratoVarias(codigocps, false);
    EXPECT_TRUE(saidas.isEmpty());
    prescricao();
    ImprimePrescricaoRetratoVarias(codigocps, false);
    EXPECT_EQ(saidas.size(), 1);
}

TEST_F(PrescricaoRetratoTest, TheBedIsTheOneWhenThePrescriptionWasWritten)
{
    support::insertRow(db(), "ALAS", {{"A_ALA", 1}, {"A_NOME", "UTI"}});
    for (int l : {11, 12})
        support::insertRow(db(), "LEITOS", {{"LEITO", l}, {"A_NOME", QStringLiteral("L%1").arg(l)}, {"A_GRUPO", 1}});
    // HORA carries just a time of day, placed on 30/12/1899, the zero day of Delphi date values,
    // while DATA carries the day at midnight. The moment of a move is the two together.
    const QDateTime zero(QDate(1899, 12, 30), QTime());
    // Bed 11 is taken on 3 May at 08:00 and bed 12 on 4 May at 15:00. The prescription is from 4
    // May at 09:00, six hours before the move, so it belongs to bed 11; comparing the days alone
    // would pick bed 12.
    support::insertRow(db(), "INTER4", {{"INTER4NO", 1}, {"CODIGOINT", codigocps}, {"LEITO", 11}, {"A_ALA", 1},
                                        {"DATA", QDateTime(QDate(2026, 5, 3), QTime())}, {"HORA", zero.addSecs(8 * 3600)}});
    support::insertRow(db(), "INTER4", {{"INTER4NO", 2}, {"CODIGOINT", codigocps}, {"LEITO", 12}, {"A_ALA", 1},
                                        {"DATA", QDateTime(QDate(2026, 5, 4), QTime())}, {"HORA", zero.addSecs(15 * 3600)},
                                        {"DATAFIM", QDateTime(QDate(2026, 5, 6), QTime())}});
    prescricao();
    TRelPrescricaoRetratoVarias r;
    r.codigocps = codigocps;
    ASSERT_TRUE(r.Carrega());
    EXPECT_EQ(r.prescricoes()[0].leito, "UTI,L11");
    // Under plan 2 the place reads as the emergency room although both bed rows are still there.
    // Carrega runs again because the prescriptions already loaded hold the earlier text.
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET CODIGOPLA = 2 WHERE CODIGOCPS = :C"), {{"C", codigocps}});
    ASSERT_TRUE(r.Carrega());
    EXPECT_EQ(r.prescricoes()[0].leito, QString::fromUtf8("Emergência"));
}

}  // namespace
}  // namespace fichasatendimentotest
