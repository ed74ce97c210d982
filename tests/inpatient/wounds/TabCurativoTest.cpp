// The nursing chart's wound tab: the attendance's newest record painted read-only, the
// header and saline controls following the current row, nothing left of another attendance.
#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/nursing/xQuadrosEnfermagem.h"
#include "inpatient/wounds/xLigaCurativos.h"
#include "inpatient/wounds/xMapaCorporal.h"
#include "inpatient/wounds/xTabCurativo.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "inpatient/wounds/xPaginasLesao.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"

namespace {

using wounds::Figura;

class TabCurativo : public dadostest::DadosTest {
protected:
    // The records share one DATA, so when an attendance has two of them the date cannot tell which
    // is newer.
    int registro(int codigocps)
    {
        return support::insertRow(db(), "PELEGRUPO_INFO",
                                  {{"CODIGOCPS", codigocps}, {"DATA", QDateTime(QDate(2026, 1, 5), QTime(8, 0))}, {"USER1", 3}}, "INDICE")
            .toInt();
    }
    int lesao(int pele, int parte, const QVariantMap& extra = {})
    {
        // PELE and PARTEDOCORPO are inserted after extra is copied, so they win over entries of
        // the same name in it.
        QVariantMap c = extra;
        c.insert("PELE", pele);
        c.insert("PARTEDOCORPO", parte);
        return support::insertRow(db(), "PELEGRUPO", c, "INDICE").toInt();
    }
    // Reads the painted colour under a component by taking the pixel at its button's top left
    // corner, so the button must sit on its region. The name has to exist in Botoes, as the
    // pointer is used without a check.
    QColor cor(const char* botao, Figura f)
    {
        const QToolButton* b = tab->Mapa->Botoes.value(QString::fromLatin1(botao));
        return QColor(tab->Mapa->figuras().figura(f).pixel(b->geometry().topLeft()));
    }
    // Asks isHidden() and not isVisible(): the tab is never shown in these tests, and isVisible()
    // is false for children of a window that is not shown.
    bool soroVisivel() const
    {
        return !tab->DBRadioGroup23->isHidden() && !tab->Label122->isHidden() && !tab->DBEdit60->isHidden();
    }

    // Left empty until a test builds it, which lets the rows be inserted first.
    std::unique_ptr<TTabCurativo> tab;
};

TEST_F(TabCurativo, SemRegistroMapaBrancoCabecalhoVazioSoroOculto)
{
    tab = std::make_unique<TTabCurativo>();
    tab->PintaMapaLesoes(77);
    // Compares the whole picture with a fresh one, so a single painted pixel would fail the test.
    EXPECT_EQ(tab->Mapa->figuras().frente, wounds::FiguraFrente());
    EXPECT_EQ(tab->Mapa->Cabecalho->text(), QString());
    EXPECT_FALSE(soroVisivel());
}

TEST_F(TabCurativo, MostraORegistroMaisNovoComAUltimaLinhaCorrente)
{
    const int velho = registro(5);
    lesao(velho, 90);
    const int novo = registro(5);
    // Region 28 is inserted first and has the lower INDICE. Rows are walked from the highest
    // INDICE down, so the load ends on this row.
    const int primeira = lesao(novo, 28, {{"SLSOROFISI", "S"}});
    lesao(novo, 79, {{"SLSOROFISI", "s"}});
    tab = std::make_unique<TTabCurativo>();
    tab->PintaMapaLesoes(5);
    EXPECT_EQ(tab->PELEGRUPO_INFO->field("INDICE").asInteger(), novo);
    EXPECT_EQ(tab->Pelegrupo->field("INDICE").asInteger(), primeira);   // lowest INDICE, last of the walk
    EXPECT_EQ(tab->Mapa->Cabecalho->text(), "Região mamária direita");
    EXPECT_TRUE(soroVisivel());
    // Straight after loading, the current region 28 has the plain lesion colour too; the highlight
    // only appears once the user moves to a row.
    EXPECT_EQ(cor("parte28", Figura::Frente), wounds::CorLesao);
    // Row 79 is painted on both pictures, and its back component is the one named parte80a.
    EXPECT_EQ(cor("parte80a", Figura::Costas), wounds::CorLesao);
    // Region 90 belongs to the older record of the same attendance, so it must stay white.
    EXPECT_EQ(cor("parte90", Figura::Costas), wounds::CorBranca);
    // Moves to row 79, the highest INDICE. The saline controls follow the new row and the
    // highlight goes to region 79, while 28 keeps the lesion colour.
    tab->Pelegrupo->first();   // "s" is not "S"
    EXPECT_FALSE(soroVisivel());
    EXPECT_EQ(cor("parte79", Figura::Frente), wounds::CorDestaque);
    EXPECT_EQ(cor("parte28", Figura::Frente), wounds::CorLesao);
}

TEST_F(TabCurativo, OutroAtendimentoNaoGuardaPinturaAntiga)
{
    lesao(registro(5), 36);
    lesao(registro(6), 37);
    tab = std::make_unique<TTabCurativo>();
    tab->PintaMapaLesoes(5);
    EXPECT_EQ(cor("parte36", Figura::Frente), wounds::CorLesao);
    // The same tab is used again, so paint left from attendance 5 would show in region 36.
    tab->PintaMapaLesoes(6);
    EXPECT_EQ(cor("parte36", Figura::Frente), wounds::CorBranca);
    EXPECT_EQ(cor("parte37", Figura::Frente), wounds::CorLesao);
    // An attendance without a record must also clear the previous paint, not just skip painting.
    tab->PintaMapaLesoes(8);
    EXPECT_EQ(tab->Mapa->figuras().frente, wounds::FiguraFrente());
}

TEST_F(TabCurativo, PaginasMostramALinhaCorrenteSemEditar)
{
    lesao(registro(5), 28,
          {{"TLQUEIMADURA", "S"}, {"ETIOLOGIA", "3"}, {"BORDAEPTELIZADA", "S"}, {"QUANTANGINATO", 4},
           {"OBSERVACAO", "Lesao em melhora"}});
    tab = std::make_unique<TTabCurativo>();
    tab->PintaMapaLesoes(5);
    QStringList paginas;
    for (int i = 0; i < tab->PageControl9->count(); ++i)
        paginas << tab->PageControl9->tabText(i);
    EXPECT_EQ(paginas, QStringList({"Tipo de Lesão", "Caracteristica da Lesão", "Prescrição", "Observação"}));
    auto* queimadura = tab->PageControl9->findChild<ui::DBCheckBox*>("DBCheckBox163");
    ASSERT_NE(queimadura, nullptr);
    EXPECT_TRUE(queimadura->isChecked());
    auto* etiologia = tab->PageControl9->findChild<ui::DBRadioGroup*>("etiologia");
    ASSERT_NE(etiologia, nullptr);
    // Compares the text of the chosen item and not its index, so the stored "3" is checked against
    // what the user reads.
    EXPECT_EQ(etiologia->items().value(etiologia->itemIndex()), "Química");
    // controle() looks a control up by its column. The casts are unchecked, so each column must
    // belong to a control of the kind named here.
    EXPECT_TRUE(static_cast<QCheckBox*>(tab->PageControl9->controle("BORDAEPTELIZADA"))->isChecked());
    EXPECT_EQ(static_cast<QLineEdit*>(tab->PageControl9->controle("QUANTANGINATO"))->text(), "4");
    EXPECT_EQ(static_cast<QPlainTextEdit*>(tab->PageControl9->controle("OBSERVACAO"))->toPlainText(), "Lesao em melhora");

    // A display: a click changes neither the control nor the row.
    queimadura->click();
    // Clicking must not reach the dataset either: Browse state means no edit was started on the
    // row.
    EXPECT_TRUE(queimadura->isChecked());
    EXPECT_EQ(tab->Pelegrupo->state(), db::State::Browse);
    // The tab's DBCheckBox38 is the very control the page made for SLSOROFISI, not a second one
    // bound to the same column.
    EXPECT_EQ(tab->DBCheckBox38, tab->PageControl9->controle("SLSOROFISI"));
}

TEST_F(TabCurativo, LigacaoFazOQuadroDoProntuario)
{
    LigaCurativos();
    // Created without a parent, so the unique_ptr is its only owner.
    std::unique_ptr<QuadroCurativo> q(CriaQuadroCurativo(nullptr));
    EXPECT_NE(dynamic_cast<TTabCurativo*>(q.get()), nullptr);
    // The factory is shared by the whole process; clearing it keeps this registration from
    // reaching tests that run later.
    FabricaQuadroCurativo() = nullptr;
}

}  // namespace
