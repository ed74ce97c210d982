// The search page of the book: appointments by key and by any part of the name, the jump
// to a found appointment, the day's follow-up list and the units of a chosen procedure.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>

#include <QTest>

#include "RegMarcacaoLivroFixture.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace regmarcacaobuscapacientetest {
namespace {

using regmarcacaolivro::LivroTest;

// Bookings are seeded with booked and slot, the form is opened on a day, and text put in the
// search boxes fills BuscaMarcacao. A patient key searches as soon as the text changes, while a
// part of a name waits for the button. The results are read by walking the dataset, so their order
// is tested along with their content. The jump takes the current result row back to the agenda
// page, and the follow-up list feeds its patient into the same key box.
const QDate kHoje = QDate::currentDate();

class RegMarcacaoBuscaPaciente : public LivroTest {
protected:
    // Needs an open form. The walk ends past the last row, so a test that then depends on the
    // current row has to locate it again.
    QStringList achados()
    {
        QStringList nomes;
        db::DataSet& b = *form_->BuscaMarcacao;
        for (b.first(); !b.eof(); b.next())
            nomes << b.field("PACIENTE").asString();
        return nomes;
    }
    QList<int> numeros(db::DataSet& d)
    {
        QList<int> n;
        for (d.first(); !d.eof(); d.next())
            n << d.field("NUMERO").asInteger();
        return n;
    }
};

TEST_F(RegMarcacaoBuscaPaciente, aNamePartIsFoundAnywhereInAnyCase)
{
    // A booking with a name but no patient key: the search has to go by the name stored in the
    // appointment.
    booked(kHoje, QTime(8, 0), 0, "MARIA DA SILVA", {{"CODIGOPAC", QVariant()}});
    // Three days back, and the next one five days ahead, so a search limited to the open day would
    // miss them.
    booked(kHoje.addDays(-3), QTime(9, 0), kBruno, "JOSE SILVEIRA");
    booked(kHoje.addDays(5), QTime(9, 0), kCarla, "CARLA 50% OFF");
    TRegMarcacao& f = abre(kHoje);
    const struct {
        const char* parte;
        QStringList nomes;
    } casos[] = {
        {"maria", {"MARIA DA SILVA"}},
        {"Da Si", {"MARIA DA SILVA"}},
        {"veira", {"JOSE SILVEIRA"}},
        {"silv", {"MARIA DA SILVA", "JOSE SILVEIRA"}},
        {"50%", {"CARLA 50% OFF"}},
        {"A_", {}},   // the typed wildcard is a plain character
        {"ZZZ", {}},
    };
    // "silv" is found inside both SILVA and SILVEIRA, and the later date comes first. If "_"
    // worked as a wildcard, "A_" would match the "AR" of MARIA and CARLA; as a plain character it
    // matches nothing.
    for (const auto& c : casos) {
        f.edBuscaPacNome->setText(QString::fromLatin1(c.parte));
        f.SpeedButton1Click();
        EXPECT_EQ(achados(), c.nomes) << c.parte;
    }
}

TEST_F(RegMarcacaoBuscaPaciente, aKeyListsThatPatientsAppointmentsNewestFirst)
{
    const int antiga = booked(kHoje.addDays(-10), QTime(8, 0), kAna, "ANA");
    const int cedo = booked(kHoje, QTime(8, 0), kAna, "ANA");
    const int tarde = booked(kHoje, QTime(15, 0), kAna, "ANA");
    booked(kHoje, QTime(9, 0), kBruno, "BRUNO");
    TRegMarcacao& f = abre(kHoje);
    // Setting the text is enough; no button is pressed.
    f.edBuscaPac->setText(QString::number(kAna));
    // Date first, then hour, both descending: today 15:00, today 8:00, ten days ago. Bruno's
    // booking is left out.
    EXPECT_EQ(numeros(*f.BuscaMarcacao), (QList<int>{tarde, cedo, antiga}));
    EXPECT_EQ(f.DBText1->text(), "ANA");
    f.edBuscaPac->clear();   // an empty key leaves the list
    EXPECT_EQ(f.BuscaMarcacao->recordCount(), 3);
    f.edBuscaPac->setText("999");
    EXPECT_TRUE(f.BuscaMarcacao->isEmpty());
    // The key of the cleared-appointments page searches the same list.
    f.Edit3->setText(QString::number(kBruno));
    EXPECT_EQ(achados(), QStringList{"BRUNO"});
    EXPECT_EQ(f.DBText1->text(), "BRUNO");
}

TEST_F(RegMarcacaoBuscaPaciente, theJumpShowsTheFoundAppointmentInItsAgenda)
{
    const QDate outroDia = kHoje.addDays(4);
    slot(outroDia, QTime(8, 0), {}, kOutroMedico);
    // Placed between two free slots, so that landing on the first or last row of the day would not
    // pass for finding it.
    const int achada = booked(outroDia, QTime(8, 30), kAna, "ANA", {{"A_MEDICOS", kOutroMedico}});
    slot(outroDia, QTime(9, 0), {}, kOutroMedico);
    TRegMarcacao& f = abre(kHoje);
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    f.edBuscaPac->setText(QString::number(kAna));
    // Acts on the current row of BuscaMarcacao, here Ana's one appointment.
    f.DBGrid3DblClick();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela1);
    EXPECT_EQ(f.AgendaMedico, kOutroMedico);
    EXPECT_EQ(f.AgendaData, outroDia);
    EXPECT_EQ(f.w_Codigo->text(), QString::number(kOutroMedico));
    // The whole day of the other professional is loaded, not just the appointment found.
    EXPECT_EQ(Dados->Marcacao->recordCount(), 3);
    EXPECT_EQ(Dados->Marcacao->field("NUMERO").asInteger(), achada);

    // A user kept to his own agenda stays on it.
    abre(kHoje);
    f.w_Medicos->setEnabled(false);
    f.DBGrid3DblClick();
    EXPECT_EQ(f.AgendaData, kHoje);
}

TEST_F(RegMarcacaoBuscaPaciente, theFollowUpListsOnlyBookedNamesAndSortsAscendingFirst)
{
    // Belongs to another professional, yet is expected in the list: the follow-up covers the day
    // and not one agenda.
    booked(kHoje, QTime(9, 0), kBruno, "BRUNO", {{"A_MEDICOS", kOutroMedico}});
    booked(kHoje, QTime(10, 0), kAna, "ANA");
    // The next three rows must be left out: a free slot, a blocked one, and one whose name is only
    // blanks. Tomorrow's booking is left out by its date.
    slot(kHoje, QTime(8, 0));
    slot(kHoje, QTime(8, 30), {{"ESTADO", QStringLiteral("\u00CF")}});
    slot(kHoje, QTime(11, 0), {{"PACIENTE", "   "}});
    booked(kHoje.addDays(1), QTime(9, 0), kCarla, "CARLA");
    TRegMarcacao& f = abre(kHoje);
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    ASSERT_TRUE(f.AcompMedico->active());
    EXPECT_EQ(f.AcompMedico->recordCount(), 2);
    const auto nomes = [&] {
        QStringList n;
        for (f.AcompMedico->first(); !f.AcompMedico->eof(); f.AcompMedico->next())
            n << f.AcompMedico->field("PACIENTE").asString();
        return n;
    };
    EXPECT_EQ(nomes(), (QStringList{"BRUNO", "ANA"}));
    // The title click takes a position among the fields. It is looked up by name so that a new
    // column in the query does not shift it; -1 means the field is missing.
    const int paciente = [&] {
        for (int i = 0; i < f.AcompMedico->fieldCount(); ++i)
            if (f.AcompMedico->fields().at(size_t(i))->fieldName() == QLatin1String("PACIENTE"))
                return i;
        return -1;
    }();
    f.DBGrid4TitleClick(paciente);
    EXPECT_EQ(nomes(), (QStringList{"ANA", "BRUNO"}));
    // The query keeps its sort direction on a line of its own at index 5, so adding or removing a
    // line before it breaks this check.
    EXPECT_EQ(f.AcompMedico->sql().line(5), "ASC");
    f.DBGrid4TitleClick(paciente);
    // A second click on the same title turns the direction round.
    EXPECT_EQ(nomes(), (QStringList{"BRUNO", "ANA"}));

    // A click on a followed appointment searches its patient.
    ASSERT_TRUE(f.AcompMedico->locate("PACIENTE", "ANA"));
    f.DBGrid4CellClick();
    // The click writes the patient's key into the search box, and that change alone runs the
    // search.
    EXPECT_EQ(f.edBuscaPac->text(), QString::number(kAna));
    EXPECT_EQ(achados(), QStringList{"ANA"});

    f.PageControl1->setCurrentWidget(f.Tela1);
    // Leaving the page closes the list's query.
    EXPECT_FALSE(f.AcompMedico->active());
}

TEST_F(RegMarcacaoBuscaPaciente, aProcedureBookedInNoUnitWarnsAndListsThemAll)
{
    support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", 1}, {"NOME", "CENTRO"}});
    support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", 2}, {"NOME", "NORTE"}});
    booked(kHoje.addDays(1), QTime(8, 0), kAna, "ANA", {{"CODIGOAMB", "40301630"}, {"UNIDADENEGOCIO", 2}});
    // The same procedure in the other unit, but yesterday: a past booking must not bring CENTRO
    // into the list.
    booked(kHoje.addDays(-1), QTime(8, 0), kAna, "ANA", {{"CODIGOAMB", "40301630"}, {"UNIDADENEGOCIO", 1}});
    TRegMarcacao& f = abre(kHoje);
    // The visible text is the name; the code that is matched with CODIGOAMB travels as the item's
    // data.
    f.DBLookupComboBoxProc->addItem("HEMOGRAMA", "40301630");
    f.DBLookupComboBoxProc->addItem("NENHUMA", "99999999");
    ui::testing::marcaCaixa(*f.CheckBoxProc, true);
    f.DBLookupComboBoxProc->setCurrentIndex(0);
    f.DBLookupComboBoxProcExit();
    ASSERT_EQ(f.w_Unidade->count(), 1);
    EXPECT_EQ(f.w_Unidade->itemText(0), "NORTE");

    f.DBLookupComboBoxProc->setCurrentIndex(1);
    dialogs.expect(ui::Warning, QStringLiteral("O procedimento selecionado não possui unidade para realização cadastrada!"));
    f.DBLookupComboBoxProcExit();
    dialogs.verify();
    // With no unit found, the box falls back to both units and is not left empty.
    EXPECT_EQ(f.w_Unidade->count(), 2);
    EXPECT_EQ(f.w_Unidade->currentText(), "NORTE");   // the list's last row
}

TEST_F(RegMarcacaoBuscaPaciente, aLetterInTheKeyOpensThePatientListAndTheChoiceSearches)
{
    booked(kHoje, QTime(8, 0), kCarla, "CARLA");
    TRegMarcacao& f = abre(kHoje);
    ui::testing::ScriptedModal modal;
    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) {
        EXPECT_EQ(l.TeclaInicial, "C");
        EXPECT_FALSE(l.btnCadastrar->isHidden());
        ASSERT_TRUE(l.Query1->locate("CODIGOPAC", kCarla));
        l.OkClick();
    });
    // The answer has to be registered before this key, because the list opens modally while the
    // key is being handled.
    QTest::keyClick(f.edBuscaPac, Qt::Key_C);
    EXPECT_EQ(f.edBuscaPac->text(), QString::number(kCarla));
    EXPECT_EQ(achados(), QStringList{"CARLA"});
    QTest::keyClick(f.edBuscaPac, Qt::Key_5);   // a digit types
    // The digit is added behind the key already there, and no list opens.
    EXPECT_EQ(f.edBuscaPac->text(), QString::number(kCarla) + u'5');
}

}  // namespace
}  // namespace regmarcacaobuscapacientetest
