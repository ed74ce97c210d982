// The haemodialysis prescriptions: keys from the database, the stamps of a change, the
// copy of a prescription, the rights of the prescription program and the sheet's
// patient block.
#include <QCheckBox>
#include <QPushButton>

#include "CartaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/nursing/XxHemo_Prescc.h"
#include "inpatient/nursing/prints/xFicha_HEMO.h"
#include "inpatient/nursing/prints/xFicha_HEMO2.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBEdit.h"

namespace {

using cartatest::CartaTest;

// Each test starts with kUsuario holding all three rights on the prescription program; a test that
// needs fewer calls direitos again before opening the form.
class Hemodialise : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
        direitos(kUsuario, "S", "S", "S");
    }
    void TearDown() override
    {
        // The form is opened without a parent, so no Qt owner frees it. Deleting a null pointer
        // does nothing in C++, which covers a test that never opened the form if Instancia() then
        // returns null.
        delete TPRESCR_HEMOD::Instancia();
        CartaTest::TearDown();
    }
    // Replaces all of the user's rights with a single row for "Prescrição" and reloads the shared
    // Acesso dataset. Rows for other programs are lost, so a test that wants one must insert it
    // after this call.
    void direitos(int usuario, const char* incluir, const char* alterar, const char* excluir)
    {
        db::exec(db(), QStringLiteral("DELETE FROM ACESSOSM WHERE OPERADOR = :U"), {{"U", usuario}});
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", usuario}, {"PROGRAMA", "Prescrição"}, {"INCLUIR", incluir},
                                              {"ALTERAR", alterar}, {"EXCLUIR", excluir}});
        // Commits the rows so that other transactions can see them, while the current transaction
        // context stays open.
        db().defaultTransaction().commitRetaining();
        // The rights rows of the user, as the login loads them.
        db::DataSet& a = *Dados->Acesso;
        // The order matters: the query is closed, its WHERE line replaced, the parameter named by
        // that line filled, and only then is it opened again.
        a.close();
        a.sql().setLine(1, "WHERE OPERADOR = :OPERADOR");
        a.param("OPERADOR").setValue(usuario);
        a.open();
    }
    // Returns the INDICE of the inserted row, the key that coluna() and the sheets take. The row
    // goes straight into the table, so it has to be there before the form opens for the form to
    // list it.
    int prescricao(const QVariantMap& colunas)
    {
        return support::insertRow(db(), "PRESCRICAOHEMOD", junta({{"CODIGOCPS", codigocps}}, colunas), "INDICE").toInt();
    }
    TPRESCR_HEMOD& abre() { return TPRESCR_HEMOD::Abre(nullptr, codigocps); }
    // Reads the stored value from the table, not the form's dataset, so the checks prove what was
    // saved. A column name cannot be a bound parameter, hence arg(); the key is bound.
    QVariant coluna(int indice, const char* nome)
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM PRESCRICAOHEMOD WHERE INDICE = :I").arg(QLatin1String(nome)),
                          {{"I", indice}});
    }
    // Joins the text of every page, with a line break between pages so that the end of one cannot
    // run into the start of the next and form a false match.
    static QString texto(report::Report& r)
    {
        r.render();
        QString t;
        for (const auto& p : r.document().pages)
            t += p.text() + QLatin1Char('\n');
        return t;
    }
};

TEST_F(Hemodialise, aNewRowTakesItsKeyFromTheDatabaseAndComesFirst)
{
    // A row from yesterday gives the generated key something to exceed and makes the newest-first
    // order visible once there are two rows.
    const int antiga = prescricao({{"DATA", QDateTime::currentDateTime().addDays(-1)}, {"USER1", kUsuario}});
    TPRESCR_HEMOD& f = abre();
    ASSERT_EQ(f.Prescricao->recordCount(), 1);
    f.Incluir->click();
    ASSERT_EQ(f.Prescricao->state(), db::State::Insert);
    // While the row is being inserted it carries the placeholder key 999999. The real key appears
    // after the confirm, which is why the generator is read only then.
    EXPECT_EQ(f.Prescricao->field("INDICE").asInteger(), 999999);
    EXPECT_EQ(f.Prescricao->field("CODIGOCPS").asInteger(), codigocps);
    // The row's time and the test's clock are read at different instants, so five seconds either
    // way are allowed.
    EXPECT_LE(qAbs(f.Prescricao->field("DATA").asDateTime().secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(f.Estado->text(), "Incluindo...");
    f.Prescricao->field("ACESSO_VASCULAR").setValue("FAV MSE");
    f.Confirmar->click();
    // A step of 0 reads the generator without advancing it, and RDB$DATABASE holds exactly one
    // row, so this yields the last key handed out.
    const int gerado = db::scalar(db(), "SELECT GEN_ID(GEN_PRESCRICAOHEMOD, 0) FROM RDB$DATABASE").toInt();
    EXPECT_NE(gerado, 999999);
    EXPECT_GT(gerado, antiga);
    EXPECT_EQ(f.Prescricao->recNo(), 1);   // newest first
    EXPECT_EQ(f.Prescricao->field("INDICE").asInteger(), gerado);
    EXPECT_EQ(coluna(gerado, "ACESSO_VASCULAR").toString(), "FAV MSE");
    EXPECT_EQ(coluna(gerado, "USER1").toInt(), kUsuario);
    EXPECT_TRUE(coluna(gerado, "USER2").isNull());
    EXPECT_EQ(f.Estado->text(), "Navegando...");
}

TEST_F(Hemodialise, aChangeStampsTheSecondUserOnly)
{
    // A fixed moment and another user as author make any overwriting of the first stamp show up,
    // since the change is made now and by kUsuario.
    const QDateTime inclusao(QDate(2026, 1, 5), QTime(9, 30));
    const int p = prescricao({{"DATA", inclusao}, {"USER1", kColega}, {"DATAUSER1", inclusao}, {"HEPARINA", "1000"}});
    TPRESCR_HEMOD& f = abre();
    f.Alterar->click();
    ASSERT_EQ(f.Prescricao->state(), db::State::Edit);
    f.Prescricao->field("HEPARINA").setValue("2000");
    f.Confirmar->click();
    EXPECT_EQ(coluna(p, "HEPARINA").toString(), "2000");
    EXPECT_EQ(coluna(p, "USER1").toInt(), kColega);
    EXPECT_EQ(coluna(p, "DATAUSER1").toDateTime(), inclusao);
    EXPECT_EQ(coluna(p, "USER2").toInt(), kUsuario);
    EXPECT_LE(qAbs(coluna(p, "DATAUSER2").toDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(Hemodialise, copyKeepsTheSourceMomentAndStampsTheCopier)
{
    // The source has its own moment and author. The copy must keep the first in DATA, yet take the
    // current user in USER1 and today in DATAUSER1, so the two dates differ on purpose.
    const QDateTime origem(QDate(2026, 2, 13), QTime(7, 15));
    const int p = prescricao({{"DATA", origem}, {"USER1", kColega}, {"DIALISADOR", "F8"}, {"UF_EFETIVA", "2,5"},
                              {"OBSERVACAO", "Sem intercorrências"}, {"IMPRESSO", "S"}});
    TPRESCR_HEMOD& f = abre();
    f.Copiar->click();
    ASSERT_EQ(f.Prescricao->recordCount(), 2);
    EXPECT_EQ(f.Prescricao->recNo(), 1);
    // The cursor stands on the copy after the click, so its key is taken from the dataset and used
    // to read the stored columns.
    const int copia = f.Prescricao->field("INDICE").asInteger();
    EXPECT_GT(copia, p);
    EXPECT_EQ(coluna(copia, "DATA").toDateTime(), origem);
    EXPECT_EQ(coluna(copia, "DIALISADOR").toString(), "F8");
    EXPECT_EQ(coluna(copia, "UF_EFETIVA").toString(), "2,5");
    EXPECT_EQ(coluna(copia, "OBSERVACAO").toString(), "Sem intercorrências");
    EXPECT_EQ(coluna(copia, "IMPRESSO").toString(), "S");
    EXPECT_EQ(coluna(copia, "CODIGOCPS").toInt(), codigocps);
    EXPECT_EQ(coluna(copia, "USER1").toInt(), kUsuario);
    EXPECT_EQ(coluna(copia, "DATAUSER1").toDateTime().date(), QDate::currentDate());
    // Committed: another connection sees the copy.
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM PRESCRICAOHEMOD WHERE CODIGOCPS = :C", {{"C", codigocps}}).toInt(), 2);
}

TEST_F(Hemodialise, theRightsOfThePrescriptionProgramReadWhenItOpens)
{
    prescricao({{"DATA", QDateTime::currentDateTime()}, {"USER1", kUsuario}});
    direitos(kUsuario, "S", "N", "N");
    // The shared rights row stands on another program, which the user may change.
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", "Outro"}, {"INCLUIR", "S"},
                                          {"ALTERAR", "S"}, {"EXCLUIR", "S"}});
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 1}, {"A_NOME", "MESTRE"}, {"ATIVO", "S"}});
    db().defaultTransaction().commitRetaining();
    // Puts the shared cursor on the permissive row. If the form took its rights from whichever row
    // is current, Alterar and Excluir would come out enabled.
    Dados->Acesso->locate("PROGRAMA", "Outro");
    TPRESCR_HEMOD& f = abre();
    EXPECT_TRUE(f.Incluir->isEnabled());
    EXPECT_FALSE(f.Alterar->isEnabled());
    EXPECT_FALSE(f.Excluir->isEnabled());
    EXPECT_TRUE(f.Imprimir->isEnabled());
    // The master user keeps every power.
    entraComo(1);
    // The returned form is ignored and f is checked again, so this relies on Abre reusing the same
    // instance and reading the rights anew for the user now logged in. No rights row is inserted
    // here for user 1.
    abre();
    EXPECT_TRUE(f.Alterar->isEnabled());
    EXPECT_TRUE(f.Excluir->isEnabled());
}

TEST_F(Hemodialise, theSheetPrintsPregnancyAndTheBedOfThePrescriptionsMoment)
{
    EXPECT_EQ(GestanteHemo("1"), "Sim");
    for (const char* outro : {"", "0", "2", "3", " "})
        EXPECT_EQ(GestanteHemo(outro), "Não") << outro;

    db::exec(db(), "UPDATE CPS1 SET TIPOINTERNAOBSTR = '1' WHERE CODIGOCPS = :C", {{"C", codigocps}});
    support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "UTI ADULTO"}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 31}, {"A_NOME", "LEITO 01"}, {"A_GRUPO", 3}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 32}, {"A_NOME", "LEITO 02"}, {"A_GRUPO", 3}});
    const QDate d0 = admissao();
    // Times are stored as date-times on 30 December 1899, the zero day of Delphi's TDateTime, so
    // only the time of day carries meaning; the day itself is in DATA or DATAFIM.
    auto hora = [](int h) { return QDateTime(QDate(1899, 12, 30), QTime(h, 0)); };
    // The first stay runs from 08:00 on d0 to 10:00 on the next day in bed 31, then passes to bed
    // 32.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", codigocps}, {"A_ALA", 3}, {"LEITO", 31},
                                        {"DATA", QDateTime(d0, QTime(0, 0))}, {"HORA", hora(8)},
                                        {"DATAFIM", QDateTime(d0.addDays(1), QTime(0, 0))}, {"HORAFIM", hora(10)},
                                        {"FOIPARA", 32}},
                       "INTER4NO");
    // The second stay starts at the very hour the first one ends and has no DATAFIM, which marks
    // it as still open.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", codigocps}, {"A_ALA", 3}, {"LEITO", 32},
                                        {"DATA", QDateTime(d0.addDays(1), QTime(0, 0))}, {"HORA", hora(10)}},
                       "INTER4NO");
    db().defaultTransaction().commitRetaining();
    const int p = prescricao({{"DATA", QDateTime::currentDateTime().addSecs(-600)}, {"USER1", kUsuario},
                              {"ACESSO_VASCULAR", "CDL JUGULAR"}});
    // The sheet is rendered without the form; the attendance, as text, and the prescription's key
    // are all it is given.
    TFicha_Hemo ficha;
    ficha.varcps = QString::number(codigocps);
    ficha.indice = p;
    const QString t = texto(ficha);
    EXPECT_TRUE(t.contains("Sim")) << t.toStdString();
    EXPECT_TRUE(t.contains("UTI ADULTO,LEITO 02")) << t.toStdString();   // the open bed
    EXPECT_FALSE(t.contains("LEITO 01")) << t.toStdString();
    EXPECT_TRUE(t.contains("CDL JUGULAR"));
    EXPECT_TRUE(t.contains("JOSE DA SILVA"));
    EXPECT_TRUE(t.contains("DR CARLOS"));   // the author's professional
    // The footer names the document by its title, never by its layout's internal name.
    EXPECT_TRUE(t.contains("Prescrição de Hemodiálise"));
    EXPECT_FALSE(t.contains("Ficha_Hemo"));

    TFicha_Hemo2 historico;
    historico.varcps = QString::number(codigocps);
    // Noon on d0 falls between 08:00 that day and 10:00 the next, so the history must name LEITO
    // 01 although the patient has since moved to LEITO 02.
    historico.momento = QDateTime(d0, QTime(12, 0));   // while in the first bed
    const QString h = texto(historico);
    EXPECT_TRUE(h.contains("HISTÓRICO DE ENFERMAGEM"));
    EXPECT_TRUE(h.contains("UTI ADULTO,LEITO 01")) << h.toStdString();
    EXPECT_TRUE(h.contains("Histórico de Enfermagem - Hemodiálise"));
    EXPECT_FALSE(h.contains("Ficha_Hemo2"));
}

TEST_F(Hemodialise, anAuthorWithoutProfessionalPrintsNoProfessionalAndThePreviewHoldsBothPages)
{
    // The user row holds just a code, a name and the active flag, with no link to a professional,
    // so there is no name for the sheet to print.
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 44}, {"A_NOME", "SEM MEDICO"}, {"ATIVO", "S"}});
    prescricao({{"DATA", QDateTime::currentDateTime()}, {"USER1", 44}});
    TPRESCR_HEMOD& f = abre();
    int paginas = 0;
    QString visto;
    // The handler runs during the click, so capturing the locals by reference is enough and they
    // are filled by the time it returns.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        paginas = int(w.document().pages.size());
        for (const auto& pg : w.document().pages)
            visto += pg.text();
        return 0;
    });
    f.Imprimir->click();
    // One preview holds both documents: the prescription sheet and the nursing history, the latter
    // recognised by its title.
    EXPECT_EQ(paginas, 2);
    EXPECT_TRUE(visto.contains("Histórico de Enfermagem - Hemodiálise"));
    EXPECT_FALSE(visto.contains("DR CARLOS"));
    // The label itself is checked too, since the text search only rules out one particular name.
    EXPECT_EQ(f.FichaHemo->Profissional->caption, QString());
}

}  // namespace
