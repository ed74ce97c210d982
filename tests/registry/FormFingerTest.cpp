// The fingerprint enrolment form and the search by fingerprint, with an outside program
// played by a script that records its arguments and answers as told.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include "ImpressosPacienteFixture.h"
#include "registry/xFormFinger.h"

namespace impressostest {
namespace fingertest {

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
        s.write(("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + argumentos + "'; done\n"
                 "[ -f '" + resposta + "' ] && cat '" + resposta + "'\nexit 0\n").toUtf8());
        s.close();
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        parametro("LeitorBiométrico", programa);
        paciente(50, "ANA DIGITAL");
        paciente(51, "BETO OUTRO");
        dedo(100, 50, 2);
        dedo(101, 50, 7);
        dedo(102, 51, 3);
        form = std::make_unique<TFormFinger>();
        form->Registro = "50";
        form->Tabela = "PACIENTE";
        form->Atualiza();
    }
    void TearDown() override
    {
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
        r.open(QIODevice::WriteOnly | QIODevice::Truncate);
        r.write(texto);
    }
    QStringList chamadas()
    {
        QFile a(argumentos);
        if (!a.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(a.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QString programa, argumentos, resposta;
    std::unique_ptr<TFormFinger> form;
};

TEST_F(FormFinger, theEnrolledFingersShowGreen)
{
    for (int d = 1; d <= 10; ++d)
        EXPECT_EQ(form->Cadastrado(d), d == 2 || d == 7) << d;
    EXPECT_EQ(form->Paineis[0]->text(), "&1");
    EXPECT_EQ(form->Paineis[9]->text(), "1&0");
    EXPECT_TRUE(form->Cadastrar->isChecked());
}

TEST_F(FormFinger, anEnrolmentRunsTheProgramWithTheKeyTableAndFingerAsSeparateArguments)
{
    parametro("LeitorBiométrico", programa);
    form->Registro = "50";
    form->Tabela = "PACIENTE";
    form->Paineis[4]->click();
    EXPECT_EQ(chamadas(), (QStringList{"50", "PACIENTE", "5"}));
    // What the program stored shows at once.
    dedo(103, 50, 5);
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
        responde(c.resposta);
        dialogs.expect(c.sucesso ? ui::Information : ui::Warning,
                       c.sucesso ? "Digital Identificada com sucesso" : "Digital NÃO Identificada");
        form->Paineis[c.dedo - 1]->click();
        dialogs.verify();
    }
    EXPECT_EQ(chamadas().mid(0, 3), (QStringList{"0", "PACIENTE", "7"}));
}

TEST_F(FormFinger, theClipboardServesAProgramThatDoesNotWriteAndIsEmptiedAfter)
{
    // A program of the former kind leaves its answer on the clipboard.
    QFile s(programa);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Truncate));
    s.write("#!/bin/sh\nexit 0\n");
    s.close();
    QClipboard* area = QGuiApplication::clipboard();
    form->Testar->setChecked(true);
    // Stale text on the clipboard is never taken for an answer.
    area->setText("101");
    dialogs.expect(ui::Warning, "Digital NÃO Identificada");
    form->Paineis[6]->click();
    EXPECT_TRUE(area->text().isEmpty());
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
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM FINGER").toInt(), 2);
    EXPECT_TRUE(chamadas().isEmpty());
}

TEST_F(FormFinger, scrollLockPositionsOnThePatientOfTheRecognisedFinger)
{
    IniUser->writeString("main", "leitordigital", "S");
    TCad_Pacientes* f = abre(51);
    ASSERT_EQ(f->xLeitor, "S");
    EXPECT_FALSE(f->sbDigital->isHidden());
    responde("101\n");
    QTest::keyClick(f, Qt::Key_ScrollLock);
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), 50);
    EXPECT_EQ(chamadas(), (QStringList{"0", "PACIENTE", "0"}));
    responde("0\n");
    QTest::keyClick(f, Qt::Key_ScrollLock);
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), 50);
}

}  // namespace fingertest
}  // namespace impressostest
