// The installation's zone is the process's local time, for Qt's dates and the embedded
// engine's alike.
#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <optional>

#include "core/xFusoHorario.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/ServidorVisto.h"
#include "platform/db/Statement.h"

namespace {

class FusoHorario : public support::DatabaseTest {
private:
    support::FusoGuardado fuso_;
};

TEST_F(FusoHorario, theZoneGivesTheProcessItsLocalDay)
{
    const struct {
        const char* fuso;
        int horas;
    } casos[] = {{"America/Sao_Paulo", -3}, {"Asia/Tokyo", 9}, {"America/Manaus", -4}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fuso);
        ASSERT_TRUE(AplicaFusoHorario(QString::fromLatin1(c.fuso)));
        const QDateTime agora = QDateTime::currentDateTime();
        EXPECT_EQ(agora.offsetFromUtc(), c.horas * 3600);
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        // Read twice around midnight: the day may turn between the two reads.
        const QDate esperado = utc.addSecs(c.horas * 3600).date();
        EXPECT_TRUE(QDate::currentDate() == esperado ||
                    QDate::currentDate() == QDateTime::currentDateTimeUtc().addSecs(c.horas * 3600).date());
    }
}

// Of these two zones one is always on another day than UTC: the engine's CURRENT_DATE
// follows the zone, so that the stored days are the ones the calendars show.
TEST_F(FusoHorario, theEmbeddedEnginesDateFollowsTheZone)
{
    const int horaUtc = QDateTime::currentDateTimeUtc().time().hour();
    const QString fuso = horaUtc >= 12 ? QStringLiteral("Pacific/Kiritimati") : QStringLiteral("Etc/GMT+12");
    ASSERT_TRUE(AplicaFusoHorario(fuso));
    const QDate hoje = QDate::currentDate();
    const QDate banco = db::scalar(db(), "SELECT CURRENT_DATE FROM RDB$DATABASE").toDate();
    EXPECT_EQ(banco, hoje);
    EXPECT_NE(banco, QDateTime::currentDateTimeUtc().date());
}

// The embedded engine runs in this process, in its zone: its clock always agrees.
TEST_F(FusoHorario, theEmbeddedEngineIsAlwaysInTheWorkstationsZone)
{
    for (const char* fuso : {"Asia/Tokyo", "America/Manaus", "Etc/GMT+12"}) {
        SCOPED_TRACE(fuso);
        ASSERT_TRUE(AplicaFusoHorario(QString::fromLatin1(fuso)));
        EXPECT_EQ(RelogioDoServidorForaDoFuso(db(), QString::fromLatin1(fuso)), std::nullopt);
    }
}

// A server on loopback runs in a zone of its own (scripts/lib/fbserver.sh gives it one):
// the workstation in that zone goes on, in another one it is told why it cannot, with
// both clocks.
class RelogioDoServidor : public support::ServerDatabaseTest {
private:
    support::FusoGuardado fuso_;
};

TEST_F(RelogioDoServidor, aServerOutsideTheHospitalsZoneStopsTheWorkstationWithBothClocks)
{
    const int horas = support::horasDoRelogioDoServidor(db());
    const QString mesma = support::zonaFixa(horas);
    ASSERT_TRUE(AplicaFusoHorario(mesma));
    EXPECT_EQ(RelogioDoServidorForaDoFuso(db(), mesma), std::nullopt);

    const QString outra = support::zonaFixa(horas > 6 ? horas - 5 : horas + 5);
    ASSERT_TRUE(AplicaFusoHorario(outra));
    const std::optional<QString> texto = RelogioDoServidorForaDoFuso(db(), outra);
    ASSERT_TRUE(texto.has_value());
    const QString formato = QStringLiteral("dd/MM/yyyy HH:");
    EXPECT_TRUE(texto->startsWith(QStringLiteral("O relógio do servidor do banco de dados marca ")));
    EXPECT_TRUE(texto->contains(QStringLiteral("e no fuso horário do hospital (%1) são %2")
                                    .arg(outra, QDateTime::currentDateTime().toString(formato))))
        << texto->toStdString();
    EXPECT_TRUE(texto->contains(QStringLiteral("Ponha o servidor no fuso horário do hospital")));
}

TEST_F(FusoHorario, anUnknownZoneChangesNothingAndNoneKeepsTheMachines)
{
    ASSERT_TRUE(AplicaFusoHorario("Asia/Tokyo"));
    EXPECT_FALSE(AplicaFusoHorario("Marte/Olimpo"));
    EXPECT_EQ(QDateTime::currentDateTime().offsetFromUtc(), 9 * 3600);
    EXPECT_TRUE(AplicaFusoHorario(""));
    EXPECT_EQ(QDateTime::currentDateTime().offsetFromUtc(), 9 * 3600);
}

TEST_F(FusoHorario, theZoneIsReadFromConfigIniBesideTheProgram)
{
    QFile ini(dir().filePath("config.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[sgbd]\nfatura=x.fdb\n[MAIN]\nFuso= America/Sao_Paulo \n");
    ini.close();
    EXPECT_EQ(FusoConfigurado(dir().path()), "America/Sao_Paulo");
    EXPECT_EQ(FusoConfigurado(dir().filePath("nada")), "");
}

}  // namespace
