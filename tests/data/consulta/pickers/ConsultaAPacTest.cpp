// The attendance picker: patients by name, identity and registration, the attendances
// of the current patient newest first, and the Resultado flag the callers read.
#include <QDateTime>
#include <QLabel>
#include <QTest>

#include "PickersFixture.h"
#include "data/consulta/pickers/xConsultaAPac.h"

namespace pickerstest {
namespace {

// Runs the attendance picker over a few patients: the typed text selects the patients in Query1,
// and Consulta holds the attendances of the current one. Some tests script the dialog through the
// modal runner, others call its handlers directly without showing it. The caller sets Resultado to
// "0" before opening and reads "1" only after a choice. The picker is created once the rows are in
// and destroyed before the base fixture is torn down.
class ConsultaAPacTest : public PickersTest {
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        linha("CONVENIO", {{"CONVENIO", 1}, {"A_NOME", "PARTICULAR"}});
        linha("MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DRA PAULA"}});
        linha("TIPO", {{"TIPO", 1}, {"DESCRICAO", "AMBULATORIO"}});
        linha("TABHONREL", {{"CBHPM04", "10101012"}, {"PROCEDIMENTO", "CONSULTA EM CONSULTORIO"}});
        paciente(1, "JOAO DA SILVA", "1234567", "M-100");
        paciente(2, "JOSE SANTOS", "7654321", "M-200");
        paciente(3, "MARIA SEM ATENDIMENTO", "", "");
        // PRINCIPAL holds the code of the TABHONREL row above, which is where the procedure name
        // of this attendance comes from.
        atendimento(50, 1, "2026-03-01T10:00:00", {{"PRINCIPAL", "10101012"}});
        atendimento(51, 1, "2026-05-01T08:30:00");
        // Without a known responsible professional it is not listed.
        atendimento(52, 1, "2026-06-01T08:30:00", {{"MEDRESP", 99}});
        CriaConsultaAPac();
    }
    void TearDown() override
    {
        DestroiConsultaAPac();
        PickersTest::TearDown();
    }
    void paciente(int codigo, const char* nome, const char* identidade, const char* matricula)
    {
        linha("PACIENTE", {{"CODIGOPAC", codigo}, {"A_NOME", nome}, {"IDENTIDADE", identidade}, {"MATRICULA", matricula},
                           {"NASC", QDateTime(QDate(1980, 1, 1), QTime(0, 0))}});
    }
    void atendimento(int cps, int pac, const char* data, QVariantMap mais = {})
    {
        QVariantMap c = {{"CODIGOCPS", cps}, {"CODIGOPAC", pac}, {"CONVENIO", 1}, {"MEDRESP", 5}, {"CODIGOPLA", 1},
                         {"A_DATAFAT", QDateTime::fromString(QString::fromLatin1(data), Qt::ISODate)}};
        // Inserting an existing key replaces its value, so the extras override the defaults:
        // attendance 52 passes MEDRESP 99 and loses the default 5.
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        linha("CPS1", c);
    }
};

TEST_F(ConsultaAPacTest, duploCliqueMarcaResultadoEEscNao)
{
    ConsultaAPac->Resultado->setText("0");
    modal.answer<TConsultaAPac>([](TConsultaAPac& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecione um Paciente"));
        digita(f, "JOAO");
        // May comes before March, so 51 is ahead of 50. Attendance 52, from June, would be first
        // if its professional existed.
        EXPECT_EQ(coluna(*f.Consulta, "CODIGOCPS"), (QStringList{"51", "50"}));
        f.Consulta->next();
        EXPECT_EQ(f.Consulta->field("NOMEPROCEDIMENTO").asString(), QStringLiteral("CONSULTA EM CONSULTORIO"));
        f.DBGrid2DblClick();
    });
    ui::Modal::exec(*ConsultaAPac);
    EXPECT_EQ(ConsultaAPac->Resultado->text(), QStringLiteral("1"));
    EXPECT_EQ(ConsultaAPac->CodigoCPSno(), 50.0);

    ConsultaAPac->Resultado->setText("0");
    // Esc leaves Resultado at "0", yet CodigoCPSno() still answers with the current row, 51.
    // Callers must test Resultado before they use the code.
    modal.answer<TConsultaAPac>([](TConsultaAPac& f) {
        f.Consulta->first();
        QTest::keyClick(f.w_Busca, Qt::Key_Escape);
    });
    ui::Modal::exec(*ConsultaAPac);
    EXPECT_EQ(ConsultaAPac->Resultado->text(), QStringLiteral("0"));
    EXPECT_EQ(ConsultaAPac->CodigoCPSno(), 51.0);
}

TEST_F(ConsultaAPacTest, pacienteSemAtendimentosDaZero)
{
    auto& f = *ConsultaAPac;
    f.w_Busca->setText("MARIA");
    // Stands in for a text that has already waited ten ticks, so the single tick below runs the
    // search.
    f.w_Tempo = 10;
    f.w_Stado = true;
    f.Timer1Timer();
    EXPECT_EQ(f.Query1->field("A_NOME").asString(), QStringLiteral("MARIA SEM ATENDIMENTO"));
    EXPECT_EQ(f.CodigoCPSno(), 0.0);
}

TEST_F(ConsultaAPacTest, porcentoListaTodosOsQueCombinam)
{
    // Makes ZULMIRA 00 to ZULMIRA 34. The name passed to paciente points into a temporary that
    // lives only until the call returns.
    for (int i = 0; i < 35; ++i)
        paciente(100 + i, QStringLiteral("ZULMIRA %1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "", "");
    auto& f = *ConsultaAPac;
    digita(f, "ZULMIRA");
    // All 35 names match, but a plain search stops at 29 rows. The percent signs lift that limit,
    // and the second search brings all 35.
    EXPECT_EQ(f.Query1->recordCount(), 29);
    digita(f, "%ZULMIRA%");
    EXPECT_EQ(f.Query1->recordCount(), 35);
}

TEST_F(ConsultaAPacTest, documentoDigitadoApagaOOutroEBuscarAchaPelaMatricula)
{
    auto& f = *ConsultaAPac;
    // Sent as key presses because typing in one document box is what empties the other.
    QTest::keyClicks(f.w_Busca1, "1234567");
    QTest::keyClicks(f.w_Busca2, "M-200");
    EXPECT_EQ(f.w_Busca1->text(), QString());
    // Only the registration is left, so it decides the search; the name found is also written to
    // the name box.
    f.BuscarClick();
    EXPECT_EQ(coluna(*f.Query1, "A_NOME"), (QStringList{"JOSE SANTOS"}));
    EXPECT_EQ(f.w_Busca->text(), QStringLiteral("JOSE SANTOS"));

    // The same in the other direction: typing the identity empties the registration and finds
    // JOAO.
    QTest::keyClicks(f.w_Busca1, "1234567");
    EXPECT_EQ(f.w_Busca2->text(), QString());
    f.BuscarClick();
    EXPECT_EQ(coluna(*f.Query1, "A_NOME"), (QStringList{"JOAO DA SILVA"}));
}

}  // namespace
}  // namespace pickerstest
