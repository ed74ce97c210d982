// The page of cleared appointments: its two orders, the patient filter, the professional
// range, and the patient's current and past appointments beside them.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "RegMarcacaoLivroFixture.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "registry/xConsultaListaPac.h"

namespace regmarcacaoexcluidastest {
namespace {

using regmarcacaolivro::LivroTest;

const QDate kHoje = QDate::currentDate();

class RegMarcacaoExcluidas : public LivroTest {
protected:
    void limpo(const char* paciente, qint64 codigopac, const QDate& marcada, const QDateTime& quando, int medico = kMedico)
    {
        support::insertRow(db(), "MARCACAO_REG_LIMPOS",
                           {{"PACIENTE", QString::fromLatin1(paciente)}, {"CODIGOPAC", codigopac},
                            {"DATA", QDateTime(marcada, QTime(0, 0))}, {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))},
                            {"A_MEDICOS", medico}, {"CODIGO", kUsuario}, {"MOTIVOEXC", "desistiu"}, {"DATAEXC", quando}});
    }
    QStringList nomes(db::DataSet& d)
    {
        QStringList n;
        for (d.first(); !d.eof(); d.next())
            n << d.field("PACIENTE").asString();
        return n;
    }
    TRegMarcacao& consulta(int tipo, const QDate& de, const QDate& ate)
    {
        TRegMarcacao& f = abre(kHoje);
        f.w_TipoData->setCurrentIndex(tipo);
        f.w_data1->setDate(de);
        f.w_data2->setDate(ate);
        f.BitBtnx1->click();
        EXPECT_TRUE(f.BitBtnx1->isEnabled());
        return f;
    }
};

TEST_F(RegMarcacaoExcluidas, byClearingNewestFirstByAppointmentOldestFirst)
{
    // Booked for: CAIO the 3rd, BIA the 1st, DORA the 2nd; cleared: BIA, then DORA, then CAIO (today, 15:00).
    const QDate inicio = kHoje.addDays(-10);
    limpo("CAIO", kCarla, inicio.addDays(3), QDateTime(kHoje, QTime(15, 0)));
    limpo("BIA", kAna, inicio.addDays(1), QDateTime(kHoje.addDays(-2), QTime(10, 0)));
    limpo("DORA", kBruno, inicio.addDays(2), QDateTime(kHoje.addDays(-1), QTime(10, 0)));
    TRegMarcacao& f = consulta(1, inicio, kHoje);
    // The clear at 15:00 of the final day is inside the range.
    EXPECT_EQ(nomes(*f.ConsultaLimpo), (QStringList{"CAIO", "DORA", "BIA"}));
    EXPECT_EQ(f.ConsultaLimpo->field("USUARIO").asString(), "MARIA OPERADORA");
    consulta(0, inicio, kHoje);
    EXPECT_EQ(nomes(*f.ConsultaLimpo), (QStringList{"BIA", "DORA", "CAIO"}));
    consulta(0, inicio.addDays(2), inicio.addDays(2));
    EXPECT_EQ(nomes(*f.ConsultaLimpo), QStringList{"DORA"});
}

TEST_F(RegMarcacaoExcluidas, theProfessionalRangeAndThePatientNarrowTheLists)
{
    limpo("ANA", kAna, kHoje, QDateTime(kHoje, QTime(9, 0)), kMedico);
    limpo("BRUNO", kBruno, kHoje, QDateTime(kHoje, QTime(9, 0)), kOutroMedico);
    booked(kHoje, QTime(8, 0), kAna, "ANA");
    booked(kHoje.addDays(3), QTime(8, 0), kBruno, "BRUNO", {{"A_MEDICOS", kOutroMedico}});
    booked(kHoje.addDays(-3), QTime(8, 0), kAna, "ANA", {{"A_MEDICOS", kOutroMedico}});
    slot(kHoje, QTime(9, 0));

    TRegMarcacao& f = consulta(1, kHoje, kHoje);
    EXPECT_EQ(f.w_Medico1->currentData().toInt(), kMedico);
    EXPECT_EQ(f.w_Medico2->currentData().toInt(), kOutroMedico);
    EXPECT_EQ(nomes(*f.ConsultaLimpo).size(), 2);
    // Without a patient: every booked appointment of every professional.
    EXPECT_EQ(nomes(*f.ConsultasAtuais), (QStringList{"ANA", "BRUNO"}));
    EXPECT_EQ(nomes(*f.ConsultasPassadas), QStringList{"ANA"});

    f.Edit3->setText(QString::number(kAna));
    f.BitBtnx1Click();
    EXPECT_EQ(nomes(*f.ConsultaLimpo), QStringList{"ANA"});
    EXPECT_EQ(nomes(*f.ConsultasAtuais), QStringList{"ANA"});
    EXPECT_EQ(nomes(*f.ConsultasPassadas), QStringList{"ANA"});

    // "Até" below "De": no row.
    f.Edit3->clear();
    f.w_Med1->setText(QString::number(kOutroMedico));
    f.w_Med1Exit();
    f.w_Med2->setText(QString::number(kMedico));
    f.w_Med2Exit();
    f.BitBtnx1Click();
    EXPECT_TRUE(f.ConsultaLimpo->isEmpty());
}

// F1 or a letter in the page's patient box opens the patient list (the letter as its first
// key) and writes the patient chosen; other keys type.
TEST_F(RegMarcacaoExcluidas, aLetterOrF1InThePatientBoxOpensThePatientList)
{
    booked(kHoje, QTime(8, 0), kAna, "ANA");
    TRegMarcacao& f = consulta(1, kHoje, kHoje);
    ui::testing::ScriptedModal modal;
    for (const auto& [tecla, inicial] : {std::pair{Qt::Key_A, "A"}, std::pair{Qt::Key_F1, ""}}) {
        SCOPED_TRACE(inicial);
        f.Edit3->clear();
        modal.answer<TConsultaListaPac>([inicial = inicial](TConsultaListaPac& l) {
            if (*inicial) {
                EXPECT_EQ(l.TeclaInicial, inicial);
            }
            ASSERT_TRUE(l.Query1->locate("CODIGOPAC", kAna));
            l.OkClick();
        });
        QTest::keyClick(f.Edit3, tecla);
        EXPECT_EQ(f.Edit3->text(), QString::number(kAna));
    }
    QTest::keyClick(f.Edit3, Qt::Key_5);
    EXPECT_EQ(f.Edit3->text(), QString::number(kAna) + u'5');
}

}  // namespace
}  // namespace regmarcacaoexcluidastest
