// The therapy sessions below the agenda: a session's defaults, the patient taken from its
// attendance, the attendance's authorised sessions, the attendance picker of the grid,
// the reload after each change and the history of the session's patient.
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>

#include <QCalendarWidget>

#include "data/agenda/xAgendaComum.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Modal.h"
#include "reception/xMostraProntuario.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xRegMarcacaoGrade.h"

namespace {

// Both the choice offered in the STATUS column and the value counted in MarcaSessoesBeforePost.
// Changing the text would leave sessions already stored with it out of the count.
const QString kSessaoAtendida = QStringLiteral("Já Atendido");

// The columns from which the attendance picker opens, by button or by key. The name column is
// included although it is read-only, since its content follows from the attendance.
bool colunaDoAtendimento(const QString& campo)
{
    return campo.compare(QLatin1String("CODIGOCPS"), Qt::CaseInsensitive) == 0
           || campo.compare(QLatin1String("A_NOME"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Links the fields in a chain: the attendance (CODIGOCPS) supplies the patient code, whose own
// check supplies the name. The handlers are set on the dataset, so they hold for typed values and
// for those the picker sets.
void TRegMarcacao::montaSessoes()
{
    db::DataSet& s = *MarcaSessoes;
    s.addField(QStringLiteral("CODIGOCPS"), db::FieldType::Integer).onValidate = [this](db::Field& c) {
        MarcaSessoesCODIGOCPSValidate(c);
    };
    s.addField(QStringLiteral("CODIGOPAC"), db::FieldType::Integer).onValidate = [this](db::Field& c) {
        MarcaSessoesCODIGOPACValidate(c);
    };
    s.afterInsert = [this](db::DataSet& d) { MarcaSessoesAfterInsert(d); };
    s.beforePost = [this](db::DataSet& d) { MarcaSessoesBeforePost(d); };
    // Commit, reload and back to the same row.
    Dados->RegistraChave(s, QStringLiteral("INDICE"));
    s.afterPost = [](db::DataSet& d) { Dados->PacienteAfterPost(d); };
    s.afterDelete = [](db::DataSet& d) { Dados->PacienteAfterPost(d); };

    struct Coluna {
        const char* campo;
        const char* titulo;
        bool soLeitura;
    };
    // Patient code and name are read-only because the validation of CODIGOCPS and CODIGOPAC fills
    // them.
    const Coluna colunas[] = {{"DATA", "Data", false},          {"HORAENTRADA", "Entrada", false},
                              {"HORASAIDA", "Saída", false},     {"CODIGOCPS", "CPS", false},
                              {"CODIGOPAC", "Cód", true},        {"A_NOME", "Paciente", true},
                              {"OBSERVACAO", "Observação", false}, {"STATUS", "Condição", false}};
    for (const Coluna& c : colunas) {
        // The titles have accents and are read as UTF-8; the field names are plain ASCII.
        ui::GridColumn& coluna = DBFisioterapia->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
        coluna.readOnly = c.soLeitura;
        if (QLatin1String(c.campo) == QLatin1String("CODIGOCPS"))
            coluna.ellipsis = true;
        if (QLatin1String(c.campo) == QLatin1String("STATUS"))
            coluna.pickList = {QStringLiteral("Marcado"), kSessaoAtendida, QStringLiteral("Não compareceu"),
                               QStringLiteral("Cancelado")};
    }
    DBFisioterapia->setEditingEnabled(true);
    DBFisioterapia->onEllipsis = [this](ui::DBGrid&, const QString& campo) { DBFisioterapiaEditButtonClick(campo); };
    DBFisioterapia->onDblClick = [this](ui::DBGrid&) { DBFisioterapiaDblClick(); };
    // The key handler exists only on TGradeMarcacao. With another kind of grid the picker still
    // opens from the column's button.
    if (auto* grade = dynamic_cast<TGradeMarcacao*>(DBFisioterapia))
        grade->aoTeclar = [this](QKeyEvent* e) { return DBFisioterapiaKeyDown(e); };
}

// The session falls on the day selected in the calendar, at midnight, while the entry time is the
// present one. One clock reading serves all the time fields, so they cannot differ among
// themselves.
void TRegMarcacao::MarcaSessoesAfterInsert(db::DataSet& d)
{
    const QDateTime agora = QDateTime::currentDateTime();
    d.field(QStringLiteral("DATA")).setValue(QDateTime(w_Data->selectedDate(), QTime(0, 0)));
    d.field(QStringLiteral("DATASINC")).setValue(agora);
    d.field(QStringLiteral("DATA2")).setValue(agora);
    d.field(QStringLiteral("HORAENTRADA")).setValue(agenda::HoraDoDia(agora.time()));
    d.field(QStringLiteral("STATUS")).setValue(QStringLiteral("Marcado"));
}

// An empty attendance, or one that yields no patient, leaves the patient code as it stands.
void TRegMarcacao::MarcaSessoesCODIGOCPSValidate(db::Field& campo)
{
    if (campo.isNull())
        return;
    const QVariant paciente = agenda::Valor(*Dados, QStringLiteral("SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS"),
                                            {{QStringLiteral("CODIGOCPS"), campo.asInteger()}});
    if (!paciente.isNull())
        campo.dataSet().field(QStringLiteral("CODIGOPAC")).setValue(paciente);
}

// Fills the session's name from the registry and stops an unknown or deactivated patient. A code
// of 0, which an empty field also gives, is let through without a lookup.
void TRegMarcacao::MarcaSessoesCODIGOPACValidate(db::Field& campo)
{
    const qint64 codigopac = campo.asLargeInt();
    if (codigopac == 0)
        return;
    const QVariantMap p = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT CODIGOPAC, A_NOME, TELEFONE, CONVENIO, OBSERVACAO, VALIDADE, ATIVO, CONVPLANO "
                       "FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
        {{QStringLiteral("CODIGOPAC"), codigopac}});
    // An empty map means no such patient. No return follows the refusals: the method relies on
    // refuse not coming back, otherwise the name would be filled in regardless.
    if (p.isEmpty())
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Paciente não Cadastrado!"));
    if (p.value(QStringLiteral("ATIVO")).toString() == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Paciente se encontra desativadoImpossivel Cadastrar"));
    QString nome = p.value(QStringLiteral("A_NOME")).toString();
    // Cuts blanks at the end only; those at the start of the name stay.
    while (!nome.isEmpty() && nome.back().isSpace())
        nome.chop(1);
    campo.dataSet().field(QStringLiteral("A_NOME")).setValue(nome);
    const QString observacao = p.value(QStringLiteral("OBSERVACAO")).toString();
    if (!observacao.trimmed().isEmpty())
        ui::Dialogs::information(QStringLiteral("Observação Importante!\r") + observacao);
}

// Lets a session be stored only while the attendance's DIARIA exceeds the number of its other
// attended sessions. The rule applies whatever the status of the session being posted. Without an
// attendance both numbers stay 0 and the post is refused.
void TRegMarcacao::MarcaSessoesBeforePost(db::DataSet& d)
{
    const db::Field& cps = d.field(QStringLiteral("CODIGOCPS"));
    int diaria = 0, atendidas = 0;
    if (!cps.isNull()) {
        // Runs in TransFatura, because the row lock lasts as long as the transaction that took it.
        db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        // The attendance row is locked until this post is committed, so that a session
        // posted at the same time elsewhere counts this one.
        q.setSql(QStringLiteral("SELECT DIARIA FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS WITH LOCK"));
        q.param(QStringLiteral("CODIGOCPS")).setValue(cps.asInteger());
        q.execute();
        // An attendance that is not found, or has no DIARIA, counts as 0 and so leads to the
        // refusal.
        if (q.next())
            diaria = q.value(0).toInt();
        // The count below uses IS DISTINCT FROM because a new session may have no INDICE yet: a
        // plain <> against null would match no row and count nothing.
        q.close();
        // The session being posted is not counted: a note on an attended session is no
        // further session.
        atendidas = agenda::Valor(*Dados,
                                  QStringLiteral("SELECT COUNT(*) FROM MARCASESSOES WHERE CODIGOCPS = :CODIGOCPS "
                                                 "AND STATUS = :ATENDIDO AND INDICE IS DISTINCT FROM :INDICE"),
                                  {{QStringLiteral("CODIGOCPS"), cps.asInteger()},
                                   {QStringLiteral("ATENDIDO"), kSessaoAtendida},
                                   {QStringLiteral("INDICE"), d.field(QStringLiteral("INDICE")).value()}})
                        .toInt();
    }
    // With DIARIA 10, nine other attended sessions let this one through (10 <= 9 is false); ten
    // refuse it.
    if (diaria <= atendidas) {
        // The refusal keeps no lock on the attendance: nothing else of the book is pending.
        Dados->conexoes().TransFatura->commitWork();
        ui::Dialogs::refuse(ui::Error, QStringLiteral("É necessário gerar outra CPS para esse atendimento de fisioterapia."));
    }
}

// Shared by the grid's button and keys. The picker is created once and kept, so its result has to
// be reset before each showing.
void TRegMarcacao::escolheAtendimentoDaSessao()
{
    if (!ConsultaAPac)
        ConsultaAPac = std::make_unique<TConsultaAPac>(this);
    ConsultaAPac->setWindowTitle(QStringLiteral("Atendimentos por Paciente"));
    // "0" stands for nothing chosen; if it is still there after the dialog closes, the session is
    // left untouched.
    ConsultaAPac->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*ConsultaAPac);
    if (ConsultaAPac->Resultado->text() == QLatin1String("0"))
        return;
    db::DataSet& s = *MarcaSessoes;
    // A row already being inserted or edited keeps its state and its other values.
    if (s.state() == db::State::Browse)
        s.edit();
    // Only the attendance is set here; its validation brings the patient code and the name.
    s.field(QStringLiteral("CODIGOCPS")).setValue(int(ConsultaAPac->CodigoCPSno()));
}

void TRegMarcacao::DBFisioterapiaEditButtonClick(const QString& campo)
{
    if (colunaDoAtendimento(campo))
        escolheAtendimentoDaSessao();
}

// True tells the grid that the key has been used up. F1 or a letter opens the picker; digits are
// passed on, so an attendance number can still be typed.
bool TRegMarcacao::DBFisioterapiaKeyDown(QKeyEvent* tecla)
{
    const int k = tecla->key();
    // Ctrl and Alt combinations such as Ctrl+C stay with the grid; Shift with a letter still
    // counts as a letter.
    const bool busca = k == Qt::Key_F1
                       || (k >= Qt::Key_A && k <= Qt::Key_Z && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    const db::Field* campo = DBFisioterapia->selectedField();
    if (!busca || !campo || !colunaDoAtendimento(campo->fieldName()))
        return false;
    escolheAtendimentoDaSessao();
    return true;
}

// The window is kept between calls, so all four values are set again each time before it is shown.
void TRegMarcacao::DBFisioterapiaDblClick()
{
    db::DataSet& s = *MarcaSessoes;
    if (!s.active() || s.isEmpty())
        return;
    if (!MostraProntuario)
        MostraProntuario = std::make_unique<TMostraProntuario>(*Dados, this);
    // Marcacao receives the patient's code here, not an appointment number.
    MostraProntuario->Marcacao = s.field(QStringLiteral("CODIGOPAC")).asString();
    // The session's visit is the one "&Incluir sessão" charges.
    MostraProntuario->xCodigocps = s.field(QStringLiteral("CODIGOCPS")).asString();
    // Day and time come from separate fields: DATA is filled with midnight on insert, and the
    // entry time is in HORAENTRADA.
    MostraProntuario->Data = s.field(QStringLiteral("DATA")).asDateTime().date();
    MostraProntuario->Hora = s.field(QStringLiteral("HORAENTRADA")).asDateTime().time();
    ui::Modal::exec(*MostraProntuario);
}
