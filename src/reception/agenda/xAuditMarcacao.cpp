/*
 * Shows the audit rows of one appointment in a read-only grid, with the change texts of all those
 * rows joined in a memo below. The constructor prepares the query and the widgets but opens
 * nothing; each show event runs FormActivate, which binds the number of the current Marcacao row
 * and opens the query. Clicks on the two headings arrive through an event filter, as QLabel has no
 * click signal, and show the database session's user.
 */
#include "reception/agenda/xAuditMarcacao.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

TAuditMarcacao::TAuditMarcacao(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("AuditMarcacao"));
    setWindowTitle(QStringLiteral("Auditoria na Marcação de Consulta/Exames"));
    const TDados::Conexoes& c = dados.conexoes();
    Auditoria = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    Auditoria->setObjectName(QStringLiteral("Auditoria"));
    // One line per user of the change; a change whose users are unknown is still listed.
    Auditoria->sql().setLines(
        {QStringLiteral("SELECT A.NUMERO, A.DATA, A.HORA, U.A_NOME AS USUARIO, A.DATAUSER2, A.PACIENTE, A.CONVENIO, "
                        "M.A_NOME AS MEDICO, A.STATUS, DECODE(A.TIPO_MOV, 'A', 'ALTEROU', 'I', 'INCLUIU', 'D', 'DELETOU') "
                        "AS OQUEFEZ, CAST(SUBSTRING(A.ALTEROU FROM 1 FOR 2000) AS VARCHAR(2000)) AS ALTEROU"),
         QStringLiteral("FROM MARCACAO_AUDITORIA A"),
         QStringLiteral("LEFT JOIN USUARIOS U ON (U.CODIGO = A.USER2 OR U.CODIGO = A.USER1)"),
         QStringLiteral("LEFT JOIN MEDICOS M ON (M.A_MEDICOS = A.A_MEDICOS)"),
         QStringLiteral("WHERE A.NUMERO = :NUMERO"),
         QStringLiteral("ORDER BY A.DATAUSER2, A.ID")});
    DSAuditoria = std::make_unique<db::DataSource>(Auditoria.get());

    auto* raiz = new QVBoxLayout(this);
    Panel1 = new QLabel(QStringLiteral("Historico de Mudanças no Registro de Marcação"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    raiz->addWidget(Panel1);
    DBGrid1 = new ui::DBGrid(DSAuditoria.get(), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditingEnabled(false);
    DBGrid1->setGridReadOnly(true);
    // ALTEROU is selected but has no column here, because FormActivate puts its text in Memo1.
    const struct {
        const char* campo;
        const char* titulo;
    } colunas[] = {{"NUMERO", "Número"},      {"DATA", "Data"},        {"HORA", "Hora"},        {"USUARIO", "Usuário"},
                   {"DATAUSER2", "Movimento"}, {"PACIENTE", "Paciente"}, {"CONVENIO", "Convênio"}, {"MEDICO", "Médico"},
                   {"STATUS", "Status"},      {"OQUEFEZ", "O que fez"}};
    for (const auto& col : colunas)
        DBGrid1->addColumn(QString::fromLatin1(col.campo), QString::fromUtf8(col.titulo));
    raiz->addWidget(DBGrid1);
    Panel2 = new QLabel(QStringLiteral("Log de Mudanças"), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    raiz->addWidget(Panel2);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    raiz->addWidget(Memo1);
    Panel1->installEventFilter(this);
    Panel2->installEventFilter(this);
    resize(900, 480);
}

// Defined here because the header only forward-declares DataSet and DataSource, and unique_ptr
// needs the complete types to delete them.
TAuditMarcacao::~TAuditMarcacao() = default;

void TAuditMarcacao::showEvent(QShowEvent* e)
{
    // The list is read again at each show, so a dialog kept and reopened follows the appointment
    // that is current by then.
    QDialog::showEvent(e);
    ui::guarded([this] { FormActivate(); });
}

bool TAuditMarcacao::eventFilter(QObject* alvo, QEvent* e)
{
    // The release of any mouse button counts as a click. Returning true consumes it; other events
    // go on to the base class.
    if ((alvo == Panel1 || alvo == Panel2) && e->type() == QEvent::MouseButtonRelease) {
        ui::guarded([this] { Panel1Click(); });
        return true;
    }
    return QDialog::eventFilter(alvo, e);
}

void TAuditMarcacao::FormActivate()
{
    // The query is closed before the new number is bound, so that open runs it again for this
    // appointment.
    Auditoria->close();
    Auditoria->param(QStringLiteral("NUMERO")).setValue(dados_.Marcacao->field(QStringLiteral("NUMERO")).value());
    Auditoria->open();
    QStringList linhas;
    // The controls are detached while the loop walks the rows, so the grid does not follow each
    // step. The cursor is back on the first row before they are attached again.
    Auditoria->disableControls();
    for (Auditoria->first(); !Auditoria->eof(); Auditoria->next())
        linhas << Auditoria->field(QStringLiteral("ALTEROU")).asString();
    Auditoria->first();
    Auditoria->enableControls();
    Memo1->setPlainText(linhas.join(QLatin1Char('\n')));
}

void TAuditMarcacao::Panel1Click()
{
    // The name comes from a Firebird session variable, not from the program's own login data; a
    // null result leaves the message ending at the colon.
    const QVariant usuario = agenda::Valor(
        dados_, QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'USUARIO') FROM RDB$DATABASE"), {});
    ui::Dialogs::information(QStringLiteral("usuário da Sessão do banco: ") + usuario.toString());
}
