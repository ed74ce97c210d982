// The committee's authorization form: defaults, dates, validity, the opinion, the use,
// the layout by plan, "Finalizar" and the advanced signature.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QUrlQuery>

#include "fixtures/ProvaA3.h"
#include "CCIHFixture.h"
#include "core/xSGBD.h"
#include "data/xAssinaturaEletronica.h"
#include "data/xBancoImagensQuadro.h"
#include "platform/db/Transaction.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"

namespace {

using ccihtest::CCIHTest;

// Adds to the fixture a way to press "Finalizar" and collect what would have been printed, without
// anybody closing the preview.
class CCIHForm : public CCIHTest {
protected:
    // The texts of the print the form previews.
    QStringList finaliza(TCCIH& f)
    {
        QStringList textos;
        // The answer is set up before the click, because the preview is modal and the click does
        // not return until it is closed. The handler copies the texts while the window still
        // exists and then closes it as rejected.
        modal.answer<report::PreviewWindow>([&textos](report::PreviewWindow& p) {
            textos = p.document().texts();
            return int(QDialog::Rejected);
        });
        f.ImprimirClick();
        return textos;
    }
};

// Prepara() works in two ways: without an indice it appends a request filled from the values
// passed, and with one it only goes to the stored request.
TEST_F(CCIHForm, aRequestFromThePrescriptionCheckIsAppendedWithItsValues)
{
    TCCIH& f = abre();
    PedidoCCIH p;
    p.prescricao = prescricao;
    p.codigocps = cps;
    p.produto = 911;
    p.antimicrobiano = QStringLiteral("MEROPENEM 1G");
    p.cid = QStringLiteral("A41");
    p.nomepac = QStringLiteral("JOSE DA SILVA");
    p.datainicio = QDateTime(QDate(2025, 3, 10), QTime(8, 0));
    f.Prepara(p);
    db::DataSet& r = *f.ccih;
    ASSERT_EQ(r.state(), db::State::Insert);
    EXPECT_EQ(r.field("CPS").asInteger(), cps);
    EXPECT_EQ(r.field("PRESCRICAO").asInteger(), prescricao);
    EXPECT_EQ(r.field("CODIGOMED").asInteger(), 911);
    // The name passed in was "MEROPENEM 1G"; the longer one comes from the product table, so the
    // lookup by code 911 wins over the text of the request.
    EXPECT_EQ(r.field("ANTIMICROBIANO").asString(), "MEROPENEM 1G FRASCO AMPOLA");
    EXPECT_EQ(r.field("CID1").asString(), "A41");
    // MEDICORESP holds the user's code as text and MEDICOCCIH the user's name, while CRMCCIH comes
    // from the professional linked to that user, stored as A_CREMEB.
    EXPECT_EQ(r.field("MEDICORESP").asString(), QString::number(kUsuario));
    EXPECT_EQ(r.field("MEDICOCCIH").asString(), "MARIA OPERADORA");
    EXPECT_EQ(r.field("CRMCCIH").asString(), "12345");
    EXPECT_EQ(r.field("DATAINICIO").asDateTime(), p.datainicio);
    // The use is left for the physician to choose.
    EXPECT_TRUE(r.field("USOTERAPEUTICO").isNull());
    EXPECT_EQ(f.LabelEstado->text(), "Incluindo...");

    // An existing request is only made current.
    const int antigo = pedido();
    // A second, newer request is stored so that the test can't pass merely by landing on the
    // latest one.
    const int novo = pedido();
    p.indice = antigo;
    // The insertion from the first half is still open here. Prepara() must leave it and end in
    // Browse on the older request.
    f.Prepara(p);
    EXPECT_EQ(r.state(), db::State::Browse);
    EXPECT_EQ(r.field("INDICE").asInteger(), antigo);
    EXPECT_NE(antigo, novo);
}

// The end is the start plus the length: 10 March plus 7 days gives 17 March. The validity may fall
// on the start day itself, but not before it.
TEST_F(CCIHForm, theTreatmentLengthSetsTheEndAndAValidityBeforeTheStartIsRefused)
{
    pedido();
    TCCIH& f = abre();
    db::DataSet& r = *f.ccih;
    r.edit();
    r.field("DATAINICIO").setValue(QDateTime(QDate(2025, 3, 10), QTime(0, 0)));
    r.field("TEMPO").setValue(7);
    EXPECT_EQ(r.field("DATAFINAL").asDateTime().date(), QDate(2025, 3, 17));

    dialogs.expect(ui::Error, "Erro! Data inicio do tratamento > que validade");
    EXPECT_THROW(r.field("VALIDADE").setValue(QDate(2025, 3, 9)), db::Abort);
    // The refused date must not remain in the field, so the record can't be saved with it later.
    EXPECT_TRUE(r.field("VALIDADE").isNull());
    r.field("VALIDADE").setValue(QDate(2025, 3, 10));
    EXPECT_EQ(r.field("VALIDADE").asDate(), QDate(2025, 3, 10));
}

// The product is looked up as soon as its code is set. Code 4040 has no row and is refused, while
// 911 also fills in the matching name column, here the second one of the request.
TEST_F(CCIHForm, anUnknownProductIsRefused)
{
    pedido();
    TCCIH& f = abre();
    f.ccih->edit();
    dialogs.expect(ui::Warning, "Produto não encontrado");
    EXPECT_THROW(f.ccih->field("CODIGOMED2").setValue(4040), db::Abort);
    f.ccih->field("CODIGOMED2").setValue(911);
    EXPECT_EQ(f.ccih->field("ANTIMICROBIANO2").asString(), "MEROPENEM 1G FRASCO AMPOLA");
}

// With the parameter on, the opinion opens for editing because the professional linked to the
// logged user is marked as an infectologist. Merely turning to the tab puts the current request in
// Edit.
TEST_F(CCIHForm, anInfectologistsOpinionEditsTheCurrentRequest)
{
    parametro("ValidarUsuarioParecer", "S");
    db::exec(db(), "UPDATE MEDICOS SET INFECTOLOGISTA = 'S' WHERE A_MEDICOS = :M", {{"M", kMedico}});
    pedido();
    // Two requests are stored, so the test can see that the opinion goes to the one the form
    // opened on, the latest.
    const int atual = pedido();
    TCCIH& f = abre();
    f.PageControl1->setCurrentWidget(f.TabParecer);
    ASSERT_EQ(f.ccih->state(), db::State::Edit);
    EXPECT_EQ(f.ccih->field("INDICE").asInteger(), atual);
    EXPECT_FALSE(f.MemoParecer->dataReadOnly());
    f.ccih->field("PARECER2").setValue("LIBERADO POR 7 DIAS");
    f.ConfirmarClick();
    // Still two requests: the opinion was saved in the existing one and not appended as a third.
    // Confirming also records who gave it in USERPARECER.
    EXPECT_EQ(support::countRows(db(), "CCIH", "CPS = :C", {{"C", cps}}), 2);
    EXPECT_EQ(coluna(atual, "USERPARECER").toInt(), kUsuario);
    EXPECT_EQ(coluna(atual, "PARECER2").toString(), "LIBERADO POR 7 DIAS");
}

// The parameter is the same as in the infectologist's test, but the professional is not marked as
// one. Turning to the tab must then leave the request in Browse and the memo locked.
TEST_F(CCIHForm, otherUsersSeeTheOpinionReadOnly)
{
    parametro("ValidarUsuarioParecer", "S");
    pedido({{"PARECER2", "AGUARDANDO"}});
    TCCIH& f = abre();
    f.PageControl1->setCurrentWidget(f.TabParecer);
    EXPECT_EQ(f.ccih->state(), db::State::Browse);
    EXPECT_TRUE(f.MemoParecer->dataReadOnly());
}

// The use has no default, and a request without one can't be stored. Once chosen, it also decides
// the title over the justification.
TEST_F(CCIHForm, anEmptyUseRefusesThePostAndTheUseCaptionsTheJustification)
{
    TCCIH& f = abre();
    f.IncluirClick();
    db::DataSet& r = *f.ccih;
    EXPECT_EQ(f.GroupJustificativa->title(), " Procedimento Cirurgia");
    // The other values are filled in so that the missing use is what stops the post. The end lies
    // five days ahead, which keeps the warning about past end dates out of this test.
    r.field("CODIGOMED").setValue(911);
    r.field("DOSEDIARIA").setValue("3G");
    r.field("USOPROFILATICO").setValue("1");
    r.field("TIPOINFECCAO").setValue("H");
    r.field("PROCEDIMENTO").setValue("CULTURA POSITIVA");
    r.field("DIAGNOSTICO").setValue("PNEUMONIA");
    r.field("DATAFINAL").setValue(QDateTime::currentDateTime().addDays(5));
    // The failure surfaces as a db::DataError, not as the Abort used after a dialog. The record
    // stays in Insert, so the entry isn't lost.
    EXPECT_THROW(f.ConfirmarClick(), db::DataError);
    EXPECT_EQ(r.state(), db::State::Insert);
    EXPECT_EQ(support::countRows(db(), "CCIH", "CPS = :C", {{"C", cps}}), 0);

    // The items run opposite to what one might expect: item 0 stores "T" and item 1 stores "P".
    // "T" comes last so that the record confirmed after the loop is the one the final count looks
    // for.
    const struct {
        int opcao;
        const char* valor;
        const char* titulo;
    } casos[] = {{1, "P", " Procedimento Cirurgia"}, {0, "T", " Justificativa "}};
    for (const auto& c : casos) {
        f.Uso->setItemIndex(c.opcao);
        EXPECT_EQ(r.field("USOTERAPEUTICO").asString(), c.valor);
        EXPECT_EQ(f.GroupJustificativa->title(), c.titulo);
    }
    f.ConfirmarClick();
    EXPECT_EQ(support::countRows(db(), "CCIH", "CPS = :C AND USOTERAPEUTICO = 'T'", {{"C", cps}}), 1);
}

// The warning does not stop the save: an end date of today raises it, and the date is stored all
// the same.
TEST_F(CCIHForm, anEndNotAfterTodayIsWarnedAndSaved)
{
    // The request belongs to user 20, so the test can see that a change stamps USER2 with the
    // logged user and leaves the author in USER1 alone.
    const int indice = pedido({{"USER1", 20}});
    TCCIH& f = abre();
    f.ccih->edit();
    f.ccih->field("DATAFINAL").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    dialogs.expect(ui::Error, "Verificar a Data final do tratamento menor/igual ao dia de hoje.");
    f.ConfirmarClick();
    EXPECT_EQ(coluna(indice, "DATAFINAL").toDate(), QDate::currentDate());
    EXPECT_EQ(coluna(indice, "USER1").toInt(), 20);
    EXPECT_EQ(coluna(indice, "USER2").toInt(), kUsuario);
}

// Both the plan's type and its name count. UNIMED gets Ficha_CCIH2 with type 2 but Ficha_CCIH with
// type 1, while PLANSERV gets Ficha_CCIH2 even with type 1.
TEST_F(CCIHForm, theLayoutFollowsThePlan)
{
    pedido();
    const struct {
        int tipo;
        const char* nome;
        const char* identificacao;
    } casos[] = {{2, "UNIMED", "Ficha_CCIH2"}, {1, "PLANSERV", "Ficha_CCIH2"}, {1, "UNIMED", "Ficha_CCIH"},
                 {0, "PLANO SAUDE", "Ficha_CCIH"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        convenio({{"FROMCONVENIO", c.tipo}, {"A_NOME", c.nome}});
        const QStringList textos = finaliza(abre());
        EXPECT_TRUE(textos.contains(c.identificacao)) << textos.join('|').toStdString();
        // contains() on a string list compares whole entries, so "Ficha_CCIH2" is not taken for
        // "Ficha_CCIH". This line also proves that the other layout was not printed.
        EXPECT_EQ(textos.contains("Ficha_CCIH2"), QString(c.identificacao) == "Ficha_CCIH2");
        // The preview was closed as rejected, yet the form ends as accepted: its result does not
        // follow the preview's.
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
}

TEST_F(CCIHForm, finalizarWithoutARequestOnlyCloses)
{
    TCCIH& f = abre();
    // The result is set to rejected first, so that finding it accepted afterwards can only come
    // from the click.
    f.setResult(QDialog::Rejected);
    f.ImprimirClick();
    EXPECT_EQ(modal.count<report::PreviewWindow>(), 0);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// Clearing the attendance on the open record is enough to stop the print: the user gets the
// message and no preview appears.
TEST_F(CCIHForm, aRequestWithoutAttendanceIsNotPrinted)
{
    pedido();
    TCCIH& f = abre();
    f.ccih->edit();
    f.ccih->field("CPS").clear();
    dialogs.expect(ui::Information, "Preencha formulario antes de imprimir");
    f.ImprimirClick();
    EXPECT_EQ(modal.count<report::PreviewWindow>(), 0);
}

// Replaces the function that opens web addresses with one that notes them down, so the signing
// page is checked without starting a browser.
class CCIHAssinatura : public CCIHForm {
protected:
    void SetUp() override
    {
        CCIHForm::SetUp();
        abertos.clear();
        // The function is shared by the whole program, so the old one is kept before being
        // replaced. TearDown() must put it back, because the new one points to this fixture and
        // would outlive it.
        anterior = AbreEnderecoWeb();
        AbreEnderecoWeb() = [this](const QUrl& u) { abertos << u; };
    }
    void TearDown() override
    {
        AbreEnderecoWeb() = anterior;
        CCIHForm::TearDown();
    }
    QList<QUrl> abertos;
    std::function<void(const QUrl&)> anterior;
};

// Without the SafeID_client_id parameter the signature is given up silently: no preview, no page
// opened and no change to the request.
TEST_F(CCIHAssinatura, withoutAClientIdNothingHappens)
{
    pedido();
    TCCIH& f = abre();
    f.assinaturaClick();
    EXPECT_EQ(modal.count<report::PreviewWindow>(), 0);
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(f.ccih->state(), db::State::Browse);
}

// Follows a signature from end to end: the PDF is written to the attendance's folder, the folder
// for the signed copy is made ready, and a single page is opened that names the file.
TEST_F(CCIHAssinatura, thePdfGoesToTheRecordFolderAndTheSigningPageNamesIt)
{
    const QString prontuario = dir().filePath("prontuario");
    const QString assinados = dir().filePath("assinados");
    // Only the folder for unsigned records is created here. The one for signed records, and the
    // folder of the attendance within each, must come from the form.
    QDir().mkpath(prontuario);
    parametro("pasta_prontuario", prontuario);
    parametro("pasta_prontuario_assinado", assinados);
    parametro("SafeID_client_id", "cliente-ccih");
    parametro("safeid_enderecoassinador", "https://assinador.exemplo.com.br");
    const int indice = pedido();
    TCCIH& f = abre();
    modal.answer<report::PreviewWindow>([](report::PreviewWindow&) { return int(QDialog::Rejected); });
    f.assinaturaClick();

    // The path is built from the attendance and the request: attendance 7 and request 3 would give
    // prontuario_7/ccih_3.pdf.
    const QString pdf = QDir(prontuario).filePath(QStringLiteral("prontuario_%1/ccih_%2.pdf").arg(cps).arg(indice));
    EXPECT_EQ(f.UltimoPdf(), pdf);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(QFileInfo(QDir(assinados).filePath(QStringLiteral("prontuario_%1").arg(cps))).isDir());
    ASSERT_EQ(abertos.size(), 1);
    // After C++ escaping, the name has one backslash in front and two before "ccih", and no
    // ".pdf": for attendance 7 and request 3 it reads \prontuario_7\\ccih_3.
    const QUrl esperado = PaginaAssinaturaA3(QStringLiteral("\\prontuario_%1\\\\ccih_%2").arg(cps).arg(indice),
                                             QString::number(kUsuario));
    EXPECT_FALSE(esperado.isEmpty());
    EXPECT_EQ(support::SemProvaA3(abertos.first()), support::SemProvaA3(esperado));
    // The return address is itself packed in the query of the opened one, so it is decoded and
    // parsed a second time to check its own parameters.
    const QUrl retorno(QUrlQuery(abertos.first()).queryItemValue("redirect_uri", QUrl::FullyDecoded));
    EXPECT_EQ(retorno.host(), "assinador.exemplo.com.br");
    EXPECT_EQ(retorno.path(), "/qrcode.php");
    EXPECT_EQ(QUrlQuery(retorno).queryItemValue("nomearquivo", QUrl::FullyDecoded),
              QStringLiteral("\\prontuario_%1\\\\ccih_%2").arg(cps).arg(indice));
    EXPECT_EQ(QUrlQuery(retorno).queryItemValue("usuario", QUrl::FullyDecoded), QString::number(kUsuario));
}

// The search by key reaches requests of other attendances, so the form can show one that isn't its
// own. The filter must not outlast that opening: the next one shows the attendance's single
// request again.
TEST_F(CCIHForm, aSearchByKeyLastsOneOpening)
{
    const int outro = insereAtendimento(kPaciente, kMedico, QDate::currentDate(), {{"CODIGOPLA", 3}});
    const int deOutro = pedido({{"CPS", outro}});
    pedido();
    TCCIH& f = abre();
    dialogs.expectInput("Código", QString::number(deOutro));
    f.BotaoNomeClick();
    ASSERT_EQ(f.ccih->recordCount(), 1);
    EXPECT_EQ(f.ccih->field("INDICE").asInteger(), deOutro);
    abre();
    EXPECT_EQ(f.ccih->recordCount(), 1);
    EXPECT_EQ(f.ccih->field("CPS").asInteger(), cps);
}

}  // namespace

namespace {

// The age is taken at the date of the request: the birthday in May had not come yet, so 59. The
// result agrees with the Cockcroft-Gault formula for a man: (140 - 59) * 70 / (72 * 0.8) = 98.44,
// shown as "98,4" with a decimal comma.
TEST_F(CCIHForm, theClearanceShowsWhileRenalImpairmentIsTicked)
{
    // The patient was born on 1965-05-01; the request is dated 2025-03-10: 59 years.
    pedido({{"DATA", QDateTime(QDate(2025, 3, 10), QTime(9, 0))}});
    TCCIH& f = abre();
    // The form has to be shown, because isVisible() is false for a child of a window that isn't on
    // screen and the second check would fail.
    f.show();
    EXPECT_FALSE(f.GroupClearance->isVisible());
    f.ccih->edit();
    f.ccih->field("IRENAL").setValue("S");
    EXPECT_TRUE(f.GroupClearance->isVisible());
    f.ccih->field("PESO").setValue(70);
    f.ccih->field("CREATININA1").setValue(0.8);
    EXPECT_EQ(f.LabelClearance->text(), "98,4");
    // A creatinine of zero would be a divisor of zero, so the label is emptied and does not keep
    // the earlier result.
    f.ccih->field("CREATININA1").setValue(0);
    EXPECT_EQ(f.LabelClearance->text(), "");
    f.ccih->cancel();
    f.hide();
}

}  // namespace

namespace {

// The rights stored for the program "Prescrição" allow including but neither changing nor
// deleting, and the buttons follow them. While a request is being included, printing is off and
// confirming is on.
TEST_F(CCIHForm, theButtonsFollowTheRightsOfTheCurrentProgram)
{
    const int indice = pedido();
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", "Prescrição"}, {"INCLUIR", "S"},
                                          {"ALTERAR", "N"}, {"EXCLUIR", "N"}});
    db().defaultTransaction().commitRetaining();
    db::DataSet& a = *Dados->Acesso;
    // The rights are read again for the logged user: the data set is closed, its filter replaced,
    // the parameter set and the query opened. This comes before abre(), so the form finds them in
    // place.
    a.close();
    a.sql().setLine(1, "WHERE OPERADOR = :OPERADOR");
    a.param("OPERADOR").setValue(kUsuario);
    a.open();
    TCCIH& f = abre();
    EXPECT_TRUE(f.Incluir->isEnabled());
    EXPECT_FALSE(f.Alterar->isEnabled());
    EXPECT_FALSE(f.Excluir->isEnabled());
    EXPECT_TRUE(f.Imprimir->isEnabled());
    EXPECT_FALSE(f.Confirmar->isEnabled());
    EXPECT_EQ(f.LabelEstado->text(), "Navegando...");
    f.Incluir->click();
    EXPECT_FALSE(f.Imprimir->isEnabled());
    EXPECT_TRUE(f.Confirmar->isEnabled());
    // The insertion is given up first, so the form is back on the stored request when the images
    // are checked.
    f.NaoConfirmar->click();
    // The images tab shows the request's own images.
    EXPECT_EQ(f.BancoImagens1->tipoAberto(), QStringLiteral("ccih%1").arg(indice));
}

// With the PLANSERV plan, "Finalizar" first asks whether to add the scanned signature. The picture
// is on file in both cases, so the answer alone decides whether it is printed.
TEST_F(CCIHForm, theHealthPlanLayoutAsksForTheRequestersInitials)
{
    convenio({{"A_NOME", "PLANSERV"}});
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG");
    support::insertRow(*SGBD->Imagens, "IMAGENS",
                       {{"TIPO", QStringLiteral("medicos%1").arg(kMedico)}, {"NOME", "RUBRICA"}, {"CODIGO", "0001"},
                        {"IMAGEM", bytes}, {"DATA", QDateTime::currentDateTime()}},
                       "NUMERO");
    SGBD->TransImagens->commitRetaining();
    pedido();
    const struct {
        ui::Button resposta;
        bool comRubrica;
    } casos[] = {{ui::Button::No, false}, {ui::Button::Yes, true}};
    for (const auto& c : casos) {
        dialogs.expect(ui::Confirmation, "Deseja adicionar a assinatura digitalizada do médico no prontuário?", c.resposta);
        bool figura = false;
        // The handler is set again for each answer, because it writes to a variable that lives for
        // one turn. A signature found on one page is enough, whichever page that is.
        modal.answer<report::PreviewWindow>([&figura](report::PreviewWindow& p) {
            for (const auto& pg : p.document().pages)
                figura = figura || !pg.itemsNamed("Assinatura").empty();
            return int(QDialog::Rejected);
        });
        abre().ImprimirClick();
        EXPECT_EQ(figura, c.comRubrica);
    }
}

}  // namespace
