// The record commands of the prescription header (new, the templates pop-up, save,
// cancel, edit, delete), the CID field, the professional lookup and the audit box.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The commands act on the shared NotaMed dataset, and its state (Browse, Insert or Edit) decides
// what each of them may do. A new prescription goes through the templates menu when templates fit
// the attendance; otherwise a blank row is appended at once. Saving stores the CID on the
// attendance first and posts the header afterwards. Removing a header and clearing its item tables
// share TransFatura, so one rollback undoes both. The CID picker can also write to the attendance
// directly, without waiting for the header to be saved.
struct ModeloPrescricao {
    QString titulo;
    int prescricao = 0;
    bool todos = false;
};

// The tables of the items, each with the column that links it to its header.
const struct {
    // Both names are spliced into the DELETE text of NotaMedBeforeDelete, because identifiers
    // cannot be bound as parameters. A new item table has to be listed here for that loop to clear
    // it.
    const char* tabela;
    const char* ligacao;
} TabelasItens[] = {
    {"NOTAMED2", "A_NOTAMED"},   {"NOTAMED3", "A_NOTAMED"},   {"NOTAMED4", "PRESCRICAO"},
    {"NOTAMED5", "PRESCRICAO"},  {"NOTAMED6", "PRESCRICAO"},  {"NOTAMED8", "PRESCRICAO"},
    {"NOTAMED9", "PRESCRICAO"},  {"NOTAMED10", "PRESCRICAO"}, {"NOTAMED12", "PRESCRICAO"},
    {"NOTAMED13", "PRESCRICAO"}, {"NOTAMEDDIETA", "PRESCRICAO"},
};

// The templates that fit the current attendance's type, of the logged user's professional
// or shared, by title.
QList<ModeloPrescricao> modelosDoAtendimento(TDados& dados, int tipo)
{
    // Type 1 reads AMB, type 2 reads EME and every other value, 7 for instance, reads INTER. The
    // callers pass the attendance's CODIGOPLA.
    const QString coluna = tipo == 1 ? QStringLiteral("AMB") : tipo == 2 ? QStringLiteral("EME") : QStringLiteral("INTER");
    db::Statement q(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    // arg() fills both %1 places with the column chosen above. A template whose column is NULL
    // counts as fitting, so only an explicit value other than "S" leaves it out.
    q.setSql(QStringLiteral("SELECT TITULO, PRESCRICAO, TODOS FROM PRESCRICAOMODELO WHERE (%1 = 'S' OR %1 IS NULL) "
                            "AND (A_MEDICOS = :M OR A_MEDICOS = 0) ORDER BY TITULO")
                 .arg(coluna));
    // A professional code that is blank or not a number converts to 0, and then both halves of the
    // condition ask for the shared templates alone.
    q.param(QStringLiteral("M")).setValue(dados.medicoatualsistema.trimmed().toInt());
    q.execute();
    QList<ModeloPrescricao> modelos;
    while (q.next())
        modelos.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toString().trimmed() == QLatin1String("S")});
    return modelos;
}

}  // namespace WS_UNIDADE
}  // namespace

// Returns false, with the menu untouched, when no template fits, so that the caller creates the
// blank prescription itself. True means the menu is on screen and nothing has been created yet:
// the row appears only when an entry is chosen. doBotao selects which blank entries are offered
// and which method they run.
bool TCad_NotaMed::MenuModelos(bool doBotao)
{
    const auto modelos = WS_UNIDADE::modelosDoAtendimento(dados_, LeAtendimentoDoCabecalho().codigopla);
    if (modelos.isEmpty())
        return false;
    QMenu* m = d_->PopupNovaPrescricao;
    // The menu object is reused, so entries of the previous opening have to go before the new ones
    // are added.
    m->clear();
    if (doBotao) {
        QAction* limpa = m->addAction(QStringLiteral("Nova Prescrição Limpa"));
        ui::connect(limpa, &QAction::triggered, this, [this] { NovaPrescricaoLimpa(); });
        m->setDefaultAction(limpa);
        ui::connect(m->addAction(QStringLiteral("Nova Prescrição de Intercorrência")), &QAction::triggered, this,
                    [this] { NovaPrescricaoIntercorrencia(); });
    } else {
        QAction* limpa = m->addAction(QStringLiteral("Prescrição Limpa"));
        ui::connect(limpa, &QAction::triggered, this, [this] { NovaParaAtendimento(); });
        m->setDefaultAction(limpa);
    }
    m->addSeparator();
    const auto& aplica = Ganchos_NotaMed().AplicaModelo;
    for (const auto& modelo : modelos) {
        QAction* a = m->addAction(modelo.titulo + (doBotao && modelo.todos ? QStringLiteral("* ") : QString()));
        a->setToolTip(QString::number(modelo.prescricao));
        // Without a registered hook the templates are still listed, but cannot be chosen.
        a->setEnabled(bool(aplica));
        // The entry fires after this method has returned and its list is gone, so number and title
        // are captured by value.
        const int prescricao = modelo.prescricao;
        const QString titulo = modelo.titulo;
        ui::connect(a, &QAction::triggered, this, [this, prescricao, titulo] {
            if (const auto& f = Ganchos_NotaMed().AplicaModelo)
                f(*this, prescricao, titulo);
        });
    }
    // popup() returns at once instead of waiting for a choice. The menu opens 5 pixels above the
    // top left corner of the Incluir button.
    m->popup(d_->Incluir->mapToGlobal(QPoint(0, -5)));
    return true;
}

void TCad_NotaMed::IncluirClick()
{
    if (!PodeIncluir())
        return;
    // Drops an attendance number left from earlier, which NovaParaAtendimento would otherwise
    // write into CODIGOCPS.
    numeroprontuario = 0;
    d_->w_CID10->setEnabled(true);
    if (!MenuModelos(true))
        NovaPrescricaoLimpa();
}

// Refuses only when four things hold together: BloquearAIH is "S", the attendance has CODIGOPLA 7,
// its convenio is found with FROMCONVENIO 10, and AIH20 is blank. The same attendance with AIH20
// filled passes, and so does one whose convenio is not found.
bool TCad_NotaMed::PodeIncluir()
{
    QString bloquear;
    BuscaParametro(QStringLiteral("BloquearAIH"), bloquear);
    const DadosDoAtendimento a = LeAtendimentoDoCabecalho();
    if (bloquear.trimmed() == QLatin1String("S") && a.codigopla == 7) {
        db::DataSet& conv = *dados_.Convenio;
        if (!conv.active())
            conv.open();
        // locate() moves the shared Convenio dataset, and FROMCONVENIO is read from the row it
        // lands on, so it has to stay first in the condition.
        if (conv.locate(QStringLiteral("CONVENIO"), a.convenio) &&
            conv.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10 && a.aih20.isEmpty()) {
            ui::Dialogs::warning(QStringLiteral("Não é possivel criar prescrição sem antes criar uma AIH \rPara o "
                                                "Paciente, Parametro: BloquearAIH"));
            return false;
        }
    }
    return true;
}

void TCad_NotaMed::NovaPrescricaoLimpa()
{
    // The list is loaded first when the dataset is closed, since a row can only be appended to an
    // open one.
    if (!NotaMed->active())
        ListaDoAtendimento(atendimento);
    NotaMed->append();
    d_->PageControl1->setCurrentIndex(0);
}

void TCad_NotaMed::NovaPrescricaoIntercorrencia()
{
    if (!NotaMed->active())
        ListaDoAtendimento(atendimento);
    NotaMed->append();
    // ActGravarExecute reads this mark when saving and then takes the user to the medication tab.
    NotaMed->field(QStringLiteral("INTERCORRENCIA")).setValue(QStringLiteral("S"));
    d_->PageControl1->setCurrentIndex(0);
}

void TCad_NotaMed::ActIncluirExecute()
{
    if (!MenuModelos(false))
        NovaParaAtendimento();
}

// Creates the row and saves it immediately, then puts NotaMed on the newest prescription that the
// logged professional has for the attendance on its A_DATAFAT day.
void TCad_NotaMed::NovaParaAtendimento()
{
    if (!NotaMed->active())
        ListaDoAtendimento(atendimento);
    NotaMed->append();
    // Only a positive number replaces the attendance the new row already carries.
    if (numeroprontuario > 0)
        NotaMed->field(QStringLiteral("CODIGOCPS")).setValue(numeroprontuario);
    // Has to precede the save below: GravaCidDigitado ignores the field while it is disabled.
    d_->w_CID10->setEnabled(true);
    d_->w_CID10->setFocus();
    d_->PageControl1->setCurrentIndex(0);
    ActGravarExecute();
    const DadosDoAtendimento a = LeAtendimentoDoCabecalho();
    if (a.codigocps <= 0)
        return;
    const QDate dia = a.dataFat;
    // The day is a half-open interval: for a dia of 10 March it runs from 10 March 00:00 up to,
    // but not including, 11 March 00:00. The highest A_NOTAMED wins when several match.
    const QVariant achada =
        db::scalar(*dados_.conexoes().Fatura,
                   QStringLiteral("SELECT FIRST 1 A_NOTAMED FROM NOTAMED WHERE A_MEDICOS = :M AND CODIGOCPS = :C AND "
                                  "DATAHORA >= :D0 AND DATAHORA < :D1 ORDER BY A_NOTAMED DESC"),
                   {{QStringLiteral("M"), dados_.medicoatualsistema.trimmed().toInt()},
                    {QStringLiteral("C"), a.codigocps},
                    {QStringLiteral("D0"), QDateTime(dia, QTime(0, 0))},
                    {QStringLiteral("D1"), QDateTime(dia.addDays(1), QTime(0, 0))}},
                   dados_.conexoes().TransFatura);
    if (!achada.isNull())
        NotaMed->locate(QStringLiteral("A_NOTAMED"), achada);
}

void TCad_NotaMed::ActEditarExecute()
{
    // A row already being edited or inserted is left alone, so a repeated command does not disturb
    // pending values.
    if (!NotaMed->active() || NotaMed->isEmpty() || NotaMed->state() != db::State::Browse)
        return;
    NotaMed->edit();
    d_->w_CID10->setEnabled(true);
    d_->w_DataHora->setFocus();
}

void TCad_NotaMed::ActGravarExecute()
{
    db::DataSet& n = *NotaMed;
    if (n.state() != db::State::Insert && n.state() != db::State::Edit)
        return;
    // Must run before the field is disabled, because GravaCidDigitado returns early on a disabled
    // field and the typed CID would be lost.
    GravaCidDigitado();
    d_->w_CID10->setEnabled(false);
    // Both answers are taken before post(), which ends the Insert state, and before UltimoClick
    // can change the current row.
    const bool nova = n.state() == db::State::Insert;
    const bool intercorrencia = n.field(QStringLiteral("INTERCORRENCIA")).asString() == QLatin1String("S");
    db::DataSet& cps1 = *dados_.CPS1;
    const QVariant cps = n.field(QStringLiteral("CODIGOCPS")).value();
    // Puts CPS1 on the prescription's attendance for the steps that follow. It comes after the CID
    // write, which returns CPS1 to the row it stood on before. A null CODIGOCPS leaves CPS1 where
    // it is.
    if (!cps.isNull() && (!cps1.active() || cps1.isEmpty() || cps1.field(QStringLiteral("CODIGOCPS")).value() != cps))
        dados_.PosicionaNaChave(cps1, cps);
    AvisoProrrogacao();
    n.post();
    if (!nova)
        return;
    UltimoClick();
    if (intercorrencia) {
        d_->PageControl1->setCurrentWidget(d_->TabMedicacao);
        d_->DBGrid2->setFocus();
    }
}

void TCad_NotaMed::ActCancelarExecute()
{
    // With a grid focused, the cancel goes to that grid's dataset without a question and the
    // command ends there.
    if (auto* grade = qobject_cast<ui::DBGrid*>(QApplication::focusWidget())) {
        if (db::DataSet* ds = grade->dataSet())
            ds->cancel();
        return;
    }
    if (NotaMed->state() != db::State::Insert && NotaMed->state() != db::State::Edit)
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Cancelar Atualizações no Registro?")))
        return;
    d_->w_CID10->setEnabled(false);
    NotaMed->cancel();
    // Cancelling the first insert of an empty list leaves no row to refresh.
    if (NotaMed->active() && !NotaMed->isEmpty())
        NotaMed->refresh();
}

void TCad_NotaMed::ExcluirClick()
{
    // From the list tab the command only moves the user to the medication tab; deleting takes a
    // second click there.
    if (d_->PageControl1->currentWidget() == d_->TabPrescricoes) {
        ui::Dialogs::information(QStringLiteral("Favor sair da aba Prescrições para poder excluir um prescrição"));
        d_->PageControl1->setCurrentWidget(d_->TabMedicacao);
        return;
    }
    if (!NotaMed->active() || NotaMed->isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Excluir Prescrição de nº ") +
                          NotaMed->field(QStringLiteral("A_NOTAMED")).asString() + QStringLiteral("?")))
        return;
    try {
        NotaMed->remove();
    } catch (...) {
        // Undoes item rows already deleted on this transaction, so a header that could not be
        // removed keeps its items. The exception then goes on to the caller.
        dados_.conexoes().TransFatura->rollbackWork();
        throw;
    }
    UltimoClick();
}

void TCad_NotaMed::NotaMedBeforeDelete()
{
    using namespace WS_UNIDADE;
    // The change guard comes before anything is counted or deleted.
    VerificaAlteracao();
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    const QVariant numero = NotaMed->field(QStringLiteral("A_NOTAMED")).value();
    const QVariantMap chave{{QStringLiteral("N"), numero}};
    // A prescription whose exams reached the account or whose drugs the pharmacy took
    // keeps its rows: removing them would leave charges and dispensings without origin.
    const int presos =
        db::scalar(banco, QStringLiteral("SELECT COUNT(*) FROM NOTAMED3 WHERE A_NOTAMED = :N AND CPSIMPOR IS NOT NULL"),
                   chave, tr)
            .toInt() +
        db::scalar(banco, QStringLiteral("SELECT COUNT(*) FROM NOTAMED2 WHERE A_NOTAMED = :N AND NUMEROREF IS NOT NULL"),
                   chave, tr)
            .toInt();
    // The two counts are added: one billed exam and two dispensed drugs give 3, and anything above
    // 0 refuses the delete.
    if (presos > 0)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Prescrição com exame lançado na conta ou item dispensado pela "
                                                      "farmácia.\rImpossível excluir."));
    // The items go with their header, in the transaction the header's delete commits.
    for (const auto& t : TabelasItens)
        db::exec(banco,
                 QStringLiteral("DELETE FROM %1 WHERE %2 = :N").arg(QString::fromLatin1(t.tabela),
                                                                   QString::fromLatin1(t.ligacao)),
                 chave, tr);
}

void TCad_NotaMed::AuditoriaClick()
{
    db::DataSet& n = *NotaMed;
    if (!n.active() || n.isEmpty())
        return;
    // A user code without a row in USUARIOS gives an empty name, not an error.
    auto nome = [this](const QVariant& usuario) {
        return db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :U"),
                          {{QStringLiteral("U"), usuario}}, dados_.conexoes().TransFatura)
            .toString();
    };
    auto data = [](const db::Field& f) {
        return f.isNull() ? QString() : f.asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    };
    QString texto = QStringLiteral("Responsável pela inclusão:") + nome(n.field(QStringLiteral("USER1")).value()) +
                    QStringLiteral("\rData da Inclusão:") + data(n.field(QStringLiteral("DATA1")));
    // The change lines appear only when USER2 is filled, so a record never altered shows its
    // inclusion alone.
    if (!n.field(QStringLiteral("USER2")).isNull())
        texto += QStringLiteral("\rResponsável pela Ult. Alteração:") + nome(n.field(QStringLiteral("USER2")).value()) +
                 QStringLiteral("\rData da Alteração:") + data(n.field(QStringLiteral("DATA2")));
    ui::Dialogs::message(ui::Error, texto, {ui::Button::Ok});
}

void TCad_NotaMed::BuscaProfissional()
{
    db::DataSet& n = *NotaMed;
    // A browsed row is put into edit before the picker opens, so that the choice has somewhere to
    // go. An empty list stays in Browse and the next test ends the command.
    if (n.state() == db::State::Browse && !n.isEmpty())
        n.edit();
    if (n.state() != db::State::Insert && n.state() != db::State::Edit)
        return;
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    // Only a result of 1 counts as a choice; otherwise A_MEDICOS keeps its value and the row stays
    // in edit.
    if (Consulta->ShowMedicos() == 1)
        n.field(QStringLiteral("A_MEDICOS")).setValue(Consulta->A_Medicos());
}

void TCad_NotaMed::w_CID10KeyDown()
{
    // The chosen CID is stored on the attendance, so without one the picker is not opened.
    if (atendimentoDoCabecalho() <= 0)
        return;
    if (!ConsultaCID)
        CriaConsultaCID();
    ConsultaCID->usuario = QString::number(dados_.UsuarioLogado());
    if (ConsultaCID->ShowCid10() != 1)
        return;
    // Written straight away, without waiting for the header's save. The field is then refilled
    // from the database, so GravaCidDigitado finds no difference later and does not write it
    // again.
    GravaCidDoAtendimento(ConsultaCID->CID10());
}

void TCad_NotaMed::w_CID10MouseDown()
{
    const QString codigo = d_->w_CID10->text().trimmed();
    // Clears the tip so that the description of an earlier code does not linger over an empty
    // field.
    if (codigo.isEmpty()) {
        d_->w_CID10->setToolTip(QString());
        return;
    }
    const QVariant descricao = db::scalar(*dados_.conexoes().Fatura,
                                          QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :C"),
                                          {{QStringLiteral("C"), codigo}}, dados_.conexoes().TransFatura);
    d_->w_CID10->setToolTip(QStringLiteral("CID: ") + descricao.toString());
}

// Opens the same picker for consultation: unlike w_CID10KeyDown, it ignores the result and writes
// nothing to the attendance.
void TCad_NotaMed::BotaoCIDClick()
{
    if (!ConsultaCID)
        CriaConsultaCID();
    ConsultaCID->usuario = QString::number(dados_.UsuarioLogado());
    ConsultaCID->ShowCid10();
}
