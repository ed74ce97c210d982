// The prevention record screen over a fresh main database: the live Braden total, the
// go-to, the delete question, the lesion rows' cancel, the save before the print, the
// mattress date, the film dates, the lesion groups that follow their kind, and the pages at
// a laptop's screen.
#include <QApplication>
#include <QGroupBox>
#include <QTabWidget>
#include <QLabel>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>

#include "core/xMensagens.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "data/xGanchosPrincipal.h"
#include "inpatient/wounds/prevencao/xLigaPrevencaoLesaoPele.h"
#include "data/xBancoImagensQuadro.h"
#include "inpatient/wounds/prevencao/xFicha_Prevencao2.h"
#include "inpatient/wounds/prevencao/xPrevencaoLesaoPele.h"
#include "inpatient/wounds/xMapaCorporal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/testing/AVista.h"
#include "platform/ui/testing/ConfereJanela.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "inpatient/wounds/BancoDeImagensLargo.h"
#include "platform/ui/DBRadioGroup.h"

namespace prevencaotest {
namespace {

// Each test starts with one patient, one professional and one admission, but no prevention record.
// A test adds its own rows with registro() and lesao(), then opens the form with abre(), because
// the form reads the database when it opens.
class Prevencao : public dadostest::ProgramaTest {
protected:
    // The opening test compares the screen with the literal "300", so a new value here needs the
    // same change there.
    static constexpr int kPaciente = 300;
    static constexpr int kMedico = 40;

    Prevencao() : ProgramaTest(1) {}
    void SetUp() override
    {
        ProgramaTest::SetUp();
        TraduzMensagens();
        entraMestre();
        // The patient and the professional go in before the admission that names them. The
        // admission's key stays in cps, which registro() gives to each record by default.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "ENF ANA"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOSE DA SILVA"}});
        cps = insereAtendimento(kPaciente, kMedico, QDate(2026, 3, 10), {{"CODIGOPLA", 2}});
    }
    void TearDown() override
    {
        // The form goes first, while the database of the base fixture and the area are still
        // there. For a test that never opened it, deleting a null pointer does nothing.
        delete TPrevencaoLesaoPele::Instancia();
        ProgramaTest::TearDown();
    }
    // Inserts straight into the table and returns the generated INDICE. Tests count on colunas
    // replacing a default of the same name, as when a record is given another CODIGOCPS. A form
    // already open needs a refresh to see the row.
    int registro(const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "PELE_INFO",
                                  junta({{"CODIGOCPS", cps}, {"DATA", QDateTime(QDate(2026, 3, 11), QTime(9, 0))}},
                                        colunas),
                                  "INDICE")
            .toInt();
    }
    // The pele argument is the INDICE of the owning PELE_INFO record, while the value returned is
    // the lesion row's own INDICE. Region 12 serves the tests that don't care where the lesion is.
    int lesao(int pele, const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "PELE", junta({{"PELE", pele}, {"PARTEDOCORPO", 12}}, colunas), "INDICE")
            .toInt();
    }
    // Abre is followed by Instancia because the form is a single shared instance. The reference
    // holds until TearDown deletes it.
    TPrevencaoLesaoPele& abre()
    {
        TPrevencaoLesaoPele::Abre(area);
        return *TPrevencaoLesaoPele::Instancia();
    }
    // The arguments follow the order of the six Braden items, with FRICCAO last. A nullptr leaves
    // its item without a score, which is how an incomplete scale is built.
    static QVariantMap braden(const char* a, const char* b, const char* c, const char* d, const char* e,
                              const char* f)
    {
        return {{"PERCEPCAOSENSORIAL", a}, {"UMIDADEPELE", b}, {"ATIVIDADEFISICA", c},
                {"MOBILIDADE", d},         {"NUTRICAO", e},    {"FRICCAO", f}};
    }
    // A name that is not among the groups gives a null pointer, so it must match the form's key
    // exactly, spaces and accents included.
    QGroupBox* grupo(TPrevencaoLesaoPele& f, const QString& nome) { return f.Grupos.value(nome); }

    QMdiArea area;
    ui::testing::ScriptedModal modal;
    int cps = 0;
};

// Two records with opposite scores show which one the form opens on: the first would total 6, the
// last 4+4+4+4+4+3 = 23. Only the last has A_MEDICOS, so the professional's name must come from
// that record too.
TEST_F(Prevencao, abreNoUltimoComPacienteProfissionalEBraden)
{
    registro(braden("1", "1", "1", "1", "1", "1"));
    const int ultimo = registro(junta(braden("4", "4", "4", "4", "4", "3"), {{"A_MEDICOS", kMedico}}));
    TPrevencaoLesaoPele& f = abre();
    EXPECT_EQ(f.PeleInfo->field("INDICE").asInteger(), ultimo);
    EXPECT_EQ(f.w_Braden->text(), "19 a 23 sem risco - Total: 23");
    EXPECT_EQ(f.w_paciente->text(), "JOSE DA SILVA");
    EXPECT_EQ(f.w_codigopac->text(), "300");
    EXPECT_EQ(f.w_med->text(), "ENF ANA");
    EXPECT_EQ(f.Estado->text(), "Navegando...");
}

// A record of a patient and professional of long names still fits the main window's
// area across: the header's rows wrap, each name shown whole.
TEST_F(Prevencao, cabecalhoComNomesLongosCabeNaArea)
{
    db::exec(db(), "UPDATE PACIENTE SET A_NOME = 'MARIA APARECIDA DOS SANTOS NASCIMENTO DE OLIVEIRA' WHERE CODIGOPAC = :P",
             {{"P", kPaciente}});
    db::exec(db(), "UPDATE MEDICOS SET A_NOME = 'ENFERMEIRA ANA CAROLINA DE ALBUQUERQUE' WHERE A_MEDICOS = :M",
             {{"M", kMedico}});
    // Commits both names before the form opens and reads them, yet keeps the transaction open for
    // the inserts that follow.
    db().defaultTransaction().commitRetaining();
    registro({{"A_MEDICOS", kMedico}});
    TPrevencaoLesaoPele& f = abre();
    area.resize(uitest::kLarguraDaAreaDasMesas, uitest::kAlturaDaAreaDasMesas);
    area.show();
    // Widths mean nothing until the layouts have run at the new size, so the layouts are settled
    // and the pending events handled before any measure is taken.
    uitest::assentaLayouts();
    QApplication::processEvents();
    ASSERT_TRUE(f.w_paciente->text().startsWith(QStringLiteral("MARIA APARECIDA")));
    EXPECT_LE(f.minimumSizeHint().width(), uitest::kLarguraDaAreaDasMesas);
    for (QLabel* nome : {f.w_paciente, f.w_med}) {
        // A label narrower than its size hint would cut the name, even with the form itself
        // fitting the area.
        EXPECT_GE(nome->width(), nome->sizeHint().width()) << nome->text().toStdString();
        EXPECT_TRUE(uitest::aVista(*nome)) << nome->text().toStdString();
    }
}

// The total follows each change of a field at once, with no save between, whether the value comes
// through the dataset or through the radio group.
TEST_F(Prevencao, itemVazioLimpaOTotalEOSextoMostra)
{
    registro(braden("1", "1", "1", "1", "1", "1"));
    registro(braden("3", "3", "3", "3", "3", nullptr));
    TPrevencaoLesaoPele& f = abre();
    // The record before showed 6: an incomplete one must not keep that total.
    EXPECT_EQ(f.w_Braden->text(), "");
    f.change();
    // The five filled items give 15, and this sixth one makes 17.
    f.PeleInfo->field("FRICCAO").setValue("2");
    EXPECT_EQ(f.w_Braden->text(), "15 a 18 risco leve - Total: 17");
    // The total rises to 18, so the first choice of this group stores 3 and not 1: the item's
    // position is not its score.
    static_cast<ui::DBRadioGroup*>(f.Campos.value("FRICCAO"))->setItemIndex(0);
    EXPECT_EQ(f.w_Braden->text(), "15 a 18 risco leve - Total: 18");
    f.cancel();
}

// Zero, a negative number, an empty answer and a cancelled question all leave the form where it
// was, without a warning. Only a positive code that matches no record warns.
TEST_F(Prevencao, irParaPeloCodigo)
{
    const int primeiro = registro();
    const int ultimo = registro();
    const struct {
        std::optional<QString> resposta;
        const char* aviso;   // nullptr: none
        int esperado;
    } casos[] = {
        {QString("0"), nullptr, ultimo},
        {QString("-3"), nullptr, ultimo},
        {QString(""), nullptr, ultimo},
        {std::nullopt, nullptr, ultimo},
        {QString::number(primeiro), nullptr, primeiro},
        {QString("999"), "Registro não Encontrado!", ultimo},
    };
    TPrevencaoLesaoPele& f = abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta.value_or("(cancelado)").toStdString());
        // Each case starts from the last record, so the position left by the case before cannot
        // decide the result.
        f.last();
        dialogs.expectInput("Codigo...", c.resposta);
        if (c.aviso) {
            // The failing search starts from the first record instead. Ending on the last one then
            // shows that a code not found moves the form there, and does not merely leave it in
            // place.
            f.first();
            dialogs.expect(ui::Warning, QString::fromUtf8(c.aviso));
        }
        f.BotaoCodigoClick();
        EXPECT_EQ(f.PeleInfo->field("INDICE").asInteger(), c.esperado);
    }
}

// With three records, deleting the middle one leaves the form on the record made after it.
// Deleting that one, which has none after it, falls back to the one before.
TEST_F(Prevencao, excluidoDaLugarAoFeitoDepois)
{
    const int primeiro = registro();
    const int meio = registro();
    const int ultimo = registro();
    TPrevencaoLesaoPele& f = abre();
    ASSERT_TRUE(f.PeleInfo->locate("INDICE", meio));
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    f.remove();
    EXPECT_EQ(f.PeleInfo->field("INDICE").asInteger(), ultimo);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    f.remove();
    EXPECT_EQ(f.PeleInfo->field("INDICE").asInteger(), primeiro);
}

// Answering No must leave the record in the table. The same call answered Yes removes it, so the
// answer alone makes the difference.
TEST_F(Prevencao, excluirPerguntaENaoMantem)
{
    const int indice = registro();
    lesao(indice);
    TPrevencaoLesaoPele& f = abre();
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No);
    f.remove();
    EXPECT_EQ(support::countRows(db(), "PELE_INFO"), 1);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    f.remove();
    EXPECT_EQ(support::countRows(db(), "PELE_INFO"), 0);
    // Its lesion rows stay.
    EXPECT_EQ(support::countRows(db(), "PELE"), 1);
}

TEST_F(Prevencao, cancelarDaLesaoDesfazEdicaoENova)
{
    const int indice = registro();
    lesao(indice, {{"TLOUTROSEDIT", "antes"}});
    TPrevencaoLesaoPele& f = abre();
    ASSERT_EQ(f.Pele->recordCount(), 1);
    EXPECT_TRUE(f.DetalheLesao->isEnabled());
    // An open edit on a lesion row locks Incluir and frees BitBtn3, so a second row cannot be
    // started over unsaved changes. The cancel puts both the old text and the button back.
    f.Pele->edit();
    f.Pele->field("TLOUTROSEDIT").setValue("depois");
    EXPECT_FALSE(f.Incluir->isEnabled());
    EXPECT_TRUE(f.BitBtn3->isEnabled());
    f.BitBtn3Click();
    EXPECT_EQ(f.Pele->field("TLOUTROSEDIT").asString(), "antes");
    EXPECT_TRUE(f.Incluir->isEnabled());

    // The new row already carries its record's key and the region asked for. Cancelling it drops
    // the whole row, which takes the count back to 1.
    f.NovaLesao(30);
    EXPECT_EQ(f.Pele->field("PELE").asInteger(), indice);
    EXPECT_EQ(f.Pele->field("PARTEDOCORPO").asInteger(), 30);
    f.BitBtn3Click();
    EXPECT_EQ(f.Pele->recordCount(), 1);

    f.NovaLesao(31);
    f.Pele->field("PDIABETICO").setValue("6");
    // BitBtn2Click saves the row and must leave it current: region 31 is read again right after
    // the save.
    f.BitBtn2Click();
    EXPECT_EQ(support::countRows(db(), "PELE"), 2);
    EXPECT_EQ(f.Pele->field("PARTEDOCORPO").asInteger(), 31);
    auto* grau = static_cast<ui::DBRadioGroup*>(f.Campos.value("PDIABETICO"));
    ASSERT_GE(grau->itemIndex(), 0);
    EXPECT_EQ(grau->items().at(grau->itemIndex()), QString::fromUtf8("Grau 5 - Gangrena em todo pé"));

    dialogs.expect(ui::Confirmation, QString::fromUtf8("Você gostaria realmente Excluir Região?"), ui::Button::No);
    f.BitBtn4Click();
    EXPECT_EQ(support::countRows(db(), "PELE"), 2);
}

// The catheter and drain groups are hidden by their marks, while the text of the other aspect is
// only disabled. Both follow the field as it changes, before any save.
TEST_F(Prevencao, subgruposCirurgicosEOutroAspectoSeguemSuasMarcas)
{
    const int indice = registro();
    lesao(indice, {{"CCATETER", "N"}, {"CDRENO", "S"}, {"ASPOUTROS", "N"}});
    TPrevencaoLesaoPele& f = abre();
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for
    // everything here, since the area is never shown.
    EXPECT_TRUE(f.SubGrupoCateter->isHidden());
    EXPECT_FALSE(f.SubGrupoDreno->isHidden());
    EXPECT_FALSE(f.Campos.value("ASPOUTROSEDIT")->isEnabled());
    f.Pele->edit();
    f.Pele->field("ASPOUTROS").setValue("S");
    f.Pele->field("CCATETER").setValue("S");
    EXPECT_TRUE(f.Campos.value("ASPOUTROSEDIT")->isEnabled());
    EXPECT_FALSE(f.SubGrupoCateter->isHidden());
    f.BitBtn3Click();
}

// Entering the lesion page hides the left panel and leaving it brings the panel back, even with no
// record at all.
TEST_F(Prevencao, paginaDaLesaoEscondeOPainelEsquerdo)
{
    TPrevencaoLesaoPele& f = abre();
    EXPECT_FALSE(f.PanelEsquerdo->isHidden());
    f.PageControl2->setCurrentWidget(f.TabLesao);
    EXPECT_TRUE(f.PanelEsquerdo->isHidden());
    f.PageControl2->setCurrentIndex(0);
    EXPECT_FALSE(f.PanelEsquerdo->isHidden());
}

// A record without lesion rows gives the detail nothing to write to, so both the detail and the
// delete button stay disabled.
TEST_F(Prevencao, semLesaoDetalheNaoRecebe)
{
    registro();
    TPrevencaoLesaoPele& f = abre();
    EXPECT_TRUE(f.Pele->isEmpty());
    EXPECT_FALSE(f.DetalheLesao->isEnabled());
    EXPECT_FALSE(f.BitBtn4->isEnabled());
}

TEST_F(Prevencao, imprimirGravaONovoAntes)
{
    TPrevencaoLesaoPele& f = abre();
    int impresso = 0;
    // The key is read while the preview is open, so it is the one the print really used. A record
    // printed before its save would have no generated key to show.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
        impresso = f.Ficha->INDICE;
        return 0;
    });
    f.include();
    f.PeleInfo->field("CODIGOCPS").setValue(cps);
    f.BitBtn1Click();
    EXPECT_EQ(f.PeleInfo->state(), db::State::Browse);
    EXPECT_EQ(support::countRows(db(), "PELE_INFO"), 1);
    EXPECT_GT(impresso, 0);
    EXPECT_EQ(f.PeleInfo->field("INDICE").asInteger(), impresso);
}

// The admission is required, so the save fails and stops the print before Ficha exists. The record
// stays in Insert, with what was typed still there to be completed.
TEST_F(Prevencao, imprimirSemAtendimentoRecusadoNaoImprime)
{
    TPrevencaoLesaoPele& f = abre();
    f.include();
    dialogs.expect(ui::Error, "Campo 'Atendimento' deve possuir um valor");
    f.BitBtn1->click();
    EXPECT_EQ(f.PeleInfo->state(), db::State::Insert);
    EXPECT_FALSE(f.Ficha);
    f.cancel();
}

// The mattress date appears only after a type is chosen. isVisibleTo(&f) answers as if the form
// were shown, which lets the test check it without showing any window.
TEST_F(Prevencao, colchaoNovoRecebeTipoEData)
{
    TPrevencaoLesaoPele& f = abre();
    f.include();
    EXPECT_TRUE(f.TiposColchao->isVisibleTo(&f));
    EXPECT_FALSE(f.DataColchao->isVisibleTo(&f));
    // The second choice is stored as code "2", the same code the print turns into "Pneumático".
    f.TiposColchao->setItemIndex(1);
    EXPECT_EQ(f.PeleInfo->field("ICPIRAMIDAL").asString(), "2");
    EXPECT_TRUE(f.DataColchao->isVisibleTo(&f));
    f.PeleInfo->field("ICPIRAMIDALDATA").setValue(QDateTime(QDate(2026, 3, 12), QTime(8, 0)));
    // Without an admission the save would be refused, and there would be no stored row to compare.
    f.PeleInfo->field("CODIGOCPS").setValue(cps);
    f.confirm();
    const int indice = f.PeleInfo->field("INDICE").asInteger();
    EXPECT_EQ(coluna("PELE_INFO", "ICPIRAMIDAL", "INDICE", indice).toString(), "2");
    EXPECT_EQ(coluna("PELE_INFO", "ICPIRAMIDALDATA", "INDICE", indice).toDateTime(),
              QDateTime(QDate(2026, 3, 12), QTime(8, 0)));
}

// Both film dates accept input even with PPS and LHI at "N": neither mark locks them.
TEST_F(Prevencao, datasDaPeliculaSemMarcas)
{
    registro({{"PPS", "N"}, {"LHI", "N"}});
    TPrevencaoLesaoPele& f = abre();
    f.change();
    for (const char* c : {"POFTINSTALACAO", "POFTTROCA"}) {
        QWidget* w = f.Campos.value(c);
        ASSERT_TRUE(w) << c;
        EXPECT_TRUE(w->isEnabled()) << c;
    }
    // An invalid QTime beside a valid date becomes midnight, so only the day is compared after the
    // save.
    f.PeleInfo->field("POFTTROCA").setValue(QDateTime(QDate(2026, 3, 14), QTime()));
    f.confirm();
    EXPECT_EQ(coluna("PELE_INFO", "POFTTROCA", "INDICE", f.PeleInfo->field("INDICE").value()).toDate(),
              QDate(2026, 3, 14));
}

// One mark, TLQUEIMADURA, shows and hides both groups. Hiding must not clear them: the "2" and "3"
// inserted at the start are still in the table after the row is saved with the mark at "N".
TEST_F(Prevencao, queimaduraMostraEEscondeOsDoisGruposGuardandoValores)
{
    const int indice = registro();
    lesao(indice, {{"ETIOLOGIA", "2"}, {"GRAU_QUEIMADURA", "3"}});
    TPrevencaoLesaoPele& f = abre();
    EXPECT_FALSE(!grupo(f, "Etiologia")->isHidden());
    f.Pele->edit();
    f.Pele->field("TLQUEIMADURA").setValue("S");
    EXPECT_TRUE(!grupo(f, "Etiologia")->isHidden());
    EXPECT_TRUE(!grupo(f, "Grau Queimadura")->isHidden());
    f.Pele->field("TLQUEIMADURA").setValue("N");
    EXPECT_FALSE(!grupo(f, "Etiologia")->isHidden());
    EXPECT_FALSE(!grupo(f, "Grau Queimadura")->isHidden());
    f.BitBtn2Click();
    const int linha = f.Pele->field("INDICE").asInteger();
    EXPECT_EQ(coluna("PELE", "ETIOLOGIA", "INDICE", linha).toString(), "2");
    EXPECT_EQ(coluna("PELE", "GRAU_QUEIMADURA", "INDICE", linha).toString(), "3");
}

TEST_F(Prevencao, ganchoDoMenuCriaUmaVezEDepoisSoMaximiza)
{
    registro();
    LigaPrevencaoLesaoPele();
    // This must be a reference: the null assigned at the end has to reach the shared hook itself,
    // so that later tests don't find this screen still attached. A copy would leave it set.
    auto& mostra = MostraPrevencaoLesaoPele();
    ASSERT_TRUE(bool(mostra));
    mostra(area);
    TPrevencaoLesaoPele* primeira = TPrevencaoLesaoPele::Instancia();
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ(primeira->windowTitle(), QString::fromUtf8("Prevenção Lesão de Pele"));
    // The second call must find the open form again: same pointer, and still a single window in
    // the area.
    mostra(area);
    EXPECT_EQ(TPrevencaoLesaoPele::Instancia(), primeira);
    EXPECT_EQ(area.subWindowList().size(), 1);
    mostra = nullptr;
}

// Reads the colour at the region's seed point in the figure as painted now. The number must be a
// known region and the figure one that shows it; region 90, for example, is read on the back.
QColor corRegiao(TPrevencaoLesaoPele& f, int regiao, wounds::Figura figura = wounds::Figura::Frente)
{
    const wounds::RegiaoCorpo* r = wounds::RegiaoPorNumero(regiao);
    return QColor(f.Mapa->figuras().figura(figura).pixel(r->semente(figura).semente()));
}

TEST_F(Prevencao, mapaPintaAsLesoesDoRegistroENomeiaARegiao)
{
    const int velho = registro();
    lesao(velho, {{"PARTEDOCORPO", 90}});
    const int indice = registro();
    lesao(indice, {{"PARTEDOCORPO", 28}});
    lesao(indice, {{"PARTEDOCORPO", 79}});
    TPrevencaoLesaoPele& f = abre();
    // The walk ends on the last row, oldest first: region 79's row is current and red.
    EXPECT_EQ(f.Pele->field("PARTEDOCORPO").asInteger(), 79);
    EXPECT_EQ(f.Mapa->Cabecalho->text(), f.Pele->field("NomeParteCorpo").asString());
    EXPECT_FALSE(f.Mapa->Cabecalho->text().isEmpty());
    EXPECT_EQ(corRegiao(f, 28), wounds::CorLesao);
    EXPECT_EQ(corRegiao(f, 90, wounds::Figura::Costas), wounds::CorBranca);
    // Moving between rows repaints the map: region 28 goes from CorLesao to CorDestaque when its
    // row becomes current, and the header takes its name.
    f.Pele->first();
    EXPECT_EQ(corRegiao(f, 28), wounds::CorDestaque);
    EXPECT_EQ(f.Mapa->Cabecalho->text(), "Região mamária direita");
    // Another record: nothing of this one's paint stays.
    f.first();
    EXPECT_EQ(corRegiao(f, 28), wounds::CorBranca);
    EXPECT_EQ(corRegiao(f, 90, wounds::Figura::Costas), wounds::CorLesao);
}

TEST_F(Prevencao, escolhaGravaORegistroNovoEAchaALinhaMaisAntiga)
{
    TPrevencaoLesaoPele& f = abre();
    f.include();
    f.PeleInfo->field("CODIGOCPS").setValue(cps);
    const wounds::RegiaoCorpo* r = wounds::RegiaoPorNumero(28);
    // A lesion row needs its record's key, so picking a region first saves the new record. As no
    // row exists for region 28, the pick then starts one.
    f.Parte3Click(28, wounds::Figura::Frente, r->frente.semente());
    EXPECT_EQ(f.PeleInfo->state(), db::State::Browse);
    const int indice = f.PeleInfo->field("INDICE").asInteger();
    EXPECT_GT(indice, 0);
    EXPECT_EQ(f.Pele->state(), db::State::Insert);
    EXPECT_EQ(f.Pele->field("PELE").asInteger(), indice);
    // The prevention screen saves the pending row, changed or not, on the next pick.
    f.Parte3Click(28, wounds::Figura::Frente, r->frente.semente());
    EXPECT_EQ(support::countRows(db(), "PELE"), 1);
    EXPECT_EQ(f.Pele->state(), db::State::Browse);
    EXPECT_EQ(corRegiao(f, 28), wounds::CorDestaque);

    // Of two rows of one region the pick finds the older.
    const int antiga = f.Pele->field("INDICE").asInteger();
    // This row goes in behind the form's back, so the dataset is refreshed. The cursor is then put
    // on the newer row, so that finding the older one takes a real move.
    lesao(indice, {{"PARTEDOCORPO", 28}});
    f.Pele->refresh();
    f.Pele->last();
    f.Parte3Click(28, wounds::Figura::Frente, r->frente.semente());
    EXPECT_EQ(f.Pele->field("INDICE").asInteger(), antiga);
}

TEST_F(Prevencao, impressaoLevaAsFigurasComoEstaoEAnexoDoAtendimento)
{
    const int indice = registro();
    lesao(indice, {{"PARTEDOCORPO", 28}});
    lesao(indice, {{"PARTEDOCORPO", 79}});
    TPrevencaoLesaoPele& f = abre();
    f.Pele->first();
    QImage frente;
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
        // The copied QImage keeps its pixels after the preview ends, so they can be checked once
        // the print call has returned. Region 28 is the current row's, hence CorDestaque on paper
        // too.
        frente = f.Ficha->Frente;
        return 0;
    });
    f.BitBtn1Click();
    const QPoint p = wounds::RegiaoPorNumero(28)->frente.semente();
    EXPECT_EQ(QColor(frente.pixel(p)), wounds::CorDestaque);

    f.PageControl2->setCurrentWidget(f.TabSheet8);
    EXPECT_EQ(f.BancoImagens1->tipoAberto(), QStringLiteral("prontuario%1").arg(cps));
    const int outro = insereAtendimento(kPaciente, kMedico, QDate(2026, 3, 12), {{"CODIGOPLA", 2}});
    registro({{"CODIGOCPS", outro}});
    f.PeleInfo->refresh();
    f.last();
    // Loaded only when the page is entered.
    EXPECT_EQ(f.BancoImagens1->tipoAberto(), QStringLiteral("prontuario%1").arg(cps));
    // Leaving the page and entering it again is what loads the bank of the other admission; moving
    // to another record does not.
    f.PageControl2->setCurrentIndex(0);
    f.PageControl2->setCurrentWidget(f.TabSheet8);
    EXPECT_EQ(f.BancoImagens1->tipoAberto(), QStringLiteral("prontuario%1").arg(outro));
}

// At the main window's desk area of a 1366x768 screen no page scrolls sideways, and the
// image bank, too wide to stand beside the Braden scale, stands above it in sight.
TEST_F(Prevencao, cadaPaginaCabeNaLarguraDaTelaEOBancoDeImagensAVista)
{
    woundstest::BancoDeImagensLargo banco;
    area.resize(uitest::kLarguraDaAreaDasMesas, uitest::kAlturaDaAreaDasMesas);
    TPrevencaoLesaoPele& f = abre();
    area.show();
    auto* corpo = f.findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    ASSERT_NE(corpo, nullptr);
    for (int i = 0; i < f.PageControl2->count(); ++i) {
        SCOPED_TRACE(f.PageControl2->tabText(i).toStdString());
        f.PageControl2->setCurrentIndex(i);
        uitest::assentaLayouts();
        QApplication::processEvents();
        // Comparing the joined list with an empty string makes a failure print the widgets that
        // are too wide.
        EXPECT_EQ(uitest::largosDemais(f, true).join(QLatin1Char('\n')), QString());
        EXPECT_FALSE(corpo->horizontalScrollBar()->isVisible());
    }
    // The loop leaves the last page open and the bank is looked for there, so the order of the
    // pages matters to this check.
    EXPECT_TRUE(uitest::aVista(*f.BancoImagens1));
}

}  // namespace
}  // namespace prevencaotest
