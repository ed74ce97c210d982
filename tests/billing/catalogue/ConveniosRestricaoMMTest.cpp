// The plan's material and drug restrictions: the typed item, the stamps and chosen
// letters, the group filter, the title order, the popup over the listed rows, the copy
// from another plan, the catalogue import and the audit box.
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QTabWidget>

#include "ConveniosFormFixture.h"
#include "core/xMostraAuditoria.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace conveniosformtest {
namespace {

// The tests reach the restrictions through the form's own dataset and actions, then compare two
// views: the rows listed on screen and the columns stored in MATMEDCONVREST.
class ConveniosRestricaoMM : public ConveniosMestreTest {
protected:
    QVariantMap colunasConvenio() const override { return {{"LIBERADO", "N"}}; }
    void item(int codigo, const char* nome, const char* grupo)
    {
        support::insertRow(db(), "MATMED", {{"CODIGOMM", codigo}, {"A_NOME", nome}, {"A_CODAMB", grupo}, {"A_ATIVO", "S"}});
    }
    // Without mais the row has no flags at all, so a letter found later was written by the action
    // under test.
    void restricao(int convenio, int codigomm, const QVariantMap& mais = {})
    {
        support::insertRow(db(), "MATMEDCONVREST", junta({{"CONVENIO", convenio}, {"CODIGOMM", codigomm}}, mais));
    }
    // Null stands for a missing row as well as an empty column. To tell whether a row exists the
    // tests read INDICE, which a stored row has filled.
    QVariant coluna(int codigomm, const char* nome, int convenio = kPlano)
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM MATMEDCONVREST WHERE CONVENIO = :C AND CODIGOMM = :M")
                                    .arg(QString::fromLatin1(nome)),
                          {{"C", convenio}, {"M", codigomm}});
    }
    // Both tabs must be shown before the dataset is open. EXPECT is used because ASSERT cannot
    // return from a function that gives back a value.
    db::DataSet& lista()
    {
        form->PageControl1->setCurrentWidget(form->TabCobrancas);
        form->PageControl3->setCurrentWidget(form->TabRestricaoMM);
        EXPECT_TRUE(form->MatMedConvRest->active());
        return *form->MatMedConvRest;
    }
    // Gives the codes in the order shown, under the current filter. It leaves the cursor at the
    // end, so a test that needs a row must locate it again.
    QList<int> itensListados()
    {
        QList<int> r;
        db::DataSet& l = *form->MatMedConvRest;
        for (l.first(); !l.eof(); l.next())
            r << l.field(QStringLiteral("CODIGOMM")).asInteger();
        return r;
    }
    void preparaItens()
    {
        // The names sort differently from the codes, and the groups all differ. Item 4 belongs to
        // the group that the import leaves out.
        item(1, "AGULHA", "72140046");
        item(2, "DIPIRONA", "72140011");
        item(3, "CONTRASTE IODADO", "72000001");
        item(4, "TAXA", "99999999");
    }
};

TEST_F(ConveniosRestricaoMM, aTypedItemMustBeInTheCatalogueAndTheRowIsStampedAndStoresTheChosenLetter)
{
    preparaItens();
    abre(kPlano);
    db::DataSet& l = lista();
    l.append();
    dialogs.expect(ui::Error, "Material/Medicamento não Cadastrado");
    // The check runs when the field is set, not at post, so the wrong code is refused at once and
    // the same new row can go on with a valid one.
    EXPECT_THROW(l.field(QStringLiteral("CODIGOMM")).setValue(999), db::Abort);
    dialogs.verify();
    l.field(QStringLiteral("CODIGOMM")).setValue(2);
    EXPECT_EQ(l.field(QStringLiteral("A_NOME")).asString(), "DIPIRONA");
    // The user picks a whole phrase, but only the letter before the dash is stored.
    l.field(QStringLiteral("AMBUL")).setText(QStringLiteral("N- Não Lançar na Conta"));
    l.post();
    EXPECT_EQ(coluna(2, "AMBUL").toString(), "N");
    EXPECT_EQ(coluna(2, "USER1").toInt(), kMestre);
    // Only the day is compared, since the time of the stamp cannot be known beforehand.
    EXPECT_EQ(coluna(2, "DATA1").toDateTime().date(), QDate::currentDate());
    EXPECT_FALSE(coluna(2, "INDICE").isNull());
    // The second pair of stamps belongs to edits, so it must still be empty after the insertion.
    EXPECT_TRUE(coluna(2, "USER2").isNull());
    ASSERT_TRUE(l.locate(QStringLiteral("CODIGOMM"), 2));   // the list reopened on its row
    l.edit();
    l.field(QStringLiteral("UTI")).setText(QStringLiteral("X- Cobrar Não (Pacote)"));
    l.post();
    EXPECT_EQ(coluna(2, "UTI").toString(), "X");
    // The edit fills USER2 and DATA2, the pair that the insertion left empty.
    EXPECT_EQ(coluna(2, "USER2").toInt(), kMestre);
    EXPECT_FALSE(coluna(2, "DATA2").isNull());
}

TEST_F(ConveniosRestricaoMM, theGroupFilterTheTitleOrderAndThePopupOverTheListedRows)
{
    preparaItens();
    for (int m : {1, 2, 3})
        restricao(kPlano, m);
    abre(kPlano);
    lista();
    EXPECT_EQ(itensListados(), QList<int>({1, 3, 2}));   // by name
    // The item column twice: by code, then the other way.
    form->RestricaoMMTitleClick(0);
    EXPECT_EQ(itensListados(), QList<int>({1, 2, 3}));
    // A second click on the same title reverses the order: 1, 2, 3 becomes 3, 2, 1.
    form->RestricaoMMTitleClick(0);
    EXPECT_EQ(itensListados(), QList<int>({3, 2, 1}));
    form->FiltroRestricaoMM->setCurrentIndex(1);   // "72140046 Material"
    EXPECT_EQ(itensListados(), QList<int>({1}));
    // The menu entries are found by object name, made of "Marca" and the column they fill.
    QAction* ambulatorio = form->PopupRestricaoMM->findChild<QAction*>(QStringLiteral("MarcaAMBUL"));
    ASSERT_NE(ambulatorio, nullptr);
    EXPECT_EQ(ambulatorio->text(), QStringLiteral("Ambulatório"));
    // Marking works on the rows the filter lets through, here item 1 alone. Item 2 has a row in
    // the plan but keeps its empty flag.
    ambulatorio->trigger();
    EXPECT_EQ(coluna(1, "AMBUL").toString(), "X");
    EXPECT_TRUE(coluna(2, "AMBUL").isNull());   // not listed
    form->FiltroRestricaoMM->setCurrentIndex(0);   // "Tudo"
    EXPECT_EQ(itensListados().size(), 3);
    // With the filter lifted the same marking reaches the three rows.
    form->MarcaRestricaoMM(QStringLiteral("CCIRURG"));
    for (int m : {1, 2, 3})
        EXPECT_EQ(coluna(m, "CCIRURG").toString(), "X") << m;
}

TEST_F(ConveniosRestricaoMM, theCopyFromAnotherPlanIsGuardedAndKeepsWhatThePlanHas)
{
    preparaItens();
    convenio({{"A_NOME", "OUTRO"}, {"LIBERADO", "N"}}, 20);
    // Item 2 is in both plans with different UTI letters, M and S, so an overwrite by the copy
    // would be visible.
    restricao(20, 1, {{"AMBUL", "N"}, {"OBSERVACAO", "SO COM GUIA"}});
    restricao(20, 2, {{"UTI", "M"}});
    restricao(kPlano, 2, {{"UTI", "S"}});
    abre(kPlano);
    lista();
    // The two refusals are the plan itself and a plan that does not exist. Neither may change the
    // single row the plan starts with.
    const struct {
        const char *digitado, *recusa;
        ui::MessageKind tipo;
    } recusas[] = {
        {"10", "Atenção! Não é possivel realizar copia para o mesmo Convênio", ui::Warning},
        {"77", "Registro não Encontrado!", ui::Warning},
    };
    for (const auto& r : recusas) {
        dialogs.expectInput("Cód. Convênio", QString::fromLatin1(r.digitado));
        dialogs.expect(r.tipo, QString::fromUtf8(r.recusa));
        EXPECT_THROW(form->CopiarRestricaoMMClick(), db::Abort) << r.digitado;
        EXPECT_EQ(support::countRows(db(), "MATMEDCONVREST", "CONVENIO = 10"), 1) << r.digitado;
    }
    // The second pass meets rows that the first one copied and must end normally without doubling
    // them.
    for (int vez = 0; vez < 2; ++vez) {
        dialogs.expectInput("Cód. Convênio", QStringLiteral("20"));
        dialogs.expect(ui::Warning, "Atenção! Processo concluido");
        form->CopiarRestricaoMMClick();
        dialogs.verify();
    }
    EXPECT_EQ(support::countRows(db(), "MATMEDCONVREST", "CONVENIO = 10"), 2);
    // The copied row brings its flag and its note along, not just the item.
    EXPECT_EQ(coluna(1, "AMBUL").toString(), "N");
    EXPECT_EQ(coluna(1, "OBSERVACAO").toString(), "SO COM GUIA");
    EXPECT_EQ(coluna(2, "UTI").toString(), "S");   // the plan's own row stays
    // The list shows the new row without being reopened by the test, in name order: AGULHA, then
    // DIPIRONA.
    EXPECT_EQ(itensListados(), QList<int>({1, 2}));
}

TEST_F(ConveniosRestricaoMM, theImportAddsTheGroupsItemsThePlanLacks)
{
    preparaItens();
    restricao(kPlano, 2, {{"EMERG", "M"}});
    abre(kPlano);
    lista();
    dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos produtos?", ui::Button::No);
    // Answering No ends the import before anything is written.
    form->ImportarRestricaoMMClick();
    EXPECT_EQ(support::countRows(db(), "MATMEDCONVREST", "CONVENIO = 10"), 1);
    // The import follows the group chosen in the filter, so this run adds item 3 and nothing else.
    form->FiltroRestricaoMM->setCurrentIndex(4);   // "72000001 Contraste"
    dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos produtos?", ui::Button::Yes);
    form->ImportarRestricaoMMClick();
    EXPECT_FALSE(coluna(3, "INDICE").isNull());
    EXPECT_TRUE(coluna(1, "INDICE").isNull());   // another group
    // With "Tudo" the run adds item 1, finds 2 and 3 already there and leaves out item 4, which
    // makes three rows.
    form->FiltroRestricaoMM->setCurrentIndex(0);
    dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos produtos?", ui::Button::Yes);
    form->ImportarRestricaoMMClick();
    dialogs.verify();
    EXPECT_EQ(support::countRows(db(), "MATMEDCONVREST", "CONVENIO = 10"), 3);   // not the uncharged group
    EXPECT_EQ(coluna(2, "EMERG").toString(), "M");
    // Imported rows come in without flags but with the user's stamp, ready for the letters to be
    // chosen.
    EXPECT_TRUE(coluna(1, "AMBUL").isNull());
    EXPECT_EQ(coluna(1, "USER1").toInt(), kMestre);
    // The end of the import is told in the panel and not in a dialog, so no closing message was
    // queued.
    EXPECT_EQ(form->PainelRestricaoMM->text(),
              QStringLiteral("Final da Importação !!! Cobrança diferenciada nos Materiais e Medicamentos"));
    EXPECT_EQ(itensListados().size(), 3);
}

TEST_F(ConveniosRestricaoMM, theAuditBoxTellsTheInsertAndEditUsersAndDates)
{
    preparaItens();
    const QDateTime inclusao(QDate(2025, 3, 1), QTime(8, 0));
    // Only the insertion stamps are given, so the box also has to cope with an empty edit user and
    // date.
    restricao(kPlano, 1, {{"USER1", kMestre}, {"DATA1", inclusao}});
    abre(kPlano);
    db::DataSet& l = lista();
    // Reads the values as the dataset formats them, so the expected text does not depend on a date
    // format written into the test.
    const auto v = [&l](const char* c) { return l.field(QString::fromLatin1(c)).asString(); };
    // The text is built from the current row before the click. The last four arguments stay empty
    // because a restriction has only the insertion and edit stamps to tell.
    dialogs.expect(ui::Information,
                   TextoAuditoria(v("USER1"), v("USER2"), v("DATA1"), v("DATA2"), QString(), QString(), QString(), QString()));
    form->AuditoriaRestricaoMMClick();
    dialogs.verify();
}

}  // namespace
}  // namespace conveniosformtest
