// "Registrar o Atendimento" of a surgery booking: its refusals, the booking's inpatient
// attendance made current, and a new one handed to the attendance record with the
// booking's and its request's values.
#include <QAction>
#include <QPushButton>
#include <stdexcept>

#include "CirurgiaFixture.h"
#include "inpatient/surgery/xGanchosMarcacaoCirurgica.h"

namespace cirurgiatest {
namespace {

// Follows a surgery booking until it becomes an attendance, with the RegistraAtendimento hook
// replaced by a recorder. The click first refuses incomplete bookings, then looks for an inpatient
// attendance already tied to the booking, and asks this question when it finds none. On Yes the
// hook receives an AtendimentoDaCirurgia, which the fixture keeps in recebidos for the checks. The
// hook outlives a test, so it is set in SetUp and cleared in TearDown.
const QString kNovo = QStringLiteral("Nenhum Internamento encontrado para essa marcação\rDeseja registrar um atendimento novo?");

class AtendimentoDaMarcacao : public Cirurgia {
protected:
    void SetUp() override
    {
        Cirurgia::SetUp();
        Ganchos_MarcacaoCirurgica().RegistraAtendimento = [this](QWidget*, const AtendimentoDaCirurgia& a) {
            // The flag is read when the hook runs, so a test can set it after SetUp.
            if (falha)
                throw std::runtime_error("falhou");
            recebidos.push_back(a);
        };
        pac = paciente("MARIA CIRURGICA");
    }
    void TearDown() override
    {
        // The lambda holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        Ganchos_MarcacaoCirurgica().RegistraAtendimento = nullptr;
        Cirurgia::TearDown();
    }
    // Gives a booking that passes the refusals; values in extra replace the defaults, so passing a
    // null CID, for example, makes it incomplete in that one point.
    qint64 reserva(const QVariantMap& extra = {})
    {
        return marcacao(Dia, QTime(8, 0),
                        junta({{"CODIGOPAC", pac}, {"CONVENIO", Plano}, {"CID", "K35"}, {"TIPOACOM", "A"},
                               {"CODIGOAMB", "31001001"}, {"CODIGOAMB1", "31001002"}, {"CODIGOAMB2", "31001003"},
                               {"ESPECIALIDADE", "07"}, {"GRUPOSUS", "04"}},
                              extra));
    }
    TMarcacCirurgica& naReserva(qint64 n)
    {
        TMarcacCirurgica& f = abre(Dia);
        EXPECT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
        return f;
    }

    int pac = 0;
    bool falha = false;
    std::vector<AtendimentoDaCirurgia> recebidos;
};

TEST_F(AtendimentoDaMarcacao, underThisSystemsNameTheCommandsAreHiddenAndNeedTheRecord)
{
    TMarcacCirurgica& f = naReserva(reserva());
    // isVisibleTo tells whether the button itself is hidden, even if the form is not on screen.
    // Hidden and enabled are separate here: the button is enabled while the hook exists.
    EXPECT_FALSE(f.BtRegistrarAtendimento->isVisibleTo(&f));
    EXPECT_FALSE(f.AcRegistrarAtendimento->isVisible());
    EXPECT_TRUE(f.BtRegistrarAtendimento->isEnabled());
    Ganchos_MarcacaoCirurgica().RegistraAtendimento = nullptr;
    // Removing the hook does not notify the form, so its state has to be worked out again before
    // the buttons are checked.
    f.SeguirEstado();
    EXPECT_FALSE(f.BtRegistrarAtendimento->isEnabled());
    EXPECT_FALSE(f.AcRegistrarAtendimento->isEnabled());
}

TEST_F(AtendimentoDaMarcacao, aBookingLackingPatientCodeCidOrAccommodationIsRefused)
{
    const struct {
        const char* coluna;
        const char* mensagem;
    } casos[] = {{"CODIGOPAC", "Não é possivel registrar atendimento para Paciente sem Codigo."},
                 {"CID", "Não é possivel registrar atendimento para Paciente sem CID."},
                 {"TIPOACOM", "Não é possivel registrar atendimento sem o tipo de acomodação."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        TMarcacCirurgica& f = naReserva(reserva({{c.coluna, QVariant()}}));
        dialogs.expect(ui::Warning, QString::fromUtf8(c.mensagem));
        f.RegistrarAtendimentoClick();
        // Verifying inside the loop ties a warning that did not appear to the column being tested.
        dialogs.verify();
        TMarcacCirurgica::Destroi();
    }
    EXPECT_TRUE(recebidos.empty());
}

TEST_F(AtendimentoDaMarcacao, theBookingsInpatientAttendanceBecomesCurrentWithoutQuestion)
{
    const qint64 n = reserva();
    // Stored first, so a search that took the first attendance of the booking without looking at
    // CODIGOPLA would pick the wrong one.
    insereAtendimento(pac, Medico, Dia, {{"MARCACAO", n}, {"CODIGOPLA", 2}});   // not an inpatient one
    const int internado = insereAtendimento(pac, Medico, Dia, {{"MARCACAO", n}, {"CODIGOPLA", 3}});
    TMarcacCirurgica& f = naReserva(n);
    f.RegistrarAtendimentoClick();
    // The existing attendance becomes the current row of the shared CPS1 dataset, and the hook is
    // not called.
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), internado);
    EXPECT_TRUE(recebidos.empty());
}

TEST_F(AtendimentoDaMarcacao, aNewAttendanceTakesTheBookingAndItsRequest)
{
    const qint64 n = reserva();
    const QVariant pedido =
        support::insertRow(db(), "SOLICITAGUIA", {{"TIPOGUIA", 1}, {"CODIGOPAC", pac}, {"HISTORICO", "DOR ABDOMINAL"}}, "NUMERO");
    // The item is linked to the booking by MARCACAO and leads on to its request. It supplies the
    // password, the authorization date and its own key, while the request supplies the history.
    const QVariant item = support::insertRow(db(), "SOLICITAGUIA2",
                                             {{"CODIGOCPS2", pedido}, {"MARCACAO", n}, {"SENHA", "AUT-77"},
                                              {"DATA", dia(Dia.addDays(-2))}, {"CODIGOAMB", "31001001"}},
                                             "INDICE");
    TMarcacCirurgica& f = naReserva(n);
    // No comes first, to show that declining hands nothing over and that the question returns at
    // the next click.
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::No);
    f.RegistrarAtendimentoClick();
    EXPECT_TRUE(recebidos.empty());
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::Yes);
    f.RegistrarAtendimentoClick();
    ASSERT_EQ(recebidos.size(), 1u);
    const AtendimentoDaCirurgia& a = recebidos.front();
    EXPECT_EQ(a.marcacao, n);
    EXPECT_EQ(a.codigopac, pac);
    EXPECT_EQ(a.convenio, Plano);
    EXPECT_EQ(a.medico, Medico);
    EXPECT_EQ(a.codigopla, 3);
    EXPECT_EQ(a.cid, "K35");
    EXPECT_EQ(a.tipoacom, "A");
    EXPECT_EQ(a.especialidade, "07");
    EXPECT_EQ(a.grupoSus, "");   // only in a "S.U.S." company
    EXPECT_EQ((QStringList{a.codigoamb, a.codigoamb1, a.codigoamb2}), (QStringList{"31001001", "31001002", "31001003"}));
    EXPECT_EQ(a.historico, "DOR ABDOMINAL");
    EXPECT_EQ(a.senha.toString(), "AUT-77");
    EXPECT_EQ(a.dataAutoriza.toDateTime().date(), Dia.addDays(-2));
    // The item was stored without a validity, so the field arrives null instead of being filled
    // with some date.
    EXPECT_TRUE(a.validade.isNull());
    EXPECT_EQ(a.indiceSolicitacao.toLongLong(), item.toLongLong());
}

TEST_F(AtendimentoDaMarcacao, inASusCompanyTheAttendanceIsOfType7WithTheSusGroup)
{
    // Company type "3" changes two values of the same booking: codigopla goes from 3 to 7, and
    // grupoSus carries "04" instead of staying empty.
    empresa({{"TIPOEMPRESA", "3"}});
    TMarcacCirurgica& f = naReserva(reserva());
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::Yes);
    f.RegistrarAtendimentoClick();
    ASSERT_EQ(recebidos.size(), 1u);
    EXPECT_EQ(recebidos.front().codigopla, 7);
    EXPECT_EQ(recebidos.front().grupoSus, "04");
}

TEST_F(AtendimentoDaMarcacao, aFailureOfTheRecordShowsTheErrorMessage)
{
    // The hook now throws, and the click must turn that into the error message without letting the
    // exception out.
    falha = true;
    TMarcacCirurgica& f = naReserva(reserva());
    dialogs.expect(ui::Confirmation, kNovo, ui::Button::Yes);
    dialogs.expect(ui::Error, QStringLiteral("Nâo foi possivel Registrar o Internamento"));
    f.RegistrarAtendimentoClick();
    dialogs.verify();
}

}  // namespace
}  // namespace cirurgiatest
