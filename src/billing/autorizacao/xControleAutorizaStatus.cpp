// Following an item up: the status menu, the values typed in the list and the stamps they
// leave, clearing the authorization date, the XML batch, deactivation instead of deletion,
// and the audit box.
#include <QAction>
#include <QDateTime>
#include <QMenu>

#include "billing/autorizacao/xControleAutoriza.h"
#include "core/xMensagens.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"

// Builds the grid's status menu and carries out its commands on the current or listed rows of
// Solicitacao. Changes take two routes. Menu commands that set a status send an UPDATE straight to
// SolicitaGuia2, commit, and then reopen the dataset so the list shows it. Typed values, the
// cleared date and deactivation go through the dataset's own edit and post, where the field
// validators may raise STATUS and stamp user and time. Everything runs in the one TransFatura
// transaction, so a commit made by any command also covers whatever else is pending in it.
void TControleAutoriza::montaMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Colocar Como"))->setEnabled(false);
    // Each entry pairs the address of the member that receives the action with the code written to
    // STATUS. The order here is only the menu order; the numbers are stored data and also appear
    // in the tests for 2 and 7 elsewhere in the class.
    const struct {
        QAction** acao;
        const char* texto;
        int status;
    } entradas[] = {
        {&Solicitado1, "Solicitado", 0}, {&EnviadoFax1, "Enviado Fax", 1}, {&XML1, "XML", 7},
        {&Negado1, "Negado", 4},         {&Autorizado1, "Autorizado", 2}, {&Marcado1, "Marcado", 3},
        {&Faturado1, "Faturado", 5},     {&Cancelado1, "Cancelado", 6},
    };
    for (const auto& e : entradas) {
        *e.acao = PopupMenu1->addAction(QString::fromUtf8(e.texto));
        // Copied by value because the handler runs long after this loop and its local table are
        // gone.
        const int status = e.status;
        connect(*e.acao, &QAction::triggered, this, ui::guard([this, status] { ColocarComo(status); }));
    }
    PopupMenu1->addSeparator();
    LimparDataAutorizacao1 = PopupMenu1->addAction(QStringLiteral("Limpar Data da Autorização"));
    MarcarTodosXML1 = PopupMenu1->addAction(QStringLiteral("Marcar todos para Envio de XML"));
    connect(LimparDataAutorizacao1, &QAction::triggered, this, ui::guard([this] { LimparDataAutorizacaoClick(); }));
    connect(MarcarTodosXML1, &QAction::triggered, this, ui::guard([this] { MarcarTodosXMLClick(); }));
    // Qt emits this signal only while the grid's context menu policy is CustomContextMenu, which
    // has to be set outside this method.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
}

// Writes one row's status by its INDICE and leaves the commit to the caller, which lets the XML
// batch run many updates before a single commit. The UPDATE bypasses the dataset, so neither the
// STATUS validator nor the stamps take part, and open rows stay stale until they are reopened.
void TControleAutoriza::ExecutaStatus(int status, const QVariant& indice)
{
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    q.setSql(QStringLiteral("UPDATE SolicitaGuia2 SET STATUS = :STATUS WHERE SolicitaGuia2.INDICE = :INDICE"));
    q.param(QStringLiteral("STATUS")).setValue(status);
    q.param(QStringLiteral("INDICE")).setValue(indice);
    q.execute();
}

void TControleAutoriza::ColocarComo(int status)
{
    db::DataSet& s = *Solicitacao;
    if (!s.active() || s.isEmpty())
        return;
    // Settles an edit still open in the list before DATA and INDICE are read and the row is
    // updated behind the dataset's back.
    s.checkBrowseMode();
    // Only status 2 demands a date: choosing 2 on a row without DATA stops before the UPDATE,
    // while 3 on the same row goes through.
    if (status == 2 && s.field(QStringLiteral("DATA")).isNull()) {
        ui::Dialogs::error(QStringLiteral("É necessário colocar a data de autorização antes de colocar como autorizado"));
        return;
    }
    ExecutaStatus(status, s.field(QStringLiteral("INDICE")).value());
    // At once, so that the other workstations see it and nothing waits for a later post.
    d.conexoes().TransFatura->commitWork();
    // The row was changed by SQL, so the list must be read again; Conta follows the reopening to
    // work on the fresh rows.
    s.close();
    s.open();
    s.first();
    Conta();
}

void TControleAutoriza::MarcarTodosXMLClick()
{
    db::DataSet& s = *Solicitacao;
    if (!s.active() || s.isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Você tem certeza?")))
        return;
    s.checkBrowseMode();
    // The loop moves the cursor through the whole list, so the grid is detached meanwhile. Both
    // the normal and the exception path must enable the controls again.
    s.disableControls();
    try {
        for (s.first(); !s.eof(); s.next())
            ExecutaStatus(7, s.field(QStringLiteral("INDICE")).value());
    } catch (...) {
        s.enableControls();
        throw;
    }
    s.enableControls();
    // One commit after the last row, reached only when no update threw.
    d.conexoes().TransFatura->commitWork();
    s.close();
    s.open();
    Conta();
}

void TControleAutoriza::LimparDataAutorizacaoClick()
{
    db::DataSet& s = *Solicitacao;
    if (!s.active() || s.isEmpty())
        return;
    // A row already being edited keeps its typed values, and they are posted together with the
    // cleared date.
    if (s.state() == db::State::Browse)
        s.edit();
    // The DATA validator ignores null, so clearing the date leaves STATUS and the authorization
    // stamp as they were.
    s.field(QStringLiteral("DATA")).clear();
    s.post();
}

// Puts the logged-in user and the current time into the two named fields without posting. The row
// must already be in edit, as it is while a typed value is validated; the stamp is then saved by
// the same post as that value.
void TControleAutoriza::Carimbo(const char* usuario, const char* data)
{
    Solicitacao->field(QString::fromLatin1(usuario)).setValue(d.UsuarioLogado());
    Solicitacao->field(QString::fromLatin1(data)).setValue(QDateTime::currentDateTime());
}

void TControleAutoriza::ValidacoesDosCampos()
{
    db::DataSet& s = *Solicitacao;
    // Guards against moving a request backwards: a row at 0 or 1 rises to 2 when a password or
    // date is typed, while one at 3 stays at 3.
    const auto abaixoDeAutorizado = [&s] { return s.field(QStringLiteral("STATUS")).asInteger() < 2; };
    s.field(QStringLiteral("SENHA")).onValidate = [&s, abaixoDeAutorizado](db::Field& f) {
        if (!f.asString().trimmed().isEmpty() && abaixoDeAutorizado())
            s.field(QStringLiteral("STATUS")).setValue(2);
    };
    s.field(QStringLiteral("DATA")).onValidate = [this, &s, abaixoDeAutorizado](db::Field& f) {
        if (!f.isNull() && abaixoDeAutorizado()) {
            s.field(QStringLiteral("STATUS")).setValue(2);
            Carimbo("USERAUTORIZACAO", "DATAAUTORIZADO");
        }
    };
    s.field(QStringLiteral("AVISOU")).onValidate = [this](db::Field& f) {
        const QString v = f.asString().trimmed();
        if (v != QLatin1String("S") && v != QLatin1String("N") && v != QLatin1String("s") && v != QLatin1String("n"))
            ui::Dialogs::warning(QStringLiteral("Valores Premitidos apenas \"S\" ou \"N\"!"));
        if (v == QLatin1String("S"))
            Carimbo("USERAVISADO", "DATAAVISADO");
    };
    s.field(QStringLiteral("AVISOU")).editMask = QStringLiteral(">L;0;_");
    // The handlers keep the bare pointers usuario and data, so callers must pass string literals
    // or other text that outlives the dataset's fields.
    const auto carimbaQuandoPreenchido = [this](const char* campo, const char* usuario, const char* data) {
        Solicitacao->field(QString::fromLatin1(campo)).onValidate = [this, usuario, data](db::Field& f) {
            if (!f.isNull() && !f.asString().trimmed().isEmpty())
                Carimbo(usuario, data);
        };
    };
    carimbaQuandoPreenchido("DATAENVIO", "USERENVIADO", "DATAENVIADO");
    carimbaQuandoPreenchido("MOTIVO", "USERMOTIVO", "DATAMOTIVO");
    carimbaQuandoPreenchido("DATAMARCACAO", "USERMARCADO", "DATAMARC");
    // Covers values set through this field, and null passes. The menu's 6 and 7 reach the table
    // through ExecutaStatus and do not meet this range.
    s.field(QStringLiteral("STATUS")).onValidate = [](db::Field& f) {
        if (!f.isNull() && (f.asInteger() < 0 || f.asInteger() > 5))
            ui::Dialogs::refuse(ui::Error, QStringLiteral("O valor deve estar entre 0 e 5"));
    };
    s.field(QStringLiteral("A_CID")).editMask = QStringLiteral("!>L009;0;_");
    for (const char* c : {"A_DATA", "DATA", "VALIDADE", "DATAENVIO", "MARCACAOREAL"})
        s.field(QString::fromLatin1(c)).displayFormat = QStringLiteral("dd/MM/yyyy");
}

void TControleAutoriza::SolicitacaoBeforePost()
{
    ChecaMarcacao();
    // Gives a row with no deactivation mark an explicit 0; the 1 set by ExcluirClick is not null
    // and so survives.
    if (Solicitacao->field(QStringLiteral("DESATIVAR")).isNull())
        Solicitacao->field(QStringLiteral("DESATIVAR")).setValue(0);
}

void TControleAutoriza::SolicitacaoAfterPost() { ReabreNoMesmo(*Solicitacao); }

// Commits first, then refreshes, so that the rows read back already include the committed change.
void TControleAutoriza::ReabreNoMesmo(db::DataSet& ds)
{
    d.conexoes().TransFatura->commitWork();
    ds.refresh();
}

void TControleAutoriza::ExcluirClick()
{
    db::DataSet& s = *Solicitacao;
    if (!s.active() || s.isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Excluir Registro?")))
        return;
    const QString motivo =
        ui::Dialogs::inputBox(QStringLiteral("Exclusão Autorização/Solicitação"), QStringLiteral("Motivo"));
    // The trimmed copy serves only the emptiness test: a reason of three blanks is refused, while
    // "erro " is stored as typed, with its trailing blank.
    QString semFim = motivo;
    while (!semFim.isEmpty() && semFim.back().isSpace())
        semFim.chop(1);
    if (semFim.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Não é possível excluir a 'Autorização/Solicitação' sem um motivo"));
        return;
    }
    s.disableControls();
    try {
        s.checkBrowseMode();
        s.edit();
        s.field(QStringLiteral("DESATIVARMOTIVO")).setValue(motivo);
        s.field(QStringLiteral("DESATIVAR")).setValue(1);
        s.field(QStringLiteral("USERDESATIVAR")).setValue(d.UsuarioLogado());
        s.field(QStringLiteral("DATADESATIVAR")).setValue(QDateTime::currentDateTime());
        s.post();
    } catch (...) {
        // A failure may come before edit() or after the post has ended it, so the edit is
        // cancelled only if one is still open. The original exception then goes on to the caller.
        if (s.state() == db::State::Edit)
            s.cancel();
        s.enableControls();
        throw;
    }
    s.enableControls();
    s.close();
    s.open();
    Conta();
}

void TControleAutoriza::BotaoAuditoriaClick()
{
    db::DataSet& s = *Solicitacao;
    if (!s.active() || s.isEmpty())
        return;
    const auto nome = [this](const QVariant& codigo) {
        return agenda::Valor(d, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                             {{QStringLiteral("C"), codigo}})
            .toString()
            .trimmed();
    };
    const auto valor = [&s](const char* c) { return s.field(QString::fromLatin1(c)).asString(); };
    QString texto = QStringLiteral("Responsável pela inclusão:") + nome(s.field(QStringLiteral("USER1")).value()) +
                    QStringLiteral("\rData da Inclusão:") + valor("DATA1");
    // Adds one block to the text, or nothing when the user code is 0, so steps that have not
    // happened leave no empty lines. The inclusion block above is written without this test.
    const auto passo = [&](const char* usuario, const QString& rotulo, const QString& rotuloData, const char* data) {
        const int codigo = s.field(QString::fromLatin1(usuario)).asInteger();
        if (codigo == 0)
            return;
        texto += QStringLiteral("\r\r") + rotulo + nome(codigo) + QStringLiteral("\r") + rotuloData + valor(data);
    };
    const QString noDia = QStringLiteral("No dia   : ");
    passo("USER2", QStringLiteral("Responsável pela Ult. Alteração:"), QStringLiteral("Data da Alteração:"), "DATA2");
    passo("USERENVIADO", QStringLiteral("Responsável pelo Envio  :"), noDia, "DATAENVIO");
    passo("USERAVISADO", QStringLiteral("Responsável pelo Aviso  :"), noDia, "DATAAVISADO");
    passo("USERMOTIVO", QStringLiteral("Responsável pelo Motivo  :"), noDia, "DATAMOTIVO");
    passo("USERMARCADO", QStringLiteral("Responsável pela Marcação  :"), noDia, "DATAMARC");
    passo("USERAUTORIZACAO", QStringLiteral("Responsável pela Autorização  :"), noDia, "DATAAUTORIZADO");
    ExibeMensagem(texto, 1);
}
