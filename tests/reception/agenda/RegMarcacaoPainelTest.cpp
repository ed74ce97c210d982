// The appointment book's edit panel, its menus and rights, and the lists of its other
// pages: what the controls show and write, which entries the menus offer, and the
// professional list, the day's follow-up and the therapy sessions.
#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "platform/ui/testing/ConfereJanela.h"
#include "reception/agenda/xRegMarcacao.h"
#include "registry/Pacientes.h"

namespace regmarcacaopaineltest {
namespace {

// Checks the appointment book as a user meets it: what the edit panel shows and writes, how the
// window fits, which menus and rights apply, and what the other pages list. cria builds the form,
// enters professional 12 and clicks the seeded day, leaving the shared Dados->Marcacao on
// appointment 1. Tests then move that dataset, and the data-bound controls follow it and write
// back into its edit buffer. Rights and parameters are put in place before cria, since they shape
// the form as it is built. Several tests leave an edit unposted, and TearDown discards it.
constexpr int kMedico = 12;
const QDate kDia(2026, 3, 10);

class RegMarcacaoPainel : public dadostest::ProgramaTest {
protected:
    RegMarcacaoPainel() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR DOZE"}, {"ATIVO", "S"},
                                             {"AMB", "S"}, {"A_GRUPOM", 1}, {"A_CREMEB", "4321"},
                                             {"OBSERVACAO", "ATENDE SO COM GUIA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 13}, {"A_NOME", "DR TREZE"}, {"ATIVO", "S"},
                                             {"AMB", "S"}, {"A_GRUPOM", 1}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "ANA"}});
        // The four appointments cover different shapes. Number 1 fills most of the panel's fields,
        // 2 has a name but no patient code, 3 is an empty slot, and 4 lies on the next day under
        // the other professional.
        support::insertRow(db(), "MARCACAO",
                           {{"NUMERO", 1}, {"A_MEDICOS", kMedico}, {"DATA", kDia}, {"HORA", QTime(8, 0)},
                            {"STATUS", 4}, {"CODIGOPAC", 60}, {"PACIENTE", "ANA"}, {"TIPO", "T"}, {"EXTRA", "2"},
                            {"CONFIRMADO", "S"}, {"QUEIXA", "DOR"}, {"OBSERVACAO", "Consulta"},
                            {"CODIGOAMB", "10101012"}});
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 2}, {"A_MEDICOS", kMedico}, {"DATA", kDia},
                                              {"HORA", QTime(8, 30)}, {"STATUS", 1}, {"PACIENTE", "SO NOME"}});
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 3}, {"A_MEDICOS", kMedico}, {"DATA", kDia},
                                              {"HORA", QTime(9, 0)}, {"STATUS", 1}});
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 4}, {"A_MEDICOS", 13}, {"DATA", kDia.addDays(1)},
                                              {"HORA", QTime(9, 0)}, {"STATUS", 1}, {"PACIENTE", "OUTRO DIA"}});
    }
    void TearDown() override
    {
        // Clicking or typing in the panel leaves the dataset editing, so the change is cancelled
        // before the form bound to it goes. The checks on Dados and on the active state cover a
        // setup that stopped early.
        if (Dados && Dados->Marcacao->state() != db::State::Browse && Dados->Marcacao->active())
            Dados->Marcacao->cancel();
        form_.reset();
        // The patient registry is a global window opened by one of the tests, so it is destroyed
        // here and not through form_.
        DestroiCad_Pacientes();
        ProgramaTest::TearDown();
    }
    TRegMarcacao& cria()
    {
        // The assignment builds the new form before destroying an old one. Tests that call cria
        // twice reset form_ in between, so that two books never share Dados.
        form_ = std::make_unique<TRegMarcacao>();
        // The creation and exit handlers are called by hand, in the order a user would cause them:
        // create, leave the code box, pick the day. first() then puts the 08:00 appointment,
        // number 1, in the panel.
        form_->FormCreate();
        form_->w_Codigo->setText(QString::number(kMedico));
        form_->w_CodigoExit();
        ui::testing::clicaNoDia(*form_->w_Data, kDia);
        Dados->Marcacao->first();
        return *form_;
    }
    void direitos(std::initializer_list<const char*> programas)
    {
        for (const char* p : programas)
            support::insertRow(db(), "ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", QString::fromUtf8(p)}});
        // Inserting the rows is not enough, because Acesso is a dataset already filled. It is
        // closed, pointed at this operator and reopened, which must happen before the form that
        // reads the rights is created.
        db::DataSet& a = *Dados->Acesso;
        a.close();
        a.sql().setLine(1, QStringLiteral("WHERE OPERADOR = ") + QString::number(kUsuario));
        a.open();
    }
    static QStringList textos(const QMenu& menu)
    {
        QStringList t;
        for (QAction* a : menu.actions())
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    }
    std::unique_ptr<TRegMarcacao> form_;
};

TEST_F(RegMarcacaoPainel, oPainelMostraAMarcacaoAtual)
{
    TRegMarcacao& f = cria();
    EXPECT_EQ(f.r_Nome->text(), "ANA");
    EXPECT_EQ(f.r_CodigoPac->text(), "60");
    EXPECT_EQ(f.DBEdit3->text(), "DOR");
    EXPECT_EQ(f.DBMemo2->toPlainText(), "Consulta");
    // The group's index is the STATUS number itself, whereas TIPO is mapped: T is index 1 here,
    // and index 0 writes P in the group test further down.
    EXPECT_EQ(f.dbrgEstado->itemIndex(), 4);
    EXPECT_EQ(f.DBRadioGroup1->itemIndex(), 1);
    EXPECT_TRUE(f.DBCheckBox3->isChecked());    // EXTRA "2": priority
    EXPECT_FALSE(f.DBCheckBox1->isChecked());   // not an extra
    EXPECT_TRUE(f.DBCheckBox2->isChecked());
    EXPECT_EQ(f.DBMemo1->toPlainText(), "ATENDE SO COM GUIA");
    EXPECT_EQ(f.DBText2->text(), "4321");
    // Moving the dataset is enough to refresh the panel. Appointment 2 has no TIPO, which shows as
    // index -1, no button chosen.
    Dados->Marcacao->next();
    EXPECT_EQ(f.r_Nome->text(), "SO NOME");
    EXPECT_EQ(f.dbrgEstado->itemIndex(), 1);
    EXPECT_EQ(f.DBRadioGroup1->itemIndex(), -1);
    EXPECT_FALSE(f.DBCheckBox3->isChecked());
}

// The book fits the desk area of a 1366x768 screen without scrolling: its rows of
// commands and prints wrap, the calendar sits on the calendar tabs' page "Data", and the
// appointment's "Gravar" and "Cancelar" stay beside its panel's tabs, so that they and
// "Registrar o Atendimento" are in sight, on either tab of the panel; its other pages fit
// too.
TEST_F(RegMarcacaoPainel, osComandosDoLivroFicamAVistaNaAreaDasMesas)
{
    TRegMarcacao& f = cria();
    f.resize(uitest::kLarguraDaAreaDasMesas, uitest::kAlturaDaAreaDasMesas);
    f.show();
    auto* corpo = f.findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    ASSERT_NE(corpo, nullptr);
    for (QWidget* aba : {f.TabSheet5, f.TabSheet6}) {
        f.PanelComplemento->setCurrentWidget(aba);
        SCOPED_TRACE(f.PanelComplemento->tabText(f.PanelComplemento->currentIndex()).toStdString());
        EXPECT_EQ(uitest::confereJanela(f, {f.BotaoNovo, f.w_CPS, f.SpeedButton2, f.SpeedButton5, f.SpeedButton6,
                                            f.SpeedButton17, f.w_Post, f.w_Cancel}),
                  QStringList());
        // A scroll bar whose maximum is 0 has no range, so the content is no taller than the area
        // that shows it.
        EXPECT_EQ(corpo->verticalScrollBar()->maximum(), 0);
    }
    // The loop ends with TabSheet6 in front, so the first tab is brought back before looking for
    // the calendar and the time.
    f.PanelComplemento->setCurrentWidget(f.TabSheet5);
    EXPECT_TRUE(uitest::aVista(*f.w_Data));
    EXPECT_TRUE(uitest::aVista(*f.r_Hora));
    // The book's other pages fit as well.
    for (int i = 1; i < f.PageControl1->count(); ++i) {
        f.PageControl1->setCurrentIndex(i);
        SCOPED_TRACE(f.PageControl1->tabText(i).toStdString());
        EXPECT_EQ(uitest::confereJanela(f, {}), QStringList());
        EXPECT_EQ(corpo->verticalScrollBar()->maximum(), 0);
    }
}

TEST_F(RegMarcacaoPainel, cadaCaixaGravaSeusValores)
{
    TRegMarcacao& f = cria();
    // Appointment 2 has none of these fields set, so the boxes start unchecked and the first click
    // checks them.
    Dados->Marcacao->locate("NUMERO", 2);
    struct Caso {
        ui::DBCheckBox* caixa;
        const char* campo;
        const char* marcado;
        const char* desmarcado;
    };
    // DBCheckBox1 and DBCheckBox3 share EXTRA, which therefore holds 1 or 2 but never both.
    // Clicking the first twice writes 1 and then 0; from that 0 the other is unchecked, so its
    // clicks write 2 and then 0.
    const Caso casos[] = {
        {f.DBCheckBox1, "EXTRA", "1", "0"},      {f.DBCheckBox3, "EXTRA", "2", "0"},
        {f.DBCheckBox2, "CONFIRMADO", "S", "N"}, {f.DBCheckBox4, "DESTAQUE", "S", "N"},
        {f.DBCheckBox5, "SMS", "S", "N"},        {f.DBCheckBox6, "ZAP", "S", "N"},
        {f.DBCheckBox7, "REVISAO", "S", "N"},    {f.DBCheckBox8, "PRESENCIAL", "S", "N"},
    };
    for (const Caso& c : casos) {
        c.caixa->click();
        EXPECT_EQ(Dados->Marcacao->field(c.campo).asString(), c.marcado) << c.campo;
        c.caixa->click();
        EXPECT_EQ(Dados->Marcacao->field(c.campo).asString(), c.desmarcado) << c.campo;
    }
    // The values read above were in the edit buffer; nothing has been posted.
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Edit);
}

TEST_F(RegMarcacaoPainel, estadoEContatoPelosGrupos)
{
    TRegMarcacao& f = cria();
    Dados->Marcacao->locate("NUMERO", 2);
    f.dbrgEstado->setItemIndex(10);
    f.DBRadioGroup1->setItemIndex(0);
    EXPECT_EQ(Dados->Marcacao->field("STATUS").asInteger(), 10);
    EXPECT_EQ(Dados->Marcacao->field("TIPO").asString(), "P");
    // Fifteen states, indices 0 to 14, whereas the state popup menu offers only 0 to 10.
    EXPECT_EQ(f.dbrgEstado->items().size(), 15);
    EXPECT_EQ(f.dbrgEstado->items().at(14), "Falta Justificada");
}

TEST_F(RegMarcacaoPainel, digitadoEntraNosCampos)
{
    TRegMarcacao& f = cria();
    Dados->Marcacao->locate("NUMERO", 3);
    f.r_Nome->setFocus();
    QTest::keyClicks(f.r_Nome, "BETO");
    // updateRecord moves the typed text into the field at once, without waiting for the control to
    // lose focus.
    f.r_Nome->updateRecord();
    f.r_Telefone->setFocus();
    QTest::keyClicks(f.r_Telefone, "71988887777");
    f.r_Telefone->updateRecord();
    EXPECT_EQ(Dados->Marcacao->field("PACIENTE").asString(), "BETO");
    EXPECT_EQ(Dados->Marcacao->field("TELEFONE").asString(), "71988887777");
    EXPECT_TRUE(f.r_NomeConvenio->isReadOnly());
    EXPECT_TRUE(f.r_NomeCP->isReadOnly());
    EXPECT_TRUE(f.DBMemo1->isReadOnly());
}

TEST_F(RegMarcacaoPainel, menusNaOrdemDoLivro)
{
    TRegMarcacao& f = cria();
    EXPECT_EQ(textos(*f.PopupMenu2),
              (QStringList{"&Registrar o Atendimento", "Registrar somente na &Marcação", "&Não Compareceu",
                           "&Procurar primeiro Horário Vago", "&Limpar Dados da Marcação",
                           "&Alterar Ficha do Paciente", "&Incluir Ficha de Paciente", "-", "Todas as Marcações",
                           "Marcadas até as 13 horas", "Marcadas após as 13 horas", "-", "Marcar Entrada na Sala",
                           "Imprimir &Etiqueta", "Chamar Paciente Painel Eletrônico",
                           "Enviar SMS somente para este paciente", "Outras Opções", "Buscar Marcação por Código",
                           "Desbloquear unico horário"}));
    EXPECT_EQ(f.PopupMenu2->defaultAction(), f.AlterarFichadoPaciente1);
    EXPECT_EQ(textos(*f.OutrasOpes1),
              (QStringList{"Enviar Email para lista de Pacientes", "E&xibir Procedimento",
                           "Exibir Solicitação / Autorização", "Exibir &Telefone", "Informações s/ o &Convênio",
                           "Exibir Matrícula", "Exibir Pr&ontuário", "Confi&rmado pelo Paciente", "Paciente Chegou!",
                           "Dilatando", "Autorização de Procedimento", "Ficha de EGC"}));
    EXPECT_EQ(textos(*f.PopupMenu1),
              (QStringList{"Mudar de Paciente", "Ir para o cadastro do Paciente", "Ir para a Conta do Paciente"}));
    ASSERT_EQ(f.PopupMenuStatus->actions().size(), 11);
    for (int i = 0; i <= 10; ++i) {
        // The status number travels in the action's data and equals its position, so reordering
        // the menu would break both checks.
        EXPECT_EQ(f.PopupMenuStatus->actions().at(i)->text(), TRegMarcacao::TextoStatus(i));
        EXPECT_EQ(f.PopupMenuStatus->actions().at(i)->data().toInt(), i);
    }
    EXPECT_EQ(f.ActGravar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(f.ActCancelar->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(f.TimerChamada->interval(), 45000);
    // Creating the book sets the 45-second interval but does not start the timer.
    EXPECT_FALSE(f.TimerChamada->isActive());
    EXPECT_EQ(f.ChamaPainel.Port, 2411);
}

TEST_F(RegMarcacaoPainel, cliqueDireitoAbreOMenuDeCadaLugar)
{
    TRegMarcacao& f = cria();
    struct Caso {
        QWidget* onde;
        QMenu* menu;
    };
    const Caso casos[] = {{f.DBGrid1, f.PopupMenu2}, {f.DBGrid4, f.PopupMenu2}, {f.r_Nome, f.PopupMenu1},
                          {f.r_CodigoPac, f.PopupMenu1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.onde->objectName().toStdString());
        // The signal is emitted directly, so this checks its connection to the menu and not the
        // delivery of a mouse event. The menu is hidden again so that it cannot count as visible
        // in the next case.
        emit c.onde->customContextMenuRequested(QPoint(2, 2));
        EXPECT_TRUE(c.menu->isVisible());
        c.menu->hide();
    }
}

TEST_F(RegMarcacaoPainel, direitosDoLivro)
{
    struct Caso {
        bool mestre;
        bool comDireitos;
        bool excluidas, menuEstado, prontuario;
    };
    // The first right works in reverse: holding it hides the deleted appointments page. The master
    // user may show the patient record without being granted anything here, yet keeps that page
    // and gets no state menu, so the three results do not simply follow from having more rights.
    const Caso casos[] = {
        {false, false, true, false, false},
        {false, true, false, true, true},
        {true, false, true, false, true},
    };
    // The cases share one database and session, and nothing in the loop undoes a login or a
    // granted right. The plain user therefore comes first and the master last.
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.mestre << c.comDireitos);
        if (c.mestre)
            entraMestre();
        if (c.comDireitos)
            direitos({"Não Desbloquear Agenda de Marcação", "Modifica Estado Marcação",
                      "Exibir Prontuário do Paciente na Marcação"});
        TRegMarcacao& f = cria();
        EXPECT_EQ(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabMarcExclido)), c.excluidas);
        EXPECT_EQ(f.StatusComMenu, c.menuEstado);
        EXPECT_EQ(f.ExibirPronturio1->isEnabled(), c.prontuario);
        // The handler is called in all three cases; it must open the menu only where StatusComMenu
        // is set.
        f.dbrgEstadoMenu(QPoint(1, 1));
        EXPECT_EQ(f.PopupMenuStatus->isVisible(), c.menuEstado);
        f.PopupMenuStatus->hide();
        form_.reset();
    }
}

TEST_F(RegMarcacaoPainel, mudarDePacienteSegueOParametro)
{
    EXPECT_TRUE(cria().MudardePaciente1->isVisible());
    // The first form is destroyed before the parameter changes, so the second one is built with
    // the new value.
    form_.reset();
    parametro("HabilitaMudarPaciente", "N");
    EXPECT_FALSE(cria().MudardePaciente1->isVisible());
}

TEST_F(RegMarcacaoPainel, duploCliqueNaListaAbreAAgendaDoProfissional)
{
    TRegMarcacao& f = cria();
    f.PageControl1->setCurrentWidget(f.Tela2);
    ASSERT_TRUE(f.IBQuery1->active());
    ASSERT_TRUE(f.IBQuery1->locate("A_MEDICOS", 13));
    // A disabled code box locks the book to its professional: the double click must change neither
    // the page nor AgendaMedico. Once enabled, the same row opens professional 13.
    f.w_Codigo->setEnabled(false);
    f.Db_Grid1DblClick();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela2);
    EXPECT_EQ(f.AgendaMedico, kMedico);
    f.w_Codigo->setEnabled(true);
    f.Db_Grid1DblClick();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela1);
    EXPECT_EQ(f.w_Codigo->text(), "13");
    EXPECT_EQ(f.AgendaMedico, 13);
    EXPECT_FALSE(f.IBQuery1->active());   // closed off its page
}

TEST_F(RegMarcacaoPainel, acompanhamentoDoDiaNaPaginaDeBusca)
{
    TRegMarcacao& f = cria();
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    // Opening the page brings over the date of the book and the patient of the current
    // appointment.
    EXPECT_EQ(f.AcompData->date(), kDia);
    EXPECT_EQ(f.edBuscaPac->text(), "60");
    f.AcompDataClick();
    QStringList nomes;
    for (f.AcompMedico->first(); !f.AcompMedico->eof(); f.AcompMedico->next())
        nomes << f.AcompMedico->field("PACIENTE").asString() + "/" + f.AcompMedico->field("MEDICO").asString();
    // Appointment 3 belongs to the same day but has no patient, so it is not listed.
    EXPECT_EQ(nomes, (QStringList{"ANA/DR DOZE", "SO NOME/DR DOZE"}));
    f.AcompData->setDate(kDia.addDays(1));
    f.AcompDataClick();
    // The book is still on professional 12, yet the row found belongs to 13: this list goes by
    // day, across professionals.
    EXPECT_EQ(f.AcompMedico->recordCount(), 1);
    EXPECT_EQ(f.AcompMedico->field("PACIENTE").asString(), "OUTRO DIA");
}

TEST_F(RegMarcacaoPainel, umaMarcacaoPeloNumero)
{
    TRegMarcacao& f = cria();
    // Marca fetches one appointment by its number, independently of the day loaded in Marcacao.
    // The parameter has to be set before the dataset opens.
    f.Marca->param("W_NUMERO").setValue(2);
    f.Marca->open();
    ASSERT_EQ(f.Marca->recordCount(), 1);
    EXPECT_EQ(f.Marca->field("PACIENTE").asString(), "SO NOME");
    f.Marca->edit();
    f.Marca->field("QUEIXA").setAsString("FEBRE");
    f.Marca->post();
    // The post is committed on its own transaction before the table is read back, so the value
    // checked is the stored one.
    Dados->conexoes().TransFatura->commitRetaining();
    EXPECT_EQ(coluna("MARCACAO", "QUEIXA", "NUMERO", 2).toString(), "FEBRE");
}

TEST_F(RegMarcacaoPainel, especialidadePedePaciente)
{
    TRegMarcacao& f = cria();
    // The search page can take its patient from the current appointment, so the box is emptied to
    // make sure none is selected.
    f.edBuscaPac->clear();
    dialogs.expect(ui::Warning, "É necessário selecionar um paciente");
    f.PorEspecialidade1->trigger();
}

TEST_F(RegMarcacaoPainel, duploCliqueNoProcedimentoMostraOrientacao)
{
    // The service is found by code: 10101012 is the CODIGOAMB of appointment 1. Appointment 2 has
    // no code, so the same double click ends in the not-found warning.
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "10101012"}, {"TABELA", 1},
                                          {"OBSERVACAO", "JEJUM DE 8 HORAS"}});
    TRegMarcacao& f = cria();
    dialogs.expect(ui::Warning, "JEJUM DE 8 HORAS");
    QTest::mouseDClick(f.Label18, Qt::LeftButton);
    Dados->Marcacao->locate("NUMERO", 2);
    dialogs.expect(ui::Warning, "Procedimento não encontrado");
    QTest::mouseDClick(f.Label33, Qt::LeftButton);
}

TEST_F(RegMarcacaoPainel, sessoesDoDiaComOParametro)
{
    support::insertRow(db(), "MARCASESSOES", {{"DATA", QDateTime(kDia, QTime(0, 0))},
                                              {"HORAENTRADA", QDateTime(kDia, QTime(10, 0))}, {"CODIGOPAC", 60},
                                              {"STATUS", "Marcado"}, {"DATASINC", QDateTime(kDia, QTime(7, 0))}});
    struct Caso {
        const char* fisioterapia;
        const char* titulo;
        bool sessoes;
    };
    // Neither condition is enough alone. The second and third cases use the same parameter and
    // differ in the title, and only the second shows the sessions.
    const Caso casos[] = {{"", "Agendamento de Consulta/Exames", false},
                          {"1", "Agendamento de Consulta/Exames", true},
                          {"1", "Marcação de Exames", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fisioterapia + std::string(" ") + c.titulo);
        // Removes the parameter left by the previous case, since the cases share one database.
        db::exec(db(), "DELETE FROM USUARIOCONFIG WHERE PARAMETRO = 'fisioterapia'");
        if (*c.fisioterapia)
            parametroUsuario("fisioterapia", c.fisioterapia);
        TRegMarcacao& f = cria();
        // The title is set after creation and before FormActivate, which is where it has to take
        // effect.
        f.setWindowTitle(QString::fromUtf8(c.titulo));
        f.FormActivate();
        // Stopped so that it cannot fire while the results are being checked.
        f.Timer1->stop();
        // isHidden is used because cria never shows the window, and isVisible is false for
        // children of a window that is not shown.
        EXPECT_EQ(!f.DBFisioterapia->isHidden(), c.sessoes);
        EXPECT_EQ(!f.Panel15->isHidden(), c.sessoes);
        EXPECT_EQ(f.MarcaSessoes->active(), c.sessoes);
        if (c.sessoes) {
            EXPECT_EQ(f.MarcaSessoes->recordCount(), 1);
            // The session row stores only patient code 60, so the name has to come from the
            // patient table.
            EXPECT_EQ(f.MarcaSessoes->field("A_NOME").asString(), "ANA");
        }
        form_.reset();
    }
}

TEST_F(RegMarcacaoPainel, pacienteGravadoNoCadastroEntraNaMarcacao)
{
    TRegMarcacao& f = cria();
    Dados->Marcacao->locate("NUMERO", 2);
    f.DBGrid1->setSelectedIndex(10);   // PACIENTE
    ASSERT_NE(AbreCad_Pacientes({.incluir = false, .soMostra = true}), nullptr);
    Dados->FixaPaciente("60");
    // Marks the book as waiting for a patient from the registry, a state the test sets by hand
    // instead of going through the menu.
    f.InserePaciente = true;
    // With C the activation takes nothing over and the book goes on waiting. The later activation
    // with G copies the patient and ends the wait.
    Cad_Pacientes->AtitudeTomada = "C";
    f.FormActivate();
    EXPECT_TRUE(Dados->Marcacao->field("CODIGOPAC").isNull());
    EXPECT_TRUE(f.InserePaciente);
    Cad_Pacientes->AtitudeTomada = "G";
    // Names the book as the place to return to; the activation empties it again, as checked at the
    // end.
    Cad_Pacientes->w_Voltar->setText("REGMARCACAO");
    f.FormActivate();
    f.Timer1->stop();
    // The patient code is written into the open edit and not posted, so saving is still left to
    // the user.
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Edit);
    EXPECT_EQ(Dados->Marcacao->field("CODIGOPAC").asInteger(), 60);
    EXPECT_FALSE(f.InserePaciente);
    EXPECT_TRUE(Cad_Pacientes->w_Voltar->text().isEmpty());
}

}  // namespace
}  // namespace regmarcacaopaineltest
