// The attendance record opened from a surgery booking: the new inpatient header filled from
// the booking and its request, the requester and address copied, the procedures and the
// professional handed over; and the surgery schedule's command reaching it.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <stdexcept>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/surgery/xGanchosMarcacaoCirurgica.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xCadCPSGravacao.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/xLigaRecepcao.h"
#include "reception/xRegistroAtendimentoCirurgia.h"

namespace registroatendimentocirurgiatest {
namespace {

// Checks how a surgery booking becomes a new attendance record. RegistraAtendimentoDaCirurgia
// takes a window inside an MDI area and the booking's data, opens the record there and leaves
// Dados->CPS1 in insert state with the header filled but not posted. Two tests call it directly
// with the data from daReserva; the last one starts at the surgery schedule and reaches it through
// the hooks that LigaRecepcao connects. The datasets, hooks, windows and OrigemAtendimento are
// shared by the whole program, so TearDown has to restore them one by one.
constexpr int kMedico = 40;
constexpr int kPaciente = 70;

class RegistroDaCirurgia : public dadostest::ProgramaTest {
protected:
    RegistroDaCirurgia() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR CIRO"}, {"ATIVO", "S"}, {"INTER", "S"}});
        // The address is given here because the record copies it: CIDADE is later expected in the
        // new header, although the booking carries no address.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "MARIA CIRURGICA"}, {"CONVENIO", 1},
                                              {"ENDERECO", "RUA DAS FLORES"}, {"CIDADE", "SALVADOR"}, {"BAIRRO", "CENTRO"},
                                              {"NASC", dia(QDate(1980, 5, 17))}, {"SEXO", "F"}});
    }
    void TearDown() override
    {
        // The tests leave an unposted insert behind. It is cancelled while the windows still
        // exist, and the checks skip a dataset that is missing, closed or already in Browse.
        for (db::DataSet* d : {Dados->CPS2, Dados->CPS1})
            if (d && d->active() && d->state() != db::State::Browse)
                d->cancel();
        // Both windows go through their own Destroi before the area is deleted, because a QMdiArea
        // deletes the windows it still holds and would leave the Destroi calls with dead objects.
        TMarcacCirurgica::Destroi();
        RegistroAtendimento::Destroi();
        delete area;
        gravacao::DescartaPassoPendente();
        // The hooks are global, so a connection left here would still be active in the next test.
        Ganchos_CadCPS() = {};
        Ganchos_MarcacaoCirurgica().RegistraAtendimento = nullptr;
        OrigemAtendimento.clear();
        ProgramaTest::TearDown();
    }
    // A window of the area standing for the surgery schedule.
    QWidget* dono()
    {
        auto* w = new QWidget;
        // The area wraps the widget in a subwindow and becomes its owner, so the caller must not
        // delete it.
        area->addSubWindow(w);
        return w;
    }
    // The three procedure codes differ in the last digit, so a swap between their targets shows
    // up. An authorisation date is given but no validity, which is why VALIDGUIA is later expected
    // to be null.
    static AtendimentoDaCirurgia daReserva()
    {
        AtendimentoDaCirurgia a;
        a.marcacao = 55;
        a.convenio = 1;
        a.codigopac = kPaciente;
        a.medico = kMedico;
        a.cid = "K35";
        a.tipoacom = "A";
        a.especialidade = "07";
        a.codigoamb = "31001001";
        a.codigoamb1 = "31001002";
        a.codigoamb2 = "31001003";
        a.historico = "DOR ABDOMINAL";
        a.senha = "AUT-77";
        a.dataAutoriza = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        a.indiceSolicitacao = 9;
        return a;
    }

    QMdiArea* area = new QMdiArea;
    // No window is scripted on it, so a modal window opened by the record fails the test.
    ui::testing::ScriptedModal modal;
};

TEST_F(RegistroDaCirurgia, theRecordOpensOnANewInpatientHeaderOfTheBooking)
{
    RegistraAtendimentoDaCirurgia(dono(), daReserva());
    ASSERT_NE(RegistroAtendimento::Aberto(), nullptr);
    EXPECT_EQ(OrigemAtendimento, "MARCACCIRURGICA");
    db::DataSet& c = *Dados->CPS1;
    ASSERT_EQ(c.state(), db::State::Insert);
    EXPECT_EQ(c.field("MARCACAO").asInteger(), 55);
    // The booking has no such value; the 3 is supplied while the record is opened.
    EXPECT_EQ(c.field("CODIGOPLA").asInteger(), 3);
    EXPECT_EQ(c.field("CODIGOPAC").asInteger(), kPaciente);
    EXPECT_EQ(c.field("CONVENIO").asInteger(), 1);
    EXPECT_EQ(c.field("A_CID").asString(), "K35");
    EXPECT_EQ(c.field("A_TIPO").asString(), "A");
    EXPECT_EQ(c.field("TIPOATENDIMENTOTISS").asString(), "07");
    EXPECT_EQ(c.field("MEDRESP").asInteger(), kMedico);
    EXPECT_EQ(c.field("PRINCIPAL").asString(), "31001001");
    EXPECT_EQ(c.field("ATENDIMENTO").asString(), "DOR ABDOMINAL");
    EXPECT_EQ(c.field("AUTORIZA").asString(), "AUT-77");
    EXPECT_EQ(c.field("DATAAUTORIZA").asDateTime().date(), QDate(2026, 12, 1));
    EXPECT_TRUE(c.field("VALIDGUIA").isNull());   // the request gave none
    EXPECT_EQ(c.field("SOLICITAINTER").asInteger(), 9);
    EXPECT_EQ(c.field("CIDADE").asString(), "SALVADOR");   // "Copiar Endereço do Paciente"
    // The procedures are handed over in two places: the first and third codes to the record
    // window, the second to Dados. The professional goes to Dados as text, hence "40" and not 40.
    EXPECT_EQ(RegistroAtendimento::Aberto()->m_CodigoAmb, "31001001");
    EXPECT_EQ(RegistroAtendimento::Aberto()->m_CodigoAmb2, "31001003");
    EXPECT_EQ(Dados->m_CodigoAmb1, "31001002");
    EXPECT_EQ(Dados->m_medicos, "40");
}

TEST_F(RegistroDaCirurgia, withoutAWindowAreaNothingOpens)
{
    // This widget belongs to no QMdiArea, so there is nowhere to put the record. The call must
    // throw and leave no open record behind.
    QWidget solto;
    EXPECT_THROW(RegistraAtendimentoDaCirurgia(&solto, daReserva()), std::runtime_error);
    EXPECT_EQ(RegistroAtendimento::Aberto(), nullptr);
}

TEST_F(RegistroDaCirurgia, theSurgerySchedulesCommandReachesTheRecord)
{
    LigaRecepcao();
    // Naming the key column makes insertRow return the generated number, which the test uses to
    // find the row and to check MARCACAO. In HORA only 08:00 counts; 1899-12-30 is the customary
    // day for a value that is only a time.
    const int numero = support::insertRow(db(), "MARCACIRURGIA",
                                          {{"A_MEDICOS", kMedico}, {"DATA", dia(QDate(2026, 12, 10))},
                                           {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}, {"FEITO", "0"},
                                           {"PACIENTE", "MARIA CIRURGICA"}, {"CODIGOPAC", kPaciente}, {"CONVENIO", 1},
                                           {"CID", "K35"}, {"TIPOACOM", "A"}, {"CODIGOAMB", "31001001"}},
                                          "NUMERO")
                           .toInt();
    TMarcacCirurgica& f = TMarcacCirurgica::Cria();
    area->addSubWindow(&f);
    f.somentePreparar = true;
    f.FormActivate();
    f.Calendario->setSelectedDate(QDate(2026, 12, 10));
    // Setting the text by code does not make the field lose focus, so its exit handler is called
    // by hand to apply the professional before the row is looked up.
    f.edMedico->setText(QString::number(kMedico));
    f.edMedicoExit();
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", numero));
    ASSERT_TRUE(f.BtRegistrarAtendimento->isEnabled());
    // No inpatient record exists for this booking, so the command asks before creating one. The
    // expectation must be in place before the click, since the question is answered during it;
    // verify then confirms that it was asked.
    dialogs.expect(ui::Confirmation,
                   "Nenhum Internamento encontrado para essa marcação\rDeseja registrar um atendimento novo?",
                   ui::Button::Yes);
    f.RegistrarAtendimentoClick();
    dialogs.verify();
    ASSERT_NE(RegistroAtendimento::Aberto(), nullptr);
    EXPECT_EQ(Dados->CPS1->state(), db::State::Insert);
    // Here the number is that of the row selected in the schedule, which shows that the hook
    // passed on the real booking.
    EXPECT_EQ(Dados->CPS1->field("MARCACAO").asInteger(), numero);
    EXPECT_EQ(Dados->CPS1->field("PRINCIPAL").asString(), "31001001");
}

}  // namespace
}  // namespace registroatendimentocirurgiatest
