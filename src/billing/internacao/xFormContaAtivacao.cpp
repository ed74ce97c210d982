// Activation of the account dialog, the interplay of its options, the period lock of N
// days and the tick commands of the period list.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTimeEdit>
#include <functional>

#include "billing/internacao/xFormConta.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

// One row of the plan: its company, inpatient-package flag.
struct PlanoConta {
    int empresa = 0;
    bool pacoteInt = false;
};

// A plan without a row comes back as company 0 and no package, which FormActivate takes as "keep
// the current company" and "leave the doctor-name choice open". The flag is trimmed, so an "S"
// padded with blanks still counts.
PlanoConta plano(int convenio)
{
    PlanoConta p;
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT EMPRESA, PACOTEINT FROM CONVENIO WHERE CONVENIO = :CONVENIO"));
    st.param(QStringLiteral("CONVENIO")).setValue(convenio);
    st.execute();
    if (st.next()) {
        p.empresa = st.value(0).toInt();
        p.pacoteInt = st.value(1).toString().trimmed() == QLatin1String("S");
    }
    return p;
}

// NULL becomes an invalid QDate, which callers test with isValid(); the time of day is dropped.
QDate data(db::DataSet& ds, const char* campo)
{
    db::Field& f = ds.field(QString::fromLatin1(campo));
    return f.isNull() ? QDate() : f.asDateTime().date();
}

// Gives MARCADO the value `valor` on every row `escolhe` takes and comes back to the row the
// list stood on; the grid is redrawn once, at the end.
void poeMarca(db::DataSet& t, const QString& valor, const std::function<bool(db::DataSet&)>& escolhe)
{
    // The loop moves the current row, so the place is saved first and restored before the controls
    // are enabled again.
    const db::Bookmark aqui = t.bookmark();
    t.disableControls();
    for (t.first(); !t.eof(); t.next())
        if (escolhe(t)) {
            t.edit();
            t.field(QStringLiteral("MARCADO")).setAsString(valor);
            t.post();
        }
    if (aqui && t.bookmarkValid(aqui))
        t.gotoBookmark(aqui);
    t.enableControls();
}

}  // namespace WS_UNIDADE
}  // namespace

// The user's own parameter "S" lifts the lock before the installation's number of days is read.
// Text that is no number, or a negative one, also gives 0, so callers can test for > 0 and then
// divide by the result.
int TFormConta::DiasTrava() const
{
    if (BuscaParametroUsuario(QStringLiteral("NTravaTratDias")).trimmed() == QLatin1String("S"))
        return 0;
    const int dias = ParametroAparado("TravaTratDias").toInt();
    return dias > 0 ? dias : 0;
}

void TFormConta::carregaTratamentos(int codigocps)
{
    // Closed first so that the reopening runs the query with the new attendance.
    Tratamentos->close();
    Tratamentos->param(QStringLiteral("CODIGOINT")).setValue(codigocps);
    Tratamentos->open();
}

void TFormConta::FormActivate()
{
    namespace u = WS_UNIDADE;
    // While this is set, w_Data1Change leaves the window alone, so the dates filled in below do
    // not start the lock's calculation halfway through.
    ativando_ = true;
    db::DataSet& cps1 = *Dados->CPS1;
    if (ParametroSim("nomeprofint"))
        w_NomeMedico->setCurrentIndex(0);
    // Only "S" reloads the list and ticks every period. Otherwise the list, its ticks, codigocps_
    // and convenio_ stay from the previous activation, while the billing and exit dates below are
    // read again each time.
    if (LimparTratamento == QLatin1String("S")) {
        codigocps_ = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
        carregaTratamentos(codigocps_);
        Tratamentos->first();
        convenio_ = Tratamentos->isEmpty() ? 0 : Tratamentos->field(QStringLiteral("CONVENIO")).asInteger();
        if (Dados->Convenio->active())
            Dados->Convenio->locate(QStringLiteral("CONVENIO"), convenio_);
        marcaTodos(QStringLiteral("S"));
        const int empresa = u::plano(convenio_).empresa;
        if (empresa > 0) {
            // Saved only once: on a second activation the current company may already be the
            // plan's, and saving it again would lose the one to go back to.
            if (!empresaAnterior_)
                empresaAnterior_ = Dados->Empresas->isEmpty() ? 1 : Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger();
            Dados->MudaEmpresa(empresa);
        }
    }
    faturamento_ = u::data(cps1, "A_DATAFAT");
    saida_.reset();
    if (!cps1.field(QStringLiteral("DATASAIDA")).isNull()) {
        // A missing exit hour counts as midnight, and seconds are cut to match the hour fields:
        // 14:35:42 becomes 14:35.
        const QTime hora = cps1.field(QStringLiteral("HORASAIDA")).isNull()
                               ? QTime(0, 0)
                               : cps1.field(QStringLiteral("HORASAIDA")).asDateTime().time();
        saida_ = QDateTime(u::data(cps1, "DATASAIDA"), QTime(hora.hour(), hora.minute()));
    }

    // Index 0 is the package choice in w_PacoteChange, so this starts without it. It comes before
    // the plan's flag is applied, because that handler enables w_NomeMedico and would undo the
    // block below.
    w_Pacote->setCurrentIndex(1);
    if (u::plano(convenio_).pacoteInt) {
        w_NomeMedico->setCurrentIndex(1);
        w_NomeMedico->setEnabled(false);
    } else {
        w_NomeMedico->setEnabled(true);
    }
    w_Data1->setDate(faturamento_);
    w_Data2->setDate(QDate::currentDate());
    if (ParametroSim("OcultarDataCPSIntImp"))
        GroupBoxDatas->setVisible(false);
    ativando_ = false;

    // Under the lock the user chooses only the start date; the end and the hours are derived from
    // it. CheckBox3 is cleared before the fields are disabled, since CheckBox3Click enables them
    // when the box is off.
    if (DiasTrava() > 0) {
        CheckBox3->setVisible(false);
        CheckBox3->setChecked(false);
        w_hora1->setEnabled(false);
        w_hora2->setEnabled(false);
        w_Data2->setEnabled(false);
        for (QPushButton* b : {MarcarTodos, DesmarcarTodos, MarcarNaoEnviadas, MarcarMesmoPeriodo})
            b->setVisible(false);
        CheckDBGrid1->setGridReadOnly(true);
        janelaDaTrava();
    }
}

void TFormConta::w_PacoteChange()
{
    const bool pacote = w_Pacote->currentIndex() == 0;
    if (pacote)
        w_NomeMedico->setCurrentIndex(1);
    w_NomeMedico->setEnabled(!pacote);
}

void TFormConta::w_CondensChange()
{
    const bool tudo = w_Condens->currentIndex() == int(CondensaConta::Tudo);
    if (tudo)
        w_NomeMedico->setCurrentIndex(1);
    w_NomeMedico->setEnabled(!tudo);
}

// At cost price the condensing is fixed to Sim; the choice is set before the combo is disabled and
// stays there when the box is cleared.
void TFormConta::CheckBox4Click()
{
    if (CheckBox4->isChecked())
        w_Condens->setCurrentIndex(int(CondensaConta::Sim));
    w_Condens->setEnabled(!CheckBox4->isChecked());
}

void TFormConta::CheckBox3Click()
{
    const bool livre = !CheckBox3->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{w_Data1, w_Data2, w_hora1, w_hora2})
        w->setEnabled(livre);
}

void TFormConta::CheckBox6Click()
{
    // The business units are opened on the first tick only, so a print that does not filter by
    // unit never loads them.
    if (CheckBox6->isChecked() && !Dados->UnidadeNegocio->active())
        Dados->UnidadeNegocio->open();
    DBLookupComboBox1->setEnabled(CheckBox6->isChecked());
}

void TFormConta::w_Data1Change()
{
    if (!ativando_ && DiasTrava() > 0)
        janelaDaTrava();
}

// Derives the window of N days from the start date. Callers check DiasTrava() > 0 first, as the
// remainder below divides by it.
void TFormConta::janelaDaTrava()
{
    const int n = DiasTrava();
    // Shown again first, because an earlier start date may have hidden it.
    w_Preview->setVisible(true);
    const QDate inicio = w_Data1->date();
    const qint64 dias = faturamento_.daysTo(inicio);
    // The start must fall on a whole multiple of N days from billing. With N = 10 and billing on 1
    // March, 11 March gives 10 % 10 = 0 and passes; 12 March gives 11 % 10 = 1 and hides the
    // button.
    if (!faturamento_.isValid() || dias < 0 || dias % n != 0) {
        w_Preview->setVisible(false);
        return;
    }
    QDate fim = inicio.addDays(n);
    const bool naSaida = saida_ && fim == saida_->date();
    if (!naSaida) {
        // The first window opens at midnight and later ones at 10:01, after the previous one
        // closed at 09:59. In the same example, 1 March 00:00 runs to 11 March 09:59, and 11 March
        // 10:01 to 21 March 09:59.
        w_hora1->setTime(inicio == faturamento_ ? QTime(0, 0) : QTime(10, 1));
        w_hora2->setTime(QTime(9, 59));
    } else {
        w_hora2->setTime(QTime(23, 59));
    }
    // The window never runs past the exit: with an exit on 15 March at 14:35, the one from 11
    // March ends there instead of on 21 March.
    if (saida_ && fim >= saida_->date()) {
        fim = saida_->date();
        w_hora2->setTime(saida_->time());
    }
    w_Data2->setDate(fim);
}

void TFormConta::marcaTodos(const QString& valor)
{
    db::DataSet& t = *Tratamentos;
    if (!t.active())
        return;
    WS_UNIDADE::poeMarca(t, valor, [](db::DataSet&) { return true; });
}

void TFormConta::MarcarTodosClick()
{
    marcaTodos(QStringLiteral("S"));
}

void TFormConta::DesmarcarTodosClick()
{
    marcaTodos(QStringLiteral("N"));
}

void TFormConta::MarcarNaoEnviadasClick()
{
    // Clears first, so ticks made by hand on periods already billed do not survive.
    marcaTodos(QStringLiteral("N"));
    WS_UNIDADE::poeMarca(*Tratamentos, QStringLiteral("S"),
                         [](db::DataSet& t) { return t.field(QStringLiteral("FATURANO")).asInteger() == 0; });
}

void TFormConta::MarcarMesmoPeriodoClick()
{
    namespace u = WS_UNIDADE;
    db::DataSet& t = *Tratamentos;
    if (!t.active() || t.isEmpty())
        return;
    // Copied before any tick changes, because the loops move the current row and the comparison
    // needs the dates of the row the user stood on.
    const QDate inicio = u::data(t, "A_DATA");
    const QDate fim = u::data(t, "A_DATAFIM");
    marcaTodos(QStringLiteral("N"));
    u::poeMarca(t, QStringLiteral("S"), [&](db::DataSet& linha) {
        const QDate de = u::data(linha, "A_DATA");
        const QDate ate = u::data(linha, "A_DATAFIM");
        // A period must lie wholly inside the chosen one: against 1 to 10 March, 3 to 8 March is
        // ticked and 8 to 12 March is not. A period without an end date is never ticked, and if
        // the chosen one has none, nothing is.
        return de >= inicio && ate.isValid() && fim.isValid() && ate <= fim;
    });
}

void TFormConta::JanelaDasMarcas()
{
    namespace u = WS_UNIDADE;
    db::DataSet& t = *Tratamentos;
    const QDate hoje = QDate::currentDate();
    // Far-off dates that mean "not set yet"; whichever is still in place after the loop becomes
    // today. With no tick at all, the window is today to today.
    const QDate semInicio = hoje.addDays(-3600), semFim = hoje.addDays(3600);
    QDate inicio = semInicio, fim = semFim;
    const db::Bookmark aqui = t.bookmark();
    t.disableControls();
    // The first ticked period opens the window, wherever it stands in the list: with an
    // unticked first row, the far-past start would never be lowered and every window
    // would start today.
    bool primeiro = true;
    for (t.first(); !t.eof(); t.next()) {
        if (t.field(QStringLiteral("MARCADO")).asString() != QLatin1String("S"))
            continue;
        const QDate de = u::data(t, "A_DATA");
        const QDate ate = u::data(t, "A_DATAFIM");
        if (primeiro) {
            inicio = de;
            if (ate.isValid())
                fim = ate;
            else if (fim < hoje)
                fim = hoje;
            primeiro = false;
            continue;
        }
        // Later ticks widen the window: 1 to 10 March followed by 11 to 20 March gives 1 to 20
        // March.
        if (de < inicio)
            inicio = de;
        if (ate.isValid()) {
            if (fim >= ate) {
                if (fim < hoje)
                    fim = hoje;
            } else {
                fim = ate;
            }
        }
    }
    if (aqui && t.bookmarkValid(aqui))
        t.gotoBookmark(aqui);
    t.enableControls();
    if (inicio == semInicio)
        inicio = hoje;
    if (fim == semFim)
        fim = hoje;
    w_Data1->setDate(inicio);
    w_Data2->setDate(fim);
}
