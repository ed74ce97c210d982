// The tab change of both levels: the active tab marked, the frames of the tab loaded
// and the evolution list refiltered to the kind of note the tab writes.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xQuadrosEnfermagem.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// Physician notes of subtype '1' and '2' have their own pages, so this condition keeps them out of
// the general lists; a note whose TIPOMED was never filled counts as '0'.
const QString semSubtipo = QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='0'))");

// An invalid QColor hands a tab back to the tab bar's default text colour, so the previous mark
// disappears in the same pass that sets the new one.
void marca(QTabWidget* abas, const QColor& cor)
{
    if (!abas)
        return;
    for (int i = 0; i < abas->count(); ++i)
        abas->tabBar()->setTabTextColor(i, i == abas->currentIndex() ? cor : QColor());
}

// The blocker keeps the untick from notifying any slot. Clearing a patient-wide box by hand leads
// through TudoDoPacienteClick back to PageControl1Change, which is itself the caller here.
void desmarca(QCheckBox* caixa)
{
    if (!caixa)
        return;
    const QSignalBlocker b(caixa);
    caixa->setChecked(false);
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Enfermagem::MarcaAbaAtiva()
{
    const QColor cor = dados_.CorTitulo.isValid() ? dados_.CorTitulo : QColor(Qt::darkBlue);
    for (QTabWidget* t : {d_->PageControl1, d_->TabEnfermagem2, d_->PageControl2, d_->PageControl3, d_->PageControl5})
        WS_UNIDADE::marca(t, cor);
}

// Gives the innermost page shown: the inner page under nursing, physician, nutrition and
// physiotherapy, the top page elsewhere. The test on `topo` matters because a removed tab is null,
// and two nulls would otherwise compare equal.
QWidget* TCad_Enfermagem::AbaAtiva() const
{
    QWidget* topo = d_->PageControl1->currentWidget();
    if (topo && topo == d_->TabEnfermagem)
        return d_->TabEnfermagem2->currentWidget();
    if (topo && topo == d_->TabMedica)
        return d_->PageControl2->currentWidget();
    if (topo && topo == d_->TabNutricao)
        return d_->PageControl3->currentWidget();
    if (topo && topo == d_->TabFisio)
        return d_->PageControl5->currentWidget();
    return topo;
}

// Loads what the shown tab needs, then derives a note kind, a condition and the bar's visibility
// from it and hands the first two to FiltraEvolucao. The list is closed and read again on each
// call, even when the tab is the same, which is how a cleared patient-wide box returns to the
// attendance's own notes.
void TCad_Enfermagem::PageControl1Change()
{
    namespace d = WS_UNIDADE;
    // Tab widgets signal a change of page while pages are being added, before the chart is
    // complete.
    if (d_->criando_)
        return;
    // A note being typed is stored before the physician pages read the list again.
    if (d_->PageControl1->currentWidget() == d_->TabMedica && EmEdicao())
        Evolucao->post();
    MarcaAbaAtiva();
    QWidget* topo = d_->PageControl1->currentWidget();
    QWidget* interna = d_->TabEnfermagem2->currentWidget();
    AbasMedicasMudaram(topo, d_->PageControl2->currentWidget());
    if (topo == d_->TabEnfermagem && interna && interna == d_->TabCurativo && d_->QuadroCurativo1)
        d_->QuadroCurativo1->PintaMapaLesoes(CodigoCPS());
    if (topo == d_->TabEnfermagem && interna && interna == d_->TabDiagnostico)
        AbreDiagnosticos();
    if (topo == d_->TabEnfermagem && interna && interna == d_->Escalas)
        AtualizaGraficos();
    if (topo && topo == d_->TabAlergias) {
        AbreAlergias();
        MostraResumoRiscos();
    }
    // The record frame is keyed by patient, not by attendance, so it needs a current CPS1 row to
    // take CODIGOPAC from.
    if (topo && topo == d_->TabSheet1 && d_->frProntuario1 && dados_.CPS1->active() && !dados_.CPS1->isEmpty())
        d_->frProntuario1->LoadProntuario(dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asString());

    // The kind of note and the condition of each tab.
    QString tipo = tipoFiltro_;
    // The kind starts from the last filter but the condition starts empty. Going from the diarist
    // page (kind '2', TIPOMED='1') to TabSv, which sets neither, therefore lists kind '2' without
    // a subtype condition.
    QString condicao;
    // Left unset, the bottom bar stays as the previous tab had it; a tab that matches no branch
    // below relies on this.
    std::optional<bool> barra;
    if (topo == d_->TabEnfermagem) {
        barra = false;
        if (interna && interna == d_->TabEvolucaoRN) {
            tipo = QStringLiteral("N");
        } else if (interna && interna == d_->TabAnotacaoEnf) {
            // Kind '7' is shared by the nursing annotations and the vital-sign records; only the
            // CONTEUDO text separates them, here and in the Controle branch. A null CONTEUDO
            // satisfies neither comparison.
            tipo = QStringLiteral("7");
            condicao = QStringLiteral("AND CONTEUDO<>'SINAIS VITAIS'");
        } else {
            // Every other inner nursing page lands here, so the list behind assessments or scales
            // holds the kind '1' notes.
            tipo = QStringLiteral("1");
            condicao = d::semSubtipo;
            d::desmarca(d_->CheckBox19);
        }
    } else if (topo && topo == d_->Controle) {
        tipo = QStringLiteral("7");
        condicao = QStringLiteral("AND CONTEUDO='SINAIS VITAIS'");
        barra = false;
    } else if (topo && topo == d_->PlanoTerapeutico) {
        Admissao->close();
        Admissao->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        Admissao->open();
        barra = true;
    } else if (topo == d_->TabMedica) {
        tipo = QStringLiteral("2");
        QWidget* medica = d_->PageControl2->currentWidget();
        condicao = medica == d_->TabDiarista          ? QStringLiteral("AND TIPOMED='1'")
                   : medica == d_->TabMedEspecialista ? QStringLiteral("AND TIPOMED='2'")
                                                  : d::semSubtipo;
        barra = true;
        // The filter applied below covers one attendance, so the patient-wide boxes must not stay
        // ticked.
        for (QCheckBox* c : {d_->TudodoPaciente, d_->CheckBox17, d_->CheckBox18})
            d::desmarca(c);
    } else if (topo && topo == d_->TabSheet22) {
        EventosProntuario->close();
        EventosProntuario->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        EventosProntuario->open();
        barra = true;
    } else if (topo && (topo == d_->TabSv || topo == d_->TabImagens)) {
        barra = false;
    } else {
        const std::pair<QWidget*, const char*> profissoes[] = {
            {d_->TabFarmacia, "9"}, {d_->TabOdontologia, "O"},    {d_->TabNutricao, "3"},      {d_->TabFisio, "4"},
            {d_->TabSSocial, "5"},  {d_->TabPsicologia, "6"},     {d_->TabFonoaudiologia, "8"},
        };
        // A profession the settings removed is null and is skipped; a tab outside the table keeps
        // the kind and the bar unchanged.
        for (const auto& [aba, codigo] : profissoes)
            if (aba && topo == aba) {
                tipo = QString::fromLatin1(codigo);
                condicao = d::semSubtipo;
                barra = false;
            }
    }
    if (barra) {
        d_->PanelBottom->setVisible(*barra);
        if (*barra && topo == d_->TabMedica)
            d_->PanelBottom->setEnabled(true);
    }
    FiltraEvolucao(tipo, condicao);
    AbasControleMudaram();
    if (topo == d_->TabEnfermagem && interna && interna == d_->Avaliacoes)
        AbreAvaliacoes();

    // The document bank shows the attendance's, the record's and the patient's documents.
    if (d_->BancoImagens1 && d_->BancoImagens1->Imag && d_->BancoImagens1->Imag->database()) {
        db::DataSet& imag = *d_->BancoImagens1->Imag;
        if (topo && topo == d_->TabImagens) {
            imag.close();
            // The condition replaces one line of the statement by position, so the layout of that
            // SQL must hold. It comes before the parameters because it is what names them.
            imag.sql().setLine(1, QStringLiteral("WHERE tipo=:tipo OR tipo=:tipo1 OR tipo=:tipo2"));
            const QString cps = QString::number(CodigoCPS());
            const QString pac = dados_.CPS1->active() && !dados_.CPS1->isEmpty()
                                    ? dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asString()
                                    : QString();
            // Attendance 1234 of patient 56 gives the keys cps1234, prontuario1234 and paciente56;
            // without a current CPS1 row the last is just "paciente".
            imag.param(QStringLiteral("tipo")).setValue(QStringLiteral("cps") + cps);
            imag.param(QStringLiteral("tipo1")).setValue(QStringLiteral("prontuario") + cps);
            imag.param(QStringLiteral("tipo2")).setValue(QStringLiteral("paciente") + pac);
            imag.open();
        } else {
            imag.close();
        }
    }
    VerificaInterconsulta();
}

// Stores the three parts of the filter, then rebuilds and opens the list. Without an attendance
// the dataset stays closed, yet the buttons and the balance are still brought up to date.
void TCad_Enfermagem::FiltraEvolucao(const QString& tipo, const QString& condicao, bool paciente)
{
    tipoFiltro_ = tipo;
    condicaoFiltro_ = condicao;
    d_->filtroPaciente_ = paciente;
    aplicaFiltro();
    if (CodigoCPS() > 0)
        Evolucao->open();
    AtualizaBotoes();
    ReabreBalanco();
}

// Leaves the dataset closed with its new statement and parameters; opening it is the caller's
// step.
void TCad_Enfermagem::aplicaFiltro()
{
    Evolucao->close();
    const QString base = d_->filtroPaciente_
                             ? QStringLiteral("WHERE C.CODIGOPAC=:CODIGOPAC AND E.DATAHORA>=C.A_DATAFAT AND E.TIPO=:TIPO")
                             : QStringLiteral("WHERE E.CODIGOCPS=:CODIGOCPS AND E.DATAHORA>=C.A_DATAFAT AND E.TIPO=:TIPO");
    Evolucao->sql().setLine(2, condicaoFiltro_.isEmpty() ? base : base + QLatin1Char(' ') + condicaoFiltro_);
    if (d_->filtroPaciente_)
        Evolucao->param(QStringLiteral("CODIGOPAC"))
            .setValue(dados_.CPS1->active() && !dados_.CPS1->isEmpty()
                          ? dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asInteger()
                          : 0);
    else
        Evolucao->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    Evolucao->param(QStringLiteral("TIPO")).setValue(tipoFiltro_);
}

// A cleared box restores the tab's filter through PageControl1Change; a ticked one looks itself up
// in the table and filters by patient instead of attendance.
void TCad_Enfermagem::TudoDoPacienteClick(QCheckBox* caixa)
{
    if (!caixa)
        return;
    if (!caixa->isChecked()) {
        PageControl1Change();
        return;
    }
    // The attendance is read again: its patient may have been corrected meanwhile.
    if (dados_.CPS1->active())
        dados_.CPS1->refresh();
    // These conditions are wider than those of the tabs: CheckBox17 and CheckBox18 also admit
    // notes with a null TIPOMED, and the annotation box, having no condition, brings in the
    // vital-sign records of kind '7'.
    const struct {
        QCheckBox* caixa;
        const char* tipo;
        const char* condicao;
    } caixas[] = {
        {d_->TudodoPaciente, "2", "AND ((TIPOMED IS NULL) OR (TIPOMED='0'))"},
        {d_->CheckBox17, "2", "AND ((TIPOMED IS NULL) OR (TIPOMED='1'))"},
        {d_->CheckBox18, "2", "AND ((TIPOMED IS NULL) OR (TIPOMED='2'))"},
        {d_->CheckBox19, "1", "AND ((TIPOMED IS NULL) OR (TIPOMED='0'))"},
        {d_->Tudodopaciente_anotacao, "7", ""},
    };
    for (const auto& c : caixas)
        if (c.caixa && c.caixa == caixa)
            FiltraEvolucao(QString::fromLatin1(c.tipo), QString::fromLatin1(c.condicao), true);
}

void TCad_Enfermagem::VerificaInterconsulta()
{
    const int codigocps = CodigoCPS();
    if (codigocps <= 0) {
        d_->w_interconsulta->clear();
        return;
    }
    // One row is enough: an exam of either listed code, not yet collected (USERCOLETA null), in an
    // attendance without a discharge date. It runs in the evolution list's transaction, so it sees
    // the data as that transaction does.
    const QVariant existe = db::scalar(
        *Evolucao->database(),
        QStringLiteral("SELECT FIRST 1 1 FROM EXAMES2 E2\n"
                       "INNER JOIN EXAMES1 E1 ON (E1.A_NOTAMED = E2.A_NOTAMED)\n"
                       "INNER JOIN CPS1 C ON (C.CODIGOCPS = E1.CODIGOCPS)\n"
                       "WHERE E1.CODIGOCPS = :CODIGOCPS AND C.DATASAIDA IS NULL AND E2.USERCOLETA IS NULL\n"
                       "AND ((E2.GRUPOSUS = '03' AND E2.CODIGOAMB = '01010170') OR\n"
                       "     (E2.GRUPOSUS = '02' AND E2.CODIGOAMB = '05010032'))"),
        {{"CODIGOCPS", codigocps}}, Evolucao->transaction());
    d_->w_interconsulta->setText(existe.isNull() ? QString() : QStringLiteral("Existe uma interconsulta"));
}

// Only insert and edit count as editing, so a closed list also enables include, change and delete.
void TCad_Enfermagem::AtualizaBotoes()
{
    const db::State estado = Evolucao->state();
    const bool editando = estado == db::State::Insert || estado == db::State::Edit;
    const bool navegando = !editando;
    for (QPushButton* b : {d_->Incluir, d_->Alterar, d_->Excluir})
        b->setEnabled(navegando);
    d_->Confirmar->setEnabled(editando);
    d_->NaoConfirmar->setEnabled(editando);
    for (QPushButton* b : d_->BotoesProprios) {
        const QString nome = b->objectName();
        // The pages' own buttons are told apart by the end of their object names. A confirm or
        // cancel button renamed without its suffix would be enabled while browsing and disabled
        // while a note is written.
        const bool acao = nome.endsWith(QLatin1String("_Confirmar")) || nome.endsWith(QLatin1String("_Cancelar"));
        b->setEnabled(acao ? editando : navegando);
    }
}
