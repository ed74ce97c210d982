// A booking typed on a screen that no longer shows the slot as it is: the save reads the
// slot's stored patient under its lock and refuses one another workstation booked; a booked
// slot given another patient keeps a copy of the appointment it had in the log of cleared
// and changed appointments. Read back from a second attachment.
#include <QApplication>
#include <QTest>

#include "RegMarcacaoLivroFixture.h"
#include "platform/db/Database.h"
#include "platform/ui/DBEdit.h"

namespace regmarcacaolivro {
namespace {

const QDate kDia(2026, 3, 10);

class HorarioTomado : public LivroTest {
protected:
    // The book shown and active on the slot.
    TRegMarcacao& mostra(int numero)
    {
        TRegMarcacao& f = em(numero);
        f.show();
        QApplication::setActiveWindow(&f);
        return f;
    }
    // What the user types into the patient box of the edit panel, leaving it with Tab, then
    // Ctrl+G.
    static void digitaEGrava(TRegMarcacao& f, const QString& nome)
    {
        f.r_Nome->setFocus();
        f.r_Nome->selectAll();
        QTest::keyClicks(f.r_Nome, nome);
        QTest::keyClick(f.r_Nome, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    }
};

TEST_F(HorarioTomado, umHorarioMarcadoPorOutraEstacaoNaoEGravadoPorCima)
{
    const int vago = slot(kDia, QTime(10, 30));
    TRegMarcacao& f = mostra(vago);
    // B moves ANA into the 10:30 slot while A's screen still shows it empty.
    auto b = secondConnection();
    db::exec(*b, "UPDATE MARCACAO SET PACIENTE = 'ANA', CODIGOPAC = :P WHERE NUMERO = :N", {{"P", kAna}, {"N", vago}});
    b->defaultTransaction().commit();
    dialogs.expect(ui::Information, QStringLiteral("Horario já preenchido. Impossivel Marcar"));
    digitaEGrava(f, QStringLiteral("JOSE NOVO"));
    dialogs.verify();
    EXPECT_NE(Dados->Marcacao->state(), db::State::Browse);
    if (Dados->Marcacao->state() != db::State::Browse)
        Dados->Marcacao->cancel();
    Dados->conexoes().TransFatura->commitRetaining();
    EXPECT_EQ(db::scalar(*b, "SELECT PACIENTE FROM MARCACAO WHERE NUMERO = :N", {{"N", vago}}).toString(), "ANA");
    EXPECT_EQ(db::scalar(*b, "SELECT CODIGOPAC FROM MARCACAO WHERE NUMERO = :N", {{"N", vago}}).toLongLong(), kAna);
}

TEST_F(HorarioTomado, outroPacienteNumHorarioMarcadoGuardaACopiaDaMarcacao)
{
    const int marcado = booked(kDia, QTime(9, 0), kAna, "ANA");
    TRegMarcacao& f = mostra(marcado);
    digitaEGrava(f, QStringLiteral("JOSE NOVO"));
    Dados->conexoes().TransFatura->commitRetaining();
    auto b = secondConnection();
    EXPECT_EQ(db::scalar(*b, "SELECT PACIENTE FROM MARCACAO WHERE NUMERO = :N", {{"N", marcado}}).toString(), "JOSE NOVO");
    EXPECT_EQ(db::scalar(*b, "SELECT COUNT(*) FROM MARCACAO_REG_LIMPOS WHERE PACIENTE = 'ANA' AND CODIGOPAC = :P "
                             "AND A_MEDICOS = :M AND CAST(DATA AS DATE) = :D",
                         {{"P", kAna}, {"M", kMedico}, {"D", kDia}})
                  .toInt(),
              1);
}

}  // namespace
}  // namespace regmarcacaolivro
