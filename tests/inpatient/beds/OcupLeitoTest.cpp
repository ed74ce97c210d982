// The bed board: the inpatient list nine at a time with its count, the search, the
// sepsis tint, the picker, the partial discharges and the way to the prescription.
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "LeitosFixture.h"
#include "data/xMapaOcupacao.h"
#include "inpatient/beds/xLigaLeitos.h"
#include "inpatient/beds/xOcupLeito.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "data/xGradeLista.h"
#include "data/xPrincipalDesenho.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace leitostest {
namespace {

// Twelve inpatients in one ward, more than the nine the list loads at a time, so that paging,
// count and search each have something to show. The names are inserted in alphabetical order and
// each patient gets a separate bed.
class OcupLeito : public Leitos {
protected:
    void SetUp() override
    {
        Leitos::SetUp();
        clinica = ala("CLINICA");
        const QStringList nomes{"ANA", "BRUNO", "CARLA", "DANIEL", "EDNA", "FABIO",
                                "GABI", "HUGO", "IARA", "JOAO", "KATIA", "LUCAS"};
        for (const QString& n : nomes) {
            const int l = leito(clinica, "L-" + n);
            atendimentos.insert(n, internacao(paciente(n), l, QDateTime(QDate::currentDate().addDays(-2), QTime(8, 0))));
        }
    }

    void TearDown() override
    {
        DestroiLeitos();
        // LigaLeitos sets this global hook in the picker test; clearing it keeps it from reaching
        // the next test.
        MostraMapaOcupacao() = nullptr;
        Leitos::TearDown();
    }

    // Walks the loaded rows only, not all inpatients, and leaves the cursor on the first one. A
    // test that needs another row must locate it after this call.
    QStringList nomes(TOcupLeito& b)
    {
        QStringList r;
        db::DataSet& d = *b.LeitoPac;
        for (d.first(); !d.eof(); d.next())
            r << d.field("NOMEPACIENTE").asString();
        d.first();
        return r;
    }

    // Calls the timer's handler directly, so the tests count ticks exactly and do not wait for
    // real time.
    void tiques(TOcupLeito& b, int n)
    {
        for (int i = 0; i < n; ++i)
            b.Timer1Timer();
    }

    int clinica = 0;
    // Patient name to CODIGOCPS, the key that the picker and the prescription hook must give back.
    QMap<QString, int> atendimentos;
};

TEST_F(OcupLeito, ninePatientsByNameAndTheCountOfAll)
{
    TOcupLeito& b = TOcupLeito::Instancia();
    b.FormActivate();
    EXPECT_EQ(b.w_TotalPac->text(), "12");
    // The count covers all 12, but the rows stop at IARA, the ninth name; JOAO, KATIA and LUCAS
    // are not loaded.
    EXPECT_EQ(nomes(b), QStringList({"ANA", "BRUNO", "CARLA", "DANIEL", "EDNA", "FABIO", "GABI", "HUGO", "IARA"}));
    EXPECT_EQ(b.DBGridPacientes->verticalHeader()->defaultSectionSize(), 48);
}

// The board keeps its own size, inside a 1366x768 screen: every button of its bottom panel
// ("Fechar Busca" the last) can be reached.
TEST_F(OcupLeito, theBoardFitsItsSizeWithEveryButtonInside)
{
    TOcupLeito& b = TOcupLeito::Instancia();
    b.FormActivate();
    b.show();
    // The layout gives the buttons their final places only once the board is shown and its events
    // have run; measured earlier, the positions would mean nothing.
    QCoreApplication::processEvents();
    EXPECT_LE(b.minimumSizeHint().width(), 1217);
    EXPECT_LE(b.width(), 1366);
    for (QPushButton* botao : {b.BotaoEtiqueta, b.BotaoTLP2844, b.BotaoBematech, b.BotaoPacientesInternados, b.BotaoFechar}) {
        // The buttons sit inside nested panels, so their corner is mapped to the board's
        // coordinates before the two rectangles are compared.
        const QRect onde(botao->mapTo(&b, QPoint(0, 0)), botao->size());
        EXPECT_TRUE(b.rect().contains(onde)) << botao->text().toStdString();
    }
    b.hide();
}

TEST_F(OcupLeito, searchFromANameOrPartAndEnterRunsAtTheNextTick)
{
    TOcupLeito& b = TOcupLeito::Instancia();
    b.FormActivate();
    b.w_Busca->setText("JOAO");
    // Typing alone does not search: ten ticks leave the old list in place and the eleventh reloads
    // it. The list then starts at the typed name and runs on in order, so JOAO also brings KATIA
    // and LUCAS.
    tiques(b, 10);
    EXPECT_EQ(nomes(b).first(), "ANA");
    tiques(b, 1);
    EXPECT_EQ(nomes(b), QStringList({"JOAO", "KATIA", "LUCAS"}));

    b.w_BuscaParcial->setChecked(true);
    // In partial mode the text may stand anywhere in the name: of the twelve, only CARLA and IARA
    // contain AR.
    b.w_Busca->setText("AR");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter does not load by itself. It marks the search as due, so one tick is enough instead of
    // eleven; the true result says that the key was handled.
    EXPECT_TRUE(b.w_BuscaKeyPress(&enter));
    tiques(b, 1);
    EXPECT_EQ(nomes(b), QStringList({"CARLA", "IARA"}));

    // An empty field never reloads.
    b.w_Busca->setText("");
    // Twenty ticks are well past the eleven that a typed text needs, so the unchanged list shows
    // that the empty field is skipped and not merely late.
    tiques(b, 20);
    EXPECT_EQ(nomes(b), QStringList({"CARLA", "IARA"}));
    b.LimparConsultaClick();
    EXPECT_EQ(nomes(b).size(), 9);
}

TEST_F(OcupLeito, theWardRestrictionTakesWholeNumbersOnly)
{
    // The text is split at the commas and each piece must be a whole number once its spaces are
    // trimmed; empty pieces, such as the one before the first comma, are dropped.
    EXPECT_EQ(TOcupLeito::AlasPermitidas(",3,7"), QList<int>({3, 7}));
    EXPECT_EQ(TOcupLeito::AlasPermitidas("5"), QList<int>({5}));
    // Without a comma this is a single piece, and it is dropped entirely, not shortened to its
    // leading 3.
    EXPECT_EQ(TOcupLeito::AlasPermitidas("3) OR (1=1"), QList<int>());
    EXPECT_EQ(TOcupLeito::AlasPermitidas(" 4 , x, 9"), QList<int>({4, 9}));
}

TEST_F(OcupLeito, thePickerReturnsTheChosenAttendance)
{
    LigaLeitos();
    // The answer is queued first, because the picker call below blocks until the board closes; the
    // lambda acts as the user while it is open.
    modal.answer<TOcupLeito>([&](TOcupLeito& b) {
        // The picker opens with nothing chosen, and 0 is also what the caller gets when the board
        // closes without a choice.
        EXPECT_EQ(b.Codigocps, 0);
        b.LeitoPac->locate("NOMEPACIENTE", "CARLA");
        b.DBGridPacientes->onDblClick(*b.DBGridPacientes);
    });
    const EscolhaMapaOcupacao e = MostraMapaOcupacao()(nullptr);
    EXPECT_EQ(e.codigocps, atendimentos.value("CARLA"));
    // The patient code must belong to the returned attendance, so it is checked against the stored
    // admission and not against the grid.
    EXPECT_EQ(e.codigopac, coluna("CPS1", "CODIGOPAC", "CODIGOCPS", e.codigocps).toInt());

    // Enter on a row chooses it too.
    modal.answer<TOcupLeito>([&](TOcupLeito& b) {
        b.LeitoPac->locate("NOMEPACIENTE", "BRUNO");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        b.DBGridPacientesKeyDown(&enter);
    });
    EXPECT_EQ(MostraMapaOcupacao()(nullptr).codigocps, atendimentos.value("BRUNO"));

    // The close button and Escape both leave without a choice. Each opening needs its own queued
    // answer.
    modal.answer<TOcupLeito>([](TOcupLeito& b) { b.BotaoFechar->click(); });
    EXPECT_EQ(MostraMapaOcupacao()(nullptr).codigocps, 0);
    modal.answer<TOcupLeito>([](TOcupLeito& b) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        b.w_BuscaKeyPress(&esc);
    });
    EXPECT_EQ(MostraMapaOcupacao()(nullptr).codigocps, 0);
}

TEST_F(OcupLeito, sepsisTintAndIcons)
{
    // Writes one nursing entry with the given vital signs, dated now. The entries must exist
    // before FormActivate loads the list, since the levels are read from its rows.
    const auto sinais = [&](const QString& nome, const QVariantMap& s) {
        QVariantMap c{{"CODIGOCPS", atendimentos.value(nome)}, {"TIPO", "7"}, {"DATAHORA", QDateTime::currentDateTime()},
                      {"CONTEUDO", "SINAIS VITAIS"}};
        for (auto it = s.cbegin(); it != s.cend(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "EVOLUCAOENF", c);
    };
    sinais("BRUNO", {{"TEMPERATURA", 37.9}});
    sinais("CARLA", {{"PAS", 90}});
    // Two signs of one point each add up to level 2, the level that CARLA reaches with the
    // pressure alone.
    sinais("DANIEL", {{"FC", 95}, {"FR", 25}});
    TOcupLeito& b = TOcupLeito::Instancia();
    b.FormActivate();
    struct Caso {
        const char* nome;
        int sepse;
        double temperatura;
    };
    // A patient without a temperature reading shows 0 in the list, not null.
    const Caso casos[] = {{"ANA", 0, 0}, {"BRUNO", 1, 37.9}, {"CARLA", 2, 0}, {"DANIEL", 2, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(b.LeitoPac->locate("NOMEPACIENTE", c.nome));
        EXPECT_EQ(b.LeitoPac->field("SEPSE").asInteger(), c.sepse);
        EXPECT_DOUBLE_EQ(b.LeitoPac->field("TEMPERATURA").asFloat(), c.temperatura);
    }
    // CARLA is the third row (odd), DANIEL the fourth (even): both pink; ANA light blue,
    // BRUNO white.
    b.DBGridPacientes->clearSelection();
    // The selection was cleared first, because a selected row without sepsis takes the highlight
    // colour and would hide its own tint. The size must leave column 7 in view, as the sample is
    // taken there.
    b.DBGridPacientes->resize(1200, 600);
    const QImage tela = b.DBGridPacientes->viewport()->grab().toImage();
    const int x = b.DBGridPacientes->columnViewportPosition(7) + 3;
    // Samples one point per row, 3 pixels into the column and 44 down. The rows are 48 pixels
    // high, so the point lies near the bottom edge but still inside its own row.
    const auto fundo = [&](int linha) { return tela.pixelColor(x, b.DBGridPacientes->rowViewportPosition(linha) + 44); };
    EXPECT_EQ(fundo(0), QColor(0xD8, 0xE6, 0xFA));
    EXPECT_EQ(fundo(1), QColor(Qt::white));
    EXPECT_EQ(fundo(2), QColor(0xFF, 0xC1, 0xE0));
    EXPECT_EQ(fundo(3), QColor(0xFF, 0xC1, 0xE0));

    // The row under the cursor keeps the sepsis pink; any other takes the selection colour.
    b.DBGridPacientes->selectRow(2);
    // Selecting a row in the grid also moves the dataset to it.
    EXPECT_EQ(b.LeitoPac->field("NOMEPACIENTE").asString(), "CARLA");
    const QImage naCarla = b.DBGridPacientes->viewport()->grab().toImage();
    EXPECT_EQ(naCarla.pixelColor(x, b.DBGridPacientes->rowViewportPosition(2) + 44), QColor(0xFF, 0xC1, 0xE0));
    b.DBGridPacientes->selectRow(0);
    const QImage naAna = b.DBGridPacientes->viewport()->grab().toImage();
    EXPECT_EQ(naAna.pixelColor(x, b.DBGridPacientes->rowViewportPosition(0) + 44),
              b.DBGridPacientes->palette().highlight().color());
    // CARLA stays pink after the cursor has moved on to ANA.
    EXPECT_EQ(naAna.pixelColor(x, b.DBGridPacientes->rowViewportPosition(2) + 44), QColor(0xFF, 0xC1, 0xE0));
}

TEST_F(OcupLeito, partialDischargesNeedTheChangeRight)
{
    // The parameter and the INTER2 row are in place before the board is created, so the partial
    // discharges have a row to change.
    parametro("AltasParciais", "S");
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 1}, {"NOME", "CLINICO"}});
    support::insertRow(db(), "INTER2", {{"CODIGOINT", atendimentos.value("ANA")}, {"TRATAMENTO", 1},
                                        {"A_DATA", dia(QDate::currentDate())}});
    TOcupLeito& b = TOcupLeito::Instancia();
    b.FormActivate();
    ASSERT_FALSE(b.Inter2->isEmpty());
    EXPECT_FALSE(b.BotaoAlterar->isEnabled());
    // The handler is called directly, past the disabled button: it must refuse by itself, and the
    // dataset stays in Browse.
    b.BotaoAlterarClick();
    EXPECT_EQ(b.Inter2->state(), db::State::Browse);
    // The board is a single shared instance. Destroying it gives the second half a new one,
    // activated after entraMestre(); the reference b is dead from here on, hence the new name m.
    TOcupLeito::Destroi();

    entraMestre();
    TOcupLeito& m = TOcupLeito::Instancia();
    m.FormActivate();
    EXPECT_TRUE(m.BotaoAlterar->isEnabled());
    m.BotaoAlterarClick();
    EXPECT_EQ(m.Inter2->state(), db::State::Edit);
    m.Inter2->field("ALTAMEDICO").setValue(dia(QDate::currentDate()));
    m.BotaoGravarClick();
    // Reads the value back from the table and not from the dataset, so a change that was never
    // saved would fail here.
    EXPECT_EQ(coluna("INTER2", "CAST(ALTAMEDICO AS DATE)", "CODIGOINT", atendimentos.value("ANA")).toDate(),
              QDate::currentDate());
}

TEST_F(OcupLeito, theWayToThePrescriptionIsRefusedWithoutOneOrWithoutAProfessional)
{
    int aberta = 0;
    // The hook is global and captures the local variable aberta by reference, so it must be
    // cleared before the test returns.
    Ganchos_OcupLeito().AbrePrescricao = [&](int codigocps, int) { aberta = codigocps; };
    TOcupLeito& b = TOcupLeito::Instancia();
    b.FormActivate();
    b.LeitoPac->locate("NOMEPACIENTE", "ANA");
    // No NOTAMED row exists yet for the patient, so the click ends in this message and the hook is
    // not reached.
    dialogs.expect(ui::Error, "Paciente sem nenhuma prescrição no Dia");
    b.IrParaPrescricaoClick();

    support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", atendimentos.value("ANA")}, {"DATAHORA", QDateTime::currentDateTime()}});
    // Reloads the list so that it sees the new prescription. The reload moves the cursor, so the
    // patient has to be located again.
    b.LimparConsultaClick();
    b.LeitoPac->locate("NOMEPACIENTE", "ANA");
    // A current doctor of 0 means that the user has no linked professional. The prescription now
    // exists, so this is the only reason left to refuse.
    Dados->medicoatualsistema = "0";
    dialogs.expect(ui::Error, "Usuário sem vinculo com profissional. \rFavor criar vinculo no cadastro do usuário");
    b.IrParaPrescricaoClick();
    EXPECT_EQ(aberta, 0);

    Dados->medicoatualsistema = QString::number(Medico);
    b.IrParaPrescricaoClick();
    EXPECT_EQ(aberta, atendimentos.value("ANA"));
    Ganchos_OcupLeito().AbrePrescricao = nullptr;
}

}  // namespace
}  // namespace leitostest

namespace leitostest {
namespace {

// Three beds in one ward with only the first occupied, so the occupancy figures can be worked out
// by hand.
class Unidades : public Leitos {
protected:
    void SetUp() override
    {
        Leitos::SetUp();
        clinica = ala("CLINICA");
        l1 = leito(clinica, "CL-01");
        l2 = leito(clinica, "CL-02");
        l3 = leito(clinica, "CL-03");
        internacao(paciente("ANA"), l1, QDateTime(QDate::currentDate().addDays(-1), QTime(8, 0)));
    }
    void TearDown() override
    {
        DestroiLeitos();
        Leitos::TearDown();
    }
    int clinica = 0, l1 = 0, l2 = 0, l3 = 0;
};

TEST_F(Unidades, onlyOccupiedInItsThreeStates)
{
    TOcupLeito& b = TOcupLeito::Instancia();
    b.PageControl1->setCurrentWidget(b.TabUnidades);
    // The untouched box already shows occupied beds only. Ticking it changes nothing, and
    // unticking it brings in the two free beds.
    EXPECT_EQ(b.Leitos->recordCount(), 1);
    ui::testing::marcaCaixa(*b.w_SoOcupados, true);
    EXPECT_EQ(b.Leitos->recordCount(), 1);
    ui::testing::marcaCaixa(*b.w_SoOcupados, false);
    EXPECT_EQ(b.Leitos->recordCount(), 3);
    b.Leitos->first();
    EXPECT_EQ(b.Leitos->field("NOMEPAC").asString(), "ANA");
    b.Leitos->next();
    // Free beds stay in the list with a null CODIGOCPS, so code that reads the rows must test for
    // null before using the attendance.
    EXPECT_TRUE(b.Leitos->field("CODIGOCPS").isNull());
}

TEST_F(Unidades, occupancyFiguresCountEveryBedButThoseMarkedN)
{
    TOcupLeito& b = TOcupLeito::Instancia();
    // CONTAR NULL counts: one of three beds.
    b.PageControl1->setCurrentWidget(b.TabUnidades);
    EXPECT_EQ(b.w_TotalLeitos->text(), "3");
    // One occupied bed of three is 33.3 %, shown without decimals. The ward has the same figure
    // because it is the only one.
    EXPECT_EQ(b.w_TaxaOcupacao->text(), "33%");
    EXPECT_EQ(b.w_InternadosAla->text(), "1");
    EXPECT_EQ(b.w_TaxaOcupacaoAla->text(), "33%");
    // Every bed "N": no divisor, the figures stay empty and no error is shown.
    db::exec(db(), "UPDATE LEITOS SET CONTAR = 'N'");
    // The change is committed before the figures are read again; commitRetaining keeps the
    // transaction open for the statements that follow.
    db().defaultTransaction().commitRetaining();
    b.AbreOcupacao();
    EXPECT_EQ(b.w_TotalLeitos->text(), "");
    EXPECT_EQ(b.w_TaxaOcupacao->text(), "");
    EXPECT_EQ(b.w_TaxaOcupacaoAla->text(), "");
    // The occupied bed alone not counted: the rate never exceeds 100 %.
    db::exec(db(), "UPDATE LEITOS SET CONTAR = IIF(LEITO = :L, 'N', 'S')", {{"L", l1}});
    db().defaultTransaction().commitRetaining();
    b.AbreOcupacao();
    // A bed marked N leaves both sides of the division: 0 occupied of 2 counted gives 0%. Taking
    // it out of the divisor alone would give 1 of 2, and with more such beds a rate above 100 %.
    EXPECT_EQ(b.w_TaxaOcupacao->text(), "0%");
}

// The ward's bed grid: odd rows as the inpatient grid, even rows pink only above level
// 2, and the mark column with the COVID, sepsis or fever icon.
class GradeLeitos : public Leitos {
protected:
    void SetUp() override
    {
        Leitos::SetUp();
        clinica = ala("CLINICA");
    }
    void TearDown() override
    {
        DestroiLeitos();
        Leitos::TearDown();
    }
    // Creates the bed, the patient and the admission in one call. With empty signs no nursing
    // entry is written at all, which is how a patient without readings is set up.
    int ocupa(const QString& leitoNome, const QString& nome, const QVariantMap& sinais, const QVariantMap& extra = {})
    {
        const int cps = internacao(paciente(nome), leito(clinica, leitoNome),
                                   QDateTime(QDate::currentDate().addDays(-1), QTime(8, 0)), extra);
        if (!sinais.isEmpty()) {
            QVariantMap c{{"CODIGOCPS", cps}, {"TIPO", "7"}, {"DATAHORA", QDateTime::currentDateTime()},
                          {"CONTEUDO", "SINAIS VITAIS"}};
            for (auto it = sinais.cbegin(); it != sinais.cend(); ++it)
                c.insert(it.key(), it.value());
            support::insertRow(db(), "EVOLUCAOENF", c);
        }
        return cps;
    }
    // The cell as the grid must paint it: the background, and the icon stretched over it.
    static QImage celulaEsperada(const QSize& tamanho, const QColor& fundo, int icone)
    {
        // Builds the picture from the same icon source that the grid draws from, so the test
        // checks which icon is chosen and how it fills the cell, not the icon's artwork.
        QImage r(tamanho, QImage::Format_RGB32);
        r.fill(fundo);
        if (icone != desenholistas::SemIcone) {
            QPainter p(&r);
            p.drawPixmap(QRect(QPoint(0, 0), tamanho), desenholistas::Icone(icone));
        }
        return r;
    }
    // Compares colours pixel by pixel, so two images with different internal formats can still
    // match. The size check comes first, as it keeps the loop inside both images.
    static bool mesmaFigura(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixelColor(x, y) != b.pixelColor(x, y))
                    return false;
        return true;
    }
    int clinica = 0;
};

TEST_F(GradeLeitos, rowsTintedBySepsisAndTheMarkColumnsIcons)
{
    // Rows follow the bed names, so the order of these calls fixes the parity: ANA, CARLA and EDNA
    // are on odd rows, BRUNO, DANIEL and FABIO on even ones.
    ocupa("CL-01", "ANA", {}, {{"CORONAVIRUS", "C"}});
    ocupa("CL-02", "BRUNO", {{"PAS", 90}});                              // level exactly 2
    ocupa("CL-03", "CARLA", {{"PAS", 90}});
    // One point each for heart rate, breathing and oxygen make 3, the first level that turns an
    // even row pink.
    ocupa("CL-04", "DANIEL", {{"FC", 95}, {"FR", 25}, {"SO2", 88}});   // level 3
    ocupa("CL-05", "EDNA", {{"TEMPERATURA", 38.0}});                   // fever, no sepsis
    ocupa("CL-06", "FABIO", {});
    TOcupLeito& b = TOcupLeito::Instancia();
    b.PageControl1->setCurrentWidget(b.TabUnidades);
    ASSERT_EQ(b.Leitos->recordCount(), 6);
    TGradeLista& grade = *b.DBGridLeitos;
    grade.resize(900, 600);
    grade.clearSelection();

    const QColor azul(0xD8, 0xE6, 0xFA), rosa(0xFF, 0xC1, 0xE0), branco = grade.palette().base().color();
    const struct {
        const char* paciente;
        QColor fundo;
        int icone;
    } casos[] = {
        {"ANA", azul, 16},  {"BRUNO", branco, 5}, {"CARLA", rosa, 5},
        {"DANIEL", rosa, 5}, {"EDNA", azul, 15},  {"FABIO", branco, desenholistas::SemIcone},
    };
    const QImage tela = grade.viewport()->grab().toImage();
    for (int linha = 0; linha < 6; ++linha) {
        const auto& c = casos[linha];
        SCOPED_TRACE(c.paciente);
        // Checks that the row shown is the expected patient before its colours are judged;
        // otherwise a wrong order would look like a wrong tint.
        grade.gridModel()->readRow(linha, [&] { EXPECT_EQ(b.Leitos->field("NOMEPAC").asString(), c.paciente); });
        const QRect marca = grade.visualRect(grade.model()->index(linha, 0));
        // The mark cell is compared whole, as the icon fills it. In the next column one pixel near
        // the right edge, at half height, stands for the background.
        EXPECT_TRUE(mesmaFigura(tela.copy(marca), celulaEsperada(marca.size(), c.fundo, c.icone)));
        const QRect leito = grade.visualRect(grade.model()->index(linha, 1));
        EXPECT_EQ(tela.pixelColor(leito.right() - 3, leito.center().y()), c.fundo);
    }

    // The row under the cursor: a sepsis row keeps its pink, another takes the selection's.
    grade.selectRow(2);
    QImage agora = grade.viewport()->grab().toImage();
    QRect leito = grade.visualRect(grade.model()->index(2, 1));
    EXPECT_EQ(agora.pixelColor(leito.right() - 3, leito.center().y()), rosa);
    // EDNA has the fever icon but no sepsis level, so her row takes the highlight like any
    // ordinary row.
    grade.selectRow(4);
    agora = grade.viewport()->grab().toImage();
    leito = grade.visualRect(grade.model()->index(4, 1));
    EXPECT_EQ(agora.pixelColor(leito.right() - 3, leito.center().y()), grade.palette().highlight().color());
}

TEST(MapaDeLeitos, glyphByStateAndOccupancy)
{
    struct Caso {
        const char* estado;
        QVariant codigoint;
        const char* situacao;
    };
    // An admission on the bed wins over its state: state 2 with CODIGOINT 55 is occupied, not
    // being cleaned. A null CODIGOINT counts as no admission, just like 0, and an empty state
    // reads as reserved, the same as 5.
    const Caso casos[] = {{"1", 0, "Livre"},        {"2", 0, "Em Limpeza"}, {"3", 0, "Em Reforma"},
                          {"4", 0, "Desativado"},  {"5", 0, "Reservado"},  {"", 0, "Reservado"},
                          {"2", 55, "Ocupado"},    {"1", QVariant(), "Livre"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        EXPECT_EQ(TOcupLeito::SituacaoNoMapa(c.estado, c.codigoint), QString::fromUtf8(c.situacao));
    }
}

TEST_F(Unidades, reevaluationFromStateThreeNotFour)
{
    // An admission without a bed, with CODIGOPLA 2 in place of the fixture's usual 3, and in state
    // 3, the one from which the change is accepted.
    const int emergencia = internacao(paciente("BRUNO"), 0, QDateTime(QDate::currentDate(), QTime(9, 0)),
                                      {{"CODIGOPLA", 2}, {"ESTADO", 3}});
    TOcupLeito& b = TOcupLeito::Instancia();
    dialogs.expect(ui::Confirmation,
                   "Você gostaria realmente de colocar\ro status do atendimento com pronto\rpara reavaliação profissional?",
                   ui::Button::Yes);
    b.Reavaliacao(emergencia);
    // Confirming with Yes moves the attendance from state 3 to 8, read back from the table.
    EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", emergencia).toInt(), 8);
    // State 4 is set directly to reach the refusal: a message with no question first, and the
    // state must still be 4 afterwards.
    db::exec(db(), "UPDATE CPS1 SET ESTADO = 4 WHERE CODIGOCPS = :C", {{"C", emergencia}});
    db().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Information, "O atendimento não esta em andamento\rvocê não pode colocar em reavaliação");
    b.Reavaliacao(emergencia);
    EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", emergencia).toInt(), 4);
    dialogs.expect(ui::Information, "Favor selecionar um atendimento");
    // Code 0 means that nothing is selected; it gets its own message instead of the one about the
    // state.
    b.Reavaliacao(0);
}

}  // namespace
}  // namespace leitostest

namespace leitostest {
namespace {

TEST_F(Unidades, theMapKeepsItsButtonsAndFollowsTheBeds)
{
    db::exec(db(), "UPDATE LEITOS SET ESTADO = '2' WHERE LEITO = :L", {{"L", l2}});
    // The map goes by CODIGOINT in LEITOS, so setting it here is enough to show the bed as
    // occupied. The first bed has ANA's admission in CPS1, but its own CODIGOINT is still 0, so it
    // shows as free.
    db::exec(db(), "UPDATE LEITOS SET CODIGOINT = 99 WHERE LEITO = :L", {{"L", l3}});
    db().defaultTransaction().commitRetaining();
    TOcupLeito& b = TOcupLeito::Instancia();
    b.MontaMapa();
    const auto situacao = [&](int leito) {
        auto* botao = b.ScrollMapa->widget()->findChild<QToolButton*>(QString("Leito%1").arg(leito));
        // A missing button gives an empty text, so the comparison fails cleanly instead of the
        // test crashing on a null pointer.
        return botao ? botao->property("situacao").toString() : QString();
    };
    EXPECT_EQ(situacao(l1), "Livre");
    EXPECT_EQ(situacao(l2), "Em Limpeza");
    EXPECT_EQ(situacao(l3), "Ocupado");
    // Keeps the button's address to compare after the second build: the same address means that
    // MontaMapa updated the existing button and did not create another.
    auto* antes = b.ScrollMapa->widget()->findChild<QToolButton*>(QString("Leito%1").arg(l2));
    db::exec(db(), "UPDATE LEITOS SET ESTADO = '1' WHERE LEITO = :L", {{"L", l2}});
    db().defaultTransaction().commitRetaining();
    b.MontaMapa();
    EXPECT_EQ(b.ScrollMapa->widget()->findChild<QToolButton*>(QString("Leito%1").arg(l2)), antes);
    EXPECT_EQ(situacao(l2), "Livre");
    // After two builds the ward still has a single panel, so repeated calls do not pile up frames.
    EXPECT_EQ(b.ScrollMapa->widget()->findChildren<QFrame*>(QString("Panel_Alas%1").arg(clinica)).size(), 1);
}

}  // namespace
}  // namespace leitostest
