// "Controle de Antibiotico": the report a reserved drug asks for, its field rules, its
// search and its print.
#include <QCheckBox>
#include <QPushButton>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xFicha_Antibiotico2.h"
#include "inpatient/prescription/xRel_Uso_Antibiotico.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/EntryForm.h"

namespace {

using notamedtest::NotaMedTest;

// The tests open the prescription window on an attendance and reach the antibiotic report in two
// ways: through the check that a reserved drug sets off, which shows the report as a dialog, or
// through relatorio(), which opens it as the button does. Drug 911 is the thread of the data: a
// prescription line names package 60, the package contains 911, and the stock database marks 911
// as reserved. Expected messages and dialog answers are registered before the call that raises
// them. Results are then read from the report's dataset, its table or the preview's texts.
class RelUsoAntibiotico : public NotaMedTest {
protected:
    void SetUp() override
    {
        NotaMedTest::SetUp();
        cps = atendimento(3, {{"A_CID", "A41"}});
        prescricaoAtual = prescricao(cps);
        // The same product has two names: this longer one in MATMED and a short one in the stock's
        // PRODUTOS. The expectations on ANTIMICROBIANO tell which of them a report line takes.
        support::insertRow(db(), "MATMED", {{"CODIGOMM", 911}, {"A_NOME", "MEROPENEM 1G FRASCO AMPOLA"}});
        // A prescription line points to a package and not to the product, so without this row
        // nothing would lead from A_KITS 60 to drug 911.
        support::insertRow(db(), "PACOTE2", {{"PACOTE", 60}, {"CODIGO", 911}});
        support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", 911}, {"A_NOME", "MEROPENEM"}, {"USORESERVADO", "S"}});
        // The stock is a separate database with its own transaction, so the commit on db() further
        // down does not cover it.
        stockDb().defaultTransaction().commitRetaining();
        // The rights of the prescription's program, as the login loads them.
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", "Prescrição"}, {"INCLUIR", "S"},
                                              {"ALTERAR", "S"}, {"EXCLUIR", "S"}});
        db().defaultTransaction().commitRetaining();
        db::DataSet& a = *Dados->Acesso;
        // The dataset is closed before its SQL text changes, and the parameter is set after the
        // new text brings it in; only then is it opened again, to read the rights inserted above.
        a.close();
        a.sql().setLine(1, "WHERE OPERADOR = :OPERADOR");
        a.param("OPERADOR").setValue(kUsuario);
        a.open();
    }
    // Adds a MEROPENEM line to the prescription and then opens the window, so the window sees the
    // line. The extra columns let a test vary it, for example as suspended.
    TCad_NotaMed& linha(const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "NOTAMED2",
                           junta({{"A_NOTAMED", prescricaoAtual}, {"A_KITS", 60}, {"MEDICAMENT", "MEROPENEM 1G"}}, colunas));
        return abre(cps);
    }
    // The report form of the window, opened on the attendance as the button does.
    TRel_Uso_Antibiotico& relatorio()
    {
        TCad_NotaMed& f = abre(cps);
        // The click comes before the form is fetched, since it is what opens the report on the
        // attendance.
        f.RelAntibioticoClick();
        return *f.Rel_Uso_Antibiotico();
    }
    int cps = 0, prescricaoAtual = 0;
};

TEST_F(RelUsoAntibiotico, aReservedDrugOpensANewReportFilledFromTheAuthorization)
{
    // The attendance's newest authorization names five antimicrobials.
    QVariantMap autorizacao = {{"CPS", cps},          {"DIAGNOSTICO", "PNEUMONIA"}, {"PROCEDIMENTO", "CULTURA POSITIVA"},
                               {"TEMPO", 7},          {"DATAFINAL", hoje(0).addDays(6)}};
    for (int n = 0; n < 5; ++n) {
        const QString s = n == 0 ? QString() : QString::number(n);
        autorizacao.insert("CODIGOMED" + s, 911);
        autorizacao.insert("ANTIMICROBIANO" + s, QString("DROGA %1").arg(n + 1));
        autorizacao.insert("VIA" + s, "I.V.");
        autorizacao.insert("DOSEDIARIA" + s, QString("%1G").arg(n + 1));
    }
    // An older authorization of the same attendance goes in first. Its drug "ANTIGA" must not
    // reach the report.
    support::insertRow(db(), "CCIH", {{"CPS", cps}, {"CODIGOMED", 1}, {"ANTIMICROBIANO", "ANTIGA"}});
    support::insertRow(db(), "CCIH", autorizacao);
    TCad_NotaMed& f = linha();
    QVariantMap visto;
    // The answer runs while the dialog is open. It copies the field values out, so that they can
    // be compared after the form is closed, and rejects the dialog so that the new report is given
    // up.
    modal.answer<TRel_Uso_Antibiotico>([&visto](TRel_Uso_Antibiotico& r) {
        db::DataSet& d = *r.ccih;
        EXPECT_EQ(d.state(), db::State::Insert);
        for (const char* c : {"NOMEPAC", "PRESCRICAO", "CPS", "INICIO1", "DIAGNOSTICO", "JUSTIFICATIVA", "USER1"})
            visto.insert(c, d.field(c).value());
        for (int n = 1; n <= 5; ++n)
            for (const char* c : {"CODIGOMED", "ANTIMICROBIANO", "VIA", "DOSEDIARIA", "TEMPO", "FINAL"})
                visto.insert(QString(c) + QString::number(n), d.field(QString(c) + QString::number(n)).value());
        return int(QDialog::Rejected);
    });
    dialogs.expect(ui::Warning, "Esta medicação deve ser ter um relatório de antibiótico.");
    f.VerificaRelatorioAntibiotico();
    EXPECT_EQ(modal.count<TRel_Uso_Antibiotico>(), 1);
    EXPECT_EQ(visto.value("NOMEPAC").toString(), "JOSE DA SILVA");
    EXPECT_EQ(visto.value("PRESCRICAO").toInt(), prescricaoAtual);
    EXPECT_EQ(visto.value("CPS").toInt(), cps);
    // The start is today, although the authorization gives no start date of its own.
    EXPECT_EQ(visto.value("INICIO1").toDate(), QDate::currentDate());
    EXPECT_EQ(visto.value("DIAGNOSTICO").toString(), "PNEUMONIA");
    // The justification is taken from the authorization's PROCEDIMENTO, a column with another
    // name.
    EXPECT_EQ(visto.value("JUSTIFICATIVA").toString(), "CULTURA POSITIVA");
    EXPECT_EQ(visto.value("USER1").toInt(), kMedico);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const QString s = QString::number(n);
        EXPECT_EQ(visto.value("CODIGOMED" + s).toInt(), 911);
        EXPECT_EQ(visto.value("ANTIMICROBIANO" + s).toString(), QString("DROGA %1").arg(n));
        EXPECT_EQ(visto.value("VIA" + s).toString(), "I.V.");
        EXPECT_EQ(visto.value("DOSEDIARIA" + s).toString(), QString("%1G").arg(n));
        // The authorization has a single duration and a single final date, and both are repeated
        // on each of the five lines. Today plus 6 is the last of 7 days, counting today.
        EXPECT_EQ(visto.value("TEMPO" + s).toInt(), 7);
        EXPECT_EQ(visto.value("FINAL" + s).toDate(), QDate::currentDate().addDays(6));
    }
    // Closing without confirming stores nothing.
    EXPECT_EQ(support::countRows(db(), "REL_USO_ANTIBIOTICO"), 0);
}

TEST_F(RelUsoAntibiotico, aSuspendedLineOrACoveredOneAsksNothing)
{
    // The line differs from the one that asks for a report only in being suspended, which is
    // enough to keep the dialog away.
    TCad_NotaMed& f = linha({{"SUSPENSO", "S"}});
    f.VerificaRelatorioAntibiotico();
    EXPECT_EQ(modal.count<TRel_Uso_Antibiotico>(), 0);
    // The line is made active again, so that the silence in the second half can come only from the
    // report inserted next.
    db::exec(db(), "UPDATE NOTAMED2 SET SUSPENSO = 'N'");
    // The report names 911 and ends today: the final day still counts as covered.
    support::insertRow(db(), "REL_USO_ANTIBIOTICO", {{"CPS", cps}, {"CODIGOMED1", 911}, {"DATA", hoje(0)},
                                                     {"FINAL1", QDate::currentDate()}});
    // The window is opened again after the rows change, so that the check does not run on what the
    // first one had loaded.
    TCad_NotaMed& g = abre(cps);
    g.VerificaRelatorioAntibiotico();
    EXPECT_EQ(modal.count<TRel_Uso_Antibiotico>(), 0);
}

TEST_F(RelUsoAntibiotico, theLinesFollowTheProductAndTheDuration)
{
    TRel_Uso_Antibiotico& r = relatorio();
    r.Relatorio->Incluir->click();
    db::DataSet& d = *r.ccih;
    ASSERT_EQ(d.state(), db::State::Insert);
    EXPECT_EQ(d.field("PRESCRICAO").asInteger(), prescricaoAtual);
    EXPECT_EQ(d.field("CPS").asInteger(), cps);
    EXPECT_EQ(d.field("NOMEPAC").asString(), "JOSE DA SILVA");

    dialogs.expect(ui::Warning, "Produto não encontrado");
    // An unknown product is refused while the field is being set: the warning is shown, the
    // assignment throws, and the field stays null instead of keeping 999.
    EXPECT_ANY_THROW(d.field("CODIGOMED2").setValue(999));
    EXPECT_TRUE(d.field("CODIGOMED2").isNull());
    d.field("CODIGOMED2").setValue(911);
    // Setting the code fills in the name, and it is the MATMED one.
    EXPECT_EQ(d.field("ANTIMICROBIANO2").asString(), "MEROPENEM 1G FRASCO AMPOLA");
    d.field("INICIO2").setValue(QDate(2026, 3, 10));
    d.field("TEMPO2").setValue(7);
    // The first day counts as day one, so 10 March with 7 days ends on 10 + 7 - 1 = 16 March, not
    // on the 17th.
    EXPECT_EQ(d.field("FINAL2").asDate(), QDate(2026, 3, 16));
}

TEST_F(RelUsoAntibiotico, aReportIsStoredOnlyWithItsRequiredTexts)
{
    TRel_Uso_Antibiotico& r = relatorio();
    r.Relatorio->Incluir->click();
    db::DataSet& d = *r.ccih;
    d.field("CODIGOMED1").setValue(911);
    // Spaces alone count as not filled. The other two texts are given, so the message can concern
    // just the diagnosis.
    d.field("DIAGNOSTICO").setValue("  ");
    d.field("JUSTIFICATIVA").setValue("CULTURA");
    d.field("PLANOTERAPEUTICO").setValue("7 DIAS");
    dialogs.expect(ui::Error, "O campo 'Diagnostico' deve ser preenchido.");
    r.Relatorio->Confirmar->click();
    // A refused confirmation leaves the dataset in insert state with the typed values, which is
    // why correcting one field and confirming again is enough below.
    EXPECT_EQ(d.state(), db::State::Insert);
    EXPECT_EQ(support::countRows(db(), "REL_USO_ANTIBIOTICO"), 0);

    d.field("DIAGNOSTICO").setValue("PNEUMONIA");
    r.Relatorio->Confirmar->click();
    EXPECT_EQ(d.state(), db::State::Browse);
    ASSERT_EQ(support::countRows(db(), "REL_USO_ANTIBIOTICO"), 1);
    EXPECT_EQ(db::scalar(db(), "SELECT USER1 FROM REL_USO_ANTIBIOTICO").toInt(), kMedico);
    // The name was never typed; it came from setting CODIGOMED1 and is stored along with it.
    EXPECT_EQ(db::scalar(db(), "SELECT ANTIMICROBIANO1 FROM REL_USO_ANTIBIOTICO").toString(), "MEROPENEM 1G FRASCO AMPOLA");
    // The dataset must know the key of the row it has just stored, or the change that follows
    // could not find it.
    EXPECT_EQ(d.field("INDICE").asInteger(), db::scalar(db(), "SELECT INDICE FROM REL_USO_ANTIBIOTICO").toInt());

    // A change is stamped with the working professional.
    r.Relatorio->Alterar->click();
    d.field("PLANOTERAPEUTICO").setValue("10 DIAS");
    r.Relatorio->Confirmar->click();
    EXPECT_EQ(db::scalar(db(), "SELECT USER2 FROM REL_USO_ANTIBIOTICO").toInt(), kMedico);
    EXPECT_FALSE(db::scalar(db(), "SELECT DATAUSER2 FROM REL_USO_ANTIBIOTICO").isNull());
}

TEST_F(RelUsoAntibiotico, theSearchShowsOneReportOfAnyAttendance)
{
    // A report of a second attendance, which the form does not list when opened on cps.
    const int outro = atendimento(3);
    const int alheio = support::insertRow(db(), "REL_USO_ANTIBIOTICO", {{"CPS", outro}, {"DATA", hoje(0)}}, "INDICE").toInt();
    support::insertRow(db(), "REL_USO_ANTIBIOTICO", {{"CPS", cps}, {"DATA", hoje(0)}});
    support::insertRow(db(), "REL_USO_ANTIBIOTICO", {{"CPS", cps}, {"DATA", hoje(0)}});
    TRel_Uso_Antibiotico& r = relatorio();
    // Three reports are stored, but the form opens with the two of its own attendance.
    EXPECT_EQ(r.ccih->recordCount(), 2);
    // An empty answer leaves the list as it was, neither emptied nor widened to other attendances.
    dialogs.expectInput("Código", QString(""));
    r.BuscaCodigo();
    EXPECT_EQ(r.ccih->recordCount(), 2);
    // A given number replaces the attendance filter, so the single row shown belongs to outro.
    dialogs.expectInput("Código", QString::number(alheio));
    r.BuscaCodigo();
    ASSERT_EQ(r.ccih->recordCount(), 1);
    EXPECT_EQ(r.ccih->field("CPS").asInteger(), outro);
}

TEST_F(RelUsoAntibiotico, thePrintNamesThePatientTheBedAndTheAuthor)
{
    // The ward, the bed and the stay are three rows tied by ward 3 and bed 12. Together they give
    // the printed "UTI ADULTO, LEITO 04".
    support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "UTI ADULTO"}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 12}, {"A_NOME", "LEITO 04"}, {"A_GRUPO", 3}});
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", 12}, {"A_ALA", 3},
                                        {"DATA", hoje(0).addDays(-2)}, {"HORA", hoje(7)}});
    db::exec(db(), "UPDATE CPS1 SET TIPOINTERNAOBSTR = '1', PESO = 71.5 WHERE CODIGOCPS = :C", {{"C", cps}});
    // The council type, number and state are kept apart here and are printed as one text,
    // "CRM:12345 / BA".
    db::exec(db(), "UPDATE MEDICOS SET TIPOCONSELHO = 'CRM', A_CREMEB = '12345', UFCREMEB = 'BA' WHERE A_MEDICOS = :M",
             {{"M", kMedico}});
    // USER1 names the author whose name and council must appear on the print, and the ISO-like
    // dates given here are expected there as day/month/year.
    support::insertRow(db(), "REL_USO_ANTIBIOTICO",
                       {{"CPS", cps}, {"PRESCRICAO", prescricaoAtual}, {"DATA", hoje(9)}, {"USER1", kMedico},
                        {"DIAGNOSTICO", "PNEUMONIA"}, {"JUSTIFICATIVA", "CULTURA POSITIVA"},
                        {"PLANOTERAPEUTICO", "7 DIAS"}, {"ANTIMICROBIANO1", "MEROPENEM"}, {"VIA1", "I.V."},
                        {"INICIO1", QDate(2026, 3, 10)}, {"TEMPO1", 7}, {"FINAL1", QDate(2026, 3, 16)}});
    const struct {
        const char* caso;
        const char* titulo;   // TituloCCIH, nullptr: not set
        const char* esperado;
    } casos[] = {{"default title", nullptr, "COMISSÃO DE FARMÁCIA E TERAPÊUTICA - CCIH"},
                 {"the installation's title", "CCIH DO HOSPITAL", "CCIH DO HOSPITAL"}};
    // One form serves both cases, so the title has to be worked out at each print and not once
    // when the form is created.
    TRel_Uso_Antibiotico& r = relatorio();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Clearing the parameters first keeps a title of one case from leaking into another, and
        // gives the first case its default.
        limpaParametrosNotaMed();
        if (c.titulo)
            parametro("TituloCCIH", c.titulo);
        QStringList textos;
        modal.answer<report::PreviewWindow>([&textos](report::PreviewWindow& p) {
            // The texts are copied from page one while the preview is open; at(0) needs the
            // document to have at least one page.
            textos = p.document().pages.at(0).texts();
            return int(QDialog::Rejected);
        });
        r.Imprimir->click();
        const QString tudo = textos.join('\n');
        EXPECT_TRUE(textos.contains(QString::fromUtf8(c.esperado))) << tudo.toStdString();
        for (const char* t : {"SOLICITAÇÃO DE ANTIBIÓTICO DE USO RESTRITO", "JOSE DA SILVA", "UTI ADULTO, LEITO 04",
                              "Sim", "MEROPENEM", "10/03/2026", "16/03/2026", "PNEUMONIA", "CULTURA POSITIVA", "7 DIAS",
                              "DR CARLOS", "CRM:12345 / BA", "Ficha_Antibiotico2"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << "\n" << tudo.toStdString();
        EXPECT_TRUE(textos.contains(QString::number(cps)));
    }
    // No signature is stored for the author in this test, so the picture must be both empty and
    // disabled rather than print a blank box.
    EXPECT_TRUE(r.Ficha_Antibiotico2->Assinatura->image.isNull());
    EXPECT_FALSE(r.Ficha_Antibiotico2->Assinatura->enabled);
}

TEST_F(RelUsoAntibiotico, aReportWithoutAttendanceIsNotPrinted)
{
    support::insertRow(db(), "REL_USO_ANTIBIOTICO", {{"CPS", cps}, {"DATA", hoje(0)}});
    TRel_Uso_Antibiotico& r = relatorio();
    r.ccih->edit();
    // The attendance is cleared in the open edit alone and not posted, so the check has to look at
    // the dataset's current value and not at the stored row.
    r.ccih->field("CPS").clear();
    dialogs.expect(ui::Information, "Preencha formulario antes de imprimir");
    r.Imprime();
    // The message must replace the print: no preview may open after it.
    EXPECT_EQ(modal.count<report::PreviewWindow>(), 0);
}

}  // namespace
