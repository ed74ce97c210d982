// The appointment book when it becomes active: the professional's own agenda only, the
// typed code resolved by the ticks, the periodic refresh and the resize.
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <QComboBox>
#include <QAction>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "reception/agenda/xRegMarcacao.h"

namespace regmarcacaoativacaotest {
namespace {

constexpr int kMedico = 12;

class RegMarcacaoAtivacao : public dadostest::ProgramaTest {
protected:
    RegMarcacaoAtivacao() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "CARD"}, {"NOME", "CARDIOLOGIA"}});
        // Two active professionals with the same specialty, so a list of one or of two entries
        // shows whether the restriction to the own agenda applied.
        for (int codigo : {kMedico, 13})
            support::insertRow(db(), "MEDICOS",
                               {{"A_MEDICOS", codigo}, {"A_NOME", QString("DR %1").arg(codigo)}, {"ATIVO", "S"},
                                {"AMB", "S"}, {"AGENDA", "S"}, {"A_GRUPOM", 1}, {"ESPECIAL", "CARD"},
                                {"PODEVERAGENDAS", "N"}});
        // Dated today, unlike in tests that choose a fixed day, because the book is opened here
        // without being given a date.
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 1}, {"A_MEDICOS", kMedico}, {"DATA", QDate::currentDate()},
                                              {"HORA", QTime(8, 0)}, {"STATUS", 1}});
    }
    void TearDown() override
    {
        // The handler captures the fixture and counts openings, so it is removed before the form
        // is destroyed and the base teardown runs.
        Dados->Marcacao->afterOpen = {};
        TRegMarcacao::Destroi();
        ProgramaTest::TearDown();
    }
    // The counter is attached after the book is open and then set to zero, so the openings made
    // while creating the form are not counted.
    TRegMarcacao& abre()
    {
        TRegMarcacao& f = TRegMarcacao::Abre(area);
        Dados->Marcacao->afterOpen = [this](db::DataSet&) { ++aberturas; };
        aberturas = 0;
        return f;
    }
    // Calls the timer's handler directly, so the tests depend on a number of ticks and not on real
    // time.
    static void tiques(TRegMarcacao& f, int n)
    {
        for (int i = 0; i < n; ++i)
            f.Timer1Timer();
    }
    QMdiArea area;
    // Times the appointments were opened since abre returned; this is how the tests see a reload.
    int aberturas = 0;
};

TEST_F(RegMarcacaoAtivacao, codigoDigitadoCarregaUmaVezAposOsTiques)
{
    TRegMarcacao& f = abre();
    // Code, selection and current agenda are all emptied, so that professional 12 can come from
    // nothing but the typed code.
    f.w_Codigo->clear();
    f.w_Medicos->setCurrentIndex(-1);
    f.AgendaMedico = 0;
    QTest::keyClicks(f.w_Codigo, "12");
    // Ten ticks after the last key are not enough; the eleventh loads the agenda. The wait keeps a
    // half-typed code from being looked up.
    tiques(f, 10);
    EXPECT_EQ(aberturas, 0);
    tiques(f, 1);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(f.AgendaMedico, kMedico);
    EXPECT_EQ(f.Edit1->text(), "CARDIOLOGIA");
    // Once resolved, the code must not be loaded again, however long the timer runs.
    tiques(f, 30);
    EXPECT_EQ(aberturas, 1);
}

// The receptionist types the professional's code and leaves the box with Tab.
TEST_F(RegMarcacaoAtivacao, codigoDigitadoETabEncontraOProfissional)
{
    TRegMarcacao& f = abre();
    // The area has to be visible for the code box to take the focus and lose it with Tab.
    area.show();
    f.w_Codigo->setFocus();
    f.w_Codigo->clear();
    QTest::keyClicks(f.w_Codigo, "13");
    QTest::keyClick(f.w_Codigo, Qt::Key_Tab);
    QApplication::processEvents();
    dialogs.verify();
    EXPECT_EQ(f.AgendaMedico, 13);
}

TEST_F(RegMarcacaoAtivacao, enterResolveNoProximoTique)
{
    TRegMarcacao& f = abre();
    f.w_Codigo->setText("13");
    QTest::keyClick(f.w_Codigo, Qt::Key_Return);
    // After Enter a single tick is enough, instead of the eleven a typed code waits for.
    tiques(f, 1);
    EXPECT_EQ(f.AgendaMedico, 13);
}

TEST_F(RegMarcacaoAtivacao, codigoDesconhecidoEscondeAGrade)
{
    TRegMarcacao& f = abre();
    QTest::keyClicks(f.w_Codigo, "77");
    // Eleven ticks, the number that resolves a typed code. No professional has code 77, so the
    // grid is hidden and the specialty left empty.
    tiques(f, 11);
    EXPECT_TRUE(f.DBGrid1->isHidden());
    EXPECT_TRUE(f.Edit1->text().isEmpty());
}

TEST_F(RegMarcacaoAtivacao, naPaginaDeBuscaORefrescoReleOAcompanhamento)
{
    TRegMarcacao& f = abre();
    int leituras = 0;
    // Counts the readings of the follow-up apart from those of the appointments, to show which of
    // the two a refresh reads again.
    f.AcompMedico->afterOpen = [&](db::DataSet&) { ++leituras; };
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    EXPECT_EQ(leituras, 1);   // showing the page opens the follow-up
    f.AtualizaTempoTimer();
    EXPECT_EQ(leituras, 2);
    // On this page the refresh leaves the appointments alone.
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(f.AcompMedico->recordCount(), 0);   // the day's only row has no patient
}

TEST_F(RegMarcacaoAtivacao, atualizacaoSoNaFrenteESemDialogo)
{
    TRegMarcacao& f = abre();
    f.AtualizaTempoTimer();
    // With the book in front and nothing pending the refresh does reopen the appointments. The
    // count must then stay at 1 through the three situations that follow.
    EXPECT_EQ(aberturas, 1);

    QDialog dialogo(&f);
    // An application-modal dialog means the user is answering something, and the refresh has to
    // wait.
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.show();
    f.AtualizaTempoTimer();
    EXPECT_EQ(aberturas, 1);
    dialogo.hide();

    QWidget outra;
    area.setActiveSubWindow(area.addSubWindow(&outra));
    f.AtualizaTempoTimer();
    EXPECT_EQ(aberturas, 1);
    area.removeSubWindow(&outra);

    // The book is brought to the front again, so that the next refusal can be due to the row being
    // inserted and not to the other window.
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f.parentWidget()));
    Dados->Marcacao->append();
    f.AtualizaTempoTimer();
    EXPECT_EQ(aberturas, 1);
    // A reopening would have thrown away the row being typed; the state shows that it is still
    // there.
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Insert);
    Dados->Marcacao->cancel();
}

TEST_F(RegMarcacaoAtivacao, redimensionarMantemALinhaDigitada)
{
    TRegMarcacao& f = abre();
    Dados->Marcacao->append();
    Dados->Marcacao->field("PACIENTE").setValue("JOSE DIGITANDO");
    f.resize(f.width() + 50, f.height() + 40);
    // Called directly, so the handler runs even if the resize event has not been delivered, as
    // happens with a hidden widget.
    f.FormResize();
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Insert);
    EXPECT_EQ(Dados->Marcacao->field("PACIENTE").asString(), "JOSE DIGITANDO");
    Dados->Marcacao->cancel();
}

TEST_F(RegMarcacaoAtivacao, profissionalQueSoVeSuaAgenda)
{
    {
        // Links the logged-in user to professional 12, which restricts the user to that agenda.
        db::Statement q(db());
        q.setSql("UPDATE USUARIOS SET MEDICO = :MEDICO WHERE CODIGO = :CODIGO");
        q.param("MEDICO").setValue(QString::number(kMedico));
        q.param("CODIGO").setValue(kUsuario);
        q.execute();
    }
    // The user's row was read before the update, so it is read again before the book opens and
    // consults it.
    Dados->Vendedor->refresh();
    TRegMarcacao& f = abre();
    f.FormActivate();
    QStringList abas;
    // Hidden pages still count in count(), so each one is asked whether its tab is visible.
    for (int i = 0; i < f.PageControl1->count(); ++i)
        if (f.PageControl1->isTabVisible(i))
            abas << f.PageControl1->tabText(i);
    EXPECT_EQ(abas, (QStringList{"Marcação-F7", "Por Procedimentos"}));
    EXPECT_FALSE(f.w_Codigo->isEnabled());
    EXPECT_FALSE(f.w_Medicos->isEnabled());
    // Professional 13 exists too, but must not be offered to this user.
    EXPECT_EQ(f.w_Medicos->count(), 1);
    EXPECT_EQ(f.w_Medicos->itemData(0).toInt(), kMedico);
}

TEST_F(RegMarcacaoAtivacao, recepcionistaVeTodosEMudaDeProfissional)
{
    TRegMarcacao& f = abre();
    f.FormActivate();
    EXPECT_TRUE(f.w_Codigo->isEnabled());
    // The user is not linked to a professional here, so both are listed and the code box stays
    // enabled.
    EXPECT_EQ(f.w_Medicos->count(), 2);
    EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.Tela2)));
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.DICOM)));
}

// The time at which the book is activated and the appointments expected then, in order.
struct CasoTurno {
    QTime agora;
    QStringList horas;
};

TEST_F(RegMarcacaoAtivacao, metadeDoDiaPelaHoraDaAtivacao)
{
    // Adds rows at 12:58, 12:59, 13:00 and 13:01, one minute apart on both sides of the division.
    // The 08:00 row comes from preparaBanco.
    for (int i = 0; i < 4; ++i)
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 10 + i}, {"A_MEDICOS", kMedico}, {"DATA", QDate::currentDate()},
                                              {"HORA", QTime(12, 58).addSecs(60 * i)}, {"STATUS", 1}});
    parametro("ExibirMarcacaoTurno", "S");
    TRegMarcacao& f = abre();
    f.w_Codigo->setText(QString::number(kMedico));
    f.w_CodigoExit();
    // The 13:00 appointment still belongs to the first half of the day, and the 13:01 one is the
    // first of the second. Up to 12:59 the earlier four are listed; at 13:01 just the last.
    const CasoTurno casos[] = {
        {QTime(12, 58), {"08:00", "12:58", "12:59", "13:00"}},
        {QTime(12, 59), {"08:00", "12:58", "12:59", "13:00"}},
        {QTime(13, 1), {"13:01"}},
    };
    for (const CasoTurno& c : casos) {
        SCOPED_TRACE(c.agora.toString().toStdString());
        // The form reads the time from this function, so the result doesn't depend on when the
        // test is run.
        f.Relogio = [&c] { return c.agora; };
        f.FormActivate();
        QStringList horas;
        // Walks the rows that the activation left in the table, so the order is checked as well as
        // the filter.
        for (Dados->Marcacao->first(); !Dados->Marcacao->eof(); Dados->Marcacao->next())
            horas << Dados->Marcacao->field("HORA").value().toTime().toString("hh:mm");
        EXPECT_EQ(horas, c.horas);
        // The box is ticked by the activation itself, for a time later than 13:00.
        EXPECT_EQ(f.Apos13->isChecked(), c.agora > QTime(13, 0));
    }
}

}  // namespace
}  // namespace regmarcacaoativacaotest
