// Posting a time-based procedure over an interval: one item per calendar day, the limit of
// 30 days, the day series that posts nothing when a day has no price, and the professional
// an item with hours needs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "EstadiaFixture.h"
#include "billing/extratos/xInsInter3.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Modal.h"

namespace extratostest {
namespace {

const QString kCodigo = QStringLiteral("31009018");   // 100 CH: 50,00 a day

// Fixture for posting through the interval dialog: the set-up registers the procedure and prepares
// the stay, lanca drives the dialog once, and datas reads back what reached INTER3, so the tests
// judge stored rows instead of widgets.
class PorHorario : public Estadia {
protected:
    void SetUp() override
    {
        Estadia::SetUp();
        servico(kCodigo, {{"CH", 100.0}});
        estadia();
    }
    // The record's "Inserir Procedimento por Horário" with the code typed, then the dialog
    // answered with the interval and the professional and "&Ok" pressed.
    void lanca(const QDateTime& inicio, const QDateTime& fim, const QString& profissional = QString::number(kMedico),
               bool porDia = true)
    {
        novoItemInter({{"CODIGOAMB", kCodigo}});
        // The answer is registered before exec, because exec runs the dialog and has to find the
        // answer waiting. The arguments are captured by copy, while tipo is read through this when
        // the answer runs.
        modal.answer<TInsInter3>([=, this](TInsInter3& f) {
            f.w_DataInicio->setDateTime(inicio);
            f.w_DataFim->setDateTime(fim);
            f.w_Profissional->setText(profissional);
            f.PorDia->setChecked(porDia);
            if (tipo >= 0)
                f.w_TipoCob->setCurrentIndex(tipo);
            f.BtnOk->click();
            // If Ok was refused the dialog is still open; rejecting it lets exec return, so a test
            // of a refusal ends instead of waiting.
            if (f.isVisible())
                f.reject();
        });
        ui::Modal::exec(TInsInter3::Instancia());
    }
    // Restricted to the current cps and kCodigo and read in INTER3NO order, so the size is the
    // number of items posted and an empty vector means that nothing was stored.
    std::vector<QDateTime> datas()
    {
        std::vector<QDateTime> r;
        db::Statement q(db());
        q.setSql("SELECT A_DATA FROM INTER3 WHERE CODIGOINT = :C AND CODIGOAMB = :A ORDER BY INTER3NO");
        q.param("C").setValue(cps);
        q.param("A").setValue(kCodigo);
        q.execute();
        while (q.next())
            r.push_back(q.value(0).toDateTime());
        return r;
    }
    // Both dates belong to the range, so neighbouring ranges must start one day after the previous
    // one ends.
    void moedaEntre(const QDate& de, const QDate& ate, double valor)
    {
        support::insertRow(db(), "MOEDASTAB", {{"MOEDAS", contatest::kMoeda}, {"A_NOME", "MOEDA"}, {"A_VALOR", valor},
                                               {"A_INICIO", dia(de)}, {"A_FIM", dia(ate)}});
    }
    // Index to pick in w_TipoCob, to be set before lanca is called; a negative value leaves the
    // dialog's own choice alone.
    int tipo = -1;
    // The day comes before the month and the year is fixed: em(14, 12, 20) is 14 December 2025 at
    // 20:00.
    static QDateTime em(int dia, int mes, int h, int m = 0) { return QDateTime(QDate(2025, mes, dia), QTime(h, m)); }
};

TEST_F(PorHorario, anOvernightIntervalGivesOneItemPerCalendarDay)
{
    // Twelve hours that touch two dates give two items: the count follows the calendar, not blocks
    // of 24 hours.
    lanca(em(14, 12, 20), em(15, 12, 8));
    const std::vector<QDateTime> d = datas();
    ASSERT_EQ(d.size(), 2u);
    // The first item is stamped at midnight of its day and the next one with the hour of the
    // start, 20:00, although the interval ends at 08:00 on that day.
    EXPECT_EQ(d[0], em(14, 12, 0));
    EXPECT_EQ(d[1], em(15, 12, 20));
    EXPECT_EQ(contaItensInter(cps, QStringLiteral("A_MEDICOS = :M AND QUANTIDADE = 1"), {{"M", kMedico}}), 2);
}

// dias moves the end of the interval, itens is the number of rows expected, and limite tells
// whether the message about the maximum must appear.
struct CasoDias {
    const char* nome;
    int dias;
    size_t itens;
    bool limite;
};

class DiasDoIntervalo : public PorHorario, public ::testing::WithParamInterface<CasoDias> {};

TEST_P(DiasDoIntervalo, postUpToThirtyDaysAfterTheStart)
{
    const CasoDias& c = GetParam();
    if (c.limite)
        dialogs.expect(ui::Information, QStringLiteral("Intervalo Máximo é 30 dias"));
    // With 30 days the interval runs from 1 November 08:00 to 1 December 09:00: 31 dates counting
    // both ends, accepted although it is an hour over 30 full days. With 31 it reaches 2 December
    // and is refused whole, not cut down to the limit.
    lanca(em(1, 11, 8), em(1, 11, 9).addDays(c.dias));
    EXPECT_EQ(datas().size(), c.itens) << c.nome;
    EXPECT_EQ(inter3().state(), db::State::Browse) << c.nome;
}

INSTANTIATE_TEST_SUITE_P(PorHorario, DiasDoIntervalo,
                         ::testing::Values(CasoDias{"thirtyDays", 30, 31, false},
                                           CasoDias{"thirtyOneDays", 31, 0, true}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(PorHorario, aDayWithoutPricePostsNoDayOfTheSeries)
{
    // The currency has no value on the third day.
    db::exec(db(), "DELETE FROM MOEDASTAB");
    // Three ranges that meet without overlapping, so each day from 1 to 5 November finds one row.
    // At 0.5 the 100 CH are worth 50.00; on 3 November they are worth zero.
    moedaEntre(QDate(2000, 1, 1), QDate(2025, 11, 2), 0.5);
    moedaEntre(QDate(2025, 11, 3), QDate(2025, 11, 3), 0.0);
    moedaEntre(QDate(2025, 11, 4), QDate(2100, 1, 1), 0.5);
    dialogs.expect(ui::Warning, QStringLiteral("Item ") + kCodigo + QStringLiteral(" com valor zero não foi lançado"));
    lanca(em(1, 11, 8), em(5, 11, 9));
    // The days before the third have a price and still leave no row: the series is posted whole or
    // not at all.
    EXPECT_TRUE(datas().empty());
    EXPECT_EQ(inter3().state(), db::State::Browse);
}

TEST_F(PorHorario, anItemWithHoursNeedsARegisteredProfessional)
{
    // An empty code and a code that is not registered must be refused with the same message.
    for (const QString& codigo : {QString(), QStringLiteral("999")}) {
        dialogs.expect(ui::Error, QStringLiteral("Profissional não Cadastrado"));
        lanca(em(1, 11, 8), em(2, 11, 9), codigo);
        EXPECT_TRUE(datas().empty()) << codigo.toStdString();
        // Drops whatever the refusal left pending, so the next pass can begin its own new item.
        inter3().cancel();
    }
}

struct CasoUnidade {
    const char* nome;
    int tipo;   // index of "Tipo Cobrança "
    int quantidade;
};

class Unidades : public PorHorario, public ::testing::WithParamInterface<CasoUnidade> {};

TEST_P(Unidades, countWholeUnitsOfTheInterval)
{
    const CasoUnidade& c = GetParam();
    tipo = c.tipo;
    // From 08:00 to 21:00 is 13 hours: 13 units of one hour, 2 of six and 1 of twelve, the
    // remainder being dropped. With the per-day option off, the interval gives a single item.
    lanca(em(1, 11, 8), em(1, 11, 21), QString::number(kMedico), false);
    // TIPOCOB is stored counting from 1 while the combo counts from 0, hence the + 1.
    EXPECT_EQ(contaItensInter(cps, QStringLiteral("CODIGOAMB = :A AND QUANTIDADE = :Q AND TIPOCOB = :T"),
                              {{"A", kCodigo}, {"Q", c.quantidade}, {"T", c.tipo + 1}}),
              1)
        << c.nome;
}

INSTANTIATE_TEST_SUITE_P(PorHorario, Unidades,
                         ::testing::Values(CasoUnidade{"hours", 0, 13}, CasoUnidade{"sixHours", 1, 2},
                                           CasoUnidade{"twelveHours", 2, 1}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(PorHorario, theLookupsFillTheProfessionalAndPriceTheChosenProcedure)
{
    const int outro = servico(QStringLiteral("31009026"), {{"CH", 40.0}, {"A_NOME", "OUTRO PROCEDIMENTO"}});
    novoItemInter({{"CODIGOAMB", kCodigo}});
    QString lista;
    // The two lookups open from inside the interval dialog, so their answers are registered before
    // the outer exec. This one keeps the list's title and rejects, as the title is what is
    // checked.
    modal.answer<TConsulta>([&](TConsulta& c) {
        lista = c.Label3->text();
        return int(QDialog::Rejected);
    });
    modal.answer<TConsultaProc>([outro](TConsultaProc& c) {
        c.w_Busca->setText(QStringLiteral("OUTRO"));
        c.Pesquisa();
        EXPECT_TRUE(c.Query1->locate("CODIGOSERV", outro));
        c.BitBtn1Click();
        return int(QDialog::Accepted);
    });
    modal.answer<TInsInter3>([this](TInsInter3& f) {
        QTest::keyClick(f.w_Profissional, Qt::Key_F1);
        QTest::keyClick(f.w_Procedimento, Qt::Key_F1);
        EXPECT_EQ(itemInter("CODIGOAMB").asString(), QStringLiteral("31009026"));
        // 40 CH at 0.5 make 20.00, so the value was worked out again for the procedure picked in
        // the lookup and is not the 50.00 of the code first typed.
        EXPECT_DOUBLE_EQ(itemInter("VALOR").asFloat(), 20.0);
        f.BtnCancelar->click();
    });
    ui::Modal::exec(TInsInter3::Instancia());
    EXPECT_EQ(lista, QStringLiteral("Medicos"));
    EXPECT_EQ(modal.count<TConsultaProc>(), 1);
}

}  // namespace
}  // namespace extratostest
