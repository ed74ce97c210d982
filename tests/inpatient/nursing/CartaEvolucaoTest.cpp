// The notes written through the chart: defaults and stamps, the moment's checks, the
// time lock, signed notes, the author rule and the derived fields.
#include <QPushButton>
#include <QTabWidget>

#include "CartaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBRichEdit.h"

namespace {

using cartatest::CartaTest;

// Fixture for the notes of one admission. Stored notes go straight into the table, so they can
// carry dates, authors or signatures that the chart itself would refuse; the tests then act
// through the chart's buttons and dataset and compare dialogs, dataset state and stored rows.
class CartaEvolucao : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
    }
    // A diarist note stored directly (the tab the activation shows).
    int diarista(int usuario, const QDateTime& quando, const QVariantMap& mais = {})
    {
        // TIPOMED is inserted after the caller's columns are copied, so it replaces any TIPOMED
        // passed in mais.
        QVariantMap m = mais;
        m.insert(QStringLiteral("TIPOMED"), QStringLiteral("1"));
        return nota(usuario, quando, QStringLiteral("2"), m);
    }
    db::DataSet& evolucao() { return *carta->Evolucao; }
    // The extra minute keeps the moment clearly beyond the whole hour: horasAtras(13) is 13 h 01
    // min ago.
    static QDateTime horasAtras(int horas) { return QDateTime::currentDateTime().addSecs(-3600 * horas).addSecs(-60); }
    // Counts calendar days at a fixed hour, not multiples of 24 hours. With the default hour,
    // diasAtras(2) is between 38 and 62 hours ago, whatever time the test runs.
    static QDateTime diasAtras(int dias, int hora = 10)
    {
        return QDateTime(QDate::currentDate().addDays(-dias), QTime(hora, 0));
    }
};

TEST_F(CartaEvolucao, novaNotaLevaPadroesCarimbosEUmaChave)
{
    criaCarta();
    carta->Incluir()->click();
    ASSERT_EQ(evolucao().state(), db::State::Insert);
    EXPECT_EQ(evolucao().field("TIPO").asString(), QStringLiteral("2"));
    EXPECT_EQ(evolucao().field("TIPOMED").asString(), QStringLiteral("1"));
    EXPECT_EQ(evolucao().field("CODIGOCPS").asInteger(), codigocps);
    EXPECT_EQ(evolucao().field("IMPRESSO").asString(), QStringLiteral("N"));
    EXPECT_EQ(evolucao().field("IV").asInteger(), 0);
    EXPECT_EQ(evolucao().field("USER1").asInteger(), kUsuario);
    evolucao().field("CONTEUDO").setValue(QStringLiteral("Paciente estavel"));
    // GEN_ID with an increment of 0 reads the generator without advancing it. The reading is taken
    // after Incluir, so the difference of one belongs to confirming alone; a key drawn on insert,
    // or drawn twice, would break the equality.
    const qint64 antes = db::scalar(db(), QStringLiteral("SELECT GEN_ID(GEN_EVOLUCAO, 0) FROM RDB$DATABASE")).toLongLong();
    carta->Confirmar()->click();
    EXPECT_EQ(evolucao().state(), db::State::Browse);
    const qint64 depois = db::scalar(db(), QStringLiteral("SELECT GEN_ID(GEN_EVOLUCAO, 0) FROM RDB$DATABASE")).toLongLong();
    EXPECT_EQ(depois, antes + 1);   // one key per note
    EXPECT_EQ(evolucao().field("EVOLUCAO").asLargeInt(), depois);
    // These stamps come from posting: IP and VERSAO match the globals set by the fixture, and
    // DATA1 must have been filled.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND IP = '10.1.2.3' "
                     "AND VERSAO = 'Redoda-7.1' AND DATA1 IS NOT NULL"),
              1);
    EXPECT_EQ(evolucao().field("Texto").asString(), QStringLiteral("Paciente estavel"));
    EXPECT_EQ(evolucao().field("IMPRESSO1").asString(), QStringLiteral("Não"));
}

TEST_F(CartaEvolucao, depoisDeGravarAListaSegueOSubtipoDaNotaSoEntreOsConhecidos)
{
    criaCarta();
    // The order of the cases matters. The unknown subtype "9" must leave the filter as the
    // preceding case set it, which is why it expects '0' again.
    const struct {
        const char* tipomed;
        QString condicao;
    } casos[] = {
        {"2", QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='2'))")},
        {"0", QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='0'))")},
        {"9", QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='0'))")},   // unknown: the list stays
    };
    for (const auto& c : casos) {
        carta->Incluir()->click();
        evolucao().field("TIPOMED").setValue(QString::fromLatin1(c.tipomed));
        evolucao().field("CONTEUDO").setValue(QStringLiteral("nota ") + QString::fromLatin1(c.tipomed));
        carta->Confirmar()->click();
        EXPECT_EQ(carta->CondicaoFiltro(), c.condicao) << c.tipomed;
    }
}

TEST_F(CartaEvolucao, momentoAntesDaAdmissaoOuFuturoRecusado)
{
    // The time lock must stay out of the way here: the last step dates a note at the admission
    // itself and expects no dialog.
    parametro(QStringLiteral("DiasTravaEvolucao"), QStringLiteral("10"));
    criaCarta();
    carta->Incluir()->click();
    db::Field& f = evolucao().field("DATAHORA");
    // Kept to show that a refused moment leaves the field with the value it had before.
    const QDateTime valido = f.asDateTime();
    struct Caso {
        QDateTime momento;
        const char* mensagem;
    };
    // The admission starts at 08:00. The first case fails on the date alone, the second is the
    // right day but one minute early, and the third is an hour ahead of now; each has its own
    // message.
    const Caso casos[] = {
        {QDateTime(admissao().addDays(-1), QTime(12, 0)), "Não é permitido registro antes da data de admissão!"},
        {QDateTime(admissao(), QTime(7, 59)), "Não é permitido registro antes do horario de admissão do paciente!"},
        {QDateTime::currentDateTime().addSecs(3600), "Não é permitido evolução/anotação futura!"},
    };
    for (const Caso& c : casos) {
        dialogs.expect(ui::Warning, QString::fromUtf8(c.mensagem));
        // A refused moment raises Abort yet leaves the note in Insert, so the user can correct it.
        // The time lock differs: it throws the new note away.
        EXPECT_THROW(f.setValue(c.momento), db::Abort);
        EXPECT_EQ(f.asDateTime(), valido);
        EXPECT_EQ(evolucao().state(), db::State::Insert);
    }
    f.setValue(QDateTime(admissao(), QTime(8, 0)));   // the admission's own minute is allowed
    EXPECT_EQ(f.asDateTime(), QDateTime(admissao(), QTime(8, 0)));
}

// With the parameter at 1 the limit is 24 hours, and the same rule guards editing, deleting and
// inserting, each with its own verb in the message.
TEST_F(CartaEvolucao, travaRecusaComSuaMensagemEDescartaANota)
{
    parametro(QStringLiteral("DiasTravaEvolucao"), QStringLiteral("1"));
    diarista(kUsuario, diasAtras(2));
    criaCarta();
    ASSERT_EQ(evolucao().recordCount(), 1);
    // Editing a note of the day before yesterday.
    dialogs.expect(ui::Error, QStringLiteral("Impossivel Editar c/ data\rposterior a 24 horas \rParametro: "
                                             "DiasTravaEvolucao = 1"));
    carta->Alterar()->click();
    EXPECT_EQ(evolucao().state(), db::State::Browse);
    // Deleting it.
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Registro?"), ui::Button::Yes);
    // The deletion is confirmed first and refused afterwards, so two dialogs are queued in that
    // order.
    dialogs.expect(ui::Error, QStringLiteral("Impossivel Excluir c/ data\rposterior a 24 horas \rParametro: "
                                             "DiasTravaEvolucao = 1"));
    carta->Excluir()->click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C"), 1);
    // A new note dated then is discarded with the refusal.
    carta->Incluir()->click();
    dialogs.expect(ui::Error, QStringLiteral("Impossivel Incluir c/ data\rposterior a 24 horas \rParametro: "
                                             "DiasTravaEvolucao = 1"));
    // Setting the date is enough to trigger the lock. Besides the Abort, the dataset falls back to
    // Browse and the unsaved note is gone, leaving the stored one.
    EXPECT_THROW(evolucao().field("DATAHORA").setValue(diasAtras(2)), db::Abort);
    EXPECT_EQ(evolucao().state(), db::State::Browse);
    EXPECT_EQ(evolucao().recordCount(), 1);
}

// A value of 12 is read as hours, not days, and has its own message. The notes are 13 h 01 min and
// 2 h 01 min old, one on each side of the limit.
TEST_F(CartaEvolucao, travaDeDozeHoras)
{
    parametro(QStringLiteral("DiasTravaEvolucao"), QStringLiteral("12"));
    diarista(kUsuario, horasAtras(13));
    diarista(kUsuario, horasAtras(2));
    criaCarta();
    ASSERT_EQ(evolucao().recordCount(), 2);
    evolucao().first();   // the newest
    carta->Alterar()->click();
    EXPECT_EQ(evolucao().state(), db::State::Edit);
    // Cancels on the dataset itself, because the NaoConfirmar button would ask for confirmation.
    // The cursor can then move to the older note.
    evolucao().cancel();
    evolucao().last();
    dialogs.expect(ui::Error, QStringLiteral("Impossível Editar com data/hora maior que a atual ou posterior a 12 "
                                             "horas.\rParametro: DiasTravaEvolucao = 12"));
    carta->Alterar()->click();
    EXPECT_EQ(evolucao().state(), db::State::Browse);
}

TEST_F(CartaEvolucao, notaDeOutroUsuarioAvisaENaoMuda)
{
    diarista(kColega, horasAtras(1));
    criaCarta();
    ASSERT_EQ(evolucao().recordCount(), 1);
    // The shared start of the message; the refused action is appended to it. The two names are
    // those the fixture gives to kUsuario and kColega.
    const QString aviso = QStringLiteral("Atenção! Esse Registro não foi feito por você MARIA ENFERMEIRA\rEsse "
                                         "Registro foi feito pelo usuário JOAO ENFERMEIRO\rImpossivel ");
    dialogs.expect(ui::Information, aviso + QStringLiteral("Alterar"));
    carta->Alterar()->click();
    EXPECT_EQ(evolucao().state(), db::State::Browse);
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Registro?"), ui::Button::Yes);
    dialogs.expect(ui::Information, aviso + QStringLiteral("Excluir"));
    carta->Excluir()->click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C"), 1);
}

// The note's rights come from the chart's program, asked by the note's own events: the
// buttons, the menu and the keys all reach them.
TEST_F(CartaEvolucao, semODireitoDoProgramaANotaNaoEIncluidaMudadaNemExcluida)
{
    const int n = diarista(kUsuario, horasAtras(1));
    // Takes all three rights away in the table before the chart is created, and commits so the
    // change is in place when the rights are read.
    db::exec(db(), QStringLiteral("UPDATE ACESSOSM SET INCLUIR = 'N', ALTERAR = 'N', EXCLUIR = 'N' WHERE OPERADOR = :U"),
             {{"U", kUsuario}});
    db().defaultTransaction().commitRetaining();
    criaCarta();
    ASSERT_TRUE(evolucao().locate(QStringLiteral("EVOLUCAO"), n));
    ASSERT_TRUE(carta->Alterar()->isEnabled());   // the button alone does not decide
    dialogs.expect(ui::Information, QStringLiteral("Sem acesso a Alterar Registro"));
    carta->Alterar()->click();
    EXPECT_EQ(evolucao().state(), db::State::Browse);
    dialogs.expect(ui::Information, QStringLiteral("Sem acesso a Alterar Registro"));
    // The action takes another route than the button but must meet the same refusal, since the
    // check sits in the note's events.
    carta->ActEditar()->trigger();   // Ctrl+E
    EXPECT_EQ(evolucao().state(), db::State::Browse);
    dialogs.expect(ui::Information, QStringLiteral("Sem acesso a Incluir Registro"));
    carta->Incluir()->click();
    EXPECT_EQ(evolucao().state(), db::State::Browse);
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Registro?"), ui::Button::Yes);
    dialogs.expect(ui::Information, QStringLiteral("Sem acesso a Excluir Registro"));
    carta->Excluir()->click();
    // Settles the dialogs expected so far before the rights change, so a missing refusal is not
    // confused with the steps that follow.
    dialogs.verify();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C"), 1);

    // The change right alone lets the author change the note, and nothing more.
    db::exec(db(), QStringLiteral("UPDATE ACESSOSM SET ALTERAR = 'S' WHERE OPERADOR = :U"), {{"U", kUsuario}});
    db().defaultTransaction().commitRetaining();
    // The same chart is still open, so this passes only if the right is read again on each attempt
    // and not kept from when the chart was created.
    carta->Alterar()->click();
    EXPECT_EQ(evolucao().state(), db::State::Edit);
    // Leaves Edit through the button, which asks before discarding the changes.
    dialogs.expect(ui::Confirmation, QStringLiteral("Cancelar Atualizações no Registro?"), ui::Button::Yes);
    carta->NaoConfirmar()->click();
}

// With this user parameter on, the author rule only warns: the dialog still reads "Impossivel
// Alterar", but the note goes into Edit and can be saved.
TEST_F(CartaEvolucao, evolucaoEletroDeixaMudarDepoisDoAviso)
{
    parametroUsuario(QStringLiteral("EvolucaoEletro"), QStringLiteral("S"));
    diarista(kColega, horasAtras(1));
    criaCarta();
    dialogs.expect(ui::Information, QStringLiteral("Atenção! Esse Registro não foi feito por você MARIA ENFERMEIRA\r"
                                                   "Esse Registro foi feito pelo usuário JOAO ENFERMEIRO\rImpossivel "
                                                   "Alterar"));
    carta->Alterar()->click();
    ASSERT_EQ(evolucao().state(), db::State::Edit);
    evolucao().field("CONTEUDO").setValue(QStringLiteral("corrigido"));
    carta->Confirmar()->click();
    // USER1 stays with the author (8), while the user who changed the note (7) goes to USER2. The
    // change has its own set of stamps, IP1, VERSAO1 and DATA2, beside those of the creation.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND USER1 = 8 AND USER2 = 7 "
                     "AND IP1 = '10.1.2.3' AND VERSAO1 = 'Redoda-7.1' AND DATA2 IS NOT NULL"),
              1);
}

TEST_F(CartaEvolucao, notaAssinadaEAltaRecusam)
{
    // A filled HASH marks the note as signed. It is otherwise recent and the user's own, so
    // neither the lock nor the author rule can explain the refusal.
    diarista(kUsuario, horasAtras(1), {{"HASH", "ab12"}});
    criaCarta();
    dialogs.expect(ui::Warning, QStringLiteral("Prontuário já foi assinado digitalmente"));
    carta->Alterar()->click();
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Registro?"), ui::Button::Yes);
    dialogs.expect(ui::Warning, QStringLiteral("Prontuário já foi assinado digitalmente"));
    carta->Excluir()->click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C"), 1);

    db::exec(db(), QStringLiteral("UPDATE CPS1 SET DATASAIDA = CURRENT_TIMESTAMP WHERE CODIGOCPS = :C"), {{"C", codigocps}});
    db().defaultTransaction().commitRetaining();
    // The discharge was written by SQL, so the admission is positioned again for the CPS1 dataset
    // to see the new DATASAIDA.
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Registro?"), ui::Button::Yes);
    // The note is still signed, yet the discharge message is the one expected: for deletion, the
    // discharge is tested before the signature.
    dialogs.expect(ui::Information, QStringLiteral("Impossivel Excluir. Paciente c/ data de alta"));
    carta->Excluir()->click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C"), 1);
}

TEST_F(CartaEvolucao, excluirVoltaAVizinhaSemCobrar)
{
    // Configures a service code for the hospital visit, so the absence of charges at the end is
    // not merely due to missing configuration.
    parametroSistema(QStringLiteral("CONVENIO10"), QStringLiteral("VisitaHospitalar"), QStringLiteral("10101012"));
    diarista(kUsuario, horasAtras(3));
    const int meio = diarista(kUsuario, horasAtras(2));
    diarista(kUsuario, horasAtras(1));
    criaCarta();
    ASSERT_TRUE(evolucao().locate(QStringLiteral("EVOLUCAO"), meio));
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Registro?"), ui::Button::Yes);
    carta->Excluir()->click();
    EXPECT_EQ(evolucao().recordCount(), 2);
    // The notes run newest first, so the middle one is record 2. Once it is gone the cursor stays
    // at position 2, now held by the oldest note, instead of jumping to the start.
    EXPECT_EQ(evolucao().recNo(), 2);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C"), 0);
}

TEST_F(CartaEvolucao, dejecaoSoAceitaMais)
{
    criaCarta();
    carta->Incluir()->click();
    db::Field& f = evolucao().field("DEJECAO");
    f.setValue(QStringLiteral("+++"));
    EXPECT_EQ(f.asString(), QStringLiteral("+++"));
    // "x" fails on its character and "+++++" on its length, both with the same message. The
    // earlier "+++" must survive each refusal.
    for (const char* v : {"x", "+++++"}) {
        dialogs.expect(ui::Warning, QStringLiteral("Só permitido + ou espaços em branco"));
        EXPECT_THROW(f.setValue(QString::fromLatin1(v)), db::Abort);
        EXPECT_EQ(f.asString(), QStringLiteral("+++"));
    }
    // setText takes the text as shown to the user. Only the code before the dash is stored, and
    // NOMECONCIENCIA derives the description from it.
    evolucao().field("CONCIENCIA").setText(QStringLiteral("2-Resp. estímulo doloroso"));
    EXPECT_EQ(evolucao().field("CONCIENCIA").asString(), QStringLiteral("2"));
    EXPECT_EQ(evolucao().field("NOMECONCIENCIA").asString(), QStringLiteral("Resp. estímulo doloroso"));
}

TEST_F(CartaEvolucao, balancoENewsDaLinha)
{
    // Intake is 500 + 1000 + 100 + 0 = 1600. Output is 800 + 100 plus the drains, 50 + 30 = 80,
    // giving 980. The balance is therefore 1600 - 980 = 620.
    diarista(kUsuario, horasAtras(2),
             {{"VO", 500}, {"IV", 1000}, {"MED", 100}, {"SANGUE", 0}, {"DIURESE", 800}, {"GI", 100},
              {"DRENOTORAXD", 50}, {"VAC", 30}, {"FR", 22}, {"SO2", 95}, {"NECESSITAO2", "N"},
              {"TEMPERATURA", 38.1}, {"PAS", 105}, {"FC", 95}, {"CONCIENCIA", "0"}});
    // Has scoring vital signs too, but no CONCIENCIA. The total must then be 0 with colour "Nada",
    // not a partial sum that could pass for a real score.
    diarista(kUsuario, horasAtras(1), {{"FR", 22}, {"SO2", 95}, {"TEMPERATURA", 38.1}, {"PAS", 105}, {"FC", 95},
                                       {"NECESSITAO2", "S"}});
    criaCarta();
    // The list is newest first, so last() is the complete note from two hours ago.
    evolucao().last();
    EXPECT_EQ(evolucao().field("TOTALDRENO").asInteger(), 80);
    EXPECT_EQ(evolucao().field("BALANCO").asInteger(), 620);
    // FR 22: 2, SO2 95: 1, no oxygen, 38.1: 1, PAS 105: 1, FC 95: 1, alert.
    EXPECT_EQ(evolucao().field("TOTAL").asInteger(), 6);
    EXPECT_EQ(evolucao().field("COR").asString(), QStringLiteral("Laranja"));
    evolucao().first();   // without CONCIENCIA
    EXPECT_EQ(evolucao().field("TOTAL").asInteger(), 0);
    EXPECT_EQ(evolucao().field("COR").asString(), QStringLiteral("Nada"));
}

// With EVOWEB on, CONTEUDO holds HTML and Texto gives it as plain text. Entities are decoded, a
// closing paragraph ends in CR LF even at the end of the note, and a line break tag becomes CR LF
// between the lines.
TEST_F(CartaEvolucao, textoDaNotaWeb)
{
    parametro(QStringLiteral("EVOWEB"), QStringLiteral("S"));
    diarista(kUsuario, horasAtras(1), {{"CONTEUDO", "<p>Paciente est&aacute;vel, 38&deg;C</p>"}});
    diarista(kUsuario, horasAtras(2), {{"CONTEUDO", "linha um<br />linha dois"}});
    criaCarta();
    evolucao().first();
    EXPECT_EQ(evolucao().field("Texto").asString(), QStringLiteral("Paciente estável, 38°C\r\n"));
    evolucao().next();
    EXPECT_EQ(evolucao().field("Texto").asString(), QStringLiteral("linha um\r\nlinha dois"));
}

}  // namespace
