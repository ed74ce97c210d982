// "Ex. Digitais": the image selections of the attendance and of the patient, their print
// two per row, the capture folder's pick-up and the screen capture, over an image bank
// that stores into the test's images database.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ReceitasFixture.h"
#include "consultation/xRelimagemLaudoPac.h"
#include "core/xSGBD.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

using receitastest::ReceitasTest;

// The image bank as the support library's frame keeps it: rows take the frame's tag, a
// file's bytes go into IMAGEM.
class QuadroDeTeste : public BancoImagensQuadro {
public:
    explicit QuadroDeTeste(QWidget* pai) : BancoImagensQuadro(pai)
    {
        // The images live in their own database with their own transaction, separate from the one
        // behind db(), and the tests must read them through the same pair.
        Imag->setDatabase(SGBD->Imagens);
        Imag->setTransaction(SGBD->TransImagens);
        Imag->setUpdateTable(QStringLiteral("IMAGENS"), QStringLiteral("NUMERO"));
        Imag->setGeneratorField(QStringLiteral("NUMERO"), QStringLiteral("GEN_IMAGENS"));
        // A new row takes the tag of the selection currently open, so a picture added on the page
        // belongs to what the page is showing.
        Imag->afterInsert = [this](db::DataSet& ds) {
            ds.field(QStringLiteral("TIPO")).setValue(tipoAberto());
            ds.field(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
        };
        // Each post is committed at once; the retaining form keeps the transaction going, so the
        // dataset can stay open.
        Imag->afterPost = [](db::DataSet&) { SGBD->TransImagens->commitRetaining(); };
    }
    // The base class prepares the selection for the tag and this override then opens it, so the
    // call order cannot be swapped.
    void AbreImagens(const QString& tipo) override
    {
        BancoImagensQuadro::AbreImagens(tipo);
        Imag->open();
    }
    void CarregaFoto(const QString& arquivo) override
    {
        // A file that cannot be opened leaves IMAGEM untouched. The dataset must already be in an
        // insert or edit state when this is called.
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly))
            Imag->field(QStringLiteral("IMAGEM")).setValue(f.readAll());
    }
};

// Fixture that replaces two static hooks, the factory of the image bank and the screen grab, for
// the length of a test. The desk thereby builds a QuadroDeTeste, and a test can supply its own
// screen picture.
class MesaExDigitais : public ReceitasTest {
protected:
    void SetUp() override
    {
        // The hooks are saved and the factory replaced before the base fixture starts, so no desk
        // can be built with the ordinary image bank.
        fabricaAntes = FabricaBancoImagensQuadro();
        FabricaBancoImagensQuadro() = [](QWidget* pai) -> BancoImagensQuadro* { return new QuadroDeTeste(pai); };
        capturaAntes = TCad_CPSMed::CapturaDeTela();
        ReceitasTest::SetUp();
        capturaImpressoes();
    }
    void TearDown() override
    {
        // The base goes down while the test hooks are still in place; only then are the old ones
        // put back.
        ReceitasTest::TearDown();
        FabricaBancoImagensQuadro() = fabricaAntes;
        TCad_CPSMed::CapturaDeTela() = capturaAntes;
    }
    // Commits the rows inserted so far, then walks from the outer tab to the inner one until "Ex.
    // Digitais" is showing.
    TCad_CPSMed& mesaNasImagens()
    {
        db().defaultTransaction().commitRetaining();
        TCad_CPSMed& m = criaMesa();
        m.PageControl5()->setCurrentWidget(m.TabSheet12());
        m.MostraPaginaRegistro(m.AbaExames());
        m.PageControl4()->setCurrentWidget(m.TabSheet8());
        return m;
    }
    // Inserts a surgery record for the given attendance and returns its NUMERO, which forms the
    // "notasala" tag of its images.
    int cirurgia(int atendimentoCirurgia)
    {
        return support::insertRow(db(), "NOTASALA1", {{"DATA", QDateTime::currentDateTime()}, {"CODIGOINT", atendimentoCirurgia},
                                                      {"CIRURGIAO", kMedico}, {"TIPOCOBRANCA", "N"}},
                                  "NUMERO")
            .toInt();
    }
    // Collects the tags of the images shown, one per row, and sorts them so that comparisons do
    // not depend on the order of the query. The dataset is left at its end.
    QStringList tiposMostrados(TCad_CPSMed& m)
    {
        QStringList l;
        db::DataSet& imag = *m.QuadroExame()->Imag;
        for (imag.first(); !imag.eof() && !imag.isEmpty(); imag.next())
            l << imag.field("TIPO").asString().trimmed();
        l.sort();
        return l;
    }
    // Counts through TransImagens, the transaction the image bank writes in.
    int imagensDe(const QString& tipo)
    {
        return db::scalar(imagens(), "SELECT COUNT(*) FROM IMAGENS WHERE TIPO = :T", {{"T", tipo}}, SGBD->TransImagens).toInt();
    }
    QString exdigitais(int codigo) const { return QStringLiteral("exdigitais") + QString::number(codigo); }

    std::function<BancoImagensQuadro*(QWidget*)> fabricaAntes;
    std::function<QImage()> capturaAntes;
};

TEST_F(MesaExDigitais, theDefaultSelectionShowsTheAttendanceAndEverySurgeryRecord)
{
    const int outro = atendimento();
    const int n1 = cirurgia(codigocps), n2 = cirurgia(outro);
    // Five tags are stored and three must appear. The surgery of the other attendance is shown,
    // but that attendance's own images and those tagged with the patient are not.
    for (const QString& t : {exdigitais(codigocps), QStringLiteral("notasala%1").arg(n1), QStringLiteral("notasala%1").arg(n2),
                             exdigitais(outro), QStringLiteral("paciente%1").arg(kPaciente)})
        imagem(t, jpeg(0xFF0000));
    TCad_CPSMed& m = mesaNasImagens();
    EXPECT_EQ(m.PageControl4()->tabText(m.PageControl4()->indexOf(m.TabSheet8())), "Ex. Digitais");
    QStringList esperado{exdigitais(codigocps), QStringLiteral("notasala%1").arg(n1), QStringLiteral("notasala%1").arg(n2)};
    esperado.sort();
    EXPECT_EQ(tiposMostrados(m), esperado);
}

TEST_F(MesaExDigitais, showAllImagesTakesEveryAttendanceOfThePatientAndUntickingGoesBack)
{
    const int segundo = atendimento(), terceiro = atendimento();
    for (int a : {codigocps, segundo, terceiro})
        imagem(exdigitais(a), jpeg(0x00FF00));
    imagem(QStringLiteral("paciente%1").arg(kPaciente), jpeg(0x0000FF));
    TCad_CPSMed& m = mesaNasImagens();
    EXPECT_EQ(tiposMostrados(m), QStringList{exdigitais(codigocps)});
    // Ticking the box widens the selection from one tag to four: the three attendances and the
    // patient's own tag. The second click must bring back exactly the first selection.
    m.CheckBox14()->click();
    QStringList todos{exdigitais(codigocps), exdigitais(segundo), exdigitais(terceiro), QStringLiteral("paciente%1").arg(kPaciente)};
    todos.sort();
    EXPECT_EQ(tiposMostrados(m), todos);
    m.CheckBox14()->click();
    EXPECT_EQ(tiposMostrados(m), QStringList{exdigitais(codigocps)});
}

TEST_F(MesaExDigitais, theSheetButtonOnExDigitaisPrintsTheShownImagesTwoPerRow)
{
    const int segundo = atendimento();
    imagem(exdigitais(codigocps), jpeg(0xFF0000));
    // These bytes cannot be decoded as an image, yet the row still counts: the first print holds 2
    // records, and 3 once the other attendance is included.
    imagem(exdigitais(codigocps), QByteArray("no picture"));
    imagem(exdigitais(segundo), jpeg(0x00FF00));
    TCad_CPSMed& m = mesaNasImagens();
    m.BitBtn2()->click();
    ASSERT_EQ(impressoes.size(), 1u);
    auto* r = dynamic_cast<TImagemLaudo*>(impressoes[0].relatorio);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->page.columns, 2);
    EXPECT_TRUE(impressoes[0].texto.contains(QStringLiteral("JOSE DA SILVA")));
    EXPECT_EQ(r->Imag->recordCount(), 2);
    // The menu of the sheet did not open: this page prints its images.
    EXPECT_FALSE(m.MenuImprimeRel()->isVisible());

    m.CheckBox14()->click();
    m.BitBtn2()->click();
    ASSERT_EQ(impressoes.size(), 2u);
    // The pointer taken from the first print is read again, so the second print has to run on the
    // same report object.
    EXPECT_EQ(r->Imag->recordCount(), 3);
}

TEST_F(MesaExDigitais, theCaptureFolderStoresTodaysFilesOnceAndPrefixesThem)
{
    QTemporaryDir pasta;
    const QString hoje = QDate::currentDate().toString("yyyyMMdd");
    const QString ontem = QDate::currentDate().addDays(-1).toString("yyyyMMdd");
    // The date at the start of the name decides which files are picked up, so yesterday's file
    // must stay in the folder under its own name.
    for (const QString& nome : {hoje + "_1.jpg", hoje + "_2.jpeg", ontem + "_1.jpg"}) {
        QFile f(QDir(pasta.path()).filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(jpeg(0x808080));
    }
    escreveUserIni("captura", "exame1", pasta.path() + "/");
    TCad_CPSMed& m = mesaNasImagens();
    m.BotaoCapturaExame()->click();
    EXPECT_TRUE(m.Captura()->isActive());
    // The timer's handler is called directly to avoid waiting. The first pass stores and renames
    // two files; the second finds them already prefixed and must add nothing.
    m.CapturaTimer();
    m.CapturaTimer();
    EXPECT_EQ(imagensDe(exdigitais(codigocps)), 2);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{ontem + "_1.jpg", "tovane_" + hoje + "_1.jpg", "tovane_" + hoje + "_2.jpeg"}));
    EXPECT_EQ(db::scalar(imagens(), "SELECT MIN(NOME) FROM IMAGENS", {}, SGBD->TransImagens).toString(), "1 - Imagem Médica ");
    // Bringing the application back to the front ends the capture and stops the timer.
    m.ApplicationEvents1Restore();
    EXPECT_FALSE(m.Captura()->isActive());
}

TEST_F(MesaExDigitais, aFileThatCannotBeRenamedIsStoredOnce)
{
    QTemporaryDir pasta;
    const QString nome = QDate::currentDate().toString("yyyyMMdd") + "_1.jpg";
    QFile f(QDir(pasta.path()).filePath(nome));
    f.open(QIODevice::WriteOnly);
    f.write(jpeg(0x808080));
    // Closing writes out the buffered bytes before the capture reads the file.
    f.close();
    // The prefixed name is taken, so the file keeps its own.
    QDir(pasta.path()).mkdir("tovane_" + nome);
    escreveUserIni("captura", "exame1", pasta.path() + "/");
    TCad_CPSMed& m = mesaNasImagens();
    // With the rename failing, the prefix cannot mark the file as done. Three passes must still
    // give one row, so the desk has to remember what it has stored.
    for (int i = 0; i < 3; ++i)
        m.CapturaTimer();
    EXPECT_EQ(imagensDe(exdigitais(codigocps)), 1);
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(nome)));
}

TEST_F(MesaExDigitais, releasingScrollLockOnExDigitaisStoresTheGrabbedScreen)
{
    escreveUserIni("laudo", "scroll", "0");
    int grabs = 0;
    // The replacement grab returns a small known picture and counts its calls, so a release that
    // triggers nothing can be told from one whose picture was lost.
    TCad_CPSMed::CapturaDeTela() = [&grabs] {
        ++grabs;
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::blue);
        return img;
    };
    TCad_CPSMed& m = mesaNasImagens();
    QTest::keyRelease(m.PageControl4(), Qt::Key_ScrollLock);
    EXPECT_EQ(grabs, 1);
    EXPECT_EQ(imagensDe(exdigitais(codigocps)), 1);
    const QByteArray guardada =
        db::scalar(imagens(), "SELECT IMAGEM FROM IMAGENS", {}, SGBD->TransImagens).toByteArray();
    // Decoding the stored bytes explicitly as JPEG checks the format as well as the presence of a
    // picture.
    EXPECT_FALSE(QImage::fromData(guardada, "JPEG").isNull());

    // Another exam page: nothing happens.
    m.PageControl4()->setCurrentWidget(m.tsSolicitacao());
    QTest::keyRelease(m.PageControl4(), Qt::Key_ScrollLock);
    EXPECT_EQ(grabs, 1);
}

TEST_F(MesaExDigitais, aSessionThatCannotGrabTheScreenStoresNothingAndSaysSo)
{
    escreveUserIni("laudo", "scroll", "0");
    // A null QImage stands for a failed grab. It must lead to the warning and not to a row with an
    // empty picture.
    TCad_CPSMed::CapturaDeTela() = [] { return QImage(); };
    TCad_CPSMed& m = mesaNasImagens();
    dialogs.expect(ui::Warning, QStringLiteral("Não foi possível capturar a tela nesta sessão."));
    QTest::keyRelease(m.PageControl4(), Qt::Key_ScrollLock);
    EXPECT_EQ(imagensDe(exdigitais(codigocps)), 0);
}

}  // namespace WS_UNIDADE
}  // namespace
