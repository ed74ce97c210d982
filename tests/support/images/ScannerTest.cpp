// "Scannear": the messages of the scanner double, the choice between sources, and one
// page from SANE's test backend stored as JPEG while the button waits.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "BancoImagensFixture.h"
#include "data/xFigura.h"
#include "platform/db/DataSet.h"
#include "platform/devices/Scanner.h"
#include "support/images/xEscolheScanner.h"

namespace imagenstest {
namespace {

// Drives the frame's Scanner button against a scanner double that follows roteiro, and in the last
// test against SANE's test backend. A scan lists the sources, lets the user pick one when there
// are two, acquires a page, stores it as JPEG in the row being included and emits digitalizado.
// Tests prepare the script and the row first and attach the signal spy before clicking. The
// factory is program-wide and captures the fixture, so TearDown has to clear it.
class Scanner : public BancoImagensTest {
protected:
    void TearDown() override
    {
        devices::scannerFactory() = nullptr;
        BancoImagensTest::TearDown();
    }
    void simulado()
    {
        // The double gets a pointer to roteiro and not a copy, so a test can change the script
        // between clicks. The script must outlive every scanner made here.
        devices::scannerFactory() = [this] { return std::make_unique<devices::SimulatedScanner>(&roteiro); };
    }
    // A row being included, with its name: the scan goes there.
    TBancoImagens& incluindo()
    {
        TBancoImagens& f = quadro();
        f.IncluirClick();
        f.Imag->field("NOME").setValue("GUIA");
        return f;
    }
    // The count is looked at first because wait() reacts only to a new signal: one emitted during
    // the click would otherwise cost thirty seconds and fail.
    static bool espera(TBancoImagens&, QSignalSpy& fim) { return fim.count() > 0 || fim.wait(30000); }

    devices::SimulatedScanner::Script roteiro;
};

TEST_F(Scanner, mensagensDoScanner)
{
    struct Caso {
        bool biblioteca;
        std::optional<QList<devices::ScannerSource>> fontes;
        const char* aviso;
    };
    // A missing library is reported even though a source is listed. No list at all and an empty
    // list give the same message.
    const Caso casos[] = {
        {false, QList<devices::ScannerSource>{{"a", "A"}}, "Twain não esta instalado corretamente"},
        {true, std::nullopt, "Não foi possivel determinar os Scanner Concetados!"},
        {true, QList<devices::ScannerSource>{}, "Não foi possivel determinar os Scanner Concetados!"},
    };
    simulado();
    TBancoImagens& f = incluindo();
    for (const Caso& c : casos) {
        roteiro.libraryInstalled = c.biblioteca;
        roteiro.sources = c.fontes;
        dialogs.expect(ui::Warning, QString::fromUtf8(c.aviso));
        f.Scanner->click();
        dialogs.verify();
        // A refused attempt leaves the button usable, and no page was requested from any source.
        EXPECT_TRUE(f.Scanner->isEnabled()) << c.aviso;
        EXPECT_TRUE(roteiro.acquiredFrom.isEmpty());
    }

    roteiro.libraryInstalled = true;
    roteiro.sources = QList<devices::ScannerSource>{{"a", "A"}, {"b", "B"}};
    // Two sources bring up the choice. Rejecting it acquires nothing and leaves the row in Insert,
    // so the name typed is kept.
    modal.result<TEscolheScanner>(QDialog::Rejected);
    dialogs.expect(ui::Warning, "Cancelado");
    f.Scanner->click();
    EXPECT_TRUE(roteiro.acquiredFrom.isEmpty());
    EXPECT_EQ(f.Imag->state(), db::State::Insert);
}

TEST_F(Scanner, semNomeNaoDigitaliza)
{
    simulado();
    TBancoImagens& f = quadro();
    f.IncluirClick();
    // The name is asked for before the scanner is touched, as the empty acquiredFrom confirms.
    dialogs.expect(ui::Error, "Descreva Primeiro o documento");
    f.ScannerClick();
    EXPECT_TRUE(roteiro.acquiredFrom.isEmpty());
}

TEST_F(Scanner, paginaDaFonteEscolhidaViraJPEG)
{
    simulado();
    roteiro.sources = QList<devices::ScannerSource>{{"a", "A"}, {"b", "B"}};
    roteiro.page = QImage(120, 80, QImage::Format_RGB32);
    roteiro.page.fill(Qt::gray);
    modal.answer<TEscolheScanner>([](TEscolheScanner& e) {
        // Rows count from zero, so this picks the second source. The scanner is then asked for its
        // name, "b", and not its label, "B".
        e.Lista->setCurrentRow(1);
        e.Ok->click();
    });
    TBancoImagens& f = incluindo();
    QSignalSpy fim(&f, &TBancoImagens::digitalizado);
    f.Scanner->click();
    ASSERT_TRUE(espera(f, fim));
    EXPECT_EQ(roteiro.acquiredFrom, QStringList({"b"}));
    // The scan posts the row by itself once the page has arrived.
    EXPECT_EQ(f.Imag->state(), db::State::Browse);
    const int numero = f.Imag->field("NUMERO").asInteger();
    // Decoding with the format fixed to JPEG yields no image for any other encoding, so the size
    // checks both format and content.
    EXPECT_EQ(QImage::fromData(coluna(numero, "IMAGEM").toByteArray(), "JPEG").size(), QSize(120, 80));
    EXPECT_TRUE(coluna(numero, "EXTENSAO").isNull());
    EXPECT_EQ(f.Foto->picture().size(), QSize(120, 80));
}

TEST_F(Scanner, falhaDoDispositivoMostraOMotivo)
{
    simulado();
    roteiro.error = "Documento preso";
    TBancoImagens& f = incluindo();
    QSignalSpy fim(&f, &TBancoImagens::digitalizado);
    dialogs.expect(ui::Error, "Não foi possível digitalizar: Documento preso");
    f.Scanner->click();
    ASSERT_TRUE(espera(f, fim));
    // After a device failure the row is still being included and the button is enabled, so the
    // user can try again.
    EXPECT_EQ(f.Imag->state(), db::State::Insert);
    EXPECT_TRUE(f.Scanner->isEnabled());
}

// SANE's own test backend: two devices, a grey page of the size the backend reports.
TEST_F(Scanner, backendDeTesteDoSane)
{
    QTemporaryDir configuracao;
    {
        QFile dll(QDir(configuracao.path()).filePath("dll.conf"));
        ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
        // Naming only the test backend keeps scanners attached to the machine out of the list, so
        // the count of two holds anywhere.
        dll.write("test\n");
    }
    // Kept for the end of the test: a null value means the variable was not set, and it is then
    // removed instead of being set to an empty one.
    const QByteArray anterior = qgetenv("SANE_CONFIG_DIR");
    // Has to be set before the first start(), because SANE reads its configuration when it is
    // initialised.
    qputenv("SANE_CONFIG_DIR", configuracao.path().toLocal8Bit());

    QSize esperado;
    {
        // Scans once directly to learn the size to expect from the frame. The block destroys this
        // scanner before the frame opens its own.
        auto sane = devices::createSaneScanner();
        ASSERT_NO_THROW(sane->start());
        const QList<devices::ScannerSource> fontes = sane->sources();
        ASSERT_EQ(fontes.size(), 2);
        esperado = sane->acquire(fontes.at(0).name).size();
        ASSERT_TRUE(esperado.isValid());
    }

    int listadas = 0;
    modal.answer<TEscolheScanner>([&](TEscolheScanner& e) {
        listadas = e.Lista->count();
        e.Ok->click();
    });
    TBancoImagens& f = incluindo();
    QSignalSpy fim(&f, &TBancoImagens::digitalizado);
    f.Scanner->click();
    // The click returns while the page is still being acquired, and the disabled button prevents a
    // second scan meanwhile.
    EXPECT_FALSE(f.Scanner->isEnabled());
    ASSERT_TRUE(espera(f, fim));
    EXPECT_EQ(listadas, 2);
    EXPECT_EQ(f.Imag->state(), db::State::Browse);
    const int numero = f.Imag->field("NUMERO").asInteger();
    EXPECT_EQ(QImage::fromData(coluna(numero, "IMAGEM").toByteArray(), "JPEG").size(), esperado);
    f.IncluirClick();   // the button is back for the next page
    EXPECT_TRUE(f.Scanner->isEnabled());
    f.CancelarClick();

    if (anterior.isNull())
        qunsetenv("SANE_CONFIG_DIR");
    else
        qputenv("SANE_CONFIG_DIR", anterior);
}

}  // namespace
}  // namespace imagenstest
