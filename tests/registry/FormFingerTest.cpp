// The fingerprint enrolment form and the search by fingerprint, with an outside program
// played by a script that records its arguments and answers as told.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include "ImpressosPacienteFixture.h"
#include "core/xPrograma.h"
#include "platform/util/IniFile.h"
#include "registry/xFormFinger.h"

namespace impressostest {
namespace fingertest {

// Runs the enrolment form and the patient form's search against a shell script that plays the
// fingerprint reader. The script appends its arguments to one file and prints the content of
// another, so chamadas() shows what was asked and responde() sets what is answered. An answer is
// the key of a FINGER row, which the form checks against its own record, table and finger. SetUp
// stores the settings and rows before the form loads them, and the radio buttons then decide
// whether a click on a finger enrols, tests or deletes.
class FormFinger : public ImpressosPaciente {
protected:
    void SetUp() override
    {
        ImpressosPaciente::SetUp();
        programa = pasta.filePath("leitor.sh");
        argumentos = pasta.filePath("argumentos.txt");
        resposta = pasta.filePath("resposta.txt");
        QFile s(programa);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // Each argument gets a line of its own, so an argument split or joined on the way would
        // show. With no answer file the script prints nothing and still ends with success.
        s.write(("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + argumentos + "'; done\n"
                 "[ -f '" + resposta + "' ] && cat '" + resposta + "'\nexit 0\n").toUtf8());
        // The file must be closed before it is run: its text is flushed then, and the system may
        // refuse to execute a file still open for writing.
        s.close();
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        parametro("LeitorBiométrico", "S");
        IniConfig->writeString("main", "leitorbiometrico", programa);
        paciente(50, "ANA DIGITAL");
        paciente(51, "BETO OUTRO");
        // Patient 50 has fingers 2 and 7 under keys 100 and 101; patient 51 has finger 3 under key
        // 102. The tests below rely on these keys.
        dedo(100, 50, 2);
        dedo(101, 50, 7);
        dedo(102, 51, 3);
        form = std::make_unique<TFormFinger>();
        form->Registro = "50";
        form->Tabela = "PACIENTE";
        // Loads the fingers of the record named by Registro and Tabela, so both must be set and
        // the rows stored beforehand.
        form->Atualiza();
    }
    void TearDown() override
    {
        // The form goes first, while the data modules and database it uses still exist.
        form.reset();
        ImpressosPaciente::TearDown();
    }
    void dedo(int codigo, int paciente, int numero)
    {
        linha("FINGER", {{"CODIGO", codigo}, {"TEMPLATE", QByteArray("T")}, {"VINCULACAO", paciente},
                         {"TABELA", "PACIENTE"}, {"DEDO", numero}});
    }
    void responde(const QByteArray& texto)
    {
        QFile r(resposta);
        // Truncating replaces the previous answer; the file is closed when r leaves scope, before
        // the program runs.
        r.open(QIODevice::WriteOnly | QIODevice::Truncate);
        r.write(texto);
    }
    // The parameter's value in the program's copy (the first one stored wins).
    void mudaParametro(const QString& valor)
    {
        // Names and values are parallel lists, so the name's position is also that of its value.
        VetorConfigVal[VetorConfig.indexOf(QStringLiteral("LeitorBiométrico"))] = valor;
    }
    QStringList chamadas()
    {
        QFile a(argumentos);
        // No file means that the script has not run since the file was last absent.
        if (!a.open(QIODevice::ReadOnly))
            return {};
        // Successive runs add up in this list, three entries for each run.
        return QString::fromUtf8(a.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QString programa, argumentos, resposta;
    std::unique_ptr<TFormFinger> form;
};

TEST_F(FormFinger, theEnrolledFingersShowGreen)
{
    // Fingers count from 1 but Paineis from 0, so finger d is Paineis[d - 1].
    for (int d = 1; d <= 10; ++d)
        EXPECT_EQ(form->Cadastrado(d), d == 2 || d == 7) << d;
    EXPECT_EQ(form->Paineis[0]->text(), "&1");
    // The tenth panel takes 0 as its shortcut because the first already uses 1.
    EXPECT_EQ(form->Paineis[9]->text(), "1&0");
    EXPECT_TRUE(form->Cadastrar->isChecked());
}

TEST_F(FormFinger, anEnrolmentRunsTheProgramWithTheKeyTableAndFingerAsSeparateArguments)
{
    form->Registro = "50";
    form->Tabela = "PACIENTE";
    form->Paineis[4]->click();
    EXPECT_EQ(chamadas(), (QStringList{"50", "PACIENTE", "5"}));
    // What the program stored shows at once.
    dedo(103, 50, 5);
    // The row was added after the first run, so it is the refresh following this second click that
    // finds it.
    form->Paineis[4]->click();
    EXPECT_TRUE(form->Cadastrado(5));
}

TEST_F(FormFinger, aTestSucceedsOnlyOnThisRecordsRowOfTheSameFinger)
{
    form->Testar->setChecked(true);
    const struct {
        QByteArray resposta;
        int dedo;
        bool sucesso;
    } casos[] = {
        {"101\n", 7, true},      // this record, the finger clicked
        {"100\n", 7, false},     // this record, another finger
        {"102\n", 3, false},     // another patient's finger
        {"abc\n", 2, false},     // no key
        {"", 2, false},          // nothing matched
    };
    for (const auto& c : casos) {
        // The answer is a row key and not a finger number: 101 is patient 50's finger 7, so it
        // succeeds only when panel 7 is clicked.
        responde(c.resposta);
        dialogs.expect(c.sucesso ? ui::Information : ui::Warning,
                       c.sucesso ? "Digital Identificada com sucesso" : "Digital NÃO Identificada");
        form->Paineis[c.dedo - 1]->click();
        // Checking inside the loop ties a dialog that did not appear to the case that lacked it.
        dialogs.verify();
    }
    // A test sends 0 in place of the patient's key. The runs accumulate, so only the first three
    // entries belong to the first case.
    EXPECT_EQ(chamadas().mid(0, 3), (QStringList{"0", "PACIENTE", "7"}));
}

TEST_F(FormFinger, theClipboardIsNeverTakenForAnAnswer)
{
    QFile s(programa);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Truncate));
    s.write("#!/bin/sh\nexit 0\n");
    s.close();
    QClipboard* area = QGuiApplication::clipboard();
    form->Testar->setChecked(true);
    // Another program may leave a key there at any time.
    area->setText("101");
    dialogs.expect(ui::Warning, "Digital NÃO Identificada");
    // The key on the clipboard is the right one for this finger, so the test would succeed if the
    // clipboard were read.
    form->Paineis[6]->click();
    EXPECT_EQ(area->text(), "101");
}

TEST_F(FormFinger, theProgramIsTheWorkstationsAbsolutePathNeverTheSharedParameter)
{
    // A program named in the shared database is never started.
    const QString outro = pasta.filePath("outro.sh");
    const QString marca = pasta.filePath("outro-rodou");
    QFile s(outro);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(("#!/bin/sh\ntouch '" + marca + "'\necho 101\n").toUtf8());
    s.close();
    s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The parameter now holds a path instead of "S". The reader still counts as present, but the
    // program started is the one in config.ini.
    mudaParametro(outro);
    form->Paineis[4]->click();
    EXPECT_FALSE(QFile::exists(marca));
    EXPECT_EQ(chamadas(), (QStringList{"50", "PACIENTE", "5"}));

    // This path leads to the same existing script, so it is refused for being relative and not for
    // being missing.
    const QString relativo = QDir(QDir::currentPath()).relativeFilePath(programa);
    const struct {
        QString config, user;
        QString programa;
    } casos[] = {
        {programa, {}, programa},
        {{}, programa, programa},
        {{}, {}, {}},
        {relativo, programa, {}},   // config.ini decides, and a relative path names nothing
        {"leitor.sh", {}, {}},
    };
    for (const auto& c : casos) {
        IniConfig->writeString("main", "leitorbiometrico", c.config);
        IniUser->writeString("main", "leitorbiometrico", c.user);
        EXPECT_EQ(ProgramaLeitorBiometrico(), c.programa) << c.config.toStdString() << " / " << c.user.toStdString();
    }
    // Clears the record of the earlier run, so an empty list afterwards means that this click
    // started nothing.
    QFile::remove(argumentos);
    form->Paineis[4]->click();   // the last case: nothing runs
    EXPECT_TRUE(chamadas().isEmpty());

    // Without the parameter the installation has no reader.
    IniConfig->writeString("main", "leitorbiometrico", programa);
    mudaParametro("");
    form->Paineis[4]->click();
    EXPECT_TRUE(chamadas().isEmpty());
}

TEST_F(FormFinger, deletionAsksAndRemovesOnlyThatFinger)
{
    form->ExcluirAcao->setChecked(true);
    dialogs.expect(ui::Warning, "Deseja realmente excluir o cadastro do impressão digital?", ui::Button::No);
    form->Paineis[1]->click();
    EXPECT_TRUE(form->Cadastrado(2));
    dialogs.expect(ui::Warning, "Deseja realmente excluir o cadastro do impressão digital?", ui::Button::Yes);
    form->Paineis[1]->click();
    EXPECT_FALSE(form->Cadastrado(2));
    EXPECT_TRUE(form->Cadastrado(7));
    // Three rows were stored and one removed: finger 7 and the other patient's finger remain.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM FINGER").toInt(), 2);
    EXPECT_TRUE(chamadas().isEmpty());
}

TEST_F(FormFinger, scrollLockPositionsOnThePatientOfTheRecognisedFinger)
{
    // Written before the form opens, since the setting has to be in xLeitor by then.
    IniUser->writeString("main", "leitordigital", "S");
    TCad_Pacientes* f = abre(51);
    ASSERT_EQ(f->xLeitor, "S");
    EXPECT_FALSE(f->sbDigital->isHidden());
    responde("101\n");
    QTest::keyClick(f, Qt::Key_ScrollLock);
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), 50);
    // The search names neither a patient nor a finger; both are sent as 0.
    EXPECT_EQ(chamadas(), (QStringList{"0", "PACIENTE", "0"}));
    // An answer of 0 matches no row, so the form stays on the patient it had found.
    responde("0\n");
    QTest::keyClick(f, Qt::Key_ScrollLock);
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), 50);
}

}  // namespace fingertest
}  // namespace impressostest
