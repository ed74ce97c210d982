// The AIH requested-procedure editor: activation by origin, the CID links of the requested
// procedure, the complementary requests, the binding to its own attendance, the prints, and
// its pages at a laptop's screen.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QTabWidget>
#include <QtTest/QTest>

#include "LaudoAIHFixture.h"
#include "billing/sus/xCIDPROC.h"
#include "billing/sus/xFicha_InterSUSpe.h"
#include "billing/sus/xLigaSUS.h"
#include "consultation/xGanchosCPSMed.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "data/xGanchosPrincipal.h"
#include "billing/sus/xLaudoAIH.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/testing/ConfereJanela.h"

namespace laudotest {
namespace {

// Exercises the editor of AIH requests, which works on the CPS1 header that other forms share and
// can move. abreEditor() opens it on an attendance with an origin code that decides which texts
// are filled in, and abre() moves the header away. The editor has to return to its own attendance
// before it writes or prints. Dialog and modal answers are queued ahead of the click that needs
// them.
class AihpROC : public LaudoTest {};

// With origin M the texts come from the attendance itself, ATENDIMENTO into AIH20 and EXAME into
// AIH21. Filling runs again on every activation, so it must touch only empty fields or the
// doctor's edits would be lost.
TEST_F(AihpROC, deskOriginFillsEmptyTextsOnceAndNeverOverwritesThem)
{
    const int c = internacao({{"ATENDIMENTO", "Dor abdominal\nhá dois dias"}, {"EXAME", "Abdome tenso"}});
    TAihpROC& f = abreEditor(c, "M");
    // The line break of the source becomes a blank.
    EXPECT_EQ(cps1().field("AIH20").asString(), "Dor abdominal há dois dias");
    EXPECT_EQ(cps1().field("AIH21").asString(), "Abdome tenso");
    f.Confirmar1->click();
    cps1().edit();
    cps1().field("AIH20").setValue("Editado pelo medico");
    cps1().post();
    // Called directly to repeat what happens when the window becomes active again.
    f.FormActivate();
    EXPECT_EQ(cps1().field("AIH20").asString(), "Editado pelo medico");
    EXPECT_EQ(banco("SELECT AIH21 FROM CPS1 WHERE CODIGOCPS = :C", {{"C", c}}).toString(), "Abdome tenso");
}

// With origin A the texts are handed over by the caller: the history goes to AIH20 and the results
// to AIH22, not AIH21. The record is left in edit, so they are still pending when the editor
// opens.
TEST_F(AihpROC, admissionOriginTakesTheAdmissionHistory)
{
    const int c = internacao();
    AberturaAIHAdmissao a;
    a.codigocps = c;
    a.historico = QStringLiteral("Historia da admissao");
    a.resultados = QStringLiteral("Hemograma normal");
    AbreAihpROC(nullptr, c, QStringLiteral("A"), a);
    EXPECT_EQ(cps1().state(), db::State::Edit);
    EXPECT_EQ(cps1().field("AIH20").asString(), "Historia da admissao");
    EXPECT_EQ(cps1().field("AIH22").asString(), "Hemograma normal");
}

// With CIDPROCAIH on, a procedure that has linked CIDs hides the free search, while one without
// links shows it.
TEST_F(AihpROC, cidProcedureLinksSteerTheFreeCidSearch)
{
    parametro("CIDPROCAIH", "S");
    const int c = internacao({{"A_CID", "K359"}});
    TAihpROC& f = abreEditor(c, "X");
    // isVisible() is false for every child until its window is shown, so the checks below need
    // this.
    f.show();
    cps1().edit();
    struct Caso {
        QString procedimento;
        bool buscaVisivel;
    };
    for (const Caso& k : {Caso{kSemLinks, true}, Caso{kSolicitado, false}}) {
        f.DBEdit109->setText(k.procedimento);
        EXPECT_EQ(f.SpeedButton55->isVisible(), k.buscaVisivel) << k.procedimento.toStdString();
    }
    // Clearing the procedure also clears the CID and its description, since the CID was chosen for
    // that procedure.
    f.DBEdit109->setText(QString());
    EXPECT_TRUE(cps1().field("A_CID").isNull());
    EXPECT_TRUE(f.DBCD1->text().isEmpty());
}

// A new complementary request starts as a copy of the main one: AIH20 goes to QUEIXA, AIH21 to
// CONDICOES, AIH22 to DIAGNOSTICO and TIPOATEND1 to NOVOTIPOATEND. User and request date are
// filled by the editor.
TEST_F(AihpROC, complementaryRequestTakesTheMainTextsAndItsDefaults)
{
    const int c = internacao({{"AIH20", "Sinais"}, {"AIH21", "Condicoes"}, {"AIH22", "Exames"}, {"TIPOATEND1", "7"}});
    TAihpROC& f = abreEditor(c, "X");
    f.PageControl1->setCurrentWidget(f.TabComplementar);
    f.Incluir->click();
    EXPECT_EQ(f.Estado->text(), "Incluindo...");
    f.AIH->field("PROCEDIMENTO").setValue(kSolicitado);
    f.Confirmar->click();
    EXPECT_EQ(f.Estado->text(), "Navegando...");
    // A column name cannot be a bound parameter, so it is placed in the text; the attendance is
    // bound.
    const auto coluna = [&](const char* nome) {
        return banco(QStringLiteral("SELECT %1 FROM AIH_EDITAVEL WHERE CODIGOCPS = :C").arg(nome), {{"C", c}});
    };
    EXPECT_EQ(coluna("QUEIXA").toString(), "Sinais");
    EXPECT_EQ(coluna("CONDICOES").toString(), "Condicoes");
    EXPECT_EQ(coluna("DIAGNOSTICO").toString(), "Exames");
    EXPECT_EQ(coluna("NOVOTIPOATEND").toString(), "7");
    EXPECT_EQ(coluna("USER1").toInt(), kUsuario);
    EXPECT_EQ(coluna("SOLICITADO").toDate(), QDate::currentDate());
    EXPECT_EQ(coluna("PROCEDIMENTO").toString(), kSolicitado);
    f.PageControl1->setCurrentWidget(f.TabLista);
    EXPECT_EQ(f.ListaAPAC->recordCount(), 1);
    dialogs.expect(ui::Confirmation, "Excluir AIH Complementar?", ui::Button::Yes);
    f.PageControl1->setCurrentWidget(f.TabComplementar);
    f.Excluir->click();
    EXPECT_EQ(support::countRows(db(), "AIH_EDITAVEL"), 0);
}

// The header is shared, so an edit begun while it stands on another attendance would land in the
// wrong record. Activation has to bring it back first.
TEST_F(AihpROC, confirmingWritesTheEditorsOwnAttendanceAfterAnotherFormMovedTheHeader)
{
    const int c = internacao();
    const int outro = internacao();
    TAihpROC& f = abreEditor(c, "X");
    // Another form moves the shared header while the editor is open.
    abre(outro);
    // Confirms the premise: if the header had not moved, the test would prove nothing.
    ASSERT_EQ(cps1().field("CODIGOCPS").asInteger(), outro);
    f.FormActivate();
    cps1().edit();
    cps1().field("AIH20").setValue("Da internacao certa");
    f.Confirmar1->click();
    EXPECT_EQ(banco("SELECT AIH20 FROM CPS1 WHERE CODIGOCPS = :C", {{"C", c}}).toString(), "Da internacao certa");
    // The other attendance must be untouched, which the check on the right row alone would not
    // show.
    EXPECT_TRUE(banco("SELECT AIH20 FROM CPS1 WHERE CODIGOCPS = :C", {{"C", outro}}).isNull());
}

// No activation happens here; the print command itself has to move the header back before it reads
// the data.
TEST_F(AihpROC, aCommandBringsTheEditorBackToItsAttendance)
{
    const int c = internacao({{"SOLICITADO1", kSolicitado}});
    const int outro = internacao();
    TAihpROC& f = abreEditor(c, "X");
    abre(outro);
    previas();
    f.BotaoAIH->click();
    EXPECT_EQ(cps1().field("CODIGOCPS").asInteger(), c);
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_TRUE(documentos[0].page(0).contains(QString::number(c)));
}

// The Modelo2LaudoAIH switch affects only the main request. Documents are captured in print order,
// so index 0 is the main request and index 1 the complementary one.
TEST_F(AihpROC, modelTwoPrintsTheMainRequestOnTheModelTwoReportAndAComplementaryOneOnTheGenericLayout)
{
    parametro("Modelo2LaudoAIH", "S");
    const int c = internacao();
    TAihpROC& f = abreEditor(c, "X");
    previas();
    f.BotaoAIH->click();
    f.PageControl1->setCurrentWidget(f.TabComplementar);
    f.Incluir->click();
    // The complementary request is posted before it is printed.
    f.Confirmar->click();
    f.BitBtn3->click();
    ASSERT_EQ(documentos.size(), 2u);
    EXPECT_TRUE(documentos[0].page(0).contains("LAUDO PARA EMISSÃO DE AIH"));
    EXPECT_TRUE(documentos[1].page(0).contains("LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO"));
    EXPECT_FALSE(documentos[1].page(0).contains("LAUDO PARA EMISSÃO DE AIH"));
}

// Attendance type 8 needs a risk when the switch is on. Printing works on the plan's company for a
// while, so company 1 must be current again after a refusal as well as after a print.
TEST_F(AihpROC, theRiskSwitchRefusesAnObstetricRequestWithoutRiskAndTheCompanyFoundComesBack)
{
    parametro("InstAIHRiscoObrigatorio", "S");
    const int c = internacao({{"TIPOATEND1", "8"}});
    TAihpROC& f = abreEditor(c, "X");
    ASSERT_EQ(empresaAtual(), 1);
    dialogs.expect(ui::Information, "Por favor informe o Risco");
    f.BotaoAIH->click();
    EXPECT_EQ(empresaAtual(), 1);
    // With the risk it prints, on the plan's company, and company 1 is current again.
    cps1().edit();
    cps1().field("GESTACAOALTORISCO").setValue(1);
    cps1().post();
    previas();
    // The risk was written straight to the dataset, so the combos have to be brought in line with
    // it before printing.
    f.AtualizaCombosPrincipal();
    f.BotaoAIH->click();
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_TRUE(documentos[0].page(0).contains("HOSPITAL DO PLANO"));
    EXPECT_TRUE(documentos[0].page(0).contains("1-Gestação de Alto Risco"));
    EXPECT_EQ(empresaAtual(), 1);
}

// The pending edit is posted before the print checks the request date, so the refusal does not
// cost the user the typed text.
TEST_F(AihpROC, aRefusalInsideThePrintStillPostsThePendingEdit)
{
    parametro("ObrigatorioDataSolAIH", "S");
    const int c = internacao();
    TAihpROC& f = abreEditor(c, "X");
    cps1().edit();
    cps1().field("AIH22").setValue("Pendente");
    f.AtualizaBotoes();
    dialogs.expect(ui::Information, "Por favor, preencher a data de Solicitação");
    // The handler is called directly, so the test does not depend on whether the button is enabled
    // during an edit.
    f.BotaoAIHClick();
    EXPECT_EQ(cps1().state(), db::State::Browse);
    EXPECT_EQ(banco("SELECT AIH22 FROM CPS1 WHERE CODIGOCPS = :C", {{"C", c}}).toString(), "Pendente");
    EXPECT_EQ(empresaAtual(), 1);
}

TEST_F(AihpROC, doubleClickOnTheRequestDateSetsTodayOnlyWhileEditing)
{
    const int c = internacao();
    TAihpROC& f = abreEditor(c, "X");
    f.show();
    QTest::mouseDClick(f.DBEdit1, Qt::LeftButton);
    // Outside an edit the double click must neither set the date nor open an edit by itself.
    EXPECT_TRUE(cps1().field("SOLDATA").isNull());
    cps1().edit();
    QTest::mouseDClick(f.DBEdit1, Qt::LeftButton);
    EXPECT_EQ(cps1().field("SOLDATA").asDateTime().date(), QDate::currentDate());
}

// The attendance has no CID, so the lookup stops at the message and no choice dialog is answered
// here.
TEST_F(AihpROC, procedureChangeRequiresACidForItsProcedureLookup)
{
    const int c = internacao();
    TAihpROC& f = abreEditor(c, "X");
    dialogs.expect(ui::Information, "Informe o cid para continuar");
    f.SpeedButton5->click();
}

// Both buttons open the same dialog, and ParaAIHPrincipal() tells which request it was opened for.
// The choice must go to SOLICITADO1 for the main request and to PROCEDIMENTO for the complementary
// one.
TEST_F(AihpROC, theCidProcedureChoiceGoesToTheRequestOfItsOrigin)
{
    const int c = internacao({{"A_CID", "K358"}});
    TAihpROC& f = abreEditor(c, "X");
    modal.answer<TCIDPROC>([](TCIDPROC& d) {
        EXPECT_EQ(d.novocidproc, "K358");
        EXPECT_TRUE(d.ParaAIHPrincipal());
        d.BitBtn1->click();
    });
    f.SpeedButton5->click();
    EXPECT_EQ(cps1().field("SOLICITADO1").asString(), kSolicitado);
    // The complementary tab's button writes its own request's procedure.
    f.PageControl1->setCurrentWidget(f.TabComplementar);
    f.Incluir->click();
    f.AIH->field("CID").setValue("K358");
    modal.answer<TCIDPROC>([](TCIDPROC& d) {
        EXPECT_FALSE(d.ParaAIHPrincipal());
        d.BitBtn1->click();
    });
    f.SpeedButton6->click();
    EXPECT_EQ(f.AIH->field("PROCEDIMENTO").asString(), kSolicitado);
}

// The earlier stay carries all four ANS fields and the same CID, while the current one has only
// TIPODOENCA. It ended yesterday, so the current stay is the open one.
TEST_F(AihpROC, patientCidImportsTheAnsDataOfTheLatestAttendanceWithThatCid)
{
    const int anterior = internacao({{"A_CID", "K358"}, {"TIPODOENCA", "A"}, {"INDICAACIDENTE", "0"},
                                     {"TEMPODOENCA", 3}, {"TEMPODOENCAUND", "D"},
                                     {"DATASAIDA", QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0))}});
    const int c = internacao({{"TIPODOENCA", "C"}});
    ASSERT_NE(anterior, c);
    // Stands in for the patient's CID list, always choosing K358 whatever the patient.
    Ganchos_CPSMed().ListaCIDPaciente = [](int) { return std::optional<QString>(QStringLiteral("K358")); };
    TAihpROC& f = abreEditor(c, "X");
    // One answer No copies nothing.
    dialogs.expect(ui::Warning, "Deseja importar as informações da ANS do atendimento anterior", ui::Button::No);
    f.SpeedButton56->click();
    // The CID is taken even when the import is refused; the question concerns only the ANS data.
    EXPECT_EQ(cps1().field("A_CID").asString(), "K358");
    EXPECT_EQ(cps1().field("TIPODOENCA").asString(), "C");
    dialogs.expect(ui::Warning, "Deseja importar as informações da ANS do atendimento anterior", ui::Button::Yes);
    f.SpeedButton56->click();
    // A confirmed import replaces the existing C as well as filling the empty fields.
    EXPECT_EQ(cps1().field("TIPODOENCA").asString(), "A");
    EXPECT_EQ(cps1().field("TEMPODOENCA").asInteger(), 3);
    EXPECT_EQ(cps1().field("TEMPODOENCAUND").asString(), "D");
    // All four filled: nothing is asked.
    f.SpeedButton56->click();
    // The hook is shared by the whole process and would answer in later tests.
    Ganchos_CPSMed().ListaCIDPaciente = nullptr;
}

// The main window's hook and the admission record's hook lead to the same kept editor. The first
// opening creates it with origin A, and the admission call then reaches it with its own history.
TEST_F(AihpROC, theInstallerGivesTheEditorToTheMainWindowTheDeskAndTheAdmissionRecord)
{
    LigaSUS();
    QMdiArea area;
    const int c = internacao({{"ATENDIMENTO", "Queixa da consulta"}});
    ASSERT_TRUE(MesaAihpROC().Abre);
    EXPECT_TRUE(MesaAihpROC().Abre(area, c));
    ASSERT_NE(AihpROCAtual(), nullptr);
    EXPECT_EQ(AihpROCAtual()->veiodeonde, "A");
    EXPECT_EQ(AihpROCAtual()->CodigoCPS(), c);
    EXPECT_FALSE(MesaAihpROC().Abre(area, c));   // kept for later openings
    AberturaAIHAdmissao a;
    a.codigocps = c;
    a.historico = QStringLiteral("Historia");
    AbreAihpROCAdmissao()(&area, a);
    // The admission's text is used, not the consultation's complaint stored in ATENDIMENTO.
    EXPECT_EQ(cps1().field("AIH20").asString(), "Historia");
    MesaAihpROC() = {};
    AbreAihpROCAdmissao() = nullptr;
    Ganchos_CPSMed().AbreLaudoAIH = nullptr;
    Ganchos_ImpressoesAtendimento() = {};
}

// Every page asks for no more room than the main window's desk area of a 1366x768 screen.
TEST_F(AihpROC, everyPageFitsTheDeskAreaOfA1366Screen)
{
    TAihpROC& f = abreEditor(internacao(), "M");
    f.show();
    for (int i = 0; i < f.PageControl1->count(); ++i) {
        SCOPED_TRACE(f.PageControl1->tabText(i).toStdString());
        f.PageControl1->setCurrentIndex(i);
        // Size hints are reliable only after the layouts have settled for the page just selected.
        uitest::assentaLayouts();
        const QSize minimo = f.minimumSizeHint();
        EXPECT_LE(minimo.width(), uitest::kLarguraDaAreaDasMesas);
        EXPECT_LE(minimo.height(), uitest::kAlturaDaAreaDasMesas);
    }
}

}  // namespace
}  // namespace laudotest
