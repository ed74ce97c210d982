// The standard-phrase picker: the search after the typing pause on the column shown in
// the prompt, the title clicks, "Meus Modelos", and the clipboard written only on OK.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CartaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/nursing/xConsultaFrases2.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBRichEdit.h"

namespace {

using cartatest::CartaTest;

// Drives the phrase picker against four stored phrases, three of kUsuario and one of kColega,
// whose codes run in another order than their names. The first three tests work on the fixture's
// own `picker`; the last one goes through the chart, which opens the picker for an editor. An
// answer for a modal dialog is queued before the call that opens it, and its body runs while the
// dialog is up. The lists are read back from the picker's dataset, so the order of the rows counts
// as well as their presence.
class Frases : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        frase(kUsuario, "ALTA HOSPITALAR", "Paciente recebe alta", "Z");
        frase(kUsuario, "BANHO NO LEITO", "Realizado banho no leito", "A");
        frase(kUsuario, "CURATIVO", "Curativo oclusivo realizado", "B");
        frase(kColega, "DIETA ZERO", "Mantida dieta zero", "C");
        picker = std::make_unique<TConsultaFrases2>(nullptr, &db(), &db().defaultTransaction());
    }
    void TearDown() override
    {
        // The picker was given pointers to the database and its default transaction, so it goes
        // before the base fixture is torn down.
        picker.reset();
        CartaTest::TearDown();
    }
    void frase(int usuario, const char* nome, const char* texto, const char* codigo)
    {
        support::insertRow(db(), "FRASESPROF", {{"USER1", usuario}, {"NOME", nome}, {"FRASE", texto},
                                                {"CODIGO", codigo}, {"PROFISSIONAL", 0}});
    }
    // Walks the dataset to its end and leaves the cursor there; a test that needs a given row
    // calls locate afterwards.
    QStringList nomes()
    {
        QStringList r;
        db::DataSet& f = *picker->Frases;
        for (f.first(); !f.eof(); f.next())
            r << f.field("NOME").asString();
        return r;
    }
    // Calls the timer's handler directly, so the pause is counted in ticks and the test does not
    // wait in real time.
    void espera(int tiques)
    {
        for (int i = 0; i < tiques; ++i)
            picker->Timer1Timer();
    }
    std::unique_ptr<TConsultaFrases2> picker;
};

TEST_F(Frases, buscaDepoisDaPausaPelaColunaDoRotulo)
{
    modal.answer<TConsultaFrases2>([this](TConsultaFrases2& f) {
        EXPECT_EQ(nomes(), (QStringList{"ALTA HOSPITALAR", "BANHO NO LEITO", "CURATIVO"}));
        QTest::keyClicks(f.w_Busca, QStringLiteral("ba"));
        EXPECT_EQ(f.w_Busca->text(), QStringLiteral("BA"));
        espera(10);
        EXPECT_EQ(nomes().size(), 3);   // not yet: the pause is not over
        // The eleventh tick runs the search. It is a lower bound and not a prefix match: CURATIVO
        // sorts after "BA" and stays, ALTA HOSPITALAR sorts before it and goes.
        espera(1);
        // By name, the prompt's column: from "BA" on.
        EXPECT_EQ(nomes(), (QStringList{"BANHO NO LEITO", "CURATIVO"}));
        // "Meus Modelos" off: everybody's phrases.
        f.MeusModelos->setChecked(false);
        // Four rows mean the "BA" bound went as well; had it been kept, ALTA HOSPITALAR would be
        // missing and the count would be 3.
        EXPECT_EQ(nomes().size(), 4);
        return QDialog::Rejected;
    });
    picker->ShowModalParts();
}

TEST_F(Frases, tituloMudaColunaEDirecao)
{
    picker->DefineFiltro(false);
    picker->TituloClick(1);
    EXPECT_EQ(picker->Label1->text(), QStringLiteral("Buscar por Nome"));
    picker->Frases->open();
    // DIETA ZERO is the colleague's phrase, so it can come first just because DefineFiltro(false)
    // let in the phrases of every user.
    EXPECT_EQ(nomes().first(), QStringLiteral("DIETA ZERO"));   // descending
    picker->TituloClick(1);
    picker->Frases->open();
    EXPECT_EQ(nomes().first(), QStringLiteral("ALTA HOSPITALAR"));
    picker->TituloClick(0);
    EXPECT_EQ(picker->Label1->text(), QStringLiteral("Buscar por Indice"));
    // The second click had restored the ascending order, so this one both changes the column and
    // turns the direction again.
    EXPECT_TRUE(picker->Descendente());
}

TEST_F(Frases, areaDeTransferenciaSoNoOk)
{
    // A known text is put on the clipboard first, so that a picker closed with BitBtn2 can be seen
    // to leave it alone.
    QApplication::clipboard()->setText(QStringLiteral("copiado antes"));
    modal.answer<TConsultaFrases2>([](TConsultaFrases2& f) { f.BitBtn2->click(); });
    picker->ShowModalParts();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("copiado antes"));
    modal.answer<TConsultaFrases2>([](TConsultaFrases2& f) {
        f.Frases->locate(QStringLiteral("NOME"), QStringLiteral("CURATIVO"));
        f.BitBtn1->click();
    });
    picker->ShowModalParts();
    // What is copied is the FRASE of the located row, not the NOME it was found by.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Curativo oclusivo realizado"));
}

TEST_F(Frases, F1NoEditorColaAFrase)
{
    internacao();
    criaCarta();
    modal.answer<TConsultaFrases2>([](TConsultaFrases2& f) {
        EXPECT_TRUE(f.MeusModelos->isChecked());
        f.Frases->locate(QStringLiteral("NOME"), QStringLiteral("BANHO NO LEITO"));
        f.BitBtn1->click();
    });
    carta->Incluir()->click();
    // Calls the editor's phrase action directly instead of pressing the key. The picker answered
    // above is the one opened here, not the fixture's `picker`.
    carta->AbreFrases(carta->w_Texto3());
    EXPECT_TRUE(carta->w_Texto3()->toPlainText().contains(QStringLiteral("Realizado banho no leito")));
}

}  // namespace
