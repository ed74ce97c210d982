/*
 * Checks how the main window opens the desks of an attendance from its side panels, its menu and
 * calls by other windows. A desk is reached through a hook: a MesaFalsa, or a function assigned to
 * a Mostra... hook, counts the openings and keeps what the desk was given. Hooks are set before
 * entraNoSistema, or HabilitaMesas is called after setting them, because that is when panels and
 * menu entries are enabled. The tests then pick an attendance, act on a panel or entry, and
 * compare counters, panel colours, heading and stored rows. Expected dialogs are queued before the
 * action that shows them.
 */
#include <functional>
#include <QAction>
#include <QFrame>
#include <QMdiArea>
#include <QStackedWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>

#include "MesasFixture.h"
#include "data/xDados.h"
#include "data/xMapaOcupacao.h"

namespace mesastest {
namespace {

class Atalhos : public Mesas {
protected:
    static QColor cor(QFrame* painel) { return TPrincipal::CorAtalho(painel); }
    // Clicks the first tool button found inside the panel; the panel must contain one, since the
    // result is used without a check.
    static void clica(QFrame* painel) { painel->findChild<QToolButton*>()->click(); }
};

// A panel is painted by the records of the picked attendance alone. The first attendance has
// NOTAMED and ALTA rows, so exactly two of the eleven panels are coloured; its EVOLUCAOENF row of
// TIPO 1 and the REGULACAO row of the other attendance change nothing.
TEST_F(Atalhos, theShortcutsShowWhichRecordsTheAttendanceHas)
{
    const int cps = internado("ANA");
    const int outro = internado("BIA");
    support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", cps}});
    support::insertRow(db(), "ALTA", {{"CODIGOCPS", cps}, {"DATA", QDateTime::currentDateTime()}});
    support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", cps}, {"TIPO", "1"}});      // not a physician's
    support::insertRow(db(), "REGULACAO", {{"CODIGOCPS", outro}, {"DATAPRIMEIRO_ATENDIMENTO", QDate::currentDate()}});
    entraNoSistema();
    pega(cps);
    const QList<QFrame*> verdes = {Principal->PanelPrescricao, Principal->PanelAlta};
    for (QFrame* p : {Principal->Panel17, Principal->PanelAdmissao, Principal->PanelPrescricao, Principal->PanelEvolucao,
                      Principal->PanelExames, Principal->PanelBoletim, Principal->PanelAlta, Principal->PanelAIH,
                      Principal->PanelAPAC, Principal->PanelHemo, Principal->PanelRegulacao})
        EXPECT_EQ(cor(p), verdes.contains(p) ? TPrincipal::CorAtalhoExiste() : QColor(Qt::white))
            << p->objectName().toStdString();
    // The second pick must also clear what the first one painted: the prescription returns to
    // white while the regulation panel takes the colour.
    pega(outro);
    EXPECT_EQ(cor(Principal->PanelPrescricao), QColor(Qt::white));
    EXPECT_EQ(cor(Principal->PanelRegulacao), TPrincipal::CorAtalhoExiste());
}

// The open colour doubles as a lock. The prescription opens once, then ignores a second click and
// the menu entry; opening the evolution unlocks it for the second opening, and a new pick for the
// third.
TEST_F(Atalhos, anOpenShortcutDoesNothingUntilTheAttendanceIsPickedAgain)
{
    MesaFalsa prescricao, evolucao;
    prescricao.liga(MesaNotaMed());
    evolucao.liga(MesaEnfermagem());
    const int cps = internado("CAIO");
    entraNoSistema();
    pega(cps);
    clica(Principal->PanelPrescricao);
    EXPECT_EQ(prescricao.aberturas, 1);
    EXPECT_EQ(prescricao.ultimoAtendimento, cps);
    EXPECT_EQ(cor(Principal->PanelPrescricao), TPrincipal::CorAtalhoAberto());
    EXPECT_TRUE(Principal->Ciclico->isVisibleTo(Principal));
    // Opening a desk also brings the window area to the front in place of the lists.
    EXPECT_EQ(Principal->AreaCentral->currentWidget(), Principal->AreaMDI);

    clica(Principal->PanelPrescricao);
    Principal->Opcao11->trigger();   // Ctrl+R, the same handler
    EXPECT_EQ(prescricao.aberturas, 1);

    // Another desk repaints the panels: the prescription opens again.
    clica(Principal->PanelEvolucao);
    EXPECT_EQ(evolucao.aberturas, 1);
    // This attendance has no NOTAMED row, so the repaint turns the panel white and not to the
    // colour of existing records.
    EXPECT_EQ(cor(Principal->PanelPrescricao), QColor(Qt::white));
    clica(Principal->PanelPrescricao);
    EXPECT_EQ(prescricao.aberturas, 2);
    // So does another pick.
    pega(cps);
    clica(Principal->PanelPrescricao);
    EXPECT_EQ(prescricao.aberturas, 3);
}

// Only the admission is connected, so the prescription is disabled both as a panel and as a menu
// entry. The admission is enabled but has no attendance to open on.
TEST_F(Atalhos, aDeskWithoutItsLibraryIsDisabledAndNoPatientStopsTheOthers)
{
    MesaFalsa admissao;
    admissao.liga(MesaAdmissao());
    entraNoSistema();
    EXPECT_TRUE(Principal->PanelAdmissao->isEnabled());
    EXPECT_FALSE(Principal->PanelPrescricao->isEnabled());
    EXPECT_FALSE(Principal->Opcao11->isEnabled());
    EXPECT_FALSE(Principal->Opcao10->isEnabled());

    dialogs.expect(ui::Information, listastest::SemPaciente);
    clica(Principal->PanelAdmissao);
    EXPECT_EQ(admissao.aberturas, 0);
    // The refused click must not leave the open colour, or the panel would ignore the click made
    // after a patient is picked.
    EXPECT_EQ(cor(Principal->PanelAdmissao), QColor(Qt::white));
}

// The window remembers the last patient whose alert was looked at, not a list of them. The order
// of picks is ANA, CAIO, ANA, BIA, and the alert shows for ANA twice and BIA once.
TEST_F(Atalhos, thePatientsAlertIsShownOnTheFirstDeskOfEachPatient)
{
    MesaFalsa admissao, prescricao, apac;
    admissao.liga(MesaAdmissao());
    prescricao.liga(MesaNotaMed());
    apac.liga(MesaAPAC());
    int avisos = 0;
    QString nomes;
    MostraAviso() = [&](QWidget*) {
        ++avisos;
        // The name is read at the moment of the call, which proves that the patient's data set is
        // already on the right row when the alert is shown.
        nomes += Dados->Paciente->field("A_NOME").asString() + ";";
    };
    const int ana = internado("ANA", {{"OBSERVACAOMED", "ALERGIA A DIPIRONA"}});
    const int bia = internado("BIA", {{"OBSERVACAOMED", "DIABETICA"}});
    const int caio = internado("CAIO");
    entraNoSistema();
    pega(ana);
    // This desk neither shows the alert nor marks the patient as seen: the admission opened right
    // after it still shows the alert.
    clica(Principal->PanelAPAC);       // a desk without the alert
    EXPECT_EQ(avisos, 0);
    clica(Principal->PanelAdmissao);
    EXPECT_EQ(avisos, 1);
    clica(Principal->PanelPrescricao);
    EXPECT_EQ(avisos, 1);
    pega(caio);                         // no alert text: nothing shown, but looked at
    clica(Principal->PanelAdmissao);
    EXPECT_EQ(avisos, 1);
    // ANA's alert returns because CAIO replaced her as the last patient looked at. Had his empty
    // alert not counted, she would still be the last one and the counter would stay at 1.
    pega(ana);
    clica(Principal->PanelAdmissao);
    EXPECT_EQ(avisos, 2);
    pega(bia);
    clica(Principal->PanelPrescricao);
    EXPECT_EQ(avisos, 3);
    EXPECT_EQ(nomes, "ANA;ANA;BIA;");
}

// Opening the record changes MEDRESP only when it holds the physician named in
// MedicoClassificacaoRisco and the attendance is not concluded. So 99 becomes Medico for the
// first, stays 99 for the one with ESTADO 4, and 98 stays 98 for the third.
TEST_F(Atalhos, theConsultationRecordTakesOverATriagedAttendanceButNotAConcludedOne)
{
    parametro("ListaClassificacaoRisco", "S");
    parametro("MedicoClassificacaoRisco", "99");
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 99}, {"A_NOME", "CLASSIFICACAO"}});
    MesaFalsa consulta;
    consulta.liga(MesaCPSMed());
    // The record checks this program right; without the row it would refuse to open and no
    // takeover could be seen.
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", "Prontuário Médico"}});
    const int triado = internado("DORA", {}, {{"MEDRESP", 99}});
    const int concluido = internado("EVA", {}, {{"MEDRESP", 99}, {"ESTADO", "4"}});
    const int outroMedico = internado("FABIO", {}, {{"MEDRESP", 98}});
    entraNoSistema();
    EXPECT_FALSE(Principal->entrouprontuario);
    // Each pair holds an attendance and the physician expected in MEDRESP after the record has
    // opened on it.
    for (const auto& [cps, medico] : {std::pair{triado, Medico}, std::pair{concluido, 99}, std::pair{outroMedico, 98}}) {
        escolhe(cps);
        Principal->Opcao10->trigger();
        grava();
        EXPECT_EQ(db::scalar(db(), "SELECT MEDRESP FROM CPS1 WHERE CODIGOCPS = :C", {{"C", cps}}).toInt(), medico)
            << cps;
    }
    // The desk opens for all three; only the takeover is conditional.
    EXPECT_EQ(consulta.aberturas, 3);
    // The same flag makes the close query look for unconcluded attendances.
    EXPECT_TRUE(Principal->entrouprontuario);
}

TEST_F(Atalhos, theOfficeQuestionComesOnceAfterTheRecordsFirstOpening)
{
    // The setting is written before entraNoSistema, so it is in place when the main window starts
    // its work.
    escreveIni("user.ini", "[S]\npaineldechamada=S\n");
    MesaFalsa consulta;
    consulta.liga(MesaCPSMed());
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", "Prontuário Médico"}});
    int perguntas = 0;
    MostraInformeConsultorio() = [&](QWidget*) { ++perguntas; };
    const int cps = internado("GIL");
    entraNoSistema();
    // The attendance is picked anew in each round so that each one is a real opening: three
    // openings, one question.
    for (int i = 0; i < 3; ++i) {
        pega(cps);
        Principal->SpeedButton4Click();
    }
    EXPECT_EQ(consulta.aberturas, 3);
    EXPECT_EQ(perguntas, 1);
}

// Before a desk opens, the others in edit state are asked about one by one, and the answer reaches
// the desk as true to save or false to discard. The order follows the desks, not the order in
// which the flags were set here.
TEST_F(Atalhos, theOtherDesksEditsAreSettledBeforeADeskOpens)
{
    MesaFalsa alta, admissao, boletim;
    alta.liga(MesaAlta());
    admissao.liga(MesaAdmissao());
    boletim.liga(MesaBoletimCirurgico());
    const int cps = internado("HUGO");
    entraNoSistema();
    pega(cps);
    alta.emEdicao = true;
    boletim.emEdicao = true;
    // In the order of the desks: the surgery bulletin first.
    dialogs.expect(ui::Confirmation, "Boletim Cirurgico em modo de edição, deseja salvar?", ui::Button::No);
    dialogs.expect(ui::Confirmation, "Alta em modo de edição, deseja salvar?", ui::Button::Yes);
    clica(Principal->PanelAdmissao);
    EXPECT_EQ(boletim.conclusoes, QList<bool>{false});
    EXPECT_EQ(alta.conclusoes, QList<bool>{true});
    // Discarding or saving an edit does not stop the requested desk: it opens after both answers.
    EXPECT_EQ(admissao.aberturas, 1);

    // The discharge report itself asks nothing about its own edit.
    alta.emEdicao = true;
    // No dialog is queued for this click. The list of conclusions still holds only the earlier
    // true, so the desk's own edit was left alone.
    clica(Principal->PanelAlta);
    EXPECT_EQ(alta.conclusoes, QList<bool>{true});
    EXPECT_EQ(alta.aberturas, 1);
}

// The heading takes the desk's title even when access is refused, and the check itself adds the
// program to PROGRAMASX, so that a right can be given to it afterwards.
TEST_F(Atalhos, aMenuDeskRefusesAUserWithoutTheRight)
{
    MesaFalsa exames;
    exames.liga(MesaNotaExame());
    const int cps = internado("IARA");
    entraNoSistema();
    pega(cps);
    dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
    Principal->Opcao12->trigger();
    EXPECT_EQ(exames.mostras, 0);
    EXPECT_EQ(Principal->LabelTopo->text(), "Exames de Intercorrência");
    // The program was registered by the check; with the right given, it opens.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM PROGRAMASX WHERE PROGRAMA = :P", {{"P", "Exames de Intercorrência"}})
                  .toInt(),
              1);
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", "Exames de Intercorrência"}});
    // The right was inserted straight into the table; the open Acesso data set sees it only after
    // a refresh.
    Dados->Acesso->refresh();
    Principal->Opcao12->trigger();
    EXPECT_EQ(exames.mostras, 1);
}

// The pre-anaesthetic evaluation chooses its own patient: its menu entry asks only the
// program right.
TEST_F(Atalhos, theAnaesthetistsEvaluationOpensWithoutAPatientAfterTheRight)
{
    int aberturas = 0;
    MostraConsultaAnestesista() = [&](QMdiArea&) { ++aberturas; };
    entraNoSistema();
    // No attendance is picked before this, so the message about the right, and not the one about a
    // missing patient, shows that the entry asks for no patient.
    dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
    Principal->Opcao120->trigger();
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(Principal->LabelTopo->text(), "Consulta Anestesista");
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", "Consulta Anestesista"}});
    Dados->Acesso->refresh();
    Principal->Opcao120->trigger();
    EXPECT_EQ(aberturas, 1);
    // The hook outlives the test and its function refers to the local counter, so it is emptied
    // here.
    MostraConsultaAnestesista() = nullptr;
}

// A desk whose program right one way asks is refused on every way it opens: the
// physician's record from Ctrl+A, its side panel and another window's pick; the
// intercurrence exams from their side panel as from their menu item.
TEST_F(Atalhos, everyWayToADeskAsksItsProgramRight)
{
    MesaFalsa consulta, exames;
    consulta.liga(MesaCPSMed());
    exames.liga(MesaNotaExame());
    const int cps = internado("JAIR");
    entraNoSistema();
    // Each row is one way to a desk: the name shown in a failure, the desk that must stay closed,
    // the right it needs and the action to run.
    const struct {
        const char* caminho;
        MesaFalsa* mesa;
        const char* programa;
        std::function<void()> abre;
    } caminhos[] = {
        {"Ctrl+A", &consulta, "Prontuário Médico", [] { Principal->Opcao10->trigger(); }},
        {"painel lateral", &consulta, "Prontuário Médico", [] { clica(Principal->Panel17); }},
        {"mapa de leitos", &consulta, "Prontuário Médico",
         [cps] { EXPECT_FALSE(Principal->AbreProntuarioDoAtendimento(cps)); }},
        {"painel de exames", &exames, "Exames de Intercorrência", [] { clica(Principal->PanelExames); }},
    };
    for (const auto& c : caminhos) {
        SCOPED_TRACE(c.caminho);
        // A fresh pick for each way, so that a state left by the previous one cannot be the reason
        // why the desk stays closed.
        pega(cps);
        const int antes = c.mesa->aberturas;
        dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
        c.abre();
        // Checked inside the loop, so that a missing message is charged to the way that failed to
        // show it and not to a later one.
        dialogs.verify();
        EXPECT_EQ(c.mesa->aberturas, antes);
        for (QFrame* painel : {Principal->Panel17, Principal->PanelExames})   // nothing painted as open
            EXPECT_NE(cor(painel), TPrincipal::CorAtalhoAberto());
    }
    // The right was asked for on three ways, yet the program is registered once: a repeated check
    // adds no second row.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM PROGRAMASX WHERE PROGRAMA = :P", {{"P", "Prontuário Médico"}}).toInt(),
              1);

    // With the rights given, each way opens its desk.
    for (const char* programa : {"Prontuário Médico", "Exames de Intercorrência"})
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", programa}});
    Dados->Acesso->refresh();
    // The picks between the openings are needed because a desk already open ignores its shortcut.
    // AbreProntuarioDoAtendimento goes without one, as it receives the attendance number itself;
    // the count goes 1, 2, 3.
    pega(cps);
    Principal->Opcao10->trigger();
    EXPECT_EQ(consulta.aberturas, 1);
    pega(cps);
    clica(Principal->Panel17);
    EXPECT_EQ(consulta.aberturas, 2);
    EXPECT_TRUE(Principal->AbreProntuarioDoAtendimento(cps));
    EXPECT_EQ(consulta.aberturas, 3);
    pega(cps);
    clica(Principal->PanelExames);
    EXPECT_EQ(exames.aberturas, 1);
}

// The button works only while the window area is in front. With no window in it there is a
// warning; with two, the one added last is maximised and its title becomes the heading.
TEST_F(Atalhos, returningToThePreviousScreen)
{
    MesaFalsa prescricao;
    prescricao.liga(MesaNotaMed());
    entraNoSistema();
    Principal->AreaCentral->setCurrentWidget(Principal->AreaMDI);
    dialogs.expect(ui::Warning, "Não existe tela anterior a essa");
    Principal->CiclicoClick();
    auto* a = Principal->AreaMDI->addSubWindow(new QWidget);
    a->setWindowTitle("Primeira");
    auto* b = Principal->AreaMDI->addSubWindow(new QWidget);
    b->setWindowTitle("Segunda");
    Principal->CiclicoClick();
    EXPECT_TRUE(b->isMaximized());
    EXPECT_EQ(Principal->LabelTopo->text(), "Segunda");
    // With the lists in view it does nothing.
    Principal->AreaCentral->setCurrentWidget(Principal->PanelPrincipal);
    // A marker text: if the click acted while the lists are in view, the heading would change to a
    // window title.
    Principal->LabelTopo->setText("Listas");
    Principal->CiclicoClick();
    EXPECT_EQ(Principal->LabelTopo->text(), "Listas");
}

// These entries need a picked attendance: the first try ends in the message, and after escolhe the
// same entry opens the desk with the attendance number.
TEST_F(Atalhos, theMenuDesksOfTheAttendanceAndTheTools)
{
    MesaFalsa boletim, visita, corona;
    boletim.liga(MesaBoletim());
    visita.liga(MesaVisita());
    corona.liga(MesaCoronaVirus());
    int precos = 0, mapas = 0;
    MostraConsultaPrecos() = [&](QWidget*) { ++precos; };
    MostraFiltroMarcacaoCir() = [&](QWidget*) { ++mapas; };
    const int cps = internado("LUIS");
    entraNoSistema();
    EXPECT_FALSE(Principal->Opcao310->isEnabled());   // the mail form's library is not there
    EXPECT_TRUE(Principal->OpcaoTabx->isEnabled());
    dialogs.expect(ui::Information, listastest::SemPaciente);
    Principal->Opcao112->trigger();
    EXPECT_EQ(boletim.aberturas, 0);
    escolhe(cps);
    Principal->Opcao112->trigger();
    Principal->Opcao131->trigger();
    Principal->Opcao132->trigger();
    EXPECT_EQ(boletim.ultimoAtendimento, cps);
    EXPECT_EQ(visita.ultimoAtendimento, cps);
    // This desk is counted by mostras, not aberturas, so the attendance it works on is checked
    // through CPS1 on the next line.
    EXPECT_EQ(corona.mostras, 1);
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), cps);
    // The evaluation's hook is empty in this test, so its entry answers with this message and does
    // not ask for the right.
    dialogs.expect(ui::Information, "Em Construção");
    Principal->Opcao120->trigger();
    Principal->OpcaoTabx->click();
    EXPECT_EQ(precos, 1);
    // The surgical-centre map of the patient registry: refused without the right.
    dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
    Principal->Opcao20Click();
    EXPECT_EQ(mapas, 0);
    EXPECT_EQ(Principal->LabelTopo->text(), "Mapa do Centro Cirurgico");
}

TEST_F(Atalhos, theRiskSheetOfTheEmergencyRowAndTheShortcutBarRemembered)
{
    int fichas = 0;
    int atendimento = 0;
    // The checks sit inside the hook because the form reads this data as it opens: CPS1 must
    // already be on the attendance and the CPSOBS parameter must already hold the same number.
    MostraClasseRisco() = [&](QWidget*) {
        ++fichas;
        atendimento = Dados->CPS1->field("CODIGOCPS").asInteger();
        EXPECT_EQ(Dados->CPSOBS->param("CODIGOCPS").value().toInt(), atendimento);
    };
    tipo(2);
    const int cps = emergencia(paciente("MARA"), QTime(8, 0), {{"GRAVIDADE", "A"}, {"CODIGO", 1}, {"A_CODIGO1", 1}});
    entraNoSistema();
    // A closed list has no current row, so the button must refuse with a message and not open the
    // sheet.
    Principal->PacientesEmergencia->close();
    dialogs.expect(ui::Information, "Primeiro Selecione um Paciente na lista");
    Principal->SpeedButton32->click();
    EXPECT_EQ(fichas, 0);
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabEmergencia);
    Principal->RecarregaEmergencia();
    // The button works on the current row of the list, so the row is located before the click.
    ASSERT_TRUE(Principal->PacientesEmergencia->locate("CODIGOCPS", cps));
    Principal->SpeedButton32->click();
    EXPECT_EQ(fichas, 1);
    EXPECT_EQ(atendimento, cps);

    ASSERT_TRUE(Principal->vvExibirEsconderBarradeAtalho1->isChecked());
    // isVisible is true only inside a window that is shown, so the window is shown before the bar
    // is tested.
    Principal->show();
    Principal->vvExibirEsconderBarradeAtalho1->trigger();
    EXPECT_FALSE(Principal->PanelAtalho->isVisible());
    // With the bar hidden the top panel is 40 high; the choice is stored in BARRAPROG of the
    // user's row, N for hidden and S for shown.
    EXPECT_EQ(Principal->PanelTopo->height(), 40);
    grava();
    EXPECT_EQ(db::scalar(db(), "SELECT BARRAPROG FROM USUARIOS WHERE CODIGO = 7").toString(), "N");
    Principal->vvExibirEsconderBarradeAtalho1->trigger();
    EXPECT_TRUE(Principal->PanelAtalho->isVisible());
    grava();
    EXPECT_EQ(db::scalar(db(), "SELECT BARRAPROG FROM USUARIOS WHERE CODIGO = 7").toString(), "S");
}

// The patient and professional registries, the transfusion agency, the surgery schedule and
// the attendance record and the product request: menu "Outros", enabled by their hooks, opened after the access check of the program whose
// rights each form reads.
TEST_F(Atalhos, theRegistriesOfPatientsAndProfessionalsOpenFromTheMenuAfterTheAccessCheck)
{
    // One counter for each hook, so that an entry wired to the wrong form shows as a count still
    // at 0.
    int pacientes = 0, profissionais = 0, agencia = 0, cirurgias = 0, atendimentos = 0, agendas = 0, servicos = 0,
        autorizacoes = 0, convenios = 0, brasindice = 0, notas = 0, pedidos = 0;
    MostraPedidoProdutos() = [&](QMdiArea&) { ++pedidos; };
    MostraConsultaBrasIndice() = [&](QMdiArea&) { ++brasindice; };
    MostraNotaDebito() = [&](QMdiArea&) { ++notas; };
    MostraCadastroPacientes() = [&](QMdiArea&) { ++pacientes; };
    MostraCadastroProfissionais() = [&](QMdiArea&) { ++profissionais; };
    MostraAgenciaTransfusional() = [&](QMdiArea&) { ++agencia; };
    MostraMarcacaoCirurgica() = [&](QMdiArea&) { ++cirurgias; };
    MostraCadCPS() = [&](QMdiArea&) { ++atendimentos; };
    MostraRegMarcacao() = [&](QMdiArea&) { ++agendas; };
    MostraCadastroServicos() = [&](QMdiArea&) { ++servicos; };
    MostraControleAutoriza() = [&](QMdiArea&) { ++autorizacoes; };
    MostraCadastroConvenios() = [&](QMdiArea&) { ++convenios; };
    entraNoSistema();
    // The heading and the program right are kept apart because they can differ: the patients'
    // entry is headed Cadastro de Pacientes but asks for the right Pacientes. The counter is held
    // by address, so that it is read after the click.
    const struct {
        QAction* item;
        const char* titulo;
        const char* programa;
        const int* aberturas;
    } casos[] = {
        {Principal->OpcaoCadPacientes, "Cadastro de Pacientes", "Pacientes", &pacientes},
        {Principal->OpcaoCadProfissionais, "Cadastro Profissional", "Cadastro Profissional", &profissionais},
        {Principal->Opcao16, "Agência Transfusional", "Agência Transfusional", &agencia},
        {Principal->Opcao15, "Marcação de Cirúrgias", "Marcação de Cirúrgias", &cirurgias},
        {Principal->OpcaoCadCPS, "Comprovante de Prestação de Serviço  (CPS)",
         "Comprovante de Prestação de Serviço  (CPS)", &atendimentos},
        {Principal->OpcaoRegMarcacao, "Agendamento de Consulta/Exames", "Agendamento de Consulta/Exames", &agendas},
        {Principal->OpcaoCadServicos, "Cadastro de Serviços", "Cadastro de Serviços", &servicos},
        {Principal->Opcao115, "Controle de Autorizações/Solicitações Médicas",
         "Controle de Autorizações/Solicitações Médicas", &autorizacoes},
        {Principal->Opcao03, "Cadastro de Convênios", "Cadastro de Convênios", &convenios},
        {Principal->Opcao38, "Consulta ao BrasIndice", "Consulta ao BrasIndice", &brasindice},
        {Principal->Opcao134, "Nota de Debito", "Nota de Debito", &notas},
        {Principal->OpcaoPedidoProdutos, "Pedido de Produtos", "Pedido de Produtos", &pedidos},
    };
    // Each entry is tried twice: without the right it shows the message, sets the heading and
    // opens nothing; with it, the form opens once and the window area comes to the front. Rights
    // are added one at a time, so the entries further down still start without theirs.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        ASSERT_NE(c.item, nullptr);
        EXPECT_TRUE(Principal->MenuOutros->actions().contains(c.item));
        EXPECT_EQ(c.item->text(), QString::fromUtf8(c.titulo));
        EXPECT_TRUE(c.item->isEnabled());
        dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
        c.item->trigger();
        EXPECT_EQ(*c.aberturas, 0);
        EXPECT_EQ(Principal->LabelTopo->text(), QString::fromUtf8(c.titulo));
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", QString::fromUtf8(c.programa)}});
        Dados->Acesso->refresh();
        c.item->trigger();
        EXPECT_EQ(*c.aberturas, 1);
        EXPECT_EQ(Principal->AreaCentral->currentWidget(), Principal->AreaMDI);
    }
    // The functions refer to counters local to this test, so the hooks are emptied before it ends.
    MostraCadastroPacientes() = nullptr;
    MostraCadastroProfissionais() = nullptr;
    MostraAgenciaTransfusional() = nullptr;
    MostraMarcacaoCirurgica() = nullptr;
    MostraCadCPS() = nullptr;
    MostraRegMarcacao() = nullptr;
    MostraCadastroServicos() = nullptr;
    MostraControleAutoriza() = nullptr;
    MostraCadastroConvenios() = nullptr;
    MostraConsultaBrasIndice() = nullptr;
    MostraNotaDebito() = nullptr;
    MostraPedidoProdutos() = nullptr;
    // The enabled state does not follow the hooks by itself; this call reads them again and
    // disables the entries whose hook is now empty.
    Principal->HabilitaMesas();
    EXPECT_FALSE(Principal->OpcaoPedidoProdutos->isEnabled());
    EXPECT_FALSE(Principal->Opcao115->isEnabled());
    EXPECT_FALSE(Principal->OpcaoCadPacientes->isEnabled());
    EXPECT_FALSE(Principal->OpcaoCadProfissionais->isEnabled());
    EXPECT_FALSE(Principal->Opcao16->isEnabled());
    EXPECT_FALSE(Principal->Opcao15->isEnabled());
    EXPECT_FALSE(Principal->OpcaoCadCPS->isEnabled());
    EXPECT_FALSE(Principal->OpcaoRegMarcacao->isEnabled());
    EXPECT_FALSE(Principal->OpcaoCadServicos->isEnabled());
    EXPECT_FALSE(Principal->Opcao03->isEnabled());
}

}  // namespace
// The health-plan form print, reached from the menu "Outros" through its hook.
TEST_F(Atalhos, theHealthPlanFormPrintOpensFromTheMenuThroughItsHook)
{
    entraNoSistema();
    EXPECT_TRUE(Principal->MenuOutros->actions().contains(Principal->Opcao311));
    EXPECT_EQ(Principal->Opcao311->text(), QStringLiteral("Impressão de Formulário de Convênio"));
    int aberturas = 0;
    QWidget* dono = nullptr;
    MostraImpFormulario() = [&](QWidget* d) {
        ++aberturas;
        dono = d;
    };
    // The hook was set after entraNoSistema, so the entry has to be evaluated again before it can
    // be triggered.
    Principal->HabilitaMesas();
    EXPECT_TRUE(Principal->Opcao311->isEnabled());
    // No right is given to user 7 and no dialog is queued: this entry opens without an access
    // check.
    Principal->Opcao311->trigger();
    MostraImpFormulario() = nullptr;
    Principal->HabilitaMesas();
    EXPECT_EQ(aberturas, 1);
    // The form must get the main window as its owner. The cast gives both sides of the comparison
    // the same pointer type.
    EXPECT_EQ(dono, static_cast<QWidget*>(Principal));
    EXPECT_FALSE(Principal->Opcao311->isEnabled());
}

// The bed board, which the desks show only as their picker, opens for its own work from the
// menu "Outros"; the attendance chosen on it becomes the current one, and a board closed
// without a choice leaves the current one as it was.
TEST_F(Atalhos, theBedBoardOpensFromTheMenuAndItsChoiceBecomesTheCurrentAttendance)
{
    entraNoSistema();
    const int cps = internado("JOANA LEITO");
    // The board's choice carries the patient's code besides the attendance, so the code is taken
    // from the attendance row itself.
    const int pac = db::scalar(db(), "SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C", {{"C", cps}}).toInt();
    EXPECT_TRUE(Principal->MenuOutros->actions().contains(Principal->OpcaoOcupLeitos));
    EXPECT_EQ(Principal->OpcaoOcupLeitos->text(), QStringLiteral("Ocupação de Leitos"));
    EXPECT_FALSE(Principal->OpcaoOcupLeitos->isEnabled());
    int aberturas = 0;
    QWidget* dono = nullptr;
    // Captured by reference, so changing this variable changes what the next opening of the board
    // returns.
    EscolhaMapaOcupacao escolha{cps, pac};
    MostraMapaOcupacao() = [&](QWidget* d) {
        ++aberturas;
        dono = d;
        return escolha;
    };
    Principal->HabilitaMesas();
    EXPECT_TRUE(Principal->OpcaoOcupLeitos->isEnabled());
    Principal->OpcaoOcupLeitos->trigger();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(dono, static_cast<QWidget*>(Principal));
    // The choice becomes the current attendance without a pick in the lists, and the name label is
    // rebuilt as the name, a comma and the attendance number.
    EXPECT_EQ(Principal->pacienteatual, cps);
    EXPECT_EQ(Principal->NomePaciente->text(), QStringLiteral("JOANA LEITO, Atendimento:") + QString::number(cps));

    escolha = {};
    Principal->OpcaoOcupLeitos->trigger();
    EXPECT_EQ(aberturas, 2);
    // The board did open a second time, so the attendance is unchanged because the empty choice
    // was ignored, not because nothing ran.
    EXPECT_EQ(Principal->pacienteatual, cps);
    MostraMapaOcupacao() = nullptr;
    Principal->HabilitaMesas();
    EXPECT_FALSE(Principal->OpcaoOcupLeitos->isEnabled());
}

}  // namespace mesastest
