// The wound-dressing record screen over a fresh main database: the attendance check, the
// new record against another workstation's, copy and print saving the pending change,
// the lesion pages' dependent controls and choice clearing, the pick, the lookups held
// while a lesion row is pending and the attendance list.
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include "core/xMensagens.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "data/xGanchosPrincipal.h"
#include "inpatient/nursing/xQuadrosEnfermagem.h"
#include "inpatient/wounds/xCurativos.h"
#include "inpatient/wounds/xFicha_Curativo.h"
#include "inpatient/wounds/xLigaCurativos.h"
#include "inpatient/wounds/xMapaCorporal.h"
#include "inpatient/wounds/xPaginasLesao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/testing/ConfereJanela.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "inpatient/wounds/BancoDeImagensLargo.h"

#include <QTest>
#include "data/xJanelaPrincipal.h"

namespace curativostest {
namespace {

using wounds::Figura;

// Drives the TCurativos window over rows put straight into the database, calling its handlers or
// clicking its controls and then reading its data sets, its labels or the tables. SetUp leaves one
// patient, the professional 40 and one attendance; records (PELEGRUPO_INFO) and their lesion rows
// (PELEGRUPO) are usually added before abre, because the window opens on what is stored. Answers
// to message boxes and inputs are queued in dialogs before the action that raises them, and the
// print preview's in modal. The window is a single kept instance, which TearDown deletes before
// the base fixture ends.
class Curativos : public dadostest::ProgramaTest {
protected:
    Curativos() : ProgramaTest(1) {}
    void SetUp() override
    {
        ProgramaTest::SetUp();
        TraduzMensagens();
        entraMestre();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 40}, {"A_NOME", "ENF ANA"}});
        codigopac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "JOSE DA SILVA"}, {"CONVENIO", 1}}, "CODIGOPAC").toInt();
        // atendimento reads codigopac, so the patient has to be in by now. Kind 3 is one that the
        // attendance check accepts.
        cps = atendimento(3);
    }
    void TearDown() override
    {
        // This relies on Instancia giving null when no window is left, as after the test on the
        // patient's sex, which deletes its own; deleting null does nothing.
        delete TCurativos::Instancia();
        ProgramaTest::TearDown();
    }
    // The kind goes into CODIGOPLA, and extra adds columns such as DATASAIDA for a discharged
    // patient.
    int atendimento(int tipo, const QVariantMap& extra = {})
    {
        return insereAtendimento(codigopac, 0, QDate(2026, 2, 1), junta({{"CODIGOPLA", tipo}}, extra));
    }
    // Values in extra win over the defaults: passing CODIGOCPS is how a test puts a record under
    // another attendance than cps. The default DATA is the same for every record, so records made
    // this way differ in age only by INDICE.
    int registro(const QVariantMap& extra = {})
    {
        return support::insertRow(db(), "PELEGRUPO_INFO",
                                  junta({{"CODIGOCPS", cps}, {"DATA", QDateTime(QDate(2026, 2, 2), QTime(8, 0))}, {"USER1", 1}},
                                        extra),
                                  "INDICE")
            .toInt();
    }
    // pele is the INDICE of the record that owns the row; the result is the row's own INDICE.
    int lesao(int pele, int parte, const QVariantMap& extra = {})
    {
        return support::insertRow(db(), "PELEGRUPO", junta({{"PELE", pele}, {"PARTEDOCORPO", parte}}, extra), "INDICE").toInt();
    }
    // Calling this again gives the same window, not a second one. The reference holds until the
    // instance is deleted.
    TCurativos& abre()
    {
        TCurativos::Abre(area);
        return *TCurativos::Instancia();
    }
    // The query must name its key :K. It reads the table itself, so an edit that a data set has
    // not posted yet does not show here, which is what lets the tests prove that something was
    // saved.
    QVariant coluna(const char* sql, int chave)
    {
        return db::scalar(db(), QString::fromLatin1(sql), {{"K", chave}});
    }
    // The user is professional 40 and the main window works on the fixture's attendance,
    // as a new record takes them, until atendimentoDevolvido.
    void atendimentoDaJanelaEProfissionalDoUsuario()
    {
        db::exec(db(), "UPDATE USUARIOS SET MEDICO = 40 WHERE CODIGO = :U", {{"U", kMestre}});
        db().defaultTransaction().commitRetaining();
        // Refreshed after the commit, so that the user's loaded row carries the new MEDICO before
        // a record is started.
        Dados->Vendedor->refresh();
        atendimentoAntes = JanelaPrincipal().PacienteAtual;
        // The function holds this fixture, so it must be gone before the fixture is; a test that
        // calls this helper has to call atendimentoDevolvido as well.
        JanelaPrincipal().PacienteAtual = [this] { return cps; };
    }
    void atendimentoDevolvido() { JanelaPrincipal().PacienteAtual = atendimentoAntes; }
    static QPoint semente(int regiao)
    {
        // The point belongs to the front figure, so callers pair it with Figura::Frente. The
        // region is dereferenced at once, so its number must be one that the map knows.
        return wounds::RegiaoPorNumero(regiao)->frente.semente();
    }

    QMdiArea area;
    ui::testing::ScriptedModal modal;
    int codigopac = 0;
    int cps = 0;
    // Holds the main window's own function between the two helpers above; it is empty until the
    // first of them has run.
    decltype(JanelaPrincipal().PacienteAtual) atendimentoAntes;
};

TEST_F(Curativos, abreNoRegistroMaisNovoComPacienteEProfissional)
{
    registro();
    // Only this record has a professional and a lesion, so the name in w_med and the coloured
    // region below can come from no other.
    const int novo = registro({{"A_MEDICOS", 40}});
    lesao(novo, 28);
    TCurativos& f = abre();
    EXPECT_EQ(f.PELEGRUPO_INFO->field("INDICE").asInteger(), novo);
    EXPECT_EQ(f.w_paciente->text(), "JOSE DA SILVA");
    EXPECT_EQ(f.w_med->text(), "ENF ANA");
    EXPECT_EQ(f.Estado->text(), "Navegando...");
    // The repaint's walk highlights each row before painting it: one row ends in the lesion colour.
    EXPECT_EQ(QColor(f.Mapa->figuras().frente.pixel(semente(28))), wounds::CorLesao);
}

TEST_F(Curativos, irParaPeloCodigo)
{
    const int primeiro = registro();
    const int ultimo = registro();
    // Zero, an empty text and a cancelled input leave the record where it is without a word; a
    // number that no record has warns and stays as well.
    const struct {
        std::optional<QString> resposta;
        const char* aviso;   // null: none
        int esperado;
    } casos[] = {
        {QString("0"), nullptr, ultimo},        {QString(""), nullptr, ultimo},
        {std::nullopt, nullptr, ultimo},        {QString::number(primeiro), nullptr, primeiro},
        {QString("999"), "Registro não Encontrado!", ultimo},
    };
    TCurativos& f = abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta.value_or("(cancelado)").toStdString());
        // Each case starts from the newest record; otherwise the case after the successful jump
        // would start from primeiro and its expected value would be wrong.
        f.Button1Click(Direcao::Ultimo);
        dialogs.expectInput("Codigo...", c.resposta);
        if (c.aviso)
            dialogs.expect(ui::Warning, QString::fromUtf8(c.aviso));
        f.BotaoCodigoClick();
        EXPECT_EQ(f.PELEGRUPO_INFO->field("INDICE").asInteger(), c.esperado);
        // The data set holds just the record in view, so a jump loads another record instead of
        // moving along a list.
        EXPECT_EQ(f.PELEGRUPO_INFO->recordCount(), 1);
    }
}

// After a delete the screen shows the deleted record's neighbour: the next one, else the one
// before; the newest record of the table (another desk's) is not where it lands.
TEST_F(Curativos, excluirVaiParaOVizinho)
{
    const int primeiro = registro();
    const int segundo = registro();
    const int terceiro = registro();
    const int deOutraEstacao = registro();
    TCurativos& f = abre();
    // The cases build on each other. With segundo gone, the next one is terceiro; deOutraEstacao
    // is the last, so its deletion falls back to terceiro; then terceiro has nothing after it and
    // segundo no longer exists, which leaves primeiro.
    const struct {
        int excluido;
        int esperado;
    } casos[] = {{segundo, terceiro}, {deOutraEstacao, terceiro}, {terceiro, primeiro}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.excluido);
        dialogs.expectInput("Codigo...", QString::number(c.excluido));
        f.BotaoCodigoClick();
        dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
        f.ExcluirClick();
        // Checked inside the loop, so that a question that was never asked is reported under its
        // own case.
        dialogs.verify();
        EXPECT_EQ(coluna("SELECT COUNT(*) FROM PELEGRUPO_INFO WHERE INDICE = :K", c.excluido).toInt(), 0);
        EXPECT_EQ(f.PELEGRUPO_INFO->field("INDICE").asInteger(), c.esperado);
        EXPECT_EQ(f.PELEGRUPO_INFO->recordCount(), 1);
    }
}

TEST_F(Curativos, atendimentoRecusadoMantemOValor)
{
    struct Caso {
        int tipo;
        QVariantMap extra;
        const char* mensagem;   // null: accepted
        ui::MessageKind tipoMensagem;
    };
    // Kind 7 appears twice: it is accepted without a DATASAIDA and refused with one. Kind 1 is
    // refused with the same message as an attendance that does not exist.
    const Caso casos[] = {
        {1, {}, "Prontuário não encontrado", ui::Error},
        {2, {}, nullptr, ui::Error},
        {3, {}, nullptr, ui::Error},
        {7, {}, nullptr, ui::Error},
        {7, {{"DATASAIDA", QDate(2026, 2, 3)}}, "Paciente se Encontra de Alta!", ui::Warning},
        {0, {}, "Prontuário não encontrado", ui::Error},   // no such attendance
    };
    TCurativos& f = abre();
    f.IncluirClick();
    // A good value goes in first, so that the first case, a refusal, has something to fall back
    // to: the field must still hold cps after it.
    f.PELEGRUPO_INFO->field("CODIGOCPS").setValue(cps);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Kind 0 inserts nothing and uses a number that no attendance has.
        const int codigo = c.tipo == 0 ? 99999 : atendimento(c.tipo, c.extra);
        const int antes = f.PELEGRUPO_INFO->field("CODIGOCPS").asInteger();
        if (c.mensagem)
            dialogs.expect(c.tipoMensagem, QString::fromUtf8(c.mensagem));
        // A refusal reaches the caller as db::Abort once its message has been shown. It is
        // swallowed because the field's value and the state are what count; any other exception
        // still fails the test.
        try {
            f.PELEGRUPO_INFO->field("CODIGOCPS").setValue(codigo);
        } catch (const db::Abort&) {
        }
        EXPECT_EQ(f.PELEGRUPO_INFO->field("CODIGOCPS").asInteger(), c.mensagem ? antes : codigo);
        EXPECT_EQ(f.PELEGRUPO_INFO->state(), db::State::Insert);
        dialogs.verify();
    }
    // The discharged attendance still showed its patient before it was refused.
    EXPECT_EQ(f.w_paciente->text(), "JOSE DA SILVA");
    // The new record is still pending, so it is dropped before the window goes.
    f.NaoConfirmarClick();
}

TEST_F(Curativos, novoRegistroConfirmadoFicaNoProprioMesmoComOutroMaisNovo)
{
    TCurativos& f = abre();
    f.IncluirClick();
    EXPECT_EQ(f.Estado->text(), "Incluindo...");
    f.PELEGRUPO_INFO->field("CODIGOCPS").setValue(cps);
    // Another workstation saves a record between this one's insert and its reopening.
    auto outra = secondConnection();
    const int outroAtendimento = atendimento(2);
    int doOutro = 0;
    // The window's own handler is kept and called from the replacement, because the reopening
    // under test happens there. The replacement runs when this record is already posted but not
    // yet reopened, which is the gap the other workstation's record has to fall into.
    const auto depois = f.PELEGRUPO_INFO->afterPost;
    f.PELEGRUPO_INFO->afterPost = [&](db::DataSet& d) {
        doOutro = support::insertRow(*outra, "PELEGRUPO_INFO",
                                     {{"CODIGOCPS", outroAtendimento}, {"DATA", QDateTime::currentDateTime()}}, "INDICE")
                      .toInt();
        // Without the commit the window's connection could not see the other record, and there
        // would be nothing to mistake for its own.
        outra->defaultTransaction().commit();
        depois(d);
    };
    // The first region picked stores the new record.
    f.parte28Click(28, Figura::Frente, semente(28));
    // The replacement refers to this test's local variables, so it must not stay on the data set
    // after they end.
    f.PELEGRUPO_INFO->afterPost = depois;
    EXPECT_EQ(f.PELEGRUPO_INFO->state(), db::State::Browse);
    // Proves that the other record really is the newer one; if it were not, landing on the newest
    // record would also pass the checks around this one.
    EXPECT_GT(doOutro, f.PELEGRUPO_INFO->field("INDICE").asInteger());
    EXPECT_EQ(f.PELEGRUPO_INFO->field("CODIGOCPS").asInteger(), cps);
    EXPECT_EQ(f.PELEGRUPO_INFO->field("USER1").asInteger(), kMestre);
}

TEST_F(Curativos, copiaEImpressaoGravamAAlteracaoPendente)
{
    const int r = registro();
    lesao(r, 5, {{"GAZES", "1"}, {"QUANTGAZE", 2}});
    TCurativos& f = abre();

    f.AlterarClick();
    f.PELEGRUPO_INFO->field("A_MEDICOS").setValue(40);
    int impresso = 0;
    // Runs while the preview is up and notes the record the window is on at that moment; the 0 is
    // the answer the preview closes with.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
        impresso = f.PELEGRUPO_INFO->field("INDICE").asInteger();
        return 0;
    });
    f.BitBtn1Click();
    // The edit was never confirmed, so the table can hold 40 only if printing posted it.
    EXPECT_EQ(coluna("SELECT A_MEDICOS FROM PELEGRUPO_INFO WHERE INDICE = :K", r).toInt(), 40);
    EXPECT_EQ(impresso, r);
    EXPECT_EQ(f.PELEGRUPO_INFO->field("INDICE").asInteger(), r);
    // The test itself inserted nothing into PELE_ITEM, so these rows were made for the record
    // along the way.
    EXPECT_GT(coluna("SELECT COUNT(*) FROM PELE_ITEM WHERE PELE = :K", r).toInt(), 0);

    f.AlterarClick();
    // A second pending edit, this time for the copy: the date must reach the original record, not
    // just its duplicate.
    f.PELEGRUPO_INFO->field("DATA").setValue(QDateTime(QDate(2026, 2, 4), QTime(10, 0)));
    dialogs.expect(ui::Warning, "Deseja realmente duplicar a prescricão do paciente?", ui::Button::Yes);
    dialogs.expect(ui::Information, "Cópia Realizada com sucesso");
    f.BitBtn5Click();
    EXPECT_EQ(coluna("SELECT DATA FROM PELEGRUPO_INFO WHERE INDICE = :K", r).toDateTime(), QDateTime(QDate(2026, 2, 4), QTime(10, 0)));
    // The window moves on to the copy, and the single lesion row counted below came along with it.
    const int copia = f.PELEGRUPO_INFO->field("INDICE").asInteger();
    EXPECT_NE(copia, r);
    EXPECT_EQ(f.Pelegrupo->recordCount(), 1);
}

TEST_F(Curativos, impressaoRecusadaNaoImprime)
{
    TCurativos& f = abre();
    // No attendance is given, so the save that comes before printing fails. The record must stay
    // in Insert with its data, and no Ficha may be created.
    f.IncluirClick();
    dialogs.expect(ui::Error, "Campo 'Atendimento' deve possuir um valor");
    f.BitBtn1->click();
    EXPECT_EQ(f.PELEGRUPO_INFO->state(), db::State::Insert);
    EXPECT_FALSE(f.Ficha);
    f.NaoConfirmarClick();
}

TEST_F(Curativos, escolhaGravaORegistroEmInclusaoECriaALinha)
{
    TCurativos& f = abre();
    f.IncluirClick();
    f.PELEGRUPO_INFO->field("CODIGOCPS").setValue(cps);
    // One pick does two things in a fixed order: it posts the record, which gives it an INDICE,
    // and then starts a lesion row whose PELE is that INDICE.
    f.parte28Click(28, Figura::Frente, semente(28));
    EXPECT_EQ(f.PELEGRUPO_INFO->state(), db::State::Browse);
    const int r = f.PELEGRUPO_INFO->field("INDICE").asInteger();
    EXPECT_GT(r, 0);
    EXPECT_EQ(f.Pelegrupo->state(), db::State::Insert);
    EXPECT_EQ(f.Pelegrupo->field("PELE").asInteger(), r);
    // The window is not shown in this test, so isVisible would be false either way; isVisibleTo
    // tells whether the panel would show if its window did.
    EXPECT_FALSE(f.PanelBottom->isVisibleTo(&f));
    // A lookup now would move the record under the pending row.
    EXPECT_FALSE(f.SpeedButton1->isEnabled());
    EXPECT_FALSE(f.SpeedButton2->isEnabled());
    EXPECT_FALSE(f.SpeedButton3->isEnabled());
    // Posts the lesion row, which brings back the panel and the lookups.
    f.BitBtn2Click();
    EXPECT_EQ(f.Pelegrupo->state(), db::State::Browse);
    EXPECT_TRUE(f.PanelBottom->isVisibleTo(&f));
    EXPECT_TRUE(f.SpeedButton1->isEnabled());
    EXPECT_EQ(f.Mapa->Cabecalho->text(), "Região mamária direita");
    // Picking the same region again has to find the stored row; a second insert would make the
    // count 2.
    f.parte28Click(28, Figura::Frente, semente(28));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM PELEGRUPO WHERE PELE = :K", r).toInt(), 1);
}

// "Confirmar" stores no record without a lesion; a new one starts with the inpatient the
// main window works on and the user's professional.
TEST_F(Curativos, registroSemLesaoRecusadoENovoComAtendimentoEProfissional)
{
    atendimentoDaJanelaEProfissionalDoUsuario();
    TCurativos& f = abre();
    f.IncluirClick();
    // The function is needed only while IncluirClick fills in the new record, so it is put back
    // before the first check that could end the test.
    atendimentoDevolvido();
    EXPECT_EQ(f.PELEGRUPO_INFO->field("CODIGOCPS").asInteger(), cps);
    EXPECT_EQ(f.PELEGRUPO_INFO->field("A_MEDICOS").asInteger(), 40);
    const QString aviso = QString::fromUtf8("Nenhuma lesão registrada!\rEscolha no mapa a região da lesão antes de gravar.");
    dialogs.expect(ui::Warning, aviso);
    f.Confirmar->click();
    EXPECT_EQ(f.PELEGRUPO_INFO->state(), db::State::Insert);
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM PELEGRUPO_INFO WHERE CODIGOCPS = :K", cps).toInt(), 0);
    // A stored record whose lesion rows name no region is refused the same way.
    f.NaoConfirmarClick();
    const int r = registro();
    // This row has no PARTEDOCORPO, so merely counting the record's lesion rows would let it
    // through.
    support::insertRow(db(), "PELEGRUPO", {{"PELE", r}});
    dialogs.expectInput("Codigo...", QString::number(r));
    f.BotaoCodigoClick();
    // The steps below edit whatever record is in view, so the test stops here if the jump failed.
    ASSERT_EQ(f.PELEGRUPO_INFO->field("INDICE").asInteger(), r);
    f.AlterarClick();
    dialogs.expect(ui::Warning, aviso);
    f.ConfirmarClick();
    // The state is Edit and not Insert because this record was already stored; the refusal keeps
    // the change pending.
    EXPECT_EQ(f.PELEGRUPO_INFO->state(), db::State::Edit);
}

// A click anywhere on a region's area picks it, as its button does; on an outline nothing.
TEST_F(Curativos, cliqueNaAreaDaRegiaoEscolhe)
{
    const int r = registro();
    TCurativos& f = abre();
    ASSERT_EQ(f.PELEGRUPO_INFO->field("INDICE").asInteger(), r);
    const QPoint s = semente(28);
    // A null point, which is (0, 0), means that nothing has been found yet. No real hit can look
    // like that, since the check below shows that this corner belongs to no region.
    QPoint dentro;
    // Tries the pixels 3 to 11 to the right of the seed, two rows down, and keeps the first that
    // belongs to region 28. The click then lands on the region's area away from the seed itself.
    for (int dx = 3; dx < 12 && dentro.isNull(); ++dx)
        if (wounds::RegiaoNoPonto(Figura::Frente, s + QPoint(dx, 2)) == 28)
            dentro = s + QPoint(dx, 2);
    ASSERT_FALSE(dentro.isNull());
    EXPECT_EQ(wounds::RegiaoNoPonto(Figura::Frente, QPoint(0, 0)), 0) << "the background is no region";
    // The point was found in the figure's own coordinates and is used unchanged as a position in
    // the widget.
    QTest::mouseClick(f.Mapa->Image1, Qt::LeftButton, {}, dentro);
    EXPECT_EQ(f.Pelegrupo->state(), db::State::Insert);
    EXPECT_EQ(f.Pelegrupo->field("PARTEDOCORPO").asInteger(), 28);
    EXPECT_TRUE(f.TabSheet7->isEnabled()) << "the lesion's pages";
    EXPECT_EQ(QColor(f.Mapa->figuras().frente.pixel(dentro)), wounds::CorLesao);
}

// The regions follow the patient's sex: a woman's map neither shows nor picks the scrotal
// region, a man's does.
TEST_F(Curativos, regioesSeguemOSexoDoPaciente)
{
    // The search covers seven columns by four rows from the seed on, and runs once because the
    // area is the same for both passes; what changes is whether a click there counts.
    const QPoint s = semente(40);
    QPoint dentro;
    for (int dy = 0; dy < 4 && dentro.isNull(); ++dy)
        for (int dx = 0; dx < 7 && dentro.isNull(); ++dx)
            if (wounds::RegiaoNoPonto(Figura::Frente, s + QPoint(dx, dy)) == 40)
                dentro = s + QPoint(dx, dy);
    ASSERT_FALSE(dentro.isNull());
    for (const char* sexo : {"F", "M"}) {
        SCOPED_TRACE(sexo);
        const bool mulher = QLatin1String(sexo) == QLatin1String("F");
        // Stored and committed before the window opens, as the map takes the sex from the patient
        // of the record in view.
        db::exec(db(), "UPDATE PACIENTE SET SEXO = :S WHERE CODIGOPAC = :P", {{"S", QString::fromLatin1(sexo)}, {"P", codigopac}});
        db().defaultTransaction().commitRetaining();
        registro();
        TCurativos& f = abre();
        QToolButton* escrotal = f.Mapa->Botoes.value(QStringLiteral("parte40"));
        ASSERT_NE(escrotal, nullptr);
        EXPECT_EQ(escrotal->isVisibleTo(f.Mapa), !mulher);
        QTest::mouseClick(f.Mapa->Image1, Qt::LeftButton, {}, dentro);
        // The same click starts a lesion row for the man and does nothing for the woman.
        EXPECT_EQ(f.Pelegrupo->state() == db::State::Insert, !mulher);
        if (!mulher) {
            EXPECT_EQ(f.Pelegrupo->field("PARTEDOCORPO").asInteger(), 40);
        }
        // A lesion row left pending is dropped before its window is deleted.
        if (f.Pelegrupo->state() == db::State::Insert)
            f.Pelegrupo->cancel();
        // abre would otherwise return the kept window, and the second pass would not open one on
        // the changed patient.
        delete TCurativos::Instancia();
    }
}

// Once a new record names its patient and professional, the header strip still fits the
// main window's area: its rows wrap, no box is pushed off the screen or squeezed.
TEST_F(Curativos, cabecalhoCabeNaAreaAoIncluir)
{
    // Long names for both patient and professional make the strip as demanding as it is likely to
    // get.
    db::exec(db(), "UPDATE PACIENTE SET A_NOME = 'MARIA APARECIDA DOS SANTOS NASCIMENTO DE OLIVEIRA' "
                   "WHERE CODIGOPAC = :P",
             {{"P", codigopac}});
    db::exec(db(), "UPDATE MEDICOS SET A_NOME = 'ENFERMEIRA ANA CAROLINA DE ALBUQUERQUE' WHERE A_MEDICOS = 40");
    atendimentoDaJanelaEProfissionalDoUsuario();
    TCurativos& f = abre();
    area.resize(uitest::kLarguraDaAreaDasMesas, uitest::kAlturaDaAreaDasMesas);
    area.show();
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    atendimentoDevolvido();
    // The names arrived with the click and changed what the rows need, so the layouts must settle
    // before anything is measured.
    uitest::assentaLayouts();
    QApplication::processEvents();
    ASSERT_EQ(f.PELEGRUPO_INFO->state(), db::State::Insert);
    ASSERT_TRUE(f.w_paciente->text().startsWith(QStringLiteral("MARIA APARECIDA")));
    EXPECT_LE(f.minimumSizeHint().width(), uitest::kLarguraDaAreaDasMesas);
    EXPECT_EQ(uitest::largosDemais(f, true).join(QLatin1Char('\n')), QString());
    // The controls are of different classes, and a braced list in a loop needs one type, hence the
    // casts.
    for (QWidget* w : {static_cast<QWidget*>(f.w_DataHora), static_cast<QWidget*>(f.w_Medico),
                       static_cast<QWidget*>(f.w_CodigoCPS), static_cast<QWidget*>(f.w_paciente),
                       static_cast<QWidget*>(f.w_med), static_cast<QWidget*>(f.BotaoAuditoria)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // A box can be in sight and still be too narrow for its content, so the width is compared
        // with the one it asks for.
        EXPECT_GE(w->width(), w->sizeHint().width()) << "squeezed";
        EXPECT_TRUE(uitest::aVista(*w));
    }
    f.NaoConfirmarClick();
}

TEST_F(Curativos, controlesDependentesSeguemALinha)
{
    const int r = registro();
    // The two rows differ in nearly every flag, so going from the first to the second shows that
    // controls are hidden again and not only shown.
    lesao(r, 3, {{"TLQUEIMADURA", "S"}, {"SLSOROFISI", "S"}, {"ALGINATOS", "1"}, {"ASPOUTRO", "S"}});
    lesao(r, 4, {{"TLOSTOMIA", "S"}, {"SLPROTOSAN", "S"}, {"ALGINATOS", "2"}});
    TCurativos& f = abre();
    wounds::PaginasLesao& p = *f.PageControl2;
    // isHidden looks at the control's own flag, so a control on a lesion page that is not the
    // current one still counts as visible.
    const auto visivel = [&](const char* c) { return !p.controle(c)->isHidden(); };
    // Asked relative to the page control, so that disabling something above it does not affect the
    // answer.
    const auto habilitado = [&](const char* c) { return p.controle(c)->isEnabledTo(&p); };
    struct Caso {
        int parte;
        bool queimadura, soroVisivel, limpezaHabilitada, tamanhoAlginato, estoma, outroAspecto;
    };
    // In region 4, SLPROTOSAN without SLSOROFISI leaves QUANTSOLUCAO enabled while its label and
    // TIPOSOLUCAO are hidden. ALGINATOS 2 hides the size field that ALGINATOS 1 shows in region 3.
    for (const Caso& c : {Caso{3, true, true, true, true, false, true}, Caso{4, false, false, true, false, true, false}}) {
        SCOPED_TRACE(c.parte);
        ASSERT_TRUE(f.Pelegrupo->locate("PARTEDOCORPO", c.parte));
        EXPECT_EQ(visivel("ETIOLOGIA"), c.queimadura);
        EXPECT_EQ(visivel("GRAU_QUEIMADURA"), c.queimadura);
        EXPECT_EQ(visivel("TIPOSOLUCAO"), c.soroVisivel);
        EXPECT_EQ(!p.rotulo("QUANTSOLUCAO")->isHidden(), c.soroVisivel);
        EXPECT_EQ(habilitado("QUANTSOLUCAO"), c.limpezaHabilitada);
        EXPECT_EQ(visivel("ALGINATOSTAMANHO"), c.tamanhoAlginato);
        EXPECT_EQ(visivel("OSTOMIA"), c.estoma);
        EXPECT_EQ(!p.grupo("GrupoCaractEstoma")->isHidden(), c.estoma);
        EXPECT_EQ(!p.grupo("GrupoPrescEstoma")->isHidden(), c.estoma);
        EXPECT_EQ(habilitado("ASPOUTROEDIT"), c.outroAspecto);
    }
}

TEST_F(Curativos, cancelarDoGrupoLimpaAColunaEGrava)
{
    const int r = registro();
    const int linha = lesao(r, 9, {{"ODOR", "3"}});
    TCurativos& f = abre();
    auto* odor = static_cast<ui::DBRadioGroup*>(f.PageControl2->controle("ODOR"));
    // The popup call tells the window which group the menu was opened on; Cancelar1Click then
    // clears that group's column, so the order matters.
    f.DBRadioGroup1ContextPopup(odor);
    EXPECT_EQ(f.Cancelar1->text(), "Cancelar");
    f.Cancelar1Click();
    // Back in Browse without a confirmation: the menu command posts the row itself, and the table
    // read below already finds the null.
    EXPECT_EQ(f.Pelegrupo->state(), db::State::Browse);
    EXPECT_TRUE(coluna("SELECT ODOR FROM PELEGRUPO WHERE INDICE = :K", linha).isNull());
    EXPECT_EQ(odor->itemIndex(), -1);
}

TEST_F(Curativos, listaDeAtendimentosSoComValor)
{
    const int r = registro();
    const int outro = atendimento(2);
    // A second record under another attendance, so that an unfiltered list would count 2 where the
    // checks expect 1.
    registro({{"CODIGOCPS", outro}});
    TCurativos& f = abre();
    abre();   // the kept window again: no second one
    EXPECT_EQ(area.subWindowList().size(), 1);
    f.PageControl1->setCurrentWidget(f.TabSheet4);
    EXPECT_EQ(f.Atendimentos->recordCount(), 1);
    // Text that is no number closes the list instead of showing every record.
    f.Edit1->setText("abc");
    EXPECT_FALSE(f.Atendimentos->active());
    f.Edit1->setText(QString::number(cps));
    EXPECT_EQ(f.Atendimentos->recordCount(), 1);
    EXPECT_EQ(f.Atendimentos->field("INDICE").asInteger(), r);
    // Activating the window again goes back to the first page, whatever page was left open.
    f.FormActivate();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet7);
}

TEST_F(Curativos, ligacaoAbreOsCurativosPelaJanelaPrincipal)
{
    LigaCurativos();
    ASSERT_TRUE(MostraCurativos());
    MostraCurativos()(area);
    EXPECT_NE(TCurativos::Instancia(), nullptr);
    // Both hooks outlive this test, so they are cleared to keep the tests after it from finding
    // them set.
    MostraCurativos() = nullptr;
    FabricaQuadroCurativo() = nullptr;
}

}  // namespace
}  // namespace curativostest

namespace curativostest {
namespace {

// On the small screen the whole dressing screen fits the main window's area: no page, nor
// any box or row on it, wider (the image bank's page needs the whole width). Its commands,
// the lesion row's and the record's, stand below the scrolled body, in sight on every page.
TEST_F(Curativos, cabeNaTelaPequena)
{
    // Has to exist before abre, because the factory it replaces is used when the form builds its
    // image bank. Its destructor clears the factory at the end of the test.
    woundstest::BancoDeImagensLargo banco;
    TCurativos& f = abre();
    area.resize(uitest::kLarguraDaAreaDasMesas, uitest::kAlturaDaAreaDasMesas);
    area.show();
    auto* rolagem = f.findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    ASSERT_NE(rolagem, nullptr);
    const QList<const QWidget*> comandos = {f.BitBtn2,  f.BitBtn3, f.BitBtn4,   f.Button1,      f.Button2,
                                            f.Button3,  f.Button4, f.Incluir,   f.Alterar,      f.Excluir,
                                            f.Confirmar, f.NaoConfirmar, f.BitBtn1, f.BitBtn5};
    for (int i = 0; i < f.PageControl1->count(); ++i) {
        // Each page is made current and laid out before it is measured, since the sizes of a page
        // never shown are not settled.
        f.PageControl1->setCurrentIndex(i);
        uitest::assentaLayouts();
        QApplication::processEvents();
        SCOPED_TRACE(f.PageControl1->tabText(i).toStdString());
        EXPECT_LE(f.minimumSizeHint().width(), uitest::kLarguraDaAreaDasMesas);
        EXPECT_LE(f.minimumSizeHint().height(), uitest::kAlturaDaAreaDasMesas);
        EXPECT_EQ(uitest::largosDemais(f, true).join(QLatin1Char('\n')), QString());
        // A command inside the scrolled body could be scrolled away even if it is in sight now, so
        // its place in the widget tree is checked as well as its visibility.
        for (const QWidget* c : comandos)
            EXPECT_FALSE(rolagem->isAncestorOf(c)) << c->objectName().toStdString();
        EXPECT_EQ(uitest::foraDeVista(comandos).join(QLatin1Char(' ')), QString());
    }
}

// Beside the body map and the lesion list, each page of the lesion scrolls only downwards,
// even with every box of a lesion of every kind showing: its choices and check boxes take
// fewer columns, a long option's caption more lines, and every caption is kept.
TEST_F(Curativos, paginasDaLesaoSoRolamParaBaixo)
{
    const int r = registro();
    // ALGINATOS and SLSOROFISI are set because further controls depend on them; together with the
    // six kinds below they bring up the boxes that usually take turns.
    QVariantMap todas = {{"ALGINATOS", "1"}, {"SLSOROFISI", "S"}};
    for (const char* tipo : {"TLQUEIMADURA", "TLTRAUMATICA", "TLULCERAP", "TLPDIABETICO", "TLVASCULOGENICA", "TLOSTOMIA"})
        todas.insert(QString::fromLatin1(tipo), "S");
    lesao(r, 3, todas);
    TCurativos& f = abre();
    area.resize(uitest::kLarguraDaAreaDasMesas, uitest::kAlturaDaAreaDasMesas);
    area.show();
    wounds::PaginasLesao& p = *f.PageControl2;
    ASSERT_TRUE(f.Pelegrupo->locate("PARTEDOCORPO", 3));
    // Guards the premise: with these boxes hidden, the widths below would pass without testing the
    // crowded page.
    ASSERT_FALSE(p.controle("PEDIABETICO")->isHidden());
    ASSERT_FALSE(p.grupo("GrupoPrescEstoma")->isHidden());
    for (int i = 0; i < p.count(); ++i) {
        p.setCurrentIndex(i);
        uitest::assentaLayouts();
        QApplication::processEvents();
        SCOPED_TRACE(p.tabText(i).toStdString());
        auto* pagina = qobject_cast<QScrollArea*>(p.currentWidget());
        ASSERT_NE(pagina, nullptr);
        // A maximum of 0 means that the content is no wider than the view. If it fails, the
        // message names the widgets that are too wide and the width the page asks for.
        EXPECT_EQ(pagina->horizontalScrollBar()->maximum(), 0) << uitest::largosDemais(*pagina->widget()).join(' ').toStdString()
                                                               << " " << pagina->widget()->minimumSizeHint().width();
    }
    auto* grau = static_cast<ui::DBRadioGroup*>(p.controle("PEDIABETICO"));
    // simplified turns the line breaks put in to fit the width back into single spaces, so the
    // comparison shows that no word of the caption was lost.
    EXPECT_EQ(grau->items().at(0).simplified(),
              QString::fromUtf8("Grau 0 - Risco elevado, ausência de úlcera (calosidades, dedos em garras ou outras "
                                "Anormalidades Ósseas)"));
    // Compared without simplified, so this short caption must have stayed on one line.
    EXPECT_EQ(grau->items().at(5), QString::fromUtf8("Grau 5 - Gangrena em todo pé"));
}

}  // namespace
}  // namespace curativostest
