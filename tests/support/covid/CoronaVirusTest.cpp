// The notification form: the new notification, the shared attendance and patient following
// the row, the patient's fields stored with the notification, the occupation, the delete
// question, the countries, the classification pie, and the sheet's pages at a laptop's
// screen.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "CoronaVirusFixture.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/consulta/xConsulta.h"
#include "data/xGanchosPrincipal.h"
#include "data/xMapaOcupacao.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/SeriesChart.h"
#include "platform/ui/testing/AreaDasMesas.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "support/covid/xCoronaVirus.h"
#include "support/covid/xLigaCoronaVirus.h"

namespace covidtest {
namespace {

using CoronaVirus = CoronaVirusTest;

// The new row is checked twice: in the insert buffer, where include() has already set the defaults
// and stamps, and in the table once confirm() has posted it.
TEST_F(CoronaVirus, novaNotificacaoTemTudoNaoEOsCarimbosDaInclusao)
{
    TCoronaVirus& f = abre();
    f.include();
    db::DataSet& c = *f.covid;
    ASSERT_EQ(c.state(), db::State::Insert);
    for (const char* coluna : {"ASSITOMATICO", "FEBRE", "DORGARGANTA", "DISPNEIA", "TOSSE", "CORIZA", "DORCABECA",
                               "DISTURBIOGUSTA", "DISTURBIOOLFA", "OUTROS", "CONDICAO1", "CONDICAO2", "CONDICAO3",
                               "CONDICAO4", "CONDICAO5", "CONDICAO6", "CONDICAO7", "CONDICAO8", "CONDICAO9"})
        EXPECT_EQ(c.field(coluna).asString(), "N") << coluna;
    EXPECT_EQ(c.field("USER1").asInteger(), kMestre);
    EXPECT_FALSE(c.field("DATAUSER1").isNull());
    // The stamps are compared after a cut to 16 and 20 characters. The version DadosTest::SetUp
    // assigns has 19 characters, so it still fits whole; a longer one would be expected truncated.
    EXPECT_EQ(c.field("IP1").asString(), IPLocal.left(16));
    EXPECT_EQ(c.field("VERSAO1").asString(), VersaoPrograma.left(20));
    // The key is still empty during the insert, so the ID is read only after confirm().
    EXPECT_TRUE(c.field("ID").isNull());

    // The attendance is the one value the test must supply: confirm() refuses a notification
    // without it, as atendimentoVazioRecusadoAoConfirmar shows.
    c.field("CODIGOCPS").setValue(codigocps);
    f.confirm();
    ASSERT_EQ(c.state(), db::State::Browse);
    const int id = c.field("ID").asInteger();
    EXPECT_GT(id, 0);
    EXPECT_EQ(db::scalar(db(), "SELECT CODIGOCPS FROM COVID WHERE ID = :ID", {{"ID", id}}).toInt(), codigocps);
    EXPECT_EQ(db::scalar(db(), "SELECT FEBRE FROM COVID WHERE ID = :ID", {{"ID", id}}).toString(), "N");
}

TEST_F(CoronaVirus, alteracaoCarimbaOUsuarioEOMomento)
{
    // The row is stored before the form opens, so that change() has a record to stand on.
    const int id = notificacao(codigocps);
    TCoronaVirus& f = abre();
    f.change();
    EXPECT_EQ(f.covid->field("USER2").asInteger(), kMestre);
    f.confirm();
    EXPECT_FALSE(db::scalar(db(), "SELECT DATAUSER2 FROM COVID WHERE ID = :ID", {{"ID", id}}).isNull());
}

// The cases form one walk, each step starting where the previous one left the form, so their order
// matters. With two rows, first() goes to the older, next() to the newer, prior() back and last()
// forward again.
TEST_F(CoronaVirus, percorrerAListaApontaAtendimentoEPacienteDeCadaLinha)
{
    const int antiga = notificacao(codigocps);
    const int nova = notificacao(outroCodigocps);
    TCoronaVirus& f = abre();
    const struct {
        void (TCoronaVirus::*passo)();
        int id, cps, paciente;
    } casos[] = {
        {nullptr, nova, outroCodigocps, kOutroPaciente},
        {&TCoronaVirus::first, antiga, codigocps, kPaciente},
        {&TCoronaVirus::next, nova, outroCodigocps, kOutroPaciente},
        {&TCoronaVirus::prior, antiga, codigocps, kPaciente},
        {&TCoronaVirus::last, nova, outroCodigocps, kOutroPaciente},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        // The null step of the first case checks the row the form opens on, the newest
        // notification, before anything moves.
        if (c.passo)
            (f.*c.passo)();
        EXPECT_EQ(f.covid->field("ID").asInteger(), c.id);
        EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), c.cps);
        EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), c.paciente);
        EXPECT_EQ(f.NomePaciente->text(), Dados->Paciente->field("A_NOME").asString());
    }
}

TEST_F(CoronaVirus, corDoPacienteGravadaComConfirmarEDesfeitaComNaoConfirmar)
{
    notificacao(codigocps);
    TCoronaVirus& f = abre();
    // Campos gives the control bound to a column by the column's name. The cast yields null if the
    // entry is absent or of another class, and the assertion then stops the test before the
    // pointer is used.
    auto* cor = qobject_cast<ui::DBRadioGroup*>(f.Campos.value("COR"));
    ASSERT_TRUE(cor);

    f.change();
    // Items count from 0 while the stored codes start at "1", so index 3 must write "4".
    cor->setItemIndex(3);   // Parda
    EXPECT_EQ(Dados->Paciente->field("COR").asString(), "4");
    // The colour belongs to the patient, a second dataset edited along with the notification.
    // Cancelling must therefore bring that dataset back to Browse with the old "1", and the table
    // must not have received the "4".
    f.cancel();
    EXPECT_EQ(Dados->Paciente->state(), db::State::Browse);
    EXPECT_EQ(Dados->Paciente->field("COR").asString(), "1");
    EXPECT_EQ(colunaPaciente(kPaciente, "COR").toString(), "1");

    // The same choice is made again from the restored state, so the "4" found in the table can
    // only come from this confirm().
    f.change();
    cor->setItemIndex(3);
    f.confirm();
    EXPECT_EQ(Dados->Paciente->state(), db::State::Browse);
    EXPECT_EQ(colunaPaciente(kPaciente, "COR").toString(), "4");
}

TEST_F(CoronaVirus, cboDaBuscaGuardaOsZerosEDesconhecidoERecusado)
{
    // The code starts with a zero on purpose: handled as a number it would come back as 12345 and
    // fail the text comparisons below.
    support::insertRow(db(), "CBOSUS", {{"CODIGO", "012345"}, {"DESCRICAO", "OFICIAL GENERAL"}});
    const int id = notificacao(codigocps);
    TCoronaVirus& f = abre();
    CriaConsulta();
    // The answer is registered before the click because the picker runs modally inside
    // BuscaCBOClick(). It puts the list on the wanted row and returns 1 as the modal result.
    modal.answer<TConsulta>([](TConsulta& c) {
        EXPECT_TRUE(c.DataSource->dataSet()->locate("CODIGO", "012345"));
        return 1;
    });
    f.BuscaCBOClick();
    // The test never called change(), so the Edit state shows that the lookup itself opened the
    // row for editing.
    EXPECT_EQ(f.covid->state(), db::State::Edit);
    EXPECT_EQ(f.covid->field("CBO").asString(), "012345");
    EXPECT_EQ(f.DescricaoCBO->text(), "OFICIAL GENERAL");

    // The message is expected before the assignment because it appears while setValue() runs. The
    // refusal aborts the assignment, the field keeps "012345", and the row can still be confirmed.
    dialogs.expect(ui::Error, QString::fromUtf8("CBO 999999 não encontrado"));
    EXPECT_THROW(f.covid->field("CBO").setValue("999999"), db::Abort);
    EXPECT_EQ(f.covid->field("CBO").asString(), "012345");
    f.confirm();
    EXPECT_EQ(db::scalar(db(), "SELECT CBO FROM COVID WHERE ID = :ID", {{"ID", id}}).toString(), "012345");
}

TEST_F(CoronaVirus, excluirRespondidoNaoMantemALinha)
{
    notificacao(codigocps);
    TCoronaVirus& f = abre();
    // The No answer comes first, so that the same single row is left for the Yes: the count stays
    // at 1 and then drops to 0.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No);
    f.remove();
    EXPECT_EQ(support::countRows(db(), "COVID"), 1);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    f.remove();
    EXPECT_EQ(support::countRows(db(), "COVID"), 0);
}

TEST_F(CoronaVirus, paisesDaTabelaPorCodigoEOPaisDoPaciente)
{
    notificacao(codigocps);
    TCoronaVirus& f = abre();
    // Each item reads as code, hyphen and name, and the items follow the code order, which makes
    // index 1 the "020" chosen further down.
    ASSERT_EQ(f.PaisOrigem->count(), 2);
    EXPECT_EQ(f.PaisOrigem->itemText(0), "010-BRASIL");
    EXPECT_EQ(f.PaisOrigem->itemText(1), "020-ARGENTINA");
    EXPECT_EQ(f.PaisOrigem->currentText(), "010-BRASIL");

    // A country chosen goes to the patient with the notification.
    f.change();
    ui::testing::escolheNaLista(*f.PaisOrigem, 1);
    f.confirm();
    // Only the code part of "020-ARGENTINA" reaches the patient's column.
    EXPECT_EQ(colunaPaciente(kPaciente, "NACIONALIDADE").toString(), "020");
    EXPECT_EQ(f.PaisOrigem->currentText(), "020-ARGENTINA");
}

TEST_F(CoronaVirus, graficoUmaFatiaPorClassificacaoComSuaContagem)
{
    // Three notifications in two classifications must give two slices, with counts 2 and 1.
    notificacao(codigocps, {{"CLASSIFICACAO", "3"}});
    notificacao(codigocps, {{"CLASSIFICACAO", "3"}});
    notificacao(outroCodigocps, {{"CLASSIFICACAO", "1"}});
    TCoronaVirus& f = abre();
    // The chart's page is brought to the front before its slices are read.
    f.PageControl->setCurrentWidget(f.TabGrafico);
    const QStringList& fatias = f.Grafico->pieLabels();
    ASSERT_EQ(fatias.size(), 2);
    // The slices are found by label, so the test does not depend on their order. indexOf() gives
    // -1 for a missing label, and the two assertions stop the test before that could be used as an
    // index.
    const qsizetype lab = fatias.indexOf(QString::fromUtf8("Confirmado laboratórial"));
    const qsizetype desc = fatias.indexOf("Descartado");
    ASSERT_GE(lab, 0);
    ASSERT_GE(desc, 0);
    EXPECT_EQ(f.Grafico->pieValues().at(lab), 2);
    EXPECT_EQ(f.Grafico->pieValues().at(desc), 1);
}

}  // namespace
}  // namespace covidtest

namespace covidtest {
namespace {

// Extends the fixture with the cleanup of the hooks and the picker that these tests set up outside
// the fixture object and that would otherwise carry over into the next test.
class CoronaVirusBuscas : public CoronaVirusTest {
protected:
    void TearDown() override
    {
        // The occupation map's hook may hold a lambda that captured this fixture, so it is emptied
        // before the fixture goes away. The base TearDown() comes last, after the hooks and the
        // picker are gone.
        MostraMapaOcupacao() = nullptr;
        MesaCoronaVirus().Mostra = nullptr;
        if (ConsultaAPac)
            DestroiConsultaAPac();
        CoronaVirusTest::TearDown();
    }
};

TEST_F(CoronaVirusBuscas, oMenuAbreUmaSoJanela)
{
    // LigaCoronaVirus() fills the Mostra hook, which is why the hook is called only after this.
    LigaCoronaVirus();
    ASSERT_TRUE(MesaCoronaVirus().Mostra);
    MesaCoronaVirus().Mostra(area);
    TCoronaVirus* primeira = TCoronaVirus::Instancia();
    ASSERT_TRUE(primeira);
    // The second call must find the existing form: same instance, and still one subwindow in the
    // area.
    MesaCoronaVirus().Mostra(area);
    EXPECT_EQ(TCoronaVirus::Instancia(), primeira);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(primeira->windowTitle(), QString::fromUtf8("Corona Vírus"));
}

TEST_F(CoronaVirusBuscas, atendimentoVazioRecusadoAoConfirmar)
{
    TCoronaVirus& f = abre();
    f.include();
    // A try block is used so that the text of the exception can be compared too; the ADD_FAILURE
    // covers a confirm() that does not throw.
    try {
        f.confirm();
        ADD_FAILURE() << "posted without an attendance";
    } catch (const db::DataError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Campo 'Atendimento' deve possuir um valor");
    }
    // The refused row stays in Insert, with nothing stored, so the entry can be completed and
    // confirmed again.
    EXPECT_EQ(f.covid->state(), db::State::Insert);
    EXPECT_EQ(support::countRows(db(), "COVID"), 0);
}

TEST_F(CoronaVirusBuscas, mapaDeOcupacaoSoEscreveNaLinhaEmEdicao)
{
    notificacao(codigocps);
    // The hook stands in for the map's window and at once returns the other patient's attendance.
    MostraMapaOcupacao() = [this](QWidget*) { return EscolhaMapaOcupacao{outroCodigocps, kOutroPaciente}; };
    TCoronaVirus& f = abre();
    EXPECT_TRUE(f.BuscaMapa->isEnabled());
    f.BuscaMapaClick();
    // The button works while browsing, but the choice is dropped: the row neither enters Edit nor
    // changes its attendance.
    EXPECT_EQ(f.covid->state(), db::State::Browse);
    EXPECT_EQ(f.covid->field("CODIGOCPS").asInteger(), codigocps);

    f.change();
    f.BuscaMapaClick();
    EXPECT_EQ(f.covid->field("CODIGOCPS").asInteger(), outroCodigocps);
    // The identification follows the attendance chosen.
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), outroCodigocps);
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), kOutroPaciente);
    // The country list shows the nationality of the patient just selected, no longer the first
    // patient's "010".
    EXPECT_EQ(f.PaisOrigem->currentText(), "020-ARGENTINA");
}

TEST_F(CoronaVirusBuscas, buscaProntuarioPoeEmEdicaoEEscreveOAtendimento)
{
    // The picker lists an attendance with its type.
    if (support::countRows(db(), "TIPO", "TIPO = 2") == 0)
        support::insertRow(db(), "TIPO", {{"TIPO", 2}, {"DESCRICAO", "INTERNAMENTO"}});
    notificacao(codigocps);
    TCoronaVirus& f = abre();
    CriaConsultaAPac();
    // The script searches by the other patient's name and double-clicks the result, as a user
    // would in the open picker.
    modal.answer<TConsultaAPac>([](TConsultaAPac& c) {
        c.w_Busca->setText("ANA SOUZA");
        c.Pesquisa();
        c.DBGrid2DblClick();
    });
    f.BuscaProntuarioClick();
    // Unlike the occupation map, this search puts a browsed row into Edit by itself.
    EXPECT_EQ(f.covid->state(), db::State::Edit);
    EXPECT_EQ(f.covid->field("CODIGOCPS").asInteger(), outroCodigocps);
}

TEST_F(CoronaVirusBuscas, duploCliqueNaDataEscreveHojeSoEmEdicao)
{
    notificacao(codigocps);
    TCoronaVirus& f = abre();
    QWidget* coleta = f.Campos.value("DATACOLETA");
    ASSERT_TRUE(coleta);
    // The first double click happens in Browse and must leave the date null; the same click after
    // change() writes today's date.
    QTest::mouseDClick(coleta, Qt::LeftButton);
    EXPECT_TRUE(f.covid->field("DATACOLETA").isNull());
    f.change();
    QTest::mouseDClick(coleta, Qt::LeftButton);
    EXPECT_EQ(f.covid->field("DATACOLETA").asDate(), QDate::currentDate());
}

TEST_F(CoronaVirusBuscas, botoesSeguemOsDireitosDoPrograma)
{
    notificacao(codigocps);
    // The rights are stored for user 7, so the shared user dataset is moved from the master to
    // that user first.
    Dados->Vendedor->locate("CODIGO", kUsuario);
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", "Ficha Corona"}, {"INCLUIR", "N"},
                                          {"ALTERAR", "S"}, {"EXCLUIR", "N"}});
    // The rights dataset is closed, narrowed to one operator and reopened before the form is
    // created, so the form finds the row just inserted.
    db::DataSet& a = *Dados->Acesso;
    a.close();
    a.sql().setLine(1, "WHERE OPERADOR = :OPERADOR");
    a.param("OPERADOR").setValue(kUsuario);
    a.open();
    TCoronaVirus& f = abre();
    // The buttons mirror the stored row: INCLUIR "N", ALTERAR "S", EXCLUIR "N".
    EXPECT_FALSE(f.Incluir->isEnabled());
    EXPECT_TRUE(f.Alterar->isEnabled());
    EXPECT_FALSE(f.Excluir->isEnabled());
    EXPECT_EQ(f.Estado->text(), QString("Navegando..."));
    f.change();
    EXPECT_EQ(f.Estado->text(), QString("Editando..."));
    EXPECT_TRUE(f.Confirmar->isEnabled());
    // While a row is being edited, Confirmar is available and Auditoria is not.
    EXPECT_FALSE(f.Auditoria->isEnabled());
}

// No box or row of the sheet's pages needs more width than the main window's desk area of
// a 1366-wide screen gives the form.
TEST_F(CoronaVirus, cadaPaginaDaFichaCabeNaLarguraDaTela)
{
    TCoronaVirus& f = abre();
    for (int i = 0; i < f.Abas->count(); ++i) {
        SCOPED_TRACE(f.Abas->tabText(i).toStdString());
        // Each page is made current and its layouts are settled before measuring, because a hidden
        // page may not have its final geometry yet.
        f.Abas->setCurrentIndex(i);
        uitest::assentaLayouts();
        // The offenders are joined into one text and compared with an empty one, so a failure
        // prints what is too wide.
        EXPECT_EQ(uitest::largosDemais(*f.Abas->widget(i)).join(QLatin1Char('\n')), QString());
    }
}

}  // namespace
}  // namespace covidtest
