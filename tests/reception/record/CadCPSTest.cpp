// The attendance record: one window for every opener, the pages of creation and of each
// move, the rights of the edit buttons, the automatic SUS daily items, the way back from
// the patient registry and the priority and referral dialogs.
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCompostoCPS.h"
#include "reception/xEncaminhamento.h"
#include "reception/xEscolhaPrioridade.h"
#include "reception/record/xGanchosCadCPS.h"
#include "registry/xConsultaListaPac.h"

namespace cadcpstest {
namespace {

// The attendance window is tested through the shared datasets: a test stores rows, moves
// Dados->CPS1 to one of them with vaiPara() and opens the window with abre(). Later moves, edits
// and appends on that dataset are made outside the window, which has to follow them with its
// pages, buttons, questions and automatic items. Parameters, users and hooks that creation depends
// on are set before the window exists, because opening it again returns the same object. Modal
// dialogs are answered by scripts queued before the click that shows them.
constexpr int kConvenio = 5;

// The code is what stands before the hyphen, without surrounding blanks: "1 - Alta" gives "1". A
// text with no hyphen comes back whole, and an empty one stays empty.
TEST(CodigoDaLista, oTextoAntesDoHifen)
{
    const struct {
        const char* entrada;
        const char* codigo;
    } casos[] = {{"3-Fat. Online", "3"}, {"E-Ambulatórial Clinico", "E"}, {"1 - Alta", "1"}, {"01-CRM", "01"},
                 {"Sem hifen", "Sem hifen"}, {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(CodigoDaLista(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.codigo)) << c.entrada;
}

class CadCPS : public dadostest::ProgramaTest {
protected:
    CadCPS() : ProgramaTest(kConvenio) {}
    void TearDown() override
    {
        // The dialogs and the window are destroyed before the area that holds the window, and the
        // base teardown comes last.
        TEscolhaPrioridade::Destroi();
        TFormEncaminhamento::Destroi();
        TCad_CPS::Destroi();
        delete area;
        StatusInclusao().clear();
        Ganchos_CadCPS() = {};
        ProgramaTest::TearDown();
    }
    // Each call stores a new patient, so two calls give two different keys. The birth date matters
    // only where an age decides the outcome.
    int paciente(const QDate& nasc = QDate(1980, 1, 1))
    {
        return support::insertRow(db(), "PACIENTE", {{"A_NOME", "JOSE"}, {"NASC", dia(nasc)}, {"SEXO", "M"}}, "CODIGOPAC")
            .toInt();
    }
    void SetUp() override
    {
        ProgramaTest::SetUp();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DRA ANA"}, {"ATIVO", "S"}});
    }
    // A stand-in for the account rules: a new item takes the header's professional, a
    // currency and the moment it is entered.
    void ligaRegras() override
    {
        // The professional is read from whatever row CPS1 is on when the item is inserted, so the
        // header must already be on the item's attendance.
        Dados->CPS2->afterInsert = [](db::DataSet& itens) {
            itens.field("A_MEDICOS").setValue(Dados->CPS1->field("MEDRESP").value());
            itens.field("A_CODMOE").setValue(1);
            itens.field("DATA").setValue(QDateTime::currentDateTime());
            itens.field("HORA").setValue(QDateTime::currentDateTime());
        };
    }
    static constexpr int kMedico = 40;
    int atendimento(const QVariantMap& colunas = {}) { return insereAtendimento(paciente(), kMedico, QDate(2026, 3, 2), colunas); }
    // Differs from atendimento() only in the birth date; what makes the row an inpatient one must
    // come in the columns.
    int internacao(const QDate& nasc, const QVariantMap& colunas)
    {
        return insereAtendimento(paciente(nasc), kMedico, QDate(2026, 3, 2), colunas);
    }
    // Moves the shared dataset, not the window; a window already open has to react to the move by
    // itself.
    void vaiPara(int codigocps) { Dados->PosicionaNaChave(*Dados->CPS1, codigocps); }
    TCad_CPS& abre() { return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia); }
    // A page's parent is the tab widget's inner stack, hence the two steps up; the page must
    // therefore sit in a QTabWidget. The tab's own flag is read, so the answer holds for a page
    // that is not current and for a window not yet shown.
    static bool visivel(QWidget* pagina)
    {
        auto* abas = qobject_cast<QTabWidget*>(pagina->parentWidget()->parentWidget());
        return abas->isTabVisible(abas->indexOf(pagina));
    }
    // Counts stored rows and not those loaded in the CPS2 dataset, so an item that was only begun
    // does not count.
    int itens(int codigocps, const QString& codigo)
    {
        return db::scalar(db(), "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = :A",
                          {{"C", codigocps}, {"A", codigo}})
            .toInt();
    }

    QMdiArea* area = new QMdiArea;
    ui::testing::ScriptedModal modal;
};

TEST_F(CadCPS, doisAbridoresUmaJanelaEDoisFechamentosLiberamUmaVez)
{
    vaiPara(atendimento());
    TCad_CPS& primeira = abre();
    TCad_CPS& segunda = TCad_CPS::Abre(*area, TCad_CPS::Abridor::Agenda);
    EXPECT_EQ(&primeira, &segunda);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(primeira.windowTitle(), "Comprovante de Prestação de Serviço  (CPS)");
    // The position counts hidden tabs too, so it stays 3 whether or not the page is shown.
    EXPECT_EQ(primeira.PageControl1->indexOf(primeira.Tela3), 3);

    // Each object reports its destruction once, so the total of 2 means that the first close
    // released both and the second found nothing left to release. The window itself survives, with
    // its pointer to the released object cleared.
    int liberados = 0;
    QObject::connect(primeira.Relatorios3(), &QObject::destroyed, [&] { ++liberados; });
    QObject::connect(primeira.Relatorios4(), &QObject::destroyed, [&] { ++liberados; });
    primeira.janela()->close();
    primeira.janela()->close();
    EXPECT_EQ(liberados, 2);
    EXPECT_EQ(Cad_CPS, &primeira);
    EXPECT_FALSE(primeira.Relatorios3());
}

TEST_F(CadCPS, regraDasPaginasNaCriacao)
{
    // Agreement 10, which points to itself in FROMCONVENIO, is the one the cases marked as SUS
    // use; the others use the plain agreement.
    convenio({{"FROMCONVENIO", 10}}, 10);
    entraMestre();
    // Pairs of cases isolate one condition each. Type 3 with kind "6" shows the account page only
    // with the right; type 4 without a kind shows the AIH page only under SUS, and with kind "6"
    // not even then.
    struct Caso {
        int c;
        QString t;
        bool sus, direito;
        bool internamento, conta, aih;
    } casos[] = {
        {1, "", false, true, false, false, false},  {3, "", false, true, false, false, true},
        {4, "", true, true, false, false, true},    {4, "", false, true, false, false, false},
        {3, "6", false, true, true, true, true},    {3, "6", false, false, true, false, true},
        {7, "6", false, true, true, false, true},   {4, "6", true, true, false, false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(QStringLiteral("C=%1 T=%2 SUS=%3 direito=%4").arg(k.c).arg(k.t).arg(k.sus).arg(k.direito).toStdString());
        // The right follows the user on whom Vendedor stands, so it is switched before the window
        // is created.
        Dados->Vendedor->locate("CODIGO", k.direito ? kMestre : kUsuario);
        vaiPara(atendimento({{"CODIGOPLA", k.c}, {"TIPOATEND1", k.t}, {"CONVENIO", k.sus ? 10 : kConvenio}}));
        // Creation alone: the activation and every later move follow their own rules.
        TCad_CPS f;
        // A separate object is created by hand, since abre() would also activate it and apply the
        // rules of that step.
        f.FormCreate();
        EXPECT_EQ(visivel(f.TelaInternamento), k.internamento);
        EXPECT_EQ(visivel(f.Tela3), k.conta);
        EXPECT_EQ(visivel(f.tsAIH), k.aih);
    }
}

TEST_F(CadCPS, leitoEmergenciaMostraOInternamentoSemTipoDeInternacao)
{
    // Type 4 without an internment kind hides this page in the creation cases above; the parameter
    // alone turns it on.
    parametro("leitoemergencia", "S");
    vaiPara(atendimento({{"CODIGOPLA", 4}}));
    EXPECT_TRUE(visivel(abre().TelaInternamento));
}

TEST_F(CadCPS, pediatriaParaNeonatalDaSeisEntradas)
{
    for (const bool neo : {false, true}) {
        if (neo)
            parametro("pediatriaparaneonatal", "S");
        vaiPara(atendimento());
        TCad_CPS& f = abre();
        EXPECT_EQ(f.w_TipoAtend1()->count(), neo ? 6 : 5);
        if (neo) {
            // The extra entry stands second, not last, so the entries after it move down by one
            // and an index is no substitute for the code in the text.
            EXPECT_EQ(f.w_TipoAtend1()->itemText(1), "5-NeoNatal");
        }
        // Without this, the second round would get the window already built, with the list made
        // before the parameter was set.
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPS, semDireitoDeIncluirIncluirDesabilitadoEmCadaAtivacao)
{
    vaiPara(atendimento());
    TCad_CPS& f = abre();
    EXPECT_FALSE(f.Incluir()->isEnabled());
    // Enabled by hand so that the second check proves the activation disables it again, and not
    // merely that it was still disabled.
    f.Incluir()->setEnabled(true);
    f.FormActivate();
    EXPECT_FALSE(f.Incluir()->isEnabled());
}

TEST_F(CadCPS, mestreGanhaOsQuatroBotoesSoNaPrimeiraAtivacao)
{
    entraMestre();
    vaiPara(atendimento());
    TCad_CPS& f = abre();
    for (QPushButton* b : {f.Alterar, f.Excluir(), f.webserviceCancela(), f.Incluir()})
        EXPECT_TRUE(b->isEnabled());
    for (QPushButton* b : {f.Alterar, f.Excluir(), f.webserviceCancela(), f.Incluir()})
        b->setEnabled(false);
    // abre() has already made the first activation. A second one must leave the four buttons as it
    // finds them, or it would undo a state set in between.
    f.FormActivate();
    for (QPushButton* b : {f.Alterar, f.Excluir(), f.webserviceCancela(), f.Incluir()})
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(CadCPS, mudancaDeDadosPorTipoEPlano)
{
    convenio({{"FROMCONVENIO", 10}}, 10);
    const int sus4 = atendimento({{"CODIGOPLA", 4}, {"CONVENIO", 10}});
    const int tipo1 = atendimento({{"CODIGOPLA", 1}, {"A_SITUACAO", "8"}});
    const int tipo2 = atendimento({{"CODIGOPLA", 2}, {"A_SITUACAO", "3"}});
    // Opens on type 2, so that each check below follows a real change of type and not the state
    // left by creation.
    vaiPara(tipo2);
    TCad_CPS& f = abre();
    vaiPara(sus4);
    // SUS under type 4 trades the ordinary account page for the AIH page and brings up the SUS
    // group.
    EXPECT_TRUE(visivel(f.tsAIH));
    EXPECT_FALSE(visivel(f.Tela1()));
    EXPECT_TRUE(f.w_grupoSUS()->isVisibleTo(&f));

    vaiPara(tipo1);
    EXPECT_TRUE(visivel(f.Tela1()));
    EXPECT_EQ(f.PanelTop->palette().color(QPalette::Window), QColor(Qt::darkBlue));
    // Situation "8" leaves the list with no selection, while "3" further down selects the entry
    // that starts with that code. An unmatched code must not leave the former row's text showing.
    EXPECT_EQ(f.w_Situacao->currentIndex(), -1);
    EXPECT_FALSE(f.w_grupoSUS()->isVisibleTo(&f));
    // The group is hidden for this type, so it must not stay required: the user could not fill it
    // in to post the row.
    EXPECT_FALSE(Dados->CPS1->field("GRUPOSUS").required);

    vaiPara(tipo2);
    EXPECT_TRUE(f.GrupoGravidade()->isVisibleTo(&f));
    EXPECT_EQ(f.PanelTop->palette().color(QPalette::Window), QColor(164, 0, 0));
    EXPECT_EQ(f.w_Situacao->currentText(), "3-Fat. Online");
}

TEST_F(CadCPS, itensDiariosSUSPorIdadeUmaVezENenhumEmEdicao)
{
    parametro("CalcAutDiariaConvSUS", "S");
    const QDate saida(2026, 3, 10);
    struct Caso {
        QDate nasc;
        QString codigo;
    } casos[] = {{saida.addYears(-17), "02010024"}, {saida.addYears(-59), "02010016"}, {saida.addYears(-60), "02010040"}};
    // The ages fall exactly on the discharge date: 17, 59 and 60 years. The last two are the
    // neighbours of a limit, so 59 must still give 02010016 and 60 already 02010040.
    vaiPara(atendimento());
    TCad_CPS& f = abre();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo.toStdString());
        const int cps = internacao(k.nasc, {{"CODIGOPLA", 7}, {"GRUPOSUS", "04"}, {"PRINCIPAL", "0303"},
                                           {"DATASAIDA", dia(saida)}});
        vaiPara(cps);
        // The second move to the same row must find the item already there and add none, hence the
        // count of 1.
        vaiPara(cps);
        EXPECT_EQ(itens(cps, k.codigo), 1);
    }
    // At 30 this patient would fall under the same code as the one of 59. The discharge date
    // exists only in the edit, and typing it must not launch the item.
    const int editado = internacao(saida.addYears(-30), {{"CODIGOPLA", 7}, {"GRUPOSUS", "04"}, {"PRINCIPAL", "0303"}});
    vaiPara(editado);
    Dados->CPS1->edit();
    Dados->CPS1->field("DATASAIDA").setValue(dia(saida));
    EXPECT_EQ(itens(editado, "02010016"), 0);
    Dados->CPS1->cancel();
    (void)f;
}

TEST_F(CadCPS, covidConfirmadoEOutraEstacaoQueJaLancou)
{
    parametro("CalcAutDiariaConvSUS", "S");
    const QDate saida(2026, 3, 10);
    vaiPara(atendimento());
    abre();
    // The patient is 10 and would get the code for the young, 02010024, if age decided; the
    // confirmed case takes precedence with 02010300.
    const int covid = internacao(saida.addYears(-10), {{"CODIGOPLA", 7}, {"CORONAVIRUS", "C"}, {"DATASAIDA", dia(saida)}});
    vaiPara(covid);
    EXPECT_EQ(itens(covid, "02010300"), 1);

    const int outro = internacao(saida.addYears(-40), {{"CODIGOPLA", 7}, {"GRUPOSUS", "04"}, {"DATASAIDA", dia(saida)}});
    {
        // The other workstation's item is committed before the move, so that this one can see it.
        // The block also ends that transaction and its connection before the window reacts.
        std::unique_ptr<db::Database> estacao = secondConnection();
        db::Transaction tr(*estacao);
        db::exec(*estacao, "INSERT INTO CPS2 (CODIGOCPS2, CODIGOAMB, GRUPOSUS, QUANTIDADE) VALUES (:C, '02010016', '08', 1)",
                 {{"C", outro}}, &tr);
        tr.commit();
    }
    vaiPara(outro);
    EXPECT_EQ(itens(outro, "02010016"), 1);
}

TEST_F(CadCPS, perguntaDeRecalculoUmaVezPorPeriodoAoMudarNuncaAoDigitar)
{
    entraMestre();
    parametroUsuario("ReCalcContaInt", "S");
    const int cps = atendimento({{"CODIGOPLA", 3}});
    for (int t = 1; t <= 3; ++t)
        support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"TRATAMENTO", t}, {"FATURANO", 0}}, "INTER2NO");
    // The window opens on an attendance without periods, so the questions can come only from the
    // move that follows.
    vaiPara(atendimento());
    TCad_CPS& f = abre();
    // One question is queued for each of the three unbilled periods, in order of treatment.
    // Answering No keeps any recalculation out of the test.
    for (int t = 1; t <= 3; ++t)
        dialogs.expect(ui::Confirmation,
                       QStringLiteral("Deseja Recalcular valores da CPS nº %1 Tratamento nº %2\rMensagem de acordo com parametro ReCalcContaInt")
                           .arg(cps)
                           .arg(t),
                       ui::Button::No);
    vaiPara(cps);
    dialogs.verify();
    // The queue is already used up and checked here; editing the same row has no further answer
    // waiting.
    Dados->CPS1->edit();
    Dados->CPS1->field("A_GUIA").setValue("123");
    Dados->CPS1->cancel();
    (void)f;
}

TEST_F(CadCPS, voltaDoCadastroCopiaOPacienteGravadoNaoODeOutraEstacao)
{
    vaiPara(atendimento());
    TCad_CPS& f = abre();
    Dados->CPS1->edit();
    // Emptied so that the value found at the end can come only from the return of the registry.
    Dados->CPS1->field("CODIGOPAC").clear();
    // The registry's post leaves the shared patient on the row it stored; another
    // workstation stores a newer patient right after.
    const int gravado = paciente();
    // The shared patient stands on the row just stored, with the status text the registry leaves.
    // The second paciente() then makes a newer row, which a search for the latest patient would
    // wrongly pick.
    Dados->FixaPaciente(QString::number(gravado));
    StatusInclusao() = "Gravou Registro";
    paciente();
    f.show();
    f.w_Paciente()->setFocus();
    f.activateWindow();
    // The copy is tested with the focus on the patient's box; where the platform cannot give it,
    // the test is skipped rather than failed.
    if (f.focusWidget() != f.w_Paciente())
        GTEST_SKIP() << "the platform gives no focus";
    f.FormActivate();
    EXPECT_EQ(Dados->CPS1->field("CODIGOPAC").asInteger(), gravado);
    Dados->CPS1->cancel();
}

TEST_F(CadCPS, prioridadeSamuGuarda14EOutrosMostraOTexto)
{
    vaiPara(atendimento({{"CODIGOPLA", 2}}));
    TCad_CPS& f = abre();
    // Queued first, because the click below returns only after the dialog has closed. Entry 8
    // opens the panel for free text and entry 12 hides it again. The position is not the code:
    // entry 12 is stored as "14".
    modal.answer<TEscolhaPrioridade>([](TEscolhaPrioridade& d) {
        d.FormShow();
        d.DBRadioGroup1->setItemIndex(8);
        EXPECT_TRUE(d.Panel1->isVisibleTo(&d));
        d.DBRadioGroup1->setItemIndex(12);
        EXPECT_FALSE(d.Panel1->isVisibleTo(&d));
        d.BitBtn1->click();
    });
    f.SpeedButton65()->click();
    EXPECT_EQ(Dados->CPS1->field("PRIORIDADE").asString(), "14");
    // The choice waits in the header's edit and is not posted, so the cancel discards it.
    EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
    Dados->CPS1->cancel();
}

TEST_F(CadCPS, encaminhamentoNavegandoGravaAsDuasColunasEFecharNaoGuarda)
{
    const int destino = support::insertRow(db(), "SOLICITANTE", {{"NOME", "UPA CENTRO"}}, "INDICE").toInt();
    const int cps = atendimento({{"A_GUIA", "777"}});
    vaiPara(cps);
    TCad_CPS& f = abre();
    modal.answer<TFormEncaminhamento>([&](TFormEncaminhamento& d) {
        d.FormActivate();
        // With the header only being browsed, the dialog edits a dataset of its own. Leaving by
        // BitBtn4 must therefore drop the values, which the stored column confirms by still being
        // null.
        d.CPS1->field("TIPOSAIDA").setValue(destino);
        d.CPS1->field("ENCAMINHADOEM").setValue(dia(QDate(2026, 3, 5)));
        d.BitBtn4->click();
    });
    f.SpeedButton10()->click();
    EXPECT_TRUE(coluna("CPS1", "TIPOSAIDA", "CODIGOCPS", cps).isNull());

    modal.answer<TFormEncaminhamento>([&](TFormEncaminhamento& d) {
        d.FormActivate();
        d.CPS1->field("TIPOSAIDA").setValue(destino);
        d.CPS1->field("ENCAMINHADOEM").setValue(dia(QDate(2026, 3, 5)));
        d.BitBtn1->click();
    });
    f.SpeedButton10()->click();
    EXPECT_EQ(coluna("CPS1", "TIPOSAIDA", "CODIGOCPS", cps).toInt(), destino);
    // The guide number is checked because saving the referral must not disturb the rest of the
    // row.
    EXPECT_EQ(coluna("CPS1", "A_GUIA", "CODIGOCPS", cps).toString(), "777");
    // The shared dataset must come back in Browse, on the same attendance and already with the new
    // destination, or the window would show the row as it was before the dialog.
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), cps);
    EXPECT_EQ(Dados->CPS1->field("TIPOSAIDA").asInteger(), destino);
}

TEST_F(CadCPS, encaminhamentoComCabecalhoEditadoFicaNaLinhaCompartilhada)
{
    const int destino = support::insertRow(db(), "SOLICITANTE", {{"NOME", "UPA CENTRO"}}, "INDICE").toInt();
    const int cps = atendimento();
    vaiPara(cps);
    TCad_CPS& f = abre();
    Dados->CPS1->edit();
    Dados->CPS1->field("A_GUIA").setValue("999");
    modal.answer<TFormEncaminhamento>([&](TFormEncaminhamento& d) {
        d.FormActivate();
        // The header is already being edited, so the value goes into the shared row and not into
        // the dialog's own dataset. Confirming leaves it pending beside the typed guide "999": a
        // separate write to the same row is not made, and the stored column stays null.
        Dados->CPS1->field("TIPOSAIDA").setValue(destino);
        d.BitBtn1->click();
    });
    f.SpeedButton10()->click();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
    EXPECT_EQ(Dados->CPS1->field("A_GUIA").asString(), "999");
    EXPECT_EQ(Dados->CPS1->field("TIPOSAIDA").asInteger(), destino);
    EXPECT_TRUE(coluna("CPS1", "TIPOSAIDA", "CODIGOCPS", cps).isNull());
    Dados->CPS1->cancel();
}

TEST_F(CadCPS, abreEmCadaTipoComAsPaginasDoTipo)
{
    entraMestre();
    // The agreement is not SUS here and the user is the master. Type 7 with kind "6" thus keeps
    // the F10 account hidden in spite of the right, while types 3 and 9 show it.
    struct Caso {
        int c;
        QString t;
        bool conta7, internamento, conta10, aih;
    } casos[] = {
        {1, "", true, false, false, false}, {2, "", true, false, false, false}, {3, "6", false, true, true, true},
        {4, "", false, false, false, false}, {7, "6", true, true, false, true}, {9, "6", false, true, true, true},
    };
    const int primeiro = atendimento();
    vaiPara(primeiro);
    TCad_CPS& f = abre();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.c);
        vaiPara(atendimento({{"CODIGOPLA", k.c}, {"TIPOATEND1", k.t}}));
        // Opening again returns the same window but must lay out its pages anew for the row it now
        // finds.
        TCad_CPS& outra = TCad_CPS::Abre(*area, TCad_CPS::Abridor::Autorizacao);
        EXPECT_EQ(&outra, &f);
        // Tela1 is current after each opening, even for types 3, 4 and 9, whose tab for it is
        // hidden.
        EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela1());
        EXPECT_EQ(visivel(f.Tela1()), k.conta7);
        EXPECT_EQ(visivel(f.TelaInternamento), k.internamento);
        EXPECT_EQ(visivel(f.Tela3), k.conta10);
        EXPECT_EQ(visivel(f.tsAIH), k.aih);
        EXPECT_EQ(f.DBEdit1()->text().toInt(), Dados->CPS1->field("CODIGOCPS").asInteger());
    }
}

// With no hook installed, the window must still open: the account pages stay disabled and the
// pointer to them null, so code that uses that pointer has to test it.
TEST_F(CadCPS, paginasDaContaSemOLadoDaContaFicamVaziasEDesabilitadas)
{
    vaiPara(atendimento());
    TCad_CPS& f = abre();
    EXPECT_FALSE(f.TabSheet1->isEnabled());
    EXPECT_FALSE(f.TabSheet4->isEnabled());
    EXPECT_FALSE(f.TabSheet8->isEnabled());
    EXPECT_FALSE(f.SpeedButton30()->isEnabled());
    EXPECT_EQ(f.PaginasConta(), nullptr);
}

TEST_F(CadCPS, oLadoDaContaConstroiNasPaginasERecebeOsComandos)
{
    int recalculos = 0;
    QWidget* tela1 = nullptr;
    // Called during the opening with TabSheet1 as the first page, which the comparison after
    // abre() confirms. Having the hook is also what enables the page, and having the click hook
    // lets the button pass its command on.
    Ganchos_CadCPS().CriaPaginasConta = [&](RegistroAtendimento&, QWidget* pagina1, QWidget*) { tela1 = pagina1; };
    Ganchos_CadCPS().SpeedButton30Click = [&](RegistroAtendimento&) { ++recalculos; };
    vaiPara(atendimento());
    TCad_CPS& f = abre();
    EXPECT_EQ(tela1, f.TabSheet1);
    EXPECT_TRUE(f.TabSheet1->isEnabled());
    EXPECT_TRUE(f.SpeedButton30()->isEnabled());
    f.SpeedButton30()->click();
    EXPECT_EQ(recalculos, 1);
}

TEST_F(CadCPS, atendimentoPresoPorOutraEstacaoNaoGanhaItemNemErro)
{
    parametro("CalcAutDiariaConvSUS", "S");
    const QDate saida(2026, 3, 10);
    vaiPara(atendimento());
    abre();
    const int cps = internacao(saida.addYears(-40), {{"CODIGOPLA", 7}, {"GRUPOSUS", "04"}, {"DATASAIDA", dia(saida)}});
    std::unique_ptr<db::Database> estacao = secondConnection();
    db::Transaction tr(*estacao);
    // The lock is held by an open transaction on a second connection for the whole of the move.
    // The patient is 40, so without the lock the item 02010016 would be due.
    db::scalar(*estacao, "SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK", {{"C", cps}}, &tr);
    vaiPara(cps);
    // Released only after the move, so the window had no chance to find the row free.
    tr.rollback();
    EXPECT_EQ(itens(cps, "02010016"), 0);
    // The attempt must not leave a half-made item pending in the shared dataset.
    EXPECT_EQ(Dados->CPS2->state(), db::State::Browse);
}

TEST_F(CadCPS, recalculoNaoPerguntaPeriodoFaturadoOuEnviado)
{
    entraMestre();
    parametroUsuario("ReCalcContaInt", "S");
    const int cps = atendimento({{"CODIGOPLA", 3}});
    // Three periods, one question: the first is billed (FATURANO 4), the second has a sending
    // date, and only the third is still open. Having been recalculated before, the third gets the
    // other wording, with the date and time shown as 04/03/2026 09:30.
    support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"TRATAMENTO", 1}, {"FATURANO", 4}}, "INTER2NO");
    support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"TRATAMENTO", 2}, {"FATURANO", 0}, {"A_ENVIO", dia(QDate(2026, 3, 3))}},
                       "INTER2NO");
    support::insertRow(db(), "INTER2",
                       {{"CODIGOINT", cps}, {"TRATAMENTO", 3}, {"FATURANO", 0}, {"DATAULTIMORECALC", QDateTime(QDate(2026, 3, 4), QTime(9, 30))}},
                       "INTER2NO");
    vaiPara(atendimento());
    abre();
    dialogs.expect(ui::Confirmation,
                   QStringLiteral("Data do Ultimo ReCalculo 04/03/2026 09:30,\rPara o Tratamento nº 3 CPS nº %1\r"
                                  "Mensagem de acordo com parametro ReCalcContaInt\rDeseja Recalcular novamente")
                       .arg(cps),
                   ui::Button::No);
    vaiPara(cps);
}

TEST_F(CadCPS, textoLivreDeOutrosSubstituiOCodigo)
{
    vaiPara(atendimento({{"CODIGOPLA", 2}}));
    TCad_CPS& f = abre();
    modal.answer<TEscolhaPrioridade>([](TEscolhaPrioridade& d) {
        d.FormShow();
        d.DBRadioGroup1->setItemIndex(8);
        // The text is written while the dialog is open. It matches no entry, so the group falls to
        // -1, and confirming must keep the text and not write back a code for the missing
        // selection.
        Dados->CPS1->field("PRIORIDADE").setValue("CADEIRANTE");
        EXPECT_EQ(d.DBRadioGroup1->itemIndex(), -1);
        d.BitBtn1->click();
    });
    f.SpeedButton65()->click();
    EXPECT_EQ(Dados->CPS1->field("PRIORIDADE").asString(), "CADEIRANTE");
    Dados->CPS1->cancel();
}

TEST_F(CadCPS, paginaExamesListaOsPedidosDaEmergenciaDeOntemAAmanha)
{
    const QDateTime agora = QDateTime::currentDateTime();
    const int emergencia = atendimento({{"CODIGOPLA", 2}});
    const int ambulatorio = atendimento({{"CODIGOPLA", 1}});
    // Only the first of the three orders may be listed: the second belongs to an outpatient
    // attendance and the third is three days old, outside yesterday to tomorrow.
    for (const auto& [cps, data] : {std::pair{emergencia, agora}, std::pair{ambulatorio, agora},
                                    std::pair{emergencia, agora.addDays(-3)}})
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", "40301630"}, {"DATA", data},
                                          {"HORA", data}, {"A_MEDICOS", kMedico}, {"A_CODMOE", 1}},
                           "INDICE");
    vaiPara(emergencia);
    TCad_CPS& f = abre();
    f.PageControl1->setCurrentWidget(f.TabSheet13());
    ASSERT_TRUE(f.Exames()->active());
    EXPECT_EQ(f.Exames()->recordCount(), 1);
    EXPECT_EQ(f.Exames()->field("CODIGOCPS").asInteger(), emergencia);
    // The query lives only while its page is shown: entering the page opens it and leaving closes
    // it.
    f.PageControl1->setCurrentWidget(f.Tela2());
    EXPECT_FALSE(f.Exames()->active());
}

TEST_F(CadCPS, listaDoDiaSoDoProfissionalDoAtendimento)
{
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 41}, {"A_NOME", "DR BRUNO"}, {"ATIVO", "S"}});
    // The list is that of the current day, so both attendances are dated today and not with the
    // fixed date the helpers use.
    const QDate hoje = QDate::currentDate();
    const int meu = insereAtendimento(paciente(), kMedico, hoje, {{"CODIGOPLA", 2}});
    insereAtendimento(paciente(), 41, hoje, {{"CODIGOPLA", 2}});
    vaiPara(meu);
    TCad_CPS& f = abre();
    f.PageControl1->setCurrentWidget(f.TabSheet12());
    EXPECT_EQ(f.ListaPaciente()->recordCount(), 2);
    ui::testing::marcaCaixa(*f.CheckBox3(), true);
    // Leaving the page and coming back makes the list be read with the box marked: the count falls
    // from 2 to 1, and the row left is the one of the current attendance's professional.
    f.PageControl1->setCurrentWidget(f.Tela2());
    f.PageControl1->setCurrentWidget(f.TabSheet12());
    EXPECT_EQ(f.ListaPaciente()->recordCount(), 1);
    EXPECT_EQ(f.ListaPaciente()->field("CODIGOCPS").asInteger(), meu);
}

TEST_F(CadCPS, abridorQueAcrescentaDeixaIncluindoSemNavegacao)
{
    vaiPara(atendimento());
    TCad_CPS& f = abre();
    EXPECT_EQ(f.Estado()->text(), "Navegando...");
    EXPECT_TRUE(f.Button1()->isEnabled());
    // The append is made on the shared dataset, as an opener would do it, not by a button of the
    // window. Moving to another row is blocked until the new one is confirmed or cancelled, and
    // the cancel brings back the browsing state.
    Dados->CPS1->append();
    EXPECT_EQ(f.Estado()->text(), "Incluindo...");
    for (QPushButton* b : {f.Button1(), f.Button2(), f.Button3(), f.Button4(), f.BotaoCodigo(), f.BotaoNome(), f.SpeedButton14()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f.Confirmar->isEnabled());
    EXPECT_FALSE(f.DBCheckBox1()->isVisibleTo(&f));
    Dados->CPS1->cancel();
    EXPECT_EQ(f.Estado()->text(), "Navegando...");
}

}  // namespace
}  // namespace cadcpstest
