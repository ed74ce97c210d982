/*
 * Checks what the main window shows once an inpatient is picked: vital signs, photo, patient
 * information and the attendance loaded for a desk. The tests insert patients with escolhe or
 * directly, enter the system and pick through pega. The labels, the photo control and the shared
 * data sets of Dados are then compared with the inserted rows. One test asks for a desk with no
 * pick at all.
 */
#include <QLabel>
#include <QMdiArea>
#include <QStackedWidget>

#include "ListasFixture.h"
#include "platform/ui/Background.h"

namespace listastest {
namespace {

class Atendimento : public Listas {
protected:
    void SetUp() override
    {
        Listas::SetUp();
        enfermaria = ala("ENFERMARIA");
    }

    // An inpatient of the given age, picked from the inpatient list.
    int escolhe(const QString& nome, const QDate& nasc = QDate(1980, 5, 17))
    {
        // The rows are only inserted here and the picking is left to pega. The bed's name takes
        // three letters of the patient's, so ANA lies in E-ANA and each PACIENTE n of the
        // vital-sign test in E-PAC.
        const int pac = paciente(nome, nasc);
        const int cps = internacao(pac, leito(enfermaria, "E-" + nome.left(3)));
        return cps;
    }

    void pega(int cps)
    {
        // Reopening the list brings in patients inserted after entraNoSistema, as the vital-sign
        // loop does.
        Principal->AbreLeitoPac();
        EXPECT_TRUE(Principal->LeitoPac->locate("CODIGOCPS", cps));
        Principal->DBGridPacientesDblClick();
    }

    static QColor cor(QLabel* l) { return l->palette().color(QPalette::WindowText); }

    int enfermaria = 0;
};

TEST_F(Atendimento, vitalSignColoursByAge)
{
    struct Caso {
        const char* nome;
        int anos;
        QVariantMap sinais;
        QLabel* TPrincipal::*rotulo;
        QString texto;
        bool vermelho;
    };
    // The limits depend on age: an FR of 20 is white at 15 years and red at 5, and an FC of 150 is
    // white at 1 year while 125 is already red at 5. The pairs 120 and 125, 20 and 22, 37.0 and
    // 37.1 sit on either side of an upper limit.
    const Caso casos[] = {
        {"5 anos FC 125", 5, {{"FC", 125}}, &TPrincipal::w_FC, "125", true},
        {"5 anos FC 120", 5, {{"FC", 120}}, &TPrincipal::w_FC, "120", false},
        {"1 ano FC 150", 1, {{"FC", 150}}, &TPrincipal::w_FC, "150", false},
        {"15 anos FR 22", 15, {{"FR", 22}}, &TPrincipal::w_FR, "22", true},
        {"15 anos FR 20", 15, {{"FR", 20}}, &TPrincipal::w_FR, "20", false},
        {"5 anos FR 20", 5, {{"FR", 20}}, &TPrincipal::w_FR, "20", true},
        {"37.0", 30, {{"TEMPERATURA", 37.0}}, &TPrincipal::w_Temperatura, "37,0", false},
        {"37.1", 30, {{"TEMPERATURA", 37.1}}, &TPrincipal::w_Temperatura, "37,1", true},
        {"pressure", 30, {{"PAS", 90}, {"PAD", 60}}, &TPrincipal::w_pressao, "90 X 60", false},
    };
    entraNoSistema();
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QDate hoje = QDate::currentDate();
        // One day beyond the birthday, so the patient has completed exactly that many years
        // whatever day the test runs.
        const int cps = escolhe(QString("PACIENTE %1").arg(++n), hoje.addYears(-c.anos).addDays(-1));
        sinaisVitais(cps, QDateTime::currentDateTime().addSecs(-600), {{"FC", 300}});   // an older row
        // This row is ten minutes newer, so the label must show its value and not the 300 above.
        sinaisVitais(cps, QDateTime::currentDateTime(), c.sinais);
        pega(cps);
        QLabel* l = Principal->*(c.rotulo);
        EXPECT_EQ(l->text(), c.texto);
        // Out of its range: a red that reads on the patient's panel.
        const QColor fundo = l->parentWidget()->palette().color(QPalette::Window);
        if (c.vermelho) {
            // Qt gives colours without a hue, such as white and grey, the hue -1, so 0 accepts
            // reds alone.
            EXPECT_EQ(cor(l).hue(), 0) << cor(l).name().toStdString();
            EXPECT_NE(cor(l), QColor(Qt::white));
            EXPECT_GE(ui::contrastRatio(cor(l), fundo), 4.5) << cor(l).name().toStdString() << " sobre "
                                                               << fundo.name().toStdString();
        } else {
            EXPECT_EQ(cor(l), QColor(Qt::white));
        }
    }
    // An attendance without vital signs empties the four labels.
    pega(escolhe("SEM SINAIS"));
    for (QLabel* l : {Principal->w_Temperatura, Principal->w_FC, Principal->w_FR, Principal->w_pressao})
        EXPECT_TRUE(l->text().isEmpty());
}

TEST_F(Atendimento, photoOfThePatientIsReadOncePerPatientAndTheNewestIsShown)
{
    const int ana = escolhe("ANA");
    const int bia = escolhe("BIA");
    // Photos belong to the patient while escolhe returns an attendance, hence the lookup.
    const int anaPac = db::scalar(db(), "SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C", {{"C", ana}}).toInt();
    foto(anaPac, jpeg(Qt::red));
    entraNoSistema();

    // JPEG compression shifts colours a little, so the checks below use limits and not exact
    // values.
    auto corDaFoto = [] { return Principal->ImageFoto->pixmap().toImage().pixelColor(4, 4); };
    pega(ana);
    EXPECT_GT(corDaFoto().red(), 200);
    // A newer photo is not read again for the same patient...
    foto(anaPac, jpeg(Qt::blue));
    pega(ana);
    EXPECT_GT(corDaFoto().red(), 200);
    // ... a patient without photo shows the default picture ...
    pega(bia);
    EXPECT_EQ(Principal->ImageFoto->pixmap().toImage(), Principal->Image3.toImage());
    // ... and back to the first patient the newest photo is the one shown.
    pega(ana);
    // Picking BIA displaced the remembered patient, so ANA's photo is read again and the blue one,
    // inserted last, wins.
    EXPECT_GT(corDaFoto().blue(), 200);
    EXPECT_LT(corDaFoto().red(), 60);

    // Another picture control takes the photo already shown.
    QLabel outro;
    Principal->ObtemImagemPac(&outro);
    EXPECT_EQ(outro.pixmap().toImage(), Principal->ImageFoto->pixmap().toImage());
}

TEST_F(Atendimento, aFotoRowWithoutPictureClearsIt)
{
    const int cps = escolhe("CAIO");
    // The row exists but its picture is empty, which leaves the control blank; a patient with no
    // row at all gets the default picture.
    foto(db::scalar(db(), "SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C", {{"C", cps}}).toInt(), QByteArray());
    entraNoSistema();
    pega(cps);
    EXPECT_TRUE(Principal->ImageFoto->pixmap().isNull());
}

TEST_F(Atendimento, aDeskAskedForBeforeAnyPick)
{
    entraNoSistema();
    // Closed beforehand, so the check below shows that a refused load does not open it.
    Dados->CPS1->close();
    EXPECT_FALSE(Principal->CarregaAtendimentoAtual(false));
    EXPECT_FALSE(Dados->CPS1->active());
    EXPECT_EQ(Principal->pacienteatual, 0);
    EXPECT_EQ(Principal->AreaCentral->currentWidget(), Principal->PanelPrincipal);

    dialogs.expect(ui::Information, SemPaciente);
    Principal->ImageFotoClick();
}

TEST_F(Atendimento, loadingTheCurrentAttendanceForADesk)
{
    const int segundo = 2;
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", segundo}, {"A_NOME", "PLANO B"}});
    const int pac = paciente("DORA");
    const int cps = internacao(pac, leito(enfermaria, "E-DOR"), 2, {{"CONVENIO", segundo}});
    entraNoSistema();
    pega(cps);
    Dados->Convenio->open();
    // Convenio is put on another row first, so that finding segundo there afterwards proves the
    // load moved it.
    ASSERT_TRUE(Dados->Convenio->locate("CONVENIO", Plano));
    ASSERT_TRUE(Principal->CarregaAtendimentoAtual(false));
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), cps);
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), pac);
    EXPECT_EQ(Dados->Convenio->field("CONVENIO").asInteger(), segundo);
    EXPECT_EQ(Principal->AreaCentral->currentWidget(), Principal->AreaMDI);
    EXPECT_EQ(Principal->LabelTopo->property("Tag").toInt(), 1);
    ASSERT_TRUE(Principal->CarregaAtendimentoAtual(true));
    EXPECT_EQ(Principal->LabelTopo->property("Tag").toInt(), 0);

    // Back to the lists: no desk is open, so the lists show; CPS1 follows the pick.
    Dados->PosicionaNaChave(*Dados->CPS1, 0);
    // CPS1 was just moved off the attendance, so its return to cps is the work of this call.
    Principal->CasaClick();
    EXPECT_EQ(Principal->AreaCentral->currentWidget(), Principal->PanelPrincipal);
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), cps);
    EXPECT_FALSE(Principal->Ciclico->isVisibleTo(Principal));
}

TEST_F(Atendimento, photoClickFillsThePatientInformation)
{
    const int pac = paciente("ELIS", QDate(1990, 1, 2),
                             {{"SEGURADO", "JOAO TITULAR"}, {"MATRICULA", "123456"}, {"ENDERECO", "RUA A "},
                              {"NUMERO", "10 "}, {"COMPLEMENTO", "AP 2"}, {"BAIRRO", "CENTRO"}, {"CIDADE", "SALVADOR"},
                              {"UF", "BA"}, {"PLANO", "OURO"}, {"GAVETA", 3}, {"GAVETA1", 4}});
    const int cps = internacao(pac, leito(enfermaria, "E-ELI"));
    QList<TextosInformePaciente> mostrados;
    MostraInformePaciente() = [&](QWidget*, const TextosInformePaciente& t) { mostrados << t; };
    entraNoSistema();
    pega(cps);
    Principal->ImageFotoClick();
    ASSERT_EQ(mostrados.size(), 1);
    const TextosInformePaciente& t = mostrados.front();
    EXPECT_EQ(t.w_CodigoPacVV, QString::number(pac));
    EXPECT_EQ(t.NomePaciente, "ELIS");
    EXPECT_EQ(t.Titular, "JOAO TITULAR");
    EXPECT_EQ(t.Matricula, "123456");
    EXPECT_EQ(t.Nasc, "02/01/1990");
    // The age is counted up to two days ago and not up to today.
    EXPECT_EQ(t.wIdade, IdadeExtenso(QDate::currentDate().addDays(-2), QDate(1990, 1, 2)));
    EXPECT_EQ(t.Sexo, "Sexo: F");
    EXPECT_EQ(t.Convenio, "PARTICULAR");
    // Trailing blanks of the stored parts are dropped before they are joined with commas: "RUA A "
    // and "10 " become "RUA A, 10".
    EXPECT_EQ(t.Endereco, "RUA A, 10, AP 2, CENTRO");
    EXPECT_EQ(t.w_Plano, "OURO");
    EXPECT_EQ(t.w_p1, "3");
    EXPECT_EQ(t.w_P2, "4");
    EXPECT_EQ(t.CidadeUF, "SALVADOR/BA");
}

}  // namespace
}  // namespace listastest
