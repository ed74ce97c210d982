// "Imprimir Agenda por Profissional": the portrait list of a transport professional in both
// books, the appointment report of the consultation book with its title switch, and the
// exam book's list, its internal-request variant and the re-post of the free slots.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QRegularExpression>
#include <QToolButton>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/xRelMarcacao.h"
#include "reception/xRelMarcacaoInterno.h"
#include "reception/xRelMarcacaoLaudo.h"
#include "RegMarcacaoDia.h"
#include "platform/ui/testing/DiaNoCalendario.h"

namespace regmarcacaoagendaimpressaotest {
namespace {

constexpr int kMedico = 12;
// The one professional with TRANSPORTE "S", which is what sends the button to the portrait list.
constexpr int kTransporte = 13;
const QDate kDia(2026, 3, 10);

// The time columns hold a full date and time, so a time of day is placed on the fixed date
// 1899-12-30.
QDateTime hora(int h, int m) { return QDateTime(QDate(1899, 12, 30), QTime(h, m)); }

class AgendaImpressao : public dadostest::ProgramaTest {
protected:
    AgendaImpressao() : ProgramaTest(1) {}
    QVariantMap colunasEmpresa() const override { return {{"RAZAOSOCIAL", "HOSPITAL"}, {"TIPOEMPRESA", "1"}}; }
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        // The two professionals differ in name, code and TRANSPORTE alone, so a different report
        // for one of them comes from that flag.
        for (auto [codigo, nome, transporte] : {std::tuple{kMedico, "DR AGENDA", "N"}, {kTransporte, "VAN DO POSTO", "S"}})
            support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"ATIVO", "S"}, {"AMB", "S"},
                                                 {"AGENDA", "S"}, {"A_GRUPOM", 1}, {"TRANSPORTE", transporte}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "PACIENTE DO DIA"}, {"SEXO", "F"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 61}, {"A_NOME", "PASSAGEIRO"}, {"SEXO", "M"}});
        // The booked row the reports should show. The next two are there to be left out: one has
        // the same professional on the following day, the other the same day with the transport
        // professional.
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 1}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)}, {"HORA", hora(8, 0)},
                                              {"STATUS", 1}, {"CODIGO", kUsuario}, {"CODIGOPAC", 60},
                                              {"PACIENTE", "PACIENTE DO DIA"}, {"CONVENIO", 1}});
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 2}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia.addDays(1))},
                                              {"HORA", hora(8, 0)}, {"STATUS", 1}, {"CODIGO", kUsuario},
                                              {"PACIENTE", "PACIENTE DE OUTRO DIA"}, {"CONVENIO", 1}});
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 3}, {"A_MEDICOS", kTransporte}, {"DATA", dia(kDia)},
                                              {"HORA", hora(7, 0)}, {"STATUS", 1}, {"CODIGO", kUsuario},
                                              {"CODIGOPAC", 61}, {"PACIENTE", "PASSAGEIRO"}, {"CONVENIO", 1}});
        // Free slots of the day: an ordinary one, a blocked one and a concluded one, each
        // with an arrival time, so that a post sets their TIPO.
        const struct {
            // Also used as the minutes after nine, so slot 4 is at 09:04 and no two free slots
            // share a time.
            int numero;
            const char* estado;
            int status;
        } livres[] = {{4, "", 1}, {5, "B", 1}, {6, "", 4}};
        // (the arrival time is what a post's rules would read)
        for (const auto& l : livres)
            support::insertRow(db(), "MARCACAO", {{"NUMERO", l.numero}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                                                  {"HORA", hora(9, l.numero)}, {"HORA1", hora(9, 0)},
                                                  {"STATUS", l.status}, {"ESTADO", l.estado}, {"CODIGO", kUsuario}});
    }
    // The appointments are cancelled first, while the form is still there, and the form is
    // released before the base teardown.
    void TearDown() override
    {
        regmarcacaotestes::CancelaMarcacao();
        form_.reset();
        ProgramaTest::TearDown();
    }
    // The window title tells the consultation book from the exam book and so decides which report
    // the button prints. It has to be set before the click.
    TRegMarcacao& cria(int medico, const QString& titulo)
    {
        form_ = regmarcacaotestes::AbreODia(medico, kDia);
        form_->setWindowTitle(titulo);
        return *form_;
    }
    // Presses the button with the preview answered: the document previewed, its title first.
    QStringList imprime(TRegMarcacao& f)
    {
        // Must exist before the click, since the preview is modal and the answer has to be waiting
        // for it. It lasts for this one call, so imprime can be called repeatedly in a test.
        ui::testing::ScriptedModal modal;
        QStringList textos;
        modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
            // The texts are copied here because the window is about to close. If no preview
            // appears, the returned list stays empty.
            textos = w.document().texts();
            return int(QDialog::Rejected);
        });
        // click runs the handler to its end before it returns, so textos is already filled on the
        // next line.
        f.SpeedButton6->click();
        return textos;
    }
    static QString junto(const QStringList& t) { return t.join('\n'); }

    // The posts the shared rules would see, and the commit and reread after each.
    void ligaRegras() override
    {
        // Records the number of each row about to be posted, in order, without altering it.
        Dados->Marcacao->beforePost = [this](db::DataSet& d) { postados << d.field("NUMERO").asInteger(); };
        Dados->Marcacao->afterPost = [](db::DataSet& d) { Dados->MarcacaoAfterPost(d); };
    }

    std::unique_ptr<TRegMarcacao> form_;
    // Numbers of the posted appointments, in posting order; empty means that no slot was written.
    QList<int> postados;
};

TEST_F(AgendaImpressao, theButtonAndItsBoxSitBesideThePrintByPlan)
{
    TRegMarcacao& f = cria(kMedico, "Marcação de Consultas");
    EXPECT_EQ(f.SpeedButton6->text(), "Imprimir Agenda por Profissional");
    EXPECT_EQ(f.CheckBox1->text(), "Direto p/ Impressora");
    EXPECT_EQ(f.SpeedButton6->parentWidget(), f.SpeedButton17->parentWidget());
}

TEST_F(AgendaImpressao, withoutAProfessionalItAsksForOne)
{
    TRegMarcacao& f = cria(kMedico, "Marcação de Consultas");
    // Index -1 leaves the combo box with no selection, although the book was opened for a
    // professional.
    f.w_Medicos->setCurrentIndex(-1);
    // The expected message is registered before the click that raises it.
    dialogs.expect(ui::Information, "Para Imprimir o relatório é necessário\rprimeiro selecionar um Profissional");
    ui::testing::ScriptedModal modal;
    f.SpeedButton6->click();
    // The report object is still null, so the button stopped before building it.
    EXPECT_FALSE(f.RelMarcacao);
}

TEST_F(AgendaImpressao, aTransportProfessionalGetsThePortraitListInBothBooks)
{
    // Each pass opens a new form, which replaces the one of the previous title.
    for (const char* titulo : {"Marcação de Consultas", "Marcação de Exames"}) {
        SCOPED_TRACE(titulo);
        TRegMarcacao& f = cria(kTransporte, QString::fromUtf8(titulo));
        const QString t = junto(imprime(f));
        EXPECT_TRUE(t.contains("Relatório de Agendamentos")) << t.toStdString();
        EXPECT_TRUE(t.contains("PASSAGEIRO")) << t.toStdString();
        EXPECT_FALSE(t.contains("PACIENTE DO DIA")) << t.toStdString();
        // Neither book's own report was created: the professional's transport flag is decisive
        // whichever book is open.
        EXPECT_FALSE(f.RelMarcacao);
        EXPECT_FALSE(f.RelMarcacaoLaudo);
    }
}

TEST_F(AgendaImpressao, theConsultationBookPrintsTheDaysAppointmentReport)
{
    TRegMarcacao& f = cria(kMedico, "Marcação de Consultas");
    const QString t = junto(imprime(f));
    // Stops the test here if no report was created.
    ASSERT_TRUE(f.RelMarcacao);
    EXPECT_TRUE(t.contains("Relatório de Marcação de Consulta")) << t.toStdString();
    EXPECT_TRUE(t.contains("PACIENTE DO DIA")) << t.toStdString();
    // Same professional, following day: shows the filter by date. The next check has the same day
    // and another professional, and shows the filter by professional.
    EXPECT_FALSE(t.contains("PACIENTE DE OUTRO DIA")) << t.toStdString();
    EXPECT_FALSE(t.contains("PASSAGEIRO")) << t.toStdString();
}

TEST_F(AgendaImpressao, theTitleSwitchFollowsTheBooksCaption)
{
    parametro("MudarTituloRelMarcacao", "S");
    // This caption is written without cedilla and tilde, and with the parameter on it gives the
    // other title. The accented spelling set further down gives the usual one.
    TRegMarcacao& f = cria(kMedico, "Marcacao de Consultas");
    EXPECT_TRUE(junto(imprime(f)).contains("Listagem de Atendimento"));
    EXPECT_TRUE(junto(imprime(f)).contains("Listagem de Atendimento"));   // and on every later print
    f.setWindowTitle("Marcação de Consultas");
    EXPECT_TRUE(junto(imprime(f)).contains("Listagem de Atendimento"));   // this print still the last title
    // The label already holds the new title, while the texts captured from this same print still
    // had the old one. A check of the label alone would miss that order.
    EXPECT_EQ(f.RelMarcacao->w_Titulo->caption, "Relatório de Marcação de Consulta");
}

TEST_F(AgendaImpressao, theExamBookPrintsTheExamListOfTheAgenda)
{
    TRegMarcacao& f = cria(kMedico, "Marcação de Exames");
    const QString t = junto(imprime(f));
    ASSERT_TRUE(f.RelMarcacaoLaudo);
    // The internal variant needs the AgendaSol parameter, which this test leaves unset.
    EXPECT_FALSE(f.RelMarcacaoInterno);
    EXPECT_TRUE(t.contains("Relatório de Marcação de Exames")) << t.toStdString();
    EXPECT_TRUE(t.contains("PACIENTE DO DIA")) << t.toStdString();
    EXPECT_FALSE(t.contains("PACIENTE DE OUTRO DIA")) << t.toStdString();
    EXPECT_TRUE(postados.isEmpty());   // without the parameter no slot is posted again
}

TEST_F(AgendaImpressao, agendaSolPrintsTheSameInternalListForAnyDay)
{
    parametro("AgendaSol", "S");
    TRegMarcacao& f = cria(kMedico, "Marcação de Exames");
    const QStringList primeiro = imprime(f);
    ASSERT_TRUE(f.RelMarcacaoInterno);
    // Moves the book to the following day, and the exit handler of the code box then reloads the
    // agenda. Without the change of day the comparison of the two prints would prove nothing.
    ui::testing::clicaNoDia(*f.w_Data, kDia.addDays(1));
    f.w_CodigoExit();
    const QStringList segundo = imprime(f);
    // The footer's time of day aside.
    const QRegularExpression relogio(QStringLiteral("\\d\\d:\\d\\d"));
    // The next step drops the texts containing a clock time. Comparing their number first keeps an
    // extra or missing one from going unnoticed.
    EXPECT_EQ(QStringList(primeiro).filter(relogio).size(), QStringList(segundo).filter(relogio).size());
    // Takes the list by value, so removing entries leaves the captured prints as they were.
    auto semRelogio = [&](QStringList t) {
        t.removeIf([&](const QString& x) { return x.contains(relogio); });
        return t;
    };
    EXPECT_EQ(semRelogio(primeiro), semRelogio(segundo));
    // Two equal lists could both contain the day's patient, so his absence is checked separately.
    EXPECT_FALSE(junto(primeiro).contains("PACIENTE DO DIA"));
}

TEST_F(AgendaImpressao, semDicomPostsTheFreeSlotsAgainAndReturnsToTheRow)
{
    parametro("SemDicomMarcacaoExames", "S");
    TRegMarcacao& f = cria(kMedico, "Marcação de Exames");
    // Starts on the booked row, which is not among those posted. That way the last check can tell
    // a return to this row from simply staying on the last slot posted.
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
    imprime(f);
    // Only the ordinary free slot: the blocked one, the concluded one and the booked one stay.
    EXPECT_EQ(postados, QList<int>({4}));
    // Posting slot 4 moves the current row; the user must find the book on the appointment
    // selected before.
    EXPECT_EQ(Dados->Marcacao->field("NUMERO").asInteger(), 1);
}

}  // namespace
}  // namespace regmarcacaoagendaimpressaotest
