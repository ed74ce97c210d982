// What each print of the account dialog receives: the guide layouts by the plan's TISS
// version, the items its selection takes from a fixture stay, the procedure-based
// summary's values, the menu's writes and the audit account's window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QSet>
#include <QTest>
#include <QTimeEdit>

#include "FormContaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBLookupComboBox.h"

namespace formcontatest {
namespace {

// The plan's schema version, the setting for the new guide, and the layout the two together must
// select.
struct CasoResumo {
    const char* versao;
    bool nova;
    LayoutResumoInternacao layout;
};

class LayoutResumo : public ::testing::TestWithParam<CasoResumo> {};

TEST_P(LayoutResumo, byTheplansVersion)
{
    EXPECT_EQ(LayoutResumoContaPorVersao(QString::fromLatin1(GetParam().versao), GetParam().nova), GetParam().layout);
}

// A version decides by itself: 3.04.00 gives TISS3 whether the setting is on or off. Only a plan
// with no version looks at the setting, giving Antigo when it is off and Procedimentos when it is
// on.
INSTANTIATE_TEST_SUITE_P(FormConta, LayoutResumo,
                         ::testing::Values(CasoResumo{"3.04.00", false, LayoutResumoInternacao::TISS3},
                                           CasoResumo{"3.04.00", true, LayoutResumoInternacao::TISS3},
                                           CasoResumo{"4.01.00", false, LayoutResumoInternacao::TISS4},
                                           CasoResumo{"", false, LayoutResumoInternacao::Antigo},
                                           CasoResumo{"", true, LayoutResumoInternacao::Procedimentos}));

struct CasoDespesas {
    const char* versao;
    LayoutOutrasDespesas layout;
};

class LayoutDespesas : public ::testing::TestWithParam<CasoDespesas> {};

TEST_P(LayoutDespesas, byTheplansVersion)
{
    EXPECT_EQ(LayoutOutrasDespesasPorVersao(QString::fromLatin1(GetParam().versao)), GetParam().layout);
}

// Only 3.02.00 has a layout of its own. Later versions share the common one, and so does a plan
// with no version, so an empty text must not be treated as the oldest.
INSTANTIATE_TEST_SUITE_P(FormConta, LayoutDespesas,
                         ::testing::Values(CasoDespesas{"3.02.00", LayoutOutrasDespesas::Despesas3_02_00},
                                           CasoDespesas{"3.03.02", LayoutOutrasDespesas::Despesas},
                                           CasoDespesas{"4.01.00", LayoutOutrasDespesas::Despesas},
                                           CasoDespesas{"", LayoutOutrasDespesas::Despesas}));

// The options on one side and, on the other, the five captions they must print. An empty caption
// means that the option prints nothing.
struct CasoLegendas {
    bool simplificada;
    CondensaConta condensa;
    bool condensaMatMed, pacote, custo;
    const char *tipoConta, *condensaTexto, *matMed, *pacoteTexto, *custoTexto;
};

class LegendasConta : public ::testing::TestWithParam<CasoLegendas> {};

// Options not named in the case keep their defaults, so each caption is judged by its own field.
TEST_P(LegendasConta, printTheOptions)
{
    const CasoLegendas& c = GetParam();
    OpcoesContaInternamento o;
    o.simplificada = c.simplificada;
    o.condensa = c.condensa;
    o.condensaMatMed = c.condensaMatMed;
    o.pacote = c.pacote;
    o.precoCusto = c.custo;
    EXPECT_EQ(o.legendaTipoConta(), QString::fromUtf8(c.tipoConta));
    EXPECT_EQ(o.legendaCondensa(), QString::fromUtf8(c.condensaTexto));
    EXPECT_EQ(o.legendaCondensaMatMed(), QString::fromUtf8(c.matMed));
    EXPECT_EQ(o.legendaPacote(), QString::fromUtf8(c.pacoteTexto));
    EXPECT_EQ(o.legendaCusto(), QString::fromUtf8(c.custoTexto));
}

// The account type always prints something, "* Normal" or "* Simpl.", while the other captions go
// blank when their option is off. The first and third cases show that condensing materials is
// captioned apart from condensing services.
INSTANTIATE_TEST_SUITE_P(
    FormConta, LegendasConta,
    ::testing::Values(CasoLegendas{false, CondensaConta::Sim, true, false, false, "* Normal", "* Itens Condensados",
                                   "* Itens Condensados", "", ""},
                      CasoLegendas{true, CondensaConta::Nao, false, true, true, "* Simpl.", "", "", "Pacote",
                                   "Preço de Custo"},
                      CasoLegendas{false, CondensaConta::Tudo, false, false, false, "* Normal", "* Tudo Condensado", "",
                                   "", ""}));

TEST_F(FormConta, theSummaryAndOtherExpensesGetTheLayoutOfThePlansVersion)
{
    // The version is stored on the plan before the stay is created and the dialog activated.
    // 3.02.00 is used because it is the version that changes both layouts.
    convenio({{"VERSAO_SCHEMA", "3.02.00"}});
    estadia();
    TFormConta& f = abre();
    f.ResumoOutrasDespesasClick();
    ASSERT_EQ(impressoes.resumo.size(), 1u);
    EXPECT_EQ(impressoes.resumo[0].first, LayoutResumoInternacao::TISS3);
    ASSERT_EQ(impressoes.despesas.size(), 1u);
    EXPECT_EQ(impressoes.despesas[0].layout, LayoutOutrasDespesas::Despesas3_02_00);
    EXPECT_FALSE(impressoes.despesas[0].retiraPacote);
}

// The new-guide setting sends the summary to another hook, guiaResumo, and the combined entry ends
// there: the other expenses are not printed, although the same button prints both in the test
// above.
TEST_F(FormConta, theProcedureLayoutEndsTheCombinedEntry)
{
    parametro(QStringLiteral("GuiaResumoIntNova"), QStringLiteral("S"));
    estadia();
    TFormConta& f = abre();
    f.ResumoOutrasDespesasClick();
    EXPECT_EQ(impressoes.guiaResumo.size(), 1u);
    EXPECT_TRUE(impressoes.resumo.empty());
    EXPECT_TRUE(impressoes.despesas.empty());
}

// Each of the four entries shows one message and stops, the combined one included, so it does not
// complain a second time for its other half. The messages are queued in the order of the calls
// below; the wording differs for the fee guide and the message kind for the preview.
TEST_F(FormConta, withNothingTickedNoGuidePrints)
{
    estadia();
    TFormConta& f = abre();
    f.DesmarcarTodosClick();
    dialogs.expect(ui::Error, "Primeiro é necessário selecionar um tratamento");
    dialogs.expect(ui::Error, "Primeiro é necessário selecionar um tratamento");
    dialogs.expect(ui::Error, "Primeiro deve selecionar um tratamento");
    dialogs.expect(ui::Information, "Primeiro é necessário selecionar um tratamento");
    f.ResumoOutrasDespesasClick();
    f.OutrasDespesasClick();
    f.HonorarioIndividualClick();
    f.w_PreviewClick();
    EXPECT_TRUE(impressoes.resumo.empty());
    EXPECT_TRUE(impressoes.despesas.empty());
    EXPECT_TRUE(impressoes.honorario.empty());
    EXPECT_TRUE(impressoes.contaPadrao.empty());
}

TEST_F(FormConta, thePlanMayLeavePackagesOutOfTheOtherExpenses)
{
    estadia();
    // The setting is stored per plan, under the section CONVENIO followed by the plan's number.
    // Without it the flag is false, as the 3.02.00 test checks.
    parametroSistema(QStringLiteral("CONVENIO%1").arg(contatest::kConvenio), QStringLiteral("RetiraPacoteOutraDespInt"),
                     QStringLiteral("S"));
    TFormConta& f = abre();
    f.OutrasDespesasClick();
    ASSERT_EQ(impressoes.despesas.size(), 1u);
    EXPECT_TRUE(impressoes.despesas[0].retiraPacote);
}

// The service items a print's selection takes from the stay, by their codes.
QSet<QString> servicos(db::Database& banco, const EscolhasContaInternacao& e, const FiltroItensConta& filtro)
{
    // Both conditions are written for a table aliased I, so the query must use that alias for
    // INTER3.
    const CondicaoConta t = e.condicaoTratamentos(QStringLiteral("I"));
    const CondicaoConta c = e.condicaoItens(filtro);
    // The named values of both conditions go into one map, because they are bound to a single
    // statement.
    QVariantMap v = t.valores;
    v.insert(c.valores);
    db::Statement st(banco);
    // The two texts are joined with nothing between them, so the item condition has to bring its
    // own leading AND or be empty.
    st.setSql(QStringLiteral("SELECT I.CODIGOAMB FROM INTER3 I INNER JOIN SERVICOS S ON (S.CODIGOSERV = I.CODIGOSERV) WHERE ") +
              t.texto + c.texto);
    for (auto it = v.begin(); it != v.end(); ++it)
        st.param(it.key()).setValue(it.value());
    st.execute();
    // A set, because the comparison is about which services are taken, not about their order or
    // how often they occur.
    QSet<QString> r;
    while (st.next())
        r.insert(st.value(0).toString());
    return r;
}

// One way of operating the dialog and the services that the two prints must then select. The
// action is a function because the cases touch different controls.
struct CasoSelecao {
    const char* nome;
    std::function<void(TFormConta&)> escolhe;
    QSet<QString> resumo;   // the summary guide's service items ("S/H" as 'S' or 'H')
    QSet<QString> conta;    // the plain account's
};

// Joins the dialog fixture with a case parameter, so each case gets a fresh stay and fresh
// records.
class SelecaoDasImpressoes : public FormConta, public ::testing::WithParamInterface<CasoSelecao> {};

// Runs both prints after the same choices, then turns the choices each one received into a query
// on the fixture's items. The selection is thus checked by its result and not by its SQL text.
TEST_P(SelecaoDasImpressoes, takesTheItemsOfTheChoices)
{
    estadia();
    support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", 4}, {"NOME", "ALA NORTE"}});
    const QDate d = referencia();
    // The five items cover the five charge flags "S", "H", "N", empty and "B", and differ in kind,
    // day, period and unit, so each case below can single some of them out.
    item(periodos[0], "R1", "R", d);                                    // an x-ray, charged
    item(periodos[0], "H1", "H", d.addDays(1), "H");                    // a fee the professional bills
    item(periodos[0], "D1", "D", d.addDays(1), "N");                    // a daily rate not charged
    item(periodos[1], "T1", "T", d.addDays(2), "", {{"UNIDADENEGOCIO", 4}});   // a rate, flag empty, unit 4
    item(periodos[2], "C1", "C", d.addDays(4), "B");                    // blocked
    db().defaultTransaction().commitRetaining();
    TFormConta& f = abre();
    GetParam().escolhe(f);
    f.ResumoInternacaoClick();
    f.w_PreviewClick();
    ASSERT_EQ(impressoes.resumo.size(), 1u);
    ASSERT_EQ(impressoes.contaPadrao.size(), 1u);
    // The two filters differ only in shSomenteSH, which matters for the choice "S/H" alone.
    FiltroItensConta resumo;
    resumo.servico = QStringLiteral("S");
    resumo.shSomenteSH = true;
    FiltroItensConta conta;
    conta.servico = QStringLiteral("S");
    EXPECT_EQ(servicos(db(), impressoes.resumo[0].second, resumo), GetParam().resumo);
    EXPECT_EQ(servicos(db(), impressoes.contaPadrao[0], conta), GetParam().conta);
}

// Sets the charge choice by the text shown, decoded as UTF-8 because "Não" has an accent.
void cobranca(TFormConta& f, const char* texto)
{
    f.w_Cobranca->setCurrentText(QString::fromUtf8(texto));
}

// By default an empty flag counts as charged, so "sim" takes T1 along with R1. Under "S/H" the
// summary takes strictly "S" or "H" and so leaves T1 out, while the plain account takes all five
// items. In the other cases both prints agree.
INSTANTIATE_TEST_SUITE_P(
    FormConta, SelecaoDasImpressoes,
    ::testing::Values(
        CasoSelecao{"sim", [](TFormConta&) {}, {"R1", "T1"}, {"R1", "T1"}},
        CasoSelecao{"tipoDesmarcado",
                    [](TFormConta& f) { f.CheckListBoxTipo->item(11)->setCheckState(Qt::Unchecked); },   // R- Raio-X
                    {"T1"},
                    {"T1"}},
        CasoSelecao{"somenteSH", [](TFormConta& f) { cobranca(f, "S/H"); }, {"R1", "H1"}, {"R1", "H1", "D1", "T1", "C1"}},
        CasoSelecao{"todos", [](TFormConta& f) { cobranca(f, "Todos"); }, {"R1", "H1", "D1", "T1", "C1"},
                    {"R1", "H1", "D1", "T1", "C1"}},
        CasoSelecao{"nao", [](TFormConta& f) { cobranca(f, "Não"); }, {"D1"}, {"D1"}},
        CasoSelecao{"bloqueados", [](TFormConta& f) { cobranca(f, "Bloq."); }, {"C1"}, {"C1"}},
        CasoSelecao{"janela",
                    [](TFormConta& f) {
                        cobranca(f, "Todos");
                        // Unticking this box is what puts the window in force; ticked, the whole
                        // stay is printed.
                        f.CheckBox3->setChecked(false);
                        // H1 and D1 are entered at 11:00 on the day after referencia(), so they
                        // sit on the window's last minute and must still be included. The dates
                        // are fixed while the items are relative, so changing referencia() means
                        // changing these too.
                        f.w_Data1->setDate(QDate(2025, 3, 13));
                        f.w_hora1->setTime(QTime(0, 0));
                        f.w_Data2->setDate(QDate(2025, 3, 13));
                        f.w_hora2->setTime(QTime(11, 0));   // to 11:00:59
                    },
                    {"H1", "D1"},
                    {"H1", "D1"}},
        CasoSelecao{"unidade",
                    [](TFormConta& f) {
                        cobranca(f, "Todos");
                        f.CheckBox6->setChecked(true);
                        // The unit is picked by its key through rowOfKey, so the case does not
                        // depend on the order of the list.
                        f.DBLookupComboBox1->setCurrentIndex(f.DBLookupComboBox1->rowOfKey(4));
                    },
                    {"T1"},
                    {"T1"}},
        CasoSelecao{"tratamentos12e15",
                    [](TFormConta& f) {
                        cobranca(f, "Todos");
                        db::DataSet& lista = *f.Tratamentos;
                        // Ticks by treatment number and not by row. Treatment 12 holds T1 and
                        // treatment 15 holds C1, so the three items of treatment 1 drop out.
                        for (lista.first(); !lista.eof(); lista.next()) {
                            const int tr = lista.field(QStringLiteral("TRATAMENTO")).asInteger();
                            lista.edit();
                            lista.field(QStringLiteral("MARCADO")).setAsString(tr == 12 || tr == 15 ? "S" : "N");
                            lista.post();
                        }
                    },
                    {"T1", "C1"},
                    {"T1", "C1"}}),
    [](const ::testing::TestParamInfo<CasoSelecao>& i) { return std::string(i.param.nome); });

TEST_F(FormConta, withNothingChargedTheOtherExpensesMaterialsAreEmpty)
{
    estadia();
    const int mm = support::insertRow(db(), "MATMED", {{"A_NOME", "SORO"}, {"A_CODAMB", "90000001"}}, "CODIGOMM").toInt();
    // One material is charged and one is not, so an empty result comes from conditions that
    // exclude each other and not from a lack of rows.
    for (const char* cobrar : {"S", "N"})
        support::insertRow(db(), "INTER32", {{"CODIGOINT", cps}, {"TRATAMENTO", 1}, {"CODIGOMM", mm}, {"QUANTIDADE", 1},
                                             {"VALOR", 2.0}, {"A_DATA", dia(referencia())}, {"A_HORA", hora(12)},
                                             {"COBRAR", cobrar}});
    db().defaultTransaction().commitRetaining();
    TFormConta& f = abre();
    cobranca(f, "Não");
    // Opening the print menu with a charge choice other than the default raises this warning, so
    // it has to be expected before the click.
    dialogs.expect(ui::Warning, "Atenção. \rO Filtro de cobrança está ativo.\rConta não deve ser apresentada ao Paciente");
    f.BitBtn1Click();
    // The menu is closed by hand and the entry's handler called directly, which avoids leaving a
    // popup open during the test.
    f.PopupMenu1->hide();
    f.OutrasDespesasClick();
    ASSERT_EQ(impressoes.despesas.size(), 1u);
    const EscolhasContaInternacao& e = impressoes.despesas[0].escolhas;
    // The guide takes only charged materials, then the dialog's charge condition.
    const CondicaoConta t = e.condicaoTratamentos(QStringLiteral("I"));
    FiltroItensConta filtro;
    const CondicaoConta c = e.condicaoItens(filtro);
    QVariantMap v = t.valores;
    v.insert(c.valores);
    // "Charged only" and the dialog's "not charged" apply together: the "S" row fails the second
    // and the "N" row the first, so the count is 0.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM INTER32 I WHERE ") + t.texto + QStringLiteral(" AND ") +
                        EscolhasContaInternacao::condicaoCobranca(CobrancaConta::Sim, QStringLiteral("I"), false) + c.texto;
    EXPECT_EQ(db::scalar(db(), sql, v).toInt(), 0);
}

// Two settings work together here: GuiaResumoIntNova selects the procedure-based summary and
// ImprimeProcCobrarH turns the charge letter into "T". The enum filter still carries SH, so the
// guide receives both.
TEST_F(FormConta, theProcedureSummaryGetsTheChargeLetterTWhenTheSettingAsksOnAKind3Plan)
{
    parametro(QStringLiteral("GuiaResumoIntNova"), QStringLiteral("S"));
    parametro(QStringLiteral("ImprimeProcCobrarH"), QStringLiteral("S"));
    estadia();
    TFormConta& f = abre();
    // Row 11 of the kinds is "R". The guide receives the unticked kinds, so a single one off gives
    // "R" and not the list of those left on.
    f.CheckListBoxTipo->item(11)->setCheckState(Qt::Unchecked);   // R
    cobranca(f, "S/H");
    dialogs.expect(ui::Warning, "Atenção. \rO Filtro de cobrança está ativo.\rConta não deve ser apresentada ao Paciente");
    f.BitBtn1Click();
    f.PopupMenu1->hide();
    f.ResumoInternacaoClick();
    ASSERT_EQ(impressoes.guiaResumo.size(), 1u);
    const ArgumentosGuiaResumo& a = impressoes.guiaResumo[0];
    EXPECT_EQ(a.codigocps, cps);
    EXPECT_EQ(a.tratamentos, (QList<int>{1, 12, 15, 2}));
    EXPECT_EQ(a.empresa, 1);
    EXPECT_EQ(a.flag, "T");
    EXPECT_EQ(a.filtro, CobrancaConta::SH);
    EXPECT_EQ(a.tiposExcluidos, "R");
    // With the whole stay chosen the window is absent altogether, not a pair of empty dates.
    EXPECT_FALSE(a.janela.has_value());
    EXPECT_TRUE(a.condensa);
    EXPECT_FALSE(a.profissional);
}

TEST_F(FormConta, theProcedureSummaryGetsTheDialogsChargeLetterOtherwise)
{
    parametro(QStringLiteral("GuiaResumoIntNova"), QStringLiteral("S"));
    // Only the plan's kind differs from what the previous rule needs: the charge setting is on,
    // yet with kind 9 the letter stays the dialog's own, "S".
    convenio({{"FROMCONVENIO", 9}});
    parametro(QStringLiteral("ImprimeProcCobrarH"), QStringLiteral("S"));
    estadia();
    TFormConta& f = abre();
    f.ResumoInternacaoClick();
    ASSERT_EQ(impressoes.guiaResumo.size(), 1u);
    EXPECT_EQ(impressoes.guiaResumo[0].flag, "S");
}

// Two fees with the same code plus a special material make the summary switch condensing off, so
// that the procedures are listed one by one. The change must reach both the print and the combo
// box on screen.
TEST_F(FormConta, uniformProceduresWithSpecialMaterialsAreListedOneByOne)
{
    estadia();
    item(periodos[0], "H1", "H", referencia());
    // The repeated code reuses the service created by the line above, so the two entries really
    // are the same procedure.
    item(periodos[0], "H1", "H", referencia().addDays(1));
    const int opme = support::insertRow(db(), "MATMED", {{"A_NOME", "PROTESE"}, {"A_CODAMB", "72000008"}}, "CODIGOMM").toInt();
    support::insertRow(db(), "INTER32", {{"CODIGOINT", cps}, {"TRATAMENTO", 1}, {"CODIGOMM", opme}, {"QUANTIDADE", 1},
                                         {"VALOR", 2.0}, {"A_DATA", dia(referencia())}, {"A_HORA", hora(12)}});
    db().defaultTransaction().commitRetaining();
    TFormConta& f = abre();
    f.ResumoInternacaoClick();
    ASSERT_EQ(impressoes.resumo.size(), 1u);
    EXPECT_EQ(impressoes.resumo[0].second.opcoes.condensa, CondensaConta::Nao);
    EXPECT_EQ(f.w_Condens->currentText(), "Não");
}

// The same stay as in the previous test except that the second fee is H2. With two different
// procedures the special material alone must not switch the condensing off.
TEST_F(FormConta, differentProceduresKeepTheCondensing)
{
    estadia();
    item(periodos[0], "H1", "H", referencia());
    item(periodos[0], "H2", "H", referencia());
    const int opme = support::insertRow(db(), "MATMED", {{"A_NOME", "PROTESE"}, {"A_CODAMB", "72000008"}}, "CODIGOMM").toInt();
    support::insertRow(db(), "INTER32", {{"CODIGOINT", cps}, {"TRATAMENTO", 1}, {"CODIGOMM", opme}, {"QUANTIDADE", 1},
                                         {"VALOR", 2.0}, {"A_DATA", dia(referencia())}, {"A_HORA", hora(12)}});
    db().defaultTransaction().commitRetaining();
    TFormConta& f = abre();
    f.ResumoInternacaoClick();
    ASSERT_EQ(impressoes.resumo.size(), 1u);
    EXPECT_EQ(impressoes.resumo[0].second.opcoes.condensa, CondensaConta::Sim);
}

// Opening the menu and leaving must write nothing: FEITO stays null and STATUS stays 2. Only when
// an entry of the menu runs does the booking become "1" and the request 5.
TEST_F(FormConta, theMenuMarksTheBookingAndTheRequestOnlyWhenOneOfItsPrintsRuns)
{
    support::insertRow(db(), "MARCACIRURGIA", {{"NUMERO", 31}});
    support::insertRow(db(), "SOLICITAGUIA2", {{"INDICE", 41}, {"STATUS", 2}});
    // The attendance is linked to the booking and to the request through these two columns, which
    // is how the dialog finds the rows to mark.
    estadia({{"MARCACAO", 31}, {"SOLICITAINTER", 41}});
    TFormConta& f = abre();
    f.BitBtn1Click();
    f.PopupMenu1->hide();
    f.reject();
    EXPECT_TRUE(coluna("MARCACIRURGIA", "FEITO", "NUMERO", 31).isNull());
    EXPECT_EQ(coluna("SOLICITAGUIA2", "STATUS", "INDICE", 41).toInt(), 2);
    // Activated a second time because the first visit ended in reject(), so the print belongs to a
    // new opening of the same dialog.
    abre();
    f.BitBtn1Click();
    f.PopupMenu1->hide();
    f.ResumoVersoClick();
    EXPECT_EQ(coluna("MARCACIRURGIA", "FEITO", "NUMERO", 31).toString(), "1");
    EXPECT_EQ(coluna("SOLICITAGUIA2", "STATUS", "INDICE", 41).toInt(), 5);
    EXPECT_EQ(impressoes.verso.size(), 1u);
}

TEST_F(FormConta, theAuditAccountForcesAWindowAndTakesTheTickedTreatments)
{
    estadia();
    TFormConta& f = abre();
    // Rows 1 and 2, counted from 0, are treatments 12 and 15. The first and last rows stay
    // unticked, so taking all treatments or only the current one would fail.
    marca(f, {1, 2});
    dialogs.expect(ui::Warning,
                   "é necessário selecionar o período dos itens lançados em conta. Antes de imprimir a conta da "
                   "auditoria.\rO sistema fez isso automaticamente. Favor checar o intervalo");
    f.ContaAuditoriaClick();
    // The dialog arrives set to the whole stay. The audit account needs a window, so it unticks
    // the box itself and fills in the interval from the billing day to today.
    EXPECT_FALSE(f.CheckBox3->isChecked());
    ASSERT_EQ(impressoes.auditoria.size(), 1u);
    EXPECT_EQ(impressoes.auditoria[0].codigocps, cps);
    EXPECT_EQ(impressoes.auditoria[0].tratamentos, (QList<int>{12, 15}));
    EXPECT_EQ(impressoes.auditoria[0].inicio, referencia());
    EXPECT_EQ(impressoes.auditoria[0].fim, QDate::currentDate());
}

// Unlike the guides, the audit account still runs with nothing ticked and passes an empty list.
// That list has to select no item at all; dropping the condition when it is empty would print the
// whole stay.
TEST_F(FormConta, theAuditAccountWithNothingTickedTakesNoTreatment)
{
    estadia();
    // An item that would otherwise qualify, so the empty result at the end says something about
    // the conditions.
    item(periodos[0], "R1", "R", referencia());
    db().defaultTransaction().commitRetaining();
    TFormConta& f = abre();
    f.DesmarcarTodosClick();
    // The window is already chosen here, so the automatic one and its warning do not occur and no
    // message is queued.
    f.CheckBox3->setChecked(false);
    f.ContaAuditoriaClick();
    ASSERT_EQ(impressoes.auditoria.size(), 1u);
    EXPECT_TRUE(impressoes.auditoria[0].tratamentos.isEmpty());
    FiltroItensConta todos;
    // The charge condition is left out of this query, so the absence of treatments is the only
    // thing that can empty it.
    todos.cobranca = false;
    EXPECT_TRUE(servicos(db(), f.Escolhas(), todos).isEmpty());
}

TEST_F(FormConta, theStandardAccountGetsTheOptionsAndClearsTheFile)
{
    estadia();
    TFormConta& f = abre();
    f.TipoAtendConta = QStringLiteral("INTERNAMENTO");
    f.SalvarArquivo = QStringLiteral("/tmp/conta.pdf");
    // Index 1 of the account type is the simplified account, and index 0 of the transfer list is
    // the short form checked below through sinteseTransferencia.
    f.w_TipodeConta->setCurrentIndex(1);
    f.w_Transf->setCurrentIndex(0);
    f.CheckBox2->setChecked(true);
    f.Auditoria->setChecked(true);
    f.w_PreviewClick();
    ASSERT_EQ(impressoes.contaPadrao.size(), 1u);
    const OpcoesContaInternamento& o = impressoes.contaPadrao[0].opcoes;
    EXPECT_EQ(o.tipoAtend, "INTERNAMENTO");
    EXPECT_EQ(o.arquivo, "/tmp/conta.pdf");
    EXPECT_TRUE(o.simplificada);
    EXPECT_TRUE(o.sinteseTransferencia);
    EXPECT_TRUE(o.diretoConta);
    EXPECT_TRUE(o.auditoria);
    EXPECT_TRUE(o.matMed);
    // The file name serves one print only. If it stayed, the next account printed from the shared
    // dialog would carry the same file.
    EXPECT_TRUE(f.SalvarArquivo.isEmpty());
    EXPECT_EQ(f.LimparTratamento, "N");
}

// Without the mouse: Space ticks "Direto para Impressora" beside it and its key (Alt+P)
// prints the standard account straight to the printer.
TEST_F(FormConta, theStandardAccountPrintsByItsKey)
{
    estadia();
    TFormConta& f = abre();
    f.show();
    // Keyboard focus moves only in an active window, so the test waits for activation before it
    // sends any Tab.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The number of Tabs is not fixed, so that new controls do not break the test, but it is
    // limited to 40 so that an unreachable box fails instead of looping for ever.
    for (int i = 0; i < 40 && QApplication::focusWidget() != f.CheckBox2; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.CheckBox2) << "o Tab não chega a 'Direto para Impressora': "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nada");
    QTest::keyClick(f.CheckBox2, Qt::Key_Space);
    ASSERT_TRUE(f.CheckBox2->isChecked());
    QTest::keyClick(f.CheckBox2, Qt::Key_P, Qt::AltModifier);
    // The key presses the button as a click does, shown pressed for a moment first.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !impressoes.contaPadrao.empty(); }, 2000));
    ASSERT_EQ(impressoes.contaPadrao.size(), 1u) << "Alt+P não imprimiu a conta padrão";
    EXPECT_TRUE(impressoes.contaPadrao[0].opcoes.diretoConta);
    // The dialog is kept between tests, so it is hidden again after being shown.
    f.hide();
}

TEST_F(FormConta, anotherCaptionPrintsTheDisallowanceAccountWithTheJustificationsAsked)
{
    // With this setting on, the disallowance account asks whether to show the justifications, and
    // the answer No arrives as false in the second value of the record.
    parametro(QStringLiteral("OcultarJustificativaGlosa"), QStringLiteral("S"));
    estadia();
    TFormConta& f = abre();
    f.setWindowTitle(QStringLiteral("Controle de Glosas"));
    dialogs.expect(ui::Confirmation, "Deseja exibir Justificativa?", ui::Button::No);
    f.w_PreviewClick();
    ASSERT_EQ(impressoes.contaGlosa.size(), 1u);
    EXPECT_FALSE(impressoes.contaGlosa[0].second);
    // This box brings back the standard account under the other caption. No second question is
    // queued, because the disallowance path is not taken.
    f.ckb_cpadrao->setChecked(true);
    f.w_PreviewClick();
    EXPECT_EQ(impressoes.contaPadrao.size(), 1u);
    // The caption chooses the kind of account and the dialog is shared, so it is returned to the
    // standard one.
    f.setWindowTitle(QStringLiteral("Imprimindo Conta de Internamento..."));
}

// The ticks are cleared first to show that this run sets them itself: all four periods reach the
// print. The file name passed in is used for this run and is empty again afterwards.
TEST_F(FormConta, theRecordsRunTicksEverythingAndTakesThePreparedAccount)
{
    estadia();
    TFormConta& f = abre();
    f.DesmarcarTodosClick();
    std::unique_ptr<report::Report> ficha = f.ContaDoRegistro(QStringLiteral("prepare"));
    // The recording hook returns a report only for "prepare", so a pointer here shows both that
    // the name reached it and that its result was handed back to the caller.
    EXPECT_NE(ficha, nullptr);
    ASSERT_EQ(impressoes.contaPadrao.size(), 1u);
    EXPECT_EQ(impressoes.contaPadrao[0].selecao.periodos, periodos);
    EXPECT_EQ(impressoes.contaPadrao[0].opcoes.arquivo, "prepare");
    EXPECT_TRUE(f.SalvarArquivo.isEmpty());
}

TEST_F(FormConta, theCompleteRecordLeavesTheDigitalRecordMode)
{
    estadia();
    TFormConta& f = abre();
    // The mode is a flag on the shared data module, so it is switched on here and the click must
    // leave it off while printing the record once.
    Dados->ProntuarioDigitalNS = true;
    f.ProntuarioCompletoClick();
    EXPECT_FALSE(Dados->ProntuarioDigitalNS);
    EXPECT_EQ(impressoes.prontuario, 1);
}

}  // namespace
}  // namespace formcontatest
