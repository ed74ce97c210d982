// "Conta-F10": the keys and edit buttons of the period and item grids, Insert in both item
// grids, the menu of the procedure items before it opens, the origin entries that follow
// the item, and the columns the page shows on entering.
#include <QAction>
#include <QTabWidget>

#include "PaginasInterFixture.h"
#include "data/consulta/pickers/xConsultaMedicos.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "reception/record/xRegistroAtendimento.h"
#include "support/pharmacy/xConsultamatMed2.h"

namespace paginascontatest {
namespace {

// Sends keys and ellipsis clicks to the grids of the inpatient account page and checks which
// lookup each one opens. SetUp prepares one treatment and one period, then gives the lookup
// dialogs answers that write a label to `abertos` instead of waiting for a user. The lookup tests
// clear that list, act on a grid and compare it. The others read the page's menu, columns and
// datasets directly. Items added after SetUp need a reabre() before the page is examined.
class InternacaoTeclas : public PaginasInter {
protected:
    void SetUp() override
    {
        PaginasInter::SetUp();
        tratamento(1, QStringLiteral("N"));
        abreInternacao();
        periodo(1);
        reabre();
        // The result 2 is neither QDialog::Accepted (1) nor QDialog::Rejected (0). The Insert test
        // counts on the datasets being in Browse after such an answer.
        const auto anota = [this](const QString& s) {
            abertos << s;
            return 2;
        };
        // The label carries TeclaInicial, so a case also proves that the typed letter reaches the
        // dialog: "h" gives "Proc:H", while F1 gives just "Proc:".
        modal.answer<TConsultaProc>([anota](TConsultaProc& p) { return anota(QStringLiteral("Proc:") + p.TeclaInicial); });
        // One class serves several lookups, so the text of Label3 is what tells them apart, as in
        // "Consulta:Glosas:".
        modal.answer<TConsulta>([anota](TConsulta& c) {
            return anota(QStringLiteral("Consulta:") + c.Label3->text() + QStringLiteral(":") + c.TeclaInicial);
        });
        modal.answer<TConsultaMedicos>([anota](TConsultaMedicos&) { return anota(QStringLiteral("Medicos")); });
        modal.answer<TConsultaMatMed2>([anota](TConsultaMatMed2& m) { return anota(QStringLiteral("MatMed:") + m.TeclaInicial); });
    }
    QStringList abertos;
};

TEST_F(InternacaoTeclas, cadaColunaAbreSuaConsulta)
{
    itemInter(1);
    itemMatMed(1);
    reabre();
    // `edita` puts the grid's dataset in Edit before the key is sent; an empty `aberto` means that
    // no lookup may open.
    struct Caso {
        TGradeConta* grade;
        int coluna;
        int tecla;
        const char* texto;
        bool edita;
        const char* aberto;
    };
    TCad_CPSConta& c = *conta;
    // The paired rows for DBGrid32, columns 2 and 9, differ only in `edita`: F1 opens the lookup
    // during an edit and nothing in Browse. Column 11 opens in Browse too, as do the DBGridInter3
    // columns listed with a lookup.
    const Caso casos[] = {
        {c.DBGridInter3, 3, Qt::Key_F1, "", false, "Proc:"},
        {c.DBGridInter3, 3, Qt::Key_H, "h", false, "Proc:H"},
        {c.DBGridInter3, 9, Qt::Key_C, "c", false, "Consulta:Especialidade:C"},
        {c.DBGridInter3, 5, Qt::Key_Space, " ", false, "Medicos"},
        {c.DBGridInter3, 13, Qt::Key_F1, "", false, "Consulta:UnidadeNegocio:"},
        {c.DBGridInter3, 15, Qt::Key_F1, "", false, "Consulta:GrauParticipacao:"},
        {c.DBGridInter3, 7, Qt::Key_F1, "", false, ""},
        {c.DBGrid32, 2, Qt::Key_F1, "", true, "MatMed:"},
        {c.DBGrid32, 2, Qt::Key_F1, "", false, ""},
        {c.DBGrid32, 9, Qt::Key_F1, "", true, "Medicos"},
        {c.DBGrid32, 9, Qt::Key_F1, "", false, ""},
        {c.DBGrid32, 11, Qt::Key_F1, "", false, "Consulta:UnidadeNegocio:"},
        {c.DBGridInter2, 0, Qt::Key_F1, "", true, "Consulta:Tratamento:"},
        {c.DBGridInter2, 0, Qt::Key_T, "t", false, ""},
    };
    for (const Caso& k : casos) {
        abertos.clear();
        // Columns 13 and 11 hold the business unit. They are shown directly here, so their cases
        // do not depend on the parameter that the page entry test sets.
        c.DBGridInter3->mostraColuna(13, true);
        c.DBGrid32->mostraColuna(11, true);
        db::DataSet& itens = *k.grade->dataSet();
        // A grid's dataset may be closed while the page shows the other tab, and edit() needs it
        // open.
        if (!itens.active())
            itens.open();
        if (k.edita)
            itens.edit();
        k.grade->setSelectedIndex(k.coluna);
        tecla(k.grade, k.tecla, QString::fromLatin1(k.texto));
        const QString esperado = QString::fromLatin1(k.aberto);
        // An empty expectation must become an empty list: QStringList{""} would hold one element
        // and never equal a list with nothing recorded.
        EXPECT_EQ(abertos, esperado.isEmpty() ? QStringList() : QStringList{esperado})
            << k.grade->objectName().toStdString() << " " << k.coluna << " " << k.texto;
        // Drops the edit begun for this case, so the next one starts in Browse.
        if (itens.state() != db::State::Browse)
            itens.cancel();
    }
}

TEST_F(InternacaoTeclas, osBotoesDeReticenciasAbremSuasConsultas)
{
    // Cases go by field name, not column index. No edit() is called here, yet the button of
    // CODIGOMM opens the MatMed lookup, which F1 on column 2 opens only during an edit.
    const std::tuple<TGradeConta*, const char*, const char*> casos[] = {
        {conta->DBGridInter2, "TRATAMENTO", "Consulta:Tratamento:"},
        {conta->DBGridInter3, "CODIGOAMB", "Proc:"},
        {conta->DBGridInter3, "GRAUPARTICIPACAO", "Consulta:GrauParticipacao:"},
        {conta->DBGrid32, "CODIGOMM", "MatMed:"},
        {conta->DBGrid32, "GLOSATIPO2", "Consulta:Glosas:"},
    };
    for (const auto& [grade, campo, aberto] : casos) {
        abertos.clear();
        if (!grade->dataSet()->active())
            grade->dataSet()->open();
        grade->onEllipsis(*grade, QString::fromLatin1(campo));
        EXPECT_EQ(abertos, QStringList{QString::fromLatin1(aberto)}) << campo;
    }
}

TEST_F(InternacaoTeclas, insertNasDuasGradesLancaOKit)
{
    for (TGradeConta* g : {conta->DBGridInter3, conta->DBGrid32}) {
        abertos.clear();
        if (!g->dataSet()->active())
            g->dataSet()->open();
        tecla(g, Qt::Key_Insert);
        ASSERT_EQ(abertos.size(), 1) << g->objectName().toStdString();
        // Only the prefix is fixed, because this test does not depend on the caption of the
        // lookup.
        EXPECT_TRUE(abertos.at(0).startsWith(QStringLiteral("Consulta:"))) << abertos.at(0).toStdString();
        EXPECT_EQ(g->dataSet()->state(), db::State::Browse);
    }
}

TEST_F(InternacaoTeclas, oMenuEAsEntradasDeOrigemSeguemOPeriodoEOItem)
{
    conta->Menu3Popup();
    EXPECT_TRUE(conta->Calcular20Doppler1->isEnabled());
    // The plan changes between two calls of Menu3Popup, which shows that the entry is worked out
    // again on each call: TABCBHPM 3 turns it off.
    convenio({{"TABCBHPM", 3}});
    conta->Menu3Popup();
    EXPECT_FALSE(conta->Calcular20Doppler1->isEnabled());

    itemInter(1);
    // Only the second item has TRATANTERIOR, so moving from the first row to the next must make
    // the entry appear.
    itemInter(1, {{"TRATANTERIOR", 2}});
    reabre();
    inter3().first();
    EXPECT_FALSE(conta->TratOrigem->isVisible());
    inter3().next();
    EXPECT_TRUE(conta->TratOrigem->isVisible());
    itemMatMed(1, {{"TRATANTERIOR", 2}});
    reabre();
    EXPECT_TRUE(conta->TratOrigem2->isVisible());
    EXPECT_TRUE(conta->Recalcular1->isEnabled());
}

TEST_F(InternacaoTeclas, aEntradaNaPaginaMostraUnidadesEPagoNoAto)
{
    // Parameter and permission are set before Tela3Enter, the call expected to show columns 13, 11
    // and 17.
    parametro(QStringLiteral("unidadenegocioint"), QStringLiteral("S"));
    concede(QStringLiteral("Informar pagamento do médico no ato"));
    cad->PageControl1->setCurrentWidget(cad->Tela3);
    conta->Tela3Enter();
    EXPECT_TRUE(conta->DBGridInter3->colunaVisivel(13));
    EXPECT_TRUE(conta->DBGrid32->colunaVisivel(11));
    EXPECT_TRUE(conta->DBGridInter3->colunaVisivel(17));
    // Changing the tab swaps the open dataset: inter32 becomes active and inter3 is closed.
    conta->PageControl4->setCurrentWidget(cad->TabSheet5);
    EXPECT_TRUE(inter32().active());
    EXPECT_FALSE(inter3().active());
    EXPECT_TRUE(conta->IncluirTrat->isEnabled());
}

TEST_F(InternacaoTeclas, oBotaoDoFornecedorDoMatMedGravaOFornecedorEscolhido)
{
    itemMatMed(1);
    reabre();
    db::DataSet& itens = inter32();
    if (!itens.active())
        itens.open();
    ASSERT_FALSE(itens.isEmpty());
    // Without the lookup nothing opens and nothing changes.
    conta->DBGrid32->onEllipsis(*conta->DBGrid32, QStringLiteral("FORNECEDOR"));
    EXPECT_EQ(itens.state(), db::State::Browse);
    int resposta = 0;
    QList<QWidget*> donos;
    // The hook returns the supplier's code, 0 meaning none chosen. It captures locals by
    // reference, so it has to be cleared before the test returns.
    Ganchos_Conta().ConsultaFornecedor = [&](QWidget* dono) {
        donos << dono;
        return resposta;
    };
    conta->DBGrid32->onEllipsis(*conta->DBGrid32, QStringLiteral("FORNECEDOR"));
    EXPECT_EQ(itens.state(), db::State::Browse);   // nothing chosen
    resposta = 42;
    conta->DBGrid32->onEllipsis(*conta->DBGrid32, QStringLiteral("FORNECEDOR"));
    // The choice stays as an unsaved edit, which cancel() below discards.
    EXPECT_EQ(itens.state(), db::State::Edit);
    EXPECT_EQ(itens.field("FORNECEDOR").asInteger(), 42);
    ASSERT_EQ(donos.size(), 2);
    EXPECT_EQ(donos[0], static_cast<QWidget*>(cad));
    itens.cancel();
    // F1 and a letter in the supplier column open the same lookup.
    conta->DBGrid32->setSelectedIndex(15);
    ASSERT_EQ(conta->DBGrid32->campoSelecionado(), QStringLiteral("FORNECEDOR"));
    resposta = 43;
    // Starts from Browse after the cancel, so in this column F1 needs no edit begun beforehand.
    tecla(conta->DBGrid32, Qt::Key_F1);
    EXPECT_EQ(itens.field("FORNECEDOR").asInteger(), 43);
    itens.cancel();
    resposta = 44;
    tecla(conta->DBGrid32, Qt::Key_F, QStringLiteral("f"));
    EXPECT_EQ(itens.field("FORNECEDOR").asInteger(), 44);
    // Two button clicks, F1 and the letter make four calls; the click made before the hook was set
    // adds none.
    EXPECT_EQ(donos.size(), 4);
    Ganchos_Conta().ConsultaFornecedor = nullptr;
    itens.cancel();
}

}  // namespace
}  // namespace paginascontatest
