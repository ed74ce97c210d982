// Printing the prescription from its window: the lock tied to printing, the date rule,
// the sheet printed once per click, the partial print and the signed PDF.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "fixtures/ProvaA3.h"
#include "data/xAssinaturaEletronica.h"
#include "NotaMedFixture.h"
#include "core/xPrograma.h"
#include "printing/requests/xFicha_ExamesInt1.h"
#include "printing/prescriptions/xFicha_Prescricao.h"
#include "data/xDados.h"
#include "fixtures/CodigosDaPagina.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xImpressaoNotaMed.h"
#include "inpatient/prescription/xReceitaA4_Controlados.h"
#include "platform/report/Memo.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"

namespace notamedtest {

// Open items lead to a question or a lock under each setting listed. Without open items, a printed
// prescription is left alone, and one not yet printed is left alone only when the setting is
// blank. T locks an unprinted prescription without asking, but goes back to the question when a
// printed one has received new items.
TEST(NotaMedImpressaoRegras, lockCaseByTheSettingTheFlagAndTheOpenItems)
{
    using T = TravaNaImpressao;
    const struct {
        const char* trava;
        bool impresso, abertos;
        T esperado;
    } casos[] = {
        {"", false, false, T::Nenhuma},   {"", false, true, T::Pergunta},    {"", true, true, T::Pergunta},
        {"S", false, false, T::Pergunta}, {"S", true, false, T::Nenhuma},    {"S", true, true, T::Pergunta},
        {"V", false, false, T::ComParcelas}, {"V", true, true, T::ComParcelas}, {"V", true, false, T::Nenhuma},
        {"T", false, false, T::SemPergunta}, {"T", false, true, T::SemPergunta}, {"T", true, true, T::Pergunta},
        {"T", true, false, T::Nenhuma},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DecideTravaNaImpressao(QString::fromLatin1(c.trava), c.impresso, c.abertos), c.esperado)
            << c.trava << c.impresso << c.abertos;
}

// The result is the midnight from which a date counts as too late. Blank and 0 both give one day,
// so 10 May leads to 11 May 00:00 and the whole of the server's day is still accepted. With 3 it
// is 13 May 00:00. Text that is not a number throws instead of falling back to one day.
TEST(NotaMedImpressaoRegras, dateBoundIsMidnightOfTheServerDatePlusDays)
{
    const QDate d(2026, 5, 10);
    EXPECT_EQ(LimiteDataPrescricao(d, QString()), QDateTime(QDate(2026, 5, 11), QTime(0, 0)));
    EXPECT_EQ(LimiteDataPrescricao(d, QStringLiteral("0")), QDateTime(QDate(2026, 5, 11), QTime(0, 0)));
    EXPECT_EQ(LimiteDataPrescricao(d, QStringLiteral("3")), QDateTime(QDate(2026, 5, 13), QTime(0, 0)));
    EXPECT_THROW(LimiteDataPrescricao(d, QStringLiteral("x")), db::DataError);
}

TEST(NotaMedImpressaoRegras, localSignerAddressCarriesItsQueryItems)
{
    const QString f = QStringLiteral("\\prontuario_12\\prescricao_34");
    const QUrl local = PaginaAssinadorLocal(f, QStringLiteral("12345678901"), RegistroDoArquivo{12, 100});
    EXPECT_EQ(local.toString(QUrl::RemoveQuery), QStringLiteral("http://127.0.0.1/assinador-digital/assinador.php"));
    // The items are compared decoded, so the backslashes of the file path appear as they were
    // given and not in percent form. Comparing lists checks the order as well as the values.
    const QList<std::pair<QString, QString>> itens = QUrlQuery(local).queryItems(QUrl::FullyDecoded);
    const QList<std::pair<QString, QString>> esperados = {{"arquivo", f},
                                                          {"cpf", "12345678901"},
                                                          {"registro", "12"},
                                                          {"prontuario", "100"},
                                                          {"urlorigem", "http://127.0.0.1"}};
    EXPECT_EQ(itens, esperados);
}

// Puts recorders in the place of the global hooks for the printed sheet, the lock and the signer
// page, so a test can print, lock and sign without a printer, a real lock or a browser. The tests
// then read the counts, parts, flags and addresses that were collected.
class NotaMedImpressao : public NotaMedTest {
protected:
    void SetUp() override
    {
        NotaMedTest::SetUp();
        SaidaFichaPrescricao() = [this](TFicha_Prescricao& ficha, bool) {
            ++impressas;
            partes << ficha.parcela;
            // The temporary folder disappears when the hook returns, so the text has to be taken
            // out of the PDF here. Only the text of the last sheet is kept.
            QTemporaryDir p;
            const QString arq = p.filePath(QStringLiteral("f.pdf"));
            ficha.ExportaPDF(arq);
            ultimoTexto = support::pdfText(arq);
        };
        // Reports a successful lock but writes nothing, so IMPRESSO keeps the value the test
        // stored. The recorded flag tells whether the lock was asked to number the items as well.
        TravaPrescricaoAoImprimir() = [this](TCad_NotaMed&, bool numera) {
            travas << numera;
            return true;
        };
        AbrePaginaAssinador() = [this](const QUrl& u) { paginas << u; };
    }
    void TearDown() override
    {
        // The hooks are global and hold a pointer to this fixture. They are cleared before it goes
        // away, or a later print would call into a destroyed object.
        SaidaFichaPrescricao() = nullptr;
        TravaPrescricaoAoImprimir() = nullptr;
        AbrePaginaAssinador() = nullptr;
        NotaMedTest::TearDown();
    }
    // A null parcela makes an open item, one that has not been given a part yet. Any number makes
    // it belong to that part.
    void item(int presc, const QVariant& parcela, const char* nome = "DIPIRONA")
    {
        support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", presc}, {"A_KITS", 10}, {"MEDICAMENT", nome},
                                              {"POSOLOGIA", "6/6H"}, {"QUANTIDADE", 1}, {"VIA", "EV"}, {"PARCELA", parcela}});
    }
    int impressas = 0;
    QList<int> partes;
    QList<bool> travas;
    QList<QUrl> paginas;
    QString ultimoTexto;
};

// Each row gives the setting, the stored IMPRESSO and whether an item is open, then what must
// follow. For example, a blank setting with an open item asks: Yes locks with numbering and prints
// nothing here, No does neither. With V and an unprinted prescription the lock runs unasked, and
// with T it runs without numbering.
TEST_F(NotaMedImpressao, lockOnPrintDecidesTheSecondStep)
{
    const struct {
        const char* trava;
        const char* impresso;
        bool aberto;
        ui::Button resposta;   // None: no question
        int travou;            // -1 none, 0 without numbering, 1 numbering
        int impressas;
    } casos[] = {
        {"", "N", false, ui::Button::None, -1, 1}, {"", "N", true, ui::Button::Yes, 1, 0},
        {"", "N", true, ui::Button::No, -1, 0},    {"S", "N", false, ui::Button::Yes, 1, 0},
        {"S", "S", false, ui::Button::None, -1, 1}, {"V", "N", false, ui::Button::None, 1, 0},
        {"V", "S", false, ui::Button::None, -1, 1}, {"T", "N", true, ui::Button::None, 0, 0},
        {"T", "S", false, ui::Button::None, -1, 1},
    };
    const int cps = atendimento(3);
    for (const auto& c : casos) {
        // Each case starts from an empty cache, so the setting of the case before is not left
        // beside the new one.
        limpaParametrosNotaMed();
        parametro(QStringLiteral("TravaPrescricao"), QString::fromLatin1(c.trava));
        // Dated at the bound: only the second step may print.
        const int p = prescricao(cps, {{"IMPRESSO", c.impresso}, {"DATAHORA", amanha(0)}});
        item(p, c.aberto ? QVariant() : QVariant(1));
        abre(cps);
        // The cases pile up prescriptions with the same date on one attendance, so the list order
        // cannot tell which is current. The one of this case is picked by its number.
        form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
        if (c.resposta != ui::Button::None)
            dialogs.expect(ui::Information,
                           "A prescrição somente poderá ser aprazada após travamento.\rDeseja travar a Prescrição agora?",
                           c.resposta);
        // The recorders add up over the whole test, so they are emptied just before the print that
        // is being measured.
        impressas = 0;
        travas.clear();
        ImprimePrescricaoNotaMed(*form);
        EXPECT_EQ(impressas, c.impressas) << c.trava << c.impresso << c.aberto;
        // Brings the recorded flags to the form of the travou column: no call is -1, a call
        // without numbering 0, one with numbering 1.
        EXPECT_EQ(travas.isEmpty() ? -1 : int(travas.front()), c.travou) << c.trava << c.impresso << c.aberto;
        EXPECT_EQ(form->NotaMed->field(QStringLiteral("A_NOTAMED")).asInteger(), p);
        // Checked inside the loop, so that a scripted question that was not asked is reported with
        // its own case.
        dialogs.verify();
    }
}

// Today's date satisfies the first step, and a blank setting with no open item leads the second
// step to print as well. The sheet must still come out once.
TEST_F(NotaMedImpressao, theSheetPrintsOnceWhenBothStepsWouldRun)
{
    const int cps = atendimento(3);
    const int p = prescricao(cps);
    item(p, 1);
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    ImprimePrescricaoNotaMed(*form);
    EXPECT_EQ(impressas, 1);
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("1 - DIPIRONA")));
    // Printing wrote nothing on the prescription.
    EXPECT_EQ(coluna(p, "DATAHORAVALIDADEINI").toDateTime(), hoje(10));
}

TEST_F(NotaMedImpressao, laterDateIsRefusedWithoutTheRight)
{
    const int cps = atendimento(3);
    const int p = prescricao(cps, {{"DATAHORA", amanha(8)}});
    // Takes the right away from the logged user. Vendedor was loaded earlier, so it is refreshed,
    // otherwise the old value would still allow the print.
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET SUPERACESSO2 = 'N' WHERE CODIGO = :U"), {{"U", kUsuario}});
    Dados->Vendedor->refresh();
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    dialogs.expect(ui::Error, "Não é permitida a impressão com data posterior");
    ImprimePrescricaoNotaMed(*form);
    EXPECT_EQ(impressas, 0);
    // The parameter alone lifts the refusal, although the user still lacks the right. It works on
    // the window already open, so it is read at each print.
    parametro(QStringLiteral("permiteprescicaopost"), QStringLiteral("S"));
    ImprimePrescricaoNotaMed(*form);
    EXPECT_EQ(impressas, 1);
}

TEST_F(NotaMedImpressao, partialPrintAnswers)
{
    const int cps = atendimento(3);
    const int p = prescricao(cps, {{"IMPRESSO", "S"}});
    item(p, 1, "PARTE UM");
    item(p, 2, "PARTE DOIS");
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    // An empty optional means that the box was cancelled. Cancelling does not stop the print: it
    // falls back to the proposed part, here 2. To print nothing the user has to answer 0 or leave
    // the box empty.
    const struct {
        std::optional<QString> resposta;
        int parte;   // 0: nothing printed
    } casos[] = {{QStringLiteral("0"), 0}, {QStringLiteral(""), 0}, {std::nullopt, 2}, {QStringLiteral("1"), 1}};
    for (const auto& c : casos) {
        partes.clear();
        dialogs.expectInput(QStringLiteral("Parte - 0 não Imprime"), c.resposta);
        ImprimeParcialNotaMed(*form);
        EXPECT_EQ(partes, c.parte ? QList<int>{c.parte} : QList<int>{}) << c.resposta.value_or("<cancel>").toStdString();
        // The proposed value is the highest part among the items, 2 here, whatever was answered
        // before.
        EXPECT_EQ(dialogs.inputs().back().value, QStringLiteral("2"));
    }
    // The last case asked for part 1, so its sheet must hold the item of that part and not the
    // other.
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("PARTE UM")));
    EXPECT_FALSE(ultimoTexto.contains(QStringLiteral("PARTE DOIS")));
    dialogs.expectInput(QStringLiteral("Parte - 0 não Imprime"), QStringLiteral("x"));
    EXPECT_THROW(ImprimeParcialNotaMed(*form), db::DataError);
    // The one entry left over from the last case shows that the bad answer threw before anything
    // was printed.
    EXPECT_TRUE(partes.size() == 1);
}

// An open item belongs to no part, so it is numbered before the box appears. The highest part is
// 1, NOVO becomes 2, and 2 is then the value proposed. The cancelled box prints that part.
TEST_F(NotaMedImpressao, partialPrintNumbersTheOpenItemsFirst)
{
    const int cps = atendimento(3);
    const int p = prescricao(cps, {{"IMPRESSO", "S"}});
    item(p, 1, "PARTE UM");
    item(p, QVariant(), "NOVO");
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    dialogs.expectInput(QStringLiteral("Parte - 0 não Imprime"), std::nullopt);
    ImprimeParcialNotaMed(*form);
    EXPECT_EQ(partes, QList<int>{2});
    // Read from the table: the new part is stored and not just used for this sheet.
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT PARCELA FROM NOTAMED2 WHERE MEDICAMENT = 'NOVO'")).toInt(), 2);
}

TEST_F(NotaMedImpressao, signingWritesThePdfThenOpensTheSignerPage)
{
    QTemporaryDir raiz, assinados;
    parametro(QStringLiteral("pasta_prontuario"), raiz.path());
    parametro(QStringLiteral("pasta_prontuario_assinado"), assinados.path());
    const int cps = atendimento(3);
    const int p = prescricao(cps, {{"IMPRESSO", "S"}});
    item(p, 1);
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    AssinaPrescricaoNotaMed(*form);
    // The file goes into a folder per attendance, with the prescription's number in its name.
    // CaminhoPdfNotaMed has to give the same path, since it is how other code finds the file.
    const QString pdf = QDir(raiz.path()).filePath(QStringLiteral("prontuario_%1/prescricao_%2.pdf").arg(cps).arg(p));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(CaminhoPdfNotaMed(*form), pdf);
    // The folder for the signed copy is created beforehand, under the second root, so it already
    // exists when the signer page opens.
    EXPECT_TRUE(QDir(QDir(assinados.path()).filePath(QStringLiteral("prontuario_%1").arg(cps))).exists());
    EXPECT_TRUE(support::pdfText(pdf).contains(QStringLiteral("1 - DIPIRONA")));
    // The PDF is exported directly. The recorder of printed sheets sees nothing, so signing does
    // not count as a print.
    EXPECT_EQ(impressas, 0);
    ASSERT_EQ(paginas.size(), 1);
    // The page receives the path relative to the root folder, with backslashes and without the
    // extension, not the full path of the file on disk.
    EXPECT_EQ(QUrlQuery(paginas.front()).queryItemValue(QStringLiteral("arquivo"), QUrl::FullyDecoded),
              QStringLiteral("\\prontuario_%1\\prescricao_%2").arg(cps).arg(p));
    EXPECT_EQ(form->BotaoImprimir()->property("Tag").toInt(), 0);

    // The cloud signer over https.
    parametro(QStringLiteral("SafeID_client_id"), QStringLiteral("cli"));
    // Once the client id, the secret and the address are set, the same call goes to the cloud
    // signer instead of the local page. The window is not reopened, so these settings are read at
    // each signing.
    parametro(QStringLiteral("SafeID_clientSecret"), QStringLiteral("segredo"));
    parametro(QStringLiteral("safeid_enderecoassinador"), QStringLiteral("https://assina.exemplo.com.br"));
    AssinaPrescricaoNotaMed(*form);
    ASSERT_EQ(paginas.size(), 2);
    // The authorization request with the client id only, returning to the signing page.
    const QUrl volta(QStringLiteral("https://assina.exemplo.com.br/qrcode.php?tipofolha=retrato&nomearquivo=") +
                     QUrl::toPercentEncoding(QStringLiteral("\\prontuario_%1\\prescricao_%2").arg(cps).arg(p)) +
                     QStringLiteral("&usuario=") + QString::number(kUsuario));
    // Both addresses pass through SemProvaA3 before they are compared, so whatever it takes out
    // has no part in the result.
    EXPECT_EQ(support::SemProvaA3(paginas.back()),
              support::SemProvaA3(EnderecoAutorizacaoA3(QStringLiteral("https://assina.exemplo.com.br"),
                                                        QStringLiteral("cli"), volta)));
    // The address is handed to a page opener and can be seen there, so it may carry the client id
    // but not the secret.
    EXPECT_FALSE(paginas.back().toString(QUrl::FullyEncoded).contains(QStringLiteral("segredo")));
    // The key is already in the cache, so its value is replaced at the same index of the parallel
    // list instead of being added again.
    VetorConfigVal[VetorConfig.indexOf(QStringLiteral("safeid_enderecoassinador"))] =
        QStringLiteral("http://assina.exemplo.com.br");
    dialogs.expect(ui::Error, "O endereço do assinador digital precisa usar https.");
    AssinaPrescricaoNotaMed(*form);
    // The count stays at two: an address without https is refused before any page is opened.
    EXPECT_EQ(paginas.size(), 2);
}

TEST_F(NotaMedImpressao, signingRefusesASignedRecordAndAMissingFolder)
{
    const int cps = atendimento(3);
    // A filled HASH marks the prescription as signed, and that alone makes the signing stop with a
    // warning.
    const int p = prescricao(cps, {{"IMPRESSO", "S"}, {"HASH", "ABC"}});
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    dialogs.expect(ui::Warning, "Prontuário já foi assinado digitalmente anteriormente");
    AssinaPrescricaoNotaMed(*form);
    EXPECT_TRUE(paginas.isEmpty());

    db::exec(db(), QStringLiteral("UPDATE NOTAMED SET HASH = NULL WHERE A_NOTAMED = :P"), {{"P", p}});
    // The HASH was cleared by SQL, past the window. Without the refresh the dataset would still
    // show the prescription as signed.
    form->NotaMed->refresh();
    QTemporaryDir raiz;
    // Only the first folder is set. The missing one must stop the signing as well, so two dialogs
    // follow: the first names the parameter, the second says that no PDF was written and nothing
    // was started.
    parametro(QStringLiteral("pasta_prontuario"), raiz.path());
    dialogs.expect(ui::Information, "Configuração de pasta para armazenamento arquivos digitais não definido\r"
                                    "Parametro de Configuração: pasta_prontuario_assinado");
    dialogs.expect(ui::Error, "O PDF da prescrição não foi gravado; a assinatura não foi iniciada.");
    AssinaPrescricaoNotaMed(*form);
    EXPECT_TRUE(paginas.isEmpty());
}

TEST_F(NotaMedImpressao, visitIsPostedOncePerPrescription)
{
    parametro(QStringLiteral("LancaVisitaConta"), QStringLiteral("S"));
    parametroSistema(QStringLiteral("CONVENIO1"), QStringLiteral("VisitaHospitalar"), QStringLiteral("10102019"));
    // The treatment's unit, 2, is followed through to the posted visit, where it is checked below.
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 4}, {"NOME", "CLINICO"}, {"UNIDADENEGOCIO", 2}});
    const int cps = atendimento(3);
    // This is the period the visit is posted into. Without such a row the posting is refused, as
    // visitWithoutAnOpenPeriodPostsNothing shows.
    support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"TRATAMENTO", 4}, {"CONVENIO", 1}, {"FATURANO", 0}});
    // A stand-in for the account's pricing rules, which the billing library attaches.
    TDados::Encadeia(Dados->Inter3->onNewRecord, [](db::DataSet& ds) {
        // Only fields that are still null are filled, so values set by handlers that ran earlier
        // are kept.
        for (const char* campo : {"A_CODMOE", "CODIGO", "VALOR", "CODIGOSERV"})
            if (ds.field(QString::fromLatin1(campo)).isNull())
                ds.field(QString::fromLatin1(campo)).setValue(1);
    });
    const int p = prescricao(cps);
    item(p, 1);
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    // The second print is the point of the test: the visit must not be posted again.
    for (int vez = 0; vez < 2; ++vez)
        ImprimePrescricaoNotaMed(*form);
    EXPECT_EQ(support::countRows(db(), "INTER3", "CODIGOINT = :C AND CODIGOAMB = '10102019'", {{"C", cps}}), 1);
    // VISITA keeps the number of the posted item, which ties the prescription to the line in the
    // account.
    const QVariant visita = coluna(p, "VISITA");
    EXPECT_EQ(visita, db::scalar(db(), QStringLiteral("SELECT INTER3NO FROM INTER3 WHERE CODIGOINT = :C"), {{"C", cps}}));
    EXPECT_TRUE(coluna(p, "IMPRESSO").toString().trimmed().isEmpty());
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT UNIDADENEGOCIO FROM INTER3 WHERE CODIGOINT = :C"), {{"C", cps}}).toInt(), 2);

    // An emergency attendance gets none; a print that locked gets none.
    const int urgencia = atendimento(2);
    const int p2 = prescricao(urgencia);
    item(p2, 1);
    abre(urgencia);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p2);
    ImprimePrescricaoNotaMed(*form);
    EXPECT_TRUE(coluna(p2, "VISITA").isNull());

    parametro(QStringLiteral("TravaPrescricao"), QStringLiteral("V"));
    // The fixture's recorder writes nothing, so this hook takes its place and marks the
    // prescription as printed, the way a lock that took effect would leave it.
    TravaPrescricaoAoImprimir() = [this](TCad_NotaMed& f, bool) {
        db::exec(db(), QStringLiteral("UPDATE NOTAMED SET IMPRESSO = 'S' WHERE A_NOTAMED = :N"),
                 {{"N", f.NotaMed->field(QStringLiteral("A_NOTAMED")).asInteger()}});
        return true;
    };
    const int p3 = prescricao(cps);
    // An open item on an unprinted prescription: with V this locks without a question, so no
    // dialog is scripted.
    item(p3, QVariant());
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p3);
    ImprimePrescricaoNotaMed(*form);
    EXPECT_TRUE(coluna(p3, "VISITA").isNull());
}

// Type 7 keeps no treatment periods: the visit goes into the attendance's items.
TEST_F(NotaMedImpressao, visitOfAType7AttendanceIsAnAccountItem)
{
    parametro(QStringLiteral("LancaVisitaConta"), QStringLiteral("S"));
    parametroSistema(QStringLiteral("CONVENIO1"), QStringLiteral("VisitaHospitalar"), QStringLiteral("10102019"));
    // A new row needs its attendance and a currency code before it can be saved. The handler takes
    // the attendance from the current CPS1 record, so the window must be on the right one when the
    // visit is posted.
    TDados::Encadeia(Dados->CPS2->onNewRecord, [](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOCPS2")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
        ds.field(QStringLiteral("A_CODMOE")).setValue(1);
    });
    const int cps = atendimento(7);
    const int p = prescricao(cps);
    item(p, 1);
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    ImprimePrescricaoNotaMed(*form);
    EXPECT_EQ(support::countRows(db(), "CPS2", "CODIGOCPS2 = :C AND CODIGOAMB = '10102019'", {{"C", cps}}), 1);
    // Here VISITA holds an INDICE of CPS2, whereas for an inpatient it holds an INTER3NO of
    // INTER3. Code that follows the number has to look at the type of the attendance first.
    EXPECT_EQ(coluna(p, "VISITA"),
              db::scalar(db(), QStringLiteral("SELECT INDICE FROM CPS2 WHERE CODIGOCPS2 = :C"), {{"C", cps}}));
}

// The inpatient attendance has no row in INTER2, so there is no period to charge. The user gets a
// message, and both the account and the VISITA column stay untouched, which leaves the visit to be
// posted by a later print.
TEST_F(NotaMedImpressao, visitWithoutAnOpenPeriodPostsNothing)
{
    parametro(QStringLiteral("LancaVisitaConta"), QStringLiteral("S"));
    parametroSistema(QStringLiteral("CONVENIO1"), QStringLiteral("VisitaHospitalar"), QStringLiteral("10102019"));
    const int cps = atendimento(3);
    const int p = prescricao(cps);
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    dialogs.expect(ui::Error,
                   "Não existe tratamento na conta de internamento favor entrar em contato com o faturamento!");
    ImprimePrescricaoNotaMed(*form);
    EXPECT_EQ(support::countRows(db(), "INTER3"), 0);
    EXPECT_TRUE(coluna(p, "VISITA").isNull());
    EXPECT_TRUE(coluna(p, "IMPRESSO").toString().trimmed().isEmpty());
}

TEST_F(NotaMedImpressao, controlledDrugsFollowThePrintWhenTheKitsHoldThem)
{
    QStringList vistas;
    // Captures a local list by reference, so the hook must be cleared before this test ends.
    SaidaReceitaControlados() = [&vistas](TReceitaA4_Controlados& r) {
        QTemporaryDir p;
        const QString arq = p.filePath(QStringLiteral("c.pdf"));
        r.exportPdf(arq);
        vistas << support::pdfText(arq);
    };
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 30}, {"NOME", "KIT CONTROLADO"}});
    int indice = 1;
    for (int produto : {501, 502, 503, 504})
        support::insertRow(db(), "PACOTE2", {{"INDICE", indice++}, {"PACOTE", 30}, {"CODIGO", produto}});
    // Kits are stored in the main database and products in the stock one, so the lines are put
    // together from both. Of the four products, 501 and 502 qualify by CONTROLADO and 503 by
    // ALTOCUSTO; 504 has neither and is left out.
    support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", 501}, {"A_NOME", " MORFINA 10MG "}, {"CONTROLADO", "S"}});
    support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", 502}, {"A_NOME", "DIAZEPAM 5MG"}, {"CONTROLADO", "S"}});
    support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", 503}, {"A_NOME", "IMUNOGLOBULINA"}, {"ALTOCUSTO", "S"}});
    support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", 504}, {"A_NOME", "SORO"}, {"CONTROLADO", "N"}});
    const int cps = atendimento(3);
    const int p = prescricao(cps, {{"IMPRESSO", "S"}});
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", p}, {"A_KITS", 30}, {"MEDICAMENT", "KIT"}, {"POSOLOGIA", "8/8H"},
                                          {"QUANTIDADE", 2}, {"VIA", "EV"}, {"PARCELA", 1}});
    // A line joins quantity, product name and dosage. The quantity is the one of the prescribed
    // kit, and the blanks around the stored name are dropped: " MORFINA 10MG " with 2 gives "2,
    // MORFINA 10MG, 8/8H".
    EXPECT_EQ(LinhasControlados(*Dados, p),
              (QStringList{"2, MORFINA 10MG, 8/8H", "2, DIAZEPAM 5MG, 8/8H", "2, IMUNOGLOBULINA, 8/8H"}));
    db::exec(db(), QStringLiteral("UPDATE NOTAMED2 SET QUANTIDADE = 1 WHERE A_NOTAMED = :P"), {{"P", p}});
    // A quantity of 1 is not written, so the line begins with the name.
    EXPECT_EQ(LinhasControlados(*Dados, p).value(0), QStringLiteral("MORFINA 10MG, 8/8H"));

    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    dialogs.expect(ui::Information, "Favor não esquecer de preencher a ficha de medicamentos controlados");
    ImprimePrescricaoNotaMed(*form);
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas.front().contains(QStringLiteral("RECEITA DE CONTROLADOS")));
    EXPECT_TRUE(vistas.front().contains(QStringLiteral("IMUNOGLOBULINA, 8/8H")));
    EXPECT_TRUE(vistas.front().contains(QStringLiteral("DR CARLOS")));
    dialogs.verify();

    // A prescription without such products shows neither the sheet nor the reminder.
    const int p2 = prescricao(cps, {{"IMPRESSO", "S"}});
    item(p2, 1);
    // The window is still open from the first print, so the new prescription has to be loaded
    // before locate can find it.
    form->NotaMed->refresh();
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p2);
    ImprimePrescricaoNotaMed(*form);
    // The item of p2 points to kit 10, which has no products here. The count stays at one and no
    // reminder is scripted.
    EXPECT_EQ(vistas.size(), 1);
    // TearDown does not clear this hook, and vistas is about to go out of scope.
    SaidaReceitaControlados() = nullptr;
}

TEST_F(NotaMedImpressao, examRequestPrintsAPagePerGroupWithItsSignature)
{
    QStringList textos;
    QList<const report::Document*> docs;
    QStringList codigos;
    QTemporaryDir pasta;
    SaidaExamesPrescricao() = [&](TFicha_ExamesInt1& ficha, bool) {
        const QString arq = pasta.filePath(QStringLiteral("e.pdf"));
        ficha.exportPdf(arq);
        textos << support::pdfText(arq);
        // The bar code is read only where a reader is available. Elsewhere the test still covers
        // the pages and their text.
        if (support::temLeitorDeCodigos())
            codigos << support::codigosDaPagina(ficha.document().pages.front(), pasta.path());
        docs << &ficha.document();
    };
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_NOME", "HEMOGRAMA"}, {"A_TIPO", "L"}, {"A_CODAMB", "40304361"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"A_NOME", "RX TORAX"}, {"A_TIPO", "R"}, {"A_CODAMB", "40805018"},
                                          {"TIPOPROC", "E"}});
    const int cps = atendimento(3);
    // The number is fixed so that the bar code can be predicted: 1234567 is padded with zeros to
    // twelve digits, 000001234567.
    const int p = prescricao(cps, {{"A_NOTAMED", 1234567}});
    support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", p}, {"CODIGOSERV", 1}, {"CODIGOAMB", "40304361"}});
    support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", p}, {"CODIGOSERV", 2}, {"CODIGOAMB", "40805018"}});
    // The same exam once more, but deselected with SELECAO N. It must not be printed, which is why
    // RX TORAX is counted once below.
    support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", p}, {"CODIGOSERV", 2}, {"CODIGOAMB", "40805018"}, {"SELECAO", "N"}});
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    dialogs.expect(ui::Information,
                   "A prescrição somente poderá ser aprazada após travamento.\rDeseja travar a Prescrição agora?",
                   ui::Button::Yes);
    ImprimeExamesNotaMed(*form);
    EXPECT_EQ(travas, QList<bool>{true});
    ASSERT_EQ(textos.size(), 1);
    // One exam is of type L and the other of type R, so they form two groups with a page each. The
    // professional's name appears on both, hence the count of two below.
    EXPECT_EQ(docs.front()->pageCount(), 2);
    EXPECT_EQ(textos.front().count(QStringLiteral("DR CARLOS")), 2);
    EXPECT_TRUE(textos.front().contains(QStringLiteral("HEMOGRAMA")));
    // Comes from the TIPOPROC E of the second exam.
    EXPECT_TRUE(textos.front().contains(QStringLiteral("Externo")));
    EXPECT_EQ(textos.front().count(QStringLiteral("RX TORAX")), 1);
    if (support::temLeitorDeCodigos()) {
        EXPECT_TRUE(codigos.contains(QStringLiteral("000001234567"))) << codigos.join(',').toStdString();
    }

    // No prints without locking.
    dialogs.expect(ui::Information,
                   "A prescrição somente poderá ser aprazada após travamento.\rDeseja travar a Prescrição agora?",
                   ui::Button::No);
    // The recorder left IMPRESSO alone, so the question comes up again. After No the request is
    // printed all the same: the texts grow to two while the locks stay at one.
    ImprimeExamesNotaMed(*form);
    EXPECT_EQ(travas.size(), 1);
    EXPECT_EQ(textos.size(), 2);
    // The hook refers to local variables of this test, and TearDown does not reset it.
    SaidaExamesPrescricao() = nullptr;
}

// The key is the exam type, followed by the first four or two digits of the code when the plan
// groups by them. For type L and code 40304361 that gives L, L4030 and L40. Exams with equal keys
// share a page, so a longer key means more pages.
TEST(NotaMedImpressaoRegras, examGroupsFollowThePlan)
{
    EXPECT_EQ(TFicha_ExamesInt1::ChaveGrupo(AgrupamentoExames::PorTipo, "L", "40304361"), QStringLiteral("L"));
    EXPECT_EQ(TFicha_ExamesInt1::ChaveGrupo(AgrupamentoExames::PorTipoECodigo4, "L", "40304361"), QStringLiteral("L4030"));
    EXPECT_EQ(TFicha_ExamesInt1::ChaveGrupo(AgrupamentoExames::PorTipoECodigo2, "L", "40304361"), QStringLiteral("L40"));
}

}  // namespace notamedtest
