// The transfusion agency: moves to the true neighbour request across gaps in the keys,
// and a request whose attendance finds no patient shows no tests and takes none.
#include <QLabel>
#include <QMdiArea>

#include "consultation/fichas/FichasFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/blood/xCadSangue.h"
#include "support/blood/xRelCompatSangue.h"

namespace sanguetest {
namespace {

// The form is a single instance shown in the fixture's MDI area. Requests are stored with keys the
// test chooses, which is what lets a test lay out gaps between them.
class Sangue : public fichastest::FichasTest {
protected:
    void SetUp() override
    {
        fichastest::FichasTest::SetUp();
        entraMestre();
    }
    // The first test deletes its forms itself, so this delete is correct only because Instancia()
    // no longer returns a form that is gone. The form goes before the base fixture is taken down.
    void TearDown() override
    {
        delete TCad_Sangue::Instancia();
        fichastest::FichasTest::TearDown();
    }
    // Stores a request under a chosen key and then raises the generator to that key, so that a
    // request the form adds later does not draw a key already in use. By default it belongs to the
    // fixture's attendance; another number makes a request that may have no patient.
    void pedido(int codigo, int codigocps = kAtendimento)
    {
        support::insertRow(db(), "SANGUE",
                           {{"CODIGO", codigo}, {"CODIGOCPS", codigocps}, {"A_MEDICOS", kMedico},
                            {"DATA", QDateTime(QDate(2026, 3, 2), QTime(8, 0))}, {"TRANSFUSAO", "0"}});
        // As if the generator had drawn it.
        const qint64 atual = db::scalar(db(), "SELECT GEN_ID(GEN_SANGUE, 0) FROM RDB$DATABASE").toLongLong();
        // GEN_ID with step 0 reads the generator without moving it, and the difference is then
        // added: at 11, key 250 adds 239. A smaller key adds nothing, since going back would let
        // used keys be drawn again.
        if (codigo > atual)
            db::scalar(db(), "SELECT GEN_ID(GEN_SANGUE, CAST(:N AS BIGINT)) FROM RDB$DATABASE", {{"N", codigo - atual}});
        db().defaultTransaction().commitRetaining();
    }
    TCad_Sangue& abre()
    {
        TCad_Sangue::Mostra(area);
        return *TCad_Sangue::Instancia();
    }
    // Goes to a request through the form's own search by number. The helper returns void because
    // ASSERT_EQ needs it, and a failed ASSERT leaves the helper but not the calling test.
    void vaiPara(TCad_Sangue& f, int codigo)
    {
        dialogs.expectInput("Codigo...", QString::number(codigo));
        f.BuscaNumero();
        ASSERT_EQ(f.Sangue->field("CODIGO").asInteger(), codigo);
    }
    QMdiArea area;
};

// Moving must look for the nearest existing key. Adding or subtracting one would fail here: after
// 11 comes 250, and before 300 comes 150.
TEST_F(Sangue, proximoEAnteriorAtravessamLacunasDeChaves)
{
    const struct {
        std::vector<int> chaves;
        int de;
        bool proximo;
        int ate;
    } casos[] = {{{10, 11, 250}, 11, true, 250}, {{150, 300}, 300, false, 150}};
    atendimento({});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.de);
        // The previous case's requests must go, or they would become neighbours: with 250 still
        // stored, the request before 300 would be 250 and not 150. The generator is not turned
        // back by the deletion.
        db::exec(db(), "DELETE FROM SANGUE");
        for (int k : c.chaves)
            pedido(k);
        TCad_Sangue& f = abre();
        vaiPara(f, c.de);
        c.proximo ? f.next() : f.prior();
        EXPECT_EQ(f.Sangue->field("CODIGO").asInteger(), c.ate);
        EXPECT_EQ(f.NomePaciente->text(), "ANA CIVIL SOUZA");
        // The next turn needs a new form, opened on its own rows. The reference f is not used
        // after this.
        delete &f;
    }
}

// Request 1 leads to a patient with a blood group and one bag, and request 2 to nobody. Moving
// from the first to the second shows whether the form clears what it had loaded.
TEST_F(Sangue, pedidoSemPacienteNaoMostraNemAceitaTestes)
{
    atendimento({});
    db::exec(db(), "UPDATE PACIENTE SET SANGUE = 'O', FATORRH = '+' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    pedido(1);
    // The compatibility test is tied to the patient by CODIGOPAC and holds no request number, so
    // the list depends on the patient the form finds for the request.
    support::insertRow(db(), "COMPATSANGUE", {{"CODIGO", 1}, {"CODIGOPAC", kPaciente}, {"BOLSA", 77}});
    pedido(2, 4242);   // an attendance nobody has
    db().defaultTransaction().commitRetaining();
    TCad_Sangue& f = abre();
    vaiPara(f, 1);
    EXPECT_EQ(f.NomePaciente->text(), "ANA CIVIL SOUZA");
    EXPECT_EQ(f.GrupoSang->text(), "O");
    EXPECT_EQ(f.FatorRH->text(), "+");
    EXPECT_EQ(f.Compat->recordCount(), 1);
    f.next();
    ASSERT_EQ(f.Sangue->field("CODIGO").asInteger(), 2);
    EXPECT_EQ(f.NomePaciente->text(), "");
    EXPECT_EQ(f.Compat->recordCount(), 0);   // not the previous patient's bag
    // A row can be appended and gets its default "N" in HEMACIAS even without a patient. The
    // refusal comes at post(), which throws, so nothing is stored without an owner.
    f.Compat->append();
    EXPECT_EQ(f.Compat->field("HEMACIAS").asString(), "N");
    f.Compat->field("BOLSA").setValue(88);
    dialogs.expect(ui::Warning, QString::fromUtf8("É necessário selecionar um prontuário."));
    EXPECT_THROW(f.Compat->post(), db::Abort);
    // The refused row is still pending after the exception, so it is cancelled. The count of 1
    // that follows is bag 77 of the known patient.
    f.Compat->cancel();
    EXPECT_EQ(support::countRows(db(), "COMPATSANGUE"), 1);
}

// The test never sets CODIGOPAC. The stored row is looked up by its bag number, 91, and must carry
// the patient the form had in CodigoPac when the row was posted.
TEST_F(Sangue, testeGravadoComOPacienteDoPedido)
{
    atendimento({});
    pedido(1);
    TCad_Sangue& f = abre();
    ASSERT_EQ(f.CodigoPac, kPaciente);
    f.Compat->append();
    f.Compat->field("BOLSA").setValue(91);
    f.Compat->field("COMPATIVEL").setValue("SIM");
    f.Compat->post();
    EXPECT_EQ(coluna("COMPATSANGUE", "CODIGOPAC", "BOLSA", 91).toInt(), kPaciente);
}

// An unknown attendance is refused as soon as the field is set, and the same insertion can then be
// completed with a valid one and saved.
TEST_F(Sangue, atendimentoDesconhecidoRecusado)
{
    atendimento({});
    pedido(1);
    TCad_Sangue& f = abre();
    f.include();
    ASSERT_EQ(f.Sangue->state(), db::State::Insert);
    dialogs.expect(ui::Error, QString::fromUtf8("Prontuário não encontrado"));
    EXPECT_THROW(f.Sangue->field("CODIGOCPS").setValue(4242), db::Abort);
    f.Sangue->field("CODIGOCPS").setValue(kAtendimento);
    f.Sangue->field("A_MEDICOS").setValue(kMedico);
    f.Sangue->field("DATA").setValue(QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    f.confirm();
    EXPECT_EQ(f.Sangue->state(), db::State::Browse);
    EXPECT_EQ(support::countRows(db(), "SANGUE"), 2);
    // The new request must get a key of its own. This relies on pedido(1) having moved the
    // generator past 0; otherwise the first key drawn could be 1 again.
    EXPECT_NE(f.Sangue->field("CODIGO").asInteger(), 1);
    EXPECT_EQ(f.NomePaciente->text(), "ANA CIVIL SOUZA");
}

// The printed sheet draws on two sources: the tests come from the form's Compat data set, and the
// patient's name, group and factor are handed over by Preenche() before rendering.
TEST_F(Sangue, fichaDoReceptorListaOsTestesDaGrade)
{
    atendimento({});
    db::exec(db(), "UPDATE PACIENTE SET SANGUE = 'AB', FATORRH = '-' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    pedido(1);
    for (int bolsa : {501, 502})
        support::insertRow(db(), "COMPATSANGUE", {{"CODIGOPAC", kPaciente}, {"BOLSA", bolsa}, {"COMPATIVEL", "SIM"},
                                                  {"DATA", QDateTime(QDate(2026, 3, 2), QTime(0, 0))}},
                           "CODIGO");
    db().defaultTransaction().commitRetaining();
    TCad_Sangue& f = abre();
    ASSERT_EQ(f.Compat->recordCount(), 2);
    TRelCompatSangue ficha(f.Compat);
    ficha.Preenche(f.NomePaciente->text(), f.GrupoSang->text(), f.FatorRH->text(), f.CodigoPac);
    const QString t = texto(ficha.render());
    for (const char* s : {"F I C H A   D O   R E C E P T O R", "ANA CIVIL SOUZA", "AB", "501", "502", "SIM",
                          "T E S T E  D E   C O M P A T I B I L I D A D E", "Assinatura", "Página:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // The factor is checked on its own label, because a lone "-" could turn up anywhere in the
    // text of the page and finding it there would prove little.
    EXPECT_EQ(ficha.Fator->caption, "-");
}

}  // namespace
}  // namespace sanguetest
