// The diagnosis chosen in the CID lookup, and the protocol's drugs brought into the
// oncology record.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "MesaFixture.h"
#include "consultation/xInfoANS.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/xConsulta.h"
#include "platform/ui/DBRadioGroup.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace {

using mesatest::MesaTest;

// Runs the desk's ways of choosing a diagnosis against one seeded code, C50, which is tied to a
// protocol of three drugs. Lookups and questions are modal, so their replies are registered before
// the call that opens them. The oncology record is replaced by two hooks: one hands out registro,
// the other collects the inserted items in itens. A choice may leave CPS1 in edit with the code
// only in the dataset, so tests compare the dataset's field with the stored column and cancel any
// edit still open.
class MesaCID : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        support::insertRow(db(), "CID", {{"CID10", "C50"}, {"DESCR", "NEOPLASIA MALIGNA DA MAMA"}});
        // The rows form a chain: CIDPROTAMARRA ties C50 to protocol 1, and the CIDPROT2 rows point
        // at it through CODCIDPROT1.
        support::insertRow(db(), "CIDPROT1", {{"INDICE", 1}, {"TITULO", "AC-T"}});
        const char* drogas[] = {"DOXORRUBICINA", "CICLOFOSFAMIDA", "PACLITAXEL"};
        // INDICE runs from 1 to 3 and DROGA from 100 to 102, so i = 2 gives row 3, drug 102,
        // PACLITAXEL.
        for (int i = 0; i < 3; ++i)
            support::insertRow(db(), "CIDPROT2", {{"INDICE", i + 1}, {"CODCIDPROT1", 1}, {"DROGA", 100 + i},
                                                  {"VIA", "EV"}, {"OBSERVACAO", drogas[i]}, {"CICLO", "21 DIAS"}});
        support::insertRow(db(), "CIDPROTAMARRA", {{"CID", "C50"}, {"PROTOCOLO", 1}});
        codigocps = atendimento();
        posiciona(codigocps);
        // Both hooks capture the fixture and look at its members when called, so a test can still
        // change registro after SetUp.
        Ganchos_CPSMed().RegistroOncologicoAtual = [this](TCad_CPSMed&) { return registro; };
        Ganchos_CPSMed().IncluiItemOncologico = [this](TCad_CPSMed&, const QVariantMap& item) { itens.append(item); };
    }
    void TearDown() override
    {
        // The lookup form outlives the call that showed it, so it is destroyed here, before the
        // base fixture is taken down.
        DestroiConsultaCID();
        MesaTest::TearDown();
    }
    // The lookup answered on the protocols tab with the code's protocol.
    void escolheProtocolo()
    {
        // Nothing runs yet: the function is kept until the desk opens the lookup, then searches,
        // changes to the protocols tab and accepts with BitBtn1.
        modal.answer<TConsultaCID>([](TConsultaCID& f) {
            f.w_Busca->setText("C50");
            f.Pesquisa();
            f.PageControl1->setCurrentIndex(TConsultaCID::Protocolos);
            f.BitBtn1->click();
        });
    }
    // Reads the column of the stored row, which differs from Dados->CPS1 while an edit is pending.
    QVariant cid() { return coluna("CPS1", "A_CID", "CODIGOCPS", codigocps); }
    int codigocps = 0;
    // Handed to the desk as the current oncology record; 0 stands for having none.
    int registro = 44;
    QList<QVariantMap> itens;
};

TEST_F(MesaCID, aProtocolOfThreeDrugsAddsThreeItemsToTheOncologyRecordAndStoresTheCode)
{
    TCad_CPSMed& m = criaMesa();
    escolheProtocolo();
    // Two dialogs are expected in this order: the question before the insertion, then the success
    // message after it.
    dialogs.expect(ui::Confirmation, "O sistema lançará os itens do protocolo na prescrição, deseja continuar?",
                   ui::Button::Yes);
    dialogs.expect(ui::Warning, "Protocolo inserido com sucesso!");
    m.SpeedButton1Click();
    // Stops the test here if the count is wrong, since the lines below index up to itens[2].
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0].value("DROGA").toInt(), 100);
    EXPECT_EQ(itens[2].value("OBSERVACAO").toString(), "PACLITAXEL");
    EXPECT_EQ(itens[1].value("VIA").toString(), "EV");
    EXPECT_EQ(itens[1].value("CICLO").toString(), "21 DIAS");
    // Each item must carry the record number supplied by the hook.
    for (const QVariantMap& i : itens)
        EXPECT_EQ(i.value("CPSONCO").toInt(), 44);
    // After Yes the code is posted as well: the column holds it and the dataset is back in browse,
    // unlike the answer No.
    EXPECT_EQ(cid().toString(), "C50");
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
}

// Enter in the header's CID box moves on to the next box a user can type in, as Tab
// does, not to the caption shown beside it.
TEST_F(MesaCID, enterAfterTheCIDGoesToTheNextVisibleInput)
{
    TCad_CPSMed& m = criaMesa();
    m.show();
    // Keyboard focus exists only in an active window, so the test waits for activation before it
    // sends clicks and keys.
    QApplication::setActiveWindow(&m);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    // The box has to be on screen to take focus; the pending events are processed before its
    // visibility is checked.
    m.PageControl5()->setCurrentWidget(m.TabSheet12());
    QApplication::processEvents();
    ASSERT_TRUE(m.w_CID10()->isVisible());
    QTest::mouseClick(m.w_CID10(), Qt::LeftButton);
    ASSERT_TRUE(m.w_CID10()->hasFocus());
    QTest::keyClick(m.w_CID10(), Qt::Key_Return);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    // No particular neighbour is demanded. Whatever receives focus must be another widget that is
    // visible, enabled, reachable by Tab and not a QLabel.
    EXPECT_NE(foco, m.w_CID10());
    EXPECT_TRUE(foco->isVisible()) << foco->objectName().toStdString();
    EXPECT_TRUE(foco->isEnabled()) << foco->objectName().toStdString();
    EXPECT_TRUE(foco->focusPolicy() & Qt::TabFocus) << foco->objectName().toStdString();
    EXPECT_EQ(qobject_cast<QLabel*>(foco), nullptr) << foco->objectName().toStdString();
    // Passing through the box may have opened an edit; it is dropped so that nothing stays
    // pending.
    if (Dados->CPS1->state() != db::State::Browse)
        Dados->CPS1->cancel();
}

// F1 on the CID box: the code chosen in the lookup goes into the attendance and the box;
// leaving the lookup without a choice changes nothing and gives back the edit it opened.
TEST_F(MesaCID, theCIDBoxLookupFillsTheChosenCode)
{
    TCad_CPSMed& m = criaMesa();
    modal.answer<TConsultaCID>([](TConsultaCID& f) {
        f.w_Busca->setText("C50");
        f.Pesquisa();
        f.BitBtn1->click();
    });
    m.w_CID10KeyDown();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
    EXPECT_EQ(Dados->CPS1->field("A_CID").asString(), "C50");
    EXPECT_EQ(m.w_CID10()->text(), "C50");
    // Back in browse, so the second lookup has to open an edit of its own and undo it when BitBtn2
    // leaves without a choice.
    Dados->CPS1->cancel();

    modal.answer<TConsultaCID>([](TConsultaCID& f) { f.BitBtn2->click(); });
    m.w_CID10KeyDown();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_TRUE(Dados->CPS1->field("A_CID").asString().isEmpty());
}

TEST_F(MesaCID, answeringNoAddsNothingAndLeavesTheCodeUnsaved)
{
    TCad_CPSMed& m = criaMesa();
    escolheProtocolo();
    dialogs.expect(ui::Confirmation, "O sistema lançará os itens do protocolo na prescrição, deseja continuar?",
                   ui::Button::No);
    m.SpeedButton1Click();
    // No refuses only the drugs. The code already chosen stays in the open edit, while the stored
    // column remains empty until someone posts.
    EXPECT_TRUE(itens.isEmpty());
    EXPECT_EQ(Dados->CPS1->field("A_CID").asString(), "C50");
    EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
    EXPECT_TRUE(cid().toString().isEmpty());
    Dados->CPS1->cancel();
}

TEST_F(MesaCID, withoutAnOncologyRecordTheInsertionIsRefusedAndTheCodeStays)
{
    // The hook now reports 0, which the desk must take as no oncology record.
    registro = 0;
    TCad_CPSMed& m = criaMesa();
    escolheProtocolo();
    dialogs.expect(ui::Confirmation, "O sistema lançará os itens do protocolo na prescrição, deseja continuar?",
                   ui::Button::Yes);
    // The missing record is reported only after the user has answered Yes, so the question still
    // comes first.
    dialogs.expect(ui::Information, "Não existe registro oncológico neste atendimento");
    m.SpeedButton1Click();
    EXPECT_TRUE(itens.isEmpty());
    EXPECT_EQ(Dados->CPS1->field("A_CID").asString(), "C50");
    Dados->CPS1->cancel();
}

TEST_F(MesaCID, aCodeFromTheWholeTableIsWrittenWithoutQuestion)
{
    TCad_CPSMed& m = criaMesa();
    modal.answer<TConsultaCID>([](TConsultaCID& f) {
        // Here the tab is changed before the search, so the code comes from the general table and
        // not from the protocols.
        f.PageControl1->setCurrentIndex(TConsultaCID::Geral);
        f.w_Busca->setText("C50");
        f.Pesquisa();
        f.BitBtn1->click();
    });
    m.SpeedButton1Click();
    EXPECT_EQ(Dados->CPS1->field("A_CID").asString(), "C50");
    // C50 does have a protocol, yet a choice made on the general tab adds no drugs, and no
    // question is registered for it.
    EXPECT_TRUE(itens.isEmpty());
    Dados->CPS1->cancel();
}

// The diagnosis box of the header is captioned, and the caption's mnemonic reaches it.
TEST_F(MesaCID, theCodeBoxHasItsCaptionBesideIt)
{
    TCad_CPSMed& m = criaMesa();
    const QList<QLabel*> legendas = m.PanelCPS1()->findChildren<QLabel*>();
    // The caption is found through its buddy link, the same link that carries a mnemonic to the
    // box, so the search does not depend on a label's name.
    const auto l = std::find_if(legendas.begin(), legendas.end(), [&m](QLabel* x) { return x->buddy() == m.w_CID10(); });
    // Guards the dereferences below: without a matching label the iterator would be at the end.
    ASSERT_NE(l, legendas.end());
    EXPECT_EQ((*l)->text(), "CID");
    EXPECT_EQ((*l)->parentWidget(), m.w_CID10()->parentWidget());
}

TEST_F(MesaCID, theHeaderShowsTheTextOfEachHealthAgencyCodeComparedExactly)
{
    // The lower-case "a" and the unlisted "9" must give an empty text: codes are matched exactly,
    // including case. The member pointer selects the combo that belongs to the column.
    const struct {
        const char* campo;
        QVariant valor;
        QComboBox* (TCad_CPSMed::*combo)() const;
        const char* texto;
    } casos[] = {
        {"TIPODOENCA", "A", &TCad_CPSMed::w_TipoDoenca, "A-Aguda"},
        {"TIPODOENCA", "C", &TCad_CPSMed::w_TipoDoenca, "C-Cronica"},
        {"TIPODOENCA", "a", &TCad_CPSMed::w_TipoDoenca, ""},
        {"TEMPODOENCAUND", "M", &TCad_CPSMed::w_UndTempo, "M-Meses"},
        {"TEMPODOENCAUND", "a", &TCad_CPSMed::w_UndTempo, ""},
        {"INDICAACIDENTE", "2", &TCad_CPSMed::w_IndicaAcidente, "2-Outros"},
        {"INDICAACIDENTE", "9", &TCad_CPSMed::w_IndicaAcidente, ""},
        {"INDICAACIDENTE", QVariant(), &TCad_CPSMed::w_IndicaAcidente, ""},
    };
    TCad_CPSMed& m = criaMesa();
    for (const auto& c : casos) {
        db::exec(db(), QStringLiteral("UPDATE CPS1 SET %1 = :V WHERE CODIGOCPS = :C").arg(c.campo),
                 {{"V", c.valor}, {"C", codigocps}});
        // The update bypasses the dataset, so it has to be read again before the texts are shown.
        // The same desk is reused, so "a" after "C" must also clear "C-Cronica".
        Dados->CPS1->refresh();
        m.MostraTextosANS();
        EXPECT_EQ((m.*c.combo)()->currentText(), c.texto) << c.campo << " " << c.valor.toString().toStdString();
    }
}

// With ANSTela "1" the dialog opens while any of the four fields is missing: a kind of
// disease filled by default still leaves the duration to ask.
TEST_F(MesaCID, leavingTheCodeOpensTheHealthAgencyDialogOnlyWithANSTela1AndAFieldMissing)
{
    // Only the value "1" enables the dialog; absent, "0" and "S" leave it closed even with the
    // fields empty. The last two cases differ in completeness: "C" alone still opens it, "C" with
    // a duration of 5 does not.
    const struct {
        const char* tela;   // nullptr: absent
        QVariant tipo, tempo;
        bool abre;
    } casos[] = {{nullptr, QVariant(), QVariant(), false}, {"0", QVariant(), QVariant(), false},
                 {"S", QVariant(), QVariant(), false},     {"1", QVariant(), QVariant(), true},
                 {"1", "C", QVariant(), true},             {"1", "C", 5, false}};
    for (const auto& c : casos) {
        limpaParametros();
        if (c.tela)
            parametro("ANSTela", c.tela);
        // The duration decides the other two fields: with 5 the row also gets accident "2" and
        // unit "D", so nothing is missing; with null both stay null.
        const bool completo = !c.tempo.isNull();
        db::exec(db(), "UPDATE CPS1 SET TIPODOENCA = :T, TEMPODOENCA = :TEMPO, INDICAACIDENTE = :I, TEMPODOENCAUND = :U, "
                       "A_CID = NULL WHERE CODIGOCPS = :C",
                 {{"T", c.tipo}, {"TEMPO", c.tempo}, {"I", completo ? QVariant("2") : QVariant()},
                  {"U", completo ? QVariant("D") : QVariant()}, {"C", codigocps}});
        // The record is positioned again and the desk rebuilt, so each case starts from the row
        // and the parameter just written.
        posiciona(codigocps);
        mesa.reset();
        TCad_CPSMed& m = criaMesa();
        // A script of its own for each pass makes the count start from zero, so it tells whether
        // this case opened the dialog.
        ui::testing::ScriptedModal local;
        local.answer<TInfoANS>([](TInfoANS& d) {
            // Between them the item indexes 0, 1, 12 and 0 come out as the values A, 1, 20 and D
            // checked below. In the case that starts with "C", the dialog's A replaces it.
            d.DBRadioGroup1->setItemIndex(0);
            d.DBRadioGroup2->setItemIndex(1);
            d.DBRadioGroup3->setItemIndex(12);
            d.DBRadioGroup4->setItemIndex(0);
            d.BitBtn1->click();
        });
        m.w_CID10()->setText("C50");
        // The exit handler is called directly, so neither a shown window nor a real change of
        // focus is needed.
        m.w_CID10Exit();
        EXPECT_EQ(local.count<TInfoANS>(), c.abre ? 1 : 0) << (c.tela ? c.tela : "ausente");
        if (c.abre) {
            EXPECT_EQ(Dados->CPS1->field("TIPODOENCA").asString(), "A");   // the dialog's choice
            EXPECT_EQ(Dados->CPS1->field("INDICAACIDENTE").asString(), "1");
            EXPECT_EQ(Dados->CPS1->field("TEMPODOENCA").asInteger(), 20);
            EXPECT_EQ(Dados->CPS1->field("TEMPODOENCAUND").asString(), "D");
            EXPECT_EQ(m.w_TipoDoenca()->currentText(), "A-Aguda");
        }
        // The typed code reaches the dataset whether or not the dialog opened.
        EXPECT_EQ(Dados->CPS1->field("A_CID").asString(), "C50");
        Dados->CPS1->cancel();
        // The dialog is destroyed in each pass, so the next one cannot start with these choices.
        TInfoANS::Destroi();
    }
}

TEST_F(MesaCID, theLookupByProcedureWhileBrowsingChangesNothing)
{
    // Ties C50 to the procedure that the next statement stores as PRINCIPAL. The desk must hand
    // that procedure to the lookup, which the answer checks through CodigoAMB.
    support::insertRow(db(), "CIDPROC", {{"INDICE", 1}, {"CID10", "C50"}, {"CODIGOAMB", "01060096"}});
    db::exec(db(), "UPDATE CPS1 SET PRINCIPAL = '01060096' WHERE CODIGOCPS = :C", {{"C", codigocps}});
    posiciona(codigocps);
    TCad_CPSMed& m = criaMesa();
    modal.answer<TConsulta>([](TConsulta& f) {
        EXPECT_EQ(f.CodigoAMB, "01060096");
        f.BitBtn1->click();
    });
    m.SB_PesqCidProcClick();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_TRUE(Dados->CPS1->field("A_CID").asString().isEmpty());
    // Only the dataset state changes between the two clicks: the same choice that was ignored in
    // browse is written once an edit is open.
    Dados->CPS1->edit();
    m.SB_PesqCidProcClick();
    EXPECT_EQ(Dados->CPS1->field("A_CID").asString(), "C50");
    Dados->CPS1->cancel();
    // The fixture's TearDown destroys only the CID lookup, so this one is destroyed by the test.
    DestroiConsulta();
}

}  // namespace
