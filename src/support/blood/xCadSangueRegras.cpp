// The agency's rules: the rights, the request's attendance and patient, the moves by key,
// the tests of the patient and the recipient sheet.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/xAjudaOnline.h"
#include "core/xRotinasNavegacao.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/consulta/xConsulta.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "support/blood/xCadSangue.h"
#include "support/blood/xFiltroAgenciaTransf.h"
#include "support/blood/xRelCompatSangue.h"

namespace {
namespace WS_UNIDADE {

// Position of the WHERE line in Sangue's SQL. AplicaFiltro and NavegaRegistro both receive it, so
// the query must keep its condition on that line.
constexpr int kLinhaCondicao = 2;
const QString kChave = QStringLiteral("CODIGO");
const QString kGerador = QStringLiteral("GEN_SANGUE");
const QString kPrograma = QStringLiteral("Agência Transfusional");
constexpr int kTopicoAjuda = 235;

// The patient of an attendance: CODIGOPAC, A_NOME, SANGUE and FATORRH; empty when none.
QVariantMap pacienteDoAtendimento(const QVariant& codigocps)
{
    // A null attendance answers empty without a query. The inner join also yields no row for an
    // attendance without a patient, so callers have one test, isEmpty(), for both cases.
    if (codigocps.isNull())
        return {};
    return agenda::Linha(*Dados,
                         QStringLiteral("SELECT Paciente.CODIGOPAC, Paciente.A_NOME, Paciente.CONVENIO, Paciente.SANGUE, "
                                        "Paciente.FATORRH, CPS1.CODIGOCPS, CPS1.A_DATAFAT, CPS1.DATASAIDA FROM PACIENTE "
                                        "Paciente INNER JOIN CPS1 Cps1 ON (Cps1.CODIGOPAC = Paciente.CODIGOPAC) "
                                        "WHERE CPS1.CODIGOCPS = :CODIGOCPS"),
                         {{QStringLiteral("CODIGOCPS"), codigocps}});
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Sangue::FormActivate()
{
    // The rights are asked for when the form is activated and handed to the base form;
    // updateButtons() later reads their effect through Incluir.
    const DireitosPrograma d = DireitosDoPrograma(WS_UNIDADE::kPrograma);
    setRights(d.incluir, d.alterar, d.excluir);
}

void TCad_Sangue::updateButtons()
{
    // The base call comes first because the print test below reads Incluir's enabled state.
    ui::EntryForm::updateButtons();
    // The null test lets this run before the dataset exists. Search and print both need Browse, so
    // neither is offered in the middle of an insert or an edit.
    const bool navegando = Sangue && Sangue->state() == db::State::Browse;
    if (BotaoBusca)
        BotaoBusca->setEnabled(navegando);
    // Printing follows the include right, as on every entry form.
    if (BotaoImprimir)
        BotaoImprimir->setEnabled(navegando && Incluir->isEnabled());
}

// Looks the attendance up before it is accepted. A null value takes the same refusal as an unknown
// number, since the look-up answers empty for both.
void TCad_Sangue::validaAtendimento(db::Field& campo)
{
    const QVariantMap p = WS_UNIDADE::pacienteDoAtendimento(campo.value());
    if (p.isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Prontuário não encontrado"));
    NomePaciente->setText(p.value(QStringLiteral("A_NOME")).toString());
}

void TCad_Sangue::mostraPaciente()
{
    // A new request counts as a row even when the dataset is empty, so the patient shows while the
    // insert is still being typed.
    const bool temLinha = Sangue->active() && (!Sangue->isEmpty() || Sangue->state() == db::State::Insert);
    const QVariantMap p = temLinha
                              ? WS_UNIDADE::pacienteDoAtendimento(Sangue->field(QStringLiteral("CODIGOCPS")).value())
                              : QVariantMap();
    // With no patient the map is empty, each value reads as an empty string and the three labels
    // are blanked.
    NomePaciente->setText(p.value(QStringLiteral("A_NOME")).toString());
    GrupoSang->setText(p.value(QStringLiteral("SANGUE")).toString());
    FatorRH->setText(p.value(QStringLiteral("FATORRH")).toString());
    // Without a patient the grid shows no tests: the previous patient's would be taken for this one's.
    const int codigopac = p.value(QStringLiteral("CODIGOPAC")).toInt();
    // CodigoPac remembers whose tests are open. Moving between two requests of patient 12 leaves
    // Compat as it is; moving to patient 15 falls through and reopens it. A missing patient gives
    // 0.
    if (Compat->active() && codigopac == CodigoPac)
        return;
    CodigoPac = codigopac;
    // The parameter is changed between close and open so that the tests are fetched again for the
    // new patient.
    Compat->close();
    Compat->param(QStringLiteral("codigopac")).setValue(CodigoPac);
    Compat->open();
}

void TCad_Sangue::mostraProfissional()
{
    const bool temLinha = Sangue->active() && (!Sangue->isEmpty() || Sangue->state() == db::State::Insert);
    // No row or a null A_MEDICOS gives a null value here, and the name is then cleared without a
    // query.
    const QVariant medico = temLinha ? Sangue->field(QStringLiteral("A_MEDICOS")).value() : QVariant();
    NomeProfissional->setText(
        medico.isNull() ? QString()
                        : agenda::Valor(*Dados, QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                                        {{QStringLiteral("A_MEDICOS"), medico}})
                              .toString());
}

// Shows the last request. It is also where the form lands after a removal, a cancelled insert or a
// search that found nothing.
void TCad_Sangue::mostraUltimo()
{
    namespace x = WS_UNIDADE;
    // The bound controls are held still while the dataset is closed and reopened, possibly twice,
    // and released once the final row is settled.
    Sangue->disableControls();
    Sangue->close();
    AplicaFiltro(*Sangue, x::kLinhaCondicao, FiltroUltimo(x::kChave, x::kGerador, *Sangue->database()));
    Sangue->open();
    // The first filter is built from the generator and may match no row. The second try looks for
    // the last record that exists in SANGUE, so an empty result here does not yet mean an empty
    // table.
    if (Sangue->isEmpty()) {
        Sangue->close();
        AplicaFiltro(*Sangue, x::kLinhaCondicao,
                     FiltroUltimoExistente(x::kChave, QStringLiteral("SANGUE"), x::kGerador, Sangue->database(),
                                           Sangue->transaction()));
        Sangue->open();
    }
    Sangue->enableControls();
    mostraPaciente();
    mostraProfissional();
}

void TCad_Sangue::first()
{
    // The move acts on the dataset behind xSangue. The patient labels are filled by setText, so
    // they have to be refreshed after it, as in the other moves.
    NavegaRegistro(WS_UNIDADE::kChave, WS_UNIDADE::kGerador, *xSangue,
                   WS_UNIDADE::kLinhaCondicao, Direcao::Primeiro);
    mostraPaciente();
}

void TCad_Sangue::prior()
{
    NavegaRegistro(WS_UNIDADE::kChave, WS_UNIDADE::kGerador, *xSangue,
                   WS_UNIDADE::kLinhaCondicao, Direcao::Anterior);
    mostraPaciente();
}

void TCad_Sangue::next()
{
    NavegaRegistro(WS_UNIDADE::kChave, WS_UNIDADE::kGerador, *xSangue,
                   WS_UNIDADE::kLinhaCondicao, Direcao::Proximo);
    mostraPaciente();
}

void TCad_Sangue::last()
{
    mostraUltimo();
}

void TCad_Sangue::BuscaNumero()
{
    namespace x = WS_UNIDADE;
    const std::optional<QString> texto = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!texto)
        return;
    bool ok = false;
    // Text such as "abc", "0", "-3" or a number too big for int leaves here, before Sangue is
    // closed, so the current record stays on screen.
    const int numero = texto->trimmed().toInt(&ok);
    if (!ok || numero <= 0)
        return;
    Sangue->close();
    AplicaFiltro(*Sangue, x::kLinhaCondicao,
                 {QStringLiteral("WHERE CODIGO = :NUMERO"), {{QStringLiteral("NUMERO"), numero}}});
    Sangue->open();
    if (Sangue->isEmpty()) {
        // The filter for the missing number has already replaced the previous one, so the form
        // goes to the last request instead of staying on an empty query.
        ui::Dialogs::information(QStringLiteral("Registro não Encontrado!"));
        mostraUltimo();
        return;
    }
    mostraPaciente();
    mostraProfissional();
}

void TCad_Sangue::include()
{
    ui::EntryForm::include();
    // The focus moves to the date only when the insert really began; the base call may return
    // without starting one.
    if (Sangue->state() == db::State::Insert)
        if (QWidget* data = TabCadastro->findChild<QWidget*>(QStringLiteral("DATA")))
            data->setFocus();
}

void TCad_Sangue::change()
{
    ui::EntryForm::change();
    if (Sangue->state() == db::State::Edit)
        if (QWidget* data = TabCadastro->findChild<QWidget*>(QStringLiteral("DATA")))
            data->setFocus();
}

void TCad_Sangue::confirm()
{
    const bool inclusao = Sangue->state() == db::State::Insert;
    if (!inclusao && Sangue->state() != db::State::Edit)
        return;
    // The commit follows a post that returned normally; an exception from post leaves this method
    // before commitWork.
    Sangue->post();
    Sangue->transaction()->commitWork();
    if (inclusao) {
        // The request this insert produced, not whatever the generator says by now.
        const QVariant chave = Sangue->returnedValues().value(QStringLiteral("CODIGO"), Sangue->field(QStringLiteral("CODIGO")).value());
        // After an insert the query is narrowed to the new key, so the form stays on the request
        // just saved. An edit needs no new query, as its row is already the one shown.
        Sangue->close();
        AplicaFiltro(*Sangue, WS_UNIDADE::kLinhaCondicao,
                     {QStringLiteral("WHERE CODIGO = :NUMERO"), {{QStringLiteral("NUMERO"), chave}}});
        Sangue->open();
        mostraPaciente();
        mostraProfissional();
    }
}

void TCad_Sangue::cancel()
{
    // The tests come first: with the grid focused or a test being entered, only the test is
    // cancelled, without a question, and an edit of the request stays open.
    if (GridTestes->hasFocus() || (Compat->state() == db::State::Insert || Compat->state() == db::State::Edit)) {
        Compat->cancel();
        return;
    }
    const bool inclusao = Sangue->state() == db::State::Insert;
    if (!inclusao && Sangue->state() != db::State::Edit)
        return;
    if (!ui::Dialogs::confirm(QStringLiteral("Cancelar Atualizações no Registro?")))
        return;
    Sangue->cancel();
    // A cancelled insert has no record to return to, so the last one is loaded. A cancelled edit
    // keeps its row and only refreshes the patient, whose attendance may have been changed.
    if (inclusao)
        mostraUltimo();
    else
        mostraPaciente();
}

void TCad_Sangue::remove()
{
    // Excluir's state is tested here as well, so a call that does not come from the button obeys
    // the same condition.
    if (!Excluir->isEnabled() || !Sangue->active() || Sangue->isEmpty())
        return;
    if (!ui::Dialogs::confirm(QStringLiteral("Excluir Registro?")))
        return;
    Sangue->remove();
    Sangue->transaction()->commitWork();
    mostraUltimo();
}

void TCad_Sangue::BuscaProntuario()
{
    TConsultaAPac* consulta = CriaConsultaAPac();
    // "0" is put in beforehand as the mark for nothing chosen; if the text is still "0" when the
    // dialog closes, the request is left untouched.
    consulta->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*consulta);
    if (consulta->Resultado->text() == QLatin1String("0"))
        return;
    // From Browse the pick opens an edit first. During an insert or an edit the value goes into
    // the record already open.
    if (Sangue->state() == db::State::Browse)
        Sangue->edit();
    Sangue->field(QStringLiteral("CODIGOCPS")).setValue(qint64(consulta->CodigoCPSno()));
}

void TCad_Sangue::BuscaProfissional()
{
    TConsulta* consulta = CriaConsulta();
    consulta->Label3->setText(QStringLiteral("Medicos"));
    // Only the result 1 counts as a choice; with any other the professional stays as it was.
    if (consulta->ShowMedicos() != 1)
        return;
    if (Sangue->state() == db::State::Browse)
        Sangue->edit();
    Sangue->field(QStringLiteral("A_MEDICOS")).setValue(consulta->A_Medicos());
}

void TCad_Sangue::Imprimir()
{
    BotaoImprimir->setEnabled(false);
    // The destructor runs on every way out, an exception included. It calls updateButtons()
    // instead of simply enabling the button, so the state and rights tests decide again.
    struct Reabilita {
        TCad_Sangue* f;
        ~Reabilita() { f->updateButtons(); }
    } reabilita{this};
    if (!RelCompatSangue)
        RelCompatSangue = std::make_unique<TRelCompatSangue>(Compat);
    // The report object is made once and kept, so the patient's data must be handed over before
    // each print.
    RelCompatSangue->Preenche(NomePaciente->text(), GrupoSang->text(), FatorRH->text(), CodigoPac);
    if (DiretoImpressora->isChecked())
        RelCompatSangue->print();
    else
        RelCompatSangue->preview();
}

void TCad_Sangue::Filtro()
{
    // The filter window is made on first use and then shown again; raise() brings it forward when
    // it is already open behind others.
    if (!FiltroAgenciaTransf)
        FiltroAgenciaTransf = new TFiltroAgenciaTransf(this);
    FiltroAgenciaTransf->show();
    FiltroAgenciaTransf->raise();
}

void TCad_Sangue::Ajuda()
{
    AbreAjudaOnline(WS_UNIDADE::kTopicoAjuda);
}
