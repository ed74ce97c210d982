// The header's fields and their checks, sending to the laboratory, the number search, the
// audit box, the list tab and the help page.
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "core/xAjudaOnline.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"
#include "support/exams/xCadNotaExame.h"

namespace {
namespace WS_UNIDADE {

// Checks the header's fields as they change and carries the request through sending, search, audit
// and the list tab. LigaCamposCabecalho hooks the checks to the fields of Exames1; the doctor and
// CID lookups write only the code and leave names and descriptions to those hooks. Exames1 is the
// shared state: its current row is what is edited, sent, audited and searched. The list tab has
// its own dataset and hands back just a request number.
QString NomeUsuario(int codigo)
{
    return agenda::Valor(*Dados, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                         {{QStringLiteral("C"), codigo}})
        .toString();
}

// A null date gives an empty text, so the audit box keeps its caption with nothing after it.
QString Momento(const db::Field& f)
{
    return f.isNull() ? QString() : f.value().toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_NotaExame::LigaCamposCabecalho()
{
    db::DataSet& e = *Exames1;
    e.field(QStringLiteral("DATAHORA")).onValidate = [this](db::Field& f) { ValidaData(f); };
    e.field(QStringLiteral("A_MEDICOS")).onValidate = [this](db::Field& f) { ValidaMedico(f); };
    e.field(QStringLiteral("A_CID")).onValidate = [this](db::Field& f) { ValidaCid(f); };
    e.field(QStringLiteral("A_CID")).editMask = QStringLiteral(">L009;1;_");
    // The specialty field is shown and its list reopened first; MostraCabecalho runs last so that
    // the display rules of the current header have the final word.
    e.field(QStringLiteral("TIPOVISITA")).onChange = [this](db::Field&) {
        LabelEspecialidade->show();
        ComboEspecialidade->show();
        Especialidades->close();
        Especialidades->open();
        MostraCabecalho();
    };
    e.field(QStringLiteral("A_CID")).onChange = [this](db::Field&) { MostraCid(); };
}

// Accepts a moment later than midnight 30 days ago and up to midnight tomorrow. On 31 March, 1
// March 00:00 is refused and 00:01 passes; 1 April 00:00 passes and 00:01 is refused. A null date
// is not checked here.
void TCad_NotaExame::ValidaData(db::Field& campo)
{
    if (campo.isNull())
        return;
    const QDateTime valor = campo.value().toDateTime();
    const QDate hoje = QDate::currentDate();
    if (valor <= QDateTime(hoje.addDays(-30), QTime(0, 0)))
        ui::Dialogs::refuse(ui::Information, QString::fromUtf8("Data do exame não pode ser anterior a 30 dias da data atual"));
    if (valor > QDateTime(hoje.addDays(1), QTime(0, 0)))
        ui::Dialogs::refuse(ui::Information, QString::fromUtf8("Data do exame não pode ser após a 1 dias da data atual"));
}

void TCad_NotaExame::ValidaMedico(db::Field& campo)
{
    const QVariantMap r = agenda::Linha(
        *Dados, QStringLiteral("SELECT A_MEDICOS, A_NOME FROM MEDICOS WHERE A_MEDICOS = :M"),
        {{QStringLiteral("M"), campo.asInteger()}});
    if (r.isEmpty())
        ui::Dialogs::refuse(ui::Error, QString::fromUtf8("Profissional não encontrado"));
    // The name is copied into the header's own A_NOME as well as the label, so the row carries it
    // along with the code.
    campo.dataSet().field(QStringLiteral("A_NOME")).setValue(r.value(QStringLiteral("A_NOME")));
    NomeMedico->setText(r.value(QStringLiteral("A_NOME")).toString());
}

void TCad_NotaExame::ValidaCid(db::Field& campo)
{
    const QString codigo = campo.asString().trimmed();
    // An empty code is allowed, and outside insert or edit nothing is checked.
    if (!EmEdicao() || codigo.isEmpty())
        return;
    const QVariantMap r =
        agenda::Linha(*Dados, QStringLiteral("SELECT CID10, DESCR, RESTRSEXO FROM CID WHERE CID10 = :C"),
                      {{QStringLiteral("C"), codigo}});
    if (r.isEmpty())
        ui::Dialogs::refuse(ui::Error, QString::fromUtf8("Cid-10 não cadastrado."));
    const QString restricao = r.value(QStringLiteral("RESTRSEXO")).toString().trimmed();
    const QString sexo = Atendimento().sexo;
    // RESTRSEXO "1" refuses a patient with sex "F" and "3" refuses "M". Any other restriction, or
    // a sex that is neither letter, passes.
    if (restricao == QLatin1String("1") && sexo == QLatin1String("F"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("CID-10 Exclusivo para Paciente do Sexo Masculino"));
    if (restricao == QLatin1String("3") && sexo == QLatin1String("M"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("CID-10 Exclusivo para Paciente do Sexo Feminino"));
    DescricaoCid->setText(r.value(QStringLiteral("DESCR")).toString());
}

void TCad_NotaExame::MostraCid()
{
    // An empty dataset has a code to read only while its first header is being inserted; otherwise
    // the code counts as empty.
    const QString codigo =
        Exames1->active() && !(Exames1->isEmpty() && !EmEdicao()) ? Exames1->field(QStringLiteral("A_CID")).asString().trimmed()
                                                                  : QString();
    if (codigo.isEmpty()) {
        DescricaoCid->setText(EmEdicao() ? QStringLiteral(".  ") : QString());
        return;
    }
    DescricaoCid->setText(agenda::Valor(*Dados, QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :C"),
                                        {{QStringLiteral("C"), codigo}})
                              .toString());
}

void TCad_NotaExame::ConsultaMedicoCabecalho()
{
    if (!Consulta)
        CriaConsulta(this);
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    if (Consulta->ShowMedicos() != 1)
        return;
    const int medico = Consulta->A_Medicos();
    // Only a header at rest is put in edit; an insert or edit already under way goes on and
    // receives the chosen doctor. Cancelling the lookup returns earlier, leaving the header
    // untouched.
    if (Exames1->state() == db::State::Browse)
        Exames1->edit();
    Exames1->field(QStringLiteral("A_MEDICOS")).setValue(medico);
}

void TCad_NotaExame::ConsultaCidCabecalho()
{
    if (!ConsultaCID)
        CriaConsultaCID(this);
    // Set before each opening, since the lookup window is kept between calls and the logged user
    // may differ.
    ConsultaCID->usuario = QString::number(Dados->UsuarioLogado());
    if (ConsultaCID->ShowCid10() != 1)
        return;
    const QString cid = ConsultaCID->CID10();
    if (Exames1->state() == db::State::Browse)
        Exames1->edit();
    Exames1->field(QStringLiteral("A_CID")).setValue(cid);
}

void TCad_NotaExame::AbreTratamentos()
{
    // The treatments depend on the attendance, so the query is closed, given the new CODIGOCPS and
    // reopened. The specialties take no parameter here and are opened just once.
    Tratamentos->close();
    Tratamentos->param(QStringLiteral("CODIGOCPS")).setValue(codigocps_);
    Tratamentos->open();
    if (!Especialidades->active())
        Especialidades->open();
}

// ---------------------------------------------------------------- sending, search, audit

void TCad_NotaExame::BitBtn4Click()
{
    BitBtn4->setEnabled(false);
    // The destructor enables the button again on every way out, including the early returns and an
    // exception from a post.
    struct Volta {
        QPushButton* b;
        ~Volta() { b->setEnabled(true); }
    } volta{BitBtn4};
    // The pending item is stored first, even when the request turns out to be sent already and the
    // method ends below.
    GravaItemPendente();
    if (!Exames1->active() || (Exames1->isEmpty() && !EmEdicao()))
        return;
    if (Exames1->field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S"))
        return;
    // Changes still open in the header are posted before the flag. IMPRESSO then gets an edit and
    // post of its own, so if the first post fails the request is not marked as sent.
    if (EmEdicao())
        Exames1->post();
    Exames1->edit();
    Exames1->field(QStringLiteral("IMPRESSO")).setValue(QStringLiteral("S"));
    Exames1->post();
}

void TCad_NotaExame::BuscaCodigoClick()
{
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!resposta)
        return;
    bool ok = false;
    const int numero = resposta->trimmed().toInt(&ok);
    // Cancelling, text that is not a whole number, zero and negatives all end without a message;
    // "12a" is dropped just like an empty answer.
    if (!ok || numero <= 0)
        return;
    // Searches only the requests loaded in Exames1, those of the current attendance; a number from
    // another attendance is reported as not found.
    if (!Exames1->locate(QStringLiteral("A_NOTAMED"), numero))
        ui::Dialogs::information(QString::fromUtf8("Não encontrado"));
}

void TCad_NotaExame::AuditoriaClick()
{
    namespace x = WS_UNIDADE;
    if (!Exames1->active() || Exames1->isEmpty())
        return;
    db::DataSet& e = *Exames1;
    const QString inclusao = QString::fromUtf8("Responsável pela inclusão:") +
                             x::NomeUsuario(e.field(QStringLiteral("CODIGO")).asInteger()) + QStringLiteral("\r") +
                             QString::fromUtf8("Data da Inclusão:") + x::Momento(e.field(QStringLiteral("DATA1")));
    const int alteracao = e.field(QStringLiteral("A_CODIGO1")).asInteger();
    // A_CODIGO1 at 0 means no later change is recorded, so the box shows the inclusion alone.
    if (alteracao == 0) {
        ui::Dialogs::warning(inclusao);
        return;
    }
    ui::Dialogs::information(inclusao + QStringLiteral("\r") + QString::fromUtf8("Responsável pela Ult. Alteração:") +
                             x::NomeUsuario(alteracao) + QStringLiteral("\r") + QString::fromUtf8("Data da Alteração:") +
                             x::Momento(e.field(QStringLiteral("DATA2"))));
}

void TCad_NotaExame::AjudaClick()
{
    AbreAjudaOnline(231);
}

// ---------------------------------------------------------------- the list tab

void TCad_NotaExame::ListaShow()
{
    // Reopened each time the tab is shown, so the list follows the current attendance and requests
    // stored since the last visit.
    Lista->close();
    Lista->param(QStringLiteral("CODIGOCPS")).setValue(codigocps_);
    Lista->open();
}

void TCad_NotaExame::ListaDblClick()
{
    if (!Lista->active() || Lista->isEmpty())
        return;
    // The number is copied before the tab changes, so the search in Exames1 no longer depends on
    // the list's current row.
    const QVariant numero = Lista->field(QStringLiteral("A_NOTAMED")).value();
    PageControl1->setCurrentWidget(TabFicha);
    Exames1->locate(QStringLiteral("A_NOTAMED"), numero);
}
