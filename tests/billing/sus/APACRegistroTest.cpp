// The APAC registry on the account fixture: the new APAC's defaults and field checks, the
// observation rule, the change stamp, the go-to by number, the patient's list and the
// main window's shortcut.
#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "LaudoAIHFixture.h"
#include "billing/sus/xLigaSUS.h"
#include "billing/sus/xapac.h"
#include "billing/sus/xFicha_AtendAPAC1.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xSGBD.h"
#include "fixtures/TemplateDatabase.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "data/xGanchosPrincipal.h"

namespace laudotest {
namespace {

// Ten digits, the group 02 followed by the eight-digit service code 07010013. preparaBanco
// registers the two parts separately, so the prefix here and the GRUPOSUS given there have to
// agree.
const QString kComObservacao = QStringLiteral("0207010013");

// Drives the real registry form over rows written straight into APAC. The form is a single static
// instance, reached through Instancia(), so abre() opens or reopens it on an attendance and
// TearDown has to destroy it. apac() writes a stored request without going through the form, which
// lets a test start from existing data and skip the insert defaults.
class APACRegistro : public LaudoTest {
protected:
    void preparaBanco() override
    {
        LaudoTest::preparaBanco();
        // The catalogue stores the code without its group, hence mid(2): 0207010013 becomes group
        // 02 and code 07010013. With the service registered, the observation test can use it as a
        // known procedure.
        servico(kComObservacao.mid(2), {{"GRUPOSUS", "02"}, {"A_NOME", "TOMOGRAFIA DE CRANIO"}});
    }
    void TearDown() override
    {
        // The instance is static and would carry its datasets into the next test. It goes before
        // the base teardown, while the fixture is still whole; deleting null does nothing.
        delete TCad_APAC::Instancia();
        // Empties the hooks that LigaSUS() installs, which are shared by the whole process.
        MesaAPAC() = {};
        LaudoTest::TearDown();
    }
    // The logged user is the fixture's professional.
    void usuarioMedico()
    {
        // Links the user to a professional in the table. The insert defaults take PROFISSIONAL
        // from that link, so without this step the field would have no source.
        db::exec(db(), "UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = :U",
                 {{"M", kMedico}, {"U", Dados->UsuarioLogado()}});
        db().defaultTransaction().commitRetaining();
        // The code is kept before the dataset closes, then used to stand on the same user after
        // the reopen. Reopening is what brings the new MEDICO value into the data module.
        const int usuario = Dados->UsuarioLogado();
        Dados->Vendedor->close();
        Dados->Vendedor->open();
        // A fatal assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(Dados->Vendedor->locate(QStringLiteral("CODIGO"), usuario));
    }
    TCad_APAC& abre(int codigocps)
    {
        // A false result is accepted as long as an instance exists, so the same helper serves both
        // a first opening and a reopening of the kept form.
        EXPECT_TRUE(TCad_APAC::Abre(area, codigocps) || TCad_APAC::Instancia());
        return *TCad_APAC::Instancia();
    }
    int apac(int codigocps, const QVariantMap& colunas = {})
    {
        // Numbers come from the table's own generator, so rows written here cannot clash with
        // those the form numbers, and later calls give higher numbers. The ordering test relies on
        // that.
        const int indice = int(banco("SELECT GEN_ID(GEN_APAC, 1) FROM RDB$DATABASE").toInt());
        // A complete, valid request by default. PROFISSIONAL, USER2 and DATA2 are left out and
        // stay null unless the caller passes them, which the change stamp test depends on.
        support::insertRow(db(), "APAC",
                           junta({{"INDICE", indice}, {"CODIGOCPS", codigocps}, {"PROCED1", kSolicitado}, {"QTDE1", 1},
                                  {"CID", "K358"}, {"DATA", QDate(2025, 3, 20)}, {"USER1", 1},
                                  {"DATA1", QDateTime(QDate(2025, 3, 20), QTime(9, 0))}},
                                 colunas));
        db().defaultTransaction().commitRetaining();
        return indice;
    }
    db::Field& campo(TCad_APAC& f, const char* nome) { return f.APAC->field(QString::fromLatin1(nome)); }

    QMdiArea area;
};

// Each case opens the form on a new attendance and starts an insert. The defaults pass through the
// same field checks as typed values, so a bad principal procedure raises its warning on the click
// itself, yet the dataset must still end in Insert with the remaining defaults filled.
TEST_F(APACRegistro, aNewAPACTakesTheAttendancesDefaultsInOrderThroughTheFieldChecks)
{
    usuarioMedico();
    struct Caso {
        const char *grupo, *principal;
        const char* mensagem;   // shown at once, or none
        QVariant proced1, profissional;
    };
    // The first case joins group 04 and code 07030012 into one procedure. In the second the
    // unknown code is refused, and the professional, which comes after it in the order, stays
    // empty too. In the third there is no principal procedure, so nothing is refused and the
    // professional is still filled.
    const Caso casos[] = {
        {"04", "07030012", nullptr, kSolicitado, kMedico},
        {"04", "99999999", "Procedimento não encontrado", QVariant(), QVariant()},
        {"", "", nullptr, QVariant(), kMedico},
    };
    for (const Caso& k : casos) {
        const int c = internacao({{"GRUPOSUS", k.grupo}, {"PRINCIPAL", k.principal}, {"A_CID", "K358"}});
        TCad_APAC& f = abre(c);
        if (k.mensagem)
            dialogs.expect(ui::Warning, QString::fromUtf8(k.mensagem));
        f.Incluir->click();
        dialogs.verify();
        ASSERT_EQ(f.APAC->state(), db::State::Insert) << k.principal;
        EXPECT_EQ(campo(f, "PROCED1").value(), k.proced1) << k.principal;
        // Only the presence is compared here, because the refused case expects a null; the number
        // is compared below when one is expected.
        EXPECT_EQ(campo(f, "PROFISSIONAL").value().isNull(), k.profissional.isNull()) << k.principal;
        if (!k.profissional.isNull()) {
            EXPECT_EQ(campo(f, "PROFISSIONAL").asInteger(), k.profissional.toInt());
            EXPECT_FALSE(campo(f, "MEDICO").asString().isEmpty());
        }
        EXPECT_EQ(campo(f, "CODIGOCPS").asInteger(), c);
        EXPECT_EQ(campo(f, "QTDE1").asInteger(), 1);
        EXPECT_EQ(campo(f, "CID").asString(), "K358");
        EXPECT_EQ(campo(f, "DATA").asDate(), QDate::currentDate());
        EXPECT_EQ(campo(f, "USER1").asInteger(), Dados->UsuarioLogado());
        // Nothing is posted in this test. The insert has to be dropped before the next pass
        // reopens the same form on another attendance.
        f.APAC->cancel();
    }
}

// Both checks throw db::Abort from the assignment after showing their message, a Warning for a
// procedure and an Error for a professional. The edit survives each refusal, so the corrected
// values can be confirmed in the same edit.
TEST_F(APACRegistro, fieldChecksRefuseUnknownProceduresAndProfessionalsAndNameTheKnownOnes)
{
    const int c = internacao();
    apac(c);
    TCad_APAC& f = abre(c);
    EXPECT_EQ(campo(f, "NOMEPROCED1").asString(), "APENDICECTOMIA");
    EXPECT_EQ(campo(f, "NOMECID").asString(), "APENDICITE K358");
    f.Alterar->click();
    dialogs.expect(ui::Warning, "Procedimento não encontrado");
    EXPECT_THROW(campo(f, "PROCED2").setValue("0499999999"), db::Abort);
    // The refused code must not stay behind in the field, or a later post would store it.
    EXPECT_TRUE(campo(f, "PROCED2").isNull());
    // setText takes the masked form a user types, unlike the bare digits given to setValue above.
    campo(f, "PROCED2").setText("04.07.03.002-0");
    EXPECT_EQ(campo(f, "PROCED2").asString(), kSemLinks);   // stored without points and hyphen
    dialogs.expect(ui::Error, "Profissional não encontrado");
    EXPECT_THROW(campo(f, "PROFISSIONAL").setValue(999), db::Abort);
    campo(f, "PROFISSIONAL").setValue(kMedico);
    EXPECT_FALSE(campo(f, "MEDICO").asString().isEmpty());
    f.Confirmar->click();
    EXPECT_EQ(f.APAC->state(), db::State::Browse);
    EXPECT_EQ(campo(f, "NOMEPROCED2").asString(), "COLECISTECTOMIA");
    // No WHERE is needed: the test wrote a single APAC.
    EXPECT_EQ(banco("SELECT PROFISSIONAL FROM APAC").toInt(), kMedico);
}

// Two passes over the same form. The empty observation is refused with a warning, leaves the row
// in Insert with nothing stored, and is cancelled; the second pass has a text, posts, and leaves
// one row.
TEST_F(APACRegistro, theListedProceduresCannotBePostedWithoutObservation)
{
    const int c = internacao();
    TCad_APAC& f = abre(c);
    for (const char* observacao : {"", "CEFALEIA PERSISTENTE"}) {
        f.Incluir->click();
        campo(f, "PROCED1").setValue(kSolicitado);
        // The listed code sits in the fifth slot behind an ordinary first procedure, so a rule
        // that looked only at PROCED1 would fail this test.
        campo(f, "PROCED5").setValue(kComObservacao);
        campo(f, "QTDE5").setValue(1);
        campo(f, "CID").setValue("K358");
        if (*observacao)
            campo(f, "OBSERVACAO").setValue(QString::fromUtf8(observacao));
        else
            dialogs.expect(ui::Warning,
                           "Obrigatório preenchimento Campo OBSERVAÇÃO. O campo não pode ser deixado em branco");
        f.Confirmar->click();
        dialogs.verify();
        EXPECT_EQ(f.APAC->state(), *observacao ? db::State::Browse : db::State::Insert) << observacao;
        EXPECT_EQ(support::countRows(db(), "APAC"), *observacao ? 1 : 0) << observacao;
        if (!*observacao)
            f.APAC->cancel();
    }
    EXPECT_EQ(campo(f, "PROCED5").asString(), kComObservacao);   // back on the posted row
    EXPECT_EQ(campo(f, "INDICE").asInteger(), banco("SELECT INDICE FROM APAC").toInt());
    EXPECT_GT(campo(f, "INDICE").asInteger(), 0);   // numbered from the generator
}

TEST_F(APACRegistro, editingStampsTheChangeAtOnce)
{
    const int c = internacao();
    apac(c);
    TCad_APAC& f = abre(c);
    EXPECT_TRUE(campo(f, "USER2").isNull());
    // One second is taken off so that a stamp stored without its fraction of a second still
    // compares as not earlier.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    f.Alterar->click();
    // Read before Confirmar, since the stamp is set when the edit begins and not when the row is
    // posted.
    EXPECT_EQ(campo(f, "USER2").asInteger(), Dados->UsuarioLogado());
    EXPECT_GE(campo(f, "DATA2").asDateTime(), antes);
    f.Confirmar->click();
    EXPECT_EQ(banco("SELECT USER2 FROM APAC").toInt(), Dados->UsuarioLogado());
}

// The search is by number alone and is not limited to the attendance the form was opened on: the
// form stands on c, yet the number of the other attendance's APAC is found.
TEST_F(APACRegistro, goingToANumberShowsThatAPACOrWarnsAndLeavesTheRegistryEmpty)
{
    const int c = internacao();
    const int outro = internacao();
    apac(c);
    const int dele = apac(outro);
    TCad_APAC& f = abre(c);
    dialogs.expectInput("Codigo...", QString::number(dele));
    f.BotaoBusca->click();
    EXPECT_EQ(campo(f, "INDICE").asInteger(), dele);
    // No row here has the number 999. The prompt's answer and the warning are both queued before
    // the click, because both dialogs run inside it.
    dialogs.expectInput("Codigo...", QStringLiteral("999"));
    dialogs.expect(ui::Warning, "Relatório de APAC não encontrado!");
    f.BotaoBusca->click();
    // A failed search empties the dataset; it does not fall back to the row shown before.
    EXPECT_TRUE(f.APAC->isEmpty());
    // Opening again restores the attendance's APACs.
    abre(c);
    EXPECT_EQ(f.APAC->recordCount(), 1);
    EXPECT_EQ(campo(f, "CODIGOCPS").asInteger(), c);
}

// The form's own dataset holds only the opened attendance's requests, a1 and a3, while the list
// also holds a2 from the patient's other stay. That difference decides what a double click can do.
TEST_F(APACRegistro, theListHoldsThePatientsAPACsOfEveryAttendanceNewestFirst)
{
    // The patient's earlier stay has ended: a patient lies in one open stay.
    const int c = internacao({{"DATASAIDA", QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0))}});
    const int outro = internacao();
    const int a1 = apac(c);
    const int a2 = apac(outro);
    const int a3 = apac(c);
    TCad_APAC& f = abre(c);
    EXPECT_EQ(campo(f, "INDICE").asInteger(), a3);   // placed on the last one
    f.PageControl->setCurrentWidget(f.TabLista);
    ASSERT_EQ(f.ListaAPAC->recordCount(), 3);
    EXPECT_EQ(f.ListaAPAC->field("INDICE").asInteger(), a3);
    // Another attendance's APAC: only back to the first tab.
    ASSERT_TRUE(f.ListaAPAC->locate("INDICE", a2));
    f.ListaDblClick();
    EXPECT_EQ(f.PageControl->currentWidget(), f.TabCadastro);
    // a2 is not among the rows of c, so the registry stays on a3 although the tab changes.
    EXPECT_EQ(campo(f, "INDICE").asInteger(), a3);
    f.PageControl->setCurrentWidget(f.TabLista);
    ASSERT_TRUE(f.ListaAPAC->locate("INDICE", a1));
    f.ListaDblClick();
    EXPECT_EQ(campo(f, "INDICE").asInteger(), a1);
}

TEST_F(APACRegistro, theSchemeIsRequiredWhereTheInstallationSaysSo)
{
    trocaParametro("InstAPACEsquemaObrigatorio", "S");
    const int c = internacao();
    TCad_APAC& f = abre(c);
    f.Incluir->click();
    campo(f, "PROCED1").setValue(kSolicitado);
    campo(f, "CID").setValue("K358");
    // post() is called on the dataset, not through the button, so the exception reaches the test.
    EXPECT_ANY_THROW(f.APAC->post());
    EXPECT_EQ(f.APAC->state(), db::State::Insert);
    // The scheme and the treatment start date are given together; the test does not tell which of
    // them alone would satisfy the check.
    campo(f, "ESQUEMA").setValue("FOLFOX");
    campo(f, "DATAINICIOTRATAMENTO").setValue(QDate(2025, 3, 21));
    f.APAC->post();
    EXPECT_EQ(support::countRows(db(), "APAC"), 1);
}

// Goes through the hooks that LigaSUS() installs, as the main window does. Abre returns true when
// it creates the form and false when it reuses it, and the reused form must show the new
// attendance's rows, here none.
TEST_F(APACRegistro, theMainWindowsShortcutOpensTheRegistryAndReloadsItForAnotherAttendance)
{
    LigaSUS();
    const int c = internacao();
    const int outro = internacao();
    apac(c);
    ASSERT_TRUE(MesaAPAC().Abre);
    EXPECT_TRUE(MesaAPAC().Abre(area, c));
    TCad_APAC* f = TCad_APAC::Instancia();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->APAC->recordCount(), 1);
    EXPECT_FALSE(MesaAPAC().Abre(area, outro));   // kept, reloaded
    EXPECT_TRUE(f->APAC->isEmpty());
    EXPECT_EQ(f->CodigoCPS, outro);
    f->Incluir->click();
    EXPECT_TRUE(MesaAPAC().EmEdicao());
    // Ends the pending insert from outside the form; EmEdicao() has to turn false afterwards.
    MesaAPAC().Conclui(false);
    EXPECT_FALSE(MesaAPAC().EmEdicao());
    // LigaSUS() also filled these process-wide hooks, and this fixture's TearDown resets only
    // MesaAPAC().
    MesaAihpROC() = {};
    AbreAihpROCAdmissao() = nullptr;
    Ganchos_CPSMed().AbreLaudoAIH = nullptr;
    Ganchos_ImpressoesAtendimento() = {};
}

// Runs against a separate image database put in place of the data module's own. Three prints
// follow: initials refused, initials accepted, and a professional with no image at all.
TEST_F(APACRegistro, theFrontSheetOffersTheProfessionalsSignatureThenInitials)
{
    const QString arquivo = pasta.filePath("imagens.fdb");
    support::copyTemplate(support::schemaFolder("images"), arquivo);
    db::Database imagens(QStringLiteral("Imagens"));
    imagens.setDatabaseName(arquivo);
    // The data module is about to point at a local database, so the old pointers must be back
    // before this function returns. A fatal assertion in between would return early and leave them
    // dangling.
    db::Database* antes = SGBD->Imagens;
    db::Transaction* transAntes = SGBD->TransImagens;
    SGBD->Imagens = &imagens;
    SGBD->TransImagens = &imagens.defaultTransaction();
    // Stores a small PNG under the key the form looks up, "medicos" plus the professional's
    // number: 7 would give medicos7. The name tells which kind of image it is.
    const auto guarda = [&](int medico, const char* nome) {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        support::insertRow(imagens, QStringLiteral("IMAGENS"),
                           {{"TIPO", QStringLiteral("medicos%1").arg(medico)}, {"NOME", nome}, {"CODIGO", "0001"},
                            {"IMAGEM", bytes}, {"DATA", QDateTime::currentDateTime()}});
        imagens.defaultTransaction().commitRetaining();
    };
    guarda(kMedico, "RUBRICA");
    const int c = internacao();
    apac(c, {{"PROFISSIONAL", kMedico}});
    TCad_APAC& f = abre(c);
    previas();
    // The question speaks of the signature even when only the initials are stored.
    const QString pergunta = QStringLiteral("Deseja adicionar a assinatura digitalizada do médico a APAC?");
    // Only the initials stored: offered, refused, none prints.
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::No);
    f.Frente->click();
    dialogs.verify();
    EXPECT_TRUE(Ficha_AtendAPAC1().assinatura.isNull());
    // Accepted: the initials go into the signature area.
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    f.Frente->click();
    dialogs.verify();
    EXPECT_FALSE(Ficha_AtendAPAC1().assinatura.isNull());
    // Refusing the image does not stop the print, so the first click counts as well.
    EXPECT_EQ(documentos.size(), 2u);
    // A professional with neither: nothing asked.
    db::exec(db(), "UPDATE APAC SET PROFISSIONAL = 999");
    db().defaultTransaction().commitRetaining();
    // The form still holds the old professional; loading again brings in the value just updated.
    f.Carrega(c);
    f.Frente->click();
    // The initials placed by the previous print must not remain on the sheet.
    EXPECT_TRUE(Ficha_AtendAPAC1().assinatura.isNull());
    EXPECT_EQ(documentos.size(), 3u);
    SGBD->Imagens = antes;
    SGBD->TransImagens = transAntes;
}

}  // namespace
}  // namespace laudotest
