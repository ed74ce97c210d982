// The surgery agenda's "Filtrar" on the desk's page and the dental chart's legend click.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "MesaFixture.h"
#include "consultation/xOdontograma.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Checks two parts of the desk that come from other forms: the surgery agenda's filter button and
// a legend click on the dental chart. The fixture sets the CriaAgendaCirurgica hook before a desk
// exists, and the agenda it returns has boxes and a button that are found by object name. A filter
// click then shows up either in the FiltraAgendaCirurgica hook, whose four texts are compared as
// one Filtro, or in filtrosDoQuadro, which counts clicks that reached the agenda's own handler.
struct Filtro {
    QString data1, data2, medico1, medico2;
    bool operator==(const Filtro&) const = default;
};

class MesaCirurgiaOdonto : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        codigocps = atendimento();
        posiciona(codigocps);
        // A stand-in for the scheduling desk's agenda, with the boxes and button it has.
        Ganchos_CPSMed().CriaAgendaCirurgica = [this](QWidget* pai) {
            // The boxes belong to quadro and quadro to pai, so Qt deletes them together and
            // nothing is freed here.
            auto* quadro = new QWidget(pai);
            auto* l = new QVBoxLayout(quadro);
            const auto data = [&](const char* nome, const QDate& d) {
                auto* e = new QDateEdit(d, quadro);
                e->setObjectName(QString::fromLatin1(nome));
                l->addWidget(e);
            };
            const auto codigo = [&](const char* nome, const char* texto) {
                auto* e = new QLineEdit(QString::fromLatin1(texto), quadro);
                e->setObjectName(QString::fromLatin1(nome));
                l->addWidget(e);
            };
            data("w_Data1", QDate(2026, 3, 1));
            data("w_Data2", QDate(2026, 3, 31));
            // A blank stands before the 5 and after the 9; the filter is expected to receive both
            // codes without it.
            codigo("w_Medico1", " 5");
            codigo("w_Medico2", "9 ");
            auto* filtrar = new QPushButton(QStringLiteral("Filtrar"), quadro);
            filtrar->setObjectName(QStringLiteral("BitBtn1"));
            QObject::connect(filtrar, &QPushButton::clicked, quadro, [this] { ++filtrosDoQuadro; });
            l->addWidget(filtrar);
            return quadro;
        };
    }
    int codigocps = 0;
    int filtrosDoQuadro = 0;
};

TEST_F(MesaCirurgiaOdonto, filtrarReabreAAgendaComOPeriodoEOsProfissionaisDasCaixas)
{
    std::vector<std::pair<QWidget*, Filtro>> filtros;
    // Set before the desk is built: without this hook the button is expected to be disabled, as
    // the next test shows.
    Ganchos_CPSMed().FiltraAgendaCirurgica = [&](QWidget* q, const QString& d1, const QString& d2, const QString& m1,
                                                 const QString& m2) { filtros.push_back({q, {d1, d2, m1, m2}}); };
    TCad_CPSMed& m = criaMesa();
    auto* filtrar = m.AgendaCirurgica1()->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    ASSERT_TRUE(filtrar);
    EXPECT_TRUE(filtrar->isEnabled());
    QTest::mouseClick(filtrar, Qt::LeftButton);
    ASSERT_EQ(filtros.size(), 1u);
    EXPECT_EQ(filtros[0].first, m.AgendaCirurgica1());
    EXPECT_EQ(filtros[0].second, (Filtro{"01/03/2026", "31/03/2026", "5", "9"}));
    EXPECT_EQ(filtrosDoQuadro, 0);

    // One date and one code change between the clicks, which shows that the boxes are read at
    // click time; 01/03/2026 and 9 come through as before.
    m.AgendaCirurgica1()->findChild<QDateEdit*>(QStringLiteral("w_Data2"))->setDate(QDate(2026, 4, 15));
    m.AgendaCirurgica1()->findChild<QLineEdit*>(QStringLiteral("w_Medico1"))->setText("7");
    filtrar->click();
    ASSERT_EQ(filtros.size(), 2u);
    EXPECT_EQ(filtros[1].second, (Filtro{"01/03/2026", "15/04/2026", "7", "9"}));
}

TEST_F(MesaCirurgiaOdonto, semALigacaoDaAgendaFiltrarFicaDesabilitado)
{
    TCad_CPSMed& m = criaMesa();
    auto* filtrar = m.AgendaCirurgica1()->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    ASSERT_TRUE(filtrar);
    EXPECT_FALSE(filtrar->isEnabled());
    // A direct call gets past the disabled button, so the handler itself must also do nothing
    // without the hook.
    m.AgendaCirurgica1BitBtn1Click();
    EXPECT_EQ(filtrosDoQuadro, 0);
}

TEST_F(MesaCirurgiaOdonto, aLegendaCarieDoOdontogramaSelecionaACorUmaVezPorClique)
{
    db::exec(db(), "UPDATE MEDICOS SET ODONTOLOGIA = 'S' WHERE A_MEDICOS = :M", {{"M", kMedico}});
    db().defaultTransaction().commitRetaining();
    // Closing the query after the commit drops the row it holds, so the flag is read anew for the
    // desk.
    Dados->PesquisaMed->close();
    TCad_CPSMed& m = criaMesa();
    ASSERT_TRUE(m.Odontograma1());
    TOdontograma& o = *m.Odontograma1();
    // One click must toggle once. If the chart and the desk both handled it, the colour would go
    // to grey and straight back to white.
    QTest::mouseClick(o.Panel2, Qt::LeftButton);
    EXPECT_EQ(o.Panel2->cor(), CoresOdonto::Cinza);
    EXPECT_EQ(o.CorAtual, CoresOdonto::Cinza);
    // The desk's handler is the chart's: a second click gives the white back.
    m.Odontograma1Panel2Click();
    EXPECT_EQ(o.Panel2->cor(), CoresOdonto::Branco);
    EXPECT_EQ(o.CorAtual, CoresOdonto::Branco);
}

}  // namespace WS_UNIDADE
}  // namespace
