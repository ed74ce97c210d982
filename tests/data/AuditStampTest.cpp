// Who changed a row, when, from where and with which version, as each table keeps it.
#include <QDateTime>

#include "fixtures/dados/DadosFixture.h"
#include "fixtures/dados/Pacientes.h"
#include "platform/db/Statement.h"
#include "fixtures/Rows.h"

namespace dadostest {
namespace {

// Logs user 42 in before each test. The tests then write through the datasets of Dados and look at
// the stamps, either in the stored row or in the record still being edited.
class AuditStamps : public DadosTest {
protected:
    void SetUp() override
    {
        DadosTest::SetUp();
        usuario = entra(42);
    }

    // Runs a query whose single parameter is :K and returns its first row as a map from column
    // name to value. Without a row the map is empty, and reading a name from it gives a null
    // value, which becomes 0 as a number.
    QVariantMap linha(const QString& sql, const QVariant& chave)
    {
        db::Statement st(db());
        st.setSql(sql);
        st.param("K").setValue(chave);
        st.execute();
        QVariantMap out;
        if (st.next()) {
            for (int c = 0; c < int(st.columns().size()); ++c)
                out.insert(st.columns()[size_t(c)].name, st.value(c));
        }
        st.close();
        return out;
    }

    static bool agora(const QVariant& v)
    {
        return qAbs(v.toDateTime().secsTo(QDateTime::currentDateTime())) < 60;
    }

    int usuario = 0;
};

TEST_F(AuditStamps, patientInsertAndEditWriteTheOlderGeneration)
{
    db::DataSet& p = *Dados->Paciente;
    p.open();
    p.append();
    preenchePaciente(p, QStringLiteral("JOANA SILVA"));
    p.post();
    // The key is kept before the edit, so both reads look at the same row.
    const QVariant chave = p.field("CODIGOPAC").value();

    QVariantMap r = linha("SELECT * FROM PACIENTE WHERE CODIGOPAC = :K", chave);
    // An insertion writes the user into three columns: CODIGO for the creator, A_CODIGO1 for the
    // last one to touch the row, and USER1. USER2 waits for the first edit.
    EXPECT_EQ(r["CODIGO"].toInt(), usuario);
    EXPECT_EQ(r["A_CODIGO1"].toInt(), usuario);
    EXPECT_EQ(r["USER1"].toInt(), usuario);
    EXPECT_TRUE(agora(r["DATA1"]));
    EXPECT_EQ(r["IP"].toString(), IPLocal);
    EXPECT_EQ(r["VERSAO"].toString(), VersaoPrograma);
    EXPECT_TRUE(r["USER2"].isNull());

    // Another user edits it from another workstation.
    entra(43, QStringLiteral("JOSE EDITOR"));
    IPLocal = QStringLiteral("10.0.0.99");
    p.edit();
    p.field("TELEFONE").setValue(QStringLiteral("7133334444"));
    p.post();

    r = linha("SELECT * FROM PACIENTE WHERE CODIGOPAC = :K", chave);
    EXPECT_EQ(r["CODIGO"].toInt(), usuario);   // the creator stays
    // A_CODIGO1 follows the latest user and moves from 42 to 43, while CODIGO above keeps 42.
    EXPECT_EQ(r["A_CODIGO1"].toInt(), 43);
    EXPECT_EQ(r["USER2"].toInt(), 43);
    EXPECT_TRUE(agora(r["DATA2"]));
    EXPECT_EQ(r["IP1"].toString(), QStringLiteral("10.0.0.99"));
    EXPECT_EQ(r["IP"].toString(), QStringLiteral("10.0.0.15"));
    EXPECT_EQ(r["VERSAO1"].toString(), VersaoPrograma);
}

TEST_F(AuditStamps, attendanceNotesKeepNoAddress)
{
    // A detail of the attendance: it shows the notes of the attendance on screen.
    const QVariant a = support::insertRow(db(), "CPS1", {{"CONVENIO", 1}, {"CODIGOPLA", 1}}, "CODIGOCPS");
    // The attendance is opened before its notes, because the detail follows the record its master
    // is on.
    Dados->CPS1->open();
    db::DataSet& n = *Dados->ATENDIMENTOOBS;
    n.open();
    n.append();
    n.field("CODIGOCPS").setValue(a);
    n.field("DESCRICAO").setValue(QStringLiteral("Paciente orientado"));
    n.post();
    const QVariant chave = n.field("INDICE").value();
    QVariantMap r = linha("SELECT * FROM ATENDIMENTO_OBSERVACOES WHERE INDICE = :K", chave);
    EXPECT_EQ(r["USER1"].toInt(), usuario);
    EXPECT_TRUE(agora(r["DATAUSER1"]));
    EXPECT_EQ(r["VERSAO"].toString(), VersaoPrograma);

    n.edit();
    n.field("DESCRICAO").setValue(QStringLiteral("Paciente orientado e liberado"));
    n.post();
    // The edit has its own set of columns, USER2, DATAUSER2 and VERSAO1, beside the USER1,
    // DATAUSER1 and VERSAO filled by the insertion.
    r = linha("SELECT * FROM ATENDIMENTO_OBSERVACOES WHERE INDICE = :K", chave);
    EXPECT_EQ(r["USER2"].toInt(), usuario);
    EXPECT_TRUE(agora(r["DATAUSER2"]));
    EXPECT_EQ(r["VERSAO1"].toString(), VersaoPrograma);
}

TEST_F(AuditStamps, controlEntriesTakeTheDateOnly)
{
    db::DataSet& c = *Dados->CPSControle;
    c.open();
    c.append();
    c.field("CODIGOCPS").setValue(10);
    c.field("DETALHE").setValue(QStringLiteral("Prontuário retirado"));
    // The stamp is already in the record before the post, so it is written when the insertion
    // starts and not when it is saved.
    EXPECT_EQ(c.field("USER1").asInteger(), usuario);
    // An exact comparison is possible because the time is cut to midnight; a stamp with the time
    // of day would fail here.
    EXPECT_EQ(c.field("DATA1").asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    c.post();
    c.edit();
    // Starting the edit stamps it in the same way. Nothing else is changed, and the cancel below
    // drops the edit.
    EXPECT_EQ(c.field("USER2").asInteger(), usuario);
    EXPECT_EQ(c.field("DATA2").asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    c.cancel();
}

TEST_F(AuditStamps, bedMovementTakesTodayAndTheTimeOfDayOnTheOldBaseDate)
{
    db::DataSet& m = *Dados->Inter4;
    m.open();
    m.append();
    EXPECT_EQ(m.field("CODIGO").asInteger(), usuario);
    EXPECT_EQ(m.field("DATA").asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    // The time is kept as a date and time on 30 December 1899, day zero of OLE Automation dates,
    // so the date part means nothing and the time is compared apart from it.
    EXPECT_EQ(m.field("HORA").asDateTime().date(), QDate(1899, 12, 30));
    EXPECT_LT(qAbs(m.field("HORA").asDateTime().time().secsTo(QTime::currentTime())), 60);
    // The movement was opened just to see its initial values, so it is dropped without being
    // saved.
    m.cancel();
}

TEST_F(AuditStamps, newerGenerationHelpersWriteTheirOwnColumns)
{
    // A request table written by another subsystem's form keeps the newer columns.
    db::DataSet& e = *Dados->CPS6;
    e.open();
    e.append();
    e.field("CODIGOCPS6").setValue(10);
    // The newer generation puts the insertion's address and version into IP1 and VERSAO1, the
    // columns that the patient table uses for edits. IP must therefore stay empty.
    Dados->CarimbaInclusao(e, TDados::Geracao::Nova);
    EXPECT_EQ(e.field("USER1").asInteger(), usuario);
    EXPECT_TRUE(agora(e.field("DATAUSER1").value()));
    EXPECT_EQ(e.field("IP1").asString(), IPLocal);
    EXPECT_EQ(e.field("VERSAO1").asString(), VersaoPrograma);
    EXPECT_TRUE(e.field("IP").isNull());
    e.post();
    e.edit();
    // The older generation is asked for on a table that has DATAUSER2 in place of DATA2, so the
    // helper has to go by the columns that the table has.
    Dados->CarimbaAlteracao(e, TDados::Geracao::Antiga);
    EXPECT_EQ(e.field("USER2").asInteger(), usuario);
    EXPECT_TRUE(agora(e.field("DATAUSER2").value()));   // the table has no DATA2
    // The workstation did not change between the two stamps, so IP1 holds the same address as
    // after the insertion.
    EXPECT_EQ(e.field("IP1").asString(), IPLocal);
    e.cancel();
}

}  // namespace
}  // namespace dadostest
