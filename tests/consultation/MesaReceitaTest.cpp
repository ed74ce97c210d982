// "Receitas" / "Manual": composing the attendance's prescription items, the standard
// therapeutic items and the prints of the receituário.
#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ReceitasFixture.h"
#include "consultation/xGrupoOpcoes.h"
#include "data/consulta/pickers/xConsultaVorstal.h"
#include "fixtures/Rows.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"

namespace {

using receitastest::ReceitasTest;

// Drives the prescription composer through its widgets and checks what reaches the tables and the
// print hooks. compoe fills the boxes, a click on the add button or the standard-item button runs
// the checks and the insert, and coluna and itens then read CPS7 back by SQL instead of through
// the dataset. The tests share Dados->CPS7, which mesaNasReceitas leaves open, and the fixture's
// recorders for dialogs, modal forms and prints. A dialog or modal answer has to be queued before
// the click that raises it, and the print tests call ligaImpressoes before they build the desk.
class MesaReceita : public ReceitasTest {
protected:
    // Fills the composer: drug, quantity and the three choices (-1: none).
    void compoe(TCad_CPSMed& m, const QString& medicamento, const QString& quantidade, int apres, int via, int pos)
    {
        m.w_Medicamento()->setText(medicamento);
        m.w_Quantidade()->setText(quantidade);
        m.x_Apres()->setItemIndex(apres);
        m.x_Via()->setItemIndex(via);
        m.x_Pos()->setItemIndex(pos);
    }
    int itens() { return db::scalar(db(), "SELECT COUNT(*) FROM CPS7 WHERE CODIGOCPS7 = :C", {{"C", codigocps}}).toInt(); }
    QVariant coluna(const char* nome)
    {
        // The highest SEQUENCIA is taken as the newest item, so a test can read back what its last
        // click stored. The column name is spliced into the SQL text because a bound parameter
        // cannot stand for a column; pass literals here.
        return db::scalar(db(), QStringLiteral("SELECT FIRST 1 %1 FROM CPS7 WHERE CODIGOCPS7 = :C ORDER BY SEQUENCIA DESC")
                                    .arg(QLatin1String(nome)),
                          {{"C", codigocps}});
    }
};

TEST_F(MesaReceita, anItemIsStoredWithItsTextPhrasesAndCodes)
{
    TCad_CPSMed& m = mesaNasReceitas();
    ASSERT_TRUE(Dados->CPS7->active());
    // The trailing blank is deliberate: MEDICAMENTO must come back trimmed, while the three
    // indexes 4, 3 and 2 come back as the text codes of ADMINISTRACAO, VIA and POSOLOGIA.
    compoe(m, QStringLiteral("DIPIRONA 500MG "), QStringLiteral("2"), 4, 3, 2);
    m.IncluirMedicacao()->click();
    ASSERT_EQ(itens(), 1);
    EXPECT_EQ(coluna("NOME").toString(), QStringLiteral("DIPIRONA 500MG 2 , Comprimido, uso oral, 3 vezes ao dia (8/8 horas)"));
    EXPECT_EQ(coluna("MEDICAMENTO").toString(), QStringLiteral("DIPIRONA 500MG"));
    EXPECT_EQ(coluna("QUANTIDADE").toInt(), 2);
    EXPECT_EQ(coluna("ADMINISTRACAO").toString(), QStringLiteral("4"));
    EXPECT_EQ(coluna("VIA").toString(), QStringLiteral("3"));
    EXPECT_EQ(coluna("POSOLOGIA").toString(), QStringLiteral("2"));
    // The stored phrases carry their own leading comma, which is why NOME can be the drug, the
    // quantity and the three phrases simply strung together.
    EXPECT_EQ(coluna("TIPO_APRES").toString(), QStringLiteral(", Comprimido"));
    EXPECT_EQ(coluna("TIPO_ADM").toString(), QStringLiteral(", uso oral"));
    EXPECT_EQ(coluna("TIPO_POSOLOGIA").toString(), QStringLiteral(", 3 vezes ao dia (8/8 horas)"));
    EXPECT_EQ(Dados->CPS7->recordCount(), 1);
    // A stored item resets the composer: the drug box is emptied and the quantity goes back to 1,
    // ready for the next entry.
    EXPECT_TRUE(m.w_Medicamento()->text().isEmpty());
    EXPECT_EQ(m.w_Quantidade()->text(), QStringLiteral("1"));
}

// The drug and quantity boxes are known by their captions beside them.
TEST_F(MesaReceita, theComposerBoxesAreNamedByTheirCaptions)
{
    TCad_CPSMed& m = mesaNasReceitas();
    for (const auto& [caixa, legenda] : {std::pair<QWidget*, QString>{m.w_Medicamento(), "Medicamento"},
                                         std::pair<QWidget*, QString>{m.w_Quantidade(), "Quantidade"}}) {
        const QList<QLabel*> legendas = caixa->parentWidget()->findChildren<QLabel*>();
        // The label is found through its buddy link, not its position, so a caption that merely
        // sits beside the box without being tied to it fails here.
        const auto l = std::find_if(legendas.begin(), legendas.end(), [caixa](QLabel* x) { return x->buddy() == caixa; });
        ASSERT_NE(l, legendas.end()) << legenda.toStdString();
        EXPECT_EQ((*l)->text(), legenda);
    }
}

TEST_F(MesaReceita, anEmptyQuantityStoresNoneAndTheTextHasNone)
{
    TCad_CPSMed& m = mesaNasReceitas();
    // A quantity of one blank counts as empty: the column becomes NULL rather than 0, and the
    // presentation phrase follows the drug name with no number between.
    compoe(m, QStringLiteral("AMOXICILINA"), QStringLiteral(" "), 5, 3, 1);
    m.IncluirMedicacao()->click();
    EXPECT_TRUE(coluna("QUANTIDADE").isNull());
    EXPECT_EQ(coluna("NOME").toString(), QStringLiteral("AMOXICILINA, Capsula, uso oral, 2 vezes ao dia (12/12 horas)"));
}

TEST_F(MesaReceita, theLateOptionsAreStoredAsA)
{
    TCad_CPSMed& m = mesaNasReceitas();
    // Indexes 0 to 9 keep their digit and those from 10 up become A, so the codes here stay one
    // character long. The row 11, 9 gives A and 9, which shows that presentation and route are
    // coded independently.
    const struct {
        int apres, via;
        const char* administracao;
        const char* codigoVia;
    } casos[] = {{10, 10, "A", "A"}, {11, 9, "A", "9"}, {12, 11, "A", "A"}, {9, 0, "9", "0"}};
    for (const auto& c : casos) {
        compoe(m, QStringLiteral("ITEM"), QStringLiteral("1"), c.apres, c.via, 0);
        // Both free-text boxes are filled on every pass, so the loop need not know which indexes
        // make use of them.
        m.ApresOutros()->setText(QStringLiteral("Gotas"));
        m.ViaOutros()->setText(QStringLiteral(", via sonda"));
        m.IncluirMedicacao()->click();
        EXPECT_EQ(coluna("ADMINISTRACAO").toString(), QString::fromLatin1(c.administracao)) << c.apres;
        EXPECT_EQ(coluna("VIA").toString(), QString::fromLatin1(c.codigoVia)) << c.via;
    }
    EXPECT_EQ(itens(), 4);
}

TEST_F(MesaReceita, theOthersPresentationFollowsTheNameDirectly)
{
    TCad_CPSMed& m = mesaNasReceitas();
    compoe(m, QStringLiteral("DIPIRONA"), QStringLiteral("1"), 12, 3, 5);
    // isVisibleTo asks whether the box would show if the page did, so the check does not depend on
    // the window being on screen. Presentation 12 reveals its free-text box, while route 3 leaves
    // the other one hidden.
    EXPECT_TRUE(m.ApresOutros()->isVisibleTo(m.TabSheet5()));
    EXPECT_FALSE(m.ViaOutros()->isVisibleTo(m.TabSheet5()));
    m.ApresOutros()->setText(QStringLiteral("Gotas"));
    m.IncluirMedicacao()->click();
    // The typed presentation has no leading comma, so it is glued to the name as DIPIRONAGotas.
    // The quantity of 1 does not appear in this text.
    EXPECT_EQ(coluna("NOME").toString(), QStringLiteral("DIPIRONAGotas, uso oral, se necessário"));
    EXPECT_EQ(coluna("TIPO_APRES").toString(), QStringLiteral("Gotas"));
}

// The composer's missing choices, refused in this order by the new item and the standard item.
const struct EscolhaQueFalta {
    const char* medicamento;
    // An index of -1 means no choice. The second row lacks all three yet expects the presentation
    // message alone, so the checks must stop at the first gap they meet.
    int apres, via, pos;
    const char* mensagem;
} kEscolhasQueFaltam[] = {
    {"  ", 4, 3, 2, "Favor Selecionar uma medicação"},
    {"DIPIRONA", -1, -1, -1, "Favor Selecionar uma Apresentação"},
    {"DIPIRONA", 4, -1, -1, "Favor Selecionar uma Via de Administração"},
    {"DIPIRONA", 4, 3, -1, "Favor Selecionar uma Posologia"},
};

TEST_F(MesaReceita, missingChoicesAreRefusedInOrderAndNothingIsStored)
{
    TCad_CPSMed& m = mesaNasReceitas();
    for (const auto& c : kEscolhasQueFaltam) {
        compoe(m, QString::fromLatin1(c.medicamento), QStringLiteral("1"), c.apres, c.via, c.pos);
        dialogs.expect(ui::Error, QString::fromUtf8(c.mensagem));
        m.IncluirMedicacao()->click();
        // Verifying inside the loop ties each message to its own row; a message missing in one
        // pass cannot be made up for by a later one.
        dialogs.verify();
        EXPECT_EQ(m.w_Medicamento()->text(), QString::fromLatin1(c.medicamento));
    }
    EXPECT_EQ(itens(), 0);
}

TEST_F(MesaReceita, aQuantityThatIsNoWholeNumberIsRefusedAndTheDrugKept)
{
    TCad_CPSMed& m = mesaNasReceitas();
    // A decimal comma is enough to refuse the item. Both boxes must keep what was typed, so that
    // the user can correct it.
    compoe(m, QStringLiteral("DIPIRONA"), QStringLiteral("2,5"), 4, 3, 2);
    dialogs.expect(ui::Error, QStringLiteral("Quantidade deve ser um número inteiro"));
    m.IncluirMedicacao()->click();
    EXPECT_EQ(itens(), 0);
    EXPECT_EQ(m.w_Medicamento()->text(), QStringLiteral("DIPIRONA"));
    EXPECT_EQ(m.w_Quantidade()->text(), QStringLiteral("2,5"));
    // Browse state shows that the refusal left no half-made insert pending on the shared dataset.
    EXPECT_EQ(Dados->CPS7->state(), db::State::Browse);
}

TEST_F(MesaReceita, excluirMedicacaoDeletesTheCurrentItemWithoutAsking)
{
    TCad_CPSMed& m = mesaNasReceitas();
    for (const char* nome : {"PRIMEIRO", "SEGUNDO"}) {
        compoe(m, QString::fromLatin1(nome), QStringLiteral("1"), 4, 3, 2);
        m.IncluirMedicacao()->click();
    }
    // The cursor is moved back to the older item before deleting, so the test tells deleting the
    // current record apart from deleting the last one added.
    ASSERT_TRUE(Dados->CPS7->locate("MEDICAMENTO", "PRIMEIRO"));
    m.ExcluirMedicacao()->click();
    EXPECT_EQ(itens(), 1);
    EXPECT_EQ(coluna("MEDICAMENTO").toString(), QStringLiteral("SEGUNDO"));
}

TEST_F(MesaReceita, colocarComoPadraoStoresAStandardItemEachTimeWithItsOwnKey)
{
    TCad_CPSMed& m = mesaNasReceitas();
    for (int vez = 0; vez < 2; ++vez) {
        // The first pass stores a quantity of 3, the second an empty one that must end up NULL in
        // QTDE. The leading blank in the drug name has to be trimmed away.
        compoe(m, QStringLiteral(" DIPIRONA 500MG"), vez == 0 ? QStringLiteral("3") : QString(), 4, 3, 2);
        m.ColocarComoPadrao()->click();
        EXPECT_TRUE(m.w_Medicamento()->text().isEmpty());
        EXPECT_EQ(m.w_Quantidade()->text(), QStringLiteral("1"));
    }
    db::Statement st(db());
    st.setSql("SELECT CODIGO, MED_DESC, MED_CODI, VIA_ADMINISTRACAO, APRESENTACAO, POSOLOGIA, QTDE FROM BRASINDICE1 ORDER BY CODIGO");
    st.execute();
    ASSERT_TRUE(st.next());
    const int primeiro = st.value(0).toInt();
    EXPECT_EQ(st.value(1).toString(), QStringLiteral("DIPIRONA 500MG"));
    EXPECT_EQ(st.value(2).toString().trimmed(), QStringLiteral("A"));
    EXPECT_EQ(st.value(3).toString(), QStringLiteral(", uso oral"));
    EXPECT_EQ(st.value(4).toString(), QStringLiteral(", Comprimido"));
    EXPECT_EQ(st.value(5).toString(), QStringLiteral(", 3 vezes ao dia (8/8 horas)"));
    EXPECT_EQ(st.value(6).toInt(), 3);
    ASSERT_TRUE(st.next());
    // The same drug twice gives two rows with different CODIGO values; a standard item is neither
    // merged with nor written over an equal one.
    EXPECT_NE(st.value(0).toInt(), primeiro);
    EXPECT_TRUE(st.value(6).isNull());
    EXPECT_FALSE(st.next());
    // Saving a standard item must not also prescribe it, so the attendance still has no items.
    EXPECT_EQ(itens(), 0);
}

// The standard item asks for the same choices, in the same order, before it stores anything.
TEST_F(MesaReceita, colocarComoPadraoRefusesMissingChoicesInOrder)
{
    TCad_CPSMed& m = mesaNasReceitas();
    for (const auto& c : kEscolhasQueFaltam) {
        compoe(m, QString::fromLatin1(c.medicamento), QStringLiteral("1"), c.apres, c.via, c.pos);
        dialogs.expect(ui::Error, QString::fromUtf8(c.mensagem));
        m.ColocarComoPadrao()->click();
        dialogs.verify();
    }
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM BRASINDICE1").toInt(), 0);
}

TEST_F(MesaReceita, colocarComoPadraoRefusesAQuantityThatIsNoWholeNumber)
{
    TCad_CPSMed& m = mesaNasReceitas();
    compoe(m, QStringLiteral("DIPIRONA"), QStringLiteral("x"), 4, 3, 2);
    dialogs.expect(ui::Error, QStringLiteral("Quantidade deve ser um número inteiro"));
    m.ColocarComoPadrao()->click();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM BRASINDICE1").toInt(), 0);
    EXPECT_EQ(m.w_Medicamento()->text(), QStringLiteral("DIPIRONA"));
}

TEST_F(MesaReceita, theTherapeuticItemLookupFillsTheDrugBox)
{
    support::insertRow(db(), "BRASINDICE1", {{"MED_CODI", "A"}, {"MED_DESC", "DIPIRONA 500MG"}});
    TCad_CPSMed& m = mesaNasReceitas();
    // A rejected picker must leave the drug box as it was. The second answer runs inside the form,
    // places its query on the row and returns 1, the value of QDialog::Accepted.
    modal.result<TConsultaVorstal>(QDialog::Rejected);
    m.BMI()->click();
    EXPECT_TRUE(m.w_Medicamento()->text().isEmpty());
    modal.answer<TConsultaVorstal>([](TConsultaVorstal& c) {
        EXPECT_TRUE(c.Query1->locate("MED_DESC", "DIPIRONA 500MG"));
        return 1;
    });
    m.BMI()->click();
    EXPECT_EQ(m.w_Medicamento()->text(), QStringLiteral("DIPIRONA 500MG"));
}

TEST_F(MesaReceita, theLayoutIsTheA4OneOnlyForAnUpperCaseA4)
{
    ligaImpressoes();
    parametro("PapelReceita", "a4");
    TCad_CPSMed& m = mesaNasReceitas();
    m.BotaoReceitaMedica()->click();
    ASSERT_EQ(receitas.size(), 1u);
    EXPECT_TRUE(receitasA4.empty());
    // The parameter changes while the same desk stays open, so the paper has to be read at the
    // time of the click and not kept from when the desk was built.
    limpaParametros();
    parametro("PapelReceita", "A4");
    m.DiretoReceita()->setChecked(true);
    m.BotaoReceitaMedica()->click();
    ASSERT_EQ(receitasA4.size(), 1u);
    EXPECT_TRUE(receitasA4.front());
    // Still the one entry from the first click: the A4 print replaces the ordinary one instead of
    // adding to it.
    EXPECT_EQ(receitas.size(), 1u);
}

TEST_F(MesaReceita, theUserIniSizesReachTheReceituario)
{
    ligaImpressoes();
    escreveUserIni("relatorios", "nomepacientereceita", "nao");
    escreveUserIni("relatorios", "mgesqreceita", "5");
    escreveUserIni("relatorios", "imprimetituloreceita", "SIM");
    TCad_CPSMed& m = mesaNasReceitas();
    m.BotaoReceitaMedica()->click();
    ASSERT_EQ(receitas.size(), 1u);
    // The optional must be asserted before it is dereferenced on the next line, because an empty
    // one would be undefined behaviour rather than a failed check.
    ASSERT_TRUE(receitas[0].medidas.has_value());
    const MedidasReceita& medidas = *receitas[0].medidas;
    EXPECT_TRUE(medidas.blocoPacienteRecolhido);
    // Answering nao for the patient name folds the block away, which shows as zero heights or
    // sizes here.
    EXPECT_EQ(medidas.QRDBText10, 0);
    EXPECT_EQ(medidas.CorpoAltura, 0);
    // The ini value 5 arrives as 15, so the margin is converted on its way and not passed on raw.
    EXPECT_EQ(medidas.margemEsquerda, 15);
    EXPECT_TRUE(medidas.tituloVisivel);
    EXPECT_EQ(medidas.TituloAltura, 163);
    EXPECT_FALSE(receitas[0].direto);
}

TEST_F(MesaReceita, theSimplePrintKeepsTheSizesTheReceituarioHas)
{
    ligaImpressoes();
    TCad_CPSMed& m = mesaNasReceitas();
    m.ImprimeTudo()->setChecked(true);
    m.ReceitaMedica1()->trigger();
    ASSERT_EQ(receitas.size(), 1u);
    // An empty optional is how the print hook is told to leave the sizes alone, in contrast to the
    // button, which sends a full set.
    EXPECT_FALSE(receitas[0].medidas.has_value());
    EXPECT_TRUE(receitas[0].direto);
}

TEST_F(MesaReceita, withoutThePrintFormsThePrintCommandsAreDisabled)
{
    // ligaImpressoes is deliberately not called here, so the print hooks stay unset and both
    // commands must be disabled.
    TCad_CPSMed& m = mesaNasReceitas();
    EXPECT_FALSE(m.BotaoReceitaMedica()->isEnabled());
    EXPECT_FALSE(m.ReceitaMedica1()->isEnabled());
}

TEST_F(MesaReceita, hidingThePageClosesTheItems)
{
    TCad_CPSMed& m = mesaNasReceitas();
    ASSERT_TRUE(Dados->CPS7->active());
    m.MostraPaginaRegistro(m.TabAnamnese());
    EXPECT_FALSE(Dados->CPS7->active());
}

}  // namespace
