// The CID-10 registry: searches paced by ticks the test drives, the chapter tree, the
// deletion guard, the attendances with a code and the update from a reference database.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "consultation/cid/Cid10.h"
#include "consultation/cid/xArvoreCid.h"
#include "consultation/cid/xLigaCid.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "data/xGanchosPrincipal.h"

namespace cadcid10test {
namespace {

// Opens the registry window over seven known codes and takes the place of its timer: a search
// typed with digita() runs only when tiques() has let enough beats pass, so the tests need no real
// waiting.
class CadCid10 : public dadostest::ProgramaTest {
protected:
    CadCid10() : ProgramaTest(1) {}
    void SetUp() override
    {
        ProgramaTest::SetUp();
        // Six codes carry CAT = 'S' and E11 carries 'N', so the category restriction shows as 6
        // records against 7.
        const char* const codigos[][3] = {
            {"E10", "DIABETES MELLITUS INSULINO-DEPENDENTE", "S"},
            {"E11", "DIABETES MELLITUS NAO-INSULINO-DEPENDENTE", "N"},
            {"E12", "DIABETES MELLITUS RELACIONADO COM A DESNUTRICAO", "S"},
            {"K29", "GASTRITE E DUODENITE", "S"},
            {"K52", "GASTROENTERITES E COLITES NAO-INFECCIOSAS", "S"},
            {"R51", "CEFALEIA", "S"},
            {"A09", "DIARREIA E GASTROENTERITE INFECCIOSA PRESUMIVEL", "S"},
        };
        for (const auto& c : codigos)
            support::insertRow(db(), "CID", {{"CID10", c[0]}, {"DESCR", c[1]}, {"CAT", c[2]}});
        db::exec(db(), "UPDATE CID SET CID11 = '5A10' WHERE CID10 = 'E10'");
        db().defaultTransaction().commitRetaining();
        entraMestre();
        TCad_Cid10::Mostra(area);
        f = TCad_Cid10::Instancia();
        // Starts from the unticked state, with the full list and searches from the beginning of
        // the text; tests that want the other mode tick it themselves.
        ui::testing::marcaCaixa(*f->EmTodaDescricao, false);
    }
    void TearDown() override
    {
        // The window goes while the database it reads is still up; deleting it also takes it out
        // of the MDI area.
        delete f;
        ProgramaTest::TearDown();
    }
    // Walks the dataset to its end and leaves the cursor there, so a test that needs a current row
    // must position it again.
    QStringList codigos() const
    {
        QStringList r;
        db::DataSet& c = *f->CID;
        for (c.first(); !c.eof(); c.next())
            r << c.field("CID10").asString();
        return r;
    }
    void digita(QLineEdit* caixa, const QString& texto)
    {
        // Tells the window which box is being used before the text changes, as happens when the
        // focus enters it.
        f->EntraCaixa(caixa);
        caixa->setText(texto);
    }
    void tiques(int n)
    {
        for (int i = 0; i < n; ++i)
            f->Tique();
    }
    QMdiArea area;
    TCad_Cid10* f = nullptr;
};

TEST_F(CadCid10, emTodaDescricaoBuscaDepoisDaPausaOuDoEnter)
{
    ui::testing::marcaCaixa(*f->EmTodaDescricao, true);
    EXPECT_EQ(f->CID->recordCount(), 6);   // CAT = 'S'
    digita(f->BuscaDescricao, "diab");
    // Ten beats are not enough and the list keeps its 6 rows; the eleventh runs the search. "diab"
    // fits E10, E11 and E12, and the CAT restriction takes E11 out.
    tiques(10);
    EXPECT_EQ(f->CID->recordCount(), 6);
    tiques(1);
    // The restriction and the search narrow together.
    EXPECT_EQ(codigos(), (QStringList{"E10", "E12"}));

    ui::testing::marcaCaixa(*f->EmTodaDescricao, false);
    digita(f->BuscaDescricao, "gastr");
    // The key adds a letter to make "gastri", and Enter ends the wait: a single beat is now
    // enough, where typing alone needs eleven.
    QTest::keyClick(f->BuscaDescricao, Qt::Key_I);
    QTest::keyClick(f->BuscaDescricao, Qt::Key_Return);
    tiques(1);
    EXPECT_EQ(f->CID->field("DESCR").asString(), "GASTRITE E DUODENITE");
}

TEST_F(CadCid10, semAMarcaAPartirDoTextoOuComOPadraoDoUsuario)
{
    digita(f->BuscaDescricao, "gas");
    tiques(11);
    // Without the mark the text must open the description: A09 contains GASTROENTERITE, but not at
    // the start, and stays out.
    EXPECT_EQ(codigos(), (QStringList{"K29", "K52"}));
    digita(f->BuscaDescricao, "%ite");
    tiques(11);
    // A percent sign typed by the user is taken as the pattern itself. "%ite" asks for
    // descriptions ending in ITE, which only K29, ending in DUODENITE, satisfies; "%ITE%" below
    // also accepts it in the middle and adds A09 and K52.
    EXPECT_EQ(codigos(), (QStringList{"K29"}));
    digita(f->BuscaDescricao, "%ITE%");
    tiques(11);
    EXPECT_EQ(codigos(), (QStringList{"A09", "K29", "K52"}));
    // An emptied box keeps the last result.
    digita(f->BuscaDescricao, "");
    // Twenty beats are well past the eleven a search needs, so the unchanged list means that no
    // search ran.
    tiques(20);
    EXPECT_EQ(codigos(), (QStringList{"A09", "K29", "K52"}));
}

TEST_F(CadCid10, acentosDobradosECid11)
{
    // The stored description is CEFALEIA, so both the accent and the case have to be folded before
    // comparing.
    digita(f->BuscaDescricao, QString::fromUtf8("cefaléia"));
    tiques(11);
    EXPECT_EQ(f->CID->field("CID10").asString(), "R51");
    ui::testing::marcaCaixa(*f->EmTodaDescricao, false);
    // "5a1" must find 5A10: the CID-11 box ignores case and accepts the beginning of a code.
    digita(f->BuscaCid11, "5a1");
    tiques(11);
    EXPECT_EQ(f->CID->field("CID10").asString(), "E10");
    // From the code on, in the list's order.
    digita(f->BuscaCid10, "K");
    tiques(11);
    // R51 stays because the box keeps the codes from K onwards, not those beginning with K. It
    // comes first because the list is ordered by description, with CEFALEIA before GASTRITE.
    EXPECT_EQ(codigos(), (QStringList{"R51", "K29", "K52"}));
    // codigos() left the cursor at the end, where the Down key would have no next row to go to.
    f->CID->first();
    // The arrows move the list and write the row's code into the box.
    QTest::keyClick(f->BuscaCid10, Qt::Key_Down);
    EXPECT_EQ(f->BuscaCid10->text(), f->CID->field("CID10").asString());
}

// Eleven beats pass on the tree page and three more after the return. If the search were merely
// suspended it would run and change the list; it has to be dropped.
TEST_F(CadCid10, buscaPendenteDescartadaEmOutraPagina)
{
    const QStringList antes = codigos();
    digita(f->BuscaDescricao, "gas");
    f->PageControl1->setCurrentWidget(f->TabArvore);
    tiques(11);
    f->PageControl1->setCurrentWidget(f->TabListagem);
    tiques(3);
    EXPECT_EQ(codigos(), antes);
}

TEST_F(CadCid10, arvoreDosCapitulos)
{
    // A code hangs from the longest other code that begins it: A000 goes under A00, and A00 under
    // A0 when that group exists or straight under A when it does not. A00 with no chapter A is
    // left out of the tree.
    const struct {
        std::vector<std::pair<QString, QString>> codigos;
        QString esperado;   // "A(A00(A000))" style
    } casos[] = {
        {{{"A", "I"}, {"A00", "COLERA"}, {"A000", "C1"}, {"A01", "TIFOIDE"}, {"B", "II"}}, "A(A00(A000)A01)B"},
        {{{"A", "I"}, {"A0", "G"}, {"A00", "COLERA"}, {"A000", "C1"}, {"A1", "H"}}, "A(A0(A00(A000))A1)"},
        {{{"A00", "SOLTO"}, {"B", "II"}, {"B00", "X"}}, "B(B00)"},
    };
    for (const auto& c : casos) {
        // Writes the tree as text, taking the first word of each node as its code and putting the
        // children in brackets. It is a std::function because a lambda held in an auto variable
        // cannot call itself by name.
        std::function<QString(const std::vector<NoArvoreCid>&)> forma = [&](const std::vector<NoArvoreCid>& nos) {
            QString s;
            for (const NoArvoreCid& n : nos) {
                s += n.texto.section(QLatin1Char(' '), 0, 0);
                if (!n.filhos.empty())
                    s += QStringLiteral("(") + forma(n.filhos) + QStringLiteral(")");
            }
            return s;
        };
        EXPECT_EQ(forma(MontaArvoreCid(c.codigos)), c.esperado);
    }
    f->PageControl1->setCurrentWidget(f->TabArvore);
    ASSERT_EQ(f->Arvore->topLevelItemCount(), 0);   // no one-character chapters in the fixture
    support::insertRow(db(), "CID", {{"CID10", "E"}, {"DESCR", "ENDOCRINAS"}});
    support::insertRow(db(), "CID", {{"CID10", "K"}, {"DESCR", "DIGESTIVO"}});
    // The chapters were inserted after the page had been shown, so the tree is built again by
    // hand.
    f->MontaArvore();
    ASSERT_EQ(f->Arvore->topLevelItemCount(), 2);
    EXPECT_EQ(f->Arvore->topLevelItem(0)->text(0), "E - ENDOCRINAS");
    // E10, E11 and E12: the tree also takes E11, whose CAT is 'N'.
    EXPECT_EQ(f->Arvore->topLevelItem(0)->childCount(), 3);
}

// K29 is used both by an attendance and by an item, R51 by an item alone. K29 must give the
// attendance message, which fixes the order of the two checks.
TEST_F(CadCid10, exclusaoDeCodigoEmUso)
{
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 9}, {"A_NOME", "ANA"}});
    const int cps = insereAtendimento(9, 0, QDate::currentDate(), {{"A_CID", "K29"}});
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CID", "K29"}});
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CID", "R51"}});
    const struct {
        const char* codigo;
        const char* mensagem;
    } casos[] = {
        {"K29", "Impossivel Excluir pois já Existem Atendimentos para o CID"},
        {"R51", "Impossivel Excluir! já Existe Itens de Atendimento para o CID"},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(f->CID->locate("CID10", c.codigo));
        dialogs.expect(ui::Error, QString::fromUtf8(c.mensagem));
        // The refusal shows its message and then aborts the removal with an exception; the count
        // confirms that the row is still there.
        EXPECT_THROW(f->CID->remove(), db::Abort);
        EXPECT_EQ(support::countRows(db(), "CID", "CID10 = :C", {{"C", c.codigo}}), 1);
    }
    // E11 is used nowhere, so the guard must let it go without a message.
    ASSERT_TRUE(f->CID->locate("CID10", "E11"));
    f->CID->remove();
    EXPECT_EQ(support::countRows(db(), "CID", "CID10 = 'E11'"), 0);
}

TEST_F(CadCid10, atendimentosComOCodigo)
{
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 9}, {"A_NOME", "ANA"}});
    const QDate hoje = QDate::currentDate();
    // The time of 18:30 makes sure that "Hoje" covers the whole day and not just its first
    // instant. The other two rows must stay out of that list, one for its date and one for its
    // code.
    insereAtendimento(9, 0, hoje, {{"A_CID", "K29"}, {"A_DATAFAT", QDateTime(hoje, QTime(18, 30))}});
    insereAtendimento(9, 0, hoje.addDays(-40), {{"A_CID", "K29"}});
    insereAtendimento(9, 0, hoje, {{"A_CID", "R51"}});
    ASSERT_TRUE(f->CID->locate("CID10", "K29"));
    ui::testing::escolheNaLista(*f->Intervalo, 0);   // "Hoje"
    f->Filtrar();
    EXPECT_EQ(f->ListaPaciente->recordCount(), 1);
    EXPECT_EQ(f->ListaPaciente->field("CONTAGEM").asInteger(), 1);
    EXPECT_EQ(f->PainelPacientes->text(), "Todos Pacientes Atendidos com o CID K29 - GASTRITE E DUODENITE");
    ui::testing::escolheNaLista(*f->Intervalo, 5);   // "Ultimos 30 dias"
    f->Filtrar();
    // The attendance of 40 days ago still falls outside the 30 days; moving the start back to 60
    // days brings it in.
    EXPECT_EQ(f->ListaPaciente->recordCount(), 1);
    f->De->setDate(hoje.addDays(-60));
    f->Filtrar();
    // Both attendances belong to the same patient, so the list has a row for each attendance and
    // not one per patient.
    EXPECT_EQ(f->ListaPaciente->recordCount(), 2);
}

// The update may only fill gaps. E10 receives the reference text, E11 keeps what it had, K29 stays
// null because the reference text is empty, and Z99, absent from the registry, is not added.
TEST_F(CadCid10, atualizacaoPelaReferencia)
{
    db::exec(db(), "UPDATE CID SET DESCRICAO = 'JA PREENCHIDA' WHERE CID10 = 'E11'");
    db().defaultTransaction().commitRetaining();
    db::Database referencia;
    referencia.setDatabaseName(dir().path() + "/referencia.fdb");
    referencia.create();
    db::exec(referencia, "CREATE TABLE CID (CID10 VARCHAR(4), DESCR VARCHAR(50), DESCRICAO VARCHAR(150))");
    referencia.defaultTransaction().commitRetaining();
    for (const auto& [c, d] : std::vector<std::pair<const char*, const char*>>{
             {"E10", "DIABETES MELLITUS TIPO 1"}, {"E11", "OUTRA"}, {"Z99", "SO NA REFERENCIA"}, {"K29", ""}})
        support::insertRow(referencia, "CID", {{"CID10", c}, {"DESCR", "X"}, {"DESCRICAO", d}});
    f->AtualizaPelaReferencia(referencia);
    EXPECT_EQ(coluna("CID", "DESCRICAO", "CID10", "E10").toString(), "DIABETES MELLITUS TIPO 1");
    EXPECT_EQ(coluna("CID", "DESCRICAO", "CID10", "E11").toString(), "JA PREENCHIDA");
    EXPECT_TRUE(coluna("CID", "DESCRICAO", "CID10", "K29").isNull());
    EXPECT_EQ(support::countRows(db(), "CID", "CID10 = 'Z99'"), 0);
    // The reference holds "X" as DESCR for its rows, so an update that also copied the short
    // description would show here.
    EXPECT_EQ(coluna("CID", "DESCR", "CID10", "E10").toString(), "DIABETES MELLITUS INSULINO-DEPENDENTE");
    EXPECT_EQ(f->CID->recordCount(), 7);
}

TEST_F(CadCid10, abertoPeloMenuUmaVez)
{
    LigaCid();
    ASSERT_TRUE(MostraCadastroCid10());
    // The window is already open from SetUp, so the menu hook must bring back that same instance
    // instead of creating a second one.
    MostraCadastroCid10()(area);
    EXPECT_EQ(TCad_Cid10::Instancia(), f);
    // The hook is shared by the whole process, so it is emptied again for the tests that follow.
    MostraCadastroCid10() = nullptr;
}

}  // namespace
}  // namespace cadcid10test
