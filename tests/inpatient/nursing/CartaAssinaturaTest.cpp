// Signing a chart note: the envelope the e-signature service receives byte for byte, the
// hash that freezes the note, the refusals before anything is sent, and the document
// names of the notes' kinds.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include "fixtures/ProvaA3.h"
#include "data/xAssinaturaEletronica.h"
#include "data/xDados.h"
#include "data/xServicoAssinatura.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "core/xPrograma.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "inpatient/nursing/prints/xImpressaoEvolucao.h"
#include "inpatient/nursing/xAssinaturaEvolucaoEnf.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "tools/AssinaturaFixture.h"
#include "tools/xLigaServicosFerramentas.h"
#include "tools/xPacoteAssinatura.h"
#include "data/xGanchosPrincipal.h"
#include "data/atendimento/xGanchosProntuarioAtendimento.h"

namespace {

// Checks the signing of a chart note along its two routes. With the e-signature service, the click
// posts the note to a local test server, which keeps each request in recebidos() and replies with
// respostaPost; an accepted reply ends with this hash in the note's HASH column. With the SafeID
// settings, the note is instead exported to PDF through a hook and a web address is opened, with
// HASH left empty. A test stores its notes first, opens the chart with abre(), clicks the button,
// and reads the stored result through a second connection. The hooks are global, so the fixtures
// clear them after each test.
const QByteArray kHashCarta(64, 'f');

// Gives each test one patient with one open attendance, a second user who can be a note's author,
// and the right to include, alter and exclude for the current user. The chart is not opened here,
// since a test may still have to change settings or rows before that.
class CartaAssinatura : public assinaturatest::AssinaturaTest {
protected:
    static constexpr int kAutorOutro = 8;
    // The base fixture goes first, because the rows and Dados used here depend on it. CPS1 is
    // positioned last, after the commit, so the chart opens on the new attendance.
    void SetUp() override
    {
        AssinaturaTest::SetUp();
        LigaServicosFerramentas();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 40}, {"A_NOME", "DRA ANA"}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", kAutorOutro}, {"A_NOME", "JOAO ENFERMEIRO"}, {"ATIVO", "S"}});
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", ProgramaEnfermagem()},
                                              {"INCLUIR", "S"}, {"ALTERAR", "S"}, {"EXCLUIR", "S"}});
        // The quotes and accents in the name make the envelope test cover JSON escaping and UTF-8.
        // MATRICULA is what the envelope carries as cpf_patient.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 300}, {"A_NOME", "JOSÉ \"ZÉ\" SOUZA"}, {"MATRICULA", "M-77"}});
        codigocps = insereAtendimento(300, 40, QDate::currentDate().addDays(-3), {{"CODIGOPLA", 2}});
        db().defaultTransaction().commitRetaining();
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    }
    // The chart is built on Dados, so it is destroyed before the base fixture tears down; left to
    // the member's own destructor, it would go only after TearDown had finished.
    void TearDown() override
    {
        carta.reset();
        ServicoDeAssinatura() = {};
        AssinaturaTest::TearDown();
    }
    // Stores and commits a diarist note and returns its generated key. Entries in mais replace the
    // defaults of the same name, so a test names only what differs, such as {HASH} for a note
    // already signed.
    int nota(int usuario, const QVariantMap& mais = {})
    {
        QVariantMap m{{"CODIGOCPS", codigocps}, {"USER1", usuario}, {"TIPO", "2"}, {"TIPOMED", "1"},
                      {"DATAHORA", QDateTime::currentDateTime().addSecs(-3600)},
                      {"DATA1", QDateTime(QDate(2026, 3, 12), QTime(8, 5, 9))}, {"CONTEUDO", "Paciente estável"},
                      {"IMPRESSO", "N"}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            m.insert(it.key(), it.value());
        const int n = support::insertRow(db(), "EVOLUCAOENF", m, "EVOLUCAO").toInt();
        db().defaultTransaction().commitRetaining();
        return n;
    }
    // Opens a chart on the current attendance and returns it, with the fixture keeping ownership.
    // Calling it again builds the new chart before the old one is destroyed, and references to the
    // old one are then invalid.
    TCad_Enfermagem& abre()
    {
        carta = std::make_unique<TCad_Enfermagem>(*Dados);
        carta->FormActivate();   // the diarist notes of the attendance
        return *carta;
    }
    // Reads through another connection, so a hash that the chart wrote but did not commit is not
    // seen.
    QVariant hash(int evolucao)
    {
        auto outra = secondConnection();
        return db::scalar(*outra, "SELECT HASH FROM EVOLUCAOENF WHERE EVOLUCAO = :E", {{"E", evolucao}});
    }
    static QByteArray b64(const QString& texto) { return texto.toUtf8().toBase64(); }

    int codigocps = 0;
    std::unique_ptr<TCad_Enfermagem> carta;
};

TEST_F(CartaAssinatura, theEnvelopeOfADiaristNoteByteForByteAndTheHashFreezesIt)
{
    const int n = nota(kUsuario);
    TCad_Enfermagem& c = abre();
    ASSERT_TRUE(c.BotaoAssinaturaAvancada()->isEnabled());
    c.BotaoAssinaturaAvancada()->click();
    ASSERT_FALSE(recebidos().empty());
    const QString e = QString::number(n), cps = QString::number(codigocps);
    // The inner JSON holds the note's text already in base64, and the whole of it is encoded once
    // more for the data field of the envelope. The four values go into a single arg() call, which
    // fills all the markers in one pass and so does not expand a percent sign found inside a
    // value.
    const QString interno = QStringLiteral("{\"TABELA\":\"EVOLUCAOENF\", \"CHAVE\":\"%1\", \"PROFISSIONAL\":\"%2\", "
                                           "\"DATA\":\"12/03/2026 08:05:09\", \"CODICOCPS\":\"%3\", "
                                           "\"PACIENTE\":\"JOSÉ \\\"ZÉ\\\" SOUZA\", \"CONTEUDO\":\"%4\"}")
                                .arg(e, QString::number(kUsuario), cps, QString::fromLatin1(b64("Paciente estável")));
    // Spaces are part of the expected bytes: most lines have one between the comma and the line
    // break, the type line has none, and the two cpf keys have one before the colon.
    const QByteArray esperado = "{\r\n"
                                "\"cnpj\":\"12.345.678/0001-90\", \r\n"
                                "\"type\":\"prontuario" + cps.toUtf8() + ".json\",\r\n"
                                "\"filename\":\"EVOLUCAO MÉDICO DIARISTA\", \r\n"
                                "\"medicalRecord\":\"" + cps.toUtf8() + "\", \r\n"
                                "\"register\":\"" + e.toUtf8() + "\", \r\n"
                                "\"cpf\" : \"11122233344\", \r\n"
                                "\"cpf_patient\" : \"M-77\", \r\n"
                                "\"data\": \"" + b64(interno) + "\"\r\n"
                                "}\r\n";
    EXPECT_EQ(recebidos().at(0).body, esperado);
    // One line break after the opening brace, eight after the fields and one after the closing
    // brace make 10, so the encoded data itself adds no line break.
    EXPECT_EQ(esperado.count("\r\n"), 10);
    EXPECT_EQ(hash(n).toByteArray(), kHashCarta);
    EXPECT_FALSE(c.assinando);
    // The signed note refuses changes.
    dialogs.expect(ui::Warning, "Prontuário já foi assinado digitalmente");
    // Once HASH is filled, the edit is refused and the dataset never leaves Browse.
    c.Alterar()->click();
    EXPECT_EQ(c.Evolucao->state(), db::State::Browse);
}

// Signing while an edit is open first posts the edit, so the text sent is the text stored.
// Otherwise the hash would vouch for content that the row does not hold.
TEST_F(CartaAssinatura, aNoteBeingEditedIsStoredAndItsStoredTextSigned)
{
    const int n = nota(kUsuario);
    TCad_Enfermagem& c = abre();
    c.Alterar()->click();
    ASSERT_EQ(c.Evolucao->state(), db::State::Edit);
    c.Evolucao->field("CONTEUDO").setValue("Paciente sem dor");
    c.BotaoAssinaturaAvancada()->click();
    EXPECT_EQ(c.Evolucao->state(), db::State::Browse);
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT CONTEUDO FROM EVOLUCAOENF WHERE EVOLUCAO = :E", {{"E", n}}).toString(),
              "Paciente sem dor");
    ASSERT_FALSE(recebidos().empty());
    const QByteArray corpo = recebidos().at(0).body;
    // The 9 is the length of the searched key with its colon, space and opening quote, so inicio
    // lands on the first encoded character. Base64 has no quote in its alphabet, so the next quote
    // ends the value.
    const int inicio = corpo.indexOf("\"data\": \"") + 9;
    const QByteArray interno = QByteArray::fromBase64(corpo.mid(inicio, corpo.indexOf('"', inicio) - inicio));
    EXPECT_TRUE(interno.contains(b64("Paciente sem dor"))) << interno.toStdString();
    EXPECT_EQ(hash(n).toByteArray(), kHashCarta);
}

TEST_F(CartaAssinatura, aRefusalStoresNothingAndTheNextAnswerIsKept)
{
    const int n = nota(kUsuario);
    TCad_Enfermagem& c = abre();
    // The refusal comes in the body while the HTTP status is still 200, so the chart has to read
    // the code and cannot go by the status alone.
    respostaPost = {200, "application/json", R"({"code":"400"})"};
    dialogs.expect(ui::Warning, "Profissional não cadastrado para liberação de assinatura avançada");
    c.BotaoAssinaturaAvancada()->click();
    EXPECT_TRUE(hash(n).toString().isEmpty());
    respostaPost = {200, "application/json",
                    respostaComLink(QStringLiteral("https://127.0.0.1:%1/assinar?reg=000000001234").arg(servidor.port()))};
    // The same chart signs on the second click, with no reopening: a refusal leaves nothing behind
    // that blocks another attempt.
    c.BotaoAssinaturaAvancada()->click();
    EXPECT_EQ(hash(n).toByteArray(), kHashCarta);
    // The open dataset must show the hash too, since the chart decides from its current row
    // whether a note can still be changed.
    EXPECT_EQ(c.Evolucao->field("HASH").asString().toLatin1(), kHashCarta);
}

TEST_F(CartaAssinatura, anAlreadySignedNoteIsRefusedAndTheSaveWorksAtOnce)
{
    // Stored two hours back against the default of one hour, so it comes second in the list, which
    // puts the newest note first.
    const int outra = nota(kUsuario, {{"DATAHORA", QDateTime::currentDateTime().addSecs(-7200)}});
    nota(kUsuario, {{"HASH", QString(64, QLatin1Char('a'))}});
    TCad_Enfermagem& c = abre();
    ASSERT_EQ(c.Evolucao->recordCount(), 2);
    c.Evolucao->first();   // the newest, signed
    dialogs.expect(ui::Warning, "Prontuário já foi assinado digitalmente anteriormente");
    c.BotaoAssinaturaAvancada()->click();
    EXPECT_TRUE(recebidos().empty());
    // A refusal has to lower the signing flag as well. The edit and save of the other note right
    // after it show that the chart works normally again.
    EXPECT_FALSE(c.assinando);
    ASSERT_TRUE(c.Evolucao->locate("EVOLUCAO", outra));
    c.Alterar()->click();
    ASSERT_EQ(c.Evolucao->state(), db::State::Edit);
    c.Evolucao->field("CONTEUDO").setValue("Revisado");
    c.Confirmar()->click();
    EXPECT_EQ(c.Evolucao->state(), db::State::Browse);
    auto segunda = secondConnection();
    EXPECT_EQ(db::scalar(*segunda, "SELECT CONTEUDO FROM EVOLUCAOENF WHERE EVOLUCAO = :E", {{"E", outra}}).toString(),
              "Revisado");
}

// Authorship is checked before anything is sent, and the message names both the current user and
// the note's author. With EvolucaoEletro set to S the same click signs the other user's note
// without a dialog.
TEST_F(CartaAssinatura, anotherUsersNoteIsRefusedUnlessTheUserSignsOthers)
{
    const int n = nota(kAutorOutro);
    TCad_Enfermagem& c = abre();
    const QString usuario = Dados->Vendedor->field("A_NOME").asString();
    dialogs.expect(ui::Information, QStringLiteral("Atenção! Esse Registro não foi feito por você ") + usuario +
                                        QStringLiteral("\rEsse Registro foi feito pelo usuário JOAO ENFERMEIRO\rImpossivel Alterar"));
    c.BotaoAssinaturaAvancada()->click();
    EXPECT_TRUE(recebidos().empty());
    EXPECT_TRUE(hash(n).toString().isEmpty());
    c.EvolucaoEletro = QStringLiteral("S");
    c.BotaoAssinaturaAvancada()->click();
    EXPECT_EQ(hash(n).toByteArray(), kHashCarta);
}

TEST_F(CartaAssinatura, withoutCpfOrRegistrationNothingIsSentAndTabsWithoutADocumentDisableTheButton)
{
    // Clears the only identification this patient was given, which the envelope needs for
    // cpf_patient.
    db::exec(db(), "UPDATE PACIENTE SET MATRICULA = NULL WHERE CODIGOPAC = 300");
    db().defaultTransaction().commitRetaining();
    nota(kUsuario);
    TCad_Enfermagem& c = abre();
    dialogs.expect(ui::Warning, "Necessário CPF do paciente e ou Matricula do Paciente");
    c.BotaoAssinaturaAvancada()->click();
    EXPECT_TRUE(recebidos().empty());
    // This tab lists vital signs, a kind for which NomeDocumentoEvolucao returns an empty name, so
    // there is no document to sign.
    c.PageControl1()->setCurrentWidget(c.Controle());
    EXPECT_FALSE(c.BotaoAssinaturaAvancada()->isEnabled());
    c.PageControl1()->setCurrentWidget(c.TabEnfermagem());
    c.TabEnfermagem2()->setCurrentWidget(c.TabEvolucaoRN());
    EXPECT_FALSE(c.BotaoAssinaturaAvancada()->isEnabled());
    c.TabEnfermagem2()->setCurrentWidget(c.TabEvolucaoEnf());
    // The test stored only a diarist note, so the button follows the kind of note the tab shows
    // and not whether the tab has one to sign.
    EXPECT_TRUE(c.BotaoAssinaturaAvancada()->isEnabled());
}

// Follows the cloud route with a stand-alone hook in place of the chart's print, so that the order
// of the steps and the address can be checked without writing a PDF.
TEST_F(CartaAssinatura, theCloudRouteExportsTheNoteAndOpensItsSigningPage)
{
    const int n = nota(kUsuario);
    // The space here and the ampersand in the secret would break an address that was put together
    // without percent-encoding.
    parametro("SafeID_client_id", "cli 1");
    parametro("SafeID_clientSecret", "seg&redo");
    parametro("safeid_enderecoassinador", "https://assina.exemplo.br");
    QStringList abertos;
    int exportacoes = 0;
    const auto abreAnterior = AbreEnderecoWeb();
    // Collects the addresses instead of opening a browser. The lambda writes to a local list, so
    // the earlier function is put back at the end.
    AbreEnderecoWeb() = [&](const QUrl& u) { abertos << u.toString(QUrl::FullyEncoded); };
    TCad_Enfermagem& c = abre();
    // Without the chart's print in its signing mode there is nothing to sign.
    EXPECT_FALSE(c.BotaoAssinaturaAvancada()->isEnabled());
    // Takes the place of the export. The flag must already be up when it runs, since the print
    // relies on it to know that it is signing; returning true lets the route go on to the page.
    ImpressaoAssinaturaEnf() = [&](TCad_Enfermagem& carta) {
        EXPECT_TRUE(carta.assinando);
        ++exportacoes;
        return true;
    };
    // Assigning the hook does not notify the chart, so the state of its buttons is worked out
    // again here.
    c.AtualizaComandosBarra();
    ASSERT_TRUE(c.BotaoAssinaturaAvancada()->isEnabled());
    c.BotaoAssinaturaAvancada()->click();
    EXPECT_EQ(exportacoes, 1);
    EXPECT_TRUE(recebidos().empty());
    // Opening the page is not yet a signature, so the note stays without a hash and can still be
    // changed.
    EXPECT_TRUE(hash(n).toString().isEmpty());
    ASSERT_EQ(abertos.size(), 1);
    // The file name is sent with encoded backslashes, one before the folder and two between folder
    // and file. For attendance 12 and note 5 it decodes to \prontuario_12\\evolucao_5, with no
    // extension.
    const QUrl volta("https://assina.exemplo.br/qrcode.php?tipofolha=retrato&nomearquivo=%5Cprontuario_" +
                     QString::number(codigocps) + "%5C%5Cevolucao_" + QString::number(n) +
                     "&usuario=" + QString::number(kUsuario));
    EXPECT_EQ(support::SemProvaA3(abertos[0]),
              support::SemProvaA3(EnderecoAutorizacaoA3("https://assina.exemplo.br", "cli 1", volta)));
    // The client secret must not travel in an address that the browser shows and keeps.
    EXPECT_FALSE(support::SemProvaA3(abertos[0]).contains("seg", Qt::CaseInsensitive));
    EXPECT_FALSE(c.assinando);
    ImpressaoAssinaturaEnf() = {};
    AbreEnderecoWeb() = abreAnterior;
}

// The cloud route with the chart's own print assigned by its installer: the page opens
// on the PDF just written, and nothing goes to the e-signature service.
class CartaAssinaturaNuvem : public CartaAssinatura {
protected:
    // The settings and hooks are in place before any test opens its chart. A failed ASSERT here
    // also keeps GoogleTest from running the test body, so nothing is exported without a valid
    // folder.
    void SetUp() override
    {
        CartaAssinatura::SetUp();
        ASSERT_TRUE(pasta.isValid());
        parametro("SafeID_client_id", "cli");
        parametro("SafeID_clientSecret", "seg");
        parametro("safeid_enderecoassinador", "https://assina.exemplo.br");
        parametro("pasta_prontuario", pasta.path());
        abreAnterior = AbreEnderecoWeb();
        AbreEnderecoWeb() = [this](const QUrl& u) { abertos << u; };
        LigaImpressaoEvolucao();
    }
    // The address hook captures this fixture, so it has to be replaced before the fixture is
    // destroyed. The base TearDown comes last and closes the chart.
    void TearDown() override
    {
        // Every hook the installer assigned, so that no later test finds one set.
        Ganchos_ProntuarioAtendimento() = {};
        ImpressaoAssinaturaEnf() = {};
        ImpressaoEvolucaoUCI() = {};
        Ganchos_NotaMed().ImprimeEvolucoes = {};
        Ganchos_ImpressoesAtendimento().FichaEvolucaoR2 = {};
        AbreEnderecoWeb() = abreAnterior;
        CartaAssinatura::TearDown();
    }
    // A parameter set again replaces its earlier value.
    void redefine(const QString& chave, const QString& valor)
    {
        // VetorConfig and VetorConfigVal are parallel lists, where the position of a key is the
        // position of its value. Writing at that index keeps them aligned and avoids a second
        // entry for the same key.
        const int i = VetorConfig.indexOf(chave);
        if (i < 0)
            parametro(chave, valor);
        else
            VetorConfigVal[i] = valor;
    }
    // Builds the path where the export is expected: attendance 12 and note 5 give
    // prontuario_12/evolucao_5.pdf under the temporary folder. Another modelo changes only the
    // start of the file name.
    QString pdf(int cps, int evolucao, const char* modelo = "evolucao_") const
    {
        return QDir(pasta.path()).filePath(QStringLiteral("prontuario_%1/%2%3.pdf").arg(cps).arg(QLatin1String(modelo)).arg(evolucao));
    }
    // The signing page the authorization returns to, and the file it was asked to sign.
    QUrl paginaDeVolta(int i) const
    {
        // The return address is itself a parameter of the authorization address, so it is encoded
        // as a whole. Decoding it once gives an address whose own query is still encoded, and
        // arquivoDaPagina() decodes that second layer.
        return QUrl(QUrlQuery(abertos.at(i)).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    }
    QString arquivoDaPagina(int i) const
    {
        return QUrlQuery(paginaDeVolta(i)).queryItemValue(QStringLiteral("nomearquivo"), QUrl::FullyDecoded);
    }
    // The column name is placed in the SQL text because a parameter can stand only for a value;
    // the note's key is bound as usual.
    QVariant coluna(const char* nome, int evolucao)
    {
        auto outra = secondConnection();
        return db::scalar(*outra, QStringLiteral("SELECT %1 FROM EVOLUCAOENF WHERE EVOLUCAO = :E").arg(QLatin1String(nome)),
                          {{"E", evolucao}});
    }

    // Each test has its own folder, deleted with its PDFs when the fixture is destroyed, so a file
    // found there was written by that test.
    QTemporaryDir pasta;
    QList<QUrl> abertos;
    std::function<void(const QUrl&)> abreAnterior;
};

// Runs the whole route once per print model, with a new note each time. Both rounds expect the
// same file name, and the file of the other model must not appear.
TEST_F(CartaAssinaturaNuvem, thePageOpensOnTheNotesPdfWrittenJustBefore)
{
    const struct {
        const char* orientacao;   // the installation's print model
    } casos[] = {{""}, {"RETRATO"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.orientacao);
        redefine(QStringLiteral("ImpressoEvoluçãoOrientação"), QString::fromLatin1(caso.orientacao));
        // The list belongs to the fixture and lasts through both rounds, so it is emptied for the
        // count of one address to hold in the second.
        abertos.clear();
        const int n = nota(kUsuario, {{"CONTEUDO", "Paciente estável, afebril"}});
        TCad_Enfermagem& c = abre();
        // In the second round the list also holds the first round's note, and signing acts on the
        // current row, so the new note is selected by its key.
        ASSERT_TRUE(c.Evolucao->locate(QStringLiteral("EVOLUCAO"), n));
        ASSERT_TRUE(c.BotaoAssinaturaAvancada()->isEnabled());
        c.BotaoAssinaturaAvancada()->click();
        // The page reads the landscape file, whatever model the chart prints with.
        const QString arquivo = pdf(codigocps, n);
        ASSERT_TRUE(QFileInfo::exists(arquivo));
        EXPECT_FALSE(QFileInfo::exists(pdf(codigocps, n, "evolucaoR2_")));
        EXPECT_TRUE(support::pdfText(arquivo).contains(QStringLiteral("Paciente estável, afebril")));
        // The export leaves its path in this property of the chart, and it must name the file just
        // written.
        EXPECT_EQ(c.property("Caminhopdf").toString(), arquivo);
        ASSERT_EQ(abertos.size(), 1);
        EXPECT_EQ(abertos[0].host(), "assina.exemplo.br");
        EXPECT_EQ(abertos[0].path(), "/Service/Microservice/OAuth/api/v0/oauth/authorize");
        EXPECT_EQ(paginaDeVolta(0).path(), "/qrcode.php");
        EXPECT_FALSE(support::SemProvaA3(abertos[0]).contains("Secret", Qt::CaseInsensitive));
        EXPECT_EQ(arquivoDaPagina(0), QStringLiteral("\\prontuario_%1\\\\evolucao_%2").arg(codigocps).arg(n));
        // The print's mode is back: the next "Impressão" prints again.
        EXPECT_EQ(c.BitBtn1()->property("Tag").toInt(), 0);
        EXPECT_FALSE(c.assinando);
        // The cloud route replaces the post to the service: nothing was received and HASH stays
        // empty, although the export marks the note as printed.
        EXPECT_TRUE(recebidos().empty());
        EXPECT_TRUE(coluna("HASH", n).toString().isEmpty());
        EXPECT_EQ(coluna("IMPRESSO", n).toString(), "S");
        // Closes this chart before the print model changes for the next round.
        carta.reset();
    }
}

// With the whole patient listed, the selected note may belong to another stay than the one the
// chart is open on. The folder must come from the note's own attendance, or the page would look
// for the PDF in the wrong place.
TEST_F(CartaAssinaturaNuvem, aNoteOfAnEarlierStayIsSignedFromItsOwnStaysFolder)
{
    const int anterior = insereAtendimento(300, 40, QDate::currentDate().addDays(-60));
    const int n = support::insertRow(db(), "EVOLUCAOENF",
                                     {{"CODIGOCPS", anterior}, {"USER1", kUsuario}, {"TIPO", "2"}, {"TIPOMED", "1"},
                                      {"DATAHORA", QDateTime::currentDateTime().addDays(-59)},
                                      {"CONTEUDO", "Nota da internação anterior"}, {"IMPRESSO", "N"}},
                                     "EVOLUCAO")
                      .toInt();
    nota(kUsuario);
    db().defaultTransaction().commitRetaining();
    // Keeps the chart on the current attendance, so the older note can be reached only through the
    // check box.
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    TCad_Enfermagem& c = abre();
    c.CheckBox17()->setChecked(true);   // every diarist note of the patient
    ASSERT_TRUE(c.Evolucao->locate(QStringLiteral("EVOLUCAO"), n));
    c.BotaoAssinaturaAvancada()->click();
    ASSERT_TRUE(QFileInfo::exists(pdf(anterior, n)));
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(arquivoDaPagina(0), QStringLiteral("\\prontuario_%1\\\\evolucao_%2").arg(anterior).arg(n));
}

// When the export fails, the route stops there: no page opens, the note stays unsigned, and the
// print mode and the signing flag return to rest.
TEST_F(CartaAssinaturaNuvem, withoutTheRecordFolderNoPageOpens)
{
    const QString ausente = QDir(pasta.path()).filePath(QStringLiteral("nao-existe"));
    redefine("pasta_prontuario", ausente);
    const int n = nota(kUsuario);
    TCad_Enfermagem& c = abre();
    // A path left from an earlier export, set so that the test can tell that the failed one
    // neither replaced it nor opened a page on it.
    c.setProperty("Caminhopdf", QStringLiteral("/outra/evolucao_1.pdf"));
    dialogs.expect(ui::Error, QStringLiteral("A pasta não foi encontrada Impossivel continuar.\rpasta: ") + ausente);
    c.BotaoAssinaturaAvancada()->click();
    EXPECT_TRUE(abertos.empty());
    EXPECT_EQ(c.property("Caminhopdf").toString(), "/outra/evolucao_1.pdf");
    EXPECT_EQ(c.BitBtn1()->property("Tag").toInt(), 0);
    EXPECT_FALSE(c.assinando);
    EXPECT_TRUE(coluna("HASH", n).toString().isEmpty());
}

// These functions work on plain values, so no fixture or database is needed. An empty name means
// that the kind has no document to sign, as for type N and for vital signs, which share type 7
// with the nursing annotations and differ only by content.
TEST(AssinaturaEvolucaoEnf, documentNamesMomentsAndTexts)
{
    const struct {
        const char *tipo, *tipomed, *conteudo, *nome;
    } casos[] = {
        {"2", "", "x", "EVOLUCAO MÉDICA"},           {"2", "0", "x", "EVOLUCAO MÉDICA"},
        {"2", "1", "x", "EVOLUCAO MÉDICO DIARISTA"}, {"2", "2", "x", "EVOLUCAO MÉDICO ESPECIALISTA"},
        {"1", "", "x", "EVOLUCAO ENFERMAGEM"},       {"7", "", "x", "ANOTAÇÃO DE ENFERMAGEM"},
        {"7", "", "SINAIS VITAIS", ""},              {"3", "", "x", "EVOLUÇÃO NUTRIÇÃO"},
        {"4", "", "x", "EVOLUÇÃO FISIOTERAPIA"},     {"5", "", "x", "EVOLUÇÃO SERVIÇO SOCIAL"},
        {"6", "", "x", "EVOLUÇÃO PSICOLOGIA"},       {"8", "", "x", "EVOLUÇÃO FONOAUDIOLOGIA"},
        {"9", "", "x", "EVOLUÇÃO FARMÁCIA"},         {"O", "", "x", "EVOLUÇÃO ODONTOLOGIA"},
        {"N", "", "x", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NomeDocumentoEvolucao(c.tipo, c.tipomed, c.conteudo), QString::fromUtf8(c.nome)) << c.tipo << c.tipomed;
    // Midnight is taken as a date without a time and prints only the day, while 08:05:09 is
    // written in full. An invalid moment gives an empty text.
    EXPECT_EQ(DataAssinaturaEvolucao(QDateTime(QDate(2026, 3, 12), QTime(0, 0))), "12/03/2026");
    EXPECT_EQ(DataAssinaturaEvolucao(QDateTime(QDate(2026, 3, 12), QTime(8, 5, 9))), "12/03/2026 08:05:09");
    EXPECT_EQ(DataAssinaturaEvolucao({}), QString());
    // An empty text encodes to empty; a web note is signed as its readable text.
    EXPECT_EQ(TextoAssinaturaEvolucao({}, false), QString());
    EXPECT_EQ(Base64Texto(TextoAssinaturaEvolucao({}, true)), QString());
    // The markup is dropped, the entity becomes its accented letter, and the end of the paragraph
    // becomes a line break that is part of the signed text.
    EXPECT_EQ(TextoAssinaturaEvolucao("<p>Est&aacute;vel</p>", true), QStringLiteral("Estável\r\n"));
}

}  // namespace
