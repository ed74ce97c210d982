// Moving the attendance record: gaps of deleted attendances inside and beyond the search
// window, the generator ahead of every stored attendance, the ends of the table and the
// list of an active filter.
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"

namespace cadcpsnavegacaotest {
namespace {

// Drives the record's movement controls and then reads the key on which the shared Dados->CPS1
// dataset stands. A test stores attendances under chosen keys, opens the record on one of them,
// moves and compares. Rows and generator come first, because abreEm positions CPS1 on the wanted
// key before the record opens. An expected warning is announced to dialogs before the click that
// raises it.
constexpr int kConvenio = 5;
constexpr int kMedico = 43;

class CadCPSNavegacao : public dadostest::ProgramaTest {
protected:
    CadCPSNavegacao() : ProgramaTest(kConvenio) {}
    void TearDown() override
    {
        TCad_CPS::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        ProgramaTest::TearDown();
    }
    // The rows share patient, professional and day, so they differ by key alone. The generator is
    // independent of them: {50, 900} with 1300 leaves 400 numbers above the last stored
    // attendance.
    void atendimentos(std::initializer_list<int> chaves, int gerador)
    {
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
        for (int chave : chaves)
            insereAtendimento(pac, kMedico, QDate(2026, 3, 2), {{"CODIGOCPS", chave}});
        db::exec(db(), QStringLiteral("ALTER SEQUENCE GEN_CPS1 RESTART WITH %1").arg(gerador));
        db().defaultTransaction().commitRetaining();
    }
    TCad_CPS& abreEm(int chave)
    {
        Dados->PosicionaNaChave(*Dados->CPS1, chave);
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }
    // An empty dataset gives 0, a key no test here stores.
    int atual() { return Dados->CPS1->isEmpty() ? 0 : Dados->CPS1->field("CODIGOCPS").asInteger(); }

    QMdiArea* area = new QMdiArea;
    ui::testing::ScriptedModal modal;
};

TEST_F(CadCPSNavegacao, anteriorCruzaLacunaDentroDaJanelaEParaForaDela)
{
    // From 1000 the gap down to 700 is 300 keys and is crossed; from 700 the next attendance is
    // 600 keys away, so the same button warns and stays.
    atendimentos({100, 700, 1000, 1600}, 1600);
    TCad_CPS& f = abreEm(1000);
    f.Button2()->click();
    EXPECT_EQ(atual(), 700);
    dialogs.expect(ui::Warning, "Atenção vc Já esta no Inicio do Arquivo");
    f.Button2()->click();
    dialogs.verify();
    EXPECT_EQ(atual(), 700) << "100 is beyond the 500 keys below 700";
    // Action1 is not held by that window and goes from 700 to 100.
    f.Action1()->trigger();
    EXPECT_EQ(atual(), 100);
}

TEST_F(CadCPSNavegacao, proximoNoFimAvisaEFica)
{
    atendimentos({10, 2000}, 2000);
    TCad_CPS& f = abreEm(10);
    f.Button3()->click();
    EXPECT_EQ(atual(), 2000) << "the next attendance, however far";
    dialogs.expect(ui::Warning, "Atenção vc Já esta no Final do Arquivo");
    f.Button3()->click();
    dialogs.verify();
    EXPECT_EQ(atual(), 2000);
}

TEST_F(CadCPSNavegacao, ultimoComGeradorAdiantadoVaiAoMaisNovoGuardado)
{
    atendimentos({50, 900}, 1300);
    TCad_CPS& f = abreEm(50);
    f.Button4()->click();
    EXPECT_EQ(atual(), 900);
    EXPECT_EQ(f.xCPS1()->onDataChange != nullptr, true) << "the header's change rule is back";
}

TEST_F(CadCPSNavegacao, comFiltroAtivoAndaSoPelaLista)
{
    atendimentos({300, 500, 900}, 900);
    TCad_CPS& f = abreEm(300);
    db::DataSet& lista = *Dados->CPSPesquisa;
    lista.close();
    // 500 is stored but kept out of the list, so landing on 900 from 300 shows that the step
    // follows the list, not the stored keys.
    lista.sql().setLine(2, "WHERE CPS1.CODIGOCPS IN (300, 900)");
    lista.sql().setLine(3, "ORDER BY CPS1.CODIGOCPS");
    lista.open();
    f.lbFiltro()->setText("Filtro Ativado");
    f.Button3()->click();
    EXPECT_EQ(atual(), 900);
    f.Button2()->click();
    EXPECT_EQ(atual(), 300);
    f.Button4()->click();
    EXPECT_EQ(atual(), 900);
}

}  // namespace
}  // namespace cadcpsnavegacaotest
