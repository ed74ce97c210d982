// The APAC registry's pickers, its report buttons and the list's row colours; the desk's
// ambulatory request.
#include <QDateTime>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "LaudoAIHFixture.h"
#include "billing/sus/xFicha_AtendAPAC3.h"
#include "billing/sus/xFicha_AtendAPAC4.h"
#include "billing/sus/xFicha_AtendAmbulatorial.h"
#include "billing/sus/xapac.h"
#include "consultation/fichas/xRel_SolicicExameProced_SUS.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "platform/ui/DBGrid.h"

namespace laudotest {
namespace {

// Drives the real registry form: rows are stored with apac, abre shows the form on them, and modal
// answers are set before the click that opens a lookup. campo reads the form's dataset, which may
// hold changes not yet posted, while banco reads the database.
class APACBuscas : public LaudoTest {
protected:
    void TearDown() override
    {
        // The form is deleted before the lookups and the database go. Deleting a null pointer does
        // nothing, so a test that never opened the form is fine here.
        delete TCad_APAC::Instancia();
        // The lookup lists stand on this test's database.
        DestroiConsultaCID();
        DestroiConsultaProc();
        LaudoTest::TearDown();
    }
    // The form is reached through its single instance after opening. Tests store their APACs first
    // so that the form finds them when it loads.
    TCad_APAC& abre(int codigocps)
    {
        TCad_APAC::Abre(area, codigocps);
        return *TCad_APAC::Instancia();
    }
    // The index comes from the GEN_APAC generator and not from a counter, so it advances the same
    // sequence and a later draw from it gives another number. RDB$DATABASE has exactly one row, so
    // one number is taken per call.
    int apac(int codigocps, const QVariantMap& colunas = {})
    {
        const int indice = int(banco("SELECT GEN_ID(GEN_APAC, 1) FROM RDB$DATABASE").toInt());
        support::insertRow(db(), "APAC",
                           junta({{"INDICE", indice}, {"CODIGOCPS", codigocps}, {"PROCED1", kSolicitado}, {"QTDE1", 1},
                                  {"CID", "K358"}, {"DATA", QDate(2025, 3, 20)}, {"USER1", 1},
                                  {"DATA1", QDateTime(QDate(2025, 3, 20), QTime(9, 0))}},
                                 colunas));
        db().defaultTransaction().commitRetaining();
        return indice;
    }
    db::Field& campo(TCad_APAC& f, const QString& nome) { return f.APAC->field(nome); }
    // The next CID lookup chooses `cid` on its first tab.
    void escolheCid(const char* cid)
    {
        // Only registers the answer; it runs when the lookup opens, so call it before the click or
        // key. The lambda keeps the pointer and not a copy of the text, which works because the
        // tests pass string literals.
        modal.answer<TConsultaCID>([cid](TConsultaCID& c) {
            c.PageControl1->setCurrentIndex(TConsultaCID::Geral);
            c.w_Busca->setText(QString::fromLatin1(cid));
            c.Pesquisa();
            c.BitBtn1->click();
        });
    }

    // A member of the fixture, so it is still alive when TearDown deletes the form shown in it.
    QMdiArea area;
};

TEST_F(APACBuscas, theProcedurePickerWritesGroupAndCodeIntoItsRowAndACancelWritesNothing)
{
    const int c = internacao();
    apac(c);
    TCad_APAC& f = abre(c);
    // SERVICOS keeps the group apart from the code: kSemLinks begins with the group 04, and mid(2)
    // drops those two characters to give A_CODAMB. The picker has to join them again, which is why
    // PROCED3 is compared with the full kSemLinks.
    const int servico = banco("SELECT CODIGOSERV FROM SERVICOS WHERE GRUPOSUS = '04' AND A_CODAMB = :C",
                              {{"C", kSemLinks.mid(2)}})
                            .toInt();
    modal.answer<TConsultaProc>([](TConsultaProc&) { return int(QDialog::Rejected); });
    // The buttons are indexed from 0, so index 2 belongs to PROCED3. After a cancel the row must
    // not even have entered edit.
    f.BuscaProced[2]->click();
    EXPECT_EQ(f.APAC->state(), db::State::Browse);
    EXPECT_TRUE(campo(f, "PROCED3").isNull());
    modal.answer<TConsultaProc>([servico](TConsultaProc& d) {
        EXPECT_TRUE(d.Query1->locate("CODIGOSERV", servico));
        d.BitBtn1Click();
    });
    f.BuscaProced[2]->click();
    EXPECT_EQ(f.APAC->state(), db::State::Edit);
    EXPECT_EQ(campo(f, "PROCED3").asString(), kSemLinks);
    EXPECT_EQ(campo(f, "NOMEPROCED3").asString(), "COLECISTECTOMIA");
    f.Confirmar->click();
    // No WHERE is needed because the test stores one APAC; this proves that the choice was posted
    // and not just shown.
    EXPECT_EQ(banco("SELECT PROCED3 FROM APAC").toString(), kSemLinks);
}

TEST_F(APACBuscas, eachCidPickerWritesItsOwnColumnFromABrowsingRow)
{
    const int c = internacao();
    apac(c);
    TCad_APAC& f = abre(c);
    struct Caso {
        QToolButton* botao;
        const char* coluna;
    };
    for (const Caso& k : {Caso{f.BuscaCidPrincipal, "CID"}, Caso{f.BuscaCidSec, "CIDSEC"},
                          Caso{f.BuscaCidOutro, "CIDOUTRO"}, Caso{f.BuscaCidTumor, "CIDTUMOR"}}) {
        // One answer is registered for each click, as each button opens its own lookup.
        escolheCid("K359");
        k.botao->click();
        EXPECT_EQ(f.APAC->state(), db::State::Edit) << k.coluna;
        EXPECT_EQ(campo(f, k.coluna).asString(), "K359") << k.coluna;
        // Cancelling returns the dataset to browse, so the next button again has to put the row
        // into edit by itself.
        f.APAC->cancel();
    }
    // F1 in the principal CID opens the same lookup.
    escolheCid("K359");
    QTest::keyClick(f.Campos.value("CID"), Qt::Key_F1);
    EXPECT_EQ(campo(f, "CID").asString(), "K359");
    f.APAC->cancel();
}

TEST_F(APACBuscas, theCid10ButtonListsTheCidsOfThePrincipalProcedure)
{
    const int c = internacao();
    // Starts with K359 so that finding K358 afterwards proves the lookup changed the column.
    apac(c, {{"CID", "K359"}});
    TCad_APAC& f = abre(c);
    QString tipo, procedimento;
    // The lambda stores what it saw in outer variables, which are checked after the click has
    // returned. The procedure reaches the lookup without its two-character group, hence mid(2) in
    // the comparison.
    modal.answer<TConsulta>([&](TConsulta& d) {
        tipo = d.Label3->text();
        procedimento = d.CodigoAMB;
        EXPECT_TRUE(d.DataSource->dataSet()->locate(QStringLiteral("CID10"), QStringLiteral("K358")));
        // 1 is the value of QDialog::Accepted, so the located row is taken as the choice.
        return 1;
    });
    f.Cid10->click();
    EXPECT_EQ(tipo, "CID10Proc");
    EXPECT_EQ(procedimento, kSolicitado.mid(2));
    EXPECT_EQ(f.APAC->state(), db::State::Edit);
    EXPECT_EQ(campo(f, "CID").asString(), "K358");
    f.APAC->cancel();
}

TEST_F(APACBuscas, theProfessionalPickerPutsTheRowIntoEditBeforeItOpens)
{
    const int c = internacao();
    apac(c);
    TCad_APAC& f = abre(c);
    // Starts as Inactive, so the check for Edit also fails if the lookup never opened.
    db::State durante = db::State::Inactive;
    modal.answer<TConsulta>([&](TConsulta& d) {
        durante = f.APAC->state();
        EXPECT_EQ(d.Label3->text(), "Medicos");
        EXPECT_TRUE(d.DataSource->dataSet()->locate(QStringLiteral("A_MEDICOS"), kMedico));
        return 1;
    });
    f.BuscaMedico->click();
    EXPECT_EQ(durante, db::State::Edit);
    EXPECT_EQ(campo(f, "PROFISSIONAL").asInteger(), kMedico);
    EXPECT_EQ(campo(f, "MEDICO").asString(), "DR. PAULO");
    // Discards the chosen professional. The stored row has none, so PROFISSIONAL must be null
    // again in the cancelled case below.
    f.APAC->cancel();
    // Cancelled: the row stays in edit with its professional unchanged.
    modal.answer<TConsulta>([](TConsulta&) { return int(QDialog::Rejected); });
    f.BuscaMedico->click();
    EXPECT_EQ(f.APAC->state(), db::State::Edit);
    EXPECT_TRUE(campo(f, "PROFISSIONAL").isNull());
    f.APAC->cancel();
}

TEST_F(APACBuscas, theReportButtonsPreviewTheCurrentAPACAndTheExamRequestTakesItsFirstProcedure)
{
    const int c = internacao();
    const int a = apac(c, {{"COLIRIO", "TIMOLOL"}});
    // A requested exam of the attendance: its page carries the APAC's procedure instead.
    const int servico = banco("SELECT CODIGOSERV FROM SERVICOS WHERE A_CODAMB = :C", {{"C", kSemLinks.mid(2)}}).toInt();
    support::insertRow(db(), "CPS6", {{"SEQUENCIA", 900}, {"CODIGOCPS6", c}, {"CODIGOSERV", servico},
                                      {"PROCEDIMENTO", "EXAME PEDIDO"}});
    db().defaultTransaction().commitRetaining();
    TCad_APAC& f = abre(c);
    previas();
    f.Laudo->click();
    // The report form keeps the index it was last asked to print, which shows that the button
    // passed the current row.
    EXPECT_EQ(Ficha_AtendAPAC3().indice, a);
    f.Glaucoma->click();
    EXPECT_EQ(Ficha_AtendAPAC4().indice, a);
    ASSERT_EQ(documentos.size(), 2u);
    EXPECT_TRUE(documentos[0].texts().contains("TIMOLOL"));
    EXPECT_TRUE(documentos[1].texts().contains("TIMOLOL"));
    f.Solicitacao->click();
    TRel_SolicicExameProced_SUS& s = Rel_SolicicExameProced_SUS();
    EXPECT_EQ(s.codigocps, c);
    EXPECT_TRUE(s.w_Procedimento.isEmpty());   // cleared after the preview
    // At least three, as the request may add more than one document to the two reports; the last
    // one is read.
    ASSERT_GE(documentos.size(), 3u);
    const QString pedido = documentos.back().texts().join(u'\n');
    EXPECT_TRUE(pedido.contains("APENDICECTOMIA"));
    EXPECT_FALSE(pedido.contains("EXAME PEDIDO"));
    // Editing: the prints wait for the row to be posted.
    f.Alterar->click();
    for (QPushButton* b : {f.Frente, f.Verso, f.Laudo, f.Glaucoma, f.Solicitacao})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    f.APAC->cancel();
}

TEST_F(APACBuscas, theListRowsAlternateColours)
{
    const int c = internacao();
    apac(c);
    apac(c);
    TCad_APAC& f = abre(c);
    // The list is on its own page of the form, which is brought to the front before its rows are
    // counted.
    f.PageControl->setCurrentWidget(f.TabLista);
    ASSERT_EQ(f.ListaAPAC->recordCount(), 2);
    // Asks the grid's model for the background of the first column, the same role the view uses to
    // paint the row.
    const auto fundo = [&](int linha) {
        return f.GridLista->model()->index(linha, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    // Grid rows count from 0 and the colours from 1: row 0 takes colour 1 and row 1 colour 2. The
    // last check makes sure the two colours really differ.
    EXPECT_EQ(fundo(0), CorLinhaGrid(1));
    EXPECT_EQ(fundo(1), CorLinhaGrid(2));
    EXPECT_NE(fundo(0), fundo(1));
}

TEST_F(APACBuscas, theDesksAmbulatoryRequestPreviewsTheAttendanceWithoutAskingForABlankForm)
{
    const int c = internacao();
    // A second attendance is created after c, so the print has to move to the one it was asked for
    // and not rely on the latest.
    const int outro = internacao();
    Q_UNUSED(outro);
    previas();
    ImprimeAtendAmbulatorialDe(c);
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_TRUE(documentos[0].texts().contains("JOANA SILVA"));
    // After the print the shared attendance dataset stands on c.
    EXPECT_EQ(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), c);
    // An attendance code of 0 prints nothing, so the count stays at 1.
    ImprimeAtendAmbulatorialDe(0);
    EXPECT_EQ(documentos.size(), 1u);
}

}  // namespace
}  // namespace laudotest
