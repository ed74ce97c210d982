// Return visits in the appointment book: the grid's question for a stored appointment,
// the earlier consultations shown while one is typed with the plan's return code and the
// note "Revisão", and the procedure lookup that follows.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPixmap>

#include "consultation/documents/xEscRevisao.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/ui/DBGrid.h"
#include "reception/agenda/xRegMarcacao.h"
#include "RegMarcacaoDia.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace regmarcacaorevisaotest {
namespace {

constexpr int kMedico = 12;
constexpr int kSus = 2, kSemCodigo = 3;
// The date is fixed, so the earlier consultation seeded ten days before it falls on 28 February
// 2026 in every run, whatever the clock says.
const QDate kDia(2026, 3, 10);
const QString kDefina = QStringLiteral("Defina o Código de Revisão\rou Novo procedimento!");
const QString kRevisao = QStringLiteral("Revisão");

class RegMarcacaoRevisao : public dadostest::ProgramaTest {
protected:
    RegMarcacaoRevisao() : ProgramaTest(1) {}
    QVariantMap colunasConvenio() const override
    {
        // The return code is stored here with blanks around it. The cases on plan 1 expect
        // "10101039" in the appointment, so they also check that the code is trimmed before it is
        // used.
        return {{"TABHON", 5}, {"TABTAXA", 5}, {"FROMCONVENIO", 1}, {"REVISAO", 30},
                {"CODIGOREVISAO", " 10101039 "}, {"PADRAOCONSULTA", "10101012"}};
    }
    void preparaBanco() override
    {
        support::insertRow(db(), "TABELAHON", {{"NUMERO", 5}, {"DESCRICAO", "AMB"}, {"TIPO", "H"}});
        // This plan has a return code, and patient 60 gets an earlier attendance on it. When
        // appointment 3 opens nothing in semRevisaoNadaAbre, the reason is therefore the kind of
        // plan and not missing data.
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", kSus}, {"A_NOME", "SUS"}, {"FROMCONVENIO", 10}, {"REVISAO", 30},
                                              {"CODIGOREVISAO", "10101039"}, {"TABHON", 5}});
        // CODIGOREVISAO is left out, which gives the cases on appointment 4 a plan with nothing to
        // put in place of the typed procedure.
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", kSemCodigo}, {"A_NOME", "SEM CODIGO"}, {"FROMCONVENIO", 1},
                                              {"REVISAO", 30}, {"TABHON", 5}, {"TABTAXA", 5}});
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR 12"}, {"ATIVO", "S"}, {"AMB", "S"},
                                             {"A_GRUPOM", 1}});
        for (int p : {60, 61})
            support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", p}, {"A_NOME", QStringLiteral("PACIENTE %1").arg(p)}});
        // Both services belong to table 5, the TABHON of the plans. The first carries the
        // PADRAOCONSULTA code of plan 1, the second stands for any other procedure.
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 7001}, {"A_CODAMB", "10101012"}, {"A_NOME", "CONSULTA"},
                                              {"TABELA", 5}, {"ATIVO", "S"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 7002}, {"A_CODAMB", "40301010"}, {"A_NOME", "HEMOGRAMA"},
                                              {"TABELA", 5}, {"ATIVO", "S"}});
        // Patient 60 was seen ten days before on each plan; patient 61 never.
        for (int plano : {1, kSus, kSemCodigo})
            insereAtendimento(60, kMedico, kDia.addDays(-10), {{"CONVENIO", plano}});
        // The number doubles as the minute, so each appointment has its own time: number 3 is at
        // 08:03. HORA holds only a time, stored on the zero day 30/12/1899.
        auto marcacao = [this](int numero, QVariant paciente, int plano, QVariant codigoamb) {
            support::insertRow(db(), "MARCACAO", {{"NUMERO", numero}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                                                  {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, numero))},
                                                  {"STATUS", 1}, {"CODIGO", kUsuario}, {"CODIGOPAC", paciente},
                                                  {"PACIENTE", "X"}, {"CONVENIO", plano}, {"CODIGOAMB", codigoamb}});
        };
        // The six rows differ in one respect at a time from this one, which has an earlier visit,
        // plan 1 and the standard consultation. Number 2 changes the patient, 3 and 4 the plan, 5
        // empties the procedure and 6 has another procedure. Tests refer to them by number, so
        // changing a row changes several tests.
        marcacao(1, 60, 1, "10101012");
        marcacao(2, 61, 1, "10101012");
        marcacao(3, 60, kSus, QVariant());
        marcacao(4, 60, kSemCodigo, "10101012");
        marcacao(5, 60, 1, QVariant());
        marcacao(6, 60, 1, "40301010");
    }
    void TearDown() override
    {
        // Some tests end with the appointment still in edit, semRevisaoNadaAbre among them, so the
        // pending edit is dropped before the form and the lookup are destroyed.
        regmarcacaotestes::CancelaMarcacao();
        form_.reset();
        DestroiConsultaProc();
        ProgramaTest::TearDown();
    }
    TRegMarcacao& cria()
    {
        form_ = regmarcacaotestes::AbreODia(kMedico, kDia);
        return *form_;
    }
    // Returns the shared dataset of Dados, the same one the form works on, left in edit. The
    // caller cancels it before moving to another appointment, or leaves that to TearDown.
    db::DataSet& edita(int numero)
    {
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        Dados->Marcacao->edit();
        return *Dados->Marcacao;
    }
    // The window counted; the lookup chooses that service (0: cancelled).
    void respostas(int servicoEscolhido)
    {
        // Code and note are copied while the window is open, because the lookup that follows may
        // change both. Comparing these copies with the final fields shows what was written before
        // the window and what after it.
        modal.answer<TEscRevisao>([this](TEscRevisao& w) {
            EXPECT_EQ(w.vemdaonde, "Marcacao");
            codigoNaJanela = Dados->Marcacao->field("CODIGOAMB").asString();
            notaNaJanela = Dados->Marcacao->field("OBSERVACAO").asString();
            return int(QDialog::Rejected);
        });
        // The chosen service is captured by value, since this answer runs after respostas has
        // returned.
        modal.answer<TConsultaProc>([servicoEscolhido](TConsultaProc& c) {
            if (!servicoEscolhido)
                return int(QDialog::Rejected);
            // The list opens on the appointment's code: the user searches for another one.
            c.w_Busca->setText(QStringLiteral("HEMO"));
            c.Pesquisa();
            // The search for "HEMO" lists HEMOGRAMA, so 7002 is the service a test can choose
            // here; the standard consultation would not be found.
            EXPECT_TRUE(c.Query1->locate("CODIGOSERV", servicoEscolhido));
            c.BitBtn1Click();
            return int(QDialog::Accepted);
        });
    }
    // Patient 60's four other appointments of the day, answered as the patient's exit asks.
    void outrasMarcacoesDoDia()
    {
        // Patient 60 has five appointments on the day, which leaves four when one is being edited.
        // The text grows inside the loop: the first question names one professional, the fourth
        // repeats the line four times.
        QString texto = QStringLiteral("Paciente já Tem Registro\rMarcação nesta Data\r");
        for (int i = 0; i < 4; ++i) {
            texto += QStringLiteral("Profissioanl: 12");
            dialogs.expect(ui::Confirmation, texto, ui::Button::Ok);
        }
    }
    std::unique_ptr<TRegMarcacao> form_;
    ui::testing::ScriptedModal modal;
    QString codigoNaJanela, notaNaJanela;
};

TEST_F(RegMarcacaoRevisao, revisaoPoeOCodigoDoPlanoEANota)
{
    struct Caso {
        int marcacao;
        int escolhido;       // service chosen in the lookup, 0: cancelled
        const char* codigoNaJanela;
        const char* codigoFinal;
        bool notaFica;
    };
    // The note stays when the final code is the plan's return code. Appointment 4 has no such code
    // to compare with, so in the last row the note survives even though HEMOGRAMA was chosen.
    const Caso casos[] = {
        {1, 0, "10101039", "10101039", true},      // the standard consultation becomes the return
        {5, 0, "10101039", "10101039", true},      // so does an empty procedure
        {6, 0, "40301010", "40301010", false},     // another procedure stays; not the return code: no note
        {1, 7002, "10101039", "40301010", false},  // another code chosen: not a return
        {4, 0, "10101012", "10101012", true},      // a plan without return code keeps procedure and note
        {4, 7002, "10101012", "40301010", true},
    };
    TRegMarcacao& f = cria();
    for (const Caso& c : casos) {
        db::DataSet& m = edita(c.marcacao);
        respostas(c.escolhido);
        // The counter of shown windows runs through the whole test, so each case measures its own
        // difference.
        const int vistas = modal.count<TEscRevisao>();
        dialogs.expect(ui::Warning, kDefina);
        f.VerificaRevisao();
        EXPECT_EQ(modal.count<TEscRevisao>() - vistas, 1) << c.marcacao;
        EXPECT_EQ(codigoNaJanela, c.codigoNaJanela) << c.marcacao;
        // The note is there in every case while the window is open, also for appointment 6, which
        // loses it afterwards. It is written first and taken back once the final code is known.
        EXPECT_EQ(notaNaJanela, kRevisao) << c.marcacao;
        EXPECT_EQ(m.field("CODIGOAMB").asString(), c.codigoFinal) << c.marcacao;
        EXPECT_EQ(m.field("OBSERVACAO").asString(), c.notaFica ? kRevisao : QString()) << c.marcacao;
        // Nothing is posted, so the next case on the same appointment starts again from the stored
        // code and an empty note.
        m.cancel();
    }
}

TEST_F(RegMarcacaoRevisao, notaDigitadaFicaComEscreveOBSMarcacao)
{
    // With this parameter the same appointment 1 keeps both its typed note and its procedure,
    // whereas the first case of the previous test turns 10101012 into 10101039.
    parametro("EscreveOBSMarcacao", "S");
    TRegMarcacao& f = cria();
    db::DataSet& m = edita(1);
    m.field("OBSERVACAO").setValue(QStringLiteral("TRAZ EXAMES"));
    respostas(0);
    dialogs.expect(ui::Warning, kDefina);
    f.VerificaRevisao();
    EXPECT_EQ(modal.count<TEscRevisao>(), 1);
    EXPECT_EQ(codigoNaJanela, "10101012");
    EXPECT_EQ(notaNaJanela, "TRAZ EXAMES");
    EXPECT_EQ(m.field("CODIGOAMB").asString(), "10101012");
    EXPECT_EQ(m.field("OBSERVACAO").asString(), "TRAZ EXAMES");
}

TEST_F(RegMarcacaoRevisao, semRevisaoNadaAbre)
{
    TRegMarcacao& f = cria();
    f.VerificaRevisao();   // browsing
    for (int numero : {2, 3}) {   // no earlier consultation; a SUS plan
        db::DataSet& m = edita(numero);
        f.VerificaRevisao();
        // Appointment 3 belongs to patient 60, so leaving the patient field asks about the four
        // others. Patient 61 has a single appointment and no question is expected.
        if (numero == 3)
            outrasMarcacoesDoDia();
        f.r_CodigoPacExit();
        m.cancel();
    }
    db::DataSet& m = edita(1);
    // Appointment 1 opens the window with its stored status 1, so the status alone explains the
    // silence here.
    m.field("STATUS").setValue(11);
    f.VerificaRevisao();
    // No answer was scripted in this test, and this one check covers all the calls above.
    EXPECT_EQ(modal.shown().size(), 0u);
}

TEST_F(RegMarcacaoRevisao, saidaDoCodigoDoPacienteMostraARevisaoEConfere)
{
    TRegMarcacao& f = cria();
    edita(1);
    // One scripted answer serves every showing of its window: the consultations appear twice below
    // with this single call.
    respostas(0);
    outrasMarcacoesDoDia();
    dialogs.expect(ui::Warning, kDefina);
    f.r_CodigoPacExit();
    // The patient's exit shows the consultations, then the book's own check again.
    EXPECT_EQ(modal.count<TEscRevisao>(), 2);
    // The lookup opens once although the consultations are shown twice.
    EXPECT_EQ(modal.count<TConsultaProc>(), 1);
    EXPECT_EQ(Dados->Marcacao->field("CODIGOAMB").asString(), "10101039");
    EXPECT_EQ(Dados->Marcacao->field("OBSERVACAO").asString(), kRevisao);
}

TEST_F(RegMarcacaoRevisao, existeRevisaoUmaConsultaPorMarcacao)
{
    TRegMarcacao& f = cria();
    const struct {
        int marcacao;
        bool revisao;
    } casos[] = {{1, true}, {2, false}, {4, true}};
    // Two rounds over three appointments put six questions, yet the counter stops at 3. The answer
    // is remembered for each appointment, including the "no" of number 2.
    for (int volta = 0; volta < 2; ++volta)
        for (const auto& c : casos) {
            ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", c.marcacao));
            EXPECT_EQ(f.ExisteRevisao(), c.revisao) << c.marcacao;
        }
    EXPECT_EQ(f.ConsultasDeRevisao, 3);
    // Editing answers no; a reopened day asks again.
    Dados->Marcacao->edit();
    // The answer during an edit is given without a query: the counter goes from 3 to 4 in this
    // part, and the reopened day accounts for that one.
    EXPECT_FALSE(f.ExisteRevisao());
    Dados->Marcacao->cancel();
    // Closing and opening the dataset is what discards the remembered answers. Moving between
    // rows, as the rounds above do, keeps them.
    Dados->Marcacao->close();
    Dados->Marcacao->open();
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
    EXPECT_TRUE(f.ExisteRevisao());
    EXPECT_EQ(f.ConsultasDeRevisao, 4);
}

}  // namespace
}  // namespace regmarcacaorevisaotest

namespace regmarcacaorevisaotest {
namespace {

TEST_F(RegMarcacaoRevisao, duasPinturasUmaConsultaPorMarcacao)
{
    TRegMarcacao& f = cria();
    f.wDevoCobrarMarc = QStringLiteral("S");
    // A grid of its own size, out of the book's layout, shows every row of the day.
    f.DBGrid1->setParent(nullptr);
    f.DBGrid1->resize(1400, 900);
    f.DBGrid1->show();
    QPixmap tela(f.DBGrid1->size());
    // Rendering into a pixmap paints the grid at once, without waiting for the event loop, so the
    // counter can be read on the next line.
    f.DBGrid1->render(&tela);
    const int primeira = f.ConsultasDeRevisao;
    EXPECT_EQ(primeira, 6);   // each appointment has a patient and the professional
    f.DBGrid1->render(&tela);
    EXPECT_EQ(f.ConsultasDeRevisao, primeira);
    // Without a parent the grid belongs to no Qt object tree. It goes back under Tela1 so that it
    // is destroyed along with it.
    f.DBGrid1->setParent(f.Tela1);
}

}  // namespace
}  // namespace regmarcacaorevisaotest
