// The three raw labels of the registry, byte for byte against the layouts' files.
#include <QApplication>
#include <QPushButton>

#include "ImpressosPacienteFixture.h"
#include "core/xRotinasDatas.h"
#include "platform/util/IniFile.h"
#include "registry/xEtiquetasPaciente.h"

namespace impressostest {
namespace etiquetastest {

// Clicks the patient form's label buttons and compares the bytes that reach the recording printer
// with stored layouts. The ini texts choose the destinations: the first label asks for LPT1, which
// config.ini turns into a device path, and the health plan's label goes to "etiquetas". The SUS
// label takes its port from a database parameter instead. trabalho() gives empty bytes for a job
// that does not exist, so a missing job fails the comparison instead of reading out of range. The
// last tests need no form and check the text builders directly.
class EtiquetasDoPaciente : public ImpressosPaciente {
protected:
    QString userIni() const override { return QStringLiteral("[impressao]\r\nportprint=LPT1\r\nportprint2=etiquetas\r\n"); }
    QString configIni() const override { return QStringLiteral("[impressao]\r\nlpt1=/dev/usb/lp7\r\n"); }
    QByteArray trabalho(size_t i) const { return i < impressora.trabalhos.size() ? impressora.trabalhos[i].bytes : QByteArray(); }
};

TEST_F(EtiquetasDoPaciente, etiqueta2InBothLayouts)
{
    jose();
    TCad_Pacientes* f = abre(10);
    f->w_Etiqueta->click();
    // The layout is read at each click: the same open form printed the empresa layout just before
    // and now prints the simple one.
    IniUser->writeString("relatorios", "tipoetiqueta", "simples");
    f->w_Etiqueta->click();
    ASSERT_EQ(impressora.trabalhos.size(), 2u);
    EXPECT_EQ(impressora.trabalhos[0].destino, "/dev/usb/lp7");   // LPT1 of config.ini
    QByteArray empresa = golden("etiqueta2-empresa.prn");
    // The label carries the current date, so the stored layout holds a mark that is filled in
    // before comparing.
    empresa.replace("{HOJE}", QDate::currentDate().toString("dd/MM/yyyy").toLatin1());
    EXPECT_EQ(trabalho(0), empresa);
    EXPECT_EQ(trabalho(1), golden("etiqueta2-simples.prn"));
}

TEST_F(EtiquetasDoPaciente, etiquetaConvenioSwitchesPrintModesAndPrintsTwoCopiesAfterTheQuestion)
{
    jose();
    TCad_Pacientes* f = abre(10);
    dialogs.expect(ui::Confirmation, "Deseja Imprimir etiqueta?", ui::Button::No);
    f->BitBtn5->click();
    EXPECT_TRUE(impressora.trabalhos.empty());
    dialogs.expect(ui::Confirmation, "Deseja Imprimir etiqueta?", ui::Button::Yes);
    f->BitBtn5->click();
    // Both copies travel in a single job.
    ASSERT_EQ(impressora.trabalhos.size(), 1u);
    EXPECT_EQ(impressora.trabalhos[0].destino, "etiquetas");
    QByteArray esperado = golden("etiqueta-convenio.prn");
    // The age changes with the calendar, so it is computed here from the birth date, 17 May 1980.
    esperado.replace("{IDADE}", QByteArray::number(AnosCompletos(QDate::currentDate(), QDate(1980, 5, 17))));
    EXPECT_EQ(trabalho(0), esperado);
    // The literal is split because D and A are hexadecimal digits: written as one string, the
    // escape would swallow them.
    EXPECT_TRUE(trabalho(0).startsWith("\x0f" "DATA:"));
}

TEST_F(EtiquetasDoPaciente, theSusLabelPrintsOneJobPerPatientOfTheRangeAndAlwaysReportsTheEnd)
{
    jose();
    paciente(11, "ANA ONZE");
    paciente(12, "BIA DOZE");
    paciente(13, "CAIO TREZE");
    TCad_Pacientes* f = abre(10);
    parametro("portaPadraoTLP2844", "zebra");
    // First and last code, both included: 10 to 12 gives three jobs and leaves patient 13 out.
    dialogs.expectInput("Codigo:", "10").expectInput("Codigo:", "12");
    dialogs.expect(ui::Information, "Fim de impressao de etiqueta");
    f->w_Etiqueta2Click();
    ASSERT_EQ(impressora.trabalhos.size(), 3u);
    EXPECT_EQ(impressora.trabalhos[0].destino, "zebra");
    EXPECT_EQ(trabalho(0), golden("sus-10.prn"));
    EXPECT_TRUE(trabalho(2).contains("^FDNome: BIA DOZE^FS"));

    impressora.trabalhos.clear();
    // A range typed backwards selects nobody, yet the closing message still appears.
    dialogs.expectInput("Codigo:", "12").expectInput("Codigo:", "10");
    dialogs.expect(ui::Information, "Fim de impressao de etiqueta");
    f->w_Etiqueta2Click();
    EXPECT_TRUE(impressora.trabalhos.empty());

    // A printer that cannot be opened still ends with the message.
    impressora.recusa = true;
    dialogs.expectInput("Codigo:", "10").expectInput("Codigo:", "10");
    dialogs.expect(ui::Information, "Fim de impressao de etiqueta");
    EXPECT_ANY_THROW(f->w_Etiqueta2Click());
}

TEST_F(EtiquetasDoPaciente, commandCharactersOfTheDataNeverReachTheLabel)
{
    // In the label language ^ and ~ begin commands, so this name would end the label early and
    // send a command of its own.
    paciente(21, "ANA ^XZ~JA SOUZA", {{"MAE", "MAE^FS"}});
    TCad_Pacientes* f = abre(21);
    dialogs.expectInput("Codigo:", "21").expectInput("Codigo:", "21");
    dialogs.expect(ui::Information, "Fim de impressao de etiqueta");
    f->w_Etiqueta2Click();
    ASSERT_EQ(impressora.trabalhos.size(), 1u);
    // Only the two command characters go; the letters after them stay as text, so "^XZ~JA" prints
    // as "XZJA".
    EXPECT_TRUE(trabalho(0).contains("^FDNome: ANA XZJA SOUZA^FS"));
    EXPECT_TRUE(trabalho(0).contains("^FDMae:MAEFS^FS"));
    // The one ^XZ left is the label's own ending.
    EXPECT_EQ(trabalho(0).count("^XZ"), 1);
}

TEST(EtiquetasPacienteTexto, aLongNamePrints40CharactersOnTheSusLabelAnd50OnThePlansLabel)
{
    const QString longo = QStringLiteral("ABCDEFGHIJ").repeated(6);   // 60 characters
    const QString sus = ::EtiquetasPaciente::EtiquetaSUS("7", longo, "", "", "", "F");
    EXPECT_TRUE(sus.contains("^FDNome: " + longo.left(40) + "^FS"));
    DadosEtiquetaPaciente p;
    p.nome = longo;
    const QStringList linhas = ::EtiquetasPaciente::EtiquetaConvenio(p).split("\r\n");
    EXPECT_EQ(linhas.value(1), longo.left(50));
    EXPECT_EQ(linhas.value(10), longo.left(50));   // the second copy
    p.nome = "ANA";
    // A short name is padded with spaces to the full 50 columns.
    EXPECT_EQ(::EtiquetasPaciente::EtiquetaConvenio(p).split("\r\n").value(1), QString("ANA").leftJustified(50));
}

TEST(EtiquetasPacienteTexto, aPrinterControlCharacterInAValueIsDropped)
{
    DadosEtiquetaPaciente p;
    p.codigopac = "7";
    // Character 27 is ESC. Without it, "W1" is ordinary text and prints after the name.
    p.nome = QString("ANA") + QChar(27) + "W1";
    const QString t = ::EtiquetasPaciente::EtiquetaConvenio(p);
    EXPECT_FALSE(t.contains(QChar(27)));
    EXPECT_TRUE(t.contains("ANAW1"));
}

}  // namespace etiquetastest
}  // namespace impressostest
