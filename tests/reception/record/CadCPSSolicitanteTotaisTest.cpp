// The requester fields of the attendance record (the hospital's CNPJ on Space, the outside
// requester as the council number's hint), the stored totals under the pages, the keys of
// the treatment periods, the inpatient grids' emphasis and the attendance's free-text row.
#include <QHeaderView>
#include <QAction>
#include <QMdiArea>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"

namespace cadcpssolicitantetest {
namespace {

// Key presses, clicks, double clicks and triggered actions are sent to the attendance window, and
// the outcome is read from the shared CPS1 dataset, from the stored row or from the widgets. Each
// test calls abre(), which stores a patient and an attendance, puts the shared dataset on that row
// and then opens the window over it. What the account side would supply comes from hooks in
// Ganchos_CadCPS(), set before abre() where the window calls them while being built. Those hooks
// outlive a test, so the teardown resets them.
constexpr int kConvenio = 5;
constexpr int kMedico = 46;

class CadCPSSolicitanteTotais : public dadostest::ProgramaTest {
protected:
    CadCPSSolicitanteTotais() : ProgramaTest(kConvenio) {}
    // The company's own CNPJ, which the Space key must copy into the requester field; the test row
    // starts with another number so that the copy shows.
    QVariantMap colunasEmpresa() const override { return {{"CNPJ", "12345678000199"}}; }
    void TearDown() override
    {
        // The window goes first, while the area that holds it still exists. The hooks and the
        // charging flag outlive the fixture: left set, they would give the next test a lambda
        // whose captured locals are gone.
        TCad_CPS::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        PodeLancarContaInternamento = false;
        ProgramaTest::TearDown();
    }
    // Extra columns go straight into the CPS1 row. The new key stays in atendimento_ for the later
    // reads of the stored row, and the dataset must be on it before the window opens.
    TCad_CPS& abre(const QVariantMap& colunas = {})
    {
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
        atendimento_ = insereAtendimento(pac, kMedico, QDate(2026, 3, 2), colunas);
        Dados->PosicionaNaChave(*Dados->CPS1, atendimento_);
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }

    int atendimento_ = 0;
    QMdiArea* area = new QMdiArea;
    ui::testing::ScriptedModal modal;
};

TEST_F(CadCPSSolicitanteTotais, espacoNoCNPJDoSolicitanteSoEmEdicao)
{
    TCad_CPS& f = abre({{"SOLCNPJ", "99999999000100"}});
    db::DataSet& cps = *Dados->CPS1;
    // In Browse the key must neither start an edit nor touch the stored number.
    QTest::keyClick(f.w_SolCNPJ(), Qt::Key_Space);
    EXPECT_EQ(cps.state(), db::State::Browse);
    EXPECT_EQ(cps.field("SOLCNPJ").asString(), "99999999000100");
    cps.edit();
    QTest::keyClick(f.w_SolCNPJ(), Qt::Key_Space);
    EXPECT_EQ(cps.field("SOLCNPJ").asString(), "12345678000199") << "the blank itself is not typed";
    cps.cancel();
}

TEST_F(CadCPSSolicitanteTotais, dicaDoSolicitantePeloConselho)
{
    // Both requesters share the state BA and the number 4321, so only the council separates them:
    // type "02" must lead to the CRO row and "36" to the CRN row.
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 1}, {"TIPOCONSELHO", "CRO"}, {"UF", "BA"}, {"CREMEB", 4321},
                                                   {"NOME", "JOSE DENTISTA"}, {"CPF", "12345678901"}});
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 2}, {"TIPOCONSELHO", "CRN"}, {"UF", "BA"}, {"CREMEB", 4321},
                                                   {"NOME", "MARIA NUTRI"}});
    const struct {
        const char* nome;
        const char* soltipo;
        const char* uf;
        QString dica;
    } casos[] = {
        {"dentista com CPF", "02", "BA", "Nome:JOSE DENTISTA\nCPF:123.456.789-01"},
        {"nutricionista sem CPF", "36", "BA", "Nome:MARIA NUTRI"},
        {"tipo fora da tabela: conselho X, que nenhum solicitante tem", "99", "BA", ""},
        {"sem a UF nada é procurado", "02", "", ""},
    };
    TCad_CPS& f = abre();
    db::DataSet& cps = *Dados->CPS1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A stale hint is planted before each click. The two cases that expect an empty text thus
        // prove that a failed search clears the hint instead of leaving the former requester's
        // name.
        f.w_RCM()->setToolTip("anterior");
        // The click has to read the values still being edited, as nothing is posted; the cancel at
        // the end keeps one case's values out of the next.
        cps.edit();
        cps.field("SOLTIPO").setValue(c.soltipo);
        cps.field("SOLCREMEB").setValue("4321");
        cps.field("UFCREMEBSOL").setValue(c.uf);
        QTest::mouseClick(f.w_RCM(), Qt::LeftButton);
        EXPECT_EQ(f.w_RCM()->toolTip(), c.dica);
        cps.cancel();
    }
}

TEST_F(CadCPSSolicitanteTotais, totalDeMateriaisGravadoSemAsRegrasDoCabecalho)
{
    TCad_CPS& f = abre();
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 901}, {"A_NOME", "GAZE"}});
    // The expected total comes from these two lines: 3 x 2.5 + 1 x 10 = 17.5.
    support::insertRow(db(), "CPS3", {{"CODIGOCPS", atendimento_}, {"CODIGOMM", 901}, {"QUANTIDADE", 3}, {"UNITARIO", 2.5}});
    support::insertRow(db(), "CPS3", {{"CODIGOCPS", atendimento_}, {"CODIGOMM", 901}, {"QUANTIDADE", 1}, {"UNITARIO", 10}});
    db().defaultTransaction().commitRetaining();
    db::DataSet& cps = *Dados->CPS1;
    int regras = 0;
    // Counting handlers take the place of the header's rules. A count of 0 shows that the total
    // was written without running them, and the check that both are still set shows that they were
    // put back afterwards.
    cps.beforeEdit = [&](db::DataSet&) { ++regras; };
    cps.beforePost = [&](db::DataSet&) { ++regras; };
    // With CPS3 closed, the total cannot come from lines the dataset loaded before the two
    // inserts.
    Dados->CPS3->close();
    QTest::mouseDClick(f.DBEdit5(), Qt::LeftButton);
    EXPECT_EQ(regras, 0);
    EXPECT_TRUE(cps.beforeEdit && cps.beforePost) << "both rules are back";
    EXPECT_EQ(cps.state(), db::State::Browse);
    EXPECT_DOUBLE_EQ(coluna("CPS1", "TOTALMATMED", "CODIGOCPS", atendimento_).toDouble(), 17.5);
    // The handlers hold a reference to the local counter, while the shared dataset lives on after
    // this body.
    cps.beforeEdit = nullptr;
    cps.beforePost = nullptr;
}

TEST_F(CadCPSSolicitanteTotais, linhaDeTextoLivreLevaOAtendimento)
{
    TCad_CPS& f = abre();
    f.CPSOBS()->close();
    f.CPSOBS()->open();
    f.CPSOBS()->append();
    // The test sets no key on the appended row, so the value read here is the one the dataset
    // filled in by itself.
    EXPECT_EQ(f.CPSOBS()->field("CODIGOCPS").asInteger(), atendimento_);
    f.CPSOBS()->post();
    // Committed by the post: another connection sees it.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM CPSOBS WHERE CODIGOCPS = :C", {{"C", atendimento_}}).toInt(), 1);
}

TEST_F(CadCPSSolicitanteTotais, gradeDeItensDoInternamentoEmDestaque)
{
    // Set before abre(), because the window calls it while opening. The grids are later found by
    // these object names, so a changed name ends in the assertion on the three pointers.
    Ganchos_CadCPS().CriaPaginasConta = [](RegistroAtendimento&, QWidget*, QWidget* tela3) {
        for (const char* nome : {"DBGrid32", "DBGridInter3", "DBGridInter2"}) {
            auto* g = new QTableView(tela3);
            g->setObjectName(QLatin1String(nome));
            tela3->layout()->addWidget(g);
        }
    };
    TCad_CPS& f = abre();
    auto* itens = f.Tela3->findChild<QTableView*>("DBGrid32");
    auto* honorarios = f.Tela3->findChild<QTableView*>("DBGridInter3");
    auto* periodos = f.Tela3->findChild<QTableView*>("DBGridInter2");
    ASSERT_TRUE(itens && honorarios && periodos);
    const auto fixas = [](QTableView* g) { return g->horizontalHeader()->palette().color(QPalette::Button); };
    // The handlers are called directly, so no real focus is needed. Entering the items grid
    // colours the fees grid as well and squeezes the periods grid to 42; leaving it restores the
    // dark blue and a height of 90.
    f.DBGrid32Enter();
    EXPECT_EQ(fixas(itens), QColor(Qt::blue));
    EXPECT_EQ(fixas(honorarios), QColor(Qt::blue));
    EXPECT_EQ(periodos->maximumHeight(), 42);
    f.DBGrid32Exit();
    EXPECT_EQ(fixas(itens), QColor(0x00, 0x40, 0x80));
    EXPECT_EQ(fixas(honorarios), QColor(0x00, 0x40, 0x80));
    EXPECT_EQ(periodos->maximumHeight(), 90);
}

TEST_F(CadCPSSolicitanteTotais, teclasDoTratamentoNaContaF10)
{
    convenio({{"PARTICULAR", "S"}});
    std::vector<std::pair<db::State, bool>> mostrados;
    // The state is recorded at the moment of the call, then cancelled, so that the second action
    // starts from Browse and not from the edit left by the first.
    Ganchos_CadCPS().MostraInsInter2 = [&](RegistroAtendimento&, bool particular) {
        mostrados.emplace_back(Dados->Inter2->state(), particular);
        Dados->Inter2->cancel();
    };
    TCad_CPS& f = abre({{"CODIGOPLA", 3}, {"TIPOATEND1", "1"}});
    // An internment whose inpatient account this user may charge: "Conta-F10" stays.
    PodeLancarContaInternamento = true;
    support::insertRow(db(), "INTER2", {{"CODIGOINT", atendimento_}, {"CONVENIO", kConvenio}, {"TRATAMENTO", 1}});
    db().defaultTransaction().commitRetaining();
    // Reopened because the period was inserted after the window had opened.
    Dados->Inter2->close();
    Dados->Inter2->open();
    ASSERT_FALSE(Dados->Inter2->isEmpty());

    // Elsewhere the keys keep their meaning for the attendance.
    f.PageControl1->setCurrentWidget(f.Tela1());
    f.ActEditar()->trigger();
    EXPECT_TRUE(mostrados.empty());

    f.PageControl1->setTabVisible(f.PageControl1->indexOf(f.Tela3), true);
    f.PageControl1->setCurrentWidget(f.Tela3);
    ASSERT_EQ(f.PageControl1->currentWidget(), f.Tela3);
    f.ActEditar()->trigger();
    f.ActIncluir()->trigger();
    // Stops here if a call is absent, since the next lines index both entries.
    ASSERT_EQ(mostrados.size(), 2u);
    EXPECT_EQ(mostrados[0], std::make_pair(db::State::Edit, true)) << "an unsent period is edited";
    EXPECT_EQ(mostrados[1].first, db::State::Insert);
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse) << "no new attendance";
}

}  // namespace
}  // namespace cadcpssolicitantetest
