// The risk-classification dialog over the attendance's triage row: the class label, the
// suicide-risk guidance, the professional's severity and the intranet sheet.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include "consultation/xGanchosCPSMed.h"
#include "data/xGanchosPrincipal.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/xClasseRisco.h"
#include "reception/xLigaRecepcao.h"

namespace classeriscotest {
namespace {

// Opens the risk dialog on rows created for each case and checks what it shows, what it stores and
// which address it opens. abre() inserts patient, attendance and triage row, points the shared
// datasets at them and activates the dialog, which then works from those datasets. Saved values
// are read back by SQL, once through a second connection. The web address and main window hooks
// are global, so TearDown clears them and destroys the dialog before the base fixture shuts down.
constexpr int kConvenio = 5;

class ClasseRisco : public dadostest::ProgramaTest {
protected:
    ClasseRisco() : ProgramaTest(kConvenio) {}
    void TearDown() override
    {
        TClasseRisco::Destroi();
        MostraClasseRisco() = nullptr;
        Ganchos_CPSMed().MostraClassificacaoRisco = nullptr;
        AbreEnderecoWeb() = nullptr;
        ProgramaTest::TearDown();
    }
    // An attendance with its triage row, and the dialog opened on it as the main window does.
    TClasseRisco& abre(const QVariantMap& cps, const QVariantMap& obs)
    {
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
        codigocps = insereAtendimento(pac, 40, QDate(2026, 3, 2), cps);
        QVariantMap linha = obs;
        // The triage row is tied to the attendance by this key, so the attendance has to be
        // inserted first.
        linha.insert("CODIGOCPS", codigocps);
        support::insertRow(db(), "CPSOBS", linha);
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        db::DataSet& o = *Dados->CPSOBS;
        // A test may call abre() several times; closing and reopening makes the query run with the
        // new key instead of keeping the previous attendance's row.
        o.close();
        o.param("CODIGOCPS").setValue(codigocps);
        o.open();
        TClasseRisco& f = TClasseRisco::Instancia();
        // Called by hand because the dialog is not shown here; the labels are checked right after
        // it.
        f.FormActivate();
        return f;
    }
    int codigocps = 0;
    ui::testing::ScriptedModal modal;
};

TEST_F(ClasseRisco, rotuloDaClasse)
{
    // An unknown letter such as X must look the same as no class at all: grey background and black
    // text.
    const struct {
        const char* gravidade;
        const char* texto;
        QColor fundo;
        QColor letra;
    } casos[] = {
        {"", "Sem Classificação definida", QColor(192, 192, 192), Qt::black},
        {"L", "Laranja", QColor(0xFF, 0x9E, 0x3E), Qt::white},
        {"A", "Amarelo", QColor(255, 255, 0), Qt::black},
        {"X", "Sem Classificação definida", QColor(192, 192, 192), Qt::black},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravidade);
        // The empty string in the table stands for a null column, not for stored empty text.
        TClasseRisco& f = abre({{"GRAVIDADE", *c.gravidade ? QVariant(c.gravidade) : QVariant()}}, {});
        EXPECT_EQ(f.w_Classe->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(f.w_Classe->palette().color(QPalette::Window), c.fundo);
        EXPECT_EQ(f.w_Classe->palette().color(QPalette::WindowText), c.letra);
    }
}

TEST_F(ClasseRisco, orientacaoDoRiscoDeSuicidio)
{
    // 7 and a null column both give an empty label, whereas 0 is a real answer with its own text.
    // A test for zero in place of null would lose that guidance.
    EXPECT_EQ(abre({}, {{"RISCOSUICIDIO", 7}}).w_tentativasuicidio->text(), "");
    EXPECT_EQ(abre({}, {}).w_tentativasuicidio->text(), "");
    EXPECT_EQ(abre({}, {{"RISCOSUICIDIO", 0}}).w_tentativasuicidio->text(),
              "Sinal/Sintoma: Nenhuma Perturbação nem desconforto");
    EXPECT_TRUE(abre({}, {{"RISCOSUICIDIO", 6}}).w_tentativasuicidio->text().endsWith("Não deixar o paciente sozinho e hospitalizar"));
}

TEST_F(ClasseRisco, laranjaGuardaLEVoltaAMostrar)
{
    TClasseRisco& f = abre({}, {});
    db::DataSet& obs = *Dados->CPSOBS;
    // Confirmar follows the state of the dataset: disabled while browsing, enabled once edit() is
    // called.
    EXPECT_FALSE(f.Confirmar->isEnabled());
    obs.edit();
    EXPECT_TRUE(f.Confirmar->isEnabled());
    f.DBComboBox24->setCurrentIndex(f.DBComboBox24->findText("L - Laranja"));
    f.Confirmar->click();
    // The list shows "L - Laranja" but the column receives the letter alone.
    EXPECT_EQ(db::scalar(db(), "SELECT GRAVIDADE2 FROM CPSOBS WHERE CODIGOCPS = :C", {{"C", codigocps}}).toString(), "L");
    // Destroying the dialog and reopening the dataset forces the choice to be rebuilt from the
    // stored L, not from what the old controls held.
    TClasseRisco::Destroi();
    obs.close();
    obs.open();
    TClasseRisco& g = TClasseRisco::Instancia();
    g.FormActivate();
    EXPECT_EQ(g.DBComboBox24->currentText(), "L - Laranja");
}

// The dialog's Confirmar is a save: what the professional chose and typed is read by
// another workstation as soon as the click returns, with the dialog still open.
TEST_F(ClasseRisco, oConfirmarGravaNoServidorAntesDeDevolverOControle)
{
    TClasseRisco& f = abre({}, {});
    // A separate connection cannot see uncommitted work, so it proves that the click both posted
    // and committed.
    auto outra = secondConnection();
    f.show();
    f.MOTIVOGRAV2->setFocus();
    QTest::keyClicks(f.MOTIVOGRAV2, "Dor intensa");
    // No edit() is called in this test; typing in the memo is what has to put the dataset in edit
    // and enable the button.
    ASSERT_TRUE(f.Confirmar->isEnabled());
    f.DBComboBox24->setFocus();
    // Starts from no selection, so the L key alone must bring up the Laranja item.
    f.DBComboBox24->setCurrentIndex(-1);
    QTest::keyClick(f.DBComboBox24, Qt::Key_L);
    ASSERT_EQ(f.DBComboBox24->currentText(), "L - Laranja");
    f.Confirmar->click();
    const auto guardado = [&](const char* coluna) {
        return db::scalar(*outra, QStringLiteral("SELECT %1 FROM CPSOBS WHERE CODIGOCPS = :C").arg(QLatin1String(coluna)),
                          {{"C", codigocps}})
            .toString();
    };
    EXPECT_EQ(guardado("GRAVIDADE2"), "L");
    EXPECT_EQ(guardado("MOTIVOGRAV2"), "Dor intensa");
    EXPECT_TRUE(f.isVisible());
}

TEST_F(ClasseRisco, fichaNaIntranetComOAtendimentoNaConsulta)
{
    std::vector<QUrl> abertos;
    // Catches the address in a vector in place of opening a browser.
    AbreEnderecoWeb() = [&](const QUrl& u) { abertos.push_back(u); };
    EXPECT_FALSE(abre({}, {}).BtClassificacaoRisco->isEnabled()) << "no address, no sheet";
    // The parameter is set before the second abre(), because the button's state is checked again
    // on that new activation.
    parametro("EnderecoIntranetClasseRisco", "http://intranet.local:8080");
    TClasseRisco& f = abre({}, {});
    ASSERT_TRUE(f.BtClassificacaoRisco->isEnabled());
    f.BtClassificacaoRisco->click();
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0].host(), "intranet.local");
    EXPECT_EQ(abertos[0].path(), "/vorstal/fichas/ficha_classerisco.asp");
    // codigocps now holds the attendance of the second abre(), so the first one's number would
    // fail here.
    EXPECT_EQ(QUrlQuery(abertos[0]).queryItemValue("codigocps"), QString::number(codigocps));
}

TEST_F(ClasseRisco, oInstaladorLigaAJanelaPrincipal)
{
    LigaRecepcao();
    ASSERT_TRUE(MostraClasseRisco());
    EXPECT_TRUE(Ganchos_CPSMed().MostraClassificacaoRisco);
    abre({{"GRAVIDADE", "O"}}, {});
    // The dialog left by abre() is destroyed while the datasets stay in position, so the hook has
    // to bring up its own and fill it from GRAVIDADE O.
    TClasseRisco::Destroi();
    bool mostrou = false;
    modal.answer<TClasseRisco>([&](TClasseRisco& f) {
        // The label is read while the modal is open. If the dialog never appeared, mostrou would
        // stay false and the last check would fail.
        mostrou = f.w_Classe->text() == "Vermelho";
        return 0;
    });
    MostraClasseRisco()(nullptr);
    EXPECT_TRUE(mostrou);
}

}  // namespace
}  // namespace classeriscotest
