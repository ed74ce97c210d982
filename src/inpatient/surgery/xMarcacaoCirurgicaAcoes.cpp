// The actions on the day grid's current booking besides editing it: the start time, the
// patient who did not come, clearing a booking with its logged reason, and the two panels
// that move ("Remarcar") or copy ("Copiar/Retorno") a booking into another row.
#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QPushButton>

#include "data/xDados.h"
#include "core/xPrograma.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "inpatient/surgery/xSalaCirurgia.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Prata marks a panel at rest and Vermelho the one holding a booking. soltaRetida turns both back
// to silver before a hold starts, so the two are not red together.
const QString Prata = QStringLiteral("background-color: silver;");
const QString Vermelho = QStringLiteral("background-color: red; color: white;");

// Times of the day are stored on the zero day of the database's dates.
QDateTime horaDoDia(const QTime& t)
{
    // Milliseconds are dropped, so 14:35:20.480 is stored as 1899-12-30 14:35:20.
    return QDateTime(QDate(1899, 12, 30), QTime(t.hour(), t.minute(), t.second()));
}

// True while the row has typed changes not yet posted; RemarcarClick uses it to know whether there
// is something to cancel.
bool emEdicao(const db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

bool temPaciente(db::DataSet& ds)
{
    // The active test comes first so that no field is read on a closed data set. A row being
    // inserted is accepted whatever isEmpty says, and a name made only of blanks counts as no
    // patient.
    return ds.active() && (ds.state() == db::State::Insert || !ds.isEmpty()) &&
           !ds.field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty();
}

// Midnight is read as "no time", the same as null, so a booking cannot be recognised as starting
// at 00:00. CopiarClick relies on this to decide when a row still needs a time.
bool horaVazia(db::Field& f)
{
    return f.isNull() || f.asDateTime().time() == QTime(0, 0);
}

// The fields "Copiar/Retorno" carries into the other row, in the order they are placed: the
// patient's code before the name, whose rule would otherwise overwrite the name.
const char* const CamposCopiados[] = {"CODIGOPAC",   "CONVENIO",   "SALA",        "ESPECIALIDADE", "ANESTESIA",
                                       "PACIENTE",    "TIPO",       "OBSERVACAO",  "TELEFONE",      "CODIGOAMB",
                                       "CODIGOAMB1",  "CODIGOAMB2", "CODIGOPROC",  "CODIGOPROC1",   "CODIGOPROC2"};

}  // namespace WS_UNIDADE
}  // namespace

// GradeDia must exist before this runs, because the menu becomes its child and its context menu
// signal is connected here. It must also run before soltaRetida or either panel handler, which use
// the two buttons without testing them.
void TMarcacCirurgica::montaAcoes(QWidget* pai)
{
    using namespace WS_UNIDADE;
    PainelRemarcar = new QPushButton(QStringLiteral("Remarcar"), pai);
    PainelCopiar = new QPushButton(QStringLiteral("Copiar/Retorno"), pai);
    for (QPushButton* p : {PainelRemarcar, PainelCopiar}) {
        // A flat button normally leaves its background unpainted; filling it and giving it a style
        // sheet lets the colour show whether a booking is held.
        p->setFlat(true);
        p->setAutoFillBackground(true);
        p->setStyleSheet(Prata);
    }
    connect(PainelRemarcar, &QPushButton::clicked, this, [this] { RemarcarClick(); });
    connect(PainelCopiar, &QPushButton::clicked, this, [this] { CopiarClick(); });

    MenuGrade = new QMenu(GradeDia);
    QAction* inicio = MenuGrade->addAction(QStringLiteral("Registrar somente na marcação"));
    QAction* falta = MenuGrade->addAction(QStringLiteral("&Não Compareceu"));
    QAction* limpar = MenuGrade->addAction(QStringLiteral("&Limpar Dados da Marcação"));
    connect(inicio, &QAction::triggered, this, [this] { RegistrarInicioClick(); });
    connect(falta, &QAction::triggered, this, [this] { NaoCompareceuClick(); });
    connect(limpar, &QAction::triggered, this, [this] { LimparDadosClick(); });
    AcExibirSolicitacao = MenuGrade->addAction(QStringLiteral("Exibir Solicitação / autorização"));
    AcExibirSolicitacao->setCheckable(true);
    connect(AcExibirSolicitacao, &QAction::triggered, this, [this] { ExibirSolicitacaoClick(); });
    AcRegistrarAtendimento = MenuGrade->addAction(QStringLiteral("Registrar Atendimento"));
    // The action is always created and only hidden, so the member pointer stays valid under other
    // system names. The comparison ignores letter case.
    AcRegistrarAtendimento->setVisible(NomeSistema.compare(QLatin1String("quarelsoft"), Qt::CaseInsensitive) == 0);
    ui::connect(AcRegistrarAtendimento, &QAction::triggered, this, &TMarcacCirurgica::RegistrarAtendimentoClick);
    QAction* solicitacao = MenuGrade->addAction(QStringLiteral("Criar Solicitação de Internamento"));
    QAction* alterar = MenuGrade->addAction(QStringLiteral("Alterar Cadastro do Paciente"));
    QAction* incluir = MenuGrade->addAction(QStringLiteral("Incluir Ficha do Paciente"));
    MenuGrade->setDefaultAction(alterar);
    ui::connect(solicitacao, &QAction::triggered, this, &TMarcacCirurgica::CriarSolicitacaoClick);
    ui::connect(alterar, &QAction::triggered, this, &TMarcacCirurgica::AlterarCadastroClick);
    ui::connect(incluir, &QAction::triggered, this, &TMarcacCirurgica::IncluirFichaClick);
    // Only the text "1" turns this on; without IniConfig, or with the key absent, the empty
    // default leaves it false.
    LeNumAutorizacao = IniConfig && IniConfig->readString(QStringLiteral("Marcacao"), QStringLiteral("Autorizacao"),
                                                          QString()).trimmed() == QLatin1String("1");
    // Qt emits customContextMenuRequested only under this policy. The position comes relative to
    // the widget while popup wants screen coordinates, hence mapToGlobal.
    GradeDia->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GradeDia, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MenuGrade->popup(GradeDia->mapToGlobal(p)); });
}

// Runs the writes and commits them as one unit. An exception from the writes or from the commit
// itself leads to the rollback and is thrown again, so a caller's code after this call runs only
// on success. With a null transaction the writes still run, but nothing is committed or rolled
// back here. The commit covers whatever else was already pending in the same transaction.
void GravaJunto(db::Transaction* tr, const std::function<void()>& escrita)
{
    try {
        escrita();
        if (tr)
            tr->commitWork();
    } catch (...) {
        // A failed commit also lands here, so the transaction is asked whether it is still active
        // before the rollback.
        if (tr && tr->active())
            tr->rollbackWork();
        throw;
    }
}

// Ends a pending move or copy and returns both panels to rest. It wipes NumeroRetido and
// ValoresRetidos, so the second click of RemarcarClick and CopiarClick must take its own copy of
// them before calling this.
void TMarcacCirurgica::soltaRetida()
{
    Retida = Retencao::Nenhuma;
    NumeroRetido = 0;
    ValoresRetidos.clear();
    for (QPushButton* p : {PainelRemarcar, PainelCopiar}) {
        p->setStyleSheet(WS_UNIDADE::Prata);
        p->setToolTip(QString());
    }
}

void TMarcacCirurgica::RegistrarInicioClick()
{
    if (!MarcaCirurgia->active() || MarcaCirurgia->isEmpty())
        return;
    // Only a browsing row needs edit(). One already in Insert or Edit keeps its pending changes,
    // which go into GravarClick together with the new HORA1.
    if (MarcaCirurgia->state() == db::State::Browse)
        MarcaCirurgia->edit();
    MarcaCirurgia->field(QStringLiteral("HORA1")).setValue(WS_UNIDADE::horaDoDia(QTime::currentTime()));
    GravarClick();
}

// Turns the booking into a no-show: both real times are emptied, the type and cancel reason are
// set, and GravarClick saves the row. Only then are the request items released, in a write of
// their own through GravaJunto. The row keeps its patient, unlike in LimparDadosClick.
void TMarcacCirurgica::NaoCompareceuClick()
{
    if (!MarcaCirurgia->active() || MarcaCirurgia->isEmpty())
        return;
    db::DataSet& m = *MarcaCirurgia;
    if (m.state() == db::State::Browse)
        m.edit();
    // An empty QVariant stores null, so no start or end time is left from an attendance that did
    // not happen.
    m.field(QStringLiteral("HORA1")).setValue(QVariant());
    m.field(QStringLiteral("HORA2")).setValue(QVariant());
    m.field(QStringLiteral("TIPO")).setValue(QStringLiteral("L"));
    m.field(QStringLiteral("MOTIVOCANCELA")).setValue(5);
    GravarClick();
    // Just a FEITO of "0" lets the items go; with another value, or an empty one, they stay tied
    // to this booking.
    if (m.field(QStringLiteral("FEITO")).asString().trimmed() != QLatin1String("0"))
        return;
    // The requested items go back to the request, free for another booking.
    db::Transaction* tr = m.transaction();
    // STATUS becomes 2 here, while LimparDadosClick puts 0 on the items it releases; keep the two
    // apart when changing either statement.
    GravaJunto(tr, [&] {
        db::exec(*m.database(),
                 QStringLiteral("UPDATE SOLICITAGUIA2 SET STATUS = 2, MARCACAO = NULL, DATAMARCACAO = NULL "
                                "WHERE MARCACAO = :NUMERO"),
                 {{QStringLiteral("NUMERO"), m.field(QStringLiteral("NUMERO")).asLargeInt()}}, tr);
    });
}

// Empties a stored booking without deleting its row: A_MEDICOS, DATA, HORA and NUMERO stay, so the
// slot remains in the grid, free for another patient. A row still being inserted is left alone,
// since it has nothing stored to log or clear.
void TMarcacCirurgica::LimparDadosClick()
{
    if (!MarcaCirurgia->active() || MarcaCirurgia->isEmpty() || MarcaCirurgia->state() == db::State::Insert)
        return;
    const std::optional<QString> motivo =
        ui::Dialogs::inputQuery(QStringLiteral("Informe o"), QStringLiteral("Motivo"), QString());
    // Closing the dialog and typing only blanks both give up, so no booking is cleared without a
    // logged reason.
    if (!motivo || motivo->trimmed().isEmpty())
        return;
    db::DataSet& m = *MarcaCirurgia;
    if (m.field(QStringLiteral("FEITO")).asString().trimmed() != QLatin1String("0")) {
        ui::Dialogs::warning(QStringLiteral("Cirurgia já iniciada. Não é Possivel Limpar Dados"));
        return;
    }
    // The log keeps what is stored, not a pending change of the row.
    if (m.state() == db::State::Edit)
        m.cancel();
    // The number is kept apart because after the reopen below the current row may be another one;
    // locate uses it to come back.
    const qint64 numero = m.field(QStringLiteral("NUMERO")).asLargeInt();
    // Reads the fields after the cancel above, so the values are the stored ones. The column names
    // double as the parameter names of the INSERT.
    const auto valor = [&m](const char* c) { return m.field(QString::fromLatin1(c)).value(); };
    QVariantMap log;
    for (const char* c : {"CODIGOPAC", "CONVENIO", "TELEFONE", "TIPO", "DATA", "HORA", "HORA1", "HORA2", "PACIENTE",
                          "CODIGOAMB", "CODIGOPROC", "A_MEDICOS"})
        log.insert(QString::fromLatin1(c), valor(c));
    // The texts are cut to 80 characters here and 200 for the reason, so a long remark is
    // shortened in the log.
    log.insert(QStringLiteral("OBSERVACAO"), m.field(QStringLiteral("OBSERVACAO")).asString().left(80));
    // In the log CODIGO is the user who cleared the booking, 0 when Dados is missing; the
    // patient's code is in CODIGOPAC.
    log.insert(QStringLiteral("CODIGO"), Dados ? Dados->UsuarioLogado() : 0);
    log.insert(QStringLiteral("MOTIVOEXC"), motivo->left(200));
    log.insert(QStringLiteral("DATAEXC"), QDateTime::currentDateTime());

    // The log row, the freed booking and the released items stand or fall together.
    db::Transaction* tr = m.transaction();
    db::Database& banco = *m.database();
    GravaJunto(tr, [&] {
        db::exec(banco,
                 QStringLiteral("INSERT INTO MARCACAO_REG_LIMPOS (CODIGOPAC, CODIGO, CONVENIO, TELEFONE, OBSERVACAO, TIPO, "
                                "DATA, HORA, HORA1, HORA2, PACIENTE, CODIGOAMB, CODIGOPROC, MOTIVOEXC, DATAEXC, A_MEDICOS) "
                                "VALUES (:CODIGOPAC, :CODIGO, :CONVENIO, :TELEFONE, :OBSERVACAO, :TIPO, :DATA, :HORA, "
                                ":HORA1, :HORA2, :PACIENTE, :CODIGOAMB, :CODIGOPROC, :MOTIVOEXC, :DATAEXC, :A_MEDICOS)"),
                 log, tr);
        db::exec(banco,
                 QStringLiteral("UPDATE MARCACIRURGIA SET CODIGOPAC = NULL, CONVENIO = NULL, TELEFONE = NULL, "
                                "OBSERVACAO = NULL, SALA = NULL, ANESTESIA = NULL, TIPO = NULL, HORA1 = NULL, "
                                "HORA2 = NULL, PACIENTE = NULL, CODIGOAMB = NULL, CODIGOPROC = NULL, "
                                "ESPECIALIDADE = NULL, USER2 = :USUARIO, DATA2 = :AGORA WHERE NUMERO = :NUMERO"),
                 {{QStringLiteral("NUMERO"), numero},
                  {QStringLiteral("USUARIO"), Dados ? Dados->UsuarioLogado() : 0},
                  {QStringLiteral("AGORA"), QDateTime::currentDateTime()}},
                 tr);
        db::exec(banco,
                 QStringLiteral("UPDATE SOLICITAGUIA2 SET STATUS = 0, DATAMARCACAO = NULL, MARCACAO = NULL "
                                "WHERE MARCACAO = :NUMERO"),
                 {{QStringLiteral("NUMERO"), numero}}, tr);
    });
    // The statements went straight to the database, past the data set, so it has to be reopened to
    // show the emptied row.
    m.reopen();
    m.locate(QStringLiteral("NUMERO"), numero);
    ReabreMapa();
}

// Works in two clicks. The first holds the current booking's number; the second moves that booking
// to the row that is current by then. With booking 10 at 08:00 and free row 20 at 10:00, the
// result is booking 10 at 10:00 and row 20 at 08:00.
void TMarcacCirurgica::RemarcarClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& m = *MarcaCirurgia;
    if (Retida != Retencao::Remarcar) {
        // Also drops a copy in progress, so only one kind of hold exists at a time. It stays
        // dropped if the current row has no patient or is not yet stored.
        soltaRetida();
        if (!temPaciente(m) || m.state() == db::State::Insert)
            return;
        Retida = Retencao::Remarcar;
        // Only the number is held, not the contents; the second click reads the room and start
        // time afresh from the database.
        NumeroRetido = m.field(QStringLiteral("NUMERO")).asLargeInt();
        xy_CodigoPac = m.field(QStringLiteral("CODIGOPAC")).asInteger();
        xy_Convenio = m.field(QStringLiteral("CONVENIO")).asInteger();
        PainelRemarcar->setStyleSheet(Vermelho);
        PainelRemarcar->setToolTip(m.field(QStringLiteral("PACIENTE")).asString().trimmed());
        return;
    }
    // Copied first because soltaRetida zeroes it. As the hold ends before the checks, a refusal
    // below means the user must pick the booking again.
    const qint64 numero = NumeroRetido;
    soltaRetida();
    if (!m.active())
        return;
    // Clicking twice on the same booking ends here too, since its own row has a patient.
    if (temPaciente(m)) {
        ui::Dialogs::warning(QStringLiteral("Horario já preenchido. Impossivel Transferir"));
        return;
    }
    // The booking itself moves, so every column, its materials and its authorizations follow
    // its number; a free target row takes the slot the booking leaves, a new one is dropped.
    QVariantMap destino;
    // Stays 0 when the target is a new, unsaved row; then there is no second row to exchange slots
    // with and only the booking is updated.
    qint64 livre = 0;
    if (m.state() == db::State::Insert || !m.isEmpty()) {
        // The slot must be read before the cancel below, which would discard the values typed in a
        // new row.
        for (const char* c : {"A_MEDICOS", "DATA", "HORA"})
            destino.insert(QString::fromLatin1(c), m.field(QString::fromLatin1(c)).value());
        if (m.state() != db::State::Insert)
            livre = m.field(QStringLiteral("NUMERO")).asLargeInt();
    } else {
        return;
    }
    if (emEdicao(m))
        m.cancel();
    db::Transaction* tr = m.transaction();
    db::Database& banco = *m.database();
    // GravaJunto does not fit here, since it commits whenever its function returns normally, and
    // an occupied room has to leave by return with a rollback.
    try {
        // Room and start time are asked by number because the held booking need not be among the
        // rows now open in the grid.
        const QVariant sala = db::scalar(banco, QStringLiteral("SELECT SALA FROM MARCACIRURGIA WHERE NUMERO = :NUMERO"),
                                         {{QStringLiteral("NUMERO"), numero}}, tr);
        const QVariant inicio = db::scalar(banco, QStringLiteral("SELECT HORA1 FROM MARCACIRURGIA WHERE NUMERO = :NUMERO"),
                                           {{QStringLiteral("NUMERO"), numero}}, tr);
        const QDate novoDia = destino.value(QStringLiteral("DATA")).toDateTime().date();
        // The room is checked for the new day with the booking's HORA1, and a missing start goes
        // in as 00:00.
        if (SalaOcupada(banco, *tr, numero, novoDia, inicio.isNull() ? QTime(0, 0) : inicio.toDateTime().time(),
                        sala.toString().trimmed())) {
            // Nothing has been written yet; the rollback just ends the transaction the queries
            // used.
            tr->rollbackWork();
            ui::Dialogs::information(MensagemSalaOcupada());
            return;
        }
        // The free row must be updated first, while the booking still has its old slot for the
        // subselects to read. In the opposite order they would read the new slot and both rows
        // would end on the same time.
        if (livre) {
            db::exec(banco,
                     QStringLiteral("UPDATE MARCACIRURGIA L SET A_MEDICOS = (SELECT A_MEDICOS FROM MARCACIRURGIA WHERE "
                                    "NUMERO = :NUMERO), DATA = (SELECT DATA FROM MARCACIRURGIA WHERE NUMERO = :NUMERO), "
                                    "HORA = (SELECT HORA FROM MARCACIRURGIA WHERE NUMERO = :NUMERO) WHERE L.NUMERO = :LIVRE"),
                     {{QStringLiteral("NUMERO"), numero}, {QStringLiteral("LIVRE"), livre}}, tr);
        }
        QVariantMap p = destino;
        p.insert(QStringLiteral("NUMERO"), numero);
        p.insert(QStringLiteral("USUARIO"), Dados ? Dados->UsuarioLogado() : 0);
        p.insert(QStringLiteral("AGORA"), QDateTime::currentDateTime());
        db::exec(banco,
                 QStringLiteral("UPDATE MARCACIRURGIA SET A_MEDICOS = :A_MEDICOS, DATA = :DATA, HORA = :HORA, "
                                "USER2 = :USUARIO, DATA2 = :AGORA WHERE NUMERO = :NUMERO"),
                 p, tr);
        // The admission or surgery request's item carries the booked day.
        const QVariant item = db::scalar(
            banco,
            QStringLiteral("SELECT FIRST 1 S2.INDICE FROM SOLICITAGUIA2 S2 INNER JOIN SOLICITAGUIA S ON "
                           "(S.NUMERO = S2.CODIGOCPS2) WHERE S2.MARCACAO = :NUMERO AND S.TIPOGUIA = 1 ORDER BY S2.INDICE"),
            {{QStringLiteral("NUMERO"), numero}}, tr);
        // Only an item of a TIPOGUIA 1 request, the one with the lowest INDICE, gets the new day;
        // a booking without such an item moves all the same. The day is written with time 00:00.
        if (!item.isNull())
            db::exec(banco, QStringLiteral("UPDATE SOLICITAGUIA2 SET DATAMARCACAO = :DIA WHERE INDICE = :INDICE"),
                     {{QStringLiteral("DIA"), QDateTime(novoDia, QTime(0, 0))}, {QStringLiteral("INDICE"), item}}, tr);
        tr->commitWork();
    } catch (...) {
        if (tr && tr->active())
            tr->rollbackWork();
        throw;
    }
    m.reopen();
    m.locate(QStringLiteral("NUMERO"), numero);
    ReabreMapa();
    // A move can leave one day without bookings and give another its first, so the marked days are
    // read again before CalculaDias runs.
    if (MarcaCirurgia->database())
        DiasMarcados = DiasComMarcacao(*MarcaCirurgia->database(), TransMarcacao.get(), MedicoCarregado, DiaCarregado);
    CalculaDias();
}

// Same two clicks as RemarcarClick, but it holds values instead of a number: the source booking is
// not touched, and a second one is written through the data set and GravarClick. That is why a row
// still being inserted can serve as source here.
void TMarcacCirurgica::CopiarClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& m = *MarcaCirurgia;
    if (Retida != Retencao::Copiar) {
        soltaRetida();
        if (!temPaciente(m))
            return;
        Retida = Retencao::Copiar;
        for (const char* c : CamposCopiados)
            ValoresRetidos.insert(QString::fromLatin1(c), m.field(QString::fromLatin1(c)).value());
        // Replaces the raw name and, next, the raw remark put in by the loop with their trimmed
        // texts.
        ValoresRetidos.insert(QStringLiteral("PACIENTE"), m.field(QStringLiteral("PACIENTE")).asString().trimmed());
        ValoresRetidos.insert(QStringLiteral("OBSERVACAO"), m.field(QStringLiteral("OBSERVACAO")).asString().trimmed());
        // HORA is not among CamposCopiados, because the target's own time wins; the held one is
        // used only when the target has none.
        ValoresRetidos.insert(QStringLiteral("HORA"), m.field(QStringLiteral("HORA")).value());
        xy_CodigoPac = m.field(QStringLiteral("CODIGOPAC")).asInteger();
        xy_Convenio = m.field(QStringLiteral("CONVENIO")).asInteger();
        PainelCopiar->setStyleSheet(Vermelho);
        PainelCopiar->setToolTip(m.field(QStringLiteral("PACIENTE")).asString().trimmed());
        return;
    }
    // Must be copied before soltaRetida, which clears the map.
    const QVariantMap valores = ValoresRetidos;
    soltaRetida();
    if (!m.active())
        return;
    // With no row, or one without a time, a new row is opened through IncluirClick; if that does
    // not end in Insert, the copy is given up. A row with a time is used as it is, provided it has
    // no patient.
    if (m.state() != db::State::Insert && (m.isEmpty() || horaVazia(m.field(QStringLiteral("HORA"))))) {
        IncluirClick();
        if (m.state() != db::State::Insert)
            return;
        m.field(QStringLiteral("HORA")).setValue(valores.value(QStringLiteral("HORA")));
    } else if (temPaciente(m)) {
        ui::Dialogs::warning(QStringLiteral("Horario já preenchido. Impossivel Remarcar"));
        return;
    }
    if (m.state() == db::State::Browse)
        m.edit();
    // Serves a row that was already being inserted without a time; the one opened just above has
    // received the held time.
    if (horaVazia(m.field(QStringLiteral("HORA"))))
        m.field(QStringLiteral("HORA")).setValue(valores.value(QStringLiteral("HORA")));
    // Goes by the array and not by the map, which sorts its keys and would lose the order. The
    // order matters for procedures as well: CODIGOAMBValidate fills CODIGOPROC from the code, and
    // the held CODIGOPROC placed later has the last word.
    for (const char* c : CamposCopiados) {
        db::Field& f = m.field(QString::fromLatin1(c));
        const QVariant v = valores.value(QString::fromLatin1(c));
        // An empty value onto an empty field is no change, and must not run the field's rule.
        if (v.isNull() && f.isNull())
            continue;
        f.setValue(v);
    }
    GravarClick();
}
