// The patient of an attendance in the record: Space takes the patient this workstation
// registered last (never another workstation's newer one), the fingerprint reader, the
// patient list and the patient's basic data.
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include "data/atendimento/xRegrasAtendimento.h"
#include "data/xDigital.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/devices/SimulatedFingerprintReader.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/xPacDados.h"
#include "registry/Pacientes.h"
#include "registry/xConsultaListaPac.h"

namespace cadcpspacientetest {
namespace {

// Checks the ways a patient reaches CODIGOPAC of the attendance being edited: keys pressed in the
// w_Paciente control, the list button and the fingerprint reader. A test opens the record on a
// complete attendance, puts CPS1 into insert or edit, acts on the control and reads the field
// back, then cancels so that the next step starts from browsing. The reader, its templates, the
// last registered patient and the record's hooks are process-wide settings, which is why the
// fixture resets them after each test.
constexpr int kConvenio = 5;
constexpr int kMedico = 50;

using devices::SimulatedFingerprintReader;

class CadCPSPaciente : public dadostest::ProgramaTest {
protected:
    CadCPSPaciente() : ProgramaTest(kConvenio) {}
    QString userIni() const override { return QStringLiteral("[main]\nleitordigital=S\n"); }
    // The windows are destroyed before the area and the base fixture's teardown. The reader
    // factory has to be emptied as well: its lambda holds this fixture's pointer and would dangle
    // in the next test.
    void TearDown() override
    {
        TCad_CPS::Destroi();
        TPacDados::Destroi();
        DestroiConsultaListaPac();
        delete area;
        Ganchos_CadCPS() = {};
        UltimoPacienteIncluido() = 0;
        ModelosDigitaisOutrasTabelas() = {};
        devices::fingerprintReaderFactory() = {};
        ProgramaTest::TearDown();
    }
    // Columns passed in replace the defaults of the same name, so a caller gives just what its
    // case needs.
    int paciente(const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "PACIENTE", junta({{"A_NOME", "ANA"}, {"SEXO", "F"}}, colunas), "CODIGOPAC").toInt();
    }
    // The attendance opened here already has a patient of its own, which the tests of an empty
    // CODIGOPAC must get away from by calling novo().
    TCad_CPS& abre()
    {
        Dados->PosicionaNaChave(*Dados->CPS1, insereAtendimento(paciente(), kMedico, QDate(2026, 3, 2)));
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }
    // A new attendance without patient.
    void novo()
    {
        // CPS1 is left in insert state with CODIGOPAC null; the caller cancels it.
        db::DataSet& cps = *Dados->CPS1;
        cps.append();
        cps.field("CONVENIO").setValue(kConvenio);
    }
    // The factory runs later, when a reader is asked for, and passes on the address of roteiro_;
    // the script is therefore a member and not a local. The templates are copied into their lambda
    // and answered for PACIENTE alone.
    void leitorCom(const QString& dedo, const QList<ModeloDigital>& modelos)
    {
        roteiro_ = {.finger = dedo};
        devices::fingerprintReaderFactory() = [this] { return std::make_unique<SimulatedFingerprintReader>(&roteiro_); };
        ModelosDigitaisOutrasTabelas() = [modelos](const QString& tabela) {
            return tabela == QLatin1String("PACIENTE") ? modelos : QList<ModeloDigital>{};
        };
    }

    SimulatedFingerprintReader::Script roteiro_;
    QMdiArea* area = new QMdiArea;
    ui::testing::ScriptedModal modal;
};

TEST_F(CadCPSPaciente, espacoTrazOPacienteRegistradoAquiNuncaODeOutraEstacao)
{
    TCad_CPS& f = abre();
    db::DataSet& cps = *Dados->CPS1;
    novo();
    // No patient registered here yet; another workstation's newest one is not taken.
    paciente({{"A_NOME", "DE OUTRA ESTACAO"}});
    QTest::keyClick(f.w_Paciente(), Qt::Key_Space);
    EXPECT_EQ(cps.field("CODIGOPAC").asInteger(), 0);

    const int daqui = paciente({{"A_NOME", "REGISTRADA AQUI"}});
    // The row inserted after this one is newer, so a lookup of the highest or latest patient would
    // pick the wrong one and fail the check.
    UltimoPacienteIncluido() = daqui;
    paciente({{"A_NOME", "OUTRA MAIS NOVA"}});
    QTest::keyClick(f.w_Paciente(), Qt::Key_Space);
    EXPECT_EQ(cps.field("CODIGOPAC").asInteger(), daqui);
    cps.cancel();

    // A patient already set is kept.
    cps.edit();
    // UltimoPacienteIncluido still holds daqui, a different patient from this attendance's, so an
    // overwrite by Space would show.
    const int dele = cps.field("CODIGOPAC").asInteger();
    QTest::keyClick(f.w_Paciente(), Qt::Key_Space);
    EXPECT_EQ(cps.field("CODIGOPAC").asInteger(), dele);
    cps.cancel();
}

TEST_F(CadCPSPaciente, scrollLockIdentificaODedo)
{
    parametro("LeitorBiométrico", "S");
    TCad_CPS& f = abre();
    db::DataSet& cps = *Dados->CPS1;
    const int pedro = paciente({{"A_NOME", "PEDRO"}});
    // A template is paired with the patient's key as text; identifying the finger gives back that
    // key, which ends up in CODIGOPAC.
    const QList<ModeloDigital> modelos{{SimulatedFingerprintReader::templateOf("polegar-pedro"), QString::number(pedro)}};

    leitorCom("polegar-pedro", modelos);
    novo();
    QTest::keyClick(f.w_Paciente(), Qt::Key_ScrollLock);
    EXPECT_EQ(cps.field("CODIGOPAC").asInteger(), pedro);
    cps.cancel();

    // Same templates, but a finger that matches none of them.
    leitorCom("mindinho-estranho", modelos);
    novo();
    dialogs.expect(ui::Error, "Erro ao identificar usuário");
    QTest::keyClick(f.w_Paciente(), Qt::Key_ScrollLock);
    dialogs.verify();
    EXPECT_TRUE(cps.field("CODIGOPAC").isNull()) << "an unknown finger writes nothing";
    cps.cancel();
}

TEST_F(CadCPSPaciente, listaDePacientesEscreveOEscolhido)
{
    TCad_CPS& f = abre();
    db::DataSet& cps = *Dados->CPS1;
    const int lucia = paciente({{"A_NOME", "LUCIA ESCOLHIDA"}});
    f.SB2Click();   // browsing: no list
    novo();
    modal.answer<TConsultaListaPac>([lucia](TConsultaListaPac& l) {
        // Moves the list's own query to the wanted patient before confirming, since OkClick takes
        // the row it stands on.
        EXPECT_TRUE(l.Query1->locate("CODIGOPAC", lucia));
        l.OkClick();
    });
    f.SB2()->click();
    EXPECT_EQ(cps.field("CODIGOPAC").asInteger(), lucia);
    cps.cancel();

    novo();
    // Leaving the list by FimClick chooses nobody, so the field must stay null and not become 0.
    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) { l.FimClick(); });
    QTest::keyClick(f.w_Paciente(), Qt::Key_F1);
    EXPECT_TRUE(cps.field("CODIGOPAC").isNull());
    cps.cancel();
}

// With the attendance's data rules, as the program runs them.
class CadCPSPacienteComRegras : public CadCPSPaciente {
protected:
    // Overrides the base fixture's hook, so the attendance rules act on the same Dados the record
    // uses.
    void ligaRegras() override { LigaRegrasAtendimento(*Dados); }
};

// The member number follows the patient however he is chosen; one typed first stays.
TEST_F(CadCPSPacienteComRegras, novoAtendimentoLevaAMatriculaDoPacienteEscolhidoNaLista)
{
    TCad_CPS& f = abre();
    db::DataSet& cps = *Dados->CPS1;
    const int caio = paciente({{"A_NOME", "CAIO LISTADO"}, {"MATRICULA", "0099887766"}, {"ENDERECO", "RUA A"},
                               {"IDENTIDADE", "123"}});
    db().defaultTransaction().commitRetaining();
    // Two passes: with nothing typed the field takes the patient's 0099887766; with 555 typed
    // before the choice, 555 stays.
    for (const QString& digitada : {QString(), QStringLiteral("555")}) {
        SCOPED_TRACE(digitada.toStdString());
        novo();
        if (!digitada.isEmpty()) {
            f.w_Matricula()->setFocus();
            QTest::keyClicks(f.w_Matricula(), digitada);
            // Moves the typed text from the control into the field; the list is opened after that,
            // when the rule can already see 555.
            ui::DataControl::updateRecords(cps);
        }
        modal.answer<TConsultaListaPac>([caio](TConsultaListaPac& l) {
            EXPECT_TRUE(l.Query1->locate("CODIGOPAC", caio));
            l.OkClick();
        });
        QTest::keyClick(f.w_Paciente(), Qt::Key_F1);
        ASSERT_EQ(cps.field("CODIGOPAC").asInteger(), caio);
        EXPECT_EQ(cps.field("MATRICULA").asString().trimmed(), digitada.isEmpty() ? QStringLiteral("0099887766") : digitada);
        cps.cancel();
    }
}

TEST_F(CadCPSPaciente, dadosBasicosSemEnderecoMostramCidadeEUF)
{
    TCad_CPS& f = abre();
    db::DataSet& cps = *Dados->CPS1;
    // The address joins street, number and complement with commas, the street losing its trailing
    // space, and the district follows with no separator: "AP 3" and "CENTRO" give "AP 3CENTRO".
    // City and state keep their slash even when both are empty, hence "/".
    const struct {
        const char* nome;
        QVariantMap colunas;
        QString endereco, cidade;
    } casos[] = {
        {"sem endereço", {{"A_NOME", "SEM RUA"}}, "", "/"},
        {"completo",
         {{"A_NOME", "COM RUA"}, {"ENDERECO", "RUA A "}, {"NUMERO", "12"}, {"COMPLEMENTO", "AP 3"}, {"BAIRRO", "CENTRO"},
          {"CIDADE", "SALVADOR"}, {"UF", "BA"}},
         "RUA A, 12, AP 3CENTRO", "SALVADOR/BA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int pac = paciente(c.colunas);
        cps.edit();
        cps.field("CODIGOPAC").setValue(pac);
        // The answer captures the loop's variables by reference, which holds because the F5 below
        // opens the window within the same pass.
        modal.answer<TPacDados>([&](TPacDados& j) {
            EXPECT_EQ(j.NomePaciente->text(), c.colunas.value("A_NOME").toString());
            EXPECT_EQ(j.w_CodigoPacVV->text(), QString::number(pac));
            EXPECT_EQ(j.Endereco->text(), c.endereco);
            EXPECT_EQ(j.CidadeUF->text(), c.cidade);
            EXPECT_FALSE(j.FichaPac->isHidden());
            EXPECT_EQ(j.w_VemdaOnde->text(), "Cad_CPS");
            j.reject();
        });
        QTest::keyClick(f.w_Paciente(), Qt::Key_F5);
        cps.cancel();
    }
}

}  // namespace
}  // namespace cadcpspacientetest
