// Two appointments of one professional at the same minute.
#include <gtest/gtest.h>

#include "AgendaFixture.h"
#include "data/agenda/xHorarioAgenda.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

using namespace agendatest;

namespace {

const QString porParametro = QStringLiteral(
    "Horário ja existente na Agenda. Impossível duplicidade de horário.\r"
    "Para Ativar/Desativar este comportamento, vá para cadastro deEmpresa->Parametros->\"BloqueiaHorarioIgual\"");
const QString porProfissional = QStringLiteral(
    "Horário ja existente na Agenda. Impossível duplicidade de horário.\r"
    "Para Ativar/Desativar este comportamento, vá para cadastro Profissionale Desative \"");

const QDate dia(2026, 12, 21);

class HorarioUnico : public AgendaTest {
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        abreAgenda(medico);
    }

    db::DataSet& m() { return *Dados->Marcacao; }

    void novaAs(const QTime& hora)
    {
        m().append();
        m().field("DATA").setValue(dia);
        m().field("HORA").setValue(hora);
    }

    int noHorario(const QTime& hora)
    {
        return contaLinhas("MARCACAO", "A_MEDICOS = :M AND DATA = :D AND HORA = :H", {{"M", medico}, {"D", dia}, {"H", hora}});
    }
};

TEST_F(HorarioUnico, theParameterRefusesTheSameMinute)
{
    parametro(QStringLiteral("BloqueiaHorarioIgual"), QStringLiteral("S"));
    novaAs(QTime(8, 0));
    m().post();
    const qint64 primeira = m().field("NUMERO").asLargeInt();

    novaAs(QTime(8, 0));
    dialogs.expect(ui::Error, porParametro);
    EXPECT_THROW(m().post(), db::Abort);
    EXPECT_EQ(m().state(), db::State::Insert);
    m().field("HORA").setValue(QTime(8, 15));
    m().post();
    EXPECT_EQ(noHorario(QTime(8, 0)), 1);

    // Moving an appointment onto an occupied minute is refused too ...
    m().edit();
    m().field("HORA").setValue(QTime(8, 0));
    dialogs.expect(ui::Error, porParametro);
    EXPECT_THROW(m().post(), db::Abort);
    m().cancel();
    // ... saving one without changing its time is not.
    ASSERT_TRUE(m().locate("NUMERO", primeira));
    m().edit();
    m().field("OBSERVACAO").setValue(QStringLiteral("confirmado"));
    m().post();
    // Another professional's agenda is his own.
    selecionaProfissional(6);
    abreAgenda(6);
    novaAs(QTime(8, 0));
    m().post();
    EXPECT_EQ(noHorario(QTime(8, 0)), 1);
}

TEST_F(HorarioUnico, theProfessionalsSettingRefusesWithoutTheParameter)
{
    db::exec(db(), QStringLiteral("UPDATE MEDICOS SET HORARIODUPLO = 'N' WHERE A_MEDICOS = :M"), {{"M", medico}},
             Dados->conexoes().TransFatura);
    novaAs(QTime(8, 0));
    m().post();
    novaAs(QTime(8, 0));
    dialogs.expect(ui::Error, porProfissional);
    EXPECT_THROW(m().post(), db::Abort);
    m().cancel();
}

TEST_F(HorarioUnico, withoutEitherRuleTwoAppointmentsShareTheMinute)
{
    for (const char* duplo : {"S", ""}) {
        db::exec(db(), QStringLiteral("UPDATE MEDICOS SET HORARIODUPLO = :H WHERE A_MEDICOS = :M"),
                 {{"H", QString::fromLatin1(duplo)}, {"M", medico}}, Dados->conexoes().TransFatura);
        novaAs(QTime(8, 0));
        m().post();
    }
    EXPECT_EQ(noHorario(QTime(8, 0)), 2);
}

// A second workstation on its own connection, saving the same minute at the same moment.
TEST_F(HorarioUnico, twoWorkstationsCannotBothBookTheSameMinute)
{
    parametro(QStringLiteral("BloqueiaHorarioIgual"), QStringLiteral("S"));
    auto outra = secondConnection();
    db::Transaction& tr = outra->defaultTransaction();
    ASSERT_TRUE(agenda::ReservaHorario(*outra, &tr, medico, dia, QTime(8, 0)));
    db::exec(*outra, QStringLiteral("INSERT INTO MARCACAO (A_MEDICOS, DATA, HORA, STATUS) VALUES (:M, :D, :H, 1)"),
             {{"M", medico}, {"D", dia}, {"H", QTime(8, 0)}}, &tr);

    // Its save is not committed yet: counting alone would let this one pass.
    novaAs(QTime(8, 0));
    dialogs.expect(ui::Error, porParametro);
    EXPECT_THROW(m().post(), db::Abort);
    EXPECT_EQ(m().state(), db::State::Insert);

    // Once it committed, its appointment is counted.
    tr.commit();
    dialogs.expect(ui::Error, porParametro);
    EXPECT_THROW(m().post(), db::Abort);
    m().cancel();
    EXPECT_EQ(noHorario(QTime(8, 0)), 1);

    // The other way round: this workstation's save holds the minute against the other
    // from the check until its commit.
    novaAs(QTime(9, 0));
    TDados::Encadeia(m().beforePost, [&](db::DataSet&) {
        EXPECT_FALSE(agenda::ReservaHorario(*outra, &tr, medico, dia, QTime(9, 0)));
    });
    m().post();
    // Committed: the other sees the appointment when it counts.
    EXPECT_TRUE(agenda::ReservaHorario(*outra, &tr, medico, dia, QTime(9, 0)));
    EXPECT_EQ(agenda::OutrosNoHorario(*outra, &tr, medico, dia, QTime(9, 0), std::nullopt), 1);
    tr.rollback();
}

}  // namespace
